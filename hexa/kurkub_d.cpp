// The cube model: its edge table in drawing-window pixels, the drawing of the cube with its
// three hidden edges in centre-line style, and model plane to pixels.
//
// Depends on: hexa.h, the graphics interface.
#include "hexa/hexa.h"

namespace hexa {

const double kb[8][4] = {
    {270, 170, 370, 170},  // front upper
    {370, 170, 405, 135},  // right upper
    {405, 135, 305, 135},  // back upper
    {305, 135, 270, 170},  // left upper
    {270, 270, 370, 270},  // front lower
    {370, 270, 405, 235},  // right lower
    {405, 235, 305, 235},  // back lower
    {305, 235, 270, 270},  // left lower
};

namespace {
void edge(double x1, double y1, double x2, double y2) {
  line(trunc_int(x1), trunc_int(y1), trunc_int(x2), trunc_int(y2));
}
}  // namespace

void kub(const double qw[][4]) {
  for (int j = 0; j <= 3; ++j) edge(qw[j][0], qw[j][1], qw[j][2], qw[j][3]);
  for (int j = 4; j <= 5; ++j) edge(qw[j][0], qw[j][1], qw[j][2], qw[j][3]);
  // The vertical edges at front left, front right and back right.
  for (int j = 0; j <= 2; ++j) edge(qw[j + 4][0], qw[j + 4][1], qw[j][0], qw[j][1]);
  // Only the back lower left vertex is hidden: its three edges are dashed.
  setlinestyle(CENTER_LINE, 0, NORM_WIDTH);
  edge(qw[7][0], qw[7][1], qw[4][0], qw[4][1]);
  edge(qw[7][0], qw[7][1], qw[3][0], qw[3][1]);
  edge(qw[7][0], qw[7][1], qw[6][0], qw[6][1]);
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
}

void abs_k(point* apoint, const point* rpoint) {
  for (int i = 0; i < 3; ++i) apoint[i] = {rpoint[i].x + 270, 270 - rpoint[i].y};
}

}  // namespace hexa
