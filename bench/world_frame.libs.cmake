set(BENCH_LIBS halvard_game)
