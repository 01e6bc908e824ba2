// A small file system for the tests, served through FUSE, for folders that real file
// systems can't make:
//   test_file_system loop MOUNTPOINT  folders that are their own ancestors without a link:
//                                     "loopA" and "loopB" in the root, and "up" in "sub",
//                                     report the root's inode and list what the root lists.
//   test_file_system hang MOUNTPOINT  a root whose opening never answers.
// It serves in the foreground until it is killed.
#define FUSE_USE_VERSION 31
#include <fuse.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool hang = false;

enum class Node { Root, Sub, FormFile, DeedFile, Missing };

// Each path is what its last name says: the loops and the root are all one folder.
Node NodeAt(const char* path) {
  const std::string name = std::strrchr(path, '/') + 1;
  if (name.empty() || name == "loopA" || name == "loopB" || name == "up") return Node::Root;
  if (name == "sub") return Node::Sub;
  if (name == "Form.pdf") return Node::FormFile;
  if (name == "Deed.pdf") return Node::DeedFile;
  return Node::Missing;
}

int GetAttributes(const char* path, struct stat* status, struct fuse_file_info*) {
  std::memset(status, 0, sizeof *status);
  switch (NodeAt(path)) {
    case Node::Root: status->st_ino = 1; break;
    case Node::Sub: status->st_ino = 2; break;
    case Node::FormFile: status->st_ino = 3; break;
    case Node::DeedFile: status->st_ino = 4; break;
    case Node::Missing: return -ENOENT;
  }
  const bool folder = status->st_ino <= 2;
  status->st_mode = folder ? S_IFDIR | 0755 : S_IFREG | 0644;
  status->st_nlink = folder ? 2 : 1;
  return 0;
}

int OpenFolder(const char* path, struct fuse_file_info*) {
  while (hang) pause();
  return NodeAt(path) == Node::Root || NodeAt(path) == Node::Sub ? 0 : -ENOTDIR;
}

int ReadFolder(const char* path, void* buffer, fuse_fill_dir_t fill, off_t, struct fuse_file_info*,
               enum fuse_readdir_flags) {
  const std::vector<const char*> root = {".", "..", "Form.pdf", "sub", "loopA", "loopB"};
  const std::vector<const char*> sub = {".", "..", "Deed.pdf", "up"};
  for (const char* name : NodeAt(path) == Node::Sub ? sub : root)
    fill(buffer, name, nullptr, 0, static_cast<fuse_fill_dir_flags>(0));
  return 0;
}

void* Start(struct fuse_conn_info*, struct fuse_config* config) {
  config->use_ino = 1;  // the inodes above, not ones the library makes up
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[1], "loop") != 0 && std::strcmp(argv[1], "hang") != 0)) {
    fprintf(stderr, "usage: %s loop|hang MOUNTPOINT\n", argv[0]);
    return 2;
  }
  hang = std::strcmp(argv[1], "hang") == 0;
  fuse_operations operations{};
  operations.getattr = GetAttributes;
  operations.opendir = OpenFolder;
  operations.readdir = ReadFolder;
  operations.init = Start;
  char* arguments[] = {argv[0], argv[2], const_cast<char*>("-f"), nullptr};
  return fuse_main(3, arguments, &operations, nullptr);
}
