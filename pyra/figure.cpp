// What the tetrahedron program does differently from the cube program in the shared
// foundation: its tables.
//
// Depends on: foundation/figure.h.
#include "pyra/pyra.h"

namespace pyra {

namespace {
// The four faces; the bottom face's label is held longest.
const face_row tetra_faces[] = {
    {"1-", "  ЛЕВАЯ. ГРАНЬ", "1-ЛЕВАЯ ГРАНЬ", LIGHTBLUE, 600},
    {"2-", "  ПРАВ. ГРАНЬ", "2-ПРАВ. ГРАНЬ", GREEN, 600},
    {"3-", "  ЗАДН. ГРАНЬ", "3-ЗАДН. ГРАНЬ", MAGENTA, 600},
    {"4-", "  НИЖН. ГРАНЬ", "4-НИЖН. ГРАНЬ", RED, 1100},
};
}  // namespace

const figure_table fig = {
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
    .faces = tetra_faces,
    .cursor_masks = cursor_masking::after_image_taken,
    .cursor_tip = {250, 150},
};

const lesson_table lesson_fig = {
    .instructions = ftxt1_lesson,
    .draw_figure = draw_tetrahedron,
    .figure_letters = figure_letters,
    .model = tetra_model,
};

}  // namespace pyra
