// The system's folder enumerator on a real folder.
#include <fcntl.h>
#include <unistd.h>
#include <cerrno>

#include <gmock/gmock.h>

#include <map>

#include "SearchFixture.h"

using testing::IsNull;

namespace {

using DirectoryEnumeratorTest = SearchTest;

// Each entry's kind: 'd' a folder, 'f' a plain file, '-' neither.
std::map<std::string, char> ReadAll(const std::string& folder) {
  // Opens the folder and maps each name to its kind. If emplace returns false, a name was yielded
  // twice, and the test fails naming it.
  std::map<std::string, char> entries;
  const auto enumeration = platform::SystemDirectoryEnumerator().Open(folder);
  EXPECT_TRUE(enumeration);
  platform::DirectoryEntry entry;
  // If Open fails, the EXPECT above fails and the loop never runs, so the map comes back empty.
  while (enumeration && enumeration->Next(entry))
    EXPECT_TRUE(entries.emplace(entry.Name, entry.IsFolder ? 'd'
                                            : entry.IsFile ? 'f'
                                                           : '-')
                    .second)
        << entry.Name;
  return entries;
}

// The expected map has no name starting with a dot, so hidden entries must be left out. Links take
// the kind of their target, while the dangling link and the fifo are neither a folder nor a file.
TEST_F(DirectoryEnumeratorTest, YieldsEveryVisibleEntryWithItsKind) {
  MakeFolders({"folder", ".hidden", "bad\xff\xfe"});
  for (const char* file : {"file.pdf", ".hidden.pdf"})
    close(open((root + file).c_str(), O_CREAT | O_WRONLY, 0644));
  std::filesystem::create_directory_symlink("folder", root + "to-folder");
  std::filesystem::create_symlink("file.pdf", root + "to-file");
  std::filesystem::create_symlink("nowhere", root + "dangling");
  ASSERT_EQ(mkfifo((root + "fifo").c_str(), 0644), 0);

  const std::map<std::string, char> expected = {
      {"folder", 'd'},  {"bad\xff\xfe", 'd'}, {"file.pdf", 'f'}, {"to-folder", 'd'},
      {"to-file", 'f'}, {"dangling", '-'},    {"fifo", '-'}};
  EXPECT_EQ(ReadAll(root), expected);
}

// 1500 names of 51 to 54 bytes each (50 n's plus 1 to 4 digits), enough that the listing cannot
// come back in a single read.
TEST_F(DirectoryEnumeratorTest, ReadsAFolderLargerThanOneBufferEntirely) {
  const std::string longName(50, 'n');
  for (int i = 0; i < 1500; ++i)
    close(open((root + longName + std::to_string(i)).c_str(), O_CREAT | O_WRONLY, 0644));
  EXPECT_EQ(ReadAll(root).size(), 1500u);
}

// Subfolders of an open folder are opened relative to it; closing in any order must not
// leave the enumerator pointing at a closed folder.
TEST_F(DirectoryEnumeratorTest, OpensFoldersWhileOthersAreOpenAndClosesThemInAnyOrder) {
  MakeFolders({"a/a1", "b/x/x1", "b/y"});
  auto& enumerator = platform::SystemDirectoryEnumerator();
  auto top = enumerator.Open(root);
  auto a = enumerator.Open(root + "a/");
  auto x = enumerator.Open(root + "b/x");
  // top and a are closed while x is still open, and y and a1 are opened after those closes.
  top.reset();
  a.reset();
  auto y = enumerator.Open(root + "b/y/");
  auto a1 = enumerator.Open(root + "a/a1");
  x.reset();
  const std::map<std::string, char> expectA = {{"a1", 'd'}};
  const std::map<std::string, char> expectX = {{"x1", 'd'}};
  const std::map<std::string, char> expectNone;
  EXPECT_EQ(ReadAll(root + "a/"), expectA);
  EXPECT_EQ(ReadAll(root + "b/x/"), expectX);
  EXPECT_EQ(ReadAll(root + "b/y"), expectNone);
  EXPECT_TRUE(y);
  EXPECT_TRUE(a1);
}

TEST_F(DirectoryEnumeratorTest, CannotOpenWhatIsNotAFolder) {
  close(open((root + "file").c_str(), O_CREAT | O_WRONLY, 0644));
  // Open must return null with errno set: ENOENT for a missing path, ENOTDIR for a file, and
  // ENOENT for an empty path.
  const std::pair<std::string, int> cases[] = {
      {root + "missing", ENOENT}, {root + "file", ENOTDIR}, {std::string(), ENOENT}};
  for (const auto& [path, error] : cases) {
    SCOPED_TRACE(path);
    // errno is cleared before each call so that a value left over from an earlier call cannot
    // satisfy the check.
    errno = 0;
    EXPECT_THAT(platform::SystemDirectoryEnumerator().Open(path), IsNull());
    EXPECT_EQ(errno, error);  // the file list turns it into its error message
  }
}

}  // namespace
