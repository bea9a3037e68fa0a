# The game links libTalvek.so; this probe links the same way, and the tests check that it
# imports the engine rather than carrying a copy, and that it runs.
add_executable(link_probe ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/link_probe/probe.cpp)
target_link_libraries(link_probe PRIVATE Talvek)
add_test(NAME Link.ProgramImportsTheEngineFromTheSharedLibrary
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/check-imports $<TARGET_FILE:link_probe> $<TARGET_FILE:Talvek>)
add_test(NAME Link.ProgramRunsOnTheSharedLibrary
         COMMAND ${TALVEK_TEST_RUNNER} $<TARGET_FILE:link_probe>)
set_tests_properties(Link.ProgramRunsOnTheSharedLibrary PROPERTIES PASS_REGULAR_EXPRESSION "engine ok")
