// The pupil's face cursor and three points: arrows move the tip (4 pixels, 1 with Shift),
// a click puts it there, ENTER fixes the point and the face digit chooses its face. A
// point off that face, and three points that give no plane, are refused with a short page;
// Backspace takes the last point back.
//
// Depends on: lesson.h, lesson_keys.h, cursor.h (legend and labels), figure.h, the
// planner, the graphics and DOS interfaces.
#include <cstdint>
#include <vector>

#include "foundation/cursor.h"
#include "foundation/figure.h"
#include "foundation/lesson.h"
#include "foundation/lesson_keys.h"
#include "foundation/panel.h"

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

void cursor_to(int x, int y) {
  x = clamp(x, kTipLeft, kTipRight);
  y = clamp(y, kTipTop, kTipBottom);
  if (x == tip_x && y == tip_y) return;
  cursor_put();
  tip_x = x;
  tip_y = y;
  cursor_put();
}

// A chosen point: its tip, face digit and colour, place in space, and the screen under
// its mark.
struct chosen {
  point tip;
  int digit;
  int colour;
  construct::vec3 at;
  std::vector<unsigned char> under;
};

const char* const off_face_page[] = {
    "   Эта точка не лежит на грани с этим номером.",
    "  Выберите точку еще раз .",
};
const char* const equal_page[] = {
    "   Две точки совпадают: через такие три точки",
    "проходит не одна плоскость.",
    "  Выберите третью точку еще раз .",
};
const char* const collinear_page[] = {
    "   Три точки лежат на одной прямой: через них",
    "проходит не одна плоскость.",
    "  Выберите третью точку еще раз .",
};

int digit_of(const pupil_input& in) {
  const int n = static_cast<int>(fig.faces.size());
  return in.ch >= '1' && in.ch < '1' + n ? in.ch - '0' : 0;
}

// Marks an accepted point as the preset tasks do: its label lit, a circle in its colour.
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

void short_page(std::span<const char* const> lines) {
  std::vector<page_line> page;
  for (const char* l : lines) page.push_back({l});
  panel_page(SANS_SERIF_FONT, 2, 20, page);
}

construct::plan choose_points() {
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
  forget_input();
  cursor_take(static_cast<int>(fig.cursor_tip.x), static_cast<int>(fig.cursor_tip.y));
  for (;;) {
    const pupil_input in = next_input();
    if (in.click) {
      const bool inside = in.x >= kWindowLeft && in.x <= kWindowRight && in.y >= kWindowTop &&
                          in.y <= kWindowBottom;
      if (!fixed && inside) cursor_to(in.x - kWindowLeft, in.y - kWindowTop);
      continue;
    }
    if (in.scan == kScanBackspace) {
      if (fixed) {
        fixed = false;
      } else if (!points.empty()) {
        unmark(points);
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
    chosen c{{static_cast<double>(tip_x), static_cast<double>(tip_y)}, digit,
             fig.faces[static_cast<std::size_t>(digit - 1)].colour, {}, {}};
    if (!lesson_fig.place(c.tip, c.colour, &c.at)) {
      refuse(off_face_page);
      continue;
    }
    instructions_back();
    mark(c);
    points.push_back(std::move(c));
    if (points.size() < 3) continue;

    std::array<construct::face_point, 3> given;
    for (std::size_t i = 0; i < 3; ++i) given[i] = {points[i].at, points[i].digit};
    const construct::model& figure = lesson_fig.model();
    construct::plan plan = construct::make_plan(figure, given, construct::tolerance_for(figure));
    switch (plan.refused) {
      case construct::refusal::none:
        cursor_put();
        return plan;
      case construct::refusal::off_face:
        while (static_cast<int>(points.size()) > plan.refused_point && !points.empty()) unmark(points);
        refuse(off_face_page);
        break;
      case construct::refusal::equal_points:
        unmark(points);
        refuse(equal_page);
        break;
      case construct::refusal::collinear:
        unmark(points);
        refuse(collinear_page);
        break;
    }
  }
}

}  // namespace found
