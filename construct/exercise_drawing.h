// What exercise mode's drawing shows, decided where tests see it without a screen: the
// labels of the known points, placed as lesson mode places a plan's, and how a work plane
// is shown beside a refused crossing of two skew lines.
//
// Depends on: exercise.h, labels.h.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "construct/exercise.h"
#include "construct/labels.h"

namespace construct {

// The chosen points, the exercise's first three.
inline constexpr std::size_t kChosenPoints = 3;

// Whether the drawing marks the known point: a chosen or a constructed one (a vertex is a
// corner of the figure).
inline bool marked(const exercise& ex, std::size_t point) {
  return point < kChosenPoints || ex.points()[point].vertex < 0;
}

// The labels of the exercise's named points: the chosen points' first, then the others in
// the order they came (one beyond the window at its arrow), clear of every mark in the
// window and of the fixed boxes (the figure's own letters). A vertex the figure's drawing
// names itself (the apex S, its foot O) has no label of ours.
std::vector<label> exercise_labels(const exercise& ex, std::span<const box> fixed);

// For a refused crossing of two skew lines: a work plane of each that does not hold the
// other, the first such in the order of the work planes; -1 for a line in none.
std::array<int, 2> planes_apart(const exercise& ex, int l1, int l2);

// A work plane as the drawing shows it, its corners in drawing-window pixels: a face by the
// face; the cutting plane by the triangle of the chosen points; the vertical plane through
// an edge by its stretch over the edge from the base up to the figure's top (through an
// upright edge: over to the chosen point it was taken through).
std::vector<pixel> plane_patch(const exercise& ex, int plane);

}  // namespace construct
