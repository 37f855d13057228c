// The trace file: opened for appending, each line handed to the kernel in one write() so
// that the lines of a launcher and its children interleave whole.
//
// Depends on: POSIX open/write.
#include "platform/host/trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace korvelin {

TraceFile::~TraceFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool TraceFile::open(const std::string& path, std::string* error) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    if (error) *error = "cannot open the trace file " + path + " for appending: " + std::strerror(errno);
    return false;
  }
  return true;
}

void TraceFile::write_line(std::string_view line) {
  if (fd_ < 0) return;
  std::string whole(line);
  whole += '\n';
  // A trace is a diagnostic: a full disk must not end the lesson, so a failed write is dropped.
  while (::write(fd_, whole.data(), whole.size()) < 0 && errno == EINTR) {
  }
}

}  // namespace korvelin
