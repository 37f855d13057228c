// What the cube program does differently from the tetrahedron program in the shared
// foundation: its tables.
//
// Depends on: foundation/figure.h.
#include "hexa/hexa.h"

namespace hexa {

namespace {
const face_row cube_faces[] = {
    {"1-", "  ФРОНТ. ГРАНЬ", "1-ФРОНТ. ГРАНЬ", LIGHTBLUE, 0},
    {"2-", "  ЛЕВАЯ ГРАНЬ", "2-ЛЕВАЯ ГРАНЬ", GREEN, 0},
    {"3-", "  ВЕРХ. ГРАНЬ", "3-ВЕРХ. ГРАНЬ", MAGENTA, 0},
    {"4-", "  ПРАВ. ГРАНЬ", "4-ПРАВ. ГРАНЬ", RED, 0},
    {"5-", "  НИЖН. ГРАНЬ", "5-НИЖН. ГРАНЬ", CYAN, 0},
    {"6-", "  ЗАДН. ГРАНЬ", "6-ЗАДН. ГРАНЬ", YELLOW, 0},
};
}  // namespace

const figure_table fig = {
    .parallel_below = 0,
    .saves_text_style = true,
    .ack_port61 = true,
    .hold = poll_hold::masked_section,
    .ctrl1_on_n = true,
    .clip_after_n = 1,
    .panel_colour = GREEN,
    .panel_masks = panel_masking::per_step,
    .key_f8 = " F8",
    .key_f10 = " F10",
    .faces = cube_faces,
    .cursor_masks = cursor_masking::from_start,
    .cursor_tip = {240, 200},
};

const lesson_table lesson_fig = {
    .instructions = ftxt1,
    .draw_figure = draw_cube,
    .figure_letters = {},
    .model = cube_model,
};

}  // namespace hexa
