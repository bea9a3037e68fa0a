# The volume tool tests run the built vol program, so it is built before them; the independent
# reader inflates with plain zlib.
cmake_language(DEFER CALL add_dependencies test_tools_vol vol)
set(TEST_LIBS ZLIB::ZLIB)
