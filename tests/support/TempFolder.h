// A real folder on disk for a test, removed with everything in it when the test ends.
// Names are bytes, so a test can make names that are not valid UTF-8.
#pragma once

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

class TempFolder {
 public:
  // Below $TMPDIR, which temp_directory_path() reads first (then TMP, TEMP and TEMPDIR,
  // else /tmp), so that parallel runs can each have their own.
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zdv-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
      throw std::system_error(errno, std::generic_category(), "Cannot make a folder " + pattern);
    path_ = pattern + '/';
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder's full path, ending in "/".
  const std::string& Path() const { return path_; }

  std::string File(const std::string& name) const {
    std::ofstream(path_ + name) << name;
    return path_ + name;
  }
  std::string Folder(const std::string& name) const {
    std::filesystem::create_directories(path_ + name);
    return path_ + name + "/";
  }
  std::string Link(const std::string& name, const std::string& target) const {
    std::filesystem::create_symlink(target, path_ + name);
    return path_ + name;
  }

 private:
  std::string path_;
};
