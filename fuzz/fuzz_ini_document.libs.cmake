# The document is the platform's own INI reader, kept inside the platform library.
target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/platform/core/src)
