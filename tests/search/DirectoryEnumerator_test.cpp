// The system's folder enumerator on a real folder.
#include <fcntl.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include <map>

#include "SearchFixture.h"

using testing::IsNull;

namespace {

using DirectoryEnumeratorTest = SearchTest;

std::map<std::string, bool> ReadAll(const std::string& folder) {
  std::map<std::string, bool> entries;
  const auto enumeration = platform::SystemDirectoryEnumerator().Open(folder);
  EXPECT_TRUE(enumeration);
  platform::DirectoryEntry entry;
  while (enumeration && enumeration->Next(entry))
    EXPECT_TRUE(entries.emplace(entry.Name, entry.IsFolder).second) << entry.Name;
  return entries;
}

TEST_F(DirectoryEnumeratorTest, YieldsEveryVisibleEntryWithWhetherItIsAFolder) {
  MakeFolders({"folder", ".hidden", "bad\xff\xfe"});
  for (const char* file : {"file.pdf", ".hidden.pdf"})
    close(open((Root + file).c_str(), O_CREAT | O_WRONLY, 0644));
  std::filesystem::create_directory_symlink("folder", Root + "to-folder");
  std::filesystem::create_symlink("file.pdf", Root + "to-file");
  std::filesystem::create_symlink("nowhere", Root + "dangling");
  ASSERT_EQ(mkfifo((Root + "fifo").c_str(), 0644), 0);

  const std::map<std::string, bool> expected = {
      {"folder", true},    {"bad\xff\xfe", true}, {"file.pdf", false}, {"to-folder", true},
      {"to-file", false},  {"dangling", false},   {"fifo", false}};
  EXPECT_EQ(ReadAll(Root), expected);
}

TEST_F(DirectoryEnumeratorTest, ReadsAFolderLargerThanOneBufferEntirely) {
  for (int i = 0; i < 3000; ++i) MakeFolders({"folder-with-a-rather-long-name-" + std::to_string(i)});
  EXPECT_EQ(ReadAll(Root).size(), 3000u);
}

TEST_F(DirectoryEnumeratorTest, CannotOpenWhatIsNotAFolder) {
  close(open((Root + "file").c_str(), O_CREAT | O_WRONLY, 0644));
  for (const std::string& path : {Root + "missing", Root + "file", std::string()}) {
    SCOPED_TRACE(path);
    EXPECT_THAT(platform::SystemDirectoryEnumerator().Open(path), IsNull());
  }
}

}  // namespace
