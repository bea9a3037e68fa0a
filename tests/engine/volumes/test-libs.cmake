# The volume tests also look at the stored layout directly (internal headers) and inflate with
# plain zlib.
if(NOT TARGET talvek_volumes_internal)
  add_library(talvek_volumes_internal INTERFACE)
  target_include_directories(talvek_volumes_internal INTERFACE ${PROJECT_SOURCE_DIR}/engine/volumes)
endif()
set(TEST_LIBS talvek_volumes_internal ZLIB::ZLIB)
