# Shared by the CTest drivers (run with -P) that start a program and judge
# its output. PROGRAM and WORK name the program and its working folder.

# run(<status> <out> <err> args...): the program's exit status, stdout and stderr.
function(run status out err)
  execute_process(COMMAND ${PROGRAM} ${ARGN} WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE rc OUTPUT_VARIABLE o ERROR_VARIABLE e)
  set(${status} ${rc} PARENT_SCOPE)
  set(${out} "${o}" PARENT_SCOPE)
  set(${err} "${e}" PARENT_SCOPE)
endfunction()

function(fail what)
  message(FATAL_ERROR "${what}")
endfunction()

# run_expecting(<status> <what> <out> <err> args...): run(), failing with
# "<what>: status N, not <status>" and the errors unless the program ends
# with <status>.
function(run_expecting want what out err)
  run(rc o e ${ARGN})
  if(NOT ("${rc}" EQUAL ${want}))
    fail("${what}: status ${rc}, not ${want}: ${e}")
  endif()
  set(${out} "${o}" PARENT_SCOPE)
  set(${err} "${e}" PARENT_SCOPE)
endfunction()

# expect_in(<text> <part> <what>): fails with "<what> in: <text>" unless
# <text> holds <part> as it stands.
function(expect_in text part what)
  string(FIND "${text}" "${part}" at)
  if(at EQUAL -1)
    fail("${what} in: ${text}")
  endif()
endfunction()

# expect_match(<text> <regex> <what>): likewise, unless <text> matches <regex>.
function(expect_match text regex what)
  if(NOT ("${text}" MATCHES "${regex}"))
    fail("${what} in: ${text}")
  endif()
endfunction()
