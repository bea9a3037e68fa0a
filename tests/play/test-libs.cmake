set(TEST_LIBS play_core)
# The program tests run the built player.
cmake_language(DEFER CALL add_dependencies test_play play)
