# Puts the player beside the staged game as "start", the name the install lists copy to
# "start.exe", with the logo video it shows.
set(PLAY_STAGE_DIR ${CMAKE_BINARY_DIR}/stage/game)
add_custom_target(stage_play ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PLAY_STAGE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:play> ${PLAY_STAGE_DIR}/start
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/assets/video/logo.avi ${PLAY_STAGE_DIR}/logo.avi
  DEPENDS play
  COMMENT "Staging the logo player into ${PLAY_STAGE_DIR}"
  VERBATIM)
# The asset generator is configured after this folder.
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL add_dependencies stage_play assets)
