# The registry tool is a program, not a library: its text form is built into the target.
target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tools/talvek-reg/text_format.cpp
               ${PROJECT_SOURCE_DIR}/tools/talvek-reg/registry_tree.cpp
               ${PROJECT_SOURCE_DIR}/tools/talvek-reg/import_file.cpp)
target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tools/talvek-reg)
