// Run options: flags become environment variables, the environment becomes RunOptions, bad
// values and unwritable outputs stop the program with one line and status 2.
#include "platform/host/options.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/environment.h"
#include "tests/support/run.h"

namespace korvelin {
namespace {

namespace fs = std::filesystem;

// Each test starts with none of the variables set, since flags set them; the values the
// test program was started with come back after it.
class Options : public ::testing::Test {
 protected:
  void SetUp() override { clear(); }
  // Tests that call read() several times call this between cases, because read() leaves its
  // variables set and so do the flags it passes on. Without it, a case could pass or fail on what
  // an earlier one left behind.
  void clear() {
    for (const char* v : test::kRunOptionVariables) env_.unset(v);
  }

  // Runs read_run_options as the program "hexa" would at its start: the env entries are set first,
  // then the arguments are passed as an argv. Variables set by earlier calls stay set, since
  // nothing is cleared here. A judge is passed on only if a test gives one; the default null
  // stands for a program that takes no points.
  OptionsOutcome read(std::vector<std::string> args, const std::vector<std::string>& env = {},
                       points_judge judge = nullptr) {
    for (const std::string& e : env) {
      // The split is at the first '=', so a value may hold further ones, and "KORVELIN_SCALE="
      // gives a variable that is set but empty. An entry must contain '=': without it npos + 1
      // wraps to 0 and the whole entry would become the value as well.
      const auto eq = e.find('=');
      env_.set(e.substr(0, eq), e.substr(eq + 1));
    }
    // The program name must go in before the pointers are taken, as inserting can move the
    // strings. args is a by-value copy, so the pointers are to writable text that lives until the
    // call returns.
    args.insert(args.begin(), "hexa");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    // argv ends with a null pointer as it does in main, and args.size() leaves it out of the
    // count.
    argv.push_back(nullptr);
    return read_run_options("hexa", static_cast<int>(args.size()), argv.data(), judge);
  }

  // Building a std::string from the null that getenv returns for a missing variable is undefined,
  // so that case gets a visible marker. It also keeps unset apart from set but empty in a failure
  // message.
  static std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "(unset)";
  }

