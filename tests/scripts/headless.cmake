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
  run(rc out err --headless --no-display --script /dev/null)
  if(NOT ("${rc}" EQUAL 1))
    fail("status ${rc}, not 1")
  endif()
  string(FIND "${out}" "\"ev\":\"text\",\"row\":1,\"col\":1,\"colour\":15,\"text\":\" SKYPLINK requires MCGA/VGA color graphics.\"}" at)
  if(NOT (at GREATER -1))
    fail("no display message in:\n${out}")
  endif()
  if(NOT ("${out}" MATCHES "\\{\"t\":[0-9]+,\"ev\":\"exit\",\"status\":1\\}\n$"))
    fail("the exit event is not last:\n${out}")
  endif()
elseif(CASE STREQUAL "sametrace")
  file(WRITE ${WORK}/play.txt "${play}")
  run(rc1 out1 err1 --headless --clock 4321 --script play.txt)
  run(rc2 out2 err2 --headless --clock 4321 --script play.txt)
  if(NOT ("${rc1}" EQUAL 0))
    fail("first run ended with ${rc1}: ${err1}")
  endif()
  if(NOT ("${out1}" STREQUAL "${out2}"))
    fail("the traces differ:\n${out1}\n----\n${out2}")
  endif()
  if(NOT ("${out1}" MATCHES "\"ev\":\"tone\""))
    fail("a trace without tones:\n${out1}")
  endif()
elseif(CASE STREQUAL "longwait")
  # Ten hours of virtual time: it only has to finish, long before the test's timeout.
  file(WRITE ${WORK}/long.txt "wait 36000000\nkey esc\nwait 36000000\nend\n")
  run(rc out err --headless --script long.txt)
  if(NOT ("${rc}" EQUAL 0))
    fail("status ${rc}: ${err}")
  endif()
  if(NOT ("${out}" MATCHES "\"t\":720[0-9][0-9][0-9][0-9][0-9],\"ev\":\"exit\",\"status\":0"))
    fail("no exit at ten hours:\n${out}")
  endif()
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
  run(rc out err --headless --script bad.txt)
  if(NOT ("${rc}" EQUAL 2))
    fail("status ${rc}, not 2")
  endif()
  if(NOT ("${err}" MATCHES "line 3"))
    fail("no line number in: ${err}")
  endif()
  if(NOT ("${out}" MATCHES "\"ev\":\"exit\",\"status\":2\\}\n$"))
    fail("no exit event:\n${out}")
  endif()
elseif(CASE STREQUAL "options")
  run(rc out err --help)
  if(NOT ("${rc}" EQUAL 0))
    fail("--help: status ${rc}")
  endif()
  if(NOT ("${out}" MATCHES "Usage: skyplink"))
    fail("--help prints no usage")
  endif()
  run(rc out err --version)
  if(NOT ("${rc}" EQUAL 0))
    fail("--version: status ${rc}")
  endif()
  run(rc out err --frobnicate)
  if(NOT ("${rc}" EQUAL 2))
    fail("unknown option: status ${rc}")
  endif()
  if(NOT ("${err}" MATCHES "--frobnicate"))
    fail("unknown option: no message")
  endif()
  if(NOT ("${out}" STREQUAL ""))
    fail("unknown option: output on stdout")
  endif()
  run(rc out err --headless --clock 99999)
  if(NOT ("${rc}" EQUAL 2))
    fail("bad clock: status ${rc}")
  endif()
  run(rc out err --headless --script /no/such/script)
  if(NOT ("${rc}" EQUAL 2))
    fail("missing script: status ${rc}")
  endif()
  run(rc out err --headless --script ${CMAKE_CURRENT_LIST_DIR})
  if(NOT ("${rc}" EQUAL 2))
    fail("a folder as script: status ${rc}")
  endif()
endif()
