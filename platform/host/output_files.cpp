// Output folders: made like mkdir -p, and names that sort. The finished files' placing is in
// new_file.cpp.
#include "platform/host/output_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace korvelin {

namespace {

bool exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

std::string make_output_folder(const std::string& dir, std::vector<std::string>* made) {
  // Each prefix of the path in turn, as mkdir -p goes.
  for (std::size_t end = 0; end != std::string::npos;) {
    end = dir.find('/', end + 1);
    const std::string prefix = dir.substr(0, end);
    if (prefix.empty() || prefix.back() == '/' || exists(prefix)) continue;
    if (::mkdir(prefix.c_str(), 0777) != 0) {
      if (errno == EEXIST) continue;  // made meanwhile by another program of the session
      return "cannot make the folder " + prefix + ": " + std::strerror(errno);
    }
    made->push_back(prefix);
  }
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0) return std::strerror(errno);
  if (!S_ISDIR(st.st_mode)) return "not a folder";
  // Permission bits alone do not tell (root, read-only mounts): create and remove a file.
  std::string probe = dir + "/.korvelin-check-XXXXXX";
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return std::string("cannot write there: ") + std::strerror(errno);
  ::close(fd);
  ::unlink(probe.c_str());
  return {};
}

void remove_folders(const std::vector<std::string>& made) {
  for (auto it = made.rbegin(); it != made.rend(); ++it) ::rmdir(it->c_str());
}

std::string name_ms(long ms) {
  std::string digits = std::to_string(ms);
  if (ms >= 0 && digits.size() < 6) digits.insert(0, 6 - digits.size(), '0');
  return digits;
}

}  // namespace korvelin
