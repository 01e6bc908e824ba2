/*
 * Lists the names in one folder that match a mask of shell patterns joined by ';', letter case
 * ignored, leaving out names that start with a dot and anything that is not a regular file.
 * Failures to open or read the folder are thrown as InOutError.
 */
#include "FolderFiles.h"

#include "InOutError.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>

namespace platform {

namespace {

bool IsPlainFile(int folderFd, const dirent& entry) {
  if (entry.d_type == DT_REG) return true;
  // A link or an unknown type is settled by fstatat, which follows links, so a link to a regular
  // file is listed.
  if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return false;
  struct stat info;
  return fstatat(folderFd, entry.d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::vector<std::string> SplitMask(const std::string& mask) {
  std::vector<std::string> patterns;
  std::string::size_type start = 0;
  // The <= lets a trailing piece be read; empty pieces are dropped, so "*.pdf;;*.*" gives
  // {"*.pdf", "*"} and an empty mask gives no patterns, which matches nothing.
  while (start <= mask.size()) {
    auto end = mask.find(';', start);
    if (end == std::string::npos) end = mask.size();
    std::string pattern = mask.substr(start, end - start);
    // "*.*" becomes "*" so that names without a dot match as well.
    if (pattern == "*.*") pattern = "*";
    if (!pattern.empty()) patterns.push_back(pattern);
    start = end + 1;
  }
  return patterns;
}

bool MatchesMask(const std::string& name, const std::vector<std::string>& patterns) {
  for (const std::string& pattern : patterns)
    if (fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD | FNM_NOESCAPE) == 0) return true;
  return false;
}

std::vector<std::string> ListMatchingFiles(const std::string& folder, const std::string& mask) {
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
  if (!dir) throw InOutErrorFromErrno(errno);

  const std::vector<std::string> patterns = SplitMask(mask);
  std::vector<std::string> names;
  for (;;) {
    // readdir returns null both at the end and on an error; only errno, cleared first, tells them
    // apart.
    errno = 0;
    const dirent* entry = readdir(dir.get());
    if (!entry) {
      if (errno != 0) throw InOutErrorFromErrno(errno);
      break;
    }
    if (entry->d_name[0] == '.') continue;
    if (MatchesMask(entry->d_name, patterns) && IsPlainFile(dirfd(dir.get()), *entry))
      names.emplace_back(entry->d_name);
  }
  return names;
}

}  // namespace platform
