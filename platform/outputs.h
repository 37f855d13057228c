// The run's outputs: its trace, screenshots and GIF recordings (--record, per task, and the
// one the record key starts). They live on across a restart: a seek back neither ends a
// recording nor begins the trace again. Every time given here is a recording's time, machine
// time plus what seeks skipped, so that recordings run on over a seek.
//
// Depends on: host/trace.h, host/recorder.h, host/png.h, host/output_files.h, host/options.h.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/host/options.h"
#include "platform/host/recorder.h"
#include "platform/host/trace.h"

namespace korvelin {

class Outputs {
 public:
  // Opens the trace, and says on standard error when it cannot.
  Outputs(std::string program, const RunOptions& opts);

  bool trace_open() const { return trace_.is_open(); }
  // One call's trace line at machine time ms.
  void trace(long ms, std::string_view call, std::string_view args);

  // DIR/<program>-<run>-[text-]<tag><ms>.png in the shots' folder, or empty when shots are off.
  std::string shot_path(std::string_view tag, bool text_screen, long ms) const;
  // The screenshot key's: in the shots' folder, else the current one.
  std::string key_shot_path(long ms) const;
  // Writes a picture as a new PNG; the first failure is said on standard error.
  void write_png(const std::string& path, std::span<const std::uint8_t> pixels, int width, int height);

  enum class Rec { run, key };
  bool recording(Rec which) const { return of(which).gif.is_open(); }
  // --record's recording of the run, or of one task with --record-tasks.
  void start_run_recording(long at_ms);
  bool records_tasks() const { return record_tasks_ && !record_dir_.empty(); }
  void start_task_recording(int task, long at_ms);
  // The record key's, named after machine time ms: in the recordings' folder, else the
  // shots', else the current one. False when it could not start (said).
  bool start_key_recording(long ms, long at_ms);
  // The screen from then on, into every recording that runs.
  void frame(std::span<const std::uint8_t> picture, long at_ms);
  // Ends a recording, said when that fails.
  void stop(Rec which, long at_ms);

 private:
  struct Recording {
    GifRecorder gif;
    long origin_ms = 0;  // the recording's time at its start
  };
  Recording& of(Rec which) { return which == Rec::run ? run_ : key_; }
  const Recording& of(Rec which) const { return which == Rec::run ? run_ : key_; }
  bool start(Recording& r, const std::string& path, long at_ms);
  std::string file_stem() const;  // <program>-<run>-
  void say(const std::string& error) const;

  std::string program_;
  int run_number_;
  std::string shots_dir_, record_dir_;
  bool record_tasks_;
  TraceFile trace_;
  Recording run_, key_;
  bool shot_error_said_ = false;
};

}  // namespace korvelin
