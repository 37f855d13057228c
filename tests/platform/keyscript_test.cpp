// The key script: each key's scan codes, chords, single presses and releases, screenshots,
// the order of events, which run an event belongs to, and the errors.
#include "platform/host/keyscript.h"

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace korvelin {
namespace {

using Codes = std::vector<std::uint8_t>;

// Checks how parse_key_script turns a script's text into timed events for one run of one program.
// Events are separated by blanks; those meant for other runs are left out, and the rest come in
// order of time, which starts anew after a seek. A script with a bad event yields an error and no
// events, so the tests look at error before reading the list.
TEST(KeyScript, ScanCodesOfEachKind) {
  struct Case {
    const char* what;
    Codes codes;
  };
  const Case cases[] = {
      // Keys alone: make, then make + 80h.
      {"c", {0x2E, 0xAE}},
      {"y", {0x15, 0x95}},
      {"n", {0x31, 0xB1}},
      {"x", {0x2D, 0xAD}},
      {"enter", {0x1C, 0x9C}},
      {"esc", {0x01, 0x81}},
      {"space", {0x39, 0xB9}},
      {"ctrl", {0x1D, 0x9D}},
      {"shift", {0x2A, 0xAA}},
      {"alt", {0x38, 0xB8}},
      {"f1", {0x3B, 0xBB}},
      {"f10", {0x44, 0xC4}},
      {"f11", {0x57, 0xD7}},
      {"f12", {0x58, 0xD8}},
      {"a", {0x1E, 0x9E}},
      {"q", {0x10, 0x90}},
      {"m", {0x32, 0xB2}},
      {"z", {0x2C, 0xAC}},
      {"1", {0x02, 0x82}},
      {"0", {0x0B, 0x8B}},
      {"6", {0x07, 0x87}},
      {"backspace", {0x0E, 0x8E}},
      // Extended keys: E0 before both codes.
      {"rctrl", {0xE0, 0x1D, 0xE0, 0x9D}},
      {"left", {0xE0, 0x4B, 0xE0, 0xCB}},
      {"right", {0xE0, 0x4D, 0xE0, 0xCD}},
      {"up", {0xE0, 0x48, 0xE0, 0xC8}},
      {"down", {0xE0, 0x50, 0xE0, 0xD0}},
      {"break", {0xE0, 0x46, 0xE0, 0xC6}},
      // Pause is one sequence with no release of its own.
      {"pause", {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5}},
      // Chords: presses in order, releases in reverse.
      {"ctrl+c", {0x1D, 0x2E, 0xAE, 0x9D}},
      {"shift+b", {0x2A, 0x30, 0xB0, 0xAA}},
      {"shift+right", {0x2A, 0xE0, 0x4D, 0xE0, 0xCD, 0xAA}},
      {"ctrl+alt+left", {0x1D, 0x38, 0xE0, 0x4B, 0xE0, 0xCB, 0xB8, 0x9D}},
      {"ctrl+break", {0x1D, 0xE0, 0x46, 0xE0, 0xC6, 0x9D}},
      {"ctrl+pause", {0x1D, 0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5, 0x9D}},
      // Single codes.
      {"press:ctrl", {0x1D}},
      {"release:ctrl", {0x9D}},
      {"press:rctrl", {0xE0, 0x1D}},
      {"release:left", {0xE0, 0xCB}},
      {"press:pause", {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5}},
  };
  for (const Case& c : cases) {
    // Press and release codes share one event and one time, so even a chord such as ctrl+c is a
    // single event holding 1D 2E AE 9D.
    KeyScript s = parse_key_script(std::string("250:") + c.what, "hexa", 1, true);
    ASSERT_EQ(s.error, "") << c.what;
    ASSERT_EQ(s.events.size(), 1u) << c.what;
    EXPECT_EQ(s.events[0].ms, 250) << c.what;
    EXPECT_FALSE(s.events[0].shot) << c.what;
    EXPECT_EQ(s.events[0].codes, c.codes) << c.what;
  }
}

TEST(KeyScript, ShotsAndOrderByTimeKeepingTheWrittenOrderForEqualTimes) {
  // Three events share 100 ms and must stay press, c, release as written; a sort that reordered
  // equal times could let ctrl go before c arrives. Spaces, tabs and newlines all separate events.
  KeyScript s = parse_key_script("  300:x\t100:press:ctrl\n100:c 0:shot 100:release:ctrl  ", "hexa", 1, true);
  ASSERT_EQ(s.error, "");
  ASSERT_EQ(s.events.size(), 5u);
  EXPECT_EQ(s.events[0].ms, 0);
  EXPECT_TRUE(s.events[0].shot);
  EXPECT_TRUE(s.events[0].codes.empty());
  EXPECT_EQ(s.events[1].codes, (Codes{0x1D}));
  EXPECT_EQ(s.events[2].codes, (Codes{0x2E, 0xAE}));
  EXPECT_EQ(s.events[3].codes, (Codes{0x9D}));
  EXPECT_EQ(s.events[4].ms, 300);
  // A script with nothing in it is valid: it gives neither events nor an error.
  EXPECT_TRUE(parse_key_script("", "hexa", 1, true).events.empty());
  EXPECT_EQ(parse_key_script(" \n ", "hexa", 1, true).error, "");
}

TEST(KeyScript, ClicksAtScreenPixels) {
  struct Case {
    const char* event;
    int x, y;
  };
  // The screen's corners are included: 0,0 and 639,479 are the outermost pixels a click may name.
  const Case cases[] = {{"5:click:0,0", 0, 0}, {"5:click:639,479", 639, 479}, {"5:click:304,160", 304, 160}};
  for (const Case& c : cases) {
    KeyScript s = parse_key_script(c.event, "hexa", 1, true);
    ASSERT_EQ(s.error, "") << c.event;
    ASSERT_EQ(s.events.size(), 1u);
    EXPECT_TRUE(s.events[0].click) << c.event;
    EXPECT_FALSE(s.events[0].shot);
    EXPECT_TRUE(s.events[0].codes.empty());
    EXPECT_EQ(s.events[0].x, c.x) << c.event;
    EXPECT_EQ(s.events[0].y, c.y) << c.event;
  }
}

TEST(KeyScript, HostEventsAndTheTimelineASeekStarts) {
  // Being written before or after the seek decides an event's side of it. 9000:c is written before
  // the seek but falls later than 5000, so it is dropped. 100:x is written after it, so it follows
  // the seek in the list although 100 is less than 5000, and the events from 1500 to 2000 are
  // sorted behind it.
  KeyScript s = parse_key_script(
      "9000:c 5000:seek:1000 100:x 2000:host:next 1500:speed:0.5 1600:hold:5000 1700:host:task2", "hexa", 1,
      true);
  ASSERT_EQ(s.error, "");
  struct Expected {
    long ms;
    // Empty for a key. The number beside the host key is milliseconds for seek and hold, the
    // task's number for task, 0 for next, and quarters of normal speed for speed, so 0.5 becomes
    // 2.
    std::optional<HostAction> host;
  };
  // Up to the seek by time (9000:c is after it: that moment never comes); after it, by time
  // again on the new timeline.
  const Expected expected[] = {
      {5000, HostAction{HostKey::seek, 1000}},
      {100, std::nullopt},
      {1500, HostAction{HostKey::speed, 2}},
      {1600, HostAction{HostKey::hold, 5000}},
      {1700, HostAction{HostKey::task, 2}},
      {2000, HostAction{HostKey::next, 0}},
  };
  ASSERT_EQ(s.events.size(), std::size(expected));
  for (std::size_t i = 0; i < s.events.size(); ++i) {
    EXPECT_EQ(s.events[i].ms, expected[i].ms) << i;
    EXPECT_EQ(s.events[i].host, expected[i].host) << i;
    // An event here is either for the host or for the keyboard: one with a host action has no scan
    // codes, and one without has some.
    EXPECT_EQ(s.events[i].host.has_value(), s.events[i].codes.empty()) << i;
  }
}

TEST(KeyScript, EachRunKeepsItsOwnEvents) {
  // An event with no program, such as 1:a, belongs to whichever program was started with the
  // script, so demo gets 1, 6 and 7. A name alone matches any run of that program, and a name with
  // a number only that run: hexa's second run gets 2 and 4, not 5.
  const char* script = "1:a hexa@2:b pyra@3:c hexa#2@4:d hexa#1@5:e demo@6:f 7:shot";
  struct Case {
    const char* program;
    int run;
    bool top;  // started with the script, not by a launcher
    std::vector<long> times;
  };
  const Case cases[] = {
      {"hexa", 1, true, {1, 2, 5, 7}},
      {"hexa", 1, false, {2, 5}},
      {"hexa", 2, false, {2, 4}},
      {"pyra", 3, false, {3}},
      {"demo", 1, true, {1, 6, 7}},
      {"probe", 1, false, {}},
  };
  for (const Case& c : cases) {
    KeyScript s = parse_key_script(script, c.program, c.run, c.top);
    ASSERT_EQ(s.error, "");
    std::vector<long> times;
    for (const ScriptEvent& e : s.events) times.push_back(e.ms);
    EXPECT_EQ(times, c.times) << c.program << "#" << c.run << (c.top ? " top" : "");
  }
}

TEST(KeyScript, ADayOfMachineTimeIsTheLongestTimeSeekAndHold) {
  // A day is 24 * 60 * 60 * 1000 = 86400000 ms, and the limit itself is accepted. The c is written
  // after the seek, so it is kept on the new timeline.
  const KeyScript s = parse_key_script("100:hold:86400000 200:seek:86400000 86400000:c", "hexa", 1, true);
  ASSERT_EQ(s.error, "");
  ASSERT_EQ(s.events.size(), 3u);
  EXPECT_EQ(s.events[0].host, (HostAction{HostKey::hold, 86400000}));
  EXPECT_EQ(s.events[1].host, (HostAction{HostKey::seek, 86400000}));
  EXPECT_EQ(s.events[2].ms, 86400000);
}

TEST(KeyScript, ABadEventIsNamedWhoeverItBelongsTo) {
  struct Case {
    const char* event;
    const char* why;
  };
  // Many cases sit just past a limit, such as 86400001, 640,0 and 0,480. 9223372036854775807 still
  // fits a signed 64-bit number, so the range has to refuse it, while the twenty nines do not fit
  // at all.
  const Case cases[] = {
      {"100", "expected MS:WHAT"},
      {"x:c", "milliseconds"},
      {"-5:c", "milliseconds"},
      {"99999999999999999999:c", "milliseconds"},
      // A day of machine time at most, for times, seeks and holds alike.
      {"86400001:c", "milliseconds from 0 to 86400000"},
      {"100:hold:9223372036854775807", "hold needs a number of milliseconds from 0 to 86400000"},
      {"100:hold:86400001", "hold needs a number"},
      {"100:seek:86400001", "seek needs a number"},
      {"100:", "nothing after ':'"},
      {"100:foo", "unknown key \"foo\""},
      {"100:C", "unknown key \"C\""},
      {"100:ctrl+", "a key is missing"},
      {"100:+c", "a key is missing"},
      {"100:ctrl++c", "a key is missing"},
      {"100:press:", "unknown key \"\""},
      {"100:release:foo", "unknown key \"foo\""},
      {"100:release:pause", "no release code"},
      {"100:shot+c", "unknown key \"shot\""},
      {"@100:c", "program before '@' is missing"},
      {"#2@100:c", "program before '@' is missing"},
      {"hexa#0@100:c", "positive"},
      {"hexa#x@100:c", "positive"},
      {"pyra@100:foo", "unknown key \"foo\""},
      {"100:click:", "X,Y"},
      {"100:click:5", "X,Y"},
      {"100:click:640,0", "pixel of the 640x480 screen"},
      {"100:click:0,480", "pixel of the 640x480 screen"},
      {"100:click:-1,5", "pixel"},
      {"100:click:1,2,3", "pixel"},
      {"100:click:a,b", "pixel"},
      {"100:seek:", "seek needs a number"},
      {"100:seek:-1", "seek needs a number"},
      {"100:hold:1s", "hold needs a number"},
      {"100:speed:3", "speed must be"},
      {"100:host:", "unknown host key \"\""},
      {"100:host:task4", "unknown host key \"task4\""},
  };
  for (const Case& c : cases) {
    // Good events stand on both sides, so an empty list at the end shows that one bad event
    // discards the whole script. This holds for pyra@100:foo too, although the script is read for
    // hexa.
    KeyScript s = parse_key_script(std::string("10:x ") + c.event + " 20:y", "hexa", 1, true);
    const std::string expected = std::string("key script event \"") + c.event + "\": ";
    // Searching backwards from position 0 can match only at the very start, so the message must
    // open with the event quoted as written; why may appear anywhere in it.
    EXPECT_EQ(s.error.rfind(expected, 0), 0u) << c.event << ": " << s.error;
    EXPECT_NE(s.error.find(c.why), std::string::npos) << c.event << ": " << s.error;
    EXPECT_EQ(s.error.find('\n'), std::string::npos) << s.error;
    EXPECT_TRUE(s.events.empty()) << c.event;
  }
}

}  // namespace
}  // namespace korvelin