  test::ScopedEnvironment env_;
};

TEST_F(Options, NoneGivenIsTheOldPackage) {
  OptionsOutcome o = read({});
  ASSERT_TRUE(o.run) << o.message;
  EXPECT_EQ(o.opts.video, RunOptions::Video::window);
  EXPECT_EQ(o.opts.clock, RunOptions::Clock::real);
  EXPECT_EQ(o.opts.keys, "");
  EXPECT_EQ(o.opts.shots, "");
  EXPECT_EQ(o.opts.trace, "");
  EXPECT_EQ(o.opts.record, "");
  // Zero stands for "not given" in cycles and scale. It cannot be confused with a choice of the
  // user, because --cycles 0 and --scale 0 are refused as bad values.
  EXPECT_EQ(o.opts.cycles, 0);
  EXPECT_EQ(o.opts.scale, 0);
  EXPECT_FALSE(o.opts.fullscreen);
  EXPECT_FALSE(o.opts.lesson);
  EXPECT_FALSE(o.opts.exercise);
  EXPECT_EQ(o.opts.run, 1);
  EXPECT_FALSE(o.opts.child);
  EXPECT_EQ(o.opts.monitor, 1);
  // A valid descriptor is never negative, so -1 can mean that no channel was handed over.
  EXPECT_EQ(o.opts.channel, -1);
  EXPECT_FALSE(o.opts.pages_timed);
  EXPECT_TRUE(o.opts.points.empty());
}

TEST_F(Options, FlagsSetTheirVariablesForTheChildren) {
  const std::string dir = test::temp_dir();
  const std::string trace = dir + "/trace";
  OptionsOutcome o = read({"--headless", "--fast", "--keys", "100:x 200:shot", "--shots", dir, "--trace",
                           trace, "--record", dir, "--cycles", "3", "--scale", "8", "--fullscreen", "--display", "2",
                           "--lesson", "--pace", "auto"});
  ASSERT_TRUE(o.run) << o.message;
  EXPECT_EQ(o.opts.video, RunOptions::Video::headless);
  EXPECT_EQ(o.opts.clock, RunOptions::Clock::virtual_time);
  EXPECT_EQ(o.opts.keys, "100:x 200:shot");
  EXPECT_EQ(o.opts.shots, dir);
  EXPECT_EQ(o.opts.trace, trace);
  EXPECT_EQ(o.opts.record, dir);
  EXPECT_EQ(o.opts.cycles, 3);
  EXPECT_EQ(o.opts.scale, 8);
  EXPECT_TRUE(o.opts.fullscreen);
  EXPECT_EQ(o.opts.monitor, 2);
  EXPECT_TRUE(o.opts.lesson);
  EXPECT_TRUE(o.opts.pages_timed);
  // The same settings as above, now read back from the process environment, which is what a child
  // program inherits. Flags without a value are stored as the word their variable takes:
  // --headless as "headless", --fast as "virtual", --fullscreen as "1" and --lesson as "lesson".
  const std::pair<const char*, std::string> expected[] = {
      {"KORVELIN_VIDEO", "headless"}, {"KORVELIN_CLOCK", "virtual"}, {"KORVELIN_KEYS", "100:x 200:shot"},
      {"KORVELIN_SHOTS", dir},        {"KORVELIN_TRACE", trace},     {"KORVELIN_RECORD", dir},
      {"KORVELIN_CYCLES", "3"},       {"KORVELIN_SCALE", "8"},       {"KORVELIN_FULLSCREEN", "1"},
      {"KORVELIN_DISPLAY", "2"},
      {"KORVELIN_MODE", "lesson"},    {"KORVELIN_PACE", "auto"},
  };
  for (const auto& [name, value] : expected) EXPECT_EQ(env(name), value) << name;
}

TEST_F(Options, TheEnvironmentAloneGivesTheSame) {
  OptionsOutcome o = read({}, {"KORVELIN_VIDEO=headless", "KORVELIN_CLOCK=virtual", "KORVELIN_CYCLES=12",
                               "KORVELIN_SCALE=1", "KORVELIN_FULLSCREEN=1", "KORVELIN_KEYS=5:y",
                               "KORVELIN_MODE=lesson"});
  ASSERT_TRUE(o.run) << o.message;
  EXPECT_EQ(o.opts.video, RunOptions::Video::headless);
  EXPECT_EQ(o.opts.clock, RunOptions::Clock::virtual_time);
  EXPECT_EQ(o.opts.cycles, 12);
  EXPECT_EQ(o.opts.scale, 1);
  EXPECT_TRUE(o.opts.fullscreen);
  EXPECT_EQ(o.opts.keys, "5:y");
  EXPECT_TRUE(o.opts.lesson);
  // The defaults spelt out, and empty values, are the defaults.
  o = read({}, {"KORVELIN_VIDEO=window", "KORVELIN_CLOCK=real", "KORVELIN_FULLSCREEN=0", "KORVELIN_SCALE=",
                "KORVELIN_SHOTS=", "KORVELIN_MODE=demo", "KORVELIN_PACE=key", "KORVELIN_POINTS="});
  // There is no clear() before this second read, so KORVELIN_CYCLES=12 and KORVELIN_KEYS=5:y are
  // still set from the first. The checks below look at variables the second read sets anew.
  ASSERT_TRUE(o.run) << o.message;
  EXPECT_EQ(o.opts.video, RunOptions::Video::window);
  EXPECT_EQ(o.opts.clock, RunOptions::Clock::real);
  EXPECT_FALSE(o.opts.fullscreen);
  // An empty KORVELIN_SCALE counts as not given and yields 0, whereas the text "0" would be
  // refused.
  EXPECT_EQ(o.opts.scale, 0);
  EXPECT_EQ(o.opts.shots, "");
  EXPECT_FALSE(o.opts.lesson);
  EXPECT_FALSE(o.opts.pages_timed);
  EXPECT_TRUE(o.opts.points.empty());
}

// Lesson and exercise are two flags in the options but one variable, KORVELIN_MODE, outside. An
// exercise turns both flags on, and a lesson turns on lesson alone.
TEST_F(Options, AnExerciseIsALessonThePupilBuilds) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> env;
    bool lesson, exercise;
  };
  // Both flags write the same variable, so "--exercise --lesson" ends as a plain lesson and the
  // reverse order as an exercise. A flag also beats a value already in the environment, as the
  // case with KORVELIN_MODE=demo shows.
  const Case cases[] = {
      {{"--exercise"}, {}, true, true},
      {{}, {"KORVELIN_MODE=exercise"}, true, true},
      {{}, {"KORVELIN_MODE=lesson"}, true, false},
      {{"--lesson", "--exercise"}, {}, true, true},  // the installed command's way: the last decides
      {{"--exercise", "--lesson"}, {}, true, false},
      {{"--exercise"}, {"KORVELIN_MODE=demo"}, true, true},
      {{}, {"KORVELIN_MODE=demo"}, false, false},
  };
  for (const Case& c : cases) {
    clear();
    OptionsOutcome o = read(c.args, c.env);
    ASSERT_TRUE(o.run) << o.message;
    EXPECT_EQ(o.opts.lesson, c.lesson);
    EXPECT_EQ(o.opts.exercise, c.exercise);
  }
  clear();
  // The outcome is dropped on purpose: what counts here is the variable that the call leaves set.
  read({"--exercise"});
  EXPECT_EQ(env("KORVELIN_MODE"), "exercise") << "for the children";
}

