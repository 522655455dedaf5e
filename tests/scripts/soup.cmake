# A short soup of random headless sessions of the game and the workbench
# (bench/soup.py): every one ends in time, with a status of 0 to 3 and no
# sanitizer report, and leaves the pipe, links and folder beside it alone.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_FOUND)
  if(PIXOLA_SANITIZE)
    set(soup_args --sessions 150 --limit 60)
  else()
    set(soup_args --sessions 400 --limit 10)
  endif()
  add_test(NAME headless_soup
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/bench/soup.py --build ${CMAKE_BINARY_DIR} --jobs 4 --seconds 90
            ${soup_args})
  set_tests_properties(headless_soup PROPERTIES TIMEOUT 300 DEPENDS "skyplink;pixola-workbench")
endif()
