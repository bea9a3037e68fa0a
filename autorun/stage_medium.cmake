# Stages the menu's part of the medium: ${CMAKE_BINARY_DIR}/stage/medium holds the menu program,
# DIB.INI, the documents and the DirectX marker from data/medium, and the menu's bitmaps from the
# generated assets. Trouble goes beside it (the installer copies it into the install folder).
set(AUTORUN_STAGE_DIR ${CMAKE_BINARY_DIR}/stage/medium)
add_custom_target(stage_autorun ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${AUTORUN_STAGE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/data/medium ${AUTORUN_STAGE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:autorun> $<TARGET_FILE:trouble> ${AUTORUN_STAGE_DIR}
  COMMAND ${CMAKE_COMMAND} -DFROM=${AUTORUN_ASSETS}/autorun -DTO=${AUTORUN_STAGE_DIR}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/copy_bitmaps.cmake
  DEPENDS autorun trouble
  COMMENT "Staging the start menu into ${AUTORUN_STAGE_DIR}"
  VERBATIM)
