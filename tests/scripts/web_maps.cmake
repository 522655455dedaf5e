# The browser backend's plain maps (keys, gamepad, picture bytes), checked
# natively: they take no browser calls.
add_executable(test_web ${PROJECT_SOURCE_DIR}/tests/web/maps_test.cpp
  ${PROJECT_SOURCE_DIR}/platform/web/inputmap.cpp ${PROJECT_SOURCE_DIR}/platform/web/webpicture.cpp)
target_link_libraries(test_web PRIVATE pixola_platform GTest::gtest_main pixola_warnings)
gtest_discover_tests(test_web DISCOVERY_TIMEOUT 60)
