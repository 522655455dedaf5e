# Runs of pixola-workbench without a window. Included by the tests'
# CMakeLists, this file adds the tests; run with -P, it is their driver:
#   cmake -DPROGRAM=<pixola-workbench> -DCASE=<name> -DWORK=<dir> [-DPCXTOOL= -DCONVERT=] -P workbench_headless.cmake

if(NOT CMAKE_SCRIPT_MODE_FILE)
  find_program(PIXOLA_CONVERT convert)
  foreach(case scene badpictures unwritable close options docpicture)
    add_test(NAME workbench_${case}
      COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:pixola-workbench> -DCASE=${case}
              -DWORK=${CMAKE_CURRENT_BINARY_DIR}/workbench_${case} -DDATA=${PROJECT_SOURCE_DIR}/tests/workbench/data -DDOCS=${PROJECT_SOURCE_DIR}/docs
              -DPCXTOOL=$<TARGET_FILE:pcxtool> -DCONVERT=${PIXOLA_CONVERT} -P ${CMAKE_CURRENT_LIST_FILE})
    set_tests_properties(workbench_${case} PROPERTIES TIMEOUT 120)
  endforeach()
  return()
endif()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

include(${CMAKE_CURRENT_LIST_DIR}/../support/programrun.cmake)

# A box: the box tool, its size dragged out with the right button, drawn
# with the left, the tool ended with both.
set(drawbox "wait 50
key b
wait 30
mouse 20 20
wait 30
buttons 2
wait 30
mouse 90 70
wait 30
buttons 0
wait 30
buttons 1
wait 30
buttons 0
wait 30
buttons 3
wait 30
buttons 0
")

function(samefile a b what)
  file(SHA256 ${a} ha)
  file(SHA256 ${b} hb)
  if(NOT ha STREQUAL hb)
    fail("${what}: ${a} and ${b} differ")
  endif()
endfunction()

if(CASE STREQUAL "scene")
  # Every tool, an undo and redo, and a save: the picture as expected, byte
  # for byte, and ImageMagick sees the same pixels as loadpcx.
  run(rc out err --headless --script ${DATA}/scene.txt scene.pcx)
  if(NOT rc EQUAL 0 OR out MATCHES "\"ev\":\"stall\"")
    fail("status ${rc}: ${err}\n${out}")
  endif()
  samefile(${WORK}/scene.pcx ${DATA}/scene.pcx "the saved scene")
  samefile(${WORK}/scene.bas ${DATA}/scene.bas "the screen designer's source")
  if(NOT CONVERT)
    fail("ImageMagick's convert is not installed")
  endif()
  execute_process(COMMAND ${PCXTOOL} load scene.pcx ours.rgb WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc1)
  execute_process(COMMAND ${CONVERT} scene.pcx -depth 8 rgb:theirs.rgb WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc2)
  if(NOT rc1 EQUAL 0 OR NOT rc2 EQUAL 0)
    fail("reading the scene back: pcxtool ${rc1}, convert ${rc2}")
  endif()
  file(SIZE ${WORK}/theirs.rgb n)
  if(NOT n EQUAL 192000)
    fail("ImageMagick gave ${n} bytes, not 320 x 200 x 3")
  endif()
  samefile(${WORK}/ours.rgb ${WORK}/theirs.rgb "loadpcx and ImageMagick reading the scene")
elseif(CASE STREQUAL "docpicture")
  # The script that draws docs/workbench.png runs to its end and writes a
  # 320 x 200 PNG.
  run(rc out err --headless --script ${DOCS}/workbench.script workbench.pcx)
  if(NOT rc EQUAL 0 OR out MATCHES "\"ev\":\"stall\"" OR NOT out MATCHES "Exported workbench.png")
    fail("status ${rc}: ${err}")
  endif()
  if(CONVERT)
    execute_process(COMMAND ${CONVERT} workbench.png -format "%wx%h" info: WORKING_DIRECTORY ${WORK}
                    OUTPUT_VARIABLE size RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0 OR NOT size STREQUAL "320x200")
      fail("workbench.png: ${size}")
    endif()
  endif()
elseif(CASE STREQUAL "badpictures")
  # Missing, corrupt and empty pictures: a message naming them, an empty
  # canvas, a normal end, and the files left as they were.
  file(WRITE ${WORK}/quit.txt "wait 100\nshot canvas.bin\nkey esc\nwait 100\n")
  file(WRITE ${WORK}/bad.pcx "not a picture, only text")
  file(WRITE ${WORK}/empty.pcx "")
  foreach(pair "missing.pcx;New picture missing.pcx" "bad.pcx;Not a PCX picture: bad.pcx"
               "empty.pcx;Not a PCX picture: empty.pcx" "${WORK};badpictures: is a folder")
    list(GET pair 0 name)
    list(GET pair 1 said)
    run_expecting(0 "${name}" out err --headless --script quit.txt ${name})
    expect_in("${err}" "${said}" "${name}: no message '${said}'")
    file(READ ${WORK}/canvas.bin pixels LIMIT 61440 HEX)
    if(NOT pixels MATCHES "^0+$")
      fail("${name}: the canvas is not empty")
    endif()
  endforeach()
  if(EXISTS ${WORK}/missing.pcx)
    fail("a missing picture was created")
  endif()
  file(READ ${WORK}/bad.pcx kept)
  if(NOT kept STREQUAL "not a picture, only text")
    fail("bad.pcx was changed")
  endif()
elseif(CASE STREQUAL "unwritable")
  # A save into a folder that cannot be: it says so, the picture stays, and
  # quitting asks about the unsaved changes.
  file(WRITE ${WORK}/plain.txt "a file, not a folder")
  file(WRITE ${WORK}/save.txt "${drawbox}wait 50
key tab
wait 30
shot before.bin
key ctrl+s
wait 200
shot after.bin
key esc
wait 50
key y
wait 50
")
  run_expecting(0 "the failed save" out err --headless --script save.txt plain.txt/pic.pcx)
  expect_in("${err}" "Cannot save .../pic.pcx: no such folder" "no message about the failed save")
  expect_in("${out}" "Unsaved changes. Quit anyway? (Y/N)" "quitting did not ask about the unsaved picture")
  samefile(${WORK}/before.bin ${WORK}/after.bin "the picture before and after the failed save")
elseif(CASE STREQUAL "close")
  # The window's close button: at once with nothing unsaved; with a box
  # drawn it asks, "n" keeps the picture and the next close with "y" quits.
  file(WRITE ${WORK}/clean.txt "wait 50\nclose\nwait 50\n")
  run(rc out err --headless --script clean.txt)
  if(NOT rc EQUAL 0 OR out MATCHES "Quit anyway" OR NOT out MATCHES "\"ev\":\"exit\",\"status\":0")
    fail("closing with nothing unsaved: status ${rc}: ${err}\n${out}")
  endif()
  file(WRITE ${WORK}/drawn.txt "${drawbox}wait 50
close
wait 50
key n
wait 50
shot kept.bin
close
wait 50
key y
wait 50
")
  run(rc out err --headless --script drawn.txt)
  if(NOT rc EQUAL 0 OR out MATCHES "\"ev\":\"stall\"")
    fail("closing with a box drawn: status ${rc}: ${err}\n${out}")
  endif()
  string(REGEX MATCHALL "Unsaved changes. Quit anyway\\? \\(Y/N\\)" asked "${out}")
  list(LENGTH asked times)
  if(NOT times EQUAL 2 OR NOT out MATCHES "\"ev\":\"shot\"")
    fail("the close button asked ${times} times, not twice: ${out}")
  endif()
elseif(CASE STREQUAL "options")
  run(rc out err --help)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "Usage: pixola-workbench")
    fail("--help: status ${rc}, ${out}")
  endif()
  run(rc out err --frobnicate)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "--frobnicate")
    fail("unknown option: status ${rc}, ${err}")
  endif()
  run_expecting(2 "two pictures" out err one.pcx two.pcx)
endif()
