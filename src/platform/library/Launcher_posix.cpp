#include "Launcher.h"

#include <signal.h>
#include <spawn.h>

extern char** environ;

namespace platform {

namespace {

// Spawn attributes that give the child a session of its own, no blocked signals and the
// default action for every signal, whatever this process has set up.
class DetachedSpawn {
 public:
  DetachedSpawn() {
    posix_spawnattr_init(&attributes_);
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes_, &none);
    posix_spawnattr_setsigdefault(&attributes_, &all);
    posix_spawnattr_setflags(&attributes_,
                             POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }
  ~DetachedSpawn() { posix_spawnattr_destroy(&attributes_); }
  DetachedSpawn(const DetachedSpawn&) = delete;
  DetachedSpawn& operator=(const DetachedSpawn&) = delete;

  const posix_spawnattr_t* Attributes() const { return &attributes_; }

 private:
  posix_spawnattr_t attributes_;
};

}  // namespace

Launcher::Launcher(QObject* parent) : QObject(parent) {}

int Launcher::Launch() {
  if (fileName_.empty()) return 0;
  processId_ = 0;

  const DetachedSpawn spawn;
  std::string program = "xdg-open";
  std::string file = fileName_;
  char* arguments[] = {program.data(), file.data(), nullptr};
  pid_t child = 0;
  const int error =
      posix_spawnp(&child, program.c_str(), nullptr, spawn.Attributes(), arguments, environ);
  if (error != 0) return error;

  processId_ = child;
  reaper_.Watch(child);
  return 0;
}

}  // namespace platform
