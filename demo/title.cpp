// The title screen and the introduction at the start of every launcher cycle, each held
// until a key comes or its time runs out.
//
// Depends on: demo.h (clboard), the platform's graphics and DOS services.
#include "demo/demo.h"

namespace demo {

namespace {

int n;               // 0 until the running wait has taken its start time
long time1, time2;   // calendar seconds at the wait's start and at the latest check
int h, y;            // line height and next line of the introduction

const char* const cred1 = "Свободная программа";
const char* const cred2 = "воссоздание учебного пакета для DOS";
const char* const cred6 = "построение сечений куба и тетраэдра";
const char* const cred_mark = "C";
const char* const cred_year = "2026  Korvelin";
const char* const cred10[3] = {
    "Korvelin - свободная программа: ее можно запускать, изучать,",
    "изменять и распространять на условиях свободной лицензии.",
    "Программа поставляется без каких-либо гарантий.",
};

const char* const intro_text[14] = {
    "   Эта программа предназначена для более ",
    "глубокого понимания принципов построения",
    "сечений пространственных фигур. Опираясь ",
    "на соответствующий теоретический материал ",
    "курса геометрии, Вам предоставляется воз- ",
    "можность самостоятельно поставить задачу",
    "на построение, единственным условием ко-",
    "торой является выбор 3-х точек на гранях",
    "фигуры.Лучше всего попытаться решить за- ",
    "дачу на листе бумаги,а на компьютере пов-",
    "торить набор точек и убедиться, что Ваше",
    "решение верно. Решив таким образом 15-20 ",
    "задач, Вы сможете уверенно строить сече-",
    "ния любого многогранника.",
};

}  // namespace

void reset_waits() {
  n = h = y = 0;
  time1 = time2 = 0;
}

// The key that ends the wait stays in the buffer for the next screen to deal with. The
// start time is taken once, so a confirmation answered with N does not lengthen the wait.
void wait_key(long limit) {
  n = 0;
  for (;;) {
    if (kbhit()) return;
    if (n == 0) {
      time1 = time(nullptr);
      n = 1;
    }
    time2 = time(nullptr);
    if (time2 - time1 > limit) return;
  }
}

void title() {
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
  setcolor(LIGHTBLUE);
  outtextxy(45, 50, cred1);
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
  setcolor(GREEN);
  outtextxy(20, 75, cred2);
  setcolor(YELLOW);
  line(0, 100, 650, 100);
  line(80, 104, 570, 104);
  line(160, 108, 490, 108);
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 1);
  setcolor(LIGHTRED);
  outtextxy(70, 150, "          Учебная программа по геометрии");
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 5);
  setcolor(LIGHTCYAN);
  outtextxy(20, 200, "КОРВЕЛИН");
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
  setcolor(LIGHTMAGENTA);
  outtextxy(100, 290, cred6);
  circle(76, 380, 15);
  setcolor(WHITE);
  outtextxy(70, 370, cred_mark);
  outtextxy(120, 370, cred_year);
  setcolor(YELLOW);
  line(0, 400, 650, 400);
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 1);
  setcolor(WHITE);
  outtextxy(10, 410, cred10[0]);
  outtextxy(10, 425, cred10[1]);
  outtextxy(10, 440, cred10[2]);
  wait_key(15);
}

void intro() {
  setcolor(RED);
  rectangle(120, 90, 570, 440);
  setfillstyle(SOLID_FILL, BROWN);
  floodfill(300, 200, RED);
  setcolor(WHITE);
  rectangle(100, 70, 550, 420);
  setfillstyle(SOLID_FILL, RED);
  floodfill(300, 200, WHITE);
  settextstyle(SMALL_FONT, HORIZ_DIR, 7);
  h = textheight("Л");
  // Keys and ticks wait until the page is written.
  disable();
  setcolor(WHITE);
  y = 75;
  for (const char* line_text : intro_text) {
    outtextxy(105, y, line_text);
    y += h;
  }
  setcolor(YELLOW);
  outtextxy(105, 75 + 15 * h, "           ЖЕЛАЕМ УСПЕХА !");
  enable();
  clboard();
  wait_key(25);
}

}  // namespace demo
