# The main window (everything but main) and the thin program on top of it.
add_library(viewer STATIC
  UZembraDokvane.cpp UZembraDokvane.h UZembraDokvane.ui
)
# The window's header includes the class uic makes from the description.
target_include_directories(viewer PUBLIC
  ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/viewer_autogen/include)
target_link_libraries(viewer PUBLIC platform)
if(TARGET search)
  target_link_libraries(viewer PUBLIC search)
endif()
if(TARGET viewer_resources)
  target_link_libraries(viewer PUBLIC viewer_resources)
endif()

qt_add_executable(Zembra_Dokvane_Viewer Zembra_Dokvane_Viewer.cpp)
target_link_libraries(Zembra_Dokvane_Viewer PRIVATE viewer)
