// A construction's pages in the text panel, part by part, and how each part ends once its
// drawing is done. Paced by the pupil, it waits: its bottom row names the keys, →, Space or
// ENTER go on, ← goes back a page (the machine's replay, as the teacher's Alt+←), F10 leaves
// the lessons, Esc asks whether to end the program; the teacher's Alt+→ turns it too. Timed
// (--pace auto), it stands for its reading time instead.
//
// Depends on: lesson.h, lesson_keys.h, keyboard.h (ask_exit), figure.h (the panel's colour),
// panel.h, the planner's page rows, the graphics and DOS interfaces.
#include <algorithm>
#include <string>
#include <vector>

#include "construct/narration.h"
#include "foundation/figure.h"
#include "foundation/keyboard.h"
#include "foundation/lesson.h"
#include "foundation/lesson_keys.h"
#include "foundation/panel.h"

namespace found {

namespace {

constexpr unsigned kAfterPage = 1000;  // the presets' pause after a page
// A timed page stands for 0.45 s a word (about 130 words a minute), 2 s at least.
constexpr unsigned kStandPerWord = 450, kShortestStand = 2000;
const char* const kTurnKeys = "→ дальше   ← назад";

// How long a timed page stands: its words are its blank-separated tokens. (No string
// stream: it would bring the C++ locales into the page.)
unsigned stand_ms(const std::vector<std::string>& lines) {
  unsigned words = 0;
  for (const std::string& l : lines) {
    for (std::size_t i = 0; i < l.size(); ++i) words += l[i] != ' ' && (i == 0 || l[i - 1] == ' ');
  }
  return std::max(kShortestStand, kStandPerWord * words);
}

// The keys' row under the page, or, in the panel's colour, its removal.
void keys_row(int colour) {
  panel_row(SANS_SERIF_FONT, 2, 20, static_cast<int>(construct::kPageRows), {kTurnKeys, colour});
}

}  // namespace

void show_page_part(const std::vector<std::string>& lines) {
  std::vector<const char*> texts;
  for (const std::string& l : lines) texts.push_back(l.c_str());
  short_page(texts);
  delay(kAfterPage);
}

bool page_ends(const std::vector<std::string>& lines) {
  if (lesson_timed()) {
    delay(stand_ms(lines));
    return true;
  }
  keys_row(YELLOW);
  forget_input();  // keys typed while the page was drawn do not count
  for (;;) {
    const pupil_input in = page_input();
    if (in.turned || in.scan == kScanEnter || in.ch == ' ' || (in.ch == 0 && in.scan == kScanRight)) {
      keys_row(fig.panel_colour);
      return true;
    }
    if (in.click) continue;
    if (in.ch == 0 && in.scan == kScanLeft) lesson_page_back();
    else if (in.scan == kScanF10) return false;
    else if (in.scan == kScanEsc) ask_exit();
  }
}

}  // namespace found
