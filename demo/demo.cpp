// The launcher's cycle: the title screens, a chooser run and hexa; after hexa a shorter
// chooser run and pyra; then everything again, for ever. The program ends only through the
// exit confirmation or a graphics start that fails.
//
// Depends on: demo.h (the screens, the chooser, the break keys), the platform.
#include "demo/demo.h"

namespace demo {

int inv_k;
int grmode;

namespace {
int graphdriver, graphmode;  // VGA, VGAHI, set once at the start
int errorcod;                // graphresult after the latest initgraph
}  // namespace

void reset_graph() { graphdriver = graphmode = errorcod = 0; }

void start_graph() {
  initgraph(&graphdriver, &graphmode, " ");
  errorcod = graphresult();
  if (errorcod != grOk) {
    printf("error%su", grapherrormsg(errorcod));
    exit(1);
  }
  grmode = 1;
}

namespace {

void stop_graph() {
  closegraph();
  grmode = 0;
}

}  // namespace

// Runs a figure program from text mode and returns its status; 0 means it ran through.
int load(const char* program) {
  stop_graph();
  textcolor(LIGHTBLUE);
  gotoxy(30, 15);
  cprintf("ЖДИТЕ ! ИДЕТ ЗАГРУЗКА.");
  return system(program);
}

void title_screens() {
  ref = getvect(0x23);
  setvect(0x23, newCB);
  registerbgifont(triplex_font);
  registerbgifont(sansserif_font);
  start_graph();
  ctrl0_c();
  clboard();
  title();
  cleardevice();
  intro();
  setvect(0x23, ref);
  stop_graph();
}

void main() {
  inv_k = 5;
  grmode = 0;
  graphdriver = VGA;
  graphmode = VGAHI;
  reserve_box();
  clboard();
  if (lesson_mode()) lesson();
  for (;;) {
    title_screens();
    int num_k = chooser();
    while (starts_hexa(num_k)) {
      int status = load("hexa");
      inv_k = inv_k_after(true, status, inv_k);
      if (status != 0) break;
      num_k = chooser();
    }
    // In graphics mode when pyra is next, in text mode after a failed start of hexa.
    ctrl_c();
    if (!starts_hexa(num_k)) inv_k = inv_k_after(false, load("pyra"), inv_k);
    setvect(0x23, ref);
  }
}

}  // namespace demo
