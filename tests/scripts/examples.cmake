# Every example runs headless from its script and shows its stored picture
# (examples/NAME.png); docs/examples.md is what examples/gallery.sh makes of
# them.
if(PIXOLA_SDL)
  find_package(PNG REQUIRED)
  add_executable(framecheck ${PROJECT_SOURCE_DIR}/tests/examples/framecheck.cpp)
  target_link_libraries(framecheck PRIVATE pixola_platform PNG::PNG pixola_warnings)
  file(GLOB example_srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/examples/*.cpp)
  foreach(src IN LISTS example_srcs)
    get_filename_component(name ${src} NAME_WE)
    set(script ${PROJECT_SOURCE_DIR}/examples/${name}.script)
    if(NOT EXISTS ${script})
      set(script "")
    endif()
    add_test(NAME example_${name}
      COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:example_${name}> -DSCRIPT=${script} -DNAME=${name}
        -DCHECK=$<TARGET_FILE:framecheck> -DEXPECTED=${PROJECT_SOURCE_DIR}/examples/${name}.png
        -DWORK=${PROJECT_BINARY_DIR}/examples/run/${name} -DPICTURES=${PROJECT_BINARY_DIR}/pictures
        -P ${PROJECT_SOURCE_DIR}/tests/examples/run.cmake)
  endforeach()
  add_test(NAME examples_page
    COMMAND ${PROJECT_SOURCE_DIR}/examples/gallery.sh --check ${PROJECT_BINARY_DIR})

  # runprogram's mistakes: a script it cannot read, or more than one
  # argument, end the run with status 2 and a message, before any backend is
  # installed.
  add_test(NAME runprogram_mistakes
    COMMAND sh -c "p=$<TARGET_FILE:example_firststeps>; \
      $p /nonexistent/run.script 2>err.txt; s1=$?; grep -q 'cannot read the script /nonexistent/run.script' err.txt || exit 1; \
      $p a b 2>err.txt; s2=$?; grep -q 'usage: .* \\[SCRIPT\\]' err.txt || exit 1; \
      test $s1 -eq 2 && test $s2 -eq 2"
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/examples)
endif()
