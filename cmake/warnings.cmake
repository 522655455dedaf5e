# Warnings every target of ours gets; third-party code is not built here.
add_library(pixola_warnings INTERFACE)
target_compile_options(pixola_warnings INTERFACE
  $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wnull-dereference>
  # GCC 12 at -O3 reports overlapping copies inside std::string concatenation
  # that cannot happen (a known false positive of its -Wrestrict).
  $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
