# What `cmake --install` gives a programmer: the public headers under
# include/pixola/ in the tree's layout, the library's layers and backends
# (static, or shared with BUILD_SHARED_LIBS), the CMake package PIXOLA and
# pixola.pc. The programs install their own files (apps/).
include(CMakePackageConfigHelpers)

# pixola_publicheaders(OUT ROOTS...): the roots and every header of the tree
# they include, followed through; what a public header includes is public.
function(pixola_publicheaders out)
  set(todo ${ARGN})
  set(found)
  while(todo)
    list(POP_FRONT todo h)
    if(h IN_LIST found)
      continue()
    endif()
    list(APPEND found ${h})
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${h})
    file(STRINGS ${PROJECT_SOURCE_DIR}/${h} includes REGEX "^#include \"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" inc "${line}")
      list(APPEND todo ${inc})
    endforeach()
  endwhile()
  list(SORT found)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

set(pixola_roots pixola/pixola.h platform/headless/headless.h)
set(pixola_installed pixola_platform pixola_core pixola_devices pixola_routines pixola_tools)
if(PIXOLA_SDL)
  list(APPEND pixola_roots platform/sdl/sdlbackend.h platform/sdl/start.h)
  list(APPEND pixola_installed pixola_sdl)
endif()
pixola_publicheaders(PIXOLA_PUBLIC_HEADERS ${pixola_roots})

set(PIXOLA_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/pixola)
set(PIXOLA_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/PIXOLA)
foreach(h IN LISTS PIXOLA_PUBLIC_HEADERS)
  get_filename_component(dir ${h} DIRECTORY)
  install(FILES ${h} DESTINATION ${PIXOLA_INCLUDEDIR}/${dir} COMPONENT dev)
endforeach()

# What a program outside the tree links as PIXOLA::pixola: the library, both
# backends where they were built, and PIXOLA_HAVE_SDL when the window is one.
add_library(pixola_all INTERFACE)
set_target_properties(pixola_all PROPERTIES EXPORT_NAME pixola)
target_link_libraries(pixola_all INTERFACE ${pixola_installed})
target_compile_definitions(pixola_all INTERFACE $<$<BOOL:${PIXOLA_SDL}>:PIXOLA_HAVE_SDL=1>)
add_library(PIXOLA::pixola ALIAS pixola_all)

install(TARGETS ${pixola_installed} pixola_all EXPORT PIXOLATargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT libs NAMELINK_COMPONENT dev
  INCLUDES DESTINATION ${PIXOLA_INCLUDEDIR})

# A static and a shared build may be installed side by side (the Debian
# development package holds both); each has its own file of targets.
if(BUILD_SHARED_LIBS)
  set(pixola_kind shared)
else()
  set(pixola_kind static)
endif()
install(EXPORT PIXOLATargets NAMESPACE PIXOLA:: FILE PIXOLATargets-${pixola_kind}.cmake
  DESTINATION ${PIXOLA_CMAKEDIR} COMPONENT dev)
configure_package_config_file(cmake/PIXOLAConfig.cmake.in ${PROJECT_BINARY_DIR}/PIXOLAConfig.cmake
  INSTALL_DESTINATION ${PIXOLA_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/PIXOLAConfigVersion.cmake
  VERSION ${PIXOLA_LIBVERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/PIXOLAConfig.cmake ${PROJECT_BINARY_DIR}/PIXOLAConfigVersion.cmake
  DESTINATION ${PIXOLA_CMAKEDIR} COMPONENT dev)

# pixola.pc: the layers in link order (a backend before the services it
# stands on), SDL2 and libpng as the private needs of a static link.
set(pixola_pclibs)
foreach(t IN LISTS pixola_installed)
  list(PREPEND pixola_pclibs -l${t})
endforeach()
list(JOIN pixola_pclibs " " PIXOLA_PC_LIBS)
set(PIXOLA_PC_REQUIRES libpng)
set(PIXOLA_PC_CFLAGS)
if(PIXOLA_SDL)
  string(APPEND PIXOLA_PC_REQUIRES " sdl2")
  set(PIXOLA_PC_CFLAGS -DPIXOLA_HAVE_SDL=1)
endif()
# Found from its own folder, so that an install moved or made with --prefix
# still names its files.
file(RELATIVE_PATH PIXOLA_PC_UP ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" PIXOLA_PC_UP "${PIXOLA_PC_UP}")
configure_file(cmake/pixola.pc.in ${PROJECT_BINARY_DIR}/pixola.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/pixola.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)
