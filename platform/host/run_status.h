// The statuses a run ends with that its launcher reads.
//
// Depends on: nothing.
#pragma once

namespace korvelin {

// The status a child ends with when its window was closed: its launcher then ends too.
inline constexpr int kWindowClosedStatus = 99;
// The status of a run that waited for a key that can never come (no script event left).
inline constexpr int kNoKeyStatus = 3;

}  // namespace korvelin
