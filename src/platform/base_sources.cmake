# The plain-C++ platform pieces under the directory search.
target_sources(platform_base PRIVATE
  DirectoryEnumerator.h
  LoggingClient.cpp
  LoggingClient.h
  MessagePump.cpp
  MessagePump.h
  SyslogTransport.h
)
# Folder reads and the log transport differ per system; a Win32 pair goes beside these.
if(WIN32)
  message(FATAL_ERROR "No Win32 folder enumerator or syslog transport yet")
else()
  target_sources(platform_base PRIVATE
    PosixDirectoryEnumerator.cpp
    PosixSyslogTransport.cpp
  )
endif()
