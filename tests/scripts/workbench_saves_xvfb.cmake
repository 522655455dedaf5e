# Failed saves and saves through links, in the workbench's window under Xvfb.
if(PIXOLA_SDL)
  add_test(NAME workbench_saves_xvfb
    COMMAND ${PROJECT_SOURCE_DIR}/tests/workbench/xvfb_saves.sh $<TARGET_FILE:pixola-workbench> $<TARGET_FILE:sdl_wmclose>
            ${CMAKE_CURRENT_BINARY_DIR}/workbench_saves_xvfb ${PROJECT_SOURCE_DIR}/tests/workbench/data/scene.pcx)
  set_tests_properties(workbench_saves_xvfb PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
endif()
