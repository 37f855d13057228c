// The pupil's key script for an exercise; see exercise_script.h.
#include "tests/support/exercise_script.h"

#include <cmath>

#include "tests/support/pupil.h"

namespace korvelin::test {

namespace {

// A click at window pixel (x, y) goes into the script as (x + 4, y + 10). take() and
// with_mistake() keep x in 0..626 and y in 0..340.
constexpr int kWindowLeft = 4, kWindowTop = 10;
constexpr int kWindowWidth = 627, kWindowHeight = 341;

bool same(const construct::exercise_page& a, const construct::exercise_page& b) {
  return a.id == b.id && a.names == b.names;
}

}  // namespace

// pages_ starts with the page the exercise already stands on, so done() can compare against
// pages_.back() from the first action.
exercise_script::exercise_script(const construct::exercise& ex, long start_ms)
    : ex_(ex), ms_(start_ms), pages_{ex.page()} {}

// The event gets the time before the wait is added: with ms_ at 2000 and after_ms 300, "tab"
// becomes "2000:tab " and the next event falls at 2300.
void exercise_script::add(const std::string& what, long after_ms) {
  script_ += std::to_string(ms_) + ":" + what + " ";
  ms_ += after_ms;
}

construct::outcome exercise_script::done(const construct::outcome& o) {
  // Only the last page is compared, so a page that comes back after another one is listed again.
  if (!same(ex_.page(), pages_.back())) pages_.push_back(ex_.page());
  if (o.what == construct::happened::drawn) ++did_.drawn;
  if (o.what == construct::happened::hinted) ++did_.hinted;
  if (o.what == construct::happened::undone) ++did_.undone;
  // error is read for a refusal only; the mistake's number is the index into the tally.
  if (o.what == construct::happened::refused) ++did_.refused[static_cast<std::size_t>(o.error.value())];
  return o;
}

construct::outcome exercise_script::click(int x, int y) {
  add("click:" + std::to_string(x + kWindowLeft) + "," + std::to_string(y + kWindowTop), kStepMs);
  return done(ex_.click({static_cast<double>(x), static_cast<double>(y)}));
}

// The action runs on the exercise first and is then written at the current time. A name outside
// the list changes nothing in the exercise but still enters the script, with a default outcome.
construct::outcome exercise_script::key(const std::string& name, long after_ms) {
  construct::outcome o;
  if (name == "tab") o = ex_.tab();
  else if (name == "shift+tab") o = ex_.shift_tab();
  else if (name == "enter") o = ex_.enter();
  else if (name == "p") o = ex_.project();
  else if (name == "h") o = ex_.hint();
  else if (name == "backspace") o = ex_.undo();
  // A negative after_ms asks for the default wait; 0 is a real value and puts the next event at
  // the same time.
  add(name, after_ms >= 0 ? after_ms : name == "h" ? kHintMs : kStepMs);
  return done(o);
}

std::optional<construct::outcome> exercise_script::take(const construct::target& t) {
  if (const auto p = construct::test::click_point(ex_, t)) {
    // The whole pixels around the place, nearest first.
    for (const int r : {0, 1}) {
      // r = 0 tries the rounded pixel alone, r = 1 the 3x3 block around it. Rounding can land on a
      // neighbouring target, so a pixel counts only if resolve() gives exactly t there.
      for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
          const int x = static_cast<int>(std::lround(p->x)) + dx, y = static_cast<int>(std::lround(p->y)) + dy;
          if (x < 0 || y < 0 || x >= kWindowWidth || y >= kWindowHeight) continue;
          if (ex_.resolve({static_cast<double>(x), static_cast<double>(y)}) == t) return click(x, y);
        }
      }
    }
  }
  // The focus is tested before any Tab, since a Tab would move it off a target it already stands
  // on.
  if (ex_.focus() == t) return key("enter");
  // One Tab for each entry of the cycle, its size taken before the first. When the target is not
  // met, the Tabs pressed stay in the script and in the exercise.
  const std::size_t n = ex_.cycle().size();
  for (std::size_t i = 0; i < n; ++i) {
    key("tab");
    if (ex_.focus() == t) return key("enter");
  }
  return std::nullopt;
}

