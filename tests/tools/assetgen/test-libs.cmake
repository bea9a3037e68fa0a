# The asset tests read the generated assets (PNG, WAV, OGG Vorbis, AVI) and run the generator again
# to compare its bytes.
find_package(PNG REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(ASSET_TEST_DEPS REQUIRED IMPORTED_TARGET vorbisfile libavformat libavcodec libavutil)
if(NOT TARGET assetgen_test_support)
  add_library(assetgen_test_support INTERFACE)
  target_link_libraries(assetgen_test_support INTERFACE PNG::PNG PkgConfig::ASSET_TEST_DEPS)
  target_compile_definitions(assetgen_test_support INTERFACE
    ASSETGEN_EXE="$<TARGET_FILE:assetgen>"
    ASSETS_DIR="${TALVEK_ASSETS_DIR}")
endif()
set(TEST_LIBS assetgen_test_support)
