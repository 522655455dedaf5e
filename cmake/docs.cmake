# `cmake --build BUILD --target docs`: the HTML reference (and section 3
# manual pages) of the installed headers, by Doxygen, under BUILD/reference.
find_package(Doxygen)
find_package(Python3 COMPONENTS Interpreter)
if(DOXYGEN_FOUND AND Python3_FOUND)
  set(PIXOLA_DOCS_DIR ${PROJECT_BINARY_DIR}/reference)
  list(TRANSFORM PIXOLA_PUBLIC_HEADERS PREPEND ${PROJECT_SOURCE_DIR}/ OUTPUT_VARIABLE pixola_docs_files)
  list(JOIN pixola_docs_files " " PIXOLA_DOCS_INPUT)
  configure_file(docs/Doxyfile.in ${PROJECT_BINARY_DIR}/Doxyfile @ONLY)
  add_custom_target(docs
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${PIXOLA_DOCS_DIR}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PIXOLA_DOCS_DIR}
    COMMAND Doxygen::doxygen ${PROJECT_BINARY_DIR}/Doxyfile
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    COMMENT "The API reference, in ${PIXOLA_DOCS_DIR}/html/index.html"
    VERBATIM)
endif()
