set(FUZZ_LIBS halvard_levels halvard_contracts)
