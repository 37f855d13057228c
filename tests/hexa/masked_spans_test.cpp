// The keyboard-masked sections of the cube program, each at exactly its span: every section
// of the whole run with the call before its 02h write, its first and last call and the call
// after its 00h write; and a Ctrl+C typed inside the one span that lasts (the face cursor's
// motion) opening the box right after the span's 00h write.
#include <gtest/gtest.h>

#include "tests/hexa/hexa_run.h"

namespace hexa_test {
namespace {

// '*' stands for one word (a coordinate that follows from the fonts' metrics).
bool matches(const std::string& pattern, const std::string& call) {
  std::size_t p = 0, c = 0;
  while (p < pattern.size() && c < call.size()) {
    if (pattern[p] == '*') {
      while (c < call.size() && call[c] != ' ') ++c;
      ++p;
    } else if (pattern[p++] != call[c++]) {
      return false;
    }
  }
  return p == pattern.size() && c == call.size();
}

struct Span {
  std::string before, first, last, after;
  int calls;  // calls inside; 0 when it follows from the cursor's path
};

struct Found {
  std::string before, first, last, after;
  int calls;
};

std::vector<Found> sections(const std::vector<Call>& t) {
  std::vector<Found> out;
  for (std::size_t i = 1; i < t.size(); ++i) {
    if (t[i].call != "outportb 33 2") continue;
    std::size_t j = i + 1;
    while (j < t.size() && t[j].call != "outportb 33 0") ++j;
    if (j + 1 >= t.size() || j == i + 1) break;
    out.push_back({t[i - 1].call, t[i + 1].call, t[j - 1].call, t[j + 1].call, static_cast<int>(j - i - 1)});
    i = j;
  }
  return out;
}

const char* const kDrawingWindow = "setviewport 4 10 630 350 1";

void add_tkey(std::vector<Span>& s) {
  for (int i = 0; i < 4; ++i) {
    s.push_back({i == 0 ? "rectangle 150 430 500 455" : "delay 200", "setfillstyle 1 5", "floodfill 305 435 12",
                 "outportb 33 2", 2});
    s.push_back({"outportb 33 0", "setcolor 14", "outtextxy 152 431 нажмите любую клавишу!", "delay 200", 2});
    s.push_back({"delay 200", "setfillstyle 1 0", "floodfill 305 435 12", "delay 200", 2});
  }
}

// A panel page: the clearing of cleawind (its frame unmasked), then the text style, colour
// and lines.
void add_page(std::vector<Span>& s, const std::string& before, const std::string& style,
              const std::string& last_line, int calls) {
  s.push_back({before, "setviewport 4 356 630 470 1", "floodfill 6 3 13", "setcolor 13", 4});
  s.push_back({"rectangle 0 0 626 114", style, last_line, kDrawingWindow, calls});
}

void add_tkey1(std::vector<Span>& s) {
  s.push_back({"settextstyle 3 0 2", "setcolor 12", "outtextxy 109 15                         ЛЮБАЯ КЛАВИША",
               "outportb 33 2", 6});
}

std::vector<Span> expected_spans() {
  struct Task {
    const char* a;
    const char* c;
    std::string last_put;
  };
  const Task tasks[3] = {{"outtextxy 305 142 A", "outtextxy 365 252 C", "putimage 346 246 1"},
                         {"outtextxy 385 167 A", "outtextxy 345 217 C", "putimage 326 211 1"},
                         {"outtextxy 320 182 A", "outtextxy 345 232 C", "putimage 326 226 1"}};
  const std::string ftxt1_last = "outtextxy 23 * мер грани ( цифры 1..6 ) .";
  const std::string ftxt2_last = "outtextxy 23 *  основания куба  ( СЛЕД СЕКУЩЕЙ ПЛОСКОСТИ ).";
  std::vector<Span> s;
  for (int ind = 0; ind < 3; ++ind) {
    add_tkey(s);
    add_page(s, kDrawingWindow, "settextstyle 1 0 3", ftxt1_last, 11);
    s.push_back({kDrawingWindow, "setcolor 5", "outtextxy 18 242   ЗАДН. ГРАНЬ", "outportb 33 2", 35});  // icon1
    s.push_back({"outportb 33 0", "setcolor 14", tasks[ind].last_put, "setcolor 3", 0});                // kursor
    s.push_back({"setcolor 15", tasks[ind].a, tasks[ind].c, "delay 500", 3});                            // ftxt_p
    s.push_back({"delay 500", "setcolor 5", "rectangle 15 90 180 270", "delay 1000", 6});                // icon2
    add_tkey1(s);
    add_page(s, "outportb 33 0", "settextstyle 3 0 2", ftxt2_last, 7);
    if (ind == 0) {
      add_page(s, "delay 800", "settextstyle 3 0 2",
               "outtextxy 20 4   Через т. A проведем прямую S1S параллельную прямой  PX .", 4);
      add_page(s, "line 287 152 367 135", "settextstyle 3 0 2",
               "outtextxy 20 * плоскости одной грани. Получим очередные точки сечения.", 7);
      add_page(s, "delay 1000", "settextstyle 3 0 2", "outtextxy 20 *   Получим очередные точки сечения на ребрах куба.", 7);
      s.push_back({"setfillstyle 7 9", "floodfill 313 215 2", "floodfill 313 215 2", "setcolor 15", 1});
    } else if (ind == 1) {
      add_page(s, "delay 1110", "settextstyle 3 0 2", "outtextxy 20 *  собой.", 8);
      add_page(s, "delay 1000", "settextstyle 3 0 2", "outtextxy 20 * грани.", 7);
      s.push_back({"setfillstyle 7 9", "floodfill 336 201 2", "floodfill 336 201 2", "setcolor 15", 1});
    } else {
      add_page(s, "delay 900", "settextstyle 3 0 2", "outtextxy 20 *  собой.", 8);
      s.push_back({"setfillstyle 7 9", "floodfill 316 213 2", "floodfill 316 213 2", "setcolor 15", 1});
    }
    add_tkey1(s);
    s.push_back({"outportb 33 0", "setfillstyle 1 0", "floodfill 105 15 13", "setcolor 0", 2});      // txtclea1
    s.push_back({"rectangle 100 13 530 70", "setfillstyle 1 6", "outtextxy * 33  F10", "delay 600", 14});  // txtesc
  }
  return s;
}

TEST(MaskedSpans, EverySectionOfTheRunAtItsSpan) {
  const std::vector<Found> got = sections(plain_run().trace);
  const std::vector<Span> want = expected_spans();
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) {
    const std::string where = "section " + std::to_string(k) + " (" + want[k].first + ")";
    EXPECT_TRUE(matches(want[k].before, got[k].before)) << where << ": before " << got[k].before;
    EXPECT_TRUE(matches(want[k].first, got[k].first)) << where << ": first " << got[k].first;
    EXPECT_TRUE(matches(want[k].last, got[k].last)) << where << ": last " << got[k].last;
    EXPECT_TRUE(matches(want[k].after, got[k].after)) << where << ": after " << got[k].after;
    if (want[k].calls > 0) {
      EXPECT_EQ(got[k].calls, want[k].calls) << where;
    }
  }
}

TEST(MaskedSpans, CtrlCTypedInTheCursorSpanOfEachTaskWaitsForItsEnd) {
  // A time inside each task's cursor span, the span's end in the run without keys, the N.
  struct Case {
    long typed, span_end, answer;
  };
  const Case cases[] = {{1700, 3408, 3500}, {21500, 22528, 22600}, {38000, 38798, 38900}};
  for (const Case& c : cases) {
    const std::string keys = std::to_string(c.typed) + ":ctrl+c " + std::to_string(c.answer) + ":n";
    const ProgramRun r = run_hexa(keys);
    ASSERT_EQ(r.status, 0) << keys << ": " << r.err;
    const long first = find_call(r.trace, "gettextsettings");
    ASSERT_GE(first, 1) << keys;
    EXPECT_EQ(r.trace[static_cast<std::size_t>(first - 1)], (Call{c.span_end, "outportb 33 0"})) << keys;
    // The Ctrl press's run of the handler (7 calls), then the C's up to the box's save.
    EXPECT_EQ(find_call(r.trace, "getimage 168 4 482 72"), first + 7 + 8) << keys;
    EXPECT_EQ(calls(main_flow(r.trace)), calls(plain_run().trace)) << keys;
  }
}

}  // namespace
}  // namespace hexa_test