// Descriptors of each kind a channel variable could name, closed at the end of the test.
struct Descriptors {
  // Everything starts at -1 so that the destructor has a defined value to close even if a call
  // below fails; close(-1) just returns an error.
  int channel[2] = {-1, -1}, stream[2] = {-1, -1}, pipe[2] = {-1, -1};
  // The sequenced-packet pair is the kind a channel must be; the stream pair and the pipe are
  // there to be refused. The checks are EXPECT, as GoogleTest's ASSERT macros return from the
  // function and cannot be used in a constructor.
  Descriptors() {
    EXPECT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, channel), 0);
    EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, stream), 0);
    EXPECT_EQ(::pipe(pipe), 0);
  }
  // Closing here also covers a test that leaves early through a failed ASSERT.
  ~Descriptors() {
    for (int fd : {channel[0], channel[1], stream[0], stream[1], pipe[0], pipe[1]}) ::close(fd);
  }
};

TEST_F(Options, WhatALauncherHandsItsChild) {
  Descriptors fds;
  const std::string channel = std::to_string(fds.channel[1]);
  OptionsOutcome o = read({}, {"KORVELIN_RUN=3", "KORVELIN_CHANNEL=" + channel});
  ASSERT_TRUE(o.run) << o.message;
  EXPECT_EQ(o.opts.run, 3);
  // KORVELIN_RUN is what makes the program a child. Without it, run is 1 and child is false.
  EXPECT_TRUE(o.opts.child);
  EXPECT_EQ(o.opts.channel, fds.channel[1]);
  // Only an open sequenced-packet socket is a channel.
  const std::pair<std::string, std::string> bad[] = {
      {"x", "must be a descriptor number"},
      {"0", "must be a descriptor number"},
      {"999", "no such open descriptor"},
      {std::to_string(fds.pipe[0]), "not a socket"},
      {std::to_string(fds.stream[0]), "not a sequenced-packet socket"},
  };
  // The values fail at successive stages: "x" and "0" as text, 999 as a number with nothing open
  // behind it, the pipe as open but no socket, the stream as a socket of the wrong type. fds must
  // stay alive through the loop, or the last two numbers would be reported as not open.
  for (const auto& [value, why] : bad) {
    clear();
    o = read({}, {"KORVELIN_RUN=3", "KORVELIN_CHANNEL=" + value});
    EXPECT_FALSE(o.run) << value;
    EXPECT_EQ(o.message, "hexa: KORVELIN_CHANNEL=" + value + ": " + why);
  }
}

