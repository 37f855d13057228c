// The trace, the screenshots' and recordings' names and files, and errors said once.
#include "platform/outputs.h"

#include <cstdio>

#include "platform/graphics/graphics.h"
#include "platform/host/output_files.h"
#include "platform/host/png.h"

namespace korvelin {

// Builds output names from the program, run number and machine time, and feeds frames to two GIF
// recorders, one for the run or its current task and one for the record key. Both can run at once,
// each with its own start time. Failures are printed to standard error, not thrown, and an empty
// trace option leaves the trace unopened.
Outputs::Outputs(std::string program, const RunOptions& opts)
    : program_(std::move(program)),
      run_number_(opts.run),
      shots_dir_(opts.shots),
      record_dir_(opts.record),
      record_tasks_(opts.record_tasks) {
  if (opts.trace.empty()) return;
  if (std::string error; !trace_.open(opts.trace, &error)) say(error);
}

void Outputs::say(const std::string& error) const { std::fprintf(stderr, "%s: %s\n", program_.c_str(), error.c_str()); }

std::string Outputs::file_stem() const { return program_ + "-" + std::to_string(run_number_) + "-"; }

void Outputs::trace(long ms, std::string_view call, std::string_view args) {
  std::string line = program_;
  line += '#';
  line += std::to_string(run_number_);
  line += ' ';
  line += std::to_string(ms);
  line += ' ';
  line += call;
  line += args;
  trace_.write_line(line);
}

std::string Outputs::shot_path(std::string_view tag, bool text_screen, long ms) const {
  if (shots_dir_.empty()) return {};
  std::string path = shots_dir_ + "/" + file_stem();
  if (text_screen) path += "text-";
  path += tag;
  return path + name_ms(ms) + ".png";
}

std::string Outputs::key_shot_path(long ms) const {
  return (shots_dir_.empty() ? std::string(".") : shots_dir_) + "/" + file_stem() + "key-" + name_ms(ms) + ".png";
}

void Outputs::write_png(const std::string& path, std::span<const std::uint8_t> pixels, int width, int height) {
  if (std::string error; !write_new_png(path, pixels, width, height, &error) && !shot_error_said_) {
    // Stays set for the life of this object, so a folder that cannot be written gives one message,
    // not one for each screenshot.
    shot_error_said_ = true;
    say(error);
  }
}

bool Outputs::start(Recording& r, const std::string& path, long at_ms) {
  std::string error;
  // Frames and the end are timed from here: in a recording started at 5000, a frame at 5200 is
  // passed on as 200.
  r.origin_ms = at_ms;
  if (r.gif.open(path, kScreenWidth, kScreenHeight, &error)) return true;
  say(error);
  return false;
}

void Outputs::start_run_recording(long at_ms) {
  // The run's name stays without the "-" the stem ends with: <program>-<run>.gif.
  start(run_, record_dir_ + "/" + program_ + "-" + std::to_string(run_number_) + ".gif", at_ms);
}

void Outputs::start_task_recording(int task, long at_ms) {
  // The run and its tasks share one recorder, so the file before is closed at the very time the
  // next begins. With nothing open, stop does nothing.
  stop(Rec::run, at_ms);
  start(run_, record_dir_ + "/" + file_stem() + "task" + std::to_string(task) + ".gif", at_ms);
}

bool Outputs::start_key_recording(long ms, long at_ms) {
  const std::string dir = !record_dir_.empty() ? record_dir_ : !shots_dir_.empty() ? shots_dir_ : ".";
  return start(key_, dir + "/" + file_stem() + "key-" + name_ms(ms) + ".gif", at_ms);
}

void Outputs::frame(std::span<const std::uint8_t> picture, long at_ms) {
  for (Recording* r : {&run_, &key_}) {
    // The two origins differ, so the same picture usually carries a different time in each file.
    if (r->gif.is_open()) r->gif.frame(picture, at_ms - r->origin_ms);
  }
}

void Outputs::stop(Rec which, long at_ms) {
  Recording& r = of(which);
  if (!r.gif.is_open()) return;
  if (std::string error; !r.gif.close(at_ms - r.origin_ms, &error)) say(error);
}

}  // namespace korvelin
