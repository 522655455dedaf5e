# The library and the game reach the host only through platform/: no SDL
# header may appear outside platform/sdl.
add_test(NAME layering_no_sdl_outside_platform
  COMMAND sh -c "! grep -rIl --include=*.h --include=*.cpp -E '#include *[<\"]SDL' pixola game apps"
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