TEST_F(Options, HelpAndVersion) {
  OptionsOutcome o = read({"--help"});
  EXPECT_FALSE(o.run);
  EXPECT_EQ(o.status, 0);
  EXPECT_NE(o.message.find("hexa"), std::string::npos);
  // Every option on a line of its own, with its variable.
  const std::pair<const char*, const char*> options[] = {
      {"--headless", "KORVELIN_VIDEO"}, {"--fast", "KORVELIN_CLOCK"},   {"--keys", "KORVELIN_KEYS"},
      {"--shots", "KORVELIN_SHOTS"},    {"--trace", "KORVELIN_TRACE"},  {"--record", "KORVELIN_RECORD"},
      {"--cycles", "KORVELIN_CYCLES"},  {"--scale", "KORVELIN_SCALE"},  {"--fullscreen", "KORVELIN_FULLSCREEN"},
      {"--lesson", "KORVELIN_MODE"},    {"--exercise", "KORVELIN_MODE"}, {"--pace", "KORVELIN_PACE"},
      {"--points", "KORVELIN_POINTS"},  {"--help", ""},                   {"--version", ""},
  };
  std::istringstream lines(o.message);
  std::vector<std::string> all;
  for (std::string l; std::getline(lines, l);) all.push_back(l);
  for (const auto& [flag, variable] : options) {
    // A line counts if it starts with two spaces, the flag and another space, and names the
    // variable. The closing space keeps a line for "--shots-at" from counting as "--shots".
    // Requiring exactly 1 catches an option listed twice as well as one left out.
    int count = 0;
    for (const std::string& l : all)
      count += l.rfind(std::string("  ") + flag + " ", 0) == 0 && l.find(variable) != std::string::npos;
    EXPECT_EQ(count, 1) << flag << " in\n" << o.message;
  }

  o = read({"--version"});
  EXPECT_FALSE(o.run);
  EXPECT_EQ(o.status, 0);
  const std::string prefix = "hexa (Korvelin) ";
  // This has to be an ASSERT: the substr below throws if the message is shorter than the prefix.
  ASSERT_EQ(o.message.rfind(prefix, 0), 0u) << o.message;
  const std::string version = o.message.substr(prefix.size());
  // Two dots, and below nothing but digits and dots: "1.2.3" passes, while "1.2" or "1.2.3-rc"
  // fails.
  EXPECT_EQ(std::count(version.begin(), version.end(), '.'), 2) << o.message;
  EXPECT_EQ(version.find_first_not_of("0123456789."), std::string::npos) << o.message;
  // The first of --help and a bad flag decides.
  EXPECT_EQ(read({"--help", "--bogus"}).status, 0);
  EXPECT_EQ(read({"--bogus", "--help"}).status, 2);
}

