# halvard: the game shell (shell/), the game world (world/), the level loader and start (loader/),
# the player (player/) and the enemies (enemies/ and its families) are one library, so the tests and benchmarks link exactly the code the
# program runs; the program adds only its entry point.
# The game links libTalvek.so, never the static engine.
talvek_glob_sources(HALVARD_GAME_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/world
  ${CMAKE_CURRENT_SOURCE_DIR}/shell
  ${CMAKE_CURRENT_SOURCE_DIR}/loader
  ${CMAKE_CURRENT_SOURCE_DIR}/player
  ${CMAKE_CURRENT_SOURCE_DIR}/enemies
  ${CMAKE_CURRENT_SOURCE_DIR}/enemies/projectiles
  ${CMAKE_CURRENT_SOURCE_DIR}/enemies/guns
  ${CMAKE_CURRENT_SOURCE_DIR}/enemies/ships
  ${CMAKE_CURRENT_SOURCE_DIR}/enemies/waves
  ${CMAKE_CURRENT_SOURCE_DIR}/enemies/hazards
  ${CMAKE_CURRENT_SOURCE_DIR}/enemies/boss)
list(FILTER HALVARD_GAME_SOURCES EXCLUDE REGEX "/shell/main\\.cpp$")
add_library(halvard_game STATIC ${HALVARD_GAME_SOURCES})
target_include_directories(halvard_game PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(halvard_game PUBLIC halvard_levels halvard_contracts talvek_platform_sdl)

add_executable(halvard ${CMAKE_CURRENT_SOURCE_DIR}/shell/main.cpp)
target_link_libraries(halvard PRIVATE halvard_game Talvek talvek_deps)
# The library beside the program (the staged game), or where the build put it; an installed
# copy finds it in the package's private folder (talvek_install_program).
set_target_properties(halvard PROPERTIES BUILD_RPATH "$ORIGIN;$ORIGIN/../engine")
talvek_install_program(halvard)
# An installed copy finds its data folder relative to the program.
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/shell/data_folder.cpp PROPERTIES
  COMPILE_DEFINITIONS TALVEK_INSTALLED_DATA_FOLDER="${TALVEK_INSTALLED_DATA_FROM_PROGRAMS}")

include(TalvekStage OPTIONAL)

# `make contact` also draws every level's map from the staged game: each location of the level
# file as it ships, in its grid, so dead ends and unreachable locations are seen at a glance.
set(HALVARD_LEVEL_COUNT 10)
set(HALVARD_LEVEL_MAP_COMMANDS)
foreach(level RANGE 1 ${HALVARD_LEVEL_COUNT})
  list(APPEND HALVARD_LEVEL_MAP_COMMANDS COMMAND ${CMAKE_BINARY_DIR}/stage/game/halvard --level-map ${level})
endforeach()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/contact/levels)
add_custom_target(level_maps
  ${HALVARD_LEVEL_MAP_COMMANDS}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/contact/levels
  DEPENDS stage_game
  COMMENT "Drawing the level maps into ${CMAKE_BINARY_DIR}/contact/levels"
  VERBATIM)
