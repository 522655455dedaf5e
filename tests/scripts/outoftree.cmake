# The installed library, static and shared, used from outside the tree.
if(PIXOLA_SDL)
  foreach(kind static shared)
    add_test(NAME outoftree_${kind}
      COMMAND ${PROJECT_SOURCE_DIR}/tests/outoftree/run.sh ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/outoftree/${kind}
        ${kind} $<TARGET_FILE:framecheck>)
    set_tests_properties(outoftree_${kind} PROPERTIES TIMEOUT 900 PROCESSORS 4)
  endforeach()
endif()
