/*
 * Starts a program with a filtered environment, waits for it to end and hands back its status and
 * both outputs. Each run takes a new folder from temp_dir() and sends the outputs to files there,
 * read after the child has ended, so a long output cannot fill a pipe and block it. The lock,
 * counter and folder list in temp_dir() are shared by all its callers.
 */
#include "tests/support/run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

extern char** environ;

namespace korvelin::test {

std::string bin(const std::string& name) { return std::string(KORVELIN_BIN_DIR) + "/" + name; }

namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

RunResult run(const std::string& path, const std::vector<std::string>& args,
              const std::vector<std::string>& env) {
  std::vector<std::string> envs;
  for (char** e = environ; *e; ++e) {
    std::string s = *e;
    // The entries of env are added after this loop, so a KORVELIN_ variable that the test passes
    // itself still reaches the child.
    if (s.rfind("KORVELIN_", 0) == 0) continue;
    std::string name = s.substr(0, s.find('='));
    bool replaced = false;
    // Whole names are compared: "PATH=/x" replaces PATH but leaves PATHEXT alone.
    for (const auto& x : env) replaced |= x.substr(0, x.find('=')) == name;
    if (!replaced) envs.push_back(s);
  }
  envs.insert(envs.end(), env.begin(), env.end());

  std::vector<char*> argv{const_cast<char*>(path.c_str())};
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  // These pointers lead into the strings of envs, which must not grow or change from here until
  // the spawn.
  for (auto& e : envs) envp.push_back(e.data());
  envp.push_back(nullptr);

  std::string dir = temp_dir();
  std::string out_path = dir + "/out", err_path = dir + "/err";
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&fa, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  RunResult r;
  pid_t pid = 0;
  if (posix_spawn(&pid, path.c_str(), &fa, nullptr, argv.data(), envp.data()) != 0) {
    posix_spawn_file_actions_destroy(&fa);
    r.err = "cannot start " + path;
    return r;
  }
  posix_spawn_file_actions_destroy(&fa);
  int st = 0;
  // A signal can interrupt the wait, which then has to be taken up again.
  while (waitpid(pid, &st, 0) < 0) {
  }
  // A child killed by signal 11 gives 139.
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
  r.out = slurp(out_path);
  r.err = slurp(err_path);
  return r;
}

std::string temp_dir() {
  // Tests may run programs from several threads at once.
  static std::mutex lock;
  const std::lock_guard<std::mutex> held(lock);
  static int counter = 0;
  // The process id keeps test programs running side by side apart, the counter the calls within
  // one. An earlier process may have had the same id, hence the removal before the folder is made.
  auto base = std::filesystem::temp_directory_path() /
              ("korvelin-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(base);
  std::filesystem::create_directories(base);
  static struct Cleanup {
    std::vector<std::filesystem::path> dirs;
    ~Cleanup() {
      // With an error code remove_all reports a failure instead of throwing, which in a destructor
      // would end the program.
      std::error_code ec;
      for (auto& d : dirs) std::filesystem::remove_all(d, ec);
    }
  } cleanup;
  cleanup.dirs.push_back(base);
  return base.string();
}

}  // namespace korvelin::test
