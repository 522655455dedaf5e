# Run by CPack once the packages' files are staged: the static build's
# development files (its libraries and PIXOLATargets-static.cmake) go into
# libpixola-dev beside the shared ones.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${CPACK_TEMPORARY_DIRECTORY}/dev
    ${CMAKE_COMMAND} --install ${CPACK_PIXOLA_STATIC} --component dev --prefix ${CPACK_PACKAGING_INSTALL_PREFIX}
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
