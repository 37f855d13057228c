// Run options: every option is an environment variable (inherited by child programs) and a
// command-line flag that sets that variable.
//
// Depends on: keyscript.h (the key script is checked here, before anything starts),
// korvelin/dos.h (a lesson's points and the figure program's judge of them).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "korvelin/dos.h"

namespace korvelin {

struct RunOptions {
  enum class Video { window, headless };
  enum class Clock { real, virtual_time };
  Video video = Video::window;   // KORVELIN_VIDEO, --headless
  Clock clock = Clock::real;     // KORVELIN_CLOCK, --fast
  std::string keys;              // KORVELIN_KEYS, --keys: the key script's text
  std::string shots;             // KORVELIN_SHOTS, --shots: screenshot folder, empty for none
  std::string trace;             // KORVELIN_TRACE, --trace: trace file, empty for none
  std::string record;            // KORVELIN_RECORD, --record: recording folder, empty for none
  long cycles = 0;               // KORVELIN_CYCLES, --cycles: launcher cycles, 0 for ever
  int scale = 0;                 // KORVELIN_SCALE, --scale: window scale, 0 to fit the desktop
  bool fullscreen = false;       // KORVELIN_FULLSCREEN, --fullscreen
  int monitor = 1;               // KORVELIN_DISPLAY, --display: the monitor, from 1
  bool lesson = false;           // KORVELIN_MODE=lesson or exercise, --lesson (default demo)
  bool exercise = false;         // KORVELIN_MODE=exercise, --exercise: a lesson the pupil builds
  bool pages_timed = false;      // KORVELIN_PACE=auto, --pace auto: a lesson's pages stand for their
                                 // reading time (default key: each waits for the pupil)
  std::vector<lesson_point> points;  // KORVELIN_POINTS, --points: the first section of a lesson or
                                     // an exercise, or none
  int run = 1;                   // KORVELIN_RUN: this program's start count, set by a launcher
  bool child = false;            // started by a launcher (KORVELIN_RUN was set)
  int channel = -1;              // KORVELIN_CHANNEL: the launcher's window's channel, or -1
  int speed = 4;                 // KORVELIN_SPEED, --speed: quarters of machine time per wall time
  long start_ms = 0;             // KORVELIN_START, --start: machine time to begin at (not children)
  int task = 0;                  // KORVELIN_TASK, --task: task to begin at, 0 for none (not children)
  bool shots_at_pages = false;   // KORVELIN_SHOTS_AT, --shots-at pages: a PNG at each page mark
  bool record_tasks = false;     // KORVELIN_RECORD_TASKS, --record-tasks: one GIF per task
  long stop_ms = -1;             // the page's stop=MS: the started program holds there; -1 never
};

struct OptionsOutcome {
  bool run = false;      // true: start the program with opts
  int status = 0;        // otherwise: exit with this status ...
  std::string message;   // ... after printing this (to stdout for status 0, else stderr)
  RunOptions opts;
};

// Reads the flags (each sets its environment variable, so that children inherit it), then
// the environment. A bad value or an unknown flag gives one line naming it and status 2;
// --help and --version give their text and status 0. Folders and files named by the options
// are checked for writing here, before anything starts (a missing output folder is made,
// with its parents), and nothing is left half-written. Points (KORVELIN_POINTS) are taken
// only by a lesson of a program that judges them (a figure program's judge), and only when
// the judge finds a section through them.
OptionsOutcome read_run_options(std::string_view program, int argc, char** argv, points_judge judge = nullptr);

// A lesson's points as --points, KORVELIN_POINTS and the page's points= parameter give them:
// "F:X,Y;F:X,Y;F:X,Y", three points, each its face's digit (1-9) and a screen pixel (X 0-639,
// Y 0-479) as the key script's click:X,Y. False with a one-line reason when the text is not
// three such points.
bool parse_points(std::string_view text, std::vector<lesson_point>* out, std::string* why);
// The text parse_points reads back as these points.
std::string points_text(std::span<const lesson_point> points);

// The user's words may hold any byte: a control character is shown as \xHH, so that a
// message naming them stays one line.
std::string one_line(std::string_view s);

// One name=value of a page's address, decoded.
struct QueryParameter {
  std::string name, value;
};

// Splits a page address's query ("?a=1&b=x%20y", the "?" optional) into its parameters,
// decoding %XX; a '+' stays a '+' (key chords). False with a one-line reason when an escape
// is malformed.
bool parse_query(std::string_view query, std::vector<QueryParameter>* out, std::string* error);

// The page's options, its query parameters mode, pace, speed, clock, keys, cycles, points and
// stop read as the environment variables would be (children inherit them the same way), then
// the environment; points as read_run_options takes them. A problem is named as the page's
// address gave it ("clock=fast: ..."), status 2.
OptionsOutcome read_query_options(std::string_view program, const std::vector<QueryParameter>& params,
                                  points_judge judge = nullptr);

}  // namespace korvelin
