// The I/O error messages and the existence tests, on real folders.
#include "FileExists.h"
#include "FolderFiles.h"
#include "FolderMask.h"
#include "InOutError.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

namespace platform {
namespace {

// Codes with no message of their own fall back to "I/O error" and the number, as 1 and 267 show.
TEST(InOutError, MessageFollowsTheSystemCode) {
  const struct {
    int code;
    const char* message;
  } rows[] = {{2, "File not found"},
              {3, "Invalid filename"},
              {4, "Too many open files"},
              {5, "File access denied"},
              {100, "Read beyond end of file"},
              {101, "Disk full"},
              {106, "Invalid numeric input"},
              {1, "I/O error 1"},
              {267, "I/O error 267"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.code);
    EXPECT_EQ(InOutErrorMessage(row.code), row.message);
  }
}

// Several errno values fold into one code, ENOENT and ENOTDIR both giving 2; an errno with no
// mapping passes through as the code, and its message is "I/O error" with that number, not the
// text the same number has as a code (EIO is 5, yet reads "I/O error 5", not "File access
// denied").
TEST(InOutError, ErrnoMapsToTheSystemCode) {
  const struct {
    int error;
    int code;
    const char* message;
  } rows[] = {{ENOENT, 2, "File not found"},         {ENOTDIR, 2, "File not found"},
              {ENAMETOOLONG, 3, "Invalid filename"}, {EMFILE, 4, "Too many open files"},
              {ENFILE, 4, "Too many open files"},    {EACCES, 5, "File access denied"},
              {EPERM, 5, "File access denied"},      {EIO, EIO, "I/O error 5"},
              {ELOOP, ELOOP, "I/O error 40"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.error);
    const EInOutError error = InOutErrorFromErrno(row.error);
    EXPECT_EQ(error.ErrorCode, row.code);
    EXPECT_STREQ(error.what(), row.message);
  }
}

// The whole name must match a pattern, letter case aside: '?' takes exactly one character, '*' may
// take none (".pdf" matches), and a byte that isn't valid text doesn't stop a match.
TEST(FileMask, MatchesWildcardsWithoutRegardToLetterCase) {
  const std::vector<std::string> documents = SplitMask("*.pdf;*.xls");
  const std::vector<std::string> everything = SplitMask("*.*");
  const std::vector<std::string> question = SplitMask("form?.pdf");
  const struct {
    const char* name;
    // A reference to the vectors above, which outlive the rows.
    const std::vector<std::string>& patterns;
    bool matches;
  } rows[] = {
      {"Lease.pdf", documents, true},   {"C.PDF", documents, true},
      {"Rates.Xls", documents, true},   {"Will.final.pdf", documents, true},
      {"pdf", documents, false},        {"b.pdfx", documents, false},
      {"a.pdf.txt", documents, false},  {"a.xlsx", documents, false},
      {"bad\xff.pdf", documents, true}, {"noext", everything, true},
      {"form1.pdf", question, true},    {"form.pdf", question, false},
      {"form12.pdf", question, false},  {"FORMx.PDF", question, true},
      {".pdf", documents, true},        {"x.pDf", documents, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(MatchesMask(row.name, row.patterns), row.matches);
  }
}

// One folder whose entries are all named like documents but differ in kind: plain files, a pair
// that differs only in the extension's case, a folder, good and dangling links, FIFOs, a socket
// and, under root, a device.
class FileAccess : public testing::Test {
 protected:
  FileAccess() {
    folder.File("Lease.pdf");
    folder.File("C.PDF");
    folder.File("Both.pdf");
    folder.File("Both.Pdf");
    folder.File("noext");
    folder.Folder("Deeds.pdf");
    folder.Link("Linked.pdf", folder.Path() + "Lease.pdf");
    folder.Link("Dangling.pdf", folder.Path() + "gone.pdf");
    // Entries that are neither files nor folders: opened, a FIFO would hang its reader.
    EXPECT_EQ(mkfifo((folder.Path() + "Fifo.pdf").c_str(), 0644), 0);
    folder.Link("ToFifo.pdf", folder.Path() + "Fifo.pdf");
    // A FIFO under the exact name beside a plain file whose extension differs in case, for the
    // candidate test's row that passes over the FIFO.
    EXPECT_EQ(mkfifo((folder.Path() + "Rates.pdf").c_str(), 0644), 0);
    folder.File("Rates.PDF");
    MakeSocket(folder.Path() + "Socket.pdf");
    // Only root may make a device node; without one its row is a missing file.
    mknod((folder.Path() + "Device.pdf").c_str(), S_IFCHR | 0644, makedev(1, 3));
  }

  // Binding creates the socket's entry on disk, and it stays after the descriptor closes; the
  // zeroed address supplies the terminating byte that copy doesn't write, which is why the path
  // must be shorter than sun_path.
  static void MakeSocket(const std::string& path) {
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A failed ASSERT here returns only from this helper, not from the fixture's constructor.
    ASSERT_LT(path.size(), sizeof(address.sun_path));
    path.copy(address.sun_path, path.size());
    EXPECT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    close(listener);
  }

  TempFolder folder;
};

// Only a plain file counts, reached directly or through a link; the name's case must match
// exactly, so "C.pdf" is absent though "C.PDF" exists, and a path through a file fails.
TEST_F(FileAccess, FileExistsOnlyForPlainFiles) {
  const struct {
    const char* name;
    bool exists;
  } rows[] = {{"Lease.pdf", true},    {"Linked.pdf", true},    {"Deeds.pdf", false},
              {"Missing.pdf", false}, {"Dangling.pdf", false}, {"C.pdf", false},
              {"Lease.pdf/x", false}, {"Fifo.pdf", false},     {"ToFifo.pdf", false},
              {"Socket.pdf", false},  {"Device.pdf", false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(FileExists(folder.Path() + row.name), row.exists);
  }
}

// The stem must match exactly and only the extension's case may differ; an exact plain file wins,
// otherwise the least spelling by bytes, and entries that aren't plain files are never returned.
TEST_F(FileAccess, CandidateFindsTheFileWhoseExtensionDiffersInCase) {
  const struct {
    const char* candidate;
    std::optional<std::string> found;
  } rows[] = {
      {"Lease.pdf", "Lease.pdf"},  // exact
      {"C.pdf", "C.PDF"},          // listed as C.PDF
      {"Both.pdf", "Both.pdf"},    // the exact name wins over Both.Pdf
      {"Both.PDF", "Both.Pdf"},    // the least spelling by bytes of the others
      {"c.pdf", std::nullopt},     // the name itself must match exactly
      {"Lease.xls", std::nullopt}, {"Deeds.PDF", std::nullopt},  // a folder is never the document
      {"Fifo.pdf", std::nullopt},                                // nor a FIFO
      {"Rates.pdf", "Rates.PDF"},  // a FIFO by the exact name gives way to the file
      {"noext", "noext"},          {"NOEXT", std::nullopt},     {"Missing/Lease.pdf", std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.candidate);
    // The result, when present, is the full path as found on disk.
    const auto found = FindFileIgnoringExtensionCase(folder.Path() + row.candidate);
    if (row.found)
      EXPECT_EQ(found, folder.Path() + *row.found);
    else
      EXPECT_EQ(found, std::nullopt);
  }
}

}  // namespace
}  // namespace platform
