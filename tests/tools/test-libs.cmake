# The tool tests run the built talvek-reg program, so it is built before them.
cmake_language(DEFER CALL add_dependencies test_tools talvek-reg)