// Each case gives one bad input and a fragment that the message must contain. The message names
// the source as the user wrote it: "--scale 9:" with a space for a flag, "KORVELIN_SCALE=10:" with
// an equals sign for a variable.
TEST_F(Options, BadValuesStopWithOneLineNamingThem) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> env;
    std::string named;  // what the line must name
  };
  // Many values sit just outside a range. Scale 0 and 9 are refused while 1 and 8 are accepted in
  // the tests above, and 86400001 is one millisecond more than a day (24 * 60 * 60 * 1000). The
  // twenty nines do not fit in 64 bits and must be refused, not wrapped. The hold of
  // 9223372036854775807 does fit, as the largest signed 64-bit number, so the range check has to
  // catch it.
  const Case cases[] = {
      {{"--bogus"}, {}, "\"--bogus\""},
      {{"lesson"}, {}, "\"lesson\""},
      {{"--scale"}, {}, "--scale needs a value"},
      {{"--keys"}, {}, "--keys needs a value"},
      {{"--scale", "0"}, {}, "--scale 0:"},
      {{"--scale", "9"}, {}, "--scale 9:"},
      {{"--scale", "2x"}, {}, "--scale 2x:"},
      {{"--cycles", "0"}, {}, "--cycles 0:"},
      {{"--cycles", "-1"}, {}, "--cycles -1:"},
      {{"--cycles", "1.5"}, {}, "--cycles 1.5:"},
      {{"--cycles", "99999999999999999999"}, {}, "--cycles 99999999999999999999:"},
      {{"--keys", "100:foo"}, {}, "--keys: key script event \"100:foo\": unknown key \"foo\""},
      {{}, {"KORVELIN_KEYS=pyra@x:y"}, "KORVELIN_KEYS: key script event \"pyra@x:y\""},
      {{}, {"KORVELIN_VIDEO=tv"}, "KORVELIN_VIDEO=tv:"},
      {{}, {"KORVELIN_CLOCK=fast"}, "KORVELIN_CLOCK=fast:"},
      {{}, {"KORVELIN_SCALE=10"}, "KORVELIN_SCALE=10:"},
      {{}, {"KORVELIN_CYCLES=many"}, "KORVELIN_CYCLES=many:"},
      {{}, {"KORVELIN_FULLSCREEN=yes"}, "KORVELIN_FULLSCREEN=yes:"},
      {{}, {"KORVELIN_MODE=teach"}, "KORVELIN_MODE=teach:"},
      {{}, {"KORVELIN_RUN=0"}, "KORVELIN_RUN=0:"},
      {{"--speed", "3"}, {}, "--speed 3:"},
      {{"--speed", "0"}, {}, "--speed 0:"},
      {{"--speed", "x2"}, {}, "--speed x2:"},
      {{"--start", "-1"}, {}, "--start -1:"},
      {{"--start", "86400001"}, {}, "--start 86400001:"},
      {{"--start", "1s"}, {}, "--start 1s:"},
      {{"--task", "0"}, {}, "--task 0:"},
      {{"--task", "4"}, {}, "--task 4:"},
      {{"--shots-at", "tasks"}, {}, "--shots-at tasks:"},
      {{}, {"KORVELIN_RECORD_TASKS=yes"}, "KORVELIN_RECORD_TASKS=yes:"},
      {{"--keys", "100:seek:back"}, {}, "seek needs a number of milliseconds"},
      {{"--keys", "100:hold:9223372036854775807"}, {}, "hold needs a number of milliseconds from 0 to 86400000"},
      {{"--keys", "86400001:c"}, {}, "the time before ':' must be a number of milliseconds from 0 to 86400000"},
      {{"--keys", "100:speed:3"}, {}, "speed must be 0.25, 0.5, 1, 2 or 4"},
      {{"--keys", "100:host:rewind"}, {}, "unknown host key \"rewind\""},
      {{"--display", "0"}, {}, "--display 0:"},
      {{"--display", "17"}, {}, "--display 17:"},
      {{"--pace", "fast"}, {}, "--pace fast: must be \"key\" or \"auto\""},
      {{}, {"KORVELIN_PACE=Auto"}, "KORVELIN_PACE=Auto:"},
      // Points only for a figure program's lesson: the launcher (no judge here) takes none.
      {{"--lesson", "--points", "1:300,150;2:280,237;3:360,260"}, {}, "only hexa and pyra take points"},
  };
  for (const Case& c : cases) {
    // A bad variable left from the case before, such as KORVELIN_VIDEO=tv, could be the one
    // reported in place of this case's own.
    clear();
    OptionsOutcome o = read(c.args, c.env);
    EXPECT_FALSE(o.run) << c.named;
    EXPECT_EQ(o.status, 2) << c.named;
    EXPECT_EQ(o.message.rfind("hexa: ", 0), 0u) << o.message;
    EXPECT_NE(o.message.find(c.named), std::string::npos) << o.message;
    // A line break at the end would fail too: the message comes back without one.
    EXPECT_EQ(o.message.find('\n'), std::string::npos) << o.message;
  }
}

// A judge that finds no section through a point on face 9, and keeps the points it saw.
std::vector<lesson_point> judged;
// The judge is given nothing but the points, so what it saw goes into a variable outside it.
// assign replaces the earlier contents, so judged holds the points of the latest call. The reason
// counts points from 1 and names the first one on face 9: digits 1, 2, 9 give "point 3 is not on
// face 9".
std::string face_nine_refused(std::span<const lesson_point> points) {
  judged.assign(points.begin(), points.end());
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (points[i].digit == 9) return "point " + std::to_string(i + 1) + " is not on face 9";
  }
  // An empty reason accepts the points.
  return {};
}

