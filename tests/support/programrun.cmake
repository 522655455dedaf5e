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
