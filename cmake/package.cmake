# Debian packages by CPack (`./run package`): skyplink (the game),
# pixola-workbench, libpixola1 (the shared libraries) and libpixola-dev
# (headers, static libraries, the CMake package, pixola.pc, the examples and,
# with PIXOLA_MANPAGES, the reference as manual pages).
# Made from a shared build with BUILD_SHARED_LIBS=ON; PIXOLA_PACKAGE_STATIC
# names a static build of the same tree whose libraries join the -dev package.
set(PIXOLA_PACKAGE_STATIC "" CACHE PATH "A static build whose libraries join libpixola-dev")
set(PIXOLA_MAINTAINER "Skyplink maintainers <maintainers@skyplink.invalid>" CACHE STRING "The packages' maintainer")
option(PIXOLA_COMPRESS_MANPAGES "Install the manual pages compressed, as Debian has them" OFF)

# What every package carries in share/doc: its copyright file and changelog.
set(pixola_debian ${PROJECT_SOURCE_DIR}/cmake/debian)
set(pixola_changelog ${PROJECT_BINARY_DIR}/debian/changelog.gz)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/debian)
execute_process(COMMAND gzip -9n -c ${pixola_debian}/changelog OUTPUT_FILE ${pixola_changelog} COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${pixola_debian}/changelog)
foreach(pair game:skyplink workbench:pixola-workbench libs:libpixola1 dev:libpixola-dev)
  string(REPLACE ":" ";" pair ${pair})
  list(GET pair 0 component)
  list(GET pair 1 package)
  install(FILES ${pixola_debian}/copyright ${pixola_changelog}
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
endforeach()
if(PIXOLA_COMPRESS_MANPAGES)
  install(CODE "execute_process(COMMAND gzip -9nf \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_MANDIR}/man6/skyplink.6\")"
    COMPONENT game)
endif()
# The reference as manual pages of section 3pixola (man 3pixola gfxstate.h),
# compressed, in libpixola-dev; made by Doxygen with the build.
option(PIXOLA_MANPAGES "Give libpixola-dev the reference's manual pages (needs Doxygen)" OFF)
if(PIXOLA_MANPAGES)
  if(NOT TARGET docs)
    message(FATAL_ERROR "PIXOLA_MANPAGES needs Doxygen and Python 3")
  endif()
  add_custom_target(pixola_manpages ALL
    COMMAND find ${PIXOLA_DOCS_DIR}/man/man3 -name "*.3pixola" -exec gzip -9nf {} +
    VERBATIM)
  add_dependencies(pixola_manpages docs)
  install(DIRECTORY ${PIXOLA_DOCS_DIR}/man/man3 DESTINATION ${CMAKE_INSTALL_MANDIR} COMPONENT dev)
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/libpixola-dev/examples
  COMPONENT dev PATTERN gallery.sh EXCLUDE)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME skyplink)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${PIXOLA_MAINTAINER})
set(CPACK_PACKAGE_VENDOR "Skyplink")
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL game workbench libs dev)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR}/pixola ${PROJECT_BINARY_DIR}/platform)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "")
# The static build's libraries and targets join the staged -dev package.
if(PIXOLA_PACKAGE_STATIC)
  set(CPACK_PIXOLA_STATIC ${PIXOLA_PACKAGE_STATIC})
  set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/debian/addstatic.cmake)
endif()

set(pixola_exact "libpixola1 (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_GAME_PACKAGE_NAME skyplink)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS ${pixola_exact})
set(CPACK_COMPONENT_GAME_DESCRIPTION "shooting-gallery game for a 320 x 200, 256-colour screen
Targets drift down a gradient sky; move the crosshair along the ground
with the mouse or a game controller and fire. In a window, scaled, with
sound, or headless from a script for tests.")
set(CPACK_DEBIAN_WORKBENCH_PACKAGE_NAME pixola-workbench)
set(CPACK_DEBIAN_WORKBENCH_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_WORKBENCH_PACKAGE_DEPENDS ${pixola_exact})
set(CPACK_COMPONENT_WORKBENCH_DESCRIPTION "paint program for 320 x 200, 256-colour PCX pictures
The PIXOLA library's drawing tools in one window: lines, shapes, fills,
text, the airbrush, the palette tools and the image editor, with undo,
saving PCX pictures and exporting PNG.")
set(CPACK_DEBIAN_LIBS_PACKAGE_NAME libpixola1)
set(CPACK_DEBIAN_LIBS_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_LIBS_PACKAGE_CONTROL_EXTRA ${pixola_debian}/triggers)
set(CPACK_COMPONENT_LIBS_DESCRIPTION "320 x 200 x 256 graphics library (shared libraries)
PIXOLA draws on a 256-colour screen of 320 x 200 pixels: write modes,
lines, images, bitmap fonts, a span painter with gradients, fills,
polygons, PCX files and interactive tools, with an SDL2 window backend
and a headless one for tests.")
set(CPACK_DEBIAN_DEV_PACKAGE_NAME libpixola-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "${pixola_exact}, libsdl2-dev, libpng-dev")
set(CPACK_COMPONENT_DEV_DESCRIPTION "320 x 200 x 256 graphics library (development files)
PIXOLA draws on a 256-colour screen of 320 x 200 pixels. This package
holds the headers, the static libraries, the CMake package PIXOLA,
pixola.pc and the examples, each a whole program to start from.")
include(CPack)
