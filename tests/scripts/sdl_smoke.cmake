# The windowed backend's tests (tests/sdl), when it is built.
if(PIXOLA_SDL)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/sdl ${PROJECT_BINARY_DIR}/tests/sdl)
endif()
