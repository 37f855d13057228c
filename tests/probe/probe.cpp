// The probe: a small program on the platform alone, so that the machine model can be tested
// before any real program exists. The scenario comes from PROBE_SCENARIO; what it observes
// goes to standard output, one line each.
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "korvelin/program.h"

namespace probe {

using namespace korvelin;
using korvelin::exit, korvelin::printf, korvelin::system, korvelin::time;

interrupt_handler oldvect;
std::vector<unsigned char> box;  // the screen under the box, reserved before the handler runs

// Prints each key event it sees, passing it on to the BIOS first.
void logint() {
  oldvect();
  printf("key %02x\n", inportb(0x60));
}

// Like the figure programs' handler: on C, a box over the screen and a masked poll for Y/N.
void boxint() {
  setvect(9, oldvect);
  oldvect();
  int code = inportb(0x60);
  if (code != 0x2E) {
    setvect(9, boxint);
    return;
  }
  getimage(100, 100, 300, 200, box.data());
  setcolor(MAGENTA);
  rectangle(100, 100, 300, 200);
  outportb(0x21, 2);
  for (;;) {
    code = inportb(0x60);
    printf("poll %02x\n", code);
    if (code == 0x15 || code == 0x31) break;
  }
  outportb(0x21, 0);
  if (code == 0x15) {
    closegraph();
    exit(1);
  }
  setvect(9, boxint);
  putimage(100, 100, box.data(), COPY_PUT);
}

void breakint() { printf("break\n"); }

void start_graphics() {
  int gd = VGA, gm = VGAHI;
  initgraph(&gd, &gm, "");
  int err = graphresult();
  if (err != grOk) {
    printf("graphics error: %s\n", grapherrormsg(err));
    exit(1);
  }
}

// Draws, without waiting, for ms of wall time.
void draw_for(long ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (int i = 0; std::chrono::steady_clock::now() < end; ++i) line(0, i % 480, 639, i % 480);
}

void main() {
  if (const char* run = std::getenv("KORVELIN_RUN")) {  // started by a probe's system()
    printf("child %s\n", run);
    return;
  }
  const char* s = std::getenv("PROBE_SCENARIO");
  std::string scenario = s ? s : "";
  if (scenario == "delays") {  // 60 s of delays, the clock's yardstick
    for (int i = 0; i < 60; ++i) delay(1000);
  } else if (scenario == "delays10") {
    for (int i = 0; i < 10; ++i) delay(1000);
  } else if (scenario == "masked") {  // a key inside a masked section waits for its end
    oldvect = getvect(9);
    setvect(9, logint);
    outportb(0x21, 2);
    delay(500);
    printf("unmask at %ld\n", 0L);
    outportb(0x21, 0);
    delay(500);
    setvect(9, oldvect);
  } else if (scenario == "box") {  // the confirmation: masked polling, Y ends, N resumes
    start_graphics();
    box.resize(imagesize(100, 100, 300, 200));
    oldvect = getvect(9);
    setvect(9, boxint);
    for (int i = 0; i < 10; ++i) {
      setcolor(i + 1);
      line(0, i, 639, i);
      delay(100);
    }
    setvect(9, oldvect);
    closegraph();
  } else if (scenario == "ring") {  // what the BIOS put into the type-ahead ring
    delay(1000);
    for (int c; (c = bdos(6, 0xFF, 0)) != 0 || kbhit();) printf("char %d\n", c);
  } else if (scenario == "clboard") {  // emptying the ring as the programs' clboard does
    delay(1000);
    disable();
    pokeb(0x40, 0x1C, peekb(0x40, 0x1A));
    enable();
    printf("waiting %d\n", kbhit());
  } else if (scenario == "break") {  // kbhit runs vector 23h on Ctrl+C and Ctrl+Break
    setvect(0x23, breakint);
    for (int i = 0; i < 300; ++i) kbhit();
    printf("flags %02x\n", peekb(0x40, 0x17));
  } else if (scenario == "getch") {
    int a = getch();
    int b = getch();
    printf("getch %d %d\n", a, b);
  } else if (scenario == "system") {
    const char* child = std::getenv("PROBE_CHILD");
    for (int i = 0; i < 2; ++i) printf("status %d\n", system(child ? child : "probe"));
  } else if (scenario == "text") {
    textcolor(LIGHTBLUE);
    gotoxy(30, 15);
    cprintf("ЖДИТЕ ! ИДЕТ ЗАГРУЗКА.");
  } else if (scenario == "loading") {  // graphics, then the loading message for 500 ms, then graphics
    start_graphics();
    setcolor(YELLOW);
    line(10, 10, 100, 10);
    delay(100);
    closegraph();
    textcolor(LIGHTBLUE);
    gotoxy(30, 15);
    cprintf("ЖДИТЕ ! ИДЕТ ЗАГРУЗКА.");
    delay(500);
    start_graphics();
    delay(100);
  } else if (scenario == "mouse") {  // the mouse driver's presses, from scripted clicks
    REGPACK r{};
    intr(0x33, &r);
    printf("reset %x %d\n", r.r_ax, r.r_bx);
    delay(1000);
    r = REGPACK{};
    r.r_ax = 5;
    intr(0x33, &r);
    printf("left %d at %d,%d\n", r.r_bx, r.r_cx, r.r_dx);
    r = REGPACK{};
    r.r_ax = 5;
    intr(0x33, &r);
    printf("left %d\n", r.r_bx);
    r = REGPACK{};
    r.r_ax = 5;
    r.r_bx = 1;
    intr(0x33, &r);
    printf("right %d\n", r.r_bx);
  } else if (scenario == "poll") {  // loops that only poll, and one that reads the clock
    while (!kbhit()) {
    }
    printf("key %d\n", getch());
    const long t0 = time(nullptr);
    while (!kbhit() && time(nullptr) - t0 < 2) {
    }
    printf("timed\n");
    while (!kbhit()) {
    }
    printf("never\n");
  } else if (scenario == "schedule") {  // drawing between timed waits, for the real clock
    start_graphics();
    for (int i = 0; i < 50; ++i) {
      draw_for(5);
      delay(20);
    }
    for (int i = 0; i < 100; ++i) {
      draw_for(2);
      pace();
    }
    draw_for(300);
    delay(100);
    getch();
    delay(100);
    closegraph();
  } else if (scenario == "graphics") {
    start_graphics();
    setcolor(YELLOW);
    line(10, 10, 100, 10);
    delay(100);
    closegraph();
  }
}

}  // namespace probe

int main(int argc, char** argv) { return korvelin::run_program({"probe", probe::main}, argc, argv); }
