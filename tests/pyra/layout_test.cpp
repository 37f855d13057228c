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
  const std::vector<DrawnText> texts = figure_texts(plain_run().trace);
  // Per task: 15 page strings, 4 blinks, 4 legend rows of 2 strings, 3 face labels, the
  // small prompt's 3 strings twice, the large prompt's 4, A B C, S and O twice, PX.
  EXPECT_EQ(texts.size(), 3u * (15 + 4 + 8 + 3 + 2 * 3 + 4 + 3 + 2 * 2 + 1));
  Rect before{0, 0, -1, -1};
  int followers = 0;
  for (const DrawnText& t : texts) {
    SCOPED_TRACE("\"" + t.text + "\" at (" + std::to_string(t.x) + ", " + std::to_string(t.y) + ")");
    const Rect ink = ink_of(t);
    ASSERT_FALSE(ink.empty());
    // Task 1's "PX" falls below the window, where clipping takes it.
    if (t.text == "PX" && t.y == 362) {
      EXPECT_GT(ink.top, 350);
    } else {
      EXPECT_TRUE(t.area.contains(ink)) << "drawn " << ink << " outside " << t.area;
    }
    if (t.follows) {
      ++followers;
      EXPECT_GT(ink.left, before.right) << "on the words before it, which end at x " << before.right;
    }
    before = ink;
  }
  // Per task: ENTER and its comma in ftxt1, the small prompt's hyphen and keys (twice), the
  // legend's names, F8 and F10 after their lines.
  EXPECT_EQ(followers, 3 * (2 + 2 * 2 + 4 + 2));
}

}  // namespace
}  // namespace pyra_test
