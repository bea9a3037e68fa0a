# The installed game: its layout, desktop entry, metainfo and icons, and a demo played from where
# it was installed (tests/packaging/check-install).
add_test(NAME Packaging.InstalledGameHasItsLayoutAndPlaysADemo
         COMMAND ${TALVEK_TEST_RUNNER} ${CMAKE_CURRENT_SOURCE_DIR}/packaging/check-install
                 ${CMAKE_BINARY_DIR} ${TALVEK_FIXTURES_DIR}/demos/level01_exit.demo)
set_tests_properties(Packaging.InstalledGameHasItsLayoutAndPlaysADemo PROPERTIES TIMEOUT 600)
