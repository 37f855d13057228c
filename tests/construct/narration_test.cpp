// The page templates: one per kind in the kind's order, their slots filled in place (a
// slot may stand twice), words in agreement with the number of names, and a page with the
// wrong number of names refused.
#include <gtest/gtest.h>

#include <stdexcept>

#include "construct/narration.h"

namespace construct {
namespace {

// The loop ties each place in the table to its kind's number, so a template inserted or moved out
// of turn fails at its index.
TEST(Narration, OneTemplatePerKindInOrder) {
  const auto all = templates();
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(static_cast<std::size_t>(all[i].id), i);
    // Addresses are compared: text_of must give back the table's own entry, and an equal copy
    // would fail.
    EXPECT_EQ(&text_of(all[i].id), &all[i]);
    EXPECT_FALSE(all[i].lines.empty());
  }
  // With the loop above this fixes the table's length too: a template added after hatch_thin fails
  // here.
  EXPECT_EQ(all.back().id, page_template::hatch_thin);
}

TEST(Narration, PagesFillTheirSlots) {
  struct Row {
    page p;
    std::vector<std::string> lines;
  };
  // Names stand in slot order, and the whole lines are compared, so the breaks and the three-space
  // indent count as well. In the first row three names fill five places, K1 and K2 standing twice.
  // The trace's name brings its own leading space: " CP" gives "следу CP.", and an empty one gives
  // "следу." with no gap before the stop.
  const std::vector<Row> rows = {
      {{page_template::face_join, {"K1", "K2", "левой"}},
       {"   Соединим точки K1 и K2, лежащие в плоскости", "левой грани. Получим сторону сечения K1K2."}},
      {{page_template::trace_parallel, {"BC", "C"}},
       {"   Прямая BC параллельна плоскости основания, а", "значит, и следу. Через т. C проведем прямую,",
        "параллельную BC ( СЛЕД СЕКУЩЕЙ ПЛОСКОСТИ )."}},
      {{page_template::plumb, {"AO", "O"}},
       {"   Проведем перпендикуляр к плоскости основания:", "AO.",
        "   Получим проекцию точки на основание: O."}},
      {{page_template::plumb, {"AA1 и BB1", "A1 и B1"}},
       {"   Проведем перпендикуляры к плоскости основания:", "AA1 и BB1.",
        "   Получим проекции точек на основание: A1 и B1."}},
      {{page_template::face_parallel_trace, {"верхней", "A", "", "K3"}},
       {"   Плоскость верхней грани параллельна основанию.", "Через т. A проведем прямую, параллельную следу.",
        "Получим точку сечения K3."}},
      {{page_template::face_parallel_trace, {"верхней", "A", " CP", "K3, K4 и K5"}},
       {"   Плоскость верхней грани параллельна основанию.", "Через т. A проведем прямую, параллельную следу CP.",
        "Получим точки сечения K3, K4 и K5."}},
      {{page_template::hatch, {"пятиугольник", "ABK1K2K3"}},
       {"   Соединим точки сечения на ребрах. Получим", "сечение - пятиугольник ABK1K2K3."}},
  };
  for (const Row& r : rows) EXPECT_EQ(page_lines(r.p), r.lines);
  // One name where the first row gives this template three.
  EXPECT_THROW(page_lines({page_template::face_join, {"K1"}}), std::invalid_argument);
  EXPECT_EQ(names_in("K1"), 1);
  // Items of the list are counted, not points: four point names here make two lines.
  EXPECT_EQ(names_in("AA1 и BB1"), 2);
  EXPECT_EQ(names_in("A, B и C"), 3);
}

}  // namespace
}  // namespace construct
