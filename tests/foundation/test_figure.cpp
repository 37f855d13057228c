// The table the foundation's tests run with: the tetrahedron program's column (the cube
// program's column is tested through hexa's own tests), so that both sides of every
// difference are covered between the two suites. Given before any test runs, as a program
// gives its own at start, with the point choice's test's lesson tables.
#include "foundation/start.h"

namespace found {

namespace {
const face_row test_faces[] = {
    {"1-", "  ЛЕВАЯ. ГРАНЬ", "1-ЛЕВАЯ ГРАНЬ", LIGHTBLUE, 600},
    {"2-", "  ПРАВ. ГРАНЬ", "2-ПРАВ. ГРАНЬ", GREEN, 600},
    {"3-", "  ЗАДН. ГРАНЬ", "3-ЗАДН. ГРАНЬ", MAGENTA, 600},
    {"4-", "  НИЖН. ГРАНЬ", "4-НИЖН. ГРАНЬ", RED, 1100},
};
const figure_table test_fig = {
    .parallel_below = 0.000001,
    .saves_text_style = false,
    .ack_port61 = false,
    .hold = poll_hold::interrupts_off,
    .ctrl1_on_n = false,
    .clip_after_n = 0,
    .panel_colour = DARKGRAY,
    .panel_masks = panel_masking::per_routine,
    .key_f8 = "  F8",
    .key_f10 = "  F10",
    .faces = test_faces,
    .cursor_masks = cursor_masking::after_image_taken,
    .cursor_tip = {250, 150},
};

}  // namespace

extern const lesson_table flat_lesson;

namespace {
[[maybe_unused]] const bool given = (start_figure(test_fig, flat_lesson), true);
}  // namespace

}  // namespace found
