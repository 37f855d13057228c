// The narration's rules read off every page of the plans for the seeded triples: words agree
// in number with the names that follow them; every point is named by a page before a page
// uses it; the trace is named by the two points it is drawn through (a trace through one
// point has no name), and the pages call it so; a point found outside the drawing window
// has a page that says it lies beyond the drawing.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/construct/figures.h"
#include "tests/construct/names.h"
#include "tests/construct/triples.h"

namespace construct {
namespace {

using namespace test;

// The list after `phrase` in the text, up to the full stop; nothing when the phrase is not
// there.
std::optional<std::string> list_after(const std::string& text, const std::string& phrase) {
  const std::size_t at = text.find(phrase);
  if (at == std::string::npos) return std::nullopt;
  const std::size_t from = at + phrase.size(), stop = text.find('.', from);
  return text.substr(from, stop - from);
}

std::string fault(const model& m, const plan& p) {
  // Number: each phrase as one name, and as more.
  struct agreement {
    const char* one;
    const char* many;
  };
  static const agreement rules[] = {
      {"Получим точку сечения ", "Получим точки сечения "},
      {"Проведем перпендикуляр к плоскости основания: ", "Проведем перпендикуляры к плоскости основания: "},
      {"Получим проекцию точки на основание: ", "Получим проекции точек на основание: "},
  };
  std::set<std::string> named = {"A", "B", "C"};
  for (const known_point& v : m.vertices) {
    if (!v.name.empty()) named.insert(v.name);
  }
  const line_def* trace = nullptr;
  for (const step& s : p.steps) {
    if (s.kind == step_kind::trace) trace = &p.lines[static_cast<std::size_t>(s.line)];
  }
  for (std::size_t k = 0; k < p.pages.size(); ++k) {
    const page& g = p.pages[k];
    const std::string at = "page " + std::to_string(k) + ": ";
    std::string text;
    for (const std::string& l : page_lines(g)) text += l + " ";
    for (const agreement& r : rules) {
      if (const auto one = list_after(text, r.one); one && names_in(*one) != 1) return at + "\"" + r.one + *one + "\"";
      if (const auto many = list_after(text, r.many); many && names_in(*many) < 2) {
        return at + "\"" + r.many + *many + "\"";
      }
    }
    // The names this page gives first, then the names it uses.
    const std::vector<slot>& slots = text_of(g.id).slots;
    std::vector<std::vector<std::string>> names;
    for (std::size_t i = 0; i < slots.size(); ++i) {
      const auto in = names_of(slots[i], g.names[i]);
      if (!in) return at + "\"" + g.names[i] + "\" is not a value of its slot";
      names.push_back(*in);
      if (slots[i] == slot::new_point || slots[i] == slot::new_points || slots[i] == slot::chain) {
        named.insert(in->begin(), in->end());
      }
    }
    for (std::size_t i = 0; i < slots.size(); ++i) {
      for (const std::string& n : names[i]) {
        if (!named.count(n)) return at + n + " used before a page names it";
      }
      if (slots[i] == slot::trace && (!trace || g.names[i] != (trace->name.empty() ? "" : " " + trace->name))) {
        return at + "the trace called \"" + g.names[i] + "\"";
      }
    }
  }
  for (const step& s : p.steps) {
    if (s.kind == step_kind::trace) {
      const line_def& l = p.lines[static_cast<std::size_t>(s.line)];
      std::string through;
      if (s.points.size() == 2) {
        for (const int id : s.points) through += p.points[static_cast<std::size_t>(id)].name;
      }
      if (l.name != through) return "the trace named " + l.name + ", drawn through " + through;
      if (s.page >= 0 && s.points.size() == 2 && p.pages[static_cast<std::size_t>(s.page)].names.back() != l.name) {
        return "the trace's page does not name it " + l.name;
      }
    }
    if (s.kind == step_kind::beyond) {
      const page& g = p.pages[static_cast<std::size_t>(s.page)];
      if (g.id != page_template::beyond || g.names[0] != p.points[static_cast<std::size_t>(s.points[0])].name) {
        return "a point beyond the window without its page";
      }
    }
  }
  return "";
}

void rules_over_seeded_triples(const model& m, const char* figure, unsigned seed) {
  constexpr int kTriples = 10000;
  generator gen(m, seed);
  int faults = 0, singular = 0, beyond = 0, named_trace = 0;
  for (int i = 0; i < kTriples; ++i) {
    const std::array<face_point, 3> t = gen.triple(i % generator::kKinds);
    const plan p = plan_of(m, t);
    const std::string f = fault(m, p);
    if (!f.empty() && ++faults <= 5) ADD_FAILURE() << figure << " triple " << i << ": " << f << "\n  " << describe(t);
    for (const page& g : p.pages) {
      for (const std::string& l : page_lines(g)) singular += l.find("Получим точку сечения") != std::string::npos;
    }
    for (const step& s : p.steps) {
      beyond += s.kind == step_kind::beyond;
      named_trace += s.kind == step_kind::trace && s.points.size() == 2 &&
                     p.lines[static_cast<std::size_t>(s.line)].name != "PX";
    }
  }
  EXPECT_EQ(faults, 0);
  // The mix reaches what the rules are about.
  EXPECT_GT(singular, 0) << figure;
  EXPECT_GT(beyond, 0) << figure;
  EXPECT_GT(named_trace, 0) << figure;
}

TEST(NarrationRules, CubeRandomTriples) { rules_over_seeded_triples(cube_model(), "cube", 7); }
TEST(NarrationRules, TetrahedronRandomTriples) { rules_over_seeded_triples(tetra_model(), "tetrahedron", 8); }

}  // namespace
}  // namespace construct
