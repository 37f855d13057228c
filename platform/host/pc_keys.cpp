// The key bindings' named lines, for the strip's help and the README's key tables.
//
// Depends on: pc_keys.h.
#include "platform/host/pc_keys.h"

namespace korvelin {

namespace {

bool in_list(const KeyBinding& b, KeyList list) {
  switch (list) {
    case KeyList::teacher: return (b.where & kWindow) && (b.does == KeyDoes::host || b.does == KeyDoes::full_screen);
    case KeyList::page: return b.where == kPage;
    case KeyList::lesson: return b.does == KeyDoes::lesson;
    case KeyList::exercise: return b.does == KeyDoes::exercise;
  }
  return false;
}

}  // namespace

std::vector<KeyLine> key_lines(KeyList list) {
  std::vector<KeyLine> lines;
  for (const KeyBinding& b : kKeyBindings) {
    if (!in_list(b, list) || b.label.empty()) continue;
    if (b.what.empty() && !lines.empty()) {
      lines.back().label.append(", ").append(b.label);
    } else {
      lines.push_back({std::string(b.label), b.help, b.what});
    }
  }
  return lines;
}

}  // namespace korvelin
