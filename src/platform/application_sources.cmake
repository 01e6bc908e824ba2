# The application object, windows, the default error report and the end of the run.
target_sources(platform PRIVATE
  Application.cpp Application.h
  ErrorReport.cpp ErrorReport.h
  Form.cpp Form.h
  HintTimingStyle.cpp HintTimingStyle.h
  Modules.cpp Modules.h
  TerminationSignals.h
  WindowFonts.cpp WindowFonts.h
)
if(NOT WIN32)
  target_sources(platform PRIVATE TerminationSignals_posix.cpp)
endif()