// Points pass through three checks: the text must parse, the run must be a lesson or an exercise,
// and the program's own judge must accept them. The parts below break one of these at a time, and
// watch judged to see whether the judge was asked.
TEST_F(Options, PointsAreThreeFaceDigitsAndPixelsTheFigureProgramJudges) {
  OptionsOutcome o = read({"--lesson", "--points", "3:304,160;1:284,247;5:364,270"}, {}, face_nine_refused);
  ASSERT_TRUE(o.run) << o.message;
  const std::vector<lesson_point> three = {{3, 304, 160}, {1, 284, 247}, {5, 364, 270}};
  // The four-iterator form of std::equal also compares the lengths, so a missing or an extra point
  // makes the lists differ.
  auto same = [](const std::vector<lesson_point>& a, const std::vector<lesson_point>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const lesson_point& p, const lesson_point& q) {
      return p.digit == q.digit && p.x == q.x && p.y == q.y;
    });
  };
  EXPECT_TRUE(same(o.opts.points, three));
  EXPECT_TRUE(same(judged, three)) << "judged before the run";
  EXPECT_EQ(env("KORVELIN_POINTS"), "3:304,160;1:284,247;5:364,270");
  // The text of points is what reads back as them (a host offers a pupil's points so).
  for (const std::vector<lesson_point>& p : {three, std::vector<lesson_point>{{1, 0, 0}, {9, 639, 479}, {2, 7, 40}}}) {
    // The second set of points holds the extremes, digits 1 and 9 and pixels (0, 0) and (639,
    // 479), so the round trip covers both ends of each range.
    std::vector<lesson_point> back;
    std::string why;
    ASSERT_TRUE(parse_points(points_text(p), &back, &why)) << points_text(p) << ": " << why;
    EXPECT_TRUE(same(back, p)) << points_text(p);
  }
  EXPECT_EQ(points_text(three), "3:304,160;1:284,247;5:364,270");
  // The ends of the screen are pixels too.
  clear();
  // The refusal comes from the judge, which proves that the corner pixels got through the parser:
  // a range error would read "is not F:X,Y". The third point is on face 9 just to get that answer.
  // The message names the variable because the points came from there, though the mode came from a
  // flag.
  o = read({"--lesson"}, {"KORVELIN_POINTS=1:0,0;2:639,479;9:0,479"}, face_nine_refused);
  EXPECT_FALSE(o.run);
  EXPECT_EQ(o.message, "hexa: KORVELIN_POINTS=1:0,0;2:639,479;9:0,479: point 3 is not on face 9");

  // The number of points is checked before the points themselves. A closing ';' makes a fourth,
  // empty piece and fails on the count, while ";;" makes three empty pieces and fails at point 1.
  // The face is one digit from 1 to 9, so 0 and 12 fail; 640 and 480 are one past the last column
  // and row. "+1" is refused although strtol, for example, would read it as 1.
  const struct {
    std::string text, why;
  } bad[] = {
      {"1:300,150", "must be three points F:X,Y;F:X,Y;F:X,Y"},
      {"1:300,150;2:280,237", "must be three points F:X,Y;F:X,Y;F:X,Y"},
      {"1:300,150;2:280,237;3:360,260;", "must be three points F:X,Y;F:X,Y;F:X,Y"},
      {"1:300,150;2:280,237;3:360,260;4:1,1", "must be three points F:X,Y;F:X,Y;F:X,Y"},
      {"0:300,150;2:280,237;3:360,260", "point 1 \"0:300,150\" is not F:X,Y"},
      {"12:300,150;2:280,237;3:360,260", "point 1 \"12:300,150\" is not F:X,Y"},
      {"1:300,150;2:640,237;3:360,260", "point 2 \"2:640,237\" is not F:X,Y"},
      {"1:300,150;2:280,480;3:360,260", "point 2 \"2:280,480\" is not F:X,Y"},
      {"1:300,150;2:280,237;3:-1,260", "point 3 \"3:-1,260\" is not F:X,Y"},
      {"1:300,150;2:280,237;3:+1,260", "point 3 \"3:+1,260\" is not F:X,Y"},
      {"1:300;2:280,237;3:360,260", "point 1 \"1:300\" is not F:X,Y"},
      {"1:300,150;2 280,237;3:360,260", "point 2 \"2 280,237\" is not F:X,Y"},
      {"1:300,,150;2:280,237;3:360,260", "point 1 \"1:300,,150\" is not F:X,Y"},
      {";;", "point 1 \"\" is not F:X,Y"},
  };
  for (const auto& b : bad) {
    clear();
    // Emptied so that the check below can tell whether the judge was called for this text.
    judged.clear();
    o = read({"--lesson", "--points", b.text}, {}, face_nine_refused);
    EXPECT_FALSE(o.run) << b.text;
    EXPECT_EQ(o.status, 2) << b.text;
    // rfind with position 0 matches at the start only, so this compares a prefix and the message
    // may go on after the reason.
    EXPECT_EQ(o.message.rfind("hexa: --points " + b.text + ": " + b.why, 0), 0u) << o.message;
    EXPECT_TRUE(judged.empty()) << "a bad text is not judged: " << b.text;
    // The same text goes straight to parse_points, which must give the same reason without the
    // program and flag in front. In several cases point 1 is good and a later one bad, so the
    // empty vector shows that no partial result is handed back.
    std::vector<lesson_point> parsed;
    std::string why;
    EXPECT_FALSE(parse_points(b.text, &parsed, &why));
    EXPECT_EQ(why.rfind(b.why, 0), 0u) << why;
    EXPECT_TRUE(parsed.empty());
  }
  // Points are for a lesson or an exercise.
  clear();
  o = read({"--points", "3:304,160;1:284,247;5:364,270"}, {}, face_nine_refused);
  // These are the three points accepted above, so the missing mode is the one thing left to
  // refuse.
  EXPECT_EQ(o.message, "hexa: --points 3:304,160;1:284,247;5:364,270: points are for a lesson or an exercise "
                       "(--lesson, --exercise)");
  clear();
  // The same three points were accepted earlier in this test, so old contents of judged could make
  // the check below pass without a call.
  judged.clear();
  o = read({"--exercise", "--points", "3:304,160;1:284,247;5:364,270"}, {}, face_nine_refused);
  ASSERT_TRUE(o.run) << o.message;
  EXPECT_TRUE(o.opts.exercise);
  EXPECT_TRUE(same(o.opts.points, three));
  EXPECT_TRUE(same(judged, three)) << "an exercise's points are judged as a lesson's";
  clear();
  o = read({}, {"KORVELIN_MODE=exercise", "KORVELIN_POINTS=9:304,160;1:284,247;5:364,270"}, face_nine_refused);
  EXPECT_EQ(o.message, "hexa: KORVELIN_POINTS=9:304,160;1:284,247;5:364,270: point 1 is not on face 9");
}

