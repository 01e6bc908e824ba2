// The logging client's text, its switching off, and the syslog transport on a real socket.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include <cstring>
#include <stdexcept>

#include "SearchFixture.h"
#include "SyslogTransport.h"

using testing::ElementsAre;
using testing::EndsWith;
using testing::StartsWith;

namespace {

using LoggingClientTest = SearchTest;

// Send writes the name, then " = ", then the value. The name's own trailing space plus the
// separator gives the two spaces seen in "StackCount:  = 20".
TEST_F(LoggingClientTest, SendsNameAndValueWithItsType) {
  platform::CodeSite.Send(0, "FindSubDirList StackCount: ", 20);
  platform::CodeSite.Send(3, "negative", -7);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].MsgType, 0);
  EXPECT_EQ(sent[0].Text, "FindSubDirList StackCount:  = 20");
  EXPECT_EQ(sent[1].MsgType, 3);
  EXPECT_EQ(sent[1].Text, "negative = -7");
}

// Each row is a transport that cannot deliver: one that refuses, one that throws, and none at all.
// The first Send must not throw and must switch Enabled off. The second Send then never reaches
// the transport, so calls stays at 1, or 0 when there is no transport.
TEST_F(LoggingClientTest, SwitchesItselfOffQuietlyWhenItCannotSend) {
  struct Row {
    const char* name;
    platform::LogTransport transport;
  };
  int calls = 0;
  const Row rows[] = {
      {"refuses", [&](int, const std::string&) { return ++calls, false; }},
      {"throws", [&](int, const std::string&) -> bool { ++calls, throw std::runtime_error("x"); }},
      {"missing", nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    calls = 0;
    // Enabled is switched back on for each row, because the row before turned it off.
    platform::CodeSite.Enabled = true;
    platform::CodeSite.SetTransport(row.transport);
    EXPECT_NO_THROW(platform::CodeSite.Send(0, "n", 1));
    EXPECT_FALSE(platform::CodeSite.Enabled);
    platform::CodeSite.Send(0, "n", 2);
    EXPECT_EQ(calls, row.transport ? 1 : 0);
  }
}

// Binds a Unix datagram socket at a path inside the test folder, gives that path to
// SyslogTransport, and reads whatever arrived there.
TEST_F(LoggingClientTest, SyslogTransportWritesAUserDebugDatagram) {
  const std::string path = root + "log";
  const int server = socket(AF_UNIX, SOCK_DGRAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, path.c_str());
  ASSERT_EQ(bind(server, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

  const auto transport = platform::SyslogTransport(path);
  EXPECT_TRUE(transport(0, "FindSubDirList StackCount:  = 21"));
  char received[512];
  // MSG_DONTWAIT makes recv return -1 at once if nothing was sent, so ASSERT_GT fails instead of
  // hanging.
  const ssize_t length = recv(server, received, sizeof received, MSG_DONTWAIT);
  close(server);

  ASSERT_GT(length, 0);
  const std::string datagram(received, length);
  // The syslog priority is facility user (1) times 8 plus severity debug (7), which is 15.
  EXPECT_THAT(datagram, StartsWith("<15>"));
  EXPECT_THAT(datagram, EndsWith("]: type 0: FindSubDirList StackCount:  = 21"));
}

TEST_F(LoggingClientTest, SyslogTransportFailsWithoutALogSocket) {
  // With nothing bound at the path, the transport returns false.
  EXPECT_FALSE(platform::SyslogTransport(root + "no-socket")(0, "n = 1"));
}

}  // namespace
