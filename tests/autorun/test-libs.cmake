set(TEST_LIBS autorun_app autorun_trouble)
# The program tests run the built menu, Trouble and the registry tool.
cmake_language(DEFER CALL add_dependencies test_autorun autorun trouble talvek-reg)