bool exercise_script::step(const construct::plan& p, const construct::step& s) {
  // The actions are worked out once, from the construction as it stands before the first of them
  // is taken.
  const std::optional<construct::test::step_actions> actions = construct::test::actions_for(ex_, p, s);
  if (!actions) return false;
  for (const construct::target& t : actions->targets) {
    // Targets taken before the failing one are not undone, which is why finish() tries a step on a
    // copy.
    if (!take(t)) return false;
  }
  if (actions->project) key("p");
  return true;
}

bool exercise_script::finish(const construct::plan& p) {
  // Only hints count towards the limit of 100: a step taken with the tools must produce its result
  // to be kept, so it shortens the list of lacking steps by itself.
  for (int hints = 0; !ex_.done() && hints < 100;) {
    const construct::step* next = nullptr;
    for (const construct::step& s : p.steps) {
      // Picks the first step in plan order whose result is lacking. Hatching is passed over, as it
      // is not drawn with the tools here; ex_.done() decides whether the section is finished.
      if (!next && s.kind != construct::step_kind::hatch && !construct::test::has_result(ex_, p, s)) next = &s;
    }
    if (!next) return false;
    // A step the tools cannot take (a crossing beyond the drawing, say): a hint.
    exercise_script tried = *this;
    // The copy replaces this script only when the step's result is there, so the clicks and Tabs
    // of a failed try leave no trace in the script, the pages or the tally.
    if (tried.step(p, *next) && construct::test::has_result(tried.ex_, p, *next)) {
      *this = tried;
      continue;
    }
    key("h");
    ++hints;
  }
  return ex_.done();
}

std::optional<exercise_script> with_mistake(const exercise_script& s, construct::mistake kind) {
  using construct::target;
  using construct::target_kind;
  const construct::exercise& ex = s.ex();
  const construct::model& m = ex.figure();
  // A try succeeds when the exercise's own count for this kind has risen above that of the
  // starting script.
  const auto made = [&](const exercise_script& c) { return c.ex().mistakes(kind) > s.ex().mistakes(kind); };
  const auto point = [](std::size_t i) { return target{target_kind::point, static_cast<int>(i), -1}; };
  const std::size_t points = ex.points().size(), lines = ex.lines().size();
  switch (kind) {
    case construct::mistake::nothing_here:
      // Looks over a 16-pixel grid starting at (8, 8) and clicks the first spots that resolve to
      // no target.
      for (int y = 8; y < kWindowHeight; y += 16) {
        for (int x = 8; x < kWindowWidth; x += 16) {
          if (ex.resolve({static_cast<double>(x), static_cast<double>(y)}).kind != target_kind::none) continue;
          exercise_script c = s;
          c.click(x, y);
          if (made(c)) return c;
        }
      }
      break;
    case construct::mistake::line_outside:
    case construct::mistake::parallel_outside:
      for (std::size_t i = 0; i < points; ++i) {
        const bool join = kind == construct::mistake::line_outside;
        // Both kinds start from a point i; j then runs over the points for a join and over the
        // lines for a parallel. A point is not joined to itself.
        for (std::size_t j = 0; j < (join ? points : lines); ++j) {
          if (!m.window.contains(ex.points()[i].px) || (join && j == i)) continue;
          exercise_script c = s;
          if (!c.take(point(i))) continue;
          if (c.take(join ? point(j) : target{target_kind::line, static_cast<int>(j), -1}) && made(c)) return c;
        }
      }
      break;
    case construct::mistake::projection_of_base:
      for (std::size_t i = 0; i < points; ++i) {
        // The base is the plane y = 0, and only its points whose picture lies in the window are
        // tried.
        if (ex.points()[i].at.y != 0 || !m.window.contains(ex.points()[i].px)) continue;
        exercise_script c = s;
        if (!c.take(point(i))) continue;
        c.key("p");
        if (made(c)) return c;
      }
      break;
    case construct::mistake::skew_crossing:
      for (const target& t : ex.cycle()) {
        if (t.kind != target_kind::crossing) continue;
        exercise_script c = s;
        if (c.take(t) && made(c)) return c;
      }
      break;
    case construct::mistake::parallel_crossing:
      break;  // lines parallel in space have parallel pictures: no picture crossing to click
  }
  return std::nullopt;
}

}  // namespace korvelin::test
