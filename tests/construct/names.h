// For the planner's tests: the point names in a page's values, read back. A line's name is
// two point names one after the other, a chain three to six, a list one to three names
// joined by ", " and " и ".
#pragma once

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "construct/narration.h"

namespace construct::test {

// The names text is made of, min to max of them one after the other; nothing when it is not.
inline std::optional<std::vector<std::string>> names_in_a_row(const std::string& text, int min, int max) {
  static const std::vector<std::string> names = slot_values(slot::point);
  if (text.empty()) return min <= 0 ? std::optional<std::vector<std::string>>(std::vector<std::string>{}) : std::nullopt;
  if (max == 0) return std::nullopt;
  for (const std::string& n : names) {
    if (text.compare(0, n.size(), n) != 0) continue;
    if (auto rest = names_in_a_row(text.substr(n.size()), min - 1, max - 1)) {
      rest->insert(rest->begin(), n);
      return rest;
    }
  }
  return std::nullopt;
}

// The parts of a list "X", "X и Y", "X, Y и Z".
inline std::vector<std::string> list_parts(std::string text) {
  std::vector<std::string> out;
  for (const std::string sep : {", ", " и "}) {
    for (std::size_t at; (at = text.find(sep)) != std::string::npos;) text.replace(at, sep.size(), "|");
  }
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, '|');) out.push_back(part);
  return out;
}

// The point names of a slot's value, when it is a value its slot can take (the layout test
// measures those); for a face or a polygon's kind no names.
inline std::optional<std::vector<std::string>> names_of(slot s, const std::string& v) {
  switch (s) {
    case slot::point:
    case slot::new_point: return names_in_a_row(v, 1, 1);
    case slot::line: return names_in_a_row(v, 2, 2);
    case slot::chain: return names_in_a_row(v, 3, 6);
    case slot::trace:
      if (v.empty()) return std::vector<std::string>{};
      if (v[0] != ' ') return std::nullopt;
      return names_in_a_row(v.substr(1), 2, 2);
    case slot::points:
    case slot::new_points:
    case slot::lines: {
      const std::vector<std::string> parts = list_parts(v);
      if (parts.size() > 3) return std::nullopt;
      const int n = s == slot::lines ? 2 : 1;
      std::vector<std::string> out;
      for (const std::string& x : parts) {
        const auto in = names_in_a_row(x, n, n);
        if (!in) return std::nullopt;
        out.insert(out.end(), in->begin(), in->end());
      }
      return out;
    }
    case slot::face:
    case slot::polygon: {
      const std::vector<std::string> values = slot_values(s);
      if (std::find(values.begin(), values.end(), v) == values.end()) return std::nullopt;
      return std::vector<std::string>{};
    }
  }
  return std::nullopt;
}

}  // namespace construct::test
