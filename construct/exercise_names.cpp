// The names of an exercise: a new point's next free name of its kind, in the pupil's
// order (a vertex off the cutting plane its own series); a line by its points (an edge whose ends have no names by its two faces); a work
// plane as the pages say it.
//
// Depends on: exercise.h, space.h.
#include <algorithm>
#include <cmath>
#include <span>

#include "construct/exercise.h"
#include "construct/space.h"

namespace construct {

std::optional<std::string> exercise::name_for(const vec3& at) const {
  const auto on_edge_line = [&](const ruled_line& l) { return distance_to_line(at, l.through, l.dir) <= tol_.on; };
  const auto inside = [&](const ruled_line& l) {
    const double u = dot(at - l.through, l.dir) / dot(l.dir, l.dir), slack = tol_.on / norm(l.dir);
    return u >= -slack && u <= 1 + slack;
  };
  std::vector<std::string> series;
  const bool on_base = std::abs(at.y) <= tol_.on;
  const plane& alpha = space_.plane_at(space_.cutting()).at;
  const bool in_alpha = std::abs(dot(alpha.normal, at) - alpha.offset) <= tol_.on;
  const auto edge_lines = std::span(lines_).first(edges_.size());
  if (std::any_of(edge_lines.begin(), edge_lines.end(), [&](const ruled_line& l) { return on_edge_line(l) && inside(l); })) {
    series = series_names("K");
  } else if (std::any_of(edge_lines.begin(), edge_lines.end(), [&](const ruled_line& l) {
               const edge& e = edges_[static_cast<std::size_t>(l.edge)];
               return (e.faces[0] == m_->base || e.faces[1] == m_->base) && on_edge_line(l);
             })) {
    series = series_names("T");
  } else if (on_base && in_alpha) {
    series = series_names("P");
    series.insert(series.begin(), {"P", "X"});
  } else {
    series = series_names(on_base ? "Q" : in_alpha ? "R" : "N");
  }
  return free_name(series);
}

std::optional<std::string> exercise::free_name(const std::vector<std::string>& series) const {
  for (const std::string& n : series) {
    if (std::none_of(points_.begin(), points_.end(), [&](const known_place& p) { return p.name == n; })) return n;
  }
  return std::nullopt;
}

void exercise::name_used(int p) {
  known_place& k = points_[static_cast<std::size_t>(p)];
  if (!k.name.empty()) return;
  // A vertex is no new point: off the cutting plane it is no point of the section either,
  // and takes a vertex's name, V1, V2, ...; in it, it is the section's, K as lesson mode says.
  const plane& alpha = space_.plane_at(space_.cutting()).at;
  const bool in_alpha = std::abs(dot(alpha.normal, k.at) - alpha.offset) <= tol_.on;
  if (const auto n = k.vertex >= 0 && !in_alpha ? free_name(series_names("V")) : name_for(k.at)) k.name = *n;
}

std::string exercise::line_name(int l) const {
  const ruled_line& d = lines_[static_cast<std::size_t>(l)];
  if (d.origin != line_origin::parallel) {
    if (name(d.a).empty() || name(d.b).empty()) return "";
    if (name(d.a) == "X" && name(d.b) == "P") return "PX";  // the trace, whichever way drawn
    return name(d.a) + name(d.b);
  }
  // A parallel: its point and the first other named point found on it.
  for (std::size_t i = 0; i < points_.size(); ++i) {
    if (static_cast<int>(i) != d.a && !points_[i].name.empty() &&
        distance_to_line(points_[i].at, d.through, d.dir) <= tol_.on) {
      return name(d.a) + points_[i].name;
    }
  }
  return "";
}

std::string exercise::line_phrase(int l, grammatical_case c) const {
  const ruled_line& d = lines_[static_cast<std::size_t>(l)];
  const std::string n = line_name(l);
  if (d.origin == line_origin::edge) {
    if (!n.empty()) return construct::line_phrase(true, n, c);
    const edge& e = edges_[static_cast<std::size_t>(d.edge)];
    const auto face = [&](int f) { return m_->faces[static_cast<std::size_t>(f)].name; };
    return construct::line_phrase(true, face(e.faces[0]) + " и " + face(e.faces[1]) + " граней", c);
  }
  return construct::line_phrase(false, n.empty() ? "через т. " + name(d.a) : n, c);
}

std::string exercise::plane_phrase(int plane) const {
  if (plane < 0) return "вертикальной плоскости";  // a point and its projection
  const work_plane& w = space_.plane_at(plane);
  switch (w.kind) {
    case plane_kind::face:
      if (w.face == m_->base) return "плоскости основания";
      return "плоскости " + m_->faces[static_cast<std::size_t>(w.face)].name + " грани";
    case plane_kind::cutting:
      return "секущей плоскости";
    case plane_kind::vertical:
      break;
  }
  return "вертикальной плоскости";
}

}  // namespace construct
