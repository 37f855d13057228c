// Entering and leaving graphics mode, and the library's error reporting.
#include "korvelin/graphics.h"
#include "platform/machine.h"

namespace korvelin {

// Returns nothing: the outcome waits in graph_error for graphresult, and a failure also overwrites
// the caller's driver number.
void initgraph(int* graphdriver, int* graphmode, const char* pathtodriver) {
  Machine& m = enter("initgraph", graphdriver ? *graphdriver : 0, graphmode ? *graphmode : 0,
                     pathtodriver ? pathtodriver : "");
  const bool vga = graphdriver && (*graphdriver == VGA || *graphdriver == DETECT);
  if (!vga || !graphmode || *graphmode < VGALO || *graphmode > VGAHI) {
    // The driver is judged first, so a bad driver with a bad mode reports the driver. A null
    // pointer counts as a bad value.
    m.graph_error = vga ? grInvalidMode : grInvalidDriver;
  } else if (std::string why; !m.open_display(&why)) {
    // Kept so that grapherrormsg can give the display's own reason for grNotDetected.
    m.display_error = why;
    m.graph_error = grNotDetected;
  } else {
    if (*graphdriver == DETECT) {
      *graphdriver = VGA;
      *graphmode = VGAHI;
    }
    m.graph_error = grOk;
    m.gfx.reset();
    m.graphics_mode = true;
    // -1 stands for no text screen showing; closegraph puts the time here.
    m.text_since_ms = -1;
    m.present(true);
    return;
  }
  // Reached only on failure; the mode number and graphics_mode stay as they were.
  if (graphdriver) *graphdriver = m.graph_error;
}

int graphresult() {
  Machine& m = enter("graphresult");
  // An error from initgraph hides the adapter's, which is then not asked until the next call.
  // Reading clears graph_error, so a program must keep the result if it needs it twice.
  int r = m.graph_error != grOk ? m.graph_error : m.gfx.graphresult();
  m.graph_error = grOk;
  return r;
}

const char* grapherrormsg(int errorcode) {
  Machine& m = enter("grapherrormsg", errorcode);
  switch (errorcode) {
    case grOk: return "No error";
    case grNoInitGraph: return "(BGI) graphics not installed";
    case grNotDetected:
      // This pointer looks into display_error, so it holds only until that string changes.
      return m.display_error.empty() ? "Graphics hardware not detected" : m.display_error.c_str();
    case grFileNotFound: return "Device driver file not found";
    case grInvalidDriver: return "Invalid device driver file";
    case grNoLoadMem: return "Not enough memory to load driver";
    case grNoScanMem: return "Out of memory in scan fill";
    case grNoFloodMem: return "Out of memory in flood fill";
    case grFontNotFound: return "Font file not found";
    case grNoFontMem: return "Not enough memory to load font";
    case grInvalidMode: return "Invalid graphics mode for selected driver";
    case grError: return "Graphics error";
    case grIOerror: return "Graphics I/O error";
    case grInvalidFont: return "Invalid font file";
    case grInvalidFontNum: return "Invalid font number";
    case grInvalidVersion: return "Invalid version number";
    default: return "Unknown graphics error";
  }
}

void closegraph() {
  Machine& m = enter("closegraph");
  if (!m.graphics_mode) return;
  // Taken while graphics mode is still on, before the text screen is cleared and presented.
  m.screenshot("close-", m.now_ms());
  m.graphics_mode = false;
  m.text_since_ms = m.now_ms();
  m.text.clear();
  m.text_copy.new_screen();
  m.present(true);
}

}  // namespace korvelin
