# PCX files exchanged with ImageMagick in both directions.
add_executable(pcxtool ${PROJECT_SOURCE_DIR}/tests/pcxtool/pcxtool.cpp)
target_link_libraries(pcxtool PRIVATE pixola pixola_warnings)

find_program(PIXOLA_CONVERT convert)
if(PIXOLA_CONVERT)
  add_test(NAME pcx_imagemagick
    COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:pcxtool> -DCONVERT=${PIXOLA_CONVERT}
      -DWORK=${CMAKE_CURRENT_BINARY_DIR}/pcx_imagemagick -P ${PROJECT_SOURCE_DIR}/tests/pcxtool/imagemagick.cmake)
else()
  add_test(NAME pcx_imagemagick COMMAND ${CMAKE_COMMAND} -E false)
  message(WARNING "ImageMagick's convert not found: the test pcx_imagemagick will fail")
endif()
