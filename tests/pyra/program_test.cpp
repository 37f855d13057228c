// The whole tetrahedron program run headless under the virtual clock without keys: its
// start-up and end, the fixed sequence of its waits (and so its machine time), the calls
// that carry the worked values, the masked spans, and the pictures at each task's end.
// Also the failed graphics start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

#include "tests/pyra/pyra_run.h"

namespace pyra_test {
namespace {

constexpr int BLACK = 0, GREEN = 2, CYAN = 3, LIGHTBLUE = 9, WHITE = 15, YELLOW = 14;

// The preset tasks as the program's table gives them: cursor targets and face digits.
struct Target {
  int x, y;
  char digit;
};
const Target kTasks[3][3] = {
    {{349, 162, '3'}, {300, 195, '1'}, {357, 213, '2'}},
    {{312, 151, '1'}, {352, 190, '3'}, {306, 258, '4'}},
    {{345, 163, '3'}, {292, 193, '1'}, {305, 222, '2'}},
};

// The waits of a run in order; the cursor steps (one pace each) up to a delay are one entry.
std::vector<std::string> waits(const std::vector<Call>& trace) {
  std::vector<std::string> out;
  int steps = 0;
  for (const Call& c : trace) {
    if (c.call == "pace") ++steps;
    if (c.call.rfind("delay ", 0) != 0) continue;
    if (steps > 0) out.push_back("pace " + std::to_string(steps));
    steps = 0;
    out.push_back(c.call);
  }
  return out;
}

// What the program's waits must be: per task the key prompt's four blinks, the cursor's
// legs (a leg is as many steps as its longer axis) with the face label's pause and 300 ms
// at each point, the half second before the trace page, the plumb lines' pause, the
// construction's own delays and the closing prompt's.
std::vector<std::string> expected_waits(long* total_ms) {
  const std::vector<int> demo[3] = {
      {800, 800, 800, 800, 800, 1500},
      {800, 800, 800, 1000, 1500},
      {500, 600, 800, 800, 800, 1600},
  };
  std::vector<std::string> out;
  long ms = 0;
  auto wait = [&](int d) {
    out.push_back("delay " + std::to_string(d));
    ms += d;
  };
  for (int ind = 0; ind < 3; ++ind) {
    for (int k = 0; k < 8; ++k) wait(200);
    int x = 250, y = 150;
    for (const Target& t : kTasks[ind]) {
      const int steps = std::max(std::abs(t.x - x), std::abs(t.y - y));
      out.push_back("pace " + std::to_string(steps));
      ms += 4L * steps;
      x = t.x, y = t.y;
      wait(t.digit == '4' ? 1100 : 600);
      wait(300);
    }
    wait(500);
    wait(300);
    for (int d : demo[ind]) wait(d);
    wait(600);
  }
  *total_ms = ms;
  return out;
}

TEST(PyraRun, EndsWithStatusZeroAfterItsFixedWaits) {
  const ProgramRun& r = plain_run();
  EXPECT_EQ(r.status, 0) << r.err;
  long total = 0;
  EXPECT_EQ(waits(r.trace), expected_waits(&total));
  // 33100 ms of delays and 552 cursor steps of 4 ms.
  EXPECT_EQ(total, 35308);
  ASSERT_FALSE(r.trace.empty());
  EXPECT_EQ(r.trace.back().ms, total);
  shot(r, shot_name("pyra-1-end-", total));
  shot(r, shot_name("pyra-1-close-", total));
  // The normal end: the keyboard vector put back, then graphics closed; vector 23h is left
  // to DOS.
  const std::size_t n = r.trace.size();
  ASSERT_GE(n, 2u);
  EXPECT_EQ(r.trace[n - 2].call, "setvect 9");
  EXPECT_EQ(r.trace[n - 1].call, "closegraph");
}

TEST(PyraRun, StartsWithFontsGraphicsAndBothVectors) {
  const ProgramRun& r = plain_run();
  const std::vector<std::string> start = {
      "registerbgifont 1", "registerbgifont 3", "initgraph 9 2 ", "graphresult",
      "getvect 9",         "setvect 9",         "getvect 35",     "setvect 35",
  };
  long at = -1;
  for (const std::string& c : start) {
    const long i = find_call(r.trace, c, at + 1);
    EXPECT_GT(i, at) << c;
    at = std::max(at, i);
  }
  // Nothing is drawn before both handlers are in place.
  EXPECT_LT(at, find_call(r.trace, "cleardevice"));
  EXPECT_EQ(count_calls(r.trace, "setvect 35"), 1);
}

TEST(PyraRun, EachTaskDrawsItsWorkedValues) {
  // Per task, in this order: the letters A, B, C beside the chosen points, the trace and
  // its "PX", the hatch's seed (the centroid of the chosen points). Task 0's trace ends at
  // ssn[0] = (558.26, 224.99...), truncated to y 224.
  const std::vector<std::string> task[3] = {
      {"outtextxy 354 154 A", "outtextxy 305 187 B", "outtextxy 362 205 C",
       "line 139 303 558 224", "outtextxy 133 313 PX", "floodfill 335 190 2"},
      {"outtextxy 317 143 A", "outtextxy 357 182 B", "outtextxy 311 250 C",
       "line 376 225 125 342", "outtextxy 119 352 PX", "floodfill 323 199 2"},
      {"outtextxy 350 155 A", "outtextxy 297 185 B", "outtextxy 310 214 C",
       "line 124 225 395 446", "outtextxy 118 235 PX", "floodfill 314 192 2"},
  };
  const ProgramRun& r = plain_run();
  for (int ind = 0; ind < 3; ++ind) {
    const long from = find_nth(r.trace, "cleardevice", ind + 1);
    const long to = ind < 2 ? find_nth(r.trace, "cleardevice", ind + 2) : static_cast<long>(r.trace.size());
    ASSERT_GE(from, 0);
    long at = from;
    for (const std::string& c : task[ind]) {
      const long i = find_call(r.trace, c, at);
      EXPECT_TRUE(i > at && i < to) << "task " << ind << ": " << c;
      if (i > at) at = i;
    }
  }
}

// A span that the exit confirmation must not interrupt: from the call after the section's
// "outportb 33 2" to the call before its "outportb 33 0", with no other mask write inside.
struct Span {
  const char* name;
  std::vector<std::string> head;  // the span's first calls
  int per_run;                    // how many times a run draws it
};

TEST(PyraRun, WholeRoutinesRunInsideOneKeyboardMaskedSection) {
  const std::vector<std::string> tetr = {
      "setcolor 15",          "line 331 115 435 225", "line 435 225 290 280", "line 290 280 255 225",
      "line 331 115 290 280", "line 331 115 255 225", "setlinestyle 2 0 1",   "line 331 115 331 239",
      "line 255 225 435 225", "settextstyle 0 0 1",   "outtextxy 333 106 S",  "outtextxy 333 243 O",
      "setlinestyle 0 0 1"};
  const Span spans[] = {
      {"tetr, whole", tetr, 6},
      {"a panel page, from cleawind on", {"setviewport 4 356 630 470 1", "clearviewport", "setfillstyle 1 8"}, 9},
      {"the key prompt, its delays included", {"setcolor 12", "settextstyle 0 0 2", "rectangle 150 430 500 455"}, 3},
      {"the small prompt box", {"setcolor 13", "rectangle 100 13 530 50"}, 6},
      {"the large prompt box, txtclea1 included", {"setfillstyle 1 0", "floodfill 105 15 13"}, 3},
      {"the face legend", {"setcolor 5", "rectangle 15 90 180 210", "setfillstyle 1 7"}, 3},
      {"the legend removed", {"setcolor 5", "rectangle 15 90 180 210", "setfillstyle 1 0"}, 3},
      {"the hatch", {"floodfill 335 190 2"}, 1},
  };
  const ProgramRun& r = plain_run();
  for (const Span& s : spans) {
    int seen = 0;
    for (std::size_t i = 1; i + s.head.size() < r.trace.size(); ++i) {
      bool match = true;
      for (std::size_t k = 0; k < s.head.size() && match; ++k) match = r.trace[i + k].call == s.head[k];
      if (!match) continue;
      ++seen;
      EXPECT_EQ(r.trace[i - 1].call, "outportb 33 2") << s.name << " at call " << i;
      std::size_t j = i;
      while (j < r.trace.size() && r.trace[j].call.rfind("outportb 33 ", 0) != 0) ++j;
      ASSERT_LT(j, r.trace.size()) << s.name;
      EXPECT_EQ(r.trace[j].call, "outportb 33 0") << s.name << " at call " << i;
      if (s.head == tetr) {
        EXPECT_EQ(j - i, tetr.size()) << "tetr draws nothing else";
      }
    }
    EXPECT_EQ(seen, s.per_run) << s.name;
  }
}

TEST(PyraRun, TheCursorsMotionAndPausesAreOneMaskedSection) {
  const ProgramRun& r = plain_run();
  for (int ind = 1; ind <= 3; ++ind) {
    const long got = find_nth(r.trace, "getimage 236 136 250 150", ind);
    ASSERT_GE(got, 0);
    // The arrow is drawn and taken unmasked; the section begins right after.
    EXPECT_EQ(r.trace[static_cast<std::size_t>(got) + 1].call, "outportb 33 2");
    const long end = find_call(r.trace, "outportb 33 0", got);
    ASSERT_GT(end, got);
    int delays = 0, paces = 0;
    for (long i = got + 2; i < end; ++i) {
      const std::string& c = r.trace[static_cast<std::size_t>(i)].call;
      EXPECT_NE(c.rfind("outportb 33", 0), 0u);
      delays += c.rfind("delay ", 0) == 0;
      paces += c == "pace";
    }
    EXPECT_EQ(delays, 6) << "three label pauses and three of 300 ms";
    EXPECT_GT(paces, 0);
    EXPECT_EQ(r.trace[static_cast<std::size_t>(end) - 1].call.rfind("putimage ", 0), 0u)
        << "the section ends with the cursor's last put";
  }
}

// ---- Pictures ----

// The screen position of a drawing-window pixel.
constexpr int sx(double x) { return static_cast<int>(x) + 4; }
constexpr int sy(double y) { return static_cast<int>(y) + 10; }

// Whether the solid segment a-b shows `colour` at every step along its longer axis, within a
// pixel of the ideal line (screen coordinates).
bool solid(const Picture& p, int colour, double ax, double ay, double bx, double by) {
  const bool steep = std::abs(by - ay) > std::abs(bx - ax);
  const int n = static_cast<int>(std::max(std::abs(bx - ax), std::abs(by - ay)));
  for (int k = 0; k <= n; ++k) {
    const double t = static_cast<double>(k) / n;
    const int x = static_cast<int>(std::lround(ax + t * (bx - ax)));
    const int y = static_cast<int>(std::lround(ay + t * (by - ay)));
    bool hit = false;
    for (int d = -1; d <= 1 && !hit; ++d) hit = steep ? p.at(x + d, y) == colour : p.at(x, y + d) == colour;
    if (!hit) return false;
  }
  return true;
}

TEST(PyraPictures, TheFigureWithItsLabels) {
  // At 100 ms the key prompt blinks under the freshly drawn figure.
  const ProgramRun r = run_pyra("100:shot");
  const Picture p = shot_at(r, 100);
  struct Edge {
    const char* name;
    double ax, ay, bx, by;
  };
  const Edge edges[] = {
      {"S-v1", 331, 115, 435, 225}, {"v1-v2", 435, 225, 290, 280}, {"v2-v3", 290, 280, 255, 225},
      {"S-v2", 331, 115, 290, 280}, {"S-v3", 331, 115, 255, 225},
  };
  for (const Edge& e : edges) {
    EXPECT_TRUE(solid(p, WHITE, sx(e.ax), sy(e.ay), sx(e.bx), sy(e.by))) << e.name;
  }
  // The altitude S-O and the hidden back edge in centre-line style: dashes and gaps.
  const int alt_white = p.count(WHITE, sx(331), sy(116), sx(331), sy(238));
  EXPECT_GT(alt_white, 40);
  EXPECT_LT(alt_white, 115);
  const int back_white = p.count(WHITE, sx(256), sy(225), sx(434), sy(225));
  EXPECT_GT(back_white, 60);
  EXPECT_LT(back_white, 170);
  // "S" 2 right of and 9 above the apex, "O" 2 right of and 4 below the foot, in 8x8 cells.
  EXPECT_GT(p.count(WHITE, sx(333), sy(106), sx(340), sy(113)), 5);
  EXPECT_GT(p.count(WHITE, sx(333), sy(243), sx(340), sy(250)), 5);
  EXPECT_EQ(p.count(WHITE, sx(341), sy(100), sx(360), sy(113)), 0);
  // The drawing window's frame.
  EXPECT_TRUE(solid(p, 4, 4, 10, 630, 10));
  EXPECT_TRUE(solid(p, 4, 4, 350, 630, 350));
}

TEST(PyraPictures, EachSectionIsHatchedUnderTheRedrawnFigure) {
  struct Task {
    long shot_ms;           // in the pause after the hatch
    int seed_x, seed_y;     // drawing window
    int l, t, r, b;         // the section's bounding box, drawing window
    double ex1, ey1, ex2, ey2;  // a piece of the edge S-v2 across the section
  };
  const Task tasks[] = {
      {10500, 335, 190, 287, 149, 386, 276, 309.88, 200, 303.67, 225},
      {22300, 323, 199, 282, 137, 377, 269, 319.79, 160, 312.33, 190},
      {33500, 314, 192, 286, 156, 370, 223, 313.61, 185, 309.88, 200},
  };
  std::string keys;
  for (const Task& t : tasks) keys += std::to_string(t.shot_ms) + ":shot ";
  const ProgramRun r = run_pyra(keys);
  for (const Task& t : tasks) {
    SCOPED_TRACE("shot at " + std::to_string(t.shot_ms));
    const Picture p = shot_at(r, t.shot_ms);
    // Around the seed the hatch: LIGHTBLUE lines on BLACK, everything else painted over
    // but the figure's WHITE edges on top.
    const int l = sx(t.seed_x - 5), tp = sy(t.seed_y - 5), rr = sx(t.seed_x + 5), b = sy(t.seed_y + 5);
    const int all = 11 * 11;
    const int blue = p.count(LIGHTBLUE, l, tp, rr, b), black = p.count(BLACK, l, tp, rr, b);
    EXPECT_GT(blue, all / 5);
    EXPECT_GT(black, all / 3);
    EXPECT_EQ(blue + black + p.count(WHITE, l, tp, rr, b), all);
    EXPECT_TRUE(solid(p, WHITE, sx(t.ex1), sy(t.ey1), sx(t.ex2), sy(t.ey2)));
    // The fill stopped at the GREEN outline: no hatch outside the section's box.
    const int blue_window = p.count(LIGHTBLUE, 5, 11, 629, 349);
    EXPECT_EQ(blue_window, p.count(LIGHTBLUE, sx(t.l), sy(t.t), sx(t.r), sy(t.b)));
    EXPECT_GT(p.count(GREEN, sx(t.l), sy(t.t), sx(t.r), sy(t.b)), 100);
    EXPECT_EQ(p.count(CYAN, l, tp, rr, b), 0);
  }
}

TEST(PyraPictures, WhatRunsBelowTheWindowIsCutAtItsBottomEdge) {
  const ProgramRun& plain = plain_run();
  const long px1 = find_call(plain.trace, "outtextxy 119 352 PX");
  ASSERT_GE(px1, 0);
  const long t1 = plain.trace[static_cast<std::size_t>(px1)].ms + 400;
  const ProgramRun r = run_pyra(std::to_string(t1) + ":shot");

  // Task 1, before its last page: the trace reaches the window's bottom row, its "PX" (at
  // window y 352) is clipped away.
  const Picture p1 = shot_at(r, t1);
  EXPECT_GT(p1.count(YELLOW, 128, 350, 140, 350), 0);
  EXPECT_EQ(p1.count(YELLOW, 0, 351, 639, 479), 0);

  // Task 2 at the end: the trace, the extension of v3-v2 and the left face's line all run
  // down to ssn[0] far below; none shows between the window and the panel.
  const Picture p2 = shot(r, "pyra-1-end-035308.png");
  EXPECT_GT(p2.count(YELLOW, 264, 349, 276, 350), 0);
  EXPECT_GT(p2.count(GREEN, 350, 349, 362, 350), 0);
  EXPECT_EQ(p2.count(BLACK, 0, 351, 639, 355), 640 * 5);
}

TEST(PyraRun, AFailedGraphicsStartPrintsTheMessageAndEndsWithOne) {
  // A window with no display to open it on.
  const ProgramRun r = run_pyra("", {}, {"KORVELIN_VIDEO=window", "DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=x11"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out.rfind("ошибка графики", 0), 0u) << r.out;
  EXPECT_GT(r.out.size(), std::string("ошибка графики\n").size()) << "with the platform's reason";
  EXPECT_EQ(r.out.back(), '\n');
  EXPECT_EQ(find_call(r.trace, "setvect 9"), -1) << "no vector is hooked";
  EXPECT_EQ(find_call(r.trace, "exit 1"), static_cast<long>(r.trace.size()) - 1);
}

}  // namespace
}  // namespace pyra_test
