// The trace file: one line per platform call, appended whole so that the lines of several
// processes writing the same file never tear.
#pragma once

#include <string>
#include <string_view>

namespace korvelin {

class TraceFile {
 public:
  TraceFile() = default;
  TraceFile(const TraceFile&) = delete;
  TraceFile& operator=(const TraceFile&) = delete;
  ~TraceFile();

  // Opens path for appending (creating it). False with a one-line reason on failure.
  bool open(const std::string& path, std::string* error);
  bool is_open() const { return fd_ >= 0; }
  // Appends one line; a newline is added.
  void write_line(std::string_view line);

 private:
  int fd_ = -1;
};

}  // namespace korvelin
