// An exercise on the figure: the lesson's screen and point choice (the first time on the
// points given with the run, if any), then the pupil's building: a click in the drawing,
// Tab and Shift+Tab, ENTER and P are the tools, H asks a hint, Backspace takes the last
// step back; each action's page stands until the next one.
// A hint's page comes first and its step after the lesson's pause, as a lesson narrates.
// Once the section is built: its hatch, the summary and the closing box. F8 starts a new
// exercise on the same figure, F10 leaves, Esc asks whether to end the program; other keys
// mean nothing.
//
// Depends on: exercise.h, lesson.h (the point choice), lesson_keys.h, keyboard.h (the exit
// confirmation), cursor.h (the legend), panel.h, the planner's exercise, the graphics and
// DOS interfaces.
#include "foundation/exercise.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "construct/exercise_text.h"
#include "foundation/cursor.h"
#include "foundation/figure.h"
#include "foundation/keyboard.h"
#include "foundation/lesson.h"
#include "foundation/lesson_keys.h"
#include "foundation/panel.h"

namespace found {

namespace {

constexpr int kScanTab = 0x0F, kScanP = 0x19, kScanH = 0x23;
constexpr int kWindowLeft = 4, kWindowTop = 10, kWindowRight = 630, kWindowBottom = 350;
constexpr unsigned kHintPause = 1000;  // a lesson's pause after a page

// F10 ends the exercise: through the launcher back to its chooser, run alone the program.
const key_name choice_keys[] = {{"Backspace", "шаг назад"}, {"F10", "закончить"}, {"Esc", "выход"}};
const key_name building_keys[] = {
    {"H", "подсказка"}, {"Backspace", "шаг назад"}, {"F8", "новое упражнение"}, {"F10", "закончить"}, {"Esc", "выход"}};
const key_name done_keys[] = {{"F8", "новое упражнение"}, {"F10", "закончить"}, {"Esc", "выход"}};

// A hint the planner's plan cannot give here: a fault of the planner, said and survived.
const char* const no_hint_page[] = {
    "   Подсказать следующий шаг не удалось: по-",
    "стройте его сами или начните новое упражнение",
    "клавишей F8.",
};

void show_page(std::span<const char* const> lines, bool tools) {
  std::vector<page_line> page;
  for (const char* l : lines) page.push_back({l});
  if (tools) page.push_back({construct::kToolsLine, YELLOW});
  panel_page(SANS_SERIF_FONT, 2, 20, page);
}

void show_page(const construct::exercise_page& p) {
  const std::vector<std::string> lines = construct::page_lines(p);
  std::vector<const char*> texts;
  for (const std::string& l : lines) texts.push_back(l.c_str());
  show_page(texts, construct::tools_line_under(p));
}

bool same_page(const construct::exercise_page& a, const std::optional<construct::exercise_page>& b) {
  return b && a.id == b->id && a.names == b->names;
}

// The chosen points' marks keep the colours of their faces, as the point choice drew them.
exercise_view view_of(const construct::plan& plan) {
  exercise_view v;
  v.thin = plan.thin;
  const construct::model& m = lesson_fig.model();
  for (std::size_t i = 0; i < 3; ++i) {
    const int id = plan.given[static_cast<std::size_t>(plan.abc[i])];
    const int face = plan.points[static_cast<std::size_t>(id)].on.index;
    v.chosen_colour[i] = fig.faces[static_cast<std::size_t>(m.faces[static_cast<std::size_t>(face)].digit - 1)].colour;
  }
  return v;
}

// What a tool key or a click in the drawing does; nothing for a key or click that means
// nothing here. A hint the plan cannot give: nothing, and *no_hint set.
std::optional<construct::outcome> act(construct::exercise& ex, const pupil_input& in, bool* no_hint) {
  if (in.click) {
    if (in.x < kWindowLeft || in.x > kWindowRight || in.y < kWindowTop || in.y > kWindowBottom) return std::nullopt;
    return ex.click({static_cast<double>(in.x - kWindowLeft), static_cast<double>(in.y - kWindowTop)});
  }
  switch (in.scan) {
    case kScanTab:
      return in.ch == 0 ? ex.shift_tab() : ex.tab();
    case kScanEnter:
      return ex.enter();
    case kScanP:
      return ex.project();
    case kScanBackspace:
      return ex.undo();
    case kScanH:
      try {
        return ex.hint();
      } catch (const std::logic_error&) {
        *no_hint = true;
        return std::nullopt;
      }
    default:
      return std::nullopt;
  }
}

// The pupil builds the section: true for F8 (a new exercise), false for F10.
bool build(const construct::plan& plan) {
  construct::exercise ex(lesson_fig.model(), plan, construct::tolerance_for(lesson_fig.model()));
  exercise_view view = view_of(plan);
  icon2();
  key_line(building_keys);
  draw_exercise(ex, view);
  std::optional<construct::exercise_page> shown = ex.page();
  show_page(*shown);
  bool finished = false;
  for (;;) {
    if (ex.done() && !finished) {
      finished = true;
      key_line(done_keys);
      closing_box();
    }
    const pupil_input in = next_input();
    if (!in.click && in.scan == kScanF8) return true;
    if (!in.click && in.scan == kScanF10) return false;
    if (!in.click && in.scan == kScanEsc) {
      ask_exit();
      continue;
    }
    bool no_hint = false;
    const std::optional<construct::outcome> o = act(ex, in, &no_hint);
    if (no_hint) {
      show_page(no_hint_page, true);
      shown.reset();
      continue;
    }
    if (!o || o->what == construct::happened::nothing || o->what == construct::happened::finished) continue;
    const bool skew = o->what == construct::happened::refused && o->error == construct::mistake::skew_crossing;
    view.skew = skew ? std::array<int, 2>{o->lines[0], o->lines[1]} : std::array<int, 2>{-1, -1};
    if (!same_page(ex.page(), shown)) {
      shown = ex.page();
      show_page(*shown);
      if (o->what == construct::happened::hinted) delay(kHintPause);
    }
    draw_exercise(ex, view);
  }
}

}  // namespace

void exercise() {
  std::span<const lesson_point> given = lesson_points();
  for (;;) {
    lesson_screen();
    key_line(choice_keys);
    const std::optional<construct::plan> plan = choose_points(given);
    given = {};
    if (!plan || !build(*plan)) return;
  }
}

}  // namespace found
