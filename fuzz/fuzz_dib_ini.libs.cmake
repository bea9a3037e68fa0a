set(FUZZ_LIBS autorun_menu)
