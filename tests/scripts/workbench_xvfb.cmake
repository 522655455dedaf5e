# The workbench in its SDL window under Xvfb, used through xdotool.
if(PIXOLA_SDL)
  add_test(NAME workbench_xvfb
    COMMAND ${PROJECT_SOURCE_DIR}/tests/workbench/xvfb.sh $<TARGET_FILE:pixola-workbench> $<TARGET_FILE:sdl_wmclose> ${CMAKE_CURRENT_BINARY_DIR}/workbench_xvfb)
  set_tests_properties(workbench_xvfb PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
  add_test(NAME workbench_visible_xvfb
    COMMAND ${PROJECT_SOURCE_DIR}/tests/workbench/visible_xvfb.sh $<TARGET_FILE:pixola-workbench> ${CMAKE_CURRENT_BINARY_DIR}/workbench_visible_xvfb)
  set_tests_properties(workbench_visible_xvfb PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
endif()
