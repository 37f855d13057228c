// Every text a figure program draws in a run, replayed from its trace in the traced
// viewport and style, with the area of the screen it is written into and whether it
// follows the words before it on one line; the ink a text leaves when drawn alone; and
// the check that each text keeps to its place.
// The areas are the foundation's, the same in both figure programs: the drawing window,
// the text panel, the key prompt, the legend's rows and the small and large prompt boxes.
//
// Depends on: trace.h, tests/platform/text_ink.h (the platform's adapter and fonts).
#pragma once

#include <string>
#include <vector>

#include "tests/platform/text_ink.h"
#include "tests/support/trace.h"

namespace korvelin::test {

// One outtextxy of the run, in screen coordinates, with what it must stay inside.
struct DrawnText {
  std::string text;
  int font, size, x, y;
  Rect area;
  bool follows;  // written right after the text before it on the same line
};

std::vector<DrawnText> figure_texts(const std::vector<Call>& trace);

// The box around the pixels the text leaves on a black screen.
Rect ink_of(const DrawnText& t);

// Fails the test for each text whose ink leaves its area and each follower whose ink does
// not begin after the words before it; stops at a text that leaves no ink. Returns how
// many texts follow others.
int expect_in_place(const std::vector<DrawnText>& texts);

}  // namespace korvelin::test
