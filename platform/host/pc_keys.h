// The keyboard as the host meets it, in one table: the PC keyboard's keys as a window or a
// page reports them (by USB HID usage, the numbers of SDL's scancodes, and by the web's
// KeyboardEvent.code name), each with its PC scan code (set 1) and its key script name; then
// the keys' bindings: the teacher's controls, the window's and the page's own keys, and the
// programs' keys the README names. The window, the page, the key script, the strip's help and
// the README's key tables are all read from here.
//
// Depends on: controls.h (the host actions).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/controls.h"

namespace korvelin {

struct PcKey {
  int usage;                  // USB HID usage on the keyboard page
  std::string_view web_code;  // KeyboardEvent.code; empty where the page reports another key
  std::string_view script;    // the key script's name; empty: none
  std::uint8_t make;          // the make code (the release code is make | 0x80); 0: Pause
  bool e0;                    // an extended key: E0 before its make and its release code
};

// Pause and Ctrl+Break send these at the press only, and do not repeat.
inline constexpr std::uint8_t kPauseCodes[] = {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5};
inline constexpr std::uint8_t kCtrlBreakCodes[] = {0xE0, 0x46, 0xE0, 0xC6};

inline constexpr PcKey kPcKeys[] = {
    {0x29, "Escape", "esc", 0x01, false},
    {0x1E, "Digit1", "1", 0x02, false},
    {0x1F, "Digit2", "2", 0x03, false},
    {0x20, "Digit3", "3", 0x04, false},
    {0x21, "Digit4", "4", 0x05, false},
    {0x22, "Digit5", "5", 0x06, false},
    {0x23, "Digit6", "6", 0x07, false},
    {0x24, "Digit7", "7", 0x08, false},
    {0x25, "Digit8", "8", 0x09, false},
    {0x26, "Digit9", "9", 0x0A, false},
    {0x27, "Digit0", "0", 0x0B, false},
    {0x2D, "Minus", "", 0x0C, false},
    {0x2E, "Equal", "", 0x0D, false},
    {0x2A, "Backspace", "backspace", 0x0E, false},
    {0x2B, "Tab", "tab", 0x0F, false},
    {0x14, "KeyQ", "q", 0x10, false},
    {0x1A, "KeyW", "w", 0x11, false},
    {0x08, "KeyE", "e", 0x12, false},
    {0x15, "KeyR", "r", 0x13, false},
    {0x17, "KeyT", "t", 0x14, false},
    {0x1C, "KeyY", "y", 0x15, false},
    {0x18, "KeyU", "u", 0x16, false},
    {0x0C, "KeyI", "i", 0x17, false},
    {0x12, "KeyO", "o", 0x18, false},
    {0x13, "KeyP", "p", 0x19, false},
    {0x2F, "BracketLeft", "", 0x1A, false},
    {0x30, "BracketRight", "", 0x1B, false},
    {0x28, "Enter", "enter", 0x1C, false},
    {0xE0, "ControlLeft", "ctrl", 0x1D, false},
    {0x04, "KeyA", "a", 0x1E, false},
    {0x16, "KeyS", "s", 0x1F, false},
    {0x07, "KeyD", "d", 0x20, false},
    {0x09, "KeyF", "f", 0x21, false},
    {0x0A, "KeyG", "g", 0x22, false},
    {0x0B, "KeyH", "h", 0x23, false},
    {0x0D, "KeyJ", "j", 0x24, false},
    {0x0E, "KeyK", "k", 0x25, false},
    {0x0F, "KeyL", "l", 0x26, false},
    {0x33, "Semicolon", "", 0x27, false},
    {0x34, "Quote", "", 0x28, false},
    {0x35, "Backquote", "", 0x29, false},
    {0xE1, "ShiftLeft", "shift", 0x2A, false},
    {0x31, "Backslash", "", 0x2B, false},
    {0x32, "", "", 0x2B, false},
    {0x1D, "KeyZ", "z", 0x2C, false},
    {0x1B, "KeyX", "x", 0x2D, false},
    {0x06, "KeyC", "c", 0x2E, false},
    {0x19, "KeyV", "v", 0x2F, false},
    {0x05, "KeyB", "b", 0x30, false},
    {0x11, "KeyN", "n", 0x31, false},
    {0x10, "KeyM", "m", 0x32, false},
    {0x36, "Comma", "", 0x33, false},
    {0x37, "Period", "", 0x34, false},
    {0x38, "Slash", "", 0x35, false},
    {0xE5, "ShiftRight", "", 0x36, false},
    {0x55, "NumpadMultiply", "", 0x37, false},
    {0xE2, "AltLeft", "alt", 0x38, false},
    {0x2C, "Space", "space", 0x39, false},
    {0x39, "CapsLock", "", 0x3A, false},
    {0x3A, "F1", "f1", 0x3B, false},
    {0x3B, "F2", "f2", 0x3C, false},
    {0x3C, "F3", "f3", 0x3D, false},
    {0x3D, "F4", "f4", 0x3E, false},
    {0x3E, "F5", "f5", 0x3F, false},
    {0x3F, "F6", "f6", 0x40, false},
    {0x40, "F7", "f7", 0x41, false},
    {0x41, "F8", "f8", 0x42, false},
    {0x42, "F9", "f9", 0x43, false},
    {0x43, "F10", "f10", 0x44, false},
    {0x53, "NumLock", "", 0x45, false},
    {0x47, "ScrollLock", "", 0x46, false},
    {0x5F, "Numpad7", "", 0x47, false},
    {0x60, "Numpad8", "", 0x48, false},
    {0x61, "Numpad9", "", 0x49, false},
    {0x56, "NumpadSubtract", "", 0x4A, false},
    {0x5C, "Numpad4", "", 0x4B, false},
    {0x5D, "Numpad5", "", 0x4C, false},
    {0x5E, "Numpad6", "", 0x4D, false},
    {0x57, "NumpadAdd", "", 0x4E, false},
    {0x59, "Numpad1", "", 0x4F, false},
    {0x5A, "Numpad2", "", 0x50, false},
    {0x5B, "Numpad3", "", 0x51, false},
    {0x62, "Numpad0", "", 0x52, false},
    {0x63, "NumpadDecimal", "", 0x53, false},
    {0x64, "IntlBackslash", "", 0x56, false},
    {0x44, "F11", "f11", 0x57, false},
    {0x45, "F12", "f12", 0x58, false},
    {0x58, "NumpadEnter", "", 0x1C, true},
    {0xE4, "ControlRight", "rctrl", 0x1D, true},
    {0x54, "NumpadDivide", "", 0x35, true},
    {0xE6, "AltRight", "", 0x38, true},
    {0x4A, "Home", "", 0x47, true},
    {0x52, "ArrowUp", "up", 0x48, true},
    {0x4B, "PageUp", "", 0x49, true},
    {0x50, "ArrowLeft", "left", 0x4B, true},
    {0x4F, "ArrowRight", "right", 0x4D, true},
    {0x4D, "End", "", 0x4F, true},
    {0x51, "ArrowDown", "down", 0x50, true},
    {0x4E, "PageDown", "", 0x51, true},
    {0x49, "Insert", "", 0x52, true},
    {0x4C, "Delete", "", 0x53, true},
    {0xE3, "MetaLeft", "", 0x5B, true},
    {0xE7, "MetaRight", "", 0x5C, true},
    {0x65, "ContextMenu", "", 0x5D, true},
    {0x48, "Pause", "pause", 0x00, false},  // kPauseCodes; with Ctrl, kCtrlBreakCodes
};

// The modifiers of a chord, as bits.
inline constexpr unsigned kCtrl = 1, kShift = 2, kAlt = 4;
// Who takes a binding: the window, the page.
inline constexpr unsigned kWindow = 1, kPage = 2;

// What a bound key does: a teacher's control, the window's or the page's full screen, the
// browser's reload, or a program's key (which the programs read as any PC key: named here
// for the README only).
enum class KeyDoes { host, full_screen, reload, lesson, exercise };

struct KeyBinding {
  std::string_view code{};  // the key, by its KeyboardEvent.code in kPcKeys
  unsigned need = 0;        // the modifiers it needs held
  unsigned refuse = 0;      // the modifiers it needs free; the others may be held or not
  bool strip_only = false;  // taken only while the strip shows: the program's key otherwise
  KeyDoes does = KeyDoes::host;
  unsigned where = kWindow | kPage;
  HostAction action{};       // for KeyDoes::host
  std::string_view label{};  // how the help names the chord; empty: not named
  std::string_view help{};  // the strip's help (Russian); for the teacher's keys
  std::string_view what{};  // the README's text; empty: the line above names this chord too
};

// The host takes the first binding a key matches, at its press; its release and repeats
// then never reach the PC. The help's lines come in this order.
inline constexpr KeyBinding kKeyBindings[] = {
    {.code = "KeyP", .need = kAlt, .refuse = kCtrl, .action = {HostKey::pause}, .label = "Alt+P",
     .help = "пауза / дальше", .what = "pause and resume"},
    {.code = "Pause", .need = kAlt, .action = {HostKey::pause}, .label = "Alt+Pause"},
    {.code = "F11", .need = kCtrl, .action = {HostKey::slower}, .label = "Ctrl+F11",
     .help = "медленнее / быстрее (x0.25 .. x4)", .what = "slower, faster (×0.25, ×0.5, ×1, ×2, ×4)"},
    {.code = "F12", .need = kCtrl, .action = {HostKey::faster}, .label = "Ctrl+F12"},
    {.code = "ArrowRight", .need = kAlt, .action = {HostKey::next}, .label = "Alt+→", .help = "следующая страница",
     .what = "next page or drawing step (in a lesson: the narration's next page, as the pupil's → turns it)"},
    {.code = "ArrowLeft", .need = kAlt, .action = {HostKey::previous}, .label = "Alt+←",
     .help = "предыдущая страница", .what = "previous page or drawing step (in a lesson: as the pupil's ← turns it)"},
    {.code = "Home", .need = kAlt, .action = {HostKey::task_start}, .label = "Alt+Home", .help = "начало этой задачи",
     .what = "start of this task (in a lesson: of the pupil's section)"},
    {.code = "Digit1", .need = kAlt, .refuse = kCtrl, .action = {HostKey::task, 1}, .label = "Alt+1",
     .help = "начало задачи 1, 2, 3", .what = "start of task 1, 2, 3 (in a lesson: of the pupil's section)"},
    {.code = "Digit2", .need = kAlt, .refuse = kCtrl, .action = {HostKey::task, 2}, .label = "Alt+2"},
    {.code = "Digit3", .need = kAlt, .refuse = kCtrl, .action = {HostKey::task, 3}, .label = "Alt+3"},
    {.code = "F5", .need = kCtrl, .refuse = kShift | kAlt, .action = {HostKey::screenshot}, .label = "Ctrl+F5",
     .help = "снимок экрана (PNG)", .what = "a PNG of the screen (the page downloads it)"},
    {.code = "F5", .need = kCtrl | kShift, .action = {HostKey::record}, .label = "Ctrl+Shift+F5",
     .help = "начать / закончить запись (GIF)", .what = "start or stop a GIF (the page makes none)"},
    // X desktops take Ctrl+Alt+F5 for a text console: it records where it arrives.
    {.code = "F5", .need = kCtrl | kAlt, .action = {HostKey::record}},
    {.code = "Enter", .need = kAlt, .does = KeyDoes::full_screen, .label = "Alt+Enter", .help = "полный экран / окно",
     .what = "full screen or window"},
    {.code = "NumpadEnter", .need = kAlt, .does = KeyDoes::full_screen},
    // F1 and Esc are the programs' keys too: the host takes them only while its strip shows.
    {.code = "F1", .strip_only = true, .action = {HostKey::help}, .label = "F1", .help = "эта справка (пока видна строка)",
     .what = "this list (while the strip shows)"},
    {.code = "Escape", .strip_only = true, .action = {HostKey::hide}, .label = "Esc", .help = "скрыть (пока видна строка)",
     .what = "hide the strip (while the strip shows)"},
    {.code = "F11", .does = KeyDoes::full_screen, .where = kPage, .label = "F11", .what = "full screen or the page"},
    // Once no program runs, the browser's own.
    {.code = "F5", .does = KeyDoes::reload, .where = kPage, .label = "F5",
     .what = "the browser's reload, once the program has ended"},
    {.code = "KeyR", .need = kCtrl, .does = KeyDoes::reload, .where = kPage, .label = "Ctrl+R, Ctrl+Shift+R"},

    {.code = "ArrowRight", .does = KeyDoes::lesson, .where = 0, .label = "→",
     .what = "the next page, once its step is drawn"},
    {.code = "Space", .does = KeyDoes::lesson, .where = 0, .label = "Space"},
    {.code = "Enter", .does = KeyDoes::lesson, .where = 0, .label = "ENTER"},
    {.code = "ArrowLeft", .does = KeyDoes::lesson, .where = 0, .label = "←",
     .what = "the page before, as it stood (from the first page: the points to choose again)"},
    {.code = "Backspace", .does = KeyDoes::lesson, .where = 0, .label = "Backspace",
     .what = "while the points are chosen: the last point back"},
    {.code = "F8", .does = KeyDoes::lesson, .where = 0, .label = "F8", .what = "in the closing box: a new section on the same figure"},
    {.code = "F10", .does = KeyDoes::lesson, .where = 0, .label = "F10",
     .what = "back to the chooser (run alone, the program ends with status 0)"},
    {.code = "Escape", .does = KeyDoes::lesson, .where = 0, .label = "Esc", .what = "the exit confirmation"},

    {.code = "Tab", .does = KeyDoes::exercise, .where = 0, .label = "Tab",
     .what = "the next known point, crossing or line, nearest first (framed in red)"},
    {.code = "Tab", .need = kShift, .does = KeyDoes::exercise, .where = 0, .label = "Shift+Tab", .what = "the one before"},
    {.code = "Enter", .does = KeyDoes::exercise, .where = 0, .label = "ENTER", .what = "take the one framed"},
    {.code = "KeyP", .does = KeyDoes::exercise, .where = 0, .label = "P",
     .what = "the perpendicular from the selected point to the base"},
    {.code = "KeyH", .does = KeyDoes::exercise, .where = 0, .label = "H",
     .what = "a hint: the next step of Korvelin's own construction, narrated and drawn"},
    {.code = "Backspace", .does = KeyDoes::exercise, .where = 0, .label = "Backspace", .what = "the last step back"},
    {.code = "F8", .does = KeyDoes::exercise, .where = 0, .label = "F8", .what = "a new exercise on the same figure"},
    {.code = "F10", .does = KeyDoes::exercise, .where = 0, .label = "F10",
     .what = "\"закончить\": back to the chooser (run alone, the program ends with status 0)"},
    {.code = "Escape", .does = KeyDoes::exercise, .where = 0, .label = "Esc", .what = "the exit confirmation"},
};

// The key a window's usage or a page's code names; nullptr for none.
constexpr const PcKey* pc_key_of_usage(int usage) {
  for (const PcKey& k : kPcKeys) {
    if (k.usage == usage) return &k;
  }
  return nullptr;
}
constexpr const PcKey* pc_key_of_code(std::string_view code) {
  for (const PcKey& k : kPcKeys) {
    if (!code.empty() && k.web_code == code) return &k;
  }
  return nullptr;
}

// The binding of the host (`where`: the window or the page) a key takes with `mods` held,
// the host's own keys only (never a program's); nullptr for a key of the PC.
constexpr const KeyBinding* host_binding(std::string_view code, unsigned mods, bool strip_shown, unsigned where) {
  for (const KeyBinding& b : kKeyBindings) {
    if ((b.where & where) && b.code == code && (mods & b.need) == b.need && (mods & b.refuse) == 0 &&
        (strip_shown || !b.strip_only))
      return &b;
  }
  return nullptr;
}

// The lists of keys the help and the README show: the teacher's controls (the window's and
// the page's keys, which the strip's help lists), the page's own, a lesson's, an exercise's.
enum class KeyList { teacher, page, lesson, exercise };
// A list's lines: each a line's chords, joined by ", ", and its texts.
struct KeyLine {
  std::string label;
  std::string_view help, what;
};
std::vector<KeyLine> key_lines(KeyList list);

}  // namespace korvelin
