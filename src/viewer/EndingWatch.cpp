#include "EndingWatch.h"

#include "Application.h"
#include "QelFinddirs.h"

EndingWatch::EndingWatch() : application_(platform::Application::Instance()) {
  // A window made without the application object (in some tests) has no run to end.
  if (!application_) return;
  cancelsSearch_ =
      QObject::connect(application_, &platform::Application::Terminating, [] { FindAbort = true; });
  if (application_->Terminated()) FindAbort = true;
}

EndingWatch::~EndingWatch() { QObject::disconnect(cancelsSearch_); }

bool EndingWatch::Requested() const { return application_ && application_->Terminated(); }
