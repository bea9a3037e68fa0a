# The seed the build generates each level directory of data/ with (1 when not listed). A seed is
# chosen by looking at the layouts it gives; changing it changes the shipped level.
set(LEVELGEN_SEED_level01 1)
