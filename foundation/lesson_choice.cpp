// The pupil's face cursor and three points: arrows move the tip (4 pixels, 1 with Shift),
// a click puts it there, ENTER fixes the point and the face digit chooses its face. Each
// point is judged as its digit is typed: off that face, just beside it, or on a point chosen
// before, it is refused with a short page that says which, and only it is taken back; so is
// a third point on the line of the other two. Backspace takes the last point back, F10
// leaves the lessons, Esc asks whether to end the program. Points given with the run are
// judged the same way before the run starts, and then taken as the pupil's. The three points
// fixed are told to the host, which may offer them as a run's points (the page's address).
//
// Depends on: lesson.h, lesson_keys.h, keyboard.h (the exit confirmation), cursor.h (legend
// and labels), figure.h, the planner's choice of points, the graphics and DOS interfaces.
#include <cstdint>
#include <string>
#include <vector>

#include "construct/choice.h"
#include "foundation/cursor.h"
#include "foundation/figure.h"
#include "foundation/keyboard.h"
#include "foundation/lesson.h"
#include "foundation/lesson_keys.h"
#include "foundation/panel.h"
#include "foundation/start.h"

namespace found {

namespace {

// The drawing window on the screen, and where the cursor box stays inside it.
constexpr int kWindowLeft = 4, kWindowTop = 10, kWindowRight = 630, kWindowBottom = 350;
constexpr int kBox = 14;
constexpr int kTipLeft = kBox, kTipTop = kBox;
constexpr int kTipRight = kWindowRight - kWindowLeft, kTipBottom = kWindowBottom - kWindowTop;
constexpr int kStep = 4, kFineStep = 1;
constexpr int kMark = 3;  // the mark's circle of radius 2, and a pixel around it

std::int16_t i16(int v) { return static_cast<std::int16_t>(v); }

// The cursor: the arrow's box taken from the screen once, moved by XOR puts.
std::vector<unsigned char> imkursor;
int tip_x, tip_y;

void cursor_take(int x, int y) {
  const std::int16_t pt[16] = {i16(x),      i16(y),      i16(x),      i16(y - 7),
                               i16(x - 2),  i16(y - 5),  i16(x - 11), i16(y - 14),
                               i16(x - 11), i16(y - 11), i16(x - 14), i16(y - 11),
                               i16(x - 5),  i16(y - 2),  i16(x - 7),  i16(y)};
  setcolor(YELLOW);
  fillpoly(8, pt);  // filled with the style the legend left: solid LIGHTGRAY
  imkursor.resize(imagesize(x - kBox, y - kBox, x, y));
  getimage(x - kBox, y - kBox, x, y, imkursor.data());
  tip_x = x;
  tip_y = y;
}

void cursor_put() { putimage(tip_x - kBox, tip_y - kBox, imkursor.data(), XOR_PUT); }

int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// A click at a screen pixel moves the tip when it falls in the drawing window.
bool in_drawing(int x, int y) { return x >= kWindowLeft && x <= kWindowRight && y >= kWindowTop && y <= kWindowBottom; }

// Where the tip goes for a place in the drawing window: the cursor's box stays inside it.
point tip_for(int x, int y) {
  return {static_cast<double>(clamp(x, kTipLeft, kTipRight)), static_cast<double>(clamp(y, kTipTop, kTipBottom))};
}

void cursor_to(int x, int y) {
  const point t = tip_for(x, y);
  x = static_cast<int>(t.x);
  y = static_cast<int>(t.y);
  if (x == tip_x && y == tip_y) return;
  cursor_put();
  tip_x = x;
  tip_y = y;
  cursor_put();
}

// A chosen point's mark: its tip, face digit, and the screen under it.
struct chosen {
  point tip;
  int digit;
  std::vector<unsigned char> under;
};

const char* const off_face_page[] = {
    "   Эта точка не лежит на грани с этим номером.",
    "  Выберите точку еще раз .",
};
const char* const near_miss_page[] = {
    "   Точка чуть-чуть не попала на грань с этим",
    "номером: поставьте ее на грань или на ее ребро.",
    "  Выберите точку еще раз .",
};
const char* const same_as_first_page[] = {
    "   Эта точка совпадает с первой выбранной точкой",
    "или лежит слишком близко к ней.",
    "  Выберите другую точку .",
};
const char* const same_as_second_page[] = {
    "   Эта точка совпадает со второй выбранной точкой",
    "или лежит слишком близко к ней.",
    "  Выберите другую точку .",
};
const char* const unbuilt_page[] = {
    "   Сечение через эти три точки построить не",
    "удается.",
    "  Выберите третью точку еще раз .",
};
const char* const collinear_page[] = {
    "   Три точки лежат на одной прямой: через них",
    "проходит не одна плоскость.",
    "  Выберите третью точку еще раз .",
};

std::span<const char* const> same_page(int earlier) {
  if (earlier == 0) return same_as_first_page;
  return same_as_second_page;
}

int digit_of(const pupil_input& in) {
  const int n = static_cast<int>(fig.faces.size());
  return in.ch >= '1' && in.ch < '1' + n ? in.ch - '0' : 0;
}

// Marks a point as the preset tasks do: its label lit, a circle in its colour.
void mark(chosen& c) {
  const int x = static_cast<int>(c.tip.x), y = static_cast<int>(c.tip.y);
  cursor_put();
  c.under.resize(imagesize(x - kMark, y - kMark, x + kMark, y + kMark));
  getimage(x - kMark, y - kMark, x + kMark, y + kMark, c.under.data());
  cursor_put();
  txtgrn('0' + c.digit);
  circle(x, y, 2);
  delay(300);
}

// Takes the last point back: its mark goes, the legend shows the faces still chosen.
void unmark(std::vector<chosen>& points) {
  const chosen& c = points.back();
  const int x = static_cast<int>(c.tip.x), y = static_cast<int>(c.tip.y);
  cursor_put();
  putimage(x - kMark, y - kMark, c.under.data(), COPY_PUT);
  points.pop_back();
  icon1();
  for (const chosen& p : points) txtgrn('0' + p.digit);
  cursor_put();
}

}  // namespace

void reset_lesson_cursor() {
  imkursor = {};
  tip_x = tip_y = 0;
}

void short_page(std::span<const char* const> lines) {
  std::vector<page_line> page;
  for (const char* l : lines) page.push_back({l});
  panel_page(SANS_SERIF_FONT, 2, 20, page);
}

std::optional<construct::plan> choose_points(std::span<const lesson_point> given) {
  // The points given with the run come first, as the pupil's click, ENTER and digit each.
  std::vector<pupil_input> typed;
  for (const lesson_point& p : given) {
    pupil_input click, enter, digit;
    click.click = true;
    click.x = p.x;
    click.y = p.y;
    enter.scan = kScanEnter;
    enter.ch = '\r';
    digit.scan = p.digit + 1;  // the digit keys' scan codes: 1 is 02h
    digit.ch = '0' + p.digit;
    typed.insert(typed.end(), {click, enter, digit});
  }
  std::size_t next = 0;
  construct::choice taken(lesson_fig.model());
  std::vector<chosen> points;
  bool fixed = false;       // ENTER pressed: the face digit is awaited
  bool refusal_shown = false;
  const auto instructions_back = [&] {
    if (refusal_shown) lesson_fig.instructions();
    refusal_shown = false;
  };
  const auto refuse = [&](std::span<const char* const> page) {
    short_page(page);
    refusal_shown = true;
  };
  cursor_take(static_cast<int>(fig.cursor_tip.x), static_cast<int>(fig.cursor_tip.y));
  for (;;) {
    const pupil_input in = next < typed.size() ? typed[next++] : next_input();
    if (in.click) {
      if (!fixed && in_drawing(in.x, in.y)) cursor_to(in.x - kWindowLeft, in.y - kWindowTop);
      continue;
    }
    if (in.scan == kScanF10) {
      cursor_put();
      return std::nullopt;
    }
    if (in.scan == kScanEsc) {
      ask_exit();
      continue;
    }
    if (in.scan == kScanBackspace) {
      if (fixed) {
        fixed = false;
      } else if (!points.empty()) {
        unmark(points);
        taken.take_back();
        instructions_back();
      }
      continue;
    }
    if (!fixed) {
      const int d = in.shift ? kFineStep : kStep;
      if (in.ch == 0 && in.scan == kScanLeft) cursor_to(tip_x - d, tip_y);
      else if (in.ch == 0 && in.scan == kScanRight) cursor_to(tip_x + d, tip_y);
      else if (in.ch == 0 && in.scan == kScanUp) cursor_to(tip_x, tip_y - d);
      else if (in.ch == 0 && in.scan == kScanDown) cursor_to(tip_x, tip_y + d);
      else if (in.scan == kScanEnter) fixed = true;
      continue;
    }
    const int digit = digit_of(in);
    if (digit == 0) continue;
    fixed = false;
    const point tip{static_cast<double>(tip_x), static_cast<double>(tip_y)};
    const construct::choice::answer a = taken.offer(digit, {tip.x, tip.y});
    switch (a.why) {
      case construct::verdict::taken: {
        chosen c{tip, digit, {}};
        instructions_back();
        mark(c);
        points.push_back(std::move(c));
        if (!a.done) continue;
        cursor_put();
        // The host may offer the section as points to give a run: each tip as a click's pixel.
        std::vector<lesson_point> fixed_points;
        for (const chosen& p : points) {
          const int x = static_cast<int>(p.tip.x) + kWindowLeft, y = static_cast<int>(p.tip.y) + kWindowTop;
          fixed_points.push_back({p.digit, x, y});
        }
        lesson_points_chosen(fixed_points);
        return a.done;
      }
      case construct::verdict::off_face:
        refuse(off_face_page);
        break;
      case construct::verdict::near_miss:
        refuse(near_miss_page);
        break;
      case construct::verdict::same_point:
        refuse(same_page(a.same_as));
        break;
      case construct::verdict::collinear:  // only the third goes: the first two stand
        refuse(collinear_page);
        break;
      case construct::verdict::unbuilt:  // only the third goes, as on a line
        refuse(unbuilt_page);
        break;
    }
  }
}

std::string points_problem(std::span<const lesson_point> points) {
  construct::choice taken(lesson_fig.model());
  const int faces = static_cast<int>(fig.faces.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    const lesson_point& p = points[i];
    const std::string which = "point " + std::to_string(i + 1);
    const std::string face = "face " + std::to_string(p.digit);
    if (!in_drawing(p.x, p.y)) return which + " is outside the drawing (4,10)-(630,350)";
    if (p.digit > faces) return which + ": there is no " + face + " (the faces are 1-" + std::to_string(faces) + ")";
    const point tip = tip_for(p.x - kWindowLeft, p.y - kWindowTop);
    const construct::choice::answer a = taken.offer(p.digit, {tip.x, tip.y});
    switch (a.why) {
      case construct::verdict::taken: break;
      case construct::verdict::off_face: return which + " is not on " + face;
      case construct::verdict::near_miss: return which + " lies just beside " + face + ", not on it or its edge";
      case construct::verdict::same_point:
        return which + " is on point " + std::to_string(a.same_as + 1) + " or too near it";
      case construct::verdict::collinear: return "the three points lie on one line";
      case construct::verdict::unbuilt: return "no section through the three points can be constructed";
    }
  }
  return {};
}

}  // namespace found
