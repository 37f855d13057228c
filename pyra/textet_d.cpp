// The tetrahedron program's instruction pages in the text panel: choosing the points, the
// section trace, and the lines in the faces that lead to the section.
//
// Depends on: pyra.h, the foundation's panel page, the graphics interface.
#include "pyra/pyra.h"

namespace pyra {

namespace {

// The instructions for choosing the points, ending with the line of the face digits.
void choose_page(const char* digits) {
  const page_line page[] = {
      {" Клавишами управления курсором выберите "},
      {" 3 точки на гранях тетраэдра . После выбора"},
      {"каждой точки  нажать"},
      {"                          ENTER", LIGHTGREEN, true},
      {"                                 , затем но- ", WHITE, true},
      {digits},
  };
  panel_page(TRIPLEX_FONT, 3, 23, page);
}

}  // namespace

void ftxt1() { choose_page("мер грани ( цифры 1..3 ) ."); }

// In a lesson every face counts, the base too.
void ftxt1_lesson() { choose_page("мер грани ( цифры 1..4 ) ."); }

void ftxt2() {
  static const page_line page[] = {
      {"   Найдем точки пересечения прямых  AB и AC (или AC"},
      {" BC) и их проекций .Через эти точки проведем прямую"},
      {"PX - линию пересечения плоскости сечения и плоскос-"},
      {"ти основания тетраэдра (СЛЕД СЕКУЩЕЙ ПЛОСКОСТИ)."},
  };
  panel_page(SANS_SERIF_FONT, 2, 23, page);
}

void ftxt10() {
  static const page_line page[] = {
      {"    В плоскостях граней проведем прямые , проходящие"},
      {"через т. A или B , или C и соответствующую т. пересе-"},
      {"чения прямой PX с ребрами ( или продолжением ребер )"},
      {"нижней грани.  Полученные  точки  сечения на ребрах "},
      {"тетраэдра соединим между собой."},
  };
  panel_page(SANS_SERIF_FONT, 2, 20, page);
  setcolor(GREEN);  // the construction goes on in GREEN
}

}  // namespace pyra
