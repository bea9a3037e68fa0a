#pragma once
// The application's name and sub-name, read once at library load.
namespace talvek {
const char* ApplicationName();
const char* ApplicationSubName();
}  // namespace talvek
