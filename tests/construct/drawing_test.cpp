// The lesson's drawing as the planner lays it out: labels in the first free of their eight
// places, or the least covered; an arrow toward a point beyond the window; and over the
// seeded triples (thin ones on purpose) the hatch, filled by the platform's polygon fill
// from the plan's polygon as the lesson fills it, never more than 2 pixels outside the
// exact section, no two labels overlapping when their points are 12 pixels apart or more
// and none over the tetrahedron's own S and O; which lines lie on a hidden face and are dashed. Prints how often labels overlap
// at all, and how many sections are outlined only.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "construct/labels.h"
#include "construct/solid.h"
#include "platform/graphics/graphics.h"
#include "tests/construct/figures.h"
#include "tests/construct/triples.h"

namespace construct {
namespace {

using namespace test;

// A plan of the given points alone, named as given.
plan points_alone(const std::vector<std::pair<std::string, pixel>>& named) {
  plan p;
  for (std::size_t i = 0; i < named.size(); ++i) {
    p.points.push_back({named[i].first, {}, named[i].second, {}});
    // Only the first three points count as given; a later one, such as T1 below, needs a step that
    // names it.
    if (i < 3) p.given[i] = static_cast<int>(i);
  }
  return p;
}

TEST(Labels, TheFirstFreeOfEightPlacesInsideTheWindow) {
  const model& m = cube_model();
  struct Row {
    const char* name;
    std::vector<std::pair<std::string, pixel>> points;
    std::vector<box> fixed;
    box third;  // where the third point's label goes
  };
  // The rows pin down the order right, upper right, up, upper left. Boxes include both ends, so
  // 204 to 213 is 10 pixels wide. For C at x = 624 the right place would span 628 to 637, the
  // upper right 627 to 636 and up 619 to 628, all past the window's edge at 626; the upper left,
  // 612 to 621, is the first that fits.
  const Row rows[] = {
      {"alone: right of its point, centred on it", {{"A", {100, 100}}, {"B", {300, 100}}, {"C", {200, 200}}}, {},
       {204, 195, 213, 204}},
      {"right would cover the second's mark: upper right",
       {{"A", {100, 100}}, {"B", {214, 200}}, {"C", {200, 200}}}, {}, {203, 188, 212, 197}},
      {"at the window's right edge: the first place inside, upper left",
       {{"A", {100, 100}}, {"B", {300, 100}}, {"C", {624, 200}}}, {}, {612, 188, 621, 197}},
      {"a figure's letter on the right and upper right: up", {{"A", {100, 100}}, {"B", {300, 100}}, {"C", {200, 200}}},
       {{204, 195, 213, 204}}, {195, 185, 204, 194}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::vector<label> ls = place_labels(m, points_alone(r.points), r.fixed);
    ASSERT_EQ(ls.size(), 3u);
    const box b = ls[2].back;
    EXPECT_EQ(std::vector<int>({b.left, b.top, b.right, b.bottom}),
              std::vector<int>({r.third.left, r.third.top, r.third.right, r.third.bottom}));
    // The text starts one pixel inside its background box, on both axes.
    EXPECT_EQ(ls[2].x, b.left + 1);
    EXPECT_EQ(ls[2].y, b.top + 1);
  }
}

TEST(Labels, WhenEveryPlaceIsTakenTheLeastCovered) {
  const model& m = cube_model();
  // Boxes all around the point: the lower right place is covered least (7 of its 10 rows).
  const std::vector<box> fixed = {{150, 150, 250, 202}, {150, 203, 199, 250}, {200, 206, 250, 250}};
  // The right place, rows 195 to 204, loses rows 195 to 202 to the first box, 8 of 10. The lower
  // right, rows 203 to 212, loses only 206 to 212 to the third.
  const std::vector<label> ls =
      place_labels(m, points_alone({{"A", {100, 100}}, {"B", {300, 100}}, {"C", {200, 200}}}), fixed);
  const box b = ls[2].back;
  int covered = 0;
  for (const box& f : fixed) covered += overlap(b, f);
  // A covered area above zero shows that the label took a place that was not free, so the fallback
  // was really reached.
  EXPECT_GT(covered, 0);
  EXPECT_EQ(b.left, 203) << "the lower right, the least covered";
  EXPECT_EQ(b.top, 203);
}

TEST(Labels, APointBeyondTheWindowIsLabelledAtItsArrow) {
  const model& m = cube_model();
  const arrow a = arrow_to(m, {2000, 250});
  EXPECT_TRUE(m.window.contains(a.tip) && m.window.contains(a.tail));
  // The tip stays 3 pixels short of the window's edge, and the tail lies 12 pixels back along the
  // arrow.
  EXPECT_NEAR(a.tip.x, m.window.right - 3, 1e-9) << "at the right edge";
  EXPECT_NEAR(std::hypot(a.tip.x - a.tail.x, a.tip.y - a.tail.y), 12, 1e-9);
  EXPECT_GT(a.tip.x, a.tail.x) << "pointing out toward the point";
  plan p = points_alone({{"A", {100, 100}}, {"B", {300, 100}}, {"C", {200, 200}}, {"T1", {2000, 250}}});
  // The 3 is T1's index in the plan's points; the step brings T1 into the drawing, since it is not
  // one of the given three.
  p.steps.push_back({step_kind::meet, {}, {}, 3, -1, -1});
  const std::vector<label> ls = place_labels(m, p, {});
  ASSERT_EQ(ls.size(), 4u);
  EXPECT_EQ(ls[3].text, "T1");
  EXPECT_NEAR(ls[3].anchor.x, a.tail.x, 1e-9);
  EXPECT_NEAR(ls[3].anchor.y, a.tail.y, 1e-9);
}

// The distance of q from the convex polygon (0 inside).
double outside_by(const std::vector<pixel>& poly, const pixel& q) {
  // Twice the signed area: only its sign is used, to tell which way round the corners run, so
  // either winding works.
  double area = 0;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const pixel a = poly[i], b = poly[(i + 1) % poly.size()];
    area += a.x * b.y - b.x * a.y;
  }
  // With fewer than three corners there is no interior, and the result is the distance to the
  // point or segment.
  bool inside = poly.size() >= 3;
  double d = INFINITY;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const pixel a = poly[i], b = poly[(i + 1) % poly.size()];
    const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
    // A negative cross product, once the winding is evened out, puts q beyond this side. For the
    // square (0,0), (10,0), (10,10), (0,10) and q = (13,5), the side at x = 10 gives -30, so q is
    // outside. A point exactly on a side counts as inside.
    if ((area >= 0 ? 1 : -1) * (dx * (q.y - a.y) - dy * (q.x - a.x)) < 0) inside = false;
    // The foot of the perpendicular is held to the segment, so past an end the corner is measured.
    // Equal neighbouring corners give l2 = 0 and would otherwise divide by zero. In the square
    // above t = 0.5 and the distance is 3.
    const double t = l2 == 0 ? 0 : std::clamp(((q.x - a.x) * dx + (q.y - a.y) * dy) / l2, 0.0, 1.0);
    d = std::min(d, std::hypot(a.x + t * dx - q.x, a.y + t * dy - q.y));
  }
  return inside ? 0 : d;
}

void the_drawing_over_seeded_triples(const model& m, std::span<const box> letters, const char* figure, unsigned seed) {
  constexpr int kTriples = 10000;
  constexpr int kLeft = 4, kTop = 10;  // the drawing window on the screen
  generator gen(m, seed);
  korvelin::Graphics g;
  int planned = 0, thin = 0, overlapping = 0, on_letters = 0, faults = 0;
  for (int i = 0; i < kTriples; ++i) {
    const std::array<face_point, 3> t = gen.triple(i % generator::kKinds);
    const plan p = plan_of(m, t);
    if (p.refused != refusal::none) continue;
    ++planned;
    auto fault = [&](const std::string& what) {
      // Only the first five faults are described, but all are counted, and the count is checked
      // after the loop.
      if (++faults <= 5) ADD_FAILURE() << figure << " triple " << i << ": " << what << "\n  " << describe(t);
    };
    // The hatch as the lesson fills it: the polygon's corners truncated.
    if (p.thin) {
      ++thin;
    } else {
      std::vector<int> xy;
      // The bounds start inside out on the 640 by 480 screen, so the first corner sets them.
      int x0 = 639, y0 = 479, x1 = 0, y1 = 0;
      for (const int id : p.polygon) {
        const pixel q = p.points[static_cast<std::size_t>(id)].px;
        // Truncation moves a corner by less than a pixel on each axis, 12.9 becoming 12; the 2
        // pixels allowed below have to take this in.
        xy.push_back(static_cast<int>(q.x));
        xy.push_back(static_cast<int>(q.y));
        x0 = std::min(x0, kLeft + xy[xy.size() - 2]);
        x1 = std::max(x1, kLeft + xy[xy.size() - 2]);
        y0 = std::min(y0, kTop + xy.back());
        y1 = std::max(y1, kTop + xy.back());
      }
      // The screen is cleared for each triple, or the hatch of an earlier section would be counted
      // with this one. The outline is drawn in BLACK so that LIGHTBLUE marks hatch pixels alone.
      g.cleardevice();
      g.setviewport(kLeft, kTop, 630, 350, 1);
      g.setfillstyle(korvelin::HATCH_FILL, korvelin::LIGHTBLUE);
      g.setcolor(korvelin::BLACK);
      g.fillpoly(static_cast<int>(p.polygon.size()), xy.data());
      std::vector<pixel> exact;
      // The comparison polygon is computed from the plane, not from the plan's corners, so a wrong
      // corner in the plan shows up as hatch outside it.
      for (const vec3& v : exact_section(m, p.alpha)) exact.push_back(m.to_pixel(v));
      double worst = 0;
      int hatched = 0;
      // The corners may lie beyond the window, so the scan is cut to it; this also keeps the index
      // into pixels() in range.
      for (int y = std::max(y0, kTop); y <= std::min(y1, 350); ++y) {
        for (int x = std::max(x0, kLeft); x <= std::min(x1, 630); ++x) {
          if (g.pixels()[static_cast<std::size_t>(y * 640 + x)] != korvelin::LIGHTBLUE) continue;
          ++hatched;
          // pixels() is addressed in screen coordinates and the section in window coordinates,
          // hence the offsets taken off.
          worst = std::max(worst, outside_by(exact, {double(x - kLeft), double(y - kTop)}));
        }
      }
      if (worst > 2) fault("a hatch pixel " + std::to_string(worst) + " px outside the section");
      if (hatched == 0) fault("a section neither hatched nor said to be thin");
    }
    // The labels.
    const std::vector<label> ls = place_labels(m, p, letters);
    bool any = false, covers = false;
    for (const label& l : ls) {
      for (const box& f : letters) covers = covers || overlap(l.back, f) > 0;
    }
    // This counts triples, not labels: several covered letters in one drawing add 1.
    on_letters += covers;
    for (std::size_t a = 0; a < ls.size(); ++a) {
      for (std::size_t b = a + 1; b < ls.size(); ++b) {
        if (overlap(ls[a].back, ls[b].back) == 0) continue;
        any = true;
        // The distance is between anchors, which for a point beyond the window is its arrow's
        // tail. Points closer than 12 pixels may have overlapping labels; these are only counted
        // for the printed figures.
        const double apart = std::hypot(ls[a].anchor.x - ls[b].anchor.x, ls[a].anchor.y - ls[b].anchor.y);
        if (apart >= 12) fault("labels " + ls[a].text + " and " + ls[b].text + " overlap, " + std::to_string(apart) + " px apart");
      }
    }
    overlapping += any;
  }
  EXPECT_EQ(faults, 0);
  EXPECT_EQ(on_letters, 0) << figure << ": labels over the figure's own letters";
  // Without a thin section in the mix, the branch that skips the hatch check would go unexercised.
  EXPECT_GT(thin, 0) << figure << ": the mix has sections seen edge-on";
  std::printf("[ figures  ] %s: %d planned; overlapping labels in %d (%.2f %%); %d outlined only, seen nearly "
              "edge-on (%.2f %%)\n",
              figure, planned, overlapping, 100.0 * overlapping / planned, thin, 100.0 * thin / planned);
}

TEST(Drawing, LinesOnAHiddenFaceAreDashedAndNoOther) {
  const model& c = cube_model();
  const model& t = tetra_model();
  const auto v = [](const model& m, int i) { return m.vertices[static_cast<std::size_t>(i)].at; };
  const auto mid = [](const vec3& a, const vec3& b) { return 0.5 * (a + b); };
  struct Row {
    const char* what;
    const model* m;
    vec3 from, to;
    bool hidden;
  };
  // The rows fix two rules. A line counts as hidden when it lies in a hidden face's plane, even
  // outside the face's outline, as the trace does. An edge shared with a seen face is not hidden:
  // 4-5 belongs to the base and the front and stays solid, while 3-7 joins two hidden faces and is
  // dashed.
  const Row rows[] = {
      {"cube: a diagonal of the base", &c, v(c, 4), v(c, 6), true},
      {"cube: a trace in the base plane, beyond the base", &c, mid(v(c, 4), v(c, 5)), v(c, 4) + vec3{-50, 0, 10}, true},
      {"cube: a diagonal of the back face", &c, v(c, 2), v(c, 7), true},
      {"cube: the edge of the left and back faces", &c, v(c, 3), v(c, 7), true},
      {"cube: the base's front edge, on the seen front face", &c, v(c, 4), v(c, 5), false},
      {"cube: a diagonal of the front face", &c, v(c, 0), v(c, 5), false},
      {"cube: a diagonal through the solid", &c, v(c, 0), v(c, 6), false},
      {"cube: a plumb line inside", &c, mid(v(c, 0), v(c, 2)), mid(v(c, 4), v(c, 6)), false},
      {"tetrahedron: a line of the base", &t, v(t, 2), mid(v(t, 1), v(t, 3)), true},
      {"tetrahedron: a line of the back face", &t, v(t, 0), mid(v(t, 1), v(t, 3)), true},
      {"tetrahedron: the edge of the back face and the base", &t, v(t, 1), v(t, 3), true},
      {"tetrahedron: the base's edge on the seen right face", &t, v(t, 1), v(t, 2), false},
      {"tetrahedron: SO, inside", &t, v(t, 0), v(t, 4), false},
  };
  for (const Row& r : rows) {
    // The function takes a start and a direction, not two end points, hence the subtraction.
    EXPECT_EQ(on_hidden_plane(*r.m, r.from, r.to - r.from, tolerance_for(*r.m).on), r.hidden) << r.what;
  }
}

// The fixed seeds make a reported triple number mean the same triple on the next run. The cube is
// passed no letters, so its labels only have each other to avoid here.
TEST(DrawingProperty, CubeRandomTriples) { the_drawing_over_seeded_triples(cube_model(), {}, "cube", 5); }
TEST(DrawingProperty, TetrahedronRandomTriples) { the_drawing_over_seeded_triples(tetra_model(), pyra::figure_letters, "tetrahedron", 6); }

}  // namespace
}  // namespace construct