TEST_F(Options, RefusedPointsStopTheRunBeforeAnyOutputIsMade) {
  const std::string dir = test::temp_dir();
  // --points stands last on the command line, after three outputs that could be made. The judge
  // must still be asked before any folder or trace file is created, whatever the order of the
  // flags.
  OptionsOutcome o = read({"--lesson", "--shots", dir + "/new/shots", "--record", dir + "/gifs", "--trace",
                           dir + "/trace", "--points", "9:304,160;1:284,247;5:364,270"},
                          {}, face_nine_refused);
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.message.find("point 1 is not on face 9"), std::string::npos) << o.message;
  EXPECT_TRUE(fs::is_empty(dir)) << "no folder, no trace file";
}

// The speed is kept in quarters: 0.25 is stored as 1, the normal speed as 4, 2 as 8 and 4 as 16.
// In a child, marked here by KORVELIN_RUN=2, the start and the task fall back to 0, but the speed
// still applies.
TEST_F(Options, TheControlsStartWhereTheyAreToldButNotInAChild) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> env;
    int speed;
    long start_ms;
    int task;
  };
  const Case cases[] = {
      {{"--speed", "0.25", "--start", "20000"}, {}, 1, 20000, 0},
      {{"--speed", "4", "--task", "3"}, {}, 16, 0, 3},
      {{"--start", "0", "--task", "1"}, {}, 4, 0, 1},
      {{"--start", "20000", "--task", "2", "--speed", "2"}, {"KORVELIN_RUN=2"}, 8, 0, 0},
  };
  for (const Case& c : cases) {
    clear();
    OptionsOutcome o = read(c.args, c.env);
    ASSERT_TRUE(o.run) << o.message;
    EXPECT_EQ(o.opts.speed, c.speed);
    EXPECT_EQ(o.opts.start_ms, c.start_ms);
    EXPECT_EQ(o.opts.task, c.task);
  }
}

