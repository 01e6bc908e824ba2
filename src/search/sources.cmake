add_library(search STATIC
  QelFinddirs.cpp
  QelFinddirs.h
)
target_include_directories(search PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(search PUBLIC platform_base)
