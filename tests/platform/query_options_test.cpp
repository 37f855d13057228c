// The page's run options: its address's query split and decoded, then read as the same
// variables the command line sets, with every problem named as the address gave it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/controls.h"
#include "platform/host/options.h"
#include "tests/support/environment.h"

namespace korvelin {
namespace {

// Each test starts with none of the variables set; the values the test program was started
// with come back after it.
class QueryOptions : public ::testing::Test {
 protected:
  void SetUp() override { clear(); }
  // The table tests call this before each row as well as at the start: reading a query sets
  // variables, and a later row without that parameter would otherwise find the earlier row's
  // value.
  void clear() {
    for (const char* v : test::kRunOptionVariables) env_.unset(v);
  }
  // Takes the two steps in order: the query is split and decoded, then the parameters are read for
  // a program named "hexa", which is why each expected message begins "hexa: ". A query that does
  // not split fails the test here, so the tests below need only look at the outcome.
  static OptionsOutcome read(const std::string& query, points_judge judge = nullptr) {
    std::vector<QueryParameter> params;
    std::string error;
    EXPECT_TRUE(parse_query(query, &params, &error)) << error;
    return read_query_options("hexa", params, judge);
  }
  test::ScopedEnvironment env_;
};

// Splitting goes before decoding, and a parameter is cut at its first '=' only, so "a=x=y" gives
// the value "x=y". Empty pieces between '&' are dropped: "&&a=1&&b&c=" gives three parameters,
// with b and c alike in having an empty value.
TEST(Query, SplitsAndDecodes) {
  struct Case {
    const char* query;
    // Names and values as decoded, in the order of the query; an escape in a name counts too, so
    // "%6Beys" is keys.
    std::vector<std::pair<std::string, std::string>> params;
  };
  const Case cases[] = {
      {"", {}},
      {"?", {}},
      {"?clock=virtual&stop=500", {{"clock", "virtual"}, {"stop", "500"}}},
      {"clock=virtual", {{"clock", "virtual"}}},
      // A '+' is a key chord, not a blank; blanks come as %20.
      {"keys=2000:ctrl+c%203000:n", {{"keys", "2000:ctrl+c 3000:n"}}},
      {"keys=2000%3Actrl%2Bc", {{"keys", "2000:ctrl+c"}}},
      {"&&a=1&&b&c=", {{"a", "1"}, {"b", ""}, {"c", ""}}},
      {"a=x=y", {{"a", "x=y"}}},
      {"%6Beys=1", {{"keys", "1"}}},
  };
  for (const Case& c : cases) {
    std::vector<QueryParameter> params;
    std::string error;
    ASSERT_TRUE(parse_query(c.query, &params, &error)) << c.query << ": " << error;
    // Copied into pairs, which compare with == and which gtest can print when they differ.
    std::vector<std::pair<std::string, std::string>> got;
    for (const QueryParameter& p : params) got.emplace_back(p.name, p.value);
    EXPECT_EQ(got, c.params) << c.query;
  }
}

// The escapes fail in different ways: no digit, one digit, wrong digits, and one inside a name. In
// "a=%%41" the first '%' is followed by "%4", so it is an error and not a literal percent sign
// before an 'A'.
TEST(Query, MalformedEscapesAreNamed) {
  for (const char* query : {"keys=%", "keys=%4", "keys=%zz", "k%g1=1", "a=%%41"}) {
    std::vector<QueryParameter> params;
    std::string error;
    EXPECT_FALSE(parse_query(query, &params, &error)) << query;
    EXPECT_NE(error.find("% needs two hex digits"), std::string::npos) << query << ": " << error;
    // A message must stay one line.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

TEST_F(QueryOptions, ParametersAreTheRunOptions) {
  OptionsOutcome o = read("clock=virtual&keys=100:x%20200:shot&cycles=2&stop=500&mode=lesson&speed=0.5&pace=auto");
  ASSERT_TRUE(o.run) << o.message;
  EXPECT_TRUE(o.opts.lesson);
  EXPECT_TRUE(o.opts.pages_timed);
  // Speed is counted in quarters of the normal one, so 0.5 becomes 2.
  EXPECT_EQ(o.opts.speed, 2);
  EXPECT_EQ(o.opts.clock, RunOptions::Clock::virtual_time);
  EXPECT_EQ(o.opts.keys, "100:x 200:shot");
  EXPECT_EQ(o.opts.cycles, 2);
  EXPECT_EQ(o.opts.stop_ms, 500);
  // No parameter here chooses the video, so it keeps its default.
  EXPECT_EQ(o.opts.video, RunOptions::Video::window);
  // Set as the variables, so that a launcher's child reads the same.
  EXPECT_STREQ(std::getenv("KORVELIN_CLOCK"), "virtual");
  EXPECT_STREQ(std::getenv("KORVELIN_KEYS"), "100:x 200:shot");
  EXPECT_STREQ(std::getenv("KORVELIN_MODE"), "lesson");
  EXPECT_STREQ(std::getenv("KORVELIN_PACE"), "auto");

  // The first query left its values in the variables; without this the empty query would read them
  // again instead of the defaults.
  clear();
  OptionsOutcome none = read("");
  ASSERT_TRUE(none.run) << none.message;
  // -1 stands for no stop at all, which keeps it apart from a stop at 0, read below as a real
  // value.
  EXPECT_EQ(none.opts.stop_ms, -1);
  EXPECT_FALSE(none.opts.lesson);
  EXPECT_FALSE(none.opts.pages_timed);
  EXPECT_EQ(none.opts.speed, kNormalSpeed);
  EXPECT_EQ(read("stop=0").opts.stop_ms, 0);
}

// A judge that finds no section through a point on face 9.
std::string face_nine_refused(std::span<const lesson_point> points) {
  for (std::size_t i = 0; i < points.size(); ++i) {
    // Points are counted from 1 in messages, and the first refused one ends the search.
    if (points[i].digit == 9) return "point " + std::to_string(i + 1) + " is not on face 9";
  }
  // An empty answer means that the judge accepts the points.
  return {};
}

TEST_F(QueryOptions, PointsAreTheRunsPointsJudgedAsTheCommandLinesAre) {
  // The first separator comes as %3B and the second as a plain ';'. Decoding is done before the
  // points are read, so both separate alike, and the variable holds the decoded text.
  OptionsOutcome o = read("mode=exercise&points=3:304,160%3B1:284,247;5:364,270", face_nine_refused);
  ASSERT_TRUE(o.run) << o.message;
  EXPECT_TRUE(o.opts.exercise);
  EXPECT_EQ(points_text(o.opts.points), "3:304,160;1:284,247;5:364,270");
  EXPECT_STREQ(std::getenv("KORVELIN_POINTS"), "3:304,160;1:284,247;5:364,270");
  // Each row fails for its own reason: the judge's refusal, too few points, no lesson or exercise
  // to use them, no judge, and a malformed point. The row with a null judge is refused though the
  // program is named "hexa", so it is the judge that says whether points are taken. The decoded
  // line feed is shown as \x0a, which keeps the message on one line.
  const struct {
    const char* query;
    points_judge judge;
    const char* message;
  } bad[] = {
      {"mode=lesson&points=9:304,160;1:284,247;5:364,270", face_nine_refused,
       "hexa: points=9:304,160;1:284,247;5:364,270: point 1 is not on face 9"},
      {"mode=lesson&points=3:304,160;1:284,247", face_nine_refused,
       "hexa: points=3:304,160;1:284,247: must be three points F:X,Y;F:X,Y;F:X,Y"},
      {"points=3:304,160;1:284,247;5:364,270", face_nine_refused,
       "hexa: points=3:304,160;1:284,247;5:364,270: points are for a lesson or an exercise (--lesson, --exercise)"},
      {"mode=lesson&points=3:304,160;1:284,247;5:364,270", nullptr,
       "hexa: points=3:304,160;1:284,247;5:364,270: only hexa and pyra take points"},
      {"mode=lesson&points=3:304,160%0A;1:284,247;5:364,270", face_nine_refused,
       "hexa: points=3:304,160\\x0a;1:284,247;5:364,270: point 1 \"3:304,160\\x0a\" is not F:X,Y (a face digit 1-9, "
       "a screen pixel X 0-639, Y 0-479)"},
  };
  for (const auto& b : bad) {
    // The third row depends on this: it gives no mode, and a lesson left by an earlier row could
    // make its points acceptable.
    clear();
    OptionsOutcome r = read(b.query, b.judge);
    EXPECT_FALSE(r.run) << b.query;
    EXPECT_EQ(r.status, 2) << b.query;
    EXPECT_EQ(r.message, b.message) << b.query;
  }
}

TEST_F(QueryOptions, TheStopIsThePagesProgramsOnly) {
  // Set after SetUp has cleared the variables. The child accepts the stop parameter without an
  // error but leaves stop_ms at -1.
  env_.set("KORVELIN_RUN", "2");  // a launcher's child
  OptionsOutcome o = read("stop=500");
  ASSERT_TRUE(o.run) << o.message;
  EXPECT_TRUE(o.opts.child);
  EXPECT_EQ(o.opts.stop_ms, -1);
}

// Messages are compared whole, so a change of wording, or of the list of known parameters, must be
// made here too. A bad key script is named by its event and not by the full value. A parameter
// given twice is refused rather than the last one winning, and a missing value and an empty one
// get the same answer. %00 is refused because an environment variable ends at its first zero byte:
// "demo%00" would pass as "demo".
TEST_F(QueryOptions, BadParametersStopWithOneLineNamingThem) {
  struct Case {
    const char* query;
    const char* message;
  };
  const Case cases[] = {
      {"clock=fast", "hexa: clock=fast: must be \"real\" or \"virtual\""},
      {"cycles=0", "hexa: cycles=0: must be a positive whole number"},
      {"cycles=two", "hexa: cycles=two: must be a positive whole number"},
      {"keys=100:zz", "hexa: keys: key script event \"100:zz\": unknown key \"zz\""},
      {"stop=-1", "hexa: stop=-1: must be a whole number of milliseconds"},
      {"stop=1s", "hexa: stop=1s: must be a whole number of milliseconds"},
      {"mode=build", "hexa: mode=build: must be \"lesson\", \"exercise\" or \"demo\""},
      {"pace=slow", "hexa: pace=slow: must be \"key\" or \"auto\""},
      {"speed=3", "hexa: speed=3: must be 0.25, 0.5, 1, 2 or 4"},
      {"mode=lesson&mode=demo", "hexa: mode is given twice"},
      {"shots=out",
       "hexa: unknown parameter \"shots\" (known: program, mode, pace, speed, clock, keys, cycles, points, stop)"},
      {"headless=1",
       "hexa: unknown parameter \"headless\" (known: program, mode, pace, speed, clock, keys, cycles, points, stop)"},
      {"clock=real&clock=virtual", "hexa: clock is given twice"},
      {"clock", "hexa: clock needs a value"},
      {"keys=", "hexa: keys needs a value"},
      {"speed%0A=2",
       "hexa: unknown parameter \"speed\\x0a\" (known: program, mode, pace, speed, clock, keys, cycles, points, stop)"},
      {"mode=demo%00", "hexa: mode=demo\\x00: must not hold %00"},
      {"keys=100:x%00200:y", "hexa: keys=100:x\\x00200:y: must not hold %00"},
  };
  for (const Case& c : cases) {
    // Keeps each row to its own parameter, so that the message can come from nothing else.
    clear();
    OptionsOutcome o = read(c.query);
    EXPECT_FALSE(o.run) << c.query;
    EXPECT_EQ(o.status, 2) << c.query;
    EXPECT_EQ(o.message, c.message) << c.query;
  }
}

}  // namespace
}  // namespace korvelin
