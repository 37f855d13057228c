// Programs run in the background for the hardening tests: started with their standard
// output on a terminal of their own (a pseudo-terminal) or in a file, signalled, waited for
// with a time limit, and their process tree looked at through /proc.
//
// Depends on: POSIX (posix_spawn, posix_openpt, waitpid), Linux's /proc.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace harden {

class Process {
 public:
  enum class Output { file, terminal };
  // Starts path with args; env holds "NAME=value" entries added to the test's environment,
  // less its KORVELIN_ variables. Standard input is /dev/null, standard error a file.
  Process(const std::string& path, const std::vector<std::string>& args,
          const std::vector<std::string>& env = {}, Output out = Output::file);
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  // One still running is killed (SIGKILL) and reaped.
  ~Process();

  pid_t pid() const { return pid_; }
  bool started() const { return pid_ > 0; }
  // The exit status (128 + signal for a killed one), or nothing when it has not ended
  // within the limit.
  std::optional<int> wait(std::chrono::milliseconds limit);
  void signal(int sig) const;

  // What it wrote to its standard output (from the terminal, with its \r\n) and error.
  std::string output();
  std::string errors() const;
  // The terminal's settings now (Output::terminal only).
  termios terminal() const;

 private:
  pid_t pid_ = -1;
  bool reaped_ = false;
  int master_ = -1, slave_ = -1;  // the pseudo-terminal, for Output::terminal
  std::string dir_;
  std::string out_;               // terminal output read so far
};

// The processes whose parent is pid (from /proc/<pid>/task/*/children).
std::vector<pid_t> children_of(pid_t pid);
// Whether a process (or an unreaped zombie) with that id exists.
bool process_exists(pid_t pid);
// The file name of the executable that process runs ("hexa"), or "" when it cannot be read.
std::string executable_of(pid_t pid);

}  // namespace harden
