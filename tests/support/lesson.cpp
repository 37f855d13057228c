// Lesson scripts and the hatch read back; see lesson.h.
#include "tests/support/lesson.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "construct/placement.h"

namespace korvelin::test {

namespace {

constexpr int kLightBlue = 9;
constexpr int kWindowLeft = 4, kWindowTop = 10, kWindowRight = 630, kWindowBottom = 350;
constexpr int kBelowBox = 75;  // the closing box covers the drawing window above this
constexpr double kMargin = 3;

// Signed distance of q from the convex polygon's outline: positive inside.
double inside_by(const std::vector<window_px>& poly, window_px q) {
  // Twice the signed area; its sign tells which way round the corners run, so orient makes the
  // inside positive for either order.
  double area = 0;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const window_px a = poly[i], b = poly[(i + 1) % poly.size()];
    area += a.x * b.y - b.x * a.y;
  }
  const double orient = area >= 0 ? 1 : -1;
  double d = 1e9;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const window_px a = poly[i], b = poly[(i + 1) % poly.size()];
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    // Two equal corners give an edge without direction, and a division by zero below.
    if (len < 1e-9) continue;
    // The smallest distance to an edge's line wins: in a square from (0, 0) to (10, 10), the point
    // (3, 5) gives 3, from the left side. Outside, the result is negative.
    d = std::min(d, orient * ((b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x)) / len);
  }
  return d;
}

}  // namespace

// The cursor and the clock live in the caller's variables, so each leg starts where the last one
// ended and a caller can append events at *ms.
std::string walk_to(std::vector<chosen_tip> targets, int* from_x, int* from_y, long* ms, long step_ms,
                    long pause_ms) {
  std::string s;
  auto event = [&](const std::string& what) {
    s += std::to_string(*ms) + ":" + what + " ";
    *ms += step_ms;
  };
  for (const chosen_tip& t : targets) {
    int& x = *from_x;
    int& y = *from_y;
    while (x != t.x || y != t.y) {
      // x is settled before y, in steps of 4 while at least 4 remain and then by 1. From x 100 to
      // 110 that is "right" twice, to 108, and "shift+right" twice.
      if (std::abs(t.x - x) >= 4) {
        event(t.x > x ? "right" : "left");
        x += t.x > x ? 4 : -4;
      } else if (x != t.x) {
        event(t.x > x ? "shift+right" : "shift+left");
        x += t.x > x ? 1 : -1;
      } else if (std::abs(t.y - y) >= 4) {
        event(t.y > y ? "down" : "up");
        y += t.y > y ? 4 : -4;
      } else {
        event(t.y > y ? "shift+down" : "shift+up");
        y += t.y > y ? 1 : -1;
      }
    }
    // A target equal to the current tip needs no arrows and gets just ENTER and its digit.
    event("enter");
    event(std::string(1, t.digit));
    *ms += pause_ms;
  }
  return s;
}

// The polygon and the covered boxes are in window pixels, the picture in screen pixels; sx and sy
// bridge the two. Rows above kBelowBox are left out because the closing box hides them.
hatch_fit fit_hatch(const Picture& p, const std::vector<window_px>& polygon, std::span<const construct::box> covered) {
  hatch_fit f;
  for (int y = kBelowBox; y <= kWindowBottom - kWindowTop; ++y) {
    for (int x = 0; x <= kWindowRight - kWindowLeft; ++x) {
      const double d = inside_by(polygon, {static_cast<double>(x), static_cast<double>(y)});
      const int sx = x + kWindowLeft, sy = y + kWindowTop;
      // Checked at each pixel, covered boxes included. The margin of 3 leaves the outline and its
      // rounding out of both rules.
      if (d < -kMargin && p.at(sx, sy) == kLightBlue) ++f.outside_hatched;
      // Inside: one spot every 4 pixels, so that a line over the hatch never counts twice.
      const construct::box block{x - 3, y - 3, x + 3, y + 3};
      const bool labelled = std::any_of(covered.begin(), covered.end(),
                                        [&](const construct::box& b) { return construct::overlap(b, block) > 0; });
      // The margin is strict on this side too: a spot exactly 3 pixels inside is not checked.
      if (d > kMargin && x % 4 == 0 && y % 4 == 0 && !labelled) {
        ++f.inside_spots;
        // One pixel of the hatch colour in the 7x7 block is enough, since a hatch leaves gaps
        // between its lines.
        if (p.count(kLightBlue, sx - 3, sy - 3, sx + 3, sy + 3) == 0) ++f.inside_bare;
      }
    }
  }
  return f;
}

