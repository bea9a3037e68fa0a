set(TEST_LIBS halvard_contracts)
