set(TEST_LIBS halvard_game)
