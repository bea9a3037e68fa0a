# Stages the menu's part of the medium: ${CMAKE_BINARY_DIR}/stage/medium holds the menu program,
# DIB.INI, files.ini, the documents and the DirectX marker from data/medium, the menu's bitmaps
# from the generated assets, and "Trouble.exe" (the installer copies it into the install folder).
# The rest of the medium is staged by stage_medium (cmake/TalvekMedium.cmake).
set(AUTORUN_STAGE_DIR ${CMAKE_BINARY_DIR}/stage/medium)
# A fresh folder each time: nothing removed from data/medium lingers.
add_custom_target(stage_autorun ALL
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${AUTORUN_STAGE_DIR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${AUTORUN_STAGE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/data/medium ${AUTORUN_STAGE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:autorun> ${AUTORUN_STAGE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:trouble> ${AUTORUN_STAGE_DIR}/Trouble.exe
  COMMAND ${CMAKE_COMMAND} -DFROM=${AUTORUN_ASSETS}/autorun -DTO=${AUTORUN_STAGE_DIR}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/copy_bitmaps.cmake
  DEPENDS autorun trouble
  COMMENT "Staging the start menu into ${AUTORUN_STAGE_DIR}"
  VERBATIM)

include(TalvekMedium)
