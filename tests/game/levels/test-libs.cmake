set(TEST_LIBS halvard_levels halvard_contracts)
