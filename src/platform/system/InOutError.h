// The error raised when a folder can't be entered, with the system's message for its code.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

class EInOutError : public std::runtime_error {
 public:
  EInOutError(int errorCode, const std::string& message)
      : std::runtime_error(message), ErrorCode(errorCode) {}

  const int ErrorCode;
};

// The message the system shows for an I/O error code.
std::string InOutErrorMessage(int errorCode);

// The error for a failed file-system call: errno mapped to the system's codes where one
// fits; any other errno keeps its own number and reads "I/O error <errno>".
EInOutError InOutErrorFromErrno(int error);

}  // namespace platform
