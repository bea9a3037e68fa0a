#pragma once
// The application's identity and the default parameter store, set up while the library loads.
#include <string>

namespace talvek::params {

// Reads the name and sub-name of the running program.
void ReadApplicationIdentity();
const std::string& ApplicationName();
const std::string& ApplicationSubName();
// "name\sub-name" into its parts; the sub-name is "default" when missing or empty.
void SplitInternalName(const std::string& internalName, std::string& name, std::string& subName);
// The "InternalName" string of the program's version information; empty when it has none.
std::string ProgramInternalName();

// Library load: the identity, then the default store. Process end: the store is deleted.
void StartupDefaultStore();
void ShutdownDefaultStore();
// True while the library's load-time initialisation creates the default store.
bool IsLoading();

}  // namespace talvek::params
