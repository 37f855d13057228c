// Every text the cube program draws in a whole run, replayed from its trace in the traced
// viewport and style: each stays inside the panel, box, key prompt or legend row it is
// written into, and each word written after others on one line (overprinted after leading
// spaces, or placed by a measured width) falls after them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/hexa/hexa_run.h"
#include "tests/support/figure_texts.h"

namespace hexa_test {
namespace {

TEST(HexaLayout, EveryTextStaysInItsAreaAndWordsOnALineFollowEachOther) {
  const std::vector<DrawnText> texts = figure_texts(plain_run().trace);
  // Per task: ftxt1's 6 strings and ftxt2's 4, 4 blinks, 6 legend rows of 2 strings, 3 face
  // labels, the small prompt's 3 strings twice, the large prompt's 4, A B C; then the
  // construction's pages: ftxt5, ftxt7, ftxt11 and PX, S, S1 (task 0), ftxt10 and ftxt37
  // (task 1), ftxt10 (task 2).
  const std::size_t per_task = 6 + 4 + 4 + 12 + 3 + 2 * 3 + 4 + 3;
  EXPECT_EQ(texts.size(), 3 * per_task + (1 + 4 + 4 + 3) + (5 + 4) + 5);
  // Per task: ENTER and its comma in ftxt1, the small prompt's hyphen and keys (twice), the
  // legend's six names, F8 and F10 after their lines.
  EXPECT_EQ(expect_in_place(texts), 3 * (2 + 2 * 2 + 6 + 2));
}

}  // namespace
}  // namespace hexa_test
