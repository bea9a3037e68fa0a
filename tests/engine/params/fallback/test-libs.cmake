# A program without version information: its identity comes from its file name.
if(NOT TARGET talvek_params_internal)
  add_library(talvek_params_internal INTERFACE)
  target_include_directories(talvek_params_internal INTERFACE ${PROJECT_SOURCE_DIR}/engine/params)
endif()
set(TEST_LIBS talvek_params_internal)
