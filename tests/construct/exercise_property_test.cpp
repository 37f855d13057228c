// The exercise over seeded triples of both figures, the programs' own models: a pupil who
// only asks hints finishes with lesson mode's polygon; a pupil who takes the plan's steps
// with the tools (clicks, else Tab and ENTER; P) finishes with no mistake, and so does one
// who takes them in another order, any step whose inputs exist (a crossing no click or Tab
// reaches, beyond the drawing or of two lines whose pictures are one line, the pupil takes
// by a hint, and the shares of both are printed); at three states along the plan's order,
// every picture crossing on screen (on the drawn stretch of one of the two lines at least)
// of two lines that are skew in space is refused as skew; every point taken from a crossing lies within 0.5 px of the true crossing; every
// page shown fills its template with values its slots can take.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/construct/figures.h"
#include "tests/support/pupil.h"
#include "tests/construct/triples.h"

namespace construct {
namespace {

constexpr double kPixel = 0.5;

pixel sub(const pixel& a, const pixel& b) { return {a.x - b.x, a.y - b.y}; }
double cross2(const pixel& a, const pixel& b) { return a.x * b.y - a.y * b.x; }
double apart(const pixel& a, const pixel& b) { return std::hypot(a.x - b.x, a.y - b.y); }
vec3 minus(const vec3& a, const vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
vec3 times(const vec3& a, const vec3& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double dot3(const vec3& a, const vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The crossing of the pictures of two lines through + s dir, worked out here.
std::optional<pixel> picture_crossing(const model& m, const vec3& at_a, const vec3& dir_a, const vec3& at_b,
                                      const vec3& dir_b) {
  const pixel pa = m.to_pixel(at_a), pb = m.to_pixel(at_b);
  const pixel da = sub(m.to_pixel({at_a.x + dir_a.x, at_a.y + dir_a.y, at_a.z + dir_a.z}), pa);
  const pixel db = sub(m.to_pixel({at_b.x + dir_b.x, at_b.y + dir_b.y, at_b.z + dir_b.z}), pb);
  const double den = cross2(da, db);
  if (std::abs(den) < 1e-9 * std::hypot(da.x, da.y) * std::hypot(db.x, db.y)) return std::nullopt;
  const double s = cross2(sub(pb, pa), db) / den;
  return pixel{pa.x + s * da.x, pa.y + s * da.y};
}

std::optional<pixel> picture_crossing(const model& m, const ruled_line& a, const ruled_line& b) {
  return picture_crossing(m, a.through, a.dir, b.through, b.dir);
}

// Skew in space, worked out here: not parallel, and apart by more than the policy's meet.
bool skew(const ruled_line& a, const ruled_line& b, const tolerance& tol) {
  const vec3 c = times(a.dir, b.dir);
  const double sine = std::sqrt(dot3(c, c) / (dot3(a.dir, a.dir) * dot3(b.dir, b.dir)));
  return sine > tol.parallel_sine && std::abs(dot3(minus(b.through, a.through), c)) / std::sqrt(dot3(c, c)) > tol.meet;
}

struct tally {
  int exercises = 0, by_tab = 0, skew_clicks = 0, beyond = 0, one_line = 0, meets = 0, faults = 0;
  std::vector<std::size_t> stops;  // the Tab cycle's length before each of the plan's steps
  std::vector<std::size_t> presses;  // Tab presses from the cycle's start to the step's first target
};

class checker {
 public:
  checker(const model& m, const plan& p, const char* figure, int triple, tally& t)
      : m_(m), p_(p), tol_(tolerance_for(m)), figure_(figure), triple_(triple), tally_(t) {}

  void fail(const std::string& what) {
    if (++tally_.faults <= 8) ADD_FAILURE() << figure_ << " triple " << triple_ << ": " << what;
  }

  // Whether the pictures of a crossing's two lines are one line.
  bool one_picture(const step& s) const {
    const line_def& a = p_.lines[static_cast<std::size_t>(s.lines[0])];
    const line_def& b = p_.lines[static_cast<std::size_t>(s.lines[1])];
    return !picture_crossing(m_, a.through, a.dir, b.through, b.dir);
  }

  // Each outcome of one step: no mistake, and a point from a crossing where the two
  // lines' pictures cross and where the plan has it.
  void step_done(const exercise& ex, const step& s, const std::vector<outcome>& outs, const char* pupil) {
    page_shown(ex);
    if (outs.empty()) return fail(std::string(pupil) + ": a step the tools cannot take");
    for (const outcome& o : outs) {
      if (o.what == happened::refused) return fail(std::string(pupil) + ": a step of the plan refused");
    }
    if (s.kind != step_kind::meet) return;
    const auto id = test::point_there(ex, p_.points[static_cast<std::size_t>(s.point)].at);
    if (!id) return fail(std::string(pupil) + ": the plan's point is not marked");
    const pixel px = ex.points()[static_cast<std::size_t>(*id)].px;
    if (apart(px, p_.points[static_cast<std::size_t>(s.point)].px) > kPixel) fail("a point off the true crossing");
    if (one_picture(s)) return;
    const auto l1 = test::line_there(ex, p_.lines[static_cast<std::size_t>(s.lines[0])].through,
                                     p_.lines[static_cast<std::size_t>(s.lines[0])].dir);
    const auto l2 = test::line_there(ex, p_.lines[static_cast<std::size_t>(s.lines[1])].through,
                                     p_.lines[static_cast<std::size_t>(s.lines[1])].dir);
    const auto x = picture_crossing(m_, ex.lines()[static_cast<std::size_t>(*l1)], ex.lines()[static_cast<std::size_t>(*l2)]);
    if (!x || apart(*x, px) > kPixel) fail("a point off its lines' picture crossing");
  }

  // The page fills its template with values its slots can take.
  void page_shown(const exercise& ex) {
    if (const std::string f = test::page_fault(ex.page()); !f.empty()) fail(f);
  }

  // The finished exercise: no mistake, the exact section.
  void finished(const exercise& ex, const char* pupil, int hints) {
    if (!ex.done()) return fail(std::string(pupil) + ": not done");
    for (std::size_t k = 0; k < kMistakeKinds; ++k) {
      if (ex.mistakes(static_cast<mistake>(k)) != 0) return fail(std::string(pupil) + ": a mistake counted");
    }
    if (ex.hints() != hints) fail(std::string(pupil) + ": hints counted " + std::to_string(ex.hints()));
    std::vector<vec3> polygon;
    for (const int id : ex.polygon()) polygon.push_back(ex.points()[static_cast<std::size_t>(id)].at);
    if (!test::same_polygon(m_, polygon, test::exact_section(m_, p_.alpha), kPixel)) fail(std::string(pupil) + ": not the section");
    if (!test::same_polygon(m_, polygon, test::polygon_of(p_), kPixel)) fail(std::string(pupil) + ": not lesson mode's polygon");
  }

  // Whether the line is drawn through the pixel (an edge's line beyond the edge and the
  // points found on it is not).
  static bool drawn_at(const ruled_line& l, const pixel& x) {
    if (!l.shown) return false;
    const pixel d = sub(l.shown->to, l.shown->from);
    const double len2 = d.x * d.x + d.y * d.y;
    const double t = len2 == 0 ? 0 : std::clamp(((x.x - l.shown->from.x) * d.x + (x.y - l.shown->from.y) * d.y) / len2, 0.0, 1.0);
    return apart(x, {l.shown->from.x + t * d.x, l.shown->from.y + t * d.y}) <= kPixel;
  }

  // Every picture crossing in the window of two lines skew in space, where one of them at
  // least is drawn, clicked, is refused
  // as skew and marks nothing; where a point crowds it, Tab still goes to it.
  void skew_refused(const exercise& ex) {
    std::vector<target> cycle;
    for (std::size_t i = 0; i < ex.lines().size(); ++i) {
      for (std::size_t j = i + 1; j < ex.lines().size(); ++j) {
        const ruled_line& a = ex.lines()[i];
        const ruled_line& b = ex.lines()[j];
        const auto x = picture_crossing(m_, a, b);
        if (!x || !m_.window.contains(*x) || !(drawn_at(a, *x) || drawn_at(b, *x)) || !skew(a, b, tol_)) continue;
        const target t{target_kind::crossing, static_cast<int>(i), static_cast<int>(j)};
        if (ex.resolve(*x) == t) {
          exercise copy = ex;
          const outcome o = copy.click(*x);
          ++tally_.skew_clicks;
          page_shown(copy);
          if (o.what != happened::refused || o.error != mistake::skew_crossing || copy.points().size() != ex.points().size()) {
            fail("a skew crossing not refused as skew");
          }
        } else {
          if (cycle.empty()) cycle = ex.cycle();
          if (std::find(cycle.begin(), cycle.end(), t) == cycle.end()) fail("a skew crossing Tab does not reach");
        }
      }
    }
  }

  void hints_only() {
    exercise ex(m_, p_, tol_);
    int hints = 0;
    while (!ex.done() && hints < 200) {
      const outcome o = ex.hint();
      if (o.what != happened::hinted) return fail("a hint that adds nothing");
      page_shown(ex);
      ++hints;
    }
    finished(ex, "hints only", hints);
  }

  void by_the_plan() {
    exercise ex(m_, p_, tol_);
    std::vector<exercise> states;  // before each step the pupil takes
    int hints = 0;
    for (const step& s : p_.steps) {
      if (ex.done()) break;  // the section is drawn before the plan's last steps
      if (s.kind == step_kind::hatch || test::has_result(ex, p_, s)) continue;
      states.push_back(ex);
      const std::vector<target> all = ex.cycle();
      tally_.stops.push_back(all.size());
      if (const auto a = test::actions_for(ex, p_, s); a && !a->targets.empty()) {
        const auto at = std::find(all.begin(), all.end(), a->targets.front());
        if (at != all.end()) tally_.presses.push_back(static_cast<std::size_t>(at - all.begin()) + 1);
      }
      count_tabs(ex, [&] { step_done(ex, s, take(ex, s, hints), "the plan's order"); });
    }
    finished(ex, "the plan's order", hints);
    // Skew crossings at a third of the way, two thirds and before the last step (every
    // state would triple the test's time for little more).
    if (states.empty()) return;
    const std::size_t n = states.size();
    std::vector<std::size_t> at = {n / 3, 2 * n / 3, n - 1};
    at.erase(std::unique(at.begin(), at.end()), at.end());
    for (const std::size_t i : at) skew_refused(states[i]);
  }

  void in_another_order(std::mt19937& rng) {
    exercise ex(m_, p_, tol_);
    int hints = 0;
    while (!ex.done()) {
      std::vector<const step*> ready;
      for (const step& s : p_.steps) {
        if (s.kind != step_kind::hatch && !test::has_result(ex, p_, s) && test::has_inputs(ex, p_, s)) ready.push_back(&s);
      }
      if (ready.empty()) break;
      const step& s = *ready[std::uniform_int_distribution<std::size_t>(0, ready.size() - 1)(rng)];
      step_done(ex, s, take(ex, s, hints), "another order");
      if (tally_.faults > 0) return;
    }
    finished(ex, "another order", hints);
  }

 private:
  // The step with the tools; for a crossing no click or Tab can show, hints until it is
  // there: one beyond the drawing, or of two lines whose pictures are one line (a plane
  // seen edge-on holds them both).
  std::vector<outcome> take(exercise& ex, const step& s, int& hints) {
    if (s.kind == step_kind::meet) ++tally_.meets;
    if (s.kind != step_kind::meet || visible(s)) return test::take_step(ex, p_, s);
    ++(one_picture(s) ? tally_.one_line : tally_.beyond);
    std::vector<outcome> outs;
    while (!test::has_result(ex, p_, s) && !ex.done() && outs.size() < 50) {
      outs.push_back(ex.hint());
      ++hints;
    }
    return outs;
  }

  bool visible(const step& s) const {
    return m_.window.contains(p_.points[static_cast<std::size_t>(s.point)].px) && !one_picture(s);
  }

  template <typename F>
  void count_tabs(const exercise& ex, F&& f) {
    const target before = ex.focus();
    f();
    if (!(ex.focus() == before)) ++tally_.by_tab;
  }

  const model& m_;
  const plan& p_;
  const tolerance tol_;
  const char* figure_;
  int triple_;
  tally& tally_;
};

void run(const model& m, const char* figure, unsigned seed) {
  constexpr int kTriples = 1000;
  test::generator gen(m, seed);
  std::mt19937 order(seed);
  tally t;
  for (int i = 0; i < kTriples && t.faults == 0; ++i) {
    const plan p = test::plan_of(m, gen.triple(i % test::generator::kKinds));
    if (p.refused != refusal::none) continue;
    ++t.exercises;
    checker c(m, p, figure, i, t);
    c.hints_only();
    c.by_the_plan();
    c.in_another_order(order);
  }
  EXPECT_EQ(t.faults, 0);
  // The mix reaches exercises, Tab where a click cannot, and skew crossings clicked.
  EXPECT_GT(t.exercises, kTriples / 2) << figure;
  EXPECT_GT(t.by_tab, 0) << figure;
  EXPECT_GT(t.skew_clicks, 0) << figure;
  std::sort(t.stops.begin(), t.stops.end());
  std::sort(t.presses.begin(), t.presses.end());
  std::printf("%s: %d exercises; of %d crossings taken, %d (%.2f %%) beyond the drawing and %d (%.2f %%) of lines "
              "with one picture, taken by hints; Tab stops before a step: median %zu, max %zu; Tab presses to a step's "
              "first target: median %zu, max %zu\n",
              figure, t.exercises, t.meets, t.beyond, 100.0 * t.beyond / std::max(t.meets, 1), t.one_line,
              100.0 * t.one_line / std::max(t.meets, 1), t.stops[t.stops.size() / 2], t.stops.back(),
              t.presses[t.presses.size() / 2], t.presses.back());
}

TEST(ExerciseProperty, CubeSeededTriples) { run(test::cube_model(), "cube", 11); }
TEST(ExerciseProperty, TetrahedronSeededTriples) { run(test::tetra_model(), "tetrahedron", 12); }

}  // namespace
}  // namespace construct
