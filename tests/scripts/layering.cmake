# Includes run down the layers only: game and apps over the library's tools,
# routines, devices and core, all of them over the platform. A lower layer
# that includes a higher one fails here, naming the file and the line.
function(layering_forbids name dirs pattern)
  string(REPLACE ";" " " dirlist "${dirs}")
  add_test(NAME layering_${name}
    COMMAND sh -c "! grep -rIn --include=*.h --include=*.cpp -E '#include *[<\"](${pattern})' ${dirlist}"
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
endfunction()

# The library and the game reach the host only through platform/: no SDL
# header may appear outside platform/sdl.
layering_forbids(no_sdl_outside_platform "pixola;game;apps" "SDL")
layering_forbids(platform_below_library "platform" "pixola/|game/")
# Inside the platform: the helpers stand on nothing of it, the services on
# the seam and the helpers but on no backend.
layering_forbids(helpers_below_services "platform/helpers" "platform/(host|services|sdl|headless|web)")
layering_forbids(services_below_backends "platform/services" "platform/(sdl|headless|web)/")
layering_forbids(core_below_devices "pixola/core" "pixola/(devices|routines|tools)/")
layering_forbids(devices_below_routines "pixola/devices" "pixola/(routines|tools)/")
layering_forbids(routines_below_tools "pixola/routines" "pixola/tools/")
layering_forbids(library_below_game "pixola" "game/|apps/")

# The tree keeps its format (.clang-format) and the library its one global.
add_test(NAME style_format COMMAND sh ${PROJECT_SOURCE_DIR}/tests/scripts/format.sh)
add_test(NAME style_one_global COMMAND sh ${PROJECT_SOURCE_DIR}/tests/scripts/globals.sh
  $<TARGET_FILE:pixola_core> $<TARGET_FILE:pixola_devices> $<TARGET_FILE:pixola_routines> $<TARGET_FILE:pixola_tools>)
