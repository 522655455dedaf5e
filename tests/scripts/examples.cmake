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
endif()
