#include "ExecutablePath.h"

#include <unistd.h>

#include <utility>
#include <vector>

namespace platform {

namespace {
std::string executableLink = "/proc/self/exe";
}

std::string ExeName() {
  // readlink does not say how long the target is, so grow the buffer until it fits.
  std::vector<char> buffer(4096);
  for (;;) {
    const ssize_t length = readlink(executableLink.c_str(), buffer.data(), buffer.size());
    if (length < 0) return {};
    if (static_cast<size_t>(length) < buffer.size()) return std::string(buffer.data(), length);
    buffer.resize(buffer.size() * 2);
  }
}

std::string SetExecutableLink(std::string link) {
  std::swap(link, executableLink);
  return link;
}

std::string ExtractFilePath(const std::string& path) {
  const auto separator = path.rfind('/');
  return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

}  // namespace platform
