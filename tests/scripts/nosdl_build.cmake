# With -DPIXOLA_SDL=OFF the programs build without the windowed backend
# (whether or not its header is on the disk) and run headless.
add_test(NAME build_without_sdl
  COMMAND sh -c "rm -rf nosdl && ${CMAKE_COMMAND} -S ${PROJECT_SOURCE_DIR} -B nosdl -DPIXOLA_SDL=OFF -DPIXOLA_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null && ${CMAKE_COMMAND} --build nosdl -j 2 --target pixdemo skyplink >/dev/null && cd nosdl && apps/pixdemo --headless && test -s pixdemo.png && apps/skyplink --version"
  WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
set_tests_properties(build_without_sdl PROPERTIES TIMEOUT 600 RUN_SERIAL TRUE)
