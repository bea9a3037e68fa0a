set(BENCH_LIBS halvard_game)
# The first level's definitions are read from the source tree.
target_compile_definitions(bench_${name} PRIVATE TALVEK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
