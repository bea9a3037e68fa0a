# Stages the whole medium in ${CMAKE_BINARY_DIR}/stage/medium, as it goes onto the disc: the
# start menu with DIB.INI, its pictures, the documents and the DirectX folder (stage_autorun),
# "Trouble.exe", "logo.avi", "files.ini", and "Install.exe" with the staged game packed into a
# volume appended to it. `make cd` builds it.
#
# Included from autorun/stage_medium.cmake it defines the target stage_medium; run with -P it
# does the packing (variables INSTALLER, VOL, GAME, MEDIUM, LEVEL).

if(CMAKE_SCRIPT_MODE_FILE)
  # What files.ini copies out of the volume: the programs and the data folder, without the
  # medium's own files that data/ also holds. logo.avi, Install.exe and Trouble.exe lie loose
  # on the medium and are copied from there.
  file(GLOB data_entries RELATIVE ${GAME} ${GAME}/data/*)
  list(REMOVE_ITEM data_entries data/medium)
  list(SORT data_entries)
  set(program ${MEDIUM}/Install.exe)
  file(COPY_FILE ${INSTALLER} ${program})
  file(COPY_FILE ${GAME}/logo.avi ${MEDIUM}/logo.avi)
  execute_process(
    COMMAND ${VOL} append --level ${LEVEL} ${program} halvard libTalvek.so start ${data_entries}
    WORKING_DIRECTORY ${GAME}
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    file(REMOVE ${program})
    message(FATAL_ERROR "The game could not be packed into ${program}")
  endif()
  file(SIZE ${program} installer_size)
  message(STATUS "Install.exe with the game packed at level ${LEVEL}: ${installer_size} bytes")
  return()
endif()

# The packing level of the game's volume: 3 (Deflate, best) makes the smallest medium, and
# inflating its blocks is no slower than inflating those of the faster levels, so the copy page
# is not slowed. The measurements are in the README.
set(TALVEK_MEDIUM_PACK_LEVEL 3 CACHE STRING "Packing level of the game on the medium (0 stored .. 3 best)")
set(TALVEK_STAGE_MEDIUM_DIR ${CMAKE_BINARY_DIR}/stage/medium)
add_custom_target(stage_medium
  COMMAND ${CMAKE_COMMAND}
          -DINSTALLER=$<TARGET_FILE:install_program>
          -DVOL=$<TARGET_FILE:vol>
          -DGAME=${CMAKE_BINARY_DIR}/stage/game
          -DMEDIUM=${TALVEK_STAGE_MEDIUM_DIR}
          -DLEVEL=${TALVEK_MEDIUM_PACK_LEVEL}
          -P ${CMAKE_CURRENT_LIST_FILE}
  COMMENT "Staging the medium into ${TALVEK_STAGE_MEDIUM_DIR}"
  VERBATIM)
# The installer, the volume tool and the game's stage are configured in other folders.
function(talvek_stage_medium_after_programs)
  add_dependencies(stage_medium stage_autorun stage_game stage_play install_program vol)
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL talvek_stage_medium_after_programs)
