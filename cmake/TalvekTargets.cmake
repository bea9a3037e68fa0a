# Helpers shared by every folder of the project.

# Sources of one unit folder: every .cpp directly inside it (new files are picked up
# without editing any CMakeLists).
function(talvek_glob_sources out)
  set(result)
  foreach(dir ${ARGN})
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
    list(APPEND result ${found})
  endforeach()
  list(SORT result)
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Links the static build of the engine and platform core into a program, whole, so that
# the library's load-time initialisation runs exactly as it does in libTalvek.so.
function(talvek_link_engine_static target)
  target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,talvek_static>" talvek_deps)
endfunction()
