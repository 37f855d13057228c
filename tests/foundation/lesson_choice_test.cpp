// The lesson's point choice on a tetrahedron a thousandth of a unit high: three points that
// give a plane whose section no ruler construction finds are refused with their own page,
// only the third taken back, and the choice goes on (the figure programs' own figures never
// come to this).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "construct/choice.h"
#include "foundation/figure.h"
#include "foundation/lesson.h"
#include "foundation/lesson_keys.h"
#include "tests/foundation/on_machine.h"
#include "tests/support/lesson.h"

namespace found {

namespace {

const construct::model& flat_model() {
  static const double r2 = std::sqrt(2.0);
  static const construct::model m =
      construct::tetrahedron({90, 1e-3, -14 * r2}, {{{180, 0, 0}, {90, 0, -55 * r2}, {0, 0, 0}}},
                             {{255, 225}, {1, 0}, {0, -1}, {1 / r2, -1 / r2}}, {0, 0, 626, 340});
  return m;
}

void no_drawing() {}

}  // namespace

// The foundation's tests are given these lesson tables (test_figure.cpp).
extern const lesson_table flat_lesson;
const lesson_table flat_lesson = {no_drawing, no_drawing, {}, flat_model};

namespace test {
namespace {

using korvelin::test::chosen_tip;

class LessonChoice : public OnMachine {};

const std::string kUnbuilt = "outtextxy 20 4    Сечение через эти три точки построить не";

TEST_F(LessonChoice, ThreePointsWithoutARulerConstructionAreRefusedAndTheThirdIsChosenAgain) {
  // The base, then twice the same point on the left face, then the third once more.
  const std::vector<chosen_tip> tips = {{329, 248, '4'}, {278, 242, '1'}, {280, 249, '1'}};
  {
    construct::choice c(flat_model());
    ASSERT_EQ(c.offer(4, {329, 248}).why, construct::verdict::taken);
    ASSERT_EQ(c.offer(1, {278, 242}).why, construct::verdict::taken);
    ASSERT_EQ(c.offer(1, {280, 249}).why, construct::verdict::unbuilt) << "the planner finds no construction";
  }
  int x = static_cast<int>(fig.cursor_tip.x), y = static_cast<int>(fig.cursor_tip.y);
  long ms = 1000;
  std::string keys = korvelin::test::walk_to(tips, &x, &y, &ms);
  keys += korvelin::test::walk_to({tips.back()}, &x, &y, &ms);
  keys += std::to_string(ms) + ":f10";
  start(keys);
  lesson_keys_install();
  EXPECT_FALSE(choose_points({})) << "F10 leaves without a plan";
  const std::vector<Call> t = trace();
  EXPECT_EQ(korvelin::test::count_calls(t, kUnbuilt), 2)
      << "the third point is refused each time: the first two still stand";
  const auto marks = [&](const chosen_tip& p) {
    return korvelin::test::count_calls(t, "circle " + std::to_string(p.x) + " " + std::to_string(p.y) + " 2");
  };
  EXPECT_EQ(marks(tips[0]), 1);
  EXPECT_EQ(marks(tips[1]), 1);
  EXPECT_EQ(marks(tips[2]), 0) << "no mark for the refused point";
}

}  // namespace
}  // namespace test
}  // namespace found
