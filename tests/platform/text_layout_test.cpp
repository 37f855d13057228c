// Every text the three programs draw, in its font, size and place: it stays inside the box,
// panel or screen area it belongs to and inside its own text box; each word overprinted
// after leading spaces falls after the words drawn before it; and every character the texts
// use has a glyph in every font.
#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "platform/graphics/cp866.h"
#include "platform/graphics/fonts.h"
#include "platform/graphics/graphics.h"
#include "tests/platform/text_ink.h"

namespace korvelin {
namespace {

using test::Rect;

struct Style {
  int font, size;
};
constexpr Style kBitmap1{DEFAULT_FONT, 1}, kBitmap2{DEFAULT_FONT, 2};
constexpr Style kTriplex1{TRIPLEX_FONT, 1}, kTriplex2{TRIPLEX_FONT, 2}, kTriplex3{TRIPLEX_FONT, 3},
    kTriplex5{TRIPLEX_FONT, 5};
constexpr Style kSmall7{SMALL_FONT, 7};
constexpr Style kSans2{SANS_SERIF_FONT, 2}, kSans4{SANS_SERIF_FONT, 4};

// ---- The texts, as the programs write them (UTF-8, spaces exact) ----

// A panel page: lines at (margin, 4 + n * h) in the text panel; an overprinted row is drawn
// at the place of the line before it.
struct Row {
  bool overprinted;
  const char* text;
};
struct Page {
  const char* name;
  Style style;
  int margin;
  std::vector<Row> rows;
};

const std::vector<Page> kPages = {
    {"hexa ftxt1", kTriplex3, 23,
     {{false, " Клавишами управления курсором выбери- "},
      {false, "те 3 точки на гранях куба . После выбора"},
      {false, "каждой точки  нажать"},
      {true, "                          ENTER"},
      {true, "                                 , затем но- "},
      {false, "мер грани ( цифры 1..6 ) ."}}},
    {"hexa ftxt2", kSans2, 23,
     {{false, "   Найдем точки пересечения прямых  AB и AC (или AC и"},
      {false, " BC) и их проекций .Через эти точки проведем прямую"},
      {false, " PX - линию пересечения искомой плоскости и плоскости"},
      {false, " основания куба  ( СЛЕД СЕКУЩЕЙ ПЛОСКОСТИ )."}}},
    {"hexa ftxt5", kSans2, 20,
     {{false, "  Через т. A проведем прямую S1S параллельную прямой  PX ."}}},
    {"hexa ftxt7", kSans2, 20,
     {{false, "   Точки пересечения прямой S1S с ребрами верхней гра-"},
      {false, "ни соединим с точками пересечения прямой PX  c ребрами"},
      {false, "(или продолжением ребер) нижней грани ,если они лежат в"},
      {false, "плоскости одной грани. Получим очередные точки сечения."}}},
    {"hexa ftxt11", kSans2, 20,
     {{false, "   В тех гранях,где нет т. A , B или С проведем через"},
      {false, "полученные на ребрах точки прямые до пересечения пря-"},
      {false, "мой PX с продолжением ребер нижней грани."},
      {false, "  Получим очередные точки сечения на ребрах куба."}}},
    {"hexa ftxt10", kSans2, 20,
     {{false, "   В плоскостях граней проведем прямые,проходящие через"},
      {false, " т. A или B, или C и соответствующую т. пересечения пря-"},
      {false, "мой PX с ребрами ( или продолжением ребер ) нижней грани."},
      {false, "   Полученные точки сечения на ребрах куба соединим между"},
      {false, " собой."}}},
    {"hexa ftxt37", kSans2, 20,
     {{false, "   Одна из точек сечения на ребре верхней грани."},
      {false, "  Проведем через нее прямую, параллельную прямой PX."},
      {false, "Получим еще одну точку сечения на другом ребре верхней"},
      {false, "грани."}}},
    {"pyra ftxt1", kTriplex3, 23,
     {{false, " Клавишами управления курсором выберите "},
      {false, " 3 точки на гранях тетраэдра . После выбора"},
      {false, "каждой точки  нажать"},
      {true, "                          ENTER"},
      {true, "                                 , затем но- "},
      {false, "мер грани ( цифры 1..3 ) ."}}},
    {"pyra ftxt2", kSans2, 23,
     {{false, "   Найдем точки пересечения прямых  AB и AC (или AC"},
      {false, " BC) и их проекций .Через эти точки проведем прямую"},
      {false, "PX - линию пересечения плоскости сечения и плоскос-"},
      {false, "ти основания тетраэдра (СЛЕД СЕКУЩЕЙ ПЛОСКОСТИ)."}}},
    {"pyra ftxt10", kSans2, 20,
     {{false, "    В плоскостях граней проведем прямые , проходящие"},
      {false, "через т. A или B , или C и соответствующую т. пересе-"},
      {false, "чения прямой PX с ребрами ( или продолжением ребер )"},
      {false, "нижней грани.  Полученные  точки  сечения на ребрах "},
      {false, "тетраэдра соединим между собой."}}},
};

// A face legend row: the digit, the name that overprints it, and the face label text.
struct LegendRow {
  const char* digit;
  const char* name;
  const char* label;
};
const std::vector<LegendRow> kCubeLegend = {
    {"1-", "  ФРОНТ. ГРАНЬ", "1-ФРОНТ. ГРАНЬ"}, {"2-", "  ЛЕВАЯ ГРАНЬ", "2-ЛЕВАЯ ГРАНЬ"},
    {"3-", "  ВЕРХ. ГРАНЬ", "3-ВЕРХ. ГРАНЬ"},   {"4-", "  ПРАВ. ГРАНЬ", "4-ПРАВ. ГРАНЬ"},
    {"5-", "  НИЖН. ГРАНЬ", "5-НИЖН. ГРАНЬ"},   {"6-", "  ЗАДН. ГРАНЬ", "6-ЗАДН. ГРАНЬ"},
};
const std::vector<LegendRow> kTetraLegend = {
    {"1-", "  ЛЕВАЯ. ГРАНЬ", "1-ЛЕВАЯ ГРАНЬ"},
    {"2-", "  ПРАВ. ГРАНЬ", "2-ПРАВ. ГРАНЬ"},
    {"3-", "  ЗАДН. ГРАНЬ", "3-ЗАДН. ГРАНЬ"},
    {"4-", "  НИЖН. ГРАНЬ", "4-НИЖН. ГРАНЬ"},
};

const std::vector<const char*> kIntroduction = {
    "   Эта программа предназначена для более ",
    "глубокого понимания принципов построения",
    "сечений пространственных фигур. Опираясь ",
    "на соответствующий теоретический материал ",
    "курса геометрии, Вам предоставляется воз- ",
    "можность самостоятельно поставить задачу",
    "на построение, единственным условием ко-",
    "торой является выбор 3-х точек на гранях",
    "фигуры.Лучше всего попытаться решить за- ",
    "дачу на листе бумаги,а на компьютере пов-",
    "торить набор точек и убедиться, что Ваше",
    "решение верно. Решив таким образом 15-20 ",
    "задач, Вы сможете уверенно строить сече-",
    "ния любого многогранника.",
};
constexpr const char* kWish = "           ЖЕЛАЕМ УСПЕХА !";

constexpr const char* kExitTitle = "ВЫХОД ИЗ ПРОГРАММЫ ?";
constexpr const char* kExitKeys = "(Y/N)";
constexpr const char* kKeyPrompt = "нажмите любую клавишу!";
constexpr const char* kGoOn[] = {" Продолжение работы", "                      -",
                                 "                        ЛЮБАЯ КЛАВИША"};
constexpr const char* kNewSection = "  Строить новое сечение-клавиша";
constexpr const char* kToMenu = "      Выход в  меню-клавиша";
constexpr const char* kHint1 = "  ПОСЛЕ ВЫБОРА ФИГУРЫ КЛАВИШЕЙ <--  ИЛИ -->.";
constexpr const char* kHint2 = "  НАЖМИТЕ  ENTER.";
constexpr const char* kHintEsc = "      ВЫХОД-ESC.";
constexpr const char* kHintMeasure = " НАЖМИТЕ ENTER.";
// Point and trace labels in the drawing; their places follow the geometry.
const std::vector<const char*> kLabels = {"A", "B", "C", "S", "S1", "PX", "O"};

// ---- Where they go ----

// The inside of a frame drawn from (l, t) to (r, b), in screen pixels.
Rect inside_frame(int l, int t, int r, int b) { return {l + 1, t + 1, r - 1, b - 1}; }

// Screen areas, all inside their frames.
const Rect kPanel = inside_frame(4, 356, 630, 470);  // the text panel's LIGHTMAGENTA frame
constexpr int kWindowX = 4, kWindowY = 10;           // the drawing window's origin

struct Placed {
  std::string where;
  Style style;
  int x, y;     // screen position of the text box's top-left corner
  Rect inside;  // where its pixels must stay
  std::string text;
};

int height_in(Style s) {
  auto g = test::adapter_with_fonts();
  g->settextstyle(s.font, HORIZ_DIR, s.size);
  return g->textheight(cp866_from_utf8("Кл"));
}

int width_in(Style s, const char* text) {
  auto g = test::adapter_with_fonts();
  g->settextstyle(s.font, HORIZ_DIR, s.size);
  return g->textwidth(cp866_from_utf8(text));
}

std::vector<Placed> program_texts() {
  std::vector<Placed> out;
  for (const Page& p : kPages) {
    const int h = height_in(p.style);
    int line = -1;
    for (const Row& r : p.rows) {
      if (!r.overprinted) ++line;
      out.push_back({p.name, p.style, 4 + p.margin, 356 + 4 + line * h, kPanel, r.text});
    }
  }
  // The figure programs' exit confirmation over the panel, and the launcher's.
  const int h2 = height_in(kTriplex2);
  const Rect fig_box = inside_frame(176, 364, 482, 424);
  out.push_back({"exit box", kTriplex2, 182, 370, fig_box, kExitTitle});
  out.push_back({"exit box", kTriplex2, 294, 370 + h2, fig_box, kExitKeys});
  const Rect demo_box = inside_frame(192, 402, 498, 458);
  out.push_back({"launcher exit box", kTriplex2, 198, 408, demo_box, kExitTitle});
  out.push_back({"launcher exit box", kTriplex2, 310, 408 + h2, demo_box, kExitKeys});
  // Face legends: each row's texts inside the row's box.
  for (const auto* legend : {&kCubeLegend, &kTetraLegend}) {
    for (std::size_t k = 0; k < legend->size(); ++k) {
      const int top = kWindowY + 90 + 30 * static_cast<int>(k);
      const Rect row = inside_frame(kWindowX + 15, top, kWindowX + 180, top + 30);
      const int x = kWindowX + 18, y = kWindowY + 92 + 30 * static_cast<int>(k);
      for (const char* t : {(*legend)[k].digit, (*legend)[k].name, (*legend)[k].label})
        out.push_back({"legend", kTriplex1, x, y, row, t});
    }
  }
  // Prompts in and under the drawing window.
  out.push_back({"key prompt", kBitmap2, kWindowX + 152, kWindowY + 431,
                 inside_frame(kWindowX + 150, kWindowY + 430, kWindowX + 500, kWindowY + 455), kKeyPrompt});
  const Rect small_box = inside_frame(kWindowX + 100, kWindowY + 13, kWindowX + 530, kWindowY + 50);
  for (const char* t : kGoOn) out.push_back({"small prompt box", kSans2, kWindowX + 109, kWindowY + 15, small_box, t});
  const Rect large_box = inside_frame(kWindowX + 100, kWindowY + 13, kWindowX + 530, kWindowY + 70);
  const int hk = height_in(kSans2);
  const int x0 = kWindowX + 109, y0 = kWindowY + 15;
  out.push_back({"large prompt box", kSans2, x0, y0, large_box, kNewSection});
  out.push_back({"large prompt box", kSans2, x0, y0 + hk, large_box, kToMenu});
  for (const char* f8 : {" F8", "  F8"})
    out.push_back({"large prompt box", kSans2, x0 + width_in(kSans2, kNewSection), y0, large_box, f8});
  for (const char* f10 : {" F10", "  F10"})
    out.push_back({"large prompt box", kSans2, x0 + width_in(kSans2, kToMenu), y0 + hk, large_box, f10});
  // The launcher's title screen: the subtitle between the yellow lines and the name, the
  // name above the credit line at y 290.
  const Rect screen{0, 0, kScreenWidth - 1, kScreenHeight - 1};
  out.push_back({"title", kTriplex1, 70, 150, {0, 109, 639, 199}, "          Учебная программа по геометрии"});
  out.push_back({"title", kTriplex5, 20, 200, {0, 200, 639, 289}, "КОРВЕЛИН"});
  // The introduction: fifteen lines and the wish in the red panel.
  const int hs = height_in(kSmall7);
  const Rect intro = inside_frame(100, 70, 550, 420);
  for (std::size_t k = 0; k < kIntroduction.size(); ++k)
    out.push_back({"introduction", kSmall7, 105, 75 + static_cast<int>(k) * hs, intro, kIntroduction[k]});
  out.push_back({"introduction", kSmall7, 105, 75 + 15 * hs, intro, kWish});
  // The chooser: hints in their box, the heading above the pictures, the labels in theirs.
  const Rect hints = inside_frame(40, 370, 600, 427);
  out.push_back({"chooser hints", kTriplex1, 50, 380, hints, kHint1});
  out.push_back({"chooser hints", kTriplex1, 50, 400, hints, kHint2});
  out.push_back({"chooser hints", kTriplex1, 50 + width_in(kTriplex1, kHintMeasure), 400, hints, kHintEsc});
  out.push_back({"chooser heading", kSans4, 110, 10, {5, 5, 634, 122}, "КОРВЕЛИН "});
  out.push_back({"chooser label", kTriplex1, 180, 285, inside_frame(160, 280, 270, 310), "  КУБ"});
  out.push_back({"chooser label", kTriplex1, 370, 285, inside_frame(365, 280, 475, 310), "ТЕТРАЭДР"});
  for (const char* l : kLabels) out.push_back({"drawing label", kBitmap1, 300, 200, screen, l});
  return out;
}

// A word drawn after others at one origin (or at the width of `shift` further right).
struct Overprint {
  const char* where;
  Style style;
  const char* before;
  const char* after;
  const char* shift;
};

std::vector<Overprint> overprints() {
  std::vector<Overprint> out;
  for (const Page& p : kPages) {
    for (std::size_t i = 1; i < p.rows.size(); ++i) {
      if (p.rows[i].overprinted) out.push_back({p.name, p.style, p.rows[i - 1].text, p.rows[i].text, ""});
    }
  }
  for (const auto* legend : {&kCubeLegend, &kTetraLegend}) {
    for (const LegendRow& r : *legend) out.push_back({"legend", kTriplex1, r.digit, r.name, ""});
  }
  out.push_back({"small prompt box", kSans2, kGoOn[0], kGoOn[1], ""});
  out.push_back({"small prompt box", kSans2, kGoOn[1], kGoOn[2], ""});
  for (const char* f8 : {" F8", "  F8"}) out.push_back({"large prompt box", kSans2, kNewSection, f8, kNewSection});
  for (const char* f10 : {" F10", "  F10"}) out.push_back({"large prompt box", kSans2, kToMenu, f10, kToMenu});
  out.push_back({"chooser hints", kTriplex1, kHint2, kHintEsc, kHintMeasure});
  return out;
}

// ---- The checks ----

// Draws one text on a black screen and returns its ink.
Rect draw(Style s, int x, int y, const std::string& utf8) {
  auto g = test::adapter_with_fonts();
  g->settextstyle(s.font, HORIZ_DIR, s.size);
  EXPECT_EQ(g->graphresult(), grOk);
  g->outtextxy(x, y, cp866_from_utf8(utf8));
  return test::ink(*g);
}

TEST(TextLayout, EveryProgramTextStaysInsideItsAreaAndItsTextBox) {
  for (const Placed& p : program_texts()) {
    SCOPED_TRACE(p.where + ": \"" + p.text + "\"");
    auto g = test::adapter_with_fonts();
    g->settextstyle(p.style.font, HORIZ_DIR, p.style.size);
    const std::string cp = cp866_from_utf8(p.text);
    const Rect box{p.x, p.y, p.x + g->textwidth(cp) - 1, p.y + g->textheight(cp) - 1};
    const Rect drawn = draw(p.style, p.x, p.y, p.text);
    EXPECT_FALSE(drawn.empty());
    EXPECT_TRUE(p.inside.contains(drawn)) << "drawn " << drawn << " outside " << p.inside;
    EXPECT_TRUE(box.contains(drawn)) << "drawn " << drawn << " outside its text box " << box;
  }
}

TEST(TextLayout, OverprintedWordsFallAfterTheWordsBeforeThem) {
  for (const Overprint& o : overprints()) {
    SCOPED_TRACE(std::string(o.where) + ": \"" + o.before + "\" then \"" + o.after + "\"");
    const int shift = width_in(o.style, o.shift);
    const Rect before = draw(o.style, 0, 100, o.before);
    const Rect after = draw(o.style, shift, 100, o.after);
    ASSERT_FALSE(before.empty());
    ASSERT_FALSE(after.empty());
    EXPECT_GT(after.left, before.right);
  }
}

// The limits the layout above relies on, stated as the programs' boxes give them.
TEST(TextLayout, TheTightestTextsKeepTheirMargins) {
  struct Limit {
    Style style;
    const char* text;
    int max_width, max_height;
  };
  const std::vector<Limit> limits = {
      {kTriplex1, "ТЕТРАЭДР", 103, 20},
      {kTriplex1, kHint1, 548, 20},
      {kTriplex2, kExitTitle, 298, 25},
      {kTriplex3, " 3 точки на гранях тетраэдра . После выбора", 602, 27},
      {kSans2, "мой PX с ребрами ( или продолжением ребер ) нижней грани.", 605, 22},
      {kSmall7, "на соответствующий теоретический материал ", 445, 21},
  };
  for (const Limit& l : limits) {
    SCOPED_TRACE(l.text);
    auto g = test::adapter_with_fonts();
    g->settextstyle(l.style.font, HORIZ_DIR, l.style.size);
    const std::string cp = cp866_from_utf8(l.text);
    EXPECT_LE(g->textwidth(cp), l.max_width);
    EXPECT_LE(g->textheight(cp), l.max_height);
  }
  // The blinking prompt fills up to its frame at x 500 (window): the text may run past it only
  // with blank columns.
  EXPECT_EQ(width_in(kBitmap2, kKeyPrompt), 352);
}

TEST(TextLayout, EveryCharacterOfTheTextsHasAGlyphInEveryFont) {
  std::set<unsigned char> used;
  auto add = [&](const std::string& utf8) {
    for (const char c : cp866_from_utf8(utf8)) used.insert(static_cast<unsigned char>(c));
  };
  for (const Placed& p : program_texts()) {
    EXPECT_EQ(utf8_from_cp866(cp866_from_utf8(p.text)), p.text) << "not all code page 866";
    add(p.text);
  }
  for (const unsigned char c : used) {
    if (c == ' ') continue;
    SCOPED_TRACE(utf8_from_cp866(std::string(1, static_cast<char>(c))));
    const auto rows = bitmap_glyph(c);
    EXPECT_NE(std::accumulate(rows.begin(), rows.end(), 0), 0) << "font 0";
    for (const int font : {TRIPLEX_FONT, SMALL_FONT, SANS_SERIF_FONT}) {
      const StrokeGlyph& g = stroke_font(font).glyphs[c];
      EXPECT_GT(g.count, 0) << "font " << font;
      EXPECT_GT(g.right, g.left) << "font " << font;
    }
  }
}

}  // namespace
}  // namespace korvelin
