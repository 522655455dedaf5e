# Runs of the skyplink program without a window. Included by the tests'
# CMakeLists, this file adds the tests; run with -P, it is their driver:
#   cmake -DPROGRAM=<skyplink> -DCASE=<name> -DWORK=<dir> -P headless.cmake

if(NOT CMAKE_SCRIPT_MODE_FILE)
  foreach(case nodisplay sametrace longwait stdin badscript options)
    add_test(NAME headless_${case}
      COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:skyplink> -DCASE=${case}
              -DWORK=${CMAKE_CURRENT_BINARY_DIR}/headless_${case} -P ${CMAKE_CURRENT_LIST_FILE})
    set_tests_properties(headless_${case} PROPERTIES TIMEOUT 120)
  endforeach()
  return()
endif()

file(MAKE_DIRECTORY ${WORK})

include(${CMAKE_CURRENT_LIST_DIR}/../support/programrun.cmake)

# Through the options screen into a round: aim, fire, wait, answer, leave.
set(play "wait 1500
key 3
wait 500
key space
wait 3000
mouse 100 180
wait 400
buttons 1
wait 60
buttons 0
wait 800
mouse 250 170
buttons 1
wait 60
buttons 0
wait 5000
key esc
wait 4000
buttons 2
wait 100
buttons 0
wait 3000
key enter
wait 3000
end
")

if(CASE STREQUAL "nodisplay")
  run_expecting(1 "no display" out err --headless --no-display --script /dev/null)
  expect_in("${out}" "\"ev\":\"text\",\"row\":1,\"col\":1,\"colour\":15,\"text\":\" SKYPLINK requires MCGA/VGA color graphics.\"}"
            "no display message")
  expect_match("${out}" "\\{\"t\":[0-9]+,\"ev\":\"exit\",\"status\":1\\}\n$" "the exit event is not last")
elseif(CASE STREQUAL "sametrace")
  file(WRITE ${WORK}/play.txt "${play}")
  run_expecting(0 "the first run" out1 err1 --headless --clock 4321 --script play.txt)
  run(rc2 out2 err2 --headless --clock 4321 --script play.txt)
  if(NOT ("${out1}" STREQUAL "${out2}"))
    fail("the traces differ:\n${out1}\n----\n${out2}")
  endif()
  expect_match("${out1}" "\"ev\":\"tone\"" "no tones")
elseif(CASE STREQUAL "longwait")
  # Ten hours of virtual time: it only has to finish, long before the test's timeout.
  file(WRITE ${WORK}/long.txt "wait 36000000\nkey esc\nwait 36000000\nend\n")
  run_expecting(0 "ten hours" out err --headless --script long.txt)
  expect_match("${out}" "\"t\":720[0-9][0-9][0-9][0-9][0-9],\"ev\":\"exit\",\"status\":0" "no exit at ten hours")
elseif(CASE STREQUAL "stdin")
  file(WRITE ${WORK}/play.txt "${play}")
  execute_process(COMMAND ${PROGRAM} --headless --clock 4321 --script - INPUT_FILE ${WORK}/play.txt
    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE piped)
  run(rc2 fromfile err --headless --clock 4321 --script play.txt)
  if(NOT ("${rc}" EQUAL 0))
    fail("status ${rc}")
  endif()
  if(NOT ("${piped}" STREQUAL "${fromfile}"))
    fail("standard input and the file give different traces")
  endif()
elseif(CASE STREQUAL "badscript")
  file(WRITE ${WORK}/bad.txt "# fine\nwait 100\nkey nosuchkey\n")
  run_expecting(2 "a bad script" out err --headless --script bad.txt)
  expect_match("${err}" "line 3" "no line number")
  expect_match("${out}" "\"ev\":\"exit\",\"status\":2\\}\n$" "no exit event")
elseif(CASE STREQUAL "options")
  run_expecting(0 "--help" out err --help)
  expect_match("${out}" "Usage: skyplink" "--help prints no usage")
  run_expecting(0 "--version" out err --version)
  run_expecting(2 "unknown option" out err --frobnicate)
  expect_match("${err}" "--frobnicate" "unknown option: no message")
  if(NOT ("${out}" STREQUAL ""))
    fail("unknown option: output on stdout")
  endif()
  run_expecting(2 "bad clock" out err --headless --clock 99999)
  run_expecting(2 "missing script" out err --headless --script /no/such/script)
  run_expecting(2 "a folder as script" out err --headless --script ${CMAKE_CURRENT_LIST_DIR})
endif()
