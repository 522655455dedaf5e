# An install with another data folder into a temporary prefix, started from
# its desktop file under Xvfb.
if(PIXOLA_SDL)
  add_test(NAME install_xvfb
    COMMAND ${PROJECT_SOURCE_DIR}/tests/game/install.sh ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/install_xvfb)
  set_tests_properties(install_xvfb PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 900 RUN_SERIAL TRUE)
endif()
