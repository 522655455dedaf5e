# Warnings every target of ours gets; third-party code is not built here.
add_library(pixola_warnings INTERFACE)
target_compile_options(pixola_warnings INTERFACE
  $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wnull-dereference>)
