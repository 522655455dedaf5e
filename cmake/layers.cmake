# pixola_layer(NAME DIR [DEPS...]): a static library of every .cpp in DIR, or
# an interface target while DIR has no sources yet.
function(pixola_layer name dir)
  pixola_layer_of(STATIC ${name} ${dir} ${ARGN})
endfunction()

# pixola_library(NAME DIR [DEPS...]): a layer of the installed library, static
# or shared as BUILD_SHARED_LIBS says, a shared one named with the project's
# version and its major number as SONAME.
function(pixola_library name dir)
  pixola_layer_of("" ${name} ${dir} ${ARGN})
  pixola_versioned(${name})
endfunction()

function(pixola_versioned name)
  get_target_property(type ${name} TYPE)
  if(type STREQUAL "SHARED_LIBRARY")
    set_target_properties(${name} PROPERTIES VERSION ${PIXOLA_LIBVERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
  endif()
endfunction()

function(pixola_layer_of type name dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(srcs)
    add_library(${name} ${type} ${srcs})
    target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>)
    target_link_libraries(${name} PUBLIC ${ARGN} PRIVATE $<BUILD_INTERFACE:pixola_warnings>)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>)
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()
