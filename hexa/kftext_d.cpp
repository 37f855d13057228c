// The cube program's instruction pages in the text panel, and the letters A, B, C beside
// the chosen points.
//
// Depends on: hexa.h (the main loop's globals), the foundation's panel page and masked
// sections, the graphics interface.
#include "hexa/hexa.h"

namespace hexa {

// Puts the instructions for a task into the text panel and letters the chosen points in the
// drawing. A page routine hands its fixed strings to panel_page, which clears the panel, writes
// them and makes the drawing window the viewport again, so the caller can draw at once. The pages
// shown during a construction then set GREEN for its next lines. ftxt_p reads the points and
// indices that lift fills, so lift has to run before it.
void ftxt1() {
  static const page_line page[] = {
      {" Клавишами управления курсором выбери- "},
      {"те 3 точки на гранях куба . После выбора"},
      {"каждой точки  нажать"},
      {"                          ENTER", LIGHTBLUE, true},
      {"                                 , затем но- ", WHITE, true},
      {"мер грани ( цифры 1..6 ) ."},
  };
  panel_page(TRIPLEX_FONT, 3, 23, page);
}

void ftxt2() {
  static const page_line page[] = {
      {"   Найдем точки пересечения прямых  AB и AC (или AC и"},
      {" BC) и их проекций .Через эти точки проведем прямую"},
      {" PX - линию пересечения искомой плоскости и плоскости"},
      {" основания куба  ( СЛЕД СЕКУЩЕЙ ПЛОСКОСТИ )."},
  };
  // The colour stays WHITE after this page; main sets CYAN itself before the plumb lines.
  panel_page(SANS_SERIF_FONT, 2, 23, page);
}

void ftxt5() {
  static const page_line page[] = {
      {"  Через т. A проведем прямую S1S параллельную прямой  PX ."},
  };
  panel_page(SANS_SERIF_FONT, 2, 20, page);
  setcolor(GREEN);
}

void ftxt7() {
  static const page_line page[] = {
      {"   Точки пересечения прямой S1S с ребрами верхней гра-"},
      {"ни соединим с точками пересечения прямой PX  c ребрами"},
      {"(или продолжением ребер) нижней грани ,если они лежат в"},
      {"плоскости одной грани. Получим очередные точки сечения."},
  };
  panel_page(SANS_SERIF_FONT, 2, 20, page);
  // panel_page leaves WHITE, and demo0 draws the side sn[0]-td[0] next without choosing a colour.
  // A side in WHITE would not stop flood, which spreads until it meets GREEN.
  setcolor(GREEN);
}

void ftxt11() {
  static const page_line page[] = {
      {"   В тех гранях,где нет т. A , B или С проведем через"},
      {"полученные на ребрах точки прямые до пересечения пря-"},
      {"мой PX с продолжением ребер нижней грани."},
      {"  Получим очередные точки сечения на ребрах куба."},
  };
  panel_page(SANS_SERIF_FONT, 2, 20, page);
  setcolor(GREEN);
}

void ftxt10() {
  static const page_line page[] = {
      {"   В плоскостях граней проведем прямые,проходящие через"},
      {" т. A или B, или C и соответствующую т. пересечения пря-"},
      {"мой PX с ребрами ( или продолжением ребер ) нижней грани."},
      {"   Полученные точки сечения на ребрах куба соединим между"},
      {" собой."},
  };
  panel_page(SANS_SERIF_FONT, 2, 20, page);
  setcolor(GREEN);
}

void ftxt37() {
  static const page_line page[] = {
      {"   Одна из точек сечения на ребре верхней грани."},
      {"  Проведем через нее прямую, параллельную прямой PX."},
      {"Получим еще одну точку сечения на другом ребре верхней"},
      {"грани."},
  };
  panel_page(SANS_SERIF_FONT, 2, 20, page);
  setcolor(GREEN);
}

namespace {
// The 8-pixel letter takes the rows y - 8 to y - 1, so it ends just above the point, five pixels
// to its right.
void letter(int k, const char* name) {
  outtextxy(trunc_int(point_a[k].x + 5), trunc_int(point_a[k].y - 8), name);
}
}  // namespace

void ftxt_p() {
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  setcolor(WHITE);
  mask_keyboard();
  letter(im, "A");
  // B goes to a point on the top face when there is one.
  if (p3[i1].y == 100) {
    letter(i1, "B");
    letter(i2, "C");
  }
  // Heights 40, 100, 100 give im 2, i1 0 and i2 1: point 1 is on the top face, so it becomes B and
  // point 0 becomes C, against the index order. The exact comparison holds because set_pnt assigns
  // 100 itself to a top-face point.
  if (p3[i2].y == 100) {
    letter(i2, "B");
    letter(i1, "C");
  }
  if (p3[i1].y != 100 && p3[i2].y != 100) {
    letter(i1, "B");
    letter(i2, "C");
  }
  unmask_keyboard();
}

}  // namespace hexa
