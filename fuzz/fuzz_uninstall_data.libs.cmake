set(FUZZ_LIBS install_core)
