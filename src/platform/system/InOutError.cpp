/*
 * Maps errno values and numeric I/O codes to the error raised when a file-system call fails,
 * keeping the code and a readable message.
 */
#include "InOutError.h"

#include <cerrno>

namespace platform {

// Codes outside the table still get a message, e.g. 7 reads "I/O error 7".
std::string InOutErrorMessage(int errorCode) {
  switch (errorCode) {
    case 2: return "File not found";
    case 3: return "Invalid filename";
    case 4: return "Too many open files";
    case 5: return "File access denied";
    case 100: return "Read beyond end of file";
    case 101: return "Disk full";
    case 106: return "Invalid numeric input";
    default: return "I/O error " + std::to_string(errorCode);
  }
}

EInOutError InOutErrorFromErrno(int error) {
  int code = 0;
  // Example: ENOTDIR maps to 2, giving code 2 and "File not found".
  switch (error) {
    case ENOENT:
    case ENOTDIR: code = 2; break;
    case ENAMETOOLONG: code = 3; break;
    case EMFILE:
    case ENFILE: code = 4; break;
    case EACCES:
    case EPERM: code = 5; break;
    case ENOSPC: code = 101; break;
    default:
      // errno numbers overlap the table (EIO is 5), so they never go through it.
      return EInOutError(error, "I/O error " + std::to_string(error));
  }
  return EInOutError(code, InOutErrorMessage(code));
}

}  // namespace platform
