// The chooser's pass rule and the choice of the next program, as pure functions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo/demo.h"

namespace {

using demo::turn;

// Passes a chooser run makes with that limit, as a string of C (cube) and T (tetrahedron).
std::string run_passes(int limit, turn* last) {
  std::string passes;
  turn t = demo::first_turn;
  // The body runs before the limit is checked, so even a limit of 1 gives one pass. On return
  // *last holds the final pass made, not the turn that ended the loop; callers step once more with
  // next_turn to get that one.
  do {
    passes += demo::cube_turn(t) ? 'C' : 'T';
    *last = t;
    t = demo::next_turn(t);
  } while (!demo::run_over(t, limit));
  return passes;
}

TEST(ChooserPasses, EveryTransition) {
  struct Case {
    turn from, to;
  };
  // The colours swap at every step, but num_k grows only on leaving a GREEN/RED turn, so 1
  // RED/GREEN stays at 1 while 4 GREEN/RED goes to 5.
  const std::vector<Case> cases = {
      {{0, korvelin::GREEN, korvelin::RED}, {1, korvelin::RED, korvelin::GREEN}},
      {{1, korvelin::RED, korvelin::GREEN}, {1, korvelin::GREEN, korvelin::RED}},
      {{4, korvelin::GREEN, korvelin::RED}, {5, korvelin::RED, korvelin::GREEN}},
      {{4, korvelin::RED, korvelin::GREEN}, {4, korvelin::GREEN, korvelin::RED}},
  };
  for (const Case& c : cases) {
    turn got = demo::next_turn(c.from);
    EXPECT_EQ(got.num_k, c.to.num_k) << "from " << c.from.num_k << "/" << c.from.cl1;
    EXPECT_EQ(got.cl1, c.to.cl1) << "from " << c.from.num_k << "/" << c.from.cl1;
    EXPECT_EQ(got.cl2, c.to.cl2) << "from " << c.from.num_k << "/" << c.from.cl1;
  }
}

TEST(ChooserPasses, RunsAlternateAndEndOnTheCube) {
  struct Case {
    int limit;
    const char* passes;
    bool hexa;
  };
  // A limit of n gives 2n - 1 passes: 9 for 5, 7 for 4, 1 for 1.
  const std::vector<Case> cases = {
      {5, "CTCTCTCTC", true},
      {4, "CTCTCTC", false},
      {1, "C", true},
  };
  for (const Case& c : cases) {
    turn last{};
    EXPECT_EQ(run_passes(c.limit, &last), c.passes) << "limit " << c.limit;
    // Repeats the step that stopped the loop; its num_k has reached the limit and picks the
    // program.
    turn after = demo::next_turn(last);
    EXPECT_EQ(after.num_k, c.limit);
    EXPECT_EQ(demo::starts_hexa(after.num_k), c.hexa) << "limit " << c.limit;
  }
}

TEST(ChooserPasses, ChildStatusSetsThePassCount) {
  struct Case {
    bool hexa;
    int status, before, after;
  };
  // Status 0 switches the count between 5 and 4; any other status here leaves it alone.
  const std::vector<Case> cases = {
      {true, 0, 5, 4},  {true, 1, 5, 5},  {true, 3, 5, 5},
      {false, 0, 4, 5}, {false, 1, 4, 4}, {false, 99, 4, 4},
  };
  for (const Case& c : cases)
    EXPECT_EQ(demo::inv_k_after(c.hexa, c.status, c.before), c.after)
        << (c.hexa ? "hexa" : "pyra") << " status " << c.status;
}

// The programs a launcher starts, one chooser run each, given the statuses they return.
std::string programs_started(const std::vector<int>& statuses) {
  std::string started;
  int inv_k = 5;
  for (int status : statuses) {
    turn last{};
    run_passes(inv_k, &last);
    const bool hexa = demo::starts_hexa(demo::next_turn(last).num_k);
    started += hexa ? 'h' : 'p';
    // Carries the count into the next chooser run, so each status affects only the programs after
    // it.
    inv_k = demo::inv_k_after(hexa, status, inv_k);
  }
  return started;
}

TEST(ChooserPasses, ProgramsAlternateAndAFailureRepeatsTheSame) {
  EXPECT_EQ(programs_started({0, 0, 0, 0}), "hphp");
  EXPECT_EQ(programs_started({1, 1, 0, 0}), "hhhp");
  // hexa succeeds at 5, giving 4; pyra fails twice and stays at 4; its third start succeeds,
  // giving 5 and hexa again.
  EXPECT_EQ(programs_started({0, 1, 1, 0, 0}), "hppph");
}

}  // namespace