TEST_F(Options, OutputsThatCannotBeWrittenStopBeforeAnythingStarts) {
  const std::string dir = test::temp_dir();
  // A regular file where a folder is needed makes the system answer "Not a directory", for root
  // too.
  const std::string file = dir + "/plain-file";
  std::ofstream(file) << "x";
  struct Case {
    std::vector<std::string> args;
    std::string named;
  };
  // /proc takes no new entries even from root, so those cases do not depend on which user runs the
  // tests. For /proc/slides/gifs the message names /proc/slides, the first folder that could not
  // be made. Folders for a trace file are not made at all: a missing one is an error.
  const Case cases[] = {
      {{"--shots", file + "/slides"}, "--shots " + file + "/slides: cannot make the folder " + file + "/slides: Not a directory"},
      {{"--shots", file}, "--shots " + file + ": not a folder"},
      {{"--record", "/proc/slides/gifs"}, "--record /proc/slides/gifs: cannot make the folder /proc/slides:"},
      {{"--record", "/proc"}, "--record /proc: cannot write there"},
      {{"--trace", dir + "/missing/trace"}, "cannot open the trace file " + dir + "/missing/trace for appending"},
      {{"--trace", dir}, "cannot open the trace file " + dir + " for appending"},
  };
  for (const Case& c : cases) {
    clear();
    OptionsOutcome o = read(c.args);
    EXPECT_EQ(o.status, 2) << c.named;
    EXPECT_NE(o.message.find(c.named), std::string::npos) << o.message;
  }
  // A trace file is not created when another output fails.
  clear();
  // --trace comes first here, so the file must not be created just because its flag was read
  // before the failing one.
  EXPECT_EQ(read({"--trace", dir + "/trace", "--shots", file + "/slides"}).status, 2);
  EXPECT_FALSE(fs::exists(dir + "/trace"));
  // Nor do folders made for the outputs stay when a later one fails.
  clear();
  // The shots folder could be made, but the record folder cannot, as its parent is a regular file.
  // The next read fails at the trace instead, which is a directory. One check after both is
  // enough, since both would leave dir/new, and it asks that the parent made on the way is gone as
  // well.
  EXPECT_EQ(read({"--shots", dir + "/new/shots", "--record", file + "/gifs"}).status, 2);
  clear();
  EXPECT_EQ(read({"--record", dir + "/new/gifs", "--trace", dir}).status, 2);
  EXPECT_FALSE(fs::exists(dir + "/new"));
  // The writing check leaves nothing behind in the folders; the trace file is kept as it was.
  clear();
  // The file has contents beforehand so that an open which truncates it would show.
  std::ofstream(dir + "/old-trace") << "line\n";
  OptionsOutcome o = read({"--shots", dir, "--record", dir, "--trace", dir + "/old-trace"});
  ASSERT_TRUE(o.run) << o.message;
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  // directory_iterator gives names in no set order, so they are sorted before the comparison.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"old-trace", "plain-file"}));
  std::ifstream in(dir + "/old-trace");
  // The extra parentheses around the first argument are needed: without them the line would
  // declare a function.
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "line\n");
}

// The option keeps the path just as it was given, while the folder appears at the plain form of
// it: "//c/./d" under dir ends up as dir/c/d.
TEST_F(Options, MissingOutputFoldersAreMadeWithTheirParents) {
  const std::string dir = test::temp_dir();
  fs::create_directory(dir + "/lesson");
  const struct {
    std::string given, made;
  } cases[] = {
      {dir + "/a/b/shots", dir + "/a/b/shots"},
      {dir + "/lesson/gifs/", dir + "/lesson/gifs"},
      {dir + "//c/./d", dir + "/c/d"},
  };
  for (const auto& c : cases) {
    clear();
    // Both outputs get the same folder, so one of them must accept it as already there. It must
    // also be empty afterwards, with no leftover from checking that it can be written to.
    OptionsOutcome o = read({"--shots", c.given, "--record", c.given});
    ASSERT_TRUE(o.run) << o.message;
    EXPECT_EQ(o.opts.shots, c.given);
    EXPECT_TRUE(fs::is_directory(c.made)) << c.given;
    EXPECT_TRUE(fs::is_empty(c.made)) << c.given;
  }
}

}  // namespace
}  // namespace korvelin
