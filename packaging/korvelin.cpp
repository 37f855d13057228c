// The installed command korvelin: the launcher demo from this command's own folder, in
// lesson mode. It puts --lesson before the user's arguments and becomes demo; no shell and
// no PATH lookup ever sees them.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  std::string self(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", self.data(), self.size());
  if (n <= 0 || static_cast<std::size_t>(n) >= self.size()) {
    std::fprintf(stderr, "korvelin: cannot find its own folder: %s\n", std::strerror(errno));
    return 127;
  }
  self.resize(static_cast<std::size_t>(n));
  const std::string demo = self.substr(0, self.rfind('/') + 1) + "demo";
  std::string name = "demo", lesson = "--lesson";
  std::vector<char*> args{name.data(), lesson.data()};
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(nullptr);
  ::execv(demo.c_str(), args.data());
  std::fprintf(stderr, "korvelin: cannot start %s: %s\n", demo.c_str(), std::strerror(errno));
  return 127;
}
