# The benchmark table's script against a stand-in benchmark program, so the
# suite sees it without a Release build of the benchmarks.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_FOUND)
  add_test(NAME bench_table COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tests/bench/table_test.py)
endif()
