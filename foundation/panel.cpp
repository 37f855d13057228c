// The text panel, the key prompt, the prompt boxes and the panel page.
//
// Depends on: figure.h, keyboard.h, the graphics and DOS interfaces.
#include "foundation/panel.h"

#include "foundation/figure.h"
#include "foundation/keyboard.h"

namespace found {

namespace {

// The cube program holds the keyboard around each drawing step, the tetrahedron program
// around each routine whole.
bool per_step() { return fig.panel_masks == panel_masking::per_step; }
bool per_routine() { return fig.panel_masks == panel_masking::per_routine; }

// per_step and per_routine test one field for different values, so a routine can carry both pairs
// of calls while at most one pair acts.
void mask_if(bool on) {
  if (on) mask_keyboard();
}
void unmask_if(bool on) {
  if (on) unmask_keyboard();
}

}  // namespace

void cleawind(int clr) {
  mask_if(per_step());
  setviewport(4, 356, 630, 470, 1);
  clearviewport();
  // The clear has wiped the old frame, so this flood meets no LIGHTMAGENTA and stops at the
  // clipped viewport's edge; the new frame has to come after it.
  setfillstyle(SOLID_FILL, clr);
  floodfill(6, 3, LIGHTMAGENTA);
  unmask_if(per_step());
  setcolor(LIGHTMAGENTA);
  rectangle(0, 0, 626, 114);
}

// The drawing window's origin is (4, 10), so y 430 is screen row 440, down in the text panel: with
// clipping on, nothing would appear.
void tkey() {
  mask_if(per_routine());
  setcolor(LIGHTRED);
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
  rectangle(150, 430, 500, 455);
  for (int i = 0; i < 4; ++i) {
    mask_if(per_step());
    setfillstyle(SOLID_FILL, MAGENTA);
    // The LIGHTRED frame has to stand first, as it alone bounds the flood; the later BLACK flood
    // therefore covers the YELLOW letters too.
    floodfill(305, 435, LIGHTRED);
    unmask_if(per_step());
    mask_if(per_step());
    setcolor(YELLOW);
    outtextxy(152, 431, "нажмите любую клавишу!");
    unmask_if(per_step());
    delay(200);
    mask_if(per_step());
    setfillstyle(SOLID_FILL, BLACK);
    floodfill(305, 435, LIGHTRED);
    unmask_if(per_step());
    delay(200);
  }
  setcolor(BLACK);
  rectangle(150, 430, 500, 455);
  unmask_if(per_routine());
}

void tkey1() {
  mask_if(per_routine());
  setcolor(LIGHTMAGENTA);
  rectangle(100, 13, 530, 50);
  settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 2);
  mask_if(per_step());
  setcolor(LIGHTRED);
  outtextxy(109, 15, " Продолжение работы");
  setcolor(WHITE);
  outtextxy(109, 15, "                      -");
  setcolor(LIGHTGREEN);
  outtextxy(109, 15, "                        ЛЮБАЯ КЛАВИША");
  unmask_keyboard();  // ends the section of either kind
}

void txtclea1() {
  mask_if(per_step());
  // Runs while the LIGHTMAGENTA frame still stands: the flood covers the text, whose colours
  // differ from the frame's, and only then is the frame blacked out.
  setfillstyle(SOLID_FILL, BLACK);
  floodfill(105, 15, LIGHTMAGENTA);
  unmask_if(per_step());
  setcolor(BLACK);
  rectangle(100, 13, 530, 50);
}

void txtesc() {
  mask_if(per_routine());
  txtclea1();
  setcolor(LIGHTBLUE);
  rectangle(100, 13, 530, 70);
  mask_if(per_step());
  setfillstyle(SOLID_FILL, BROWN);
  floodfill(105, 15, LIGHTBLUE);
  setcolor(LIGHTGREEN);
  settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 2);
  // Measured after settextstyle, since height and width depend on the current font; h places the
  // second row and w starts each key's name right after its words.
  const int h = textheight("K");
  const char* const first = "  Строить новое сечение-клавиша";
  outtextxy(109, 15, first);
  int w = textwidth(first);
  setcolor(YELLOW);
  outtextxy(109 + w, 15, fig.key_f8);
  const char* const second = "      Выход в  меню-клавиша";
  setcolor(WHITE);
  outtextxy(109, 15 + h, second);
  w = textwidth(second);
  setcolor(YELLOW);
  outtextxy(109 + w, 15 + h, fig.key_f10);
  unmask_keyboard();  // ends the section of either kind
}

void panel_page(int font, int size, int margin, std::span<const page_line> lines) {
  mask_if(per_routine());
  cleawind(fig.panel_colour);
  mask_if(per_step());
  settextstyle(font, HORIZ_DIR, size);
  setcolor(WHITE);
  int colour = WHITE;
  int y = 4;
  const int h = textheight("Кл");
  bool first = true;
  for (const page_line& l : lines) {
    // An overprint keeps the row: in ftxt1's page the third string is at 4 + 2h, the two
    // overprints after it stay there, and the last string goes to 4 + 3h.
    if (!l.over && !first) y += h;
    first = false;
    if (l.colour != colour) {
      colour = l.colour;
      setcolor(colour);
    }
    outtextxy(margin, y, l.text);
  }
  unmask_if(per_step());
  setviewport(4, 10, 630, 350, 1);
  unmask_if(per_routine());
  if (lesson_mode()) lesson_page();
}

void panel_row(int font, int size, int margin, int row, const page_line& line) {
  mask_keyboard();  // the exit confirmation, closing, would put the drawing window back midway
  setviewport(4, 356, 630, 470, 1);
  settextstyle(font, HORIZ_DIR, size);
  setcolor(line.colour);
  // The spacing is panel_page's, so row 3 is at 4 + 3h; an overprinted string takes no row of its
  // own in this count.
  outtextxy(margin, 4 + row * textheight("Кл"), line.text);
  setviewport(4, 10, 630, 350, 1);
  unmask_keyboard();
}

}  // namespace found
