// A request to end the run, as the library build sees it: the window it builds for will
// never be shown, so the build stops as soon as it hears of one.
#pragma once

#include <QMetaObject>

namespace platform {
class Application;
}

class EndingWatch {
 public:
  // While it lives, a request to end cancels the search (its FindAbort), one that came
  // before as well.
  EndingWatch();
  ~EndingWatch();
  EndingWatch(const EndingWatch&) = delete;
  EndingWatch& operator=(const EndingWatch&) = delete;

  // Whether the run is ending; a termination signal counts from the moment it comes.
  bool Requested() const;

 private:
  platform::Application* application_;
  QMetaObject::Connection cancelsSearch_;
};
