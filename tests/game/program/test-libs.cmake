# The tests run the real game, from its build folder and staged.
set(TEST_LIBS halvard_contracts)
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL add_dependencies test_game_program halvard stage_game)