// Needs at least three tips, as tips[0] to tips[2] are read unchecked; further ones are ignored.
construct::plan plan_for(const construct::model& m, const std::vector<chosen_tip>& tips) {
  std::array<construct::face_point, 3> given{};
  std::vector<construct::vec3> earlier;
  for (std::size_t i = 0; i < 3; ++i) {
    const chosen_tip& t = tips[i];
    // Each tip is placed with the points already fixed in earlier, so the order of the tips
    // matters.
    const construct::placing p = construct::place_tip(m, t.digit - '0', {double(t.x), double(t.y)}, earlier);
    // A refused tip fails the test but does not stop it: its point still goes into the plan.
    EXPECT_EQ(p.why, construct::verdict::taken) << t.x << "," << t.y << " on " << t.digit;
    given[i] = {p.at, t.digit - '0'};
    earlier.push_back(p.at);
  }
  return construct::make_plan(m, given, construct::tolerance_for(m));
}

std::vector<window_px> section_corners(const construct::plan& plan) {
  std::vector<window_px> out;
  // polygon holds indexes into points. Their order is kept, because inside_by() joins neighbouring
  // corners into edges.
  for (int i : plan.polygon) {
    const construct::pixel& px = plan.points[static_cast<std::size_t>(i)].px;
    out.push_back({px.x, px.y});
  }
  return out;
}

std::vector<construct::box> label_boxes(const construct::model& m, const construct::plan& plan,
                                        std::span<const construct::box> figure_letters) {
  std::vector<construct::box> out;
  for (const construct::label& l : construct::place_labels(m, plan, figure_letters)) out.push_back(l.back);
  return out;
}

void expect_hatch(const Picture& p, const construct::plan& plan, const std::string& what, int spots,
                  std::span<const construct::box> covered) {
  const hatch_fit f = fit_hatch(p, section_corners(plan), covered);
  // Without this minimum a polygon too thin to hold any spot would pass the next check with
  // nothing tested.
  EXPECT_GE(f.inside_spots, spots) << what;
  EXPECT_EQ(f.inside_bare, 0) << what;
  EXPECT_EQ(f.outside_hatched, 0) << what;
}

// start_x and start_y are copies, so walk_to() moves them without touching the caller's. The walk
// must end before kLessonEndMs, since F10 is written at that fixed time whatever the clock says.
std::string lesson_keys(int start_x, int start_y, const std::vector<chosen_tip>& tips) {
  long ms = kLessonStartMs;
  return walk_to(tips, &start_x, &start_y, &ms) + std::to_string(kLessonEndMs) + ":f10";
}

std::string hostile_script(unsigned seed, screen_box figure) {
  static const char* const keys[] = {
      "left", "right", "up",  "down", "shift+left", "shift+up", "enter",     "enter", "1",   "2",
      "3",    "4",     "5",   "6",    "7",          "0",        "backspace", "f8",    "f10", "esc",
      "space", "ctrl+c", "n", "x",    "pause",      "press:shift", "release:shift", "press:right"};
  // The seed fixes the whole script for one standard library. The order of the draws is part of
  // that: an added or moved draw changes everything after it.
  std::mt19937 rng(seed);
  std::string script;
  long ms = kLessonStartMs;
  for (int i = 0; i < 400; ++i) {
    // Gaps of at least 1 ms keep the times rising. At 120 ms each, 400 events end by 50000 ms at
    // the latest.
    ms += std::uniform_int_distribution<long>(1, 120)(rng);
    script += std::to_string(ms) + ":";
    // Of the ten values, 0 clicks anywhere on the 640x480 screen, 1 and 2 click on the figure, and
    // 3 to 9 send a key.
    const int kind = std::uniform_int_distribution<int>(0, 9)(rng);
    if (kind <= 2) {
      const bool on_figure = kind > 0;
      auto coordinate = [&](int lo, int hi) { return std::to_string(std::uniform_int_distribution<int>(lo, hi)(rng)); };
      script += "click:" + (on_figure ? coordinate(figure.left, figure.right) : coordinate(0, 639)) + "," +
                (on_figure ? coordinate(figure.top, figure.bottom) : coordinate(0, 479)) + " ";
    } else {
      // "enter" stands twice in the list and so comes up twice as often as the other keys.
      script += std::string(keys[std::uniform_int_distribution<std::size_t>(0, std::size(keys) - 1)(rng)]) + " ";
    }
  }
  // F10 waits 100 s after the last random event, and Y comes 100 ms after it.
  return script + std::to_string(ms + 100000) + ":f10 " + std::to_string(ms + 100100) + ":y";
}

