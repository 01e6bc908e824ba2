/*
 * FileExists accepts anything stat reaches, following links, that is not a directory.
 * FindFileIgnoringExtensionCase returns the candidate as it is if it exists; otherwise it reads
 * the candidate's folder for a name of the same length with the same bytes up to the last dot and
 * an extension equal but for letter case.
 */
#include "FileExists.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <memory>

namespace platform {

bool FileExists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

std::optional<std::string> FindFileIgnoringExtensionCase(const std::string& candidate) {
  if (FileExists(candidate)) return candidate;

  const auto slash = candidate.rfind('/');
  // Without a slash the current folder is searched and the bare name returned.
  const std::string folder = slash == std::string::npos ? "." : candidate.substr(0, slash + 1);
  const std::string name = candidate.substr(slash == std::string::npos ? 0 : slash + 1);
  const auto dot = name.rfind('.');
  // A name without a dot has no extension whose case could differ.
  if (dot == std::string::npos) return std::nullopt;
  const std::string stem = name.substr(0, dot + 1);
  const std::string extension = name.substr(dot + 1);

  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
  if (!dir) return std::nullopt;
  // Several spellings may exist (C.PDF, C.Pdf); take the least by bytes so the choice is stable.
  std::optional<std::string> found;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string entryName = entry->d_name;
    if (entryName.size() != name.size() || entryName.compare(0, stem.size(), stem) != 0) continue;
    if (strcasecmp(entryName.c_str() + stem.size(), extension.c_str()) != 0) continue;
    // Keeps the least by bytes: of "C.Pdf" and "C.PDF" it keeps "C.PDF", as 'D' sorts before 'd'.
    if (found && *found <= entryName) continue;
    if (FileExists(folder + entryName)) found = entryName;
  }
  if (!found) return std::nullopt;
  return (slash == std::string::npos ? std::string() : folder) + *found;
}

}  // namespace platform
