# The game in its SDL window under Xvfb, played by xdotool.
if(PIXOLA_SDL)
  add_test(NAME game_xvfb
    COMMAND ${PROJECT_SOURCE_DIR}/tests/game/xvfb.sh $<TARGET_FILE:skyplink> ${CMAKE_CURRENT_BINARY_DIR}/game_xvfb)
  set_tests_properties(game_xvfb PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
endif()
# The host around the game under Xvfb: quick clicks, focus pause, F12.
# Alone, as the clicks and the shots' tones are timed in real time: beside
# the other window tests and builds a starved game misses a click that a
# player's machine would not.
if(PIXOLA_SDL)
  add_test(NAME host_xvfb
    COMMAND ${PROJECT_SOURCE_DIR}/tests/game/xvfb_host.sh $<TARGET_FILE:skyplink> ${CMAKE_CURRENT_BINARY_DIR}/host_xvfb)
  set_tests_properties(host_xvfb PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180 RUN_SERIAL TRUE)
endif()
# The keyboard as the controller and the lines for missing devices, under
# Xvfb; alone for the same reason (its taps are counted in real time).
if(PIXOLA_SDL)
  add_test(NAME keyboard_xvfb
    COMMAND ${PROJECT_SOURCE_DIR}/tests/game/xvfb_keyboard.sh $<TARGET_FILE:skyplink> ${CMAKE_CURRENT_BINARY_DIR}/keyboard_xvfb)
  set_tests_properties(keyboard_xvfb PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180 RUN_SERIAL TRUE)
endif()
