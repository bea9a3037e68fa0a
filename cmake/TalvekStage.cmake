# Stages the game as it is played: ${CMAKE_BINARY_DIR}/stage/game/ holds halvard, libTalvek.so
# beside it and the data folder: the hand-written data/, the level directories with their
# generated level files (${CMAKE_BINARY_DIR}/data) and the generated assets (sprites, sounds,
# music, palette, and the font files at the top of the data folder).
#
# Included from game/halvard.cmake it defines the target stage_game; run with -P it does the
# copying (variables SOURCE_DATA, LEVELS, ASSETS, DEST, PROGRAM, LIBRARY).

if(CMAKE_SCRIPT_MODE_FILE)
  # A fresh data folder each time: nothing removed from data/ or the assets lingers.
  file(REMOVE_RECURSE ${DEST}/data)
  file(MAKE_DIRECTORY ${DEST}/data)
  file(COPY ${PROGRAM} ${LIBRARY} DESTINATION ${DEST})
  file(COPY ${SOURCE_DATA}/ DESTINATION ${DEST}/data)
  if(IS_DIRECTORY ${LEVELS})
    file(COPY ${LEVELS}/ DESTINATION ${DEST}/data)
  endif()
  foreach(folder sprites sounds music palette)
    if(IS_DIRECTORY ${ASSETS}/${folder})
      file(COPY ${ASSETS}/${folder} DESTINATION ${DEST}/data)
    endif()
  endforeach()
  if(IS_DIRECTORY ${ASSETS}/fonts)
    file(COPY ${ASSETS}/fonts/ DESTINATION ${DEST}/data)
  endif()
  return()
endif()

set(TALVEK_STAGE_GAME_DIR ${CMAKE_BINARY_DIR}/stage/game)
add_custom_target(stage_game ALL
  COMMAND ${CMAKE_COMMAND}
          -DSOURCE_DATA=${PROJECT_SOURCE_DIR}/data
          -DLEVELS=${CMAKE_BINARY_DIR}/data
          -DASSETS=${CMAKE_BINARY_DIR}/assets
          -DDEST=${TALVEK_STAGE_GAME_DIR}
          -DPROGRAM=$<TARGET_FILE:halvard>
          -DLIBRARY=$<TARGET_FILE:Talvek>
          -P ${CMAKE_CURRENT_LIST_FILE}
  DEPENDS halvard Talvek
  COMMENT "Staging the game into ${TALVEK_STAGE_GAME_DIR}"
  VERBATIM)

# The asset generator and the level files are configured after the game; their targets are
# looked for at the end.
function(talvek_stage_game_after_assets)
  foreach(target assets levels)
    if(TARGET ${target})
      add_dependencies(stage_game ${target})
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL talvek_stage_game_after_assets)
