// Page and task marks: the rule and the timeline's list.
#include "platform/marks.h"

#include <algorithm>

namespace korvelin {

// Classifies each observed call as a page mark, a task mark or nothing, and keeps the marks' times
// in two lists that are searched by time or by position. A call inside an interrupt handler is
// never a mark. Once a run reports its pages, delays and polling loops stop counting, but a
// cleardevice can still begin a task.
Mark mark_of(const SeenCall& call) {
  if (call.in_handler) return Mark::none;
  switch (call.kind) {
    case SeenCall::Kind::delay:
      return !call.pages_reported && call.delay_ms >= kReadingPauseMs ? Mark::page : Mark::none;
    case SeenCall::Kind::polling_loop: return call.pages_reported ? Mark::none : Mark::page;
    case SeenCall::Kind::page_shown: return Mark::page;
    case SeenCall::Kind::cleardevice: return call.after_whole_viewport ? Mark::task : Mark::none;
    case SeenCall::Kind::other: return Mark::none;
  }
  return Mark::none;
}

void Marks::add(Mark kind, long ms) {
  if (kind == Mark::page) pages_.push_back(ms);
  if (kind == Mark::task) tasks_.push_back(ms);
}

void Marks::clear() {
  pages_.clear();
  tasks_.clear();
}

int Marks::number(Mark kind, long ms) const {
  const std::vector<long>& v = of(kind);
  // The binary search needs ascending times, so marks must be added in time order. With pages at
  // 0, 700 and 1500, ms 700 gives 2 and ms 699 gives 1.
  return static_cast<int>(std::upper_bound(v.begin(), v.end(), ms) - v.begin());
}

long Marks::at(Mark kind, int n) const {
  const std::vector<long>& v = of(kind);
  return n >= 1 && n <= static_cast<int>(v.size()) ? v[static_cast<std::size_t>(n - 1)] : -1;
}

int Marks::count(Mark kind) const { return static_cast<int>(of(kind).size()); }

}  // namespace korvelin
