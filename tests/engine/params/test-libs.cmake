# The parameter tests read their application identity from their own version information, and
# look at internal helpers.
if(NOT TARGET talvek_params_internal)
  add_library(talvek_params_internal INTERFACE)
  target_include_directories(talvek_params_internal INTERFACE ${PROJECT_SOURCE_DIR}/engine/params)
endif()
set(TEST_LIBS talvek_params_internal)
cmake_language(DEFER CALL talvek_version_info test_engine_params NAME "Param tests\\unit" VERSION 1.0)
