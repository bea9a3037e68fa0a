set(FUZZ_LIBS halvard_contracts)
