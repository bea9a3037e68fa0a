set(FUZZ_LIBS halvard_game)
