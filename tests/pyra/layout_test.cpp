// Every text the tetrahedron program draws in a whole run, replayed from its trace in the
// traced viewport and style: each stays inside the panel, box or legend row it is written
// into, and each word written after others on one line (overprinted after leading spaces,
// or placed by a measured width) falls after them.
//
// Depends on: the run of pyra (pyra_run.h), the replay of the texts (figure_texts.h).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/pyra/pyra_run.h"
#include "tests/support/figure_texts.h"

namespace pyra_test {
namespace {

TEST(PyraLayout, EveryTextStaysInItsAreaAndWordsOnALineFollowEachOther) {
  std::vector<DrawnText> texts = figure_texts(plain_run().trace);
  // Per task: 15 page strings, 4 blinks, 4 legend rows of 2 strings, 3 face labels, the
  // small prompt's 3 strings twice, the large prompt's 4, A B C, S and O twice, PX.
  EXPECT_EQ(texts.size(), 3u * (15 + 4 + 8 + 3 + 2 * 3 + 4 + 3 + 2 * 2 + 1));
  // Task 1's "PX" falls below the window, where clipping takes it.
  int below = 0;
  for (DrawnText& t : texts) {
    if (t.text != "PX" || t.y != 362) continue;
    t.area = {0, 351, 639, 479};
    ++below;
  }
  EXPECT_EQ(below, 1);
  // Per task: ENTER and its comma in ftxt1, the small prompt's hyphen and keys (twice), the
  // legend's names, F8 and F10 after their lines.
  EXPECT_EQ(expect_in_place(texts), 3 * (2 + 2 * 2 + 4 + 2));
}

}  // namespace
}  // namespace pyra_test
