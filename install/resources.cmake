# The installer's page bitmaps and icon, made by the asset generator.
include(TalvekResources)
set(install_resources)
foreach(id 130 131 135 136 137 139 142 204)
  list(APPEND install_resources BITMAP ${id} ${CMAKE_BINARY_DIR}/assets/install/${id}.bmp)
endforeach()
list(APPEND install_resources ICON 101 ${CMAKE_BINARY_DIR}/assets/install/101.ico)
talvek_embed_resources(install_program DEPENDS assets ${CMAKE_BINARY_DIR}/assets/manifest.txt RESOURCES ${install_resources})
