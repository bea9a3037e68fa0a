set(BENCH_LIBS halvard_contracts)
