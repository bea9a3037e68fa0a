set(TEST_LIBS install_core)
