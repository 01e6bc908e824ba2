# The main window (everything but main) and the thin program on top of it.
add_library(viewer STATIC
  UZembraDokvane.cpp UZembraDokvane.h UZembraDokvane.ui
  LibraryPaths.cpp LibraryPaths.h
)
# The window's header includes the class uic makes from the description.
target_include_directories(viewer PUBLIC
  ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/viewer_autogen/include)
target_link_libraries(viewer PUBLIC platform search)

# The resources go straight into each executable: inside a static library their
# registration would be dropped by the linker.
qt_add_executable(Zembra_Dokvane_Viewer Zembra_Dokvane_Viewer.cpp)
target_link_libraries(Zembra_Dokvane_Viewer PRIVATE viewer viewer_resources)
