# Runs an example headless from its script (or from its own, with no SCRIPT)
# in a fresh folder, and holds its last frame, frame.bin, to its stored
# picture. PROGRAM, SCRIPT, NAME, CHECK (framecheck), EXPECTED, WORK, PICTURES.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${PROGRAM} ${SCRIPT} WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${NAME} ended with status ${rc}\n${out}${err}")
endif()
if(NOT EXISTS ${WORK}/frame.bin)
  message(FATAL_ERROR "${NAME} left no frame.bin\n${out}${err}")
endif()
execute_process(COMMAND ${CHECK} ${NAME} ${WORK}/frame.bin ${EXPECTED} ${PICTURES}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${out}${err}")
endif()
