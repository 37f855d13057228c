// The whole cube program headless under the virtual clock without keys: its status, its
// machine time made up of the delays and the cursor's pacing, the order of its tasks, and
// the screen at the end of each task.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <numeric>

#include "hexa/hexa.h"
#include "tests/hexa/hexa_run.h"
#include "tests/support/run.h"

namespace hexa_test {
namespace {

// Steps of the face cursor in a task: from the start tip to each target in turn, one step
// per pixel of the longer axis.
int cursor_steps(int ind) {
  int x = hexa::fig.cursor_tip.x, y = hexa::fig.cursor_tip.y, steps = 0;
  for (int j = 0; j < 3; ++j) {
    const hexa::pointtype t = hexa::pnt0[ind][j];
    steps += std::max(std::abs(t.x - x), std::abs(t.y - y));
    x = t.x;
    y = t.y;
  }
  return steps;
}

// Each task's delays: the key prompt's eight blinks, the cursor's three pauses, the main
// loop's own and those of the task's construction.
constexpr long kCommonMs = 8 * 200 + 3 * 300 + (500 + 1000 + 1000 + 600);
constexpr long kDemoMs[3] = {
    1000 + 800 + 1000 + 1300 + 1000 + 1000 + 1000 + 1300 + 1000 + 1500 + 1500,
    1110 + 1000 + 500 + 1000 + 1000 + 1000 + 1000 + 1000 + 900 + 1600,
    1000 + 1000 + 900 + 1000 + 1000 + 1000 + 1500 + 1600,
};
constexpr long kPaceMs = 4;

long task_end_ms(int ind) {
  long t = 0;
  for (int i = 0; i <= ind; ++i) t += kCommonMs + kDemoMs[i] + kPaceMs * cursor_steps(i);
  return t;
}

TEST(Program, RunsTheThreeTasksToTheNormalEnd) {
  const ProgramRun& r = plain_run();
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(cursor_steps(0) + cursor_steps(1) + cursor_steps(2), 227 + 280 + 140);
  const long total = task_end_ms(2);
  EXPECT_EQ(total, 50898);
  EXPECT_EQ(shot_named(r, "hexa-1-end-"), shot_name("hexa-1-end-", total));
  EXPECT_EQ(shot_named(r, "hexa-1-close-"), shot_name("hexa-1-close-", total));

  // The same total from the trace: the delays and one pace per step.
  long delays = 0, paces = 0;
  for (const Call& c : r.trace) {
    if (c.call.rfind("delay ", 0) == 0) delays += std::stol(c.call.substr(6));
    paces += c.call == "pace";
  }
  EXPECT_EQ(delays, 3 * kCommonMs + kDemoMs[0] + kDemoMs[1] + kDemoMs[2]);
  EXPECT_EQ(paces, 647);
  ASSERT_FALSE(r.trace.empty());
  EXPECT_EQ(r.trace.back(), (Call{total, "closegraph"}));
  EXPECT_EQ(r.trace[r.trace.size() - 2].call, "setvect 9");
}

TEST(Program, StartsAndEndsEachTaskAsTheOldMainDid) {
  const ProgramRun& r = plain_run();
  const std::vector<std::string> start = {
      "registerbgifont 1", "registerbgifont 3", "initgraph 9 2 ", "graphresult",
      "imagesize 168 4 482 72", "getvect 9", "setvect 9"};
  const std::vector<std::string> c = calls(r.trace);
  ASSERT_GE(c.size(), start.size());
  EXPECT_EQ(std::vector<std::string>(c.begin(), c.begin() + static_cast<long>(start.size())), start);
  // Each task clears the whole screen and frames the drawing window in screen coordinates.
  for (int ind = 0; ind < 3; ++ind) {
    const long t0 = ind == 0 ? 0 : task_end_ms(ind - 1);
    const long i = find_call_between(r.trace, "setviewport 0 0 639 479 1", t0, t0);
    ASSERT_GE(i, 0) << "task " << ind;
    const std::vector<std::string> expect = {"setviewport 0 0 639 479 1", "cleardevice", "setbkcolor 0"};
    EXPECT_EQ(std::vector<std::string>(c.begin() + i, c.begin() + i + 3), expect);
    EXPECT_GE(find_call_between(r.trace, "rectangle 4 10 630 350", t0, t0), i) << "task " << ind;
  }
}

TEST(Program, WorkedLabelsAndSeedsInTheTrace) {
  const ProgramRun& r = plain_run();
  const char* expected[] = {
      "outtextxy 249 292 PX", "outtextxy 279 160 S", "outtextxy 375 143 S1",
      "floodfill 313 215 2",  "floodfill 336 201 2", "floodfill 316 213 2",
      // The letters of the three tasks' points: A is point 0, B point 1, C point 2.
      "outtextxy 305 142 A",  "outtextxy 285 229 B", "outtextxy 365 252 C",
      "outtextxy 385 167 A",  "outtextxy 295 197 B", "outtextxy 345 217 C",
      "outtextxy 320 182 A",  "outtextxy 300 202 B", "outtextxy 345 232 C",
  };
  for (const char* e : expected) EXPECT_GE(find_call(r.trace, e), 0) << e;
  // The hatch is the HATCH_FILL in LIGHTBLUE, bounded by GREEN, once per task.
  int floods = 0;
  for (std::size_t i = 1; i < r.trace.size(); ++i) {
    if (r.trace[i].call.rfind("floodfill", 0) == 0 && r.trace[i].call.substr(r.trace[i].call.size() - 2) == " 2") {
      ++floods;
      EXPECT_EQ(r.trace[i - 2].call, "setfillstyle 7 9");
      EXPECT_EQ(r.trace[i - 1].call, "outportb 33 2");
      EXPECT_EQ(r.trace[i + 1].call, "outportb 33 0");
    }
  }
  EXPECT_EQ(floods, 3);
}

// The hatch-connected area around the seed: only hatch pixels (LIGHTBLUE and BLACK), and
// the number of LIGHTBLUE ones; inside when it stays in the section's bounding box, outlined
// when every pixel next to it is the GREEN outline or the cube's WHITE drawn over it.
struct Area {
  int pixels = 0, blue = 0;
  bool inside = true, outlined = true;
};
Area hatch_area(const Picture& p, int sx, int sy, int left, int top, int right, int bottom) {
  Area a;
  std::vector<bool> seen(640 * 480);
  std::deque<std::pair<int, int>> todo{{sx, sy}};
  while (!todo.empty()) {
    auto [x, y] = todo.front();
    todo.pop_front();
    if (x < 0 || y < 0 || x >= 640 || y >= 480 || seen[static_cast<std::size_t>(y * 640 + x)]) continue;
    seen[static_cast<std::size_t>(y * 640 + x)] = true;
    const int c = p.at(x, y);
    if (c != hexa::LIGHTBLUE && c != hexa::BLACK) {
      if (c != hexa::GREEN && c != hexa::WHITE) a.outlined = false;
      continue;
    }
    ++a.pixels;
    a.blue += c == hexa::LIGHTBLUE;
    if (x < left || x > right || y < top || y > bottom) a.inside = false;
    todo.push_back({x + 1, y});
    todo.push_back({x - 1, y});
    todo.push_back({x, y + 1});
    todo.push_back({x, y - 1});
  }
  return a;
}

TEST(Program, EachTaskEndsWithTheHatchedSectionTheCubeOnTopTheBoxAndThePage) {
  struct Case {
    int seed_x, seed_y;                // drawing window
    int left, top, right, bottom;      // the section's bounding box, drawing window
    int min_pixels;
  };
  const Case cases[3] = {
      {313, 215, 270, 135, 405, 270, 4000},
      {336, 201, 270, 135, 387, 269, 3000},
      {316, 213, 278, 178, 355, 262, 800},
  };
  std::string keys;
  for (int ind = 0; ind < 3; ++ind) keys += std::to_string(task_end_ms(ind) - 300) + ":shot ";
  const ProgramRun r = run_hexa(keys);
  ASSERT_EQ(r.status, 0) << r.err;
  for (int ind = 0; ind < 3; ++ind) {
    const Case& c = cases[ind];
    const std::string task = "task " + std::to_string(ind);
    const Picture p = shot(r, shot_name("hexa-1-", task_end_ms(ind) - 300));
    const Area a = hatch_area(p, 4 + c.seed_x, 10 + c.seed_y, 4 + c.left, 10 + c.top, 4 + c.right, 10 + c.bottom);
    EXPECT_TRUE(a.inside) << task << ": the hatch runs out of its outline";
    EXPECT_TRUE(a.outlined) << task;
    EXPECT_GE(a.pixels, c.min_pixels) << task;
    EXPECT_GE(a.blue * 5, a.pixels) << task << ": a fifth of the hatch is LIGHTBLUE";
    EXPECT_LT(a.blue, a.pixels) << task;
    // Cube edges in WHITE over the hatch: front upper edge inside the section (tasks 0, 1),
    // the dashed back left edge (task 2).
    if (ind == 0) {
      EXPECT_EQ(p.at(4 + 330, 10 + 170), hexa::WHITE) << task;
    } else if (ind == 1) {
      EXPECT_EQ(p.at(4 + 340, 10 + 170), hexa::WHITE) << task;
    } else {
      EXPECT_GE(p.count(hexa::WHITE, 4 + 305, 10 + 185, 4 + 305, 10 + 230), 10) << task;
    }
    // The large prompt box: LIGHTBLUE frame, BROWN inside.
    EXPECT_EQ(p.at(104, 50), hexa::LIGHTBLUE) << task;
    EXPECT_EQ(p.at(534, 60), hexa::LIGHTBLUE) << task;
    EXPECT_EQ(p.at(300, 80), hexa::LIGHTBLUE) << task;
    EXPECT_EQ(p.at(106, 78), hexa::BROWN) << task;
    EXPECT_EQ(p.at(532, 25), hexa::BROWN) << task;
    // The panel's last page: GREEN inside the LIGHTMAGENTA frame, WHITE text on it.
    EXPECT_EQ(p.at(4, 400), hexa::LIGHTMAGENTA) << task;
    EXPECT_EQ(p.at(630, 470), hexa::LIGHTMAGENTA) << task;
    EXPECT_EQ(p.at(6, 468), hexa::GREEN) << task;
    EXPECT_GT(p.count(hexa::WHITE, 24, 360, 599, 469), 500) << task;
    // The drawing window's RED frame.
    EXPECT_EQ(p.at(4, 200), hexa::RED) << task;
    EXPECT_EQ(p.at(630, 200), hexa::RED) << task;
  }
}

TEST(Program, GraphicsThatCannotStartPrintTheMessageAndEndWithStatusOne) {
  // A window is asked for where no display exists.
  const korvelin::test::RunResult r = korvelin::test::run(
      korvelin::test::bin("hexa"), {"--fast"},
      {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=x11"});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.out.rfind("ошибка графики", 0), 0u) << r.out;
  EXPECT_EQ(r.out.back(), '\n');
}

}  // namespace
}  // namespace hexa_test
