// The test file system served at a folder for a scope: started, mounted, and on every way
// out unmounted and stopped, even while one of its folders hangs.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

extern char** environ;

class MountedFileSystem {
 public:
  // Why the file system can't be served here; empty when it can be tried.
  static std::string Unavailable() {
    if (access("/dev/fuse", R_OK | W_OK) != 0) return "/dev/fuse is missing or out of reach";
    if (geteuid() != 0) return "mounting takes root";
    return {};
  }

  // `mode` is "loop" or "hang"; `at` an empty folder.
  MountedFileSystem(const std::string& mode, const std::string& at) : at_(at) {
    const std::string program = TEST_FILE_SYSTEM;
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(mode.c_str()),
                    const_cast<char*>(at.c_str()), nullptr};
    if (posix_spawn(&server_, argv[0], nullptr, nullptr, argv, environ) != 0) server_ = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (server_ && !Mounted() && std::chrono::steady_clock::now() < until &&
           waitpid(server_, nullptr, WNOHANG) == 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ~MountedFileSystem() {
    if (!server_) return;
    // Killed, the server leaves a hung request failing rather than waiting forever.
    kill(server_, SIGKILL);
    waitpid(server_, nullptr, 0);
    umount2(at_.c_str(), MNT_DETACH);
  }
  MountedFileSystem(const MountedFileSystem&) = delete;
  MountedFileSystem& operator=(const MountedFileSystem&) = delete;

  // Whether the folder is now the root of another file system. Asks nothing of the served
  // folder but its attributes, which it answers even while hanging.
  bool Mounted() const {
    struct stat folder, parent;
    return stat(at_.c_str(), &folder) == 0 && stat((at_ + "/..").c_str(), &parent) == 0 &&
           folder.st_dev != parent.st_dev;
  }

 private:
  std::string at_;
  pid_t server_ = 0;
};
