# The library's example program runs headless and writes its picture.
add_test(NAME pixdemo_headless
  COMMAND sh -c "rm -f pixdemo.png && $<TARGET_FILE:pixdemo> --headless && test -s pixdemo.png"
  WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
