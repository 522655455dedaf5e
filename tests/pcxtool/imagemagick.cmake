# Run by ctest: PCX files go both ways between savepcx/loadpcx and
# ImageMagick, compared as raw RGB. -DTOOL= -DCONVERT= -DWORK=
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc ERROR_VARIABLE err WORKING_DIRECTORY ${WORK})
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed (${rc}): ${ARGN}\n${err}")
  endif()
endfunction()

function(same a b what)
  file(SIZE ${WORK}/${a} sa)
  file(SIZE ${WORK}/${b} sb)
  file(SHA256 ${WORK}/${a} ha)
  file(SHA256 ${WORK}/${b} hb)
  if(NOT sa EQUAL 192000 OR NOT ha STREQUAL hb)
    message(FATAL_ERROR "${what}: ${a} (${sa} bytes) and ${b} (${sb} bytes) differ")
  endif()
endfunction()

# savepcx -> ImageMagick.
run(${TOOL} save ours.pcx ours.rgb)
run(${CONVERT} ours.pcx -depth 8 rgb:ours-im.rgb)
same(ours.rgb ours-im.rgb "ImageMagick reading savepcx's picture")

# ImageMagick's own 256-colour PCX -> loadpcx.
run(${CONVERT} -size 320x200 -depth 8 rgb:ours.rgb -type Palette pcx:theirs.pcx)
run(${TOOL} load theirs.pcx theirs.rgb)
run(${CONVERT} theirs.pcx -depth 8 rgb:theirs-im.rgb)
same(theirs.rgb theirs-im.rgb "loadpcx reading ImageMagick's picture")
same(theirs.rgb ours.rgb "ImageMagick's picture against the original")
