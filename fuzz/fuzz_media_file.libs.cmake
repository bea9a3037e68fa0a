set(FUZZ_LIBS talvek_media)