std::vector<mark> marks(const std::vector<Call>& trace) {
  std::vector<mark> out;
  // A mark drawn before the first setcolor gets colour -1.
  int colour = -1;
  for (const Call& c : trace) {
    std::istringstream in(c.call);
    std::string name;
    in >> name;
    if (name == "setcolor") in >> colour;
    int x = 0, y = 0, r = 0;
    // The name is tested first, so numbers are read from circle calls only; circles of another
    // radius are passed over.
    if (name == "circle" && in >> x >> y >> r && r == 2) out.push_back({x, y, colour});
  }
  return out;
}

std::vector<mark> marks_at_hatch(const std::vector<Call>& trace) {
  // Used as a stack: a putimage removes the latest mark when its corner lies 3 pixels left of and
  // above the centre, so (197, 97) takes back a mark at (200, 100). Marks must therefore come off
  // in reverse order.
  std::vector<mark> standing;
  int colour = -1;
  for (const Call& c : trace) {
    // The first call with exactly these arguments ends the replay; whatever is drawn later does
    // not count.
    if (c.call == "setfillstyle 7 9") return standing;
    std::istringstream in(c.call);
    std::string name;
    in >> name;
    if (name == "setcolor") in >> colour;
    int x = 0, y = 0, z = 0;
    // Drops calls without three leading numbers. setcolor has just one, so its colour must be read
    // before this line.
    if (!(in >> x >> y >> z)) continue;
    if (name == "circle" && z == 2) standing.push_back({x, y, colour});
    // A mark taken back: the screen under it put back.
    if (name == "putimage" && z == 0 && !standing.empty() && standing.back().x - 3 == x && standing.back().y - 3 == y)
      standing.pop_back();
  }
  // The trace ended without a hatch, so the marks gathered are discarded.
  return {};
}

std::string points_option(const std::vector<chosen_tip>& tips) {
  std::string s;
  for (const chosen_tip& t : tips) {
    // Moves window pixels to screen pixels: tip (100, 50) on face 3 becomes "3:104,60".
    s += (s.empty() ? "" : ";") + std::string(1, t.digit) + ":" + std::to_string(t.x + kWindowLeft) + "," +
         std::to_string(t.y + kWindowTop);
  }
  return s;
}

std::vector<std::vector<std::string>> shown_pages(const construct::plan& plan) {
  std::vector<std::vector<std::string>> out;
  for (const construct::page& g : plan.pages) {
    // A page split into several parts gives several entries, so the result can be longer than
    // plan.pages.
    for (const std::vector<std::string>& part : construct::page_parts(construct::page_lines(g))) out.push_back(part);
  }
  return out;
}

std::string page_turns(long from_ms, int count) {
  static const char* const keys[] = {"right", "space", "enter"};
  std::string s;
  for (int i = 0; i < count; ++i) {
    // From 5000 with two keys: "4999:shot 5000:right 24999:shot 25000:space ". The shot comes
    // first, so it holds the page that the key then turns.
    const long at = turn_ms(from_ms, i);
    s += std::to_string(at - 1) + ":shot " + std::to_string(at) + ":" + keys[i % 3] + " ";
  }
  return s;
}

// Each try draws from one generator in a fixed order, so a seed stands for one script as long as
// the draws stay as they are.
std::string erring_pupil(unsigned seed, screen_box figure, int faces) {
  static const char* const noise[] = {"backspace", "left", "shift+up", "ctrl+c", "x", "f1", "enter", "space"};
  std::mt19937 rng(seed);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  std::string s;
  long ms = kLessonStartMs;
  auto event = [&](const std::string& what, long after) {
    s += std::to_string(ms) + ":" + what + " ";
    ms += after;
  };
  for (int i = 0; i < 24; ++i) {
    event("click:" + std::to_string(pick(figure.left, figure.right)) + "," +
              std::to_string(pick(figure.top, figure.bottom)),
          50);
    // One try in six puts a stray key between the click and its ENTER.
    if (pick(0, 5) == 0) {
      const std::string k = noise[pick(0, static_cast<int>(std::size(noise)) - 1)];
      event(k, 300);
      // Ctrl+C is followed by N before the try goes on, so the ENTER and digit below never come
      // directly after it.
      if (k == "ctrl+c") event("n", 300);
    }
    event("enter", 50);
    // A try takes 2600 ms, or 3200 with Ctrl+C and N. All 24 therefore end by 78800 ms, well
    // before the F10 at kLessonEndMs.
    event(std::to_string(pick(1, faces)), 2500);
  }
  return s + std::to_string(kLessonEndMs) + ":f10";
}

}  // namespace korvelin::test
