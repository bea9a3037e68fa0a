set(TEST_LIBS talvek_platform_qt)
