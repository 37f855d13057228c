// The two stroke fonts that the figure programs and the launcher hold linked into themselves
// (the old programs linked the font files in); registerbgifont makes them selectable. Their
// glyphs are the platform's own tables, so an object names just the font number.
//
// Depends on: korvelin/graphics.h.
#include "korvelin/graphics.h"

namespace korvelin {

const bgi_font triplex_font{TRIPLEX_FONT};
const bgi_font sansserif_font{SANS_SERIF_FONT};

}  // namespace korvelin
