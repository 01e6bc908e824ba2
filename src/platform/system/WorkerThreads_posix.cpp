#include "WorkerThreads.h"

#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>

#include <memory>

namespace platform {

namespace {

// What a worker runs needs little: no recursion, buffers on the heap.
constexpr size_t kStackBytes = 256 * 1024;

// glibc gives each new thread that allocates a heap arena of its own, reserving 64 MiB of
// address space for each. That costs nothing but address space, until the process has a
// limit on it: then it is what runs out first, and the workers share one arena instead.
void ShareOneArenaUnderALimit() {
#ifdef __GLIBC__
  static const bool once = [] {
    rlimit space{};
    if (getrlimit(RLIMIT_AS, &space) == 0 && space.rlim_cur != RLIM_INFINITY)
      mallopt(M_ARENA_MAX, 2);
    return true;
  }();
  (void)once;
#endif
}

class ThreadAttributes {
 public:
  ThreadAttributes() : valid_(pthread_attr_init(&attributes_) == 0) {}
  ~ThreadAttributes() {
    if (valid_) pthread_attr_destroy(&attributes_);
  }
  ThreadAttributes(const ThreadAttributes&) = delete;
  ThreadAttributes& operator=(const ThreadAttributes&) = delete;

  // Null when any setting can't be made.
  const pthread_attr_t* Detached(size_t stackBytes) {
    if (!valid_ || pthread_attr_setstacksize(&attributes_, stackBytes) != 0 ||
        pthread_attr_setdetachstate(&attributes_, PTHREAD_CREATE_DETACHED) != 0)
      return nullptr;
    return &attributes_;
  }

 private:
  pthread_attr_t attributes_;
  bool valid_;
};

void* RunWork(void* argument) {
  const std::unique_ptr<std::function<void()>> work(static_cast<std::function<void()>*>(argument));
  (*work)();
  return nullptr;
}

}  // namespace

bool StartWorkerThread(std::function<void()> work) {
  ShareOneArenaUnderALimit();
  ThreadAttributes attributes;
  const pthread_attr_t* detached = attributes.Detached(kStackBytes);
  if (!detached) return false;
  auto owned = std::make_unique<std::function<void()>>(std::move(work));
  pthread_t thread;
  if (pthread_create(&thread, detached, RunWork, owned.get()) != 0) return false;
  owned.release();  // the thread owns it now
  return true;
}

}  // namespace platform
