// The key table the window, the page and the key script share: each key once by usage, by
// web name and by script name, so that no back end can lose a key to another row; the
// bindings on its keys, the chords each takes, and the help's lines made from them.
#include "platform/host/pc_keys.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/host/strip.h"

namespace korvelin {
namespace {

TEST(PcKeys, EachUsageEachWebNameAndEachScriptNameNamesOneKey) {
  std::set<int> usages;
  // The sets hold views and compare them by their text, so two rows with equal names clash
  // wherever their characters are stored.
  std::set<std::string_view> names, scripts;
  for (const PcKey& k : kPcKeys) {
    // insert() gives false in second when the value is already in the set, so a repeated usage
    // fails here.
    EXPECT_TRUE(usages.insert(k.usage).second) << "usage " << k.usage << " twice";
    // A key may lack a web name or a script name. Those rows are left out of the check, or the
    // second such row would count as a repeat.
    if (!k.web_code.empty()) {
      EXPECT_TRUE(names.insert(k.web_code).second) << k.web_code << " twice";
    }
    if (!k.script.empty()) {
      EXPECT_TRUE(scripts.insert(k.script).second) << k.script << " twice";
    }
    // Pause alone has no make code: it sends its own sequence.
    if (k.web_code == "Pause") {
      EXPECT_EQ(k.make, 0);
    } else {
      // A make code must fit in seven bits, because the keyboard sends a release as the same code
      // with bit 7 set: 0x2E pressed is 0xAE released. Zero is left for Pause.
      EXPECT_TRUE(k.make > 0 && k.make < 0x80) << k.web_code;
    }
  }
}

TEST(PcKeys, TheKeysTheProgramsReadHaveTheirPcCodes) {
  // Each pair is the make code and whether the E0 prefix goes before it. The two Ctrl keys show
  // why both are needed: they share 0x1D and differ only in the prefix.
  const std::map<std::string_view, std::pair<int, bool>> want = {
      {"ControlLeft", {0x1D, false}}, {"ControlRight", {0x1D, true}}, {"KeyC", {0x2E, false}},
      {"KeyY", {0x15, false}},        {"KeyN", {0x31, false}},        {"Enter", {0x1C, false}},
      {"Escape", {0x01, false}},      {"ArrowLeft", {0x4B, true}},    {"ArrowRight", {0x4D, true}},
      {"F8", {0x42, false}},          {"F10", {0x44, false}},         {"Space", {0x39, false}},
  };
  for (const auto& [name, code] : want) {
    const PcKey* found = nullptr;
    for (const PcKey& k : kPcKeys) {
      if (k.web_code == name) found = &k;
    }
    // Stops here when the name is not in the table, since the next lines read through the pointer.
    ASSERT_NE(found, nullptr) << name;
    EXPECT_EQ(found->make, code.first) << name;
    EXPECT_EQ(found->e0, code.second) << name;
  }
}

TEST(KeyBindings, EachIsOnAKeyOfTheTableAndEachHostActionHasItsScriptName) {
  for (const KeyBinding& b : kKeyBindings) {
    EXPECT_NE(pc_key_of_code(b.code), nullptr) << b.code;
    // need and refuse are sets of modifier bits. A bit in both would ask for a modifier to be held
    // and not held at once, so no chord could match.
    EXPECT_EQ(b.need & b.refuse, 0u) << b.label;
    // The page sends a host key by its key script name.
    if (b.does == KeyDoes::host) {
      EXPECT_FALSE(host_event_name(b.action).empty()) << b.label;
    }
    // A program's key is no host's: neither the window nor the page takes it.
    const bool programs = b.does == KeyDoes::lesson || b.does == KeyDoes::exercise;
    // The test is for equality, so it works both ways: a lesson or exercise key must name no host,
    // and a binding of any other kind must name at least one.
    EXPECT_EQ(programs, b.where == 0u) << b.label;
  }
}

TEST(KeyBindings, EachChordIsTakenByTheHostThatHasIt) {
  // One chord and what the lookup must answer. With does empty, no binding may be found and the
  // key goes on to the PC. With does set and action empty, a binding is found but its action is
  // not compared, as for full screen and reload.
  struct Case {
    std::string_view code;
    unsigned mods;
    // Whether the strip is showing. It decides F1, which gives help with the strip and goes to the
    // PC without it.
    bool strip;
    unsigned where;
    std::optional<HostAction> action;  // nullopt: no host action
    std::optional<KeyDoes> does;       // nullopt: the PC's key
  };
  const HostAction pause{HostKey::pause}, record{HostKey::record};
  // Neighbouring rows differ in a modifier or two to mark where a chord ends. Alt+P still pauses
  // with Shift added but not with Ctrl, while Pause accepts Ctrl+Alt and refuses Ctrl alone.
  // Ctrl+F5 takes a screenshot, and adding Shift, Alt or both turns it into recording. Shift+F5
  // reloads on the page. A digit's action also carries the task number.
  const Case cases[] = {
      {"KeyP", kAlt, false, kWindow, pause, KeyDoes::host},
      {"KeyP", kAlt | kShift, false, kPage, pause, KeyDoes::host},
      {"KeyP", kAlt | kCtrl, false, kWindow, {}, {}},
      {"KeyP", 0, false, kWindow, {}, {}},
      {"Pause", kAlt | kCtrl, false, kWindow, pause, KeyDoes::host},
      {"Pause", kCtrl, false, kWindow, {}, {}},
      {"F11", kCtrl, false, kWindow, HostAction{HostKey::slower}, KeyDoes::host},
      {"F11", kCtrl | kAlt, false, kPage, HostAction{HostKey::slower}, KeyDoes::host},
      {"F11", 0, false, kWindow, {}, {}},
      {"F11", kShift, false, kPage, {}, KeyDoes::full_screen},
      {"F12", kCtrl, false, kPage, HostAction{HostKey::faster}, KeyDoes::host},
      {"ArrowRight", kAlt, false, kWindow, HostAction{HostKey::next}, KeyDoes::host},
      {"ArrowRight", kShift, false, kWindow, {}, {}},
      {"ArrowLeft", kAlt | kCtrl, false, kWindow, HostAction{HostKey::previous}, KeyDoes::host},
      {"Home", kAlt, false, kPage, HostAction{HostKey::task_start}, KeyDoes::host},
      {"Digit2", kAlt, false, kWindow, HostAction{HostKey::task, 2}, KeyDoes::host},
      {"Digit3", kAlt | kShift, false, kPage, HostAction{HostKey::task, 3}, KeyDoes::host},
      {"Digit1", kAlt | kCtrl, false, kWindow, {}, {}},
      {"F5", kCtrl, false, kWindow, HostAction{HostKey::screenshot}, KeyDoes::host},
      {"F5", kCtrl | kShift, false, kWindow, record, KeyDoes::host},
      {"F5", kCtrl | kAlt, false, kWindow, record, KeyDoes::host},
      {"F5", kCtrl | kAlt | kShift, false, kPage, record, KeyDoes::host},
      {"F5", 0, false, kWindow, {}, {}},
      {"F5", kShift, false, kPage, {}, KeyDoes::reload},
      {"KeyR", kCtrl | kShift, false, kPage, {}, KeyDoes::reload},
      {"KeyR", kCtrl, false, kWindow, {}, {}},
      {"Enter", kAlt, false, kWindow, {}, KeyDoes::full_screen},
      {"NumpadEnter", kAlt, false, kPage, {}, KeyDoes::full_screen},
      {"Enter", 0, false, kWindow, {}, {}},
      {"F1", 0, true, kWindow, HostAction{HostKey::help}, KeyDoes::host},
      {"F1", 0, false, kWindow, {}, {}},
      {"Escape", kShift, true, kPage, HostAction{HostKey::hide}, KeyDoes::host},
      {"Escape", 0, false, kPage, {}, {}},
      {"Tab", 0, true, kWindow, {}, {}},
      {"KeyH", 0, false, kPage, {}, {}},
  };
  for (const Case& c : cases) {
    const KeyBinding* b = host_binding(c.code, c.mods, c.strip, c.where);
    const std::string what = std::string(c.code) + " mods " + std::to_string(c.mods) + (c.strip ? " strip" : "") +
                             (c.where == kPage ? " page" : " window");
    // Finding a binding and expecting one must agree. Past the null check below, does is therefore
    // known to hold a value and can be read.
    ASSERT_EQ(b != nullptr, c.does.has_value()) << what;
    if (b == nullptr) continue;
    EXPECT_EQ(b->does, *c.does) << what;
    if (c.action) {
      EXPECT_EQ(b->action, *c.action) << what;
    }
  }
}

TEST(KeyBindings, TheHelpListsTheTeachersKeysAsEver) {
  // The texts line up by characters, not bytes: the arrow takes three bytes in UTF-8 but one
  // column, so padding counted in bytes would shift those two lines.
  const std::vector<std::string> want = {
      "Клавиши учителя (программа их не видит)",
      "",
      "Alt+P, Alt+Pause     пауза / дальше",
      "Ctrl+F11, Ctrl+F12   медленнее / быстрее (x0.25 .. x4)",
      "Alt+→                следующая страница",
      "Alt+←                предыдущая страница",
      "Alt+Home             начало этой задачи",
      "Alt+1, Alt+2, Alt+3  начало задачи 1, 2, 3",
      "Ctrl+F5              снимок экрана (PNG)",
      "Ctrl+Shift+F5        начать / закончить запись (GIF)",
      "Alt+Enter            полный экран / окно",
      "F1                   эта справка (пока видна строка)",
      "Esc                  скрыть (пока видна строка)",
  };
  EXPECT_EQ(help_lines(), want);
  // The README's lines are the same chords, each with its English text.
  const std::vector<KeyLine> lines = key_lines(KeyList::teacher);
  // The heading and the blank line under it have no chord, which accounts for the two extra lines.
  // The sizes must agree before the loop reads want[i + 2].
  ASSERT_EQ(lines.size() + 2, want.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The space after the label makes it match whole: "Alt+P" alone would fail against "Alt+P,
    // Alt+Pause", as a comma follows it there.
    EXPECT_TRUE(want[i + 2].starts_with(lines[i].label + " ")) << lines[i].label;
    EXPECT_FALSE(lines[i].what.empty()) << lines[i].label;
  }
}

TEST(KeyBindings, ThePagesAndTheProgramsListsJoinTheChordsOfALine) {
  const std::vector<KeyLine> page = key_lines(KeyList::page), lesson = key_lines(KeyList::lesson);
  // Exactly two lines are expected, and this must hold before the second one is read.
  ASSERT_EQ(page.size(), 2u);
  EXPECT_EQ(page[1].label, "F5, Ctrl+R, Ctrl+Shift+R");
  ASSERT_FALSE(lesson.empty());
  // Chords that do the same thing share one line, joined by a comma and a space in a fixed order,
  // so reordering the bindings may change this label.
  EXPECT_EQ(lesson[0].label, "→, Space, ENTER");
  for (const KeyList list : {KeyList::lesson, KeyList::exercise}) {
    for (const KeyLine& l : key_lines(list)) EXPECT_TRUE(l.help.empty()) << l.label;  // the strip names none
  }
}

}  // namespace
}  // namespace korvelin
