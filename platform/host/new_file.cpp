// Finished files moved into place without replacing anything (an earlier run's slides stay).
// Only for the command line: the page writes no files, and its C library has no renameat2.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/host/output_files.h"

namespace korvelin {

namespace {

constexpr int kMaxSuffix = 9999;  // past that many files of one name, something is wrong

// wanted with "-n" before its extension; n 1 is wanted itself.
std::string numbered(const std::string& wanted, int n) {
  if (n == 1) return wanted;
  const std::size_t slash = wanted.rfind('/');
  std::size_t dot = wanted.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = wanted.size();
  return wanted.substr(0, dot) + "-" + std::to_string(n) + wanted.substr(dot);
}

}  // namespace

bool place_new_file(const std::string& temp, const std::string& wanted, std::string* error) {
  for (int n = 1; n <= kMaxSuffix; ++n) {
    const std::string name = numbered(wanted, n);
    int r = ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE);
    if (r != 0 && (errno == EINVAL || errno == ENOSYS)) {
      // A kernel or file system without no-replace renames: look first. Only a writer racing
      // for the very same name could then be replaced.
      struct stat st {};
      if (::lstat(name.c_str(), &st) == 0) continue;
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
