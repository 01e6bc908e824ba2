// The syslog transport on POSIX systems: one datagram per message to the log socket,
// in the format syslog(3) uses, so that any syslog daemon or journald takes it.
#include <errno.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <syslog.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <memory>

#include "SyslogTransport.h"

namespace platform {

namespace {

// Owns one datagram socket to the log path, opened on the first send and closed with the object;
// -1 means not connected.
class SyslogSocket {
 public:
  explicit SyslogSocket(std::string path) : path_(std::move(path)) {}
  ~SyslogSocket() {
    if (socket_ >= 0) close(socket_);
  }
  SyslogSocket(const SyslogSocket&) = delete;
  SyslogSocket& operator=(const SyslogSocket&) = delete;

  bool Send(int MsgType, const std::string& text) {
    // After a failed connect the socket stays -1, so each later send tries again.
    if (socket_ < 0 && !Connect()) return false;
    const std::string datagram = Header() + "type " + std::to_string(MsgType) + ": " + text;
    // MSG_NOSIGNAL keeps a broken peer from raising SIGPIPE; a send that moves fewer bytes than
    // the datagram counts as failure.
    return send(socket_, datagram.data(), datagram.size(), MSG_NOSIGNAL) ==
           static_cast<ssize_t>(datagram.size());
  }

 private:
  bool Connect() {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path and its NUL must fit sun_path, or no connection is tried.
    if (path_.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path_.c_str(), path_.size() + 1);
    // SOCK_CLOEXEC keeps the descriptor out of programs this process executes.
    socket_ = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (socket_ < 0) return false;
    if (connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
      return true;
    close(socket_);
    socket_ = -1;
    return false;
  }

  // "<15>Dec 14 14:58:00 program[pid]: "
  static std::string Header() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%h %e %T", &local);
    return "<" + std::to_string(LOG_USER | LOG_DEBUG) + ">" + stamp + " " +
           program_invocation_short_name + "[" + std::to_string(getpid()) + "]: ";
  }

  std::string path_;
  int socket_ = -1;
};

}  // namespace

LogTransport SyslogTransport(const std::string& socketPath) {
  // Shared, so every copy of the returned transport uses one socket, closed when the last copy
  // goes.
  auto socket = std::make_shared<SyslogSocket>(socketPath);
  return [socket](int MsgType, const std::string& text) { return socket->Send(MsgType, text); };
}

}  // namespace platform
