// The trace file: appended, never truncated, and whole lines from several processes.
#include "platform/host/trace.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run.h"

namespace korvelin {
namespace {

// Checks TraceFile by writing through it and then reading the file back with ordinary streams, so
// the comparisons see what reached the file itself. One test covers appending across two openings,
// one a failed open, and one eight processes writing to the same path at once. lines_of returns no
// lines when the file can't be read, so a missing file shows up as a mismatch.
std::vector<std::string> lines_of(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

TEST(TraceFile, AppendsLinesToWhatIsThere) {
  const std::string path = test::temp_dir() + "/trace";
  // The temporary stream closes at the end of this statement, so the first line is in the file
  // before TraceFile opens it.
  std::ofstream(path) << "demo#1 0 initgraph 9 2  \n";
  {
    TraceFile t;
    EXPECT_FALSE(t.is_open());
    t.write_line("dropped: not open yet");
    std::string error;
    ASSERT_TRUE(t.open(path, &error)) << error;
    EXPECT_TRUE(t.is_open());
    t.write_line("hexa#1 0 setcolor 4");
    t.write_line("hexa#1 12034 line 270 170 370 170");
  }
  TraceFile again;
  ASSERT_TRUE(again.open(path, nullptr));
  again.write_line("hexa#1 12040 exit 0");
  EXPECT_EQ(lines_of(path), (std::vector<std::string>{"demo#1 0 initgraph 9 2  ", "hexa#1 0 setcolor 4",
                                                      "hexa#1 12034 line 270 170 370 170", "hexa#1 12040 exit 0"}));
}

TEST(TraceFile, OpenFailureNamesTheFile) {
  const std::string path = test::temp_dir() + "/missing/trace";
  TraceFile t;
  std::string error;
  EXPECT_FALSE(t.open(path, &error));
  EXPECT_FALSE(t.is_open());
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

TEST(TraceFile, LinesOfSeveralProcessesNeverTear) {
  const std::string path = test::temp_dir() + "/trace";
  constexpr int kProcesses = 8, kLines = 400;
  const std::string payload(300, 'x');  // long lines make a torn write likely if it could happen
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      TraceFile t;
      if (!t.open(path, nullptr)) _exit(1);
      for (int i = 0; i < kLines; ++i) t.write_line("p" + std::to_string(p) + " " + std::to_string(i) + " " + payload);
      // _exit runs no destructors, t's included: a line still buffered in the child's memory would
      // be lost, and the count below would fall short of 8 * 400 = 3200.
      _exit(0);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // Every line whole, and each process's lines in its own order.
  std::map<int, int> next;
  const std::vector<std::string> lines = lines_of(path);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kProcesses * kLines));
  for (const std::string& l : lines) {
    std::istringstream in(l);
    std::string who, rest;
    int i = -1;
    in >> who >> i >> rest;
    ASSERT_EQ(rest, payload) << l.substr(0, 40);
    ASSERT_EQ(who[0], 'p') << l.substr(0, 40);
    const int p = std::stoi(who.substr(1));
    // operator[] starts a new process at 0, so each one's lines must begin at 0 and go up by one;
    // lines of different processes may interleave freely.
    EXPECT_EQ(i, next[p]++) << l.substr(0, 40);
  }
}

}  // namespace
}  // namespace korvelin
