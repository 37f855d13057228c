// Output folders and files: folders made like mkdir -p, names that sort, and finished files
// moved into place without replacing anything (an earlier run's slides stay).
#include "platform/host/output_files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace korvelin {

namespace {

constexpr int kMaxSuffix = 9999;  // past that many files of one name, something is wrong

bool exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// wanted with "-n" before its extension; n 1 is wanted itself.
std::string numbered(const std::string& wanted, int n) {
  if (n == 1) return wanted;
  const std::size_t slash = wanted.rfind('/');
  std::size_t dot = wanted.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = wanted.size();
  return wanted.substr(0, dot) + "-" + std::to_string(n) + wanted.substr(dot);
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

bool place_new_file(const std::string& temp, const std::string& wanted, std::string* error) {
  for (int n = 1; n <= kMaxSuffix; ++n) {
    const std::string name = numbered(wanted, n);
    int r = ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE);
    if (r != 0 && (errno == EINVAL || errno == ENOSYS)) {
      // A kernel or file system without no-replace renames: look first. Only a writer racing
      // for the very same name could then be replaced.
      if (exists(name)) continue;
      r = std::rename(temp.c_str(), name.c_str());
    }
    if (r == 0) return true;
    if (errno != EEXIST) {
      *error = "cannot write " + name + ": " + std::strerror(errno);
      std::remove(temp.c_str());
      return false;
    }
  }
  *error = "cannot write " + wanted + ": every numbered name up to -" + std::to_string(kMaxSuffix) + " is taken";
  std::remove(temp.c_str());
  return false;
}

}  // namespace korvelin
