// Child programs: the launcher's system() runs a sibling executable directly, no shell.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvelin {

// What a launcher does while its child draws into the launcher's window (child_screen.h).
class ChildWatch {
 public:
  virtual ~ChildWatch() = default;
  // The channel end the child inherits as descriptor kChannelFd.
  virtual int child_end() const = 0;
  // The child has started with its end: the launcher's copy of it goes, so that the
  // channel hangs up when the child closes its end.
  virtual void spawned() = 0;
  // The launcher's end, watched while the child runs.
  virtual int fd() const = 0;
  // Takes what the child sent: empty, or why the child is at fault. *hung_up: the child
  // closed its end.
  virtual std::string take_messages(bool* hung_up) = 0;
  // Called about every 16 ms: the window's events go to the child. *closed: the user has
  // closed the window. Returns empty, or why the child is at fault (it does not read).
  virtual std::string tick(bool* closed) = 0;
};

// Starts the program of that bare name from the directory of the running executable (never
// the current directory or PATH), with extra_env ("NAME=value") added to the environment,
// waits for it and returns its exit status. A name that is not a bare name, or a child that
// cannot be started or does not end normally, returns non-zero and writes one line to stderr.
// With a watch, the child gets its channel end; a child at fault on the channel, one that
// does not read it, or one that closes it and goes on, is stopped and counts as one that
// could not start (127). SIGINT, SIGTERM and SIGHUP are passed on to the child; one that has
// not ended 2 s later is stopped with a line, and 128 + the signal is returned all the same.
int run_child(std::string_view name, const std::vector<std::string>& extra_env, ChildWatch* watch = nullptr);

}  // namespace korvelin
