set(TEST_LIBS autorun_app)
# The journey runs over the staged medium and lists the registry with the registry tool.
cmake_language(DEFER CALL add_dependencies test_medium stage_medium talvek-reg)
