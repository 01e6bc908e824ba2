/*
 * Tests whether a path names a plain file, and finds a file whose name differs from a candidate
 * only in the letter case of its extension. The exact path costs one stat; only when that misses
 * is the candidate's folder listed and each name compared.
 */
#include "FileExists.h"

#include <strings.h>
#include <sys/stat.h>

#include <string_view>

#include "DirectoryEnumerator.h"

namespace platform {

bool FileExists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::string> FindFileIgnoringExtensionCase(const std::string& candidate) {
  if (FileExists(candidate)) return candidate;

  const auto slash = candidate.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : candidate.substr(0, slash + 1);
  const std::string name = candidate.substr(slash == std::string::npos ? 0 : slash + 1);
  const auto dot = name.rfind('.');
  if (dot == std::string::npos) return std::nullopt;
  // For "docs/C.pdf" the stem is "C." with its dot and the extension "pdf", so "C.PDF" matches,
  // while "C.pdfx" fails the length test.
  const std::string stem = name.substr(0, dot + 1);
  const std::string extension = name.substr(dot + 1);

  const auto enumeration = SystemDirectoryEnumerator().Open(folder);
  if (!enumeration) return std::nullopt;
  // Several spellings may exist (C.PDF, C.Pdf); take the least by bytes so the choice is stable.
  std::optional<std::string> found;
  DirectoryEntry entry;
  while (enumeration->Next(entry)) {
    const std::string_view other = entry.Name;
    if (!entry.IsFile || other.size() != name.size() || other.substr(0, stem.size()) != stem)
      continue;
    if (strncasecmp(other.data() + stem.size(), extension.data(), extension.size()) != 0) continue;
    if (!found || other < *found) found = std::string(other);
  }
  if (!found) return std::nullopt;
  // A candidate without a folder gets a bare name back, without the "." that was listed.
  return (slash == std::string::npos ? std::string() : folder) + *found;
}

}  // namespace platform
