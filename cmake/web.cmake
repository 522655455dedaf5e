# The browser build, configured with emscripten's toolchain (emcmake): the
# same library and game sources as the native build over the page's backend.
# The program unwinds with exceptions (a quit, an error report), so every
# unit is compiled and linked with them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# What the toolchain's C++ library lacks of C++20, for every unit.
add_compile_options("SHELL:-include ${PROJECT_SOURCE_DIR}/platform/web/cxxcompat.h")

add_subdirectory(platform/web)
add_subdirectory(pixola)
add_subdirectory(game)
add_subdirectory(web)
