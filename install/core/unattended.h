#pragma once
// Installing and uninstalling with no window: one line per step on standard output, failures
// on standard error; exit status 0 only when every step worked.
#include <string>

struct UnattendedOptions {
  std::string folder;  // empty: the folder the wizard would offer
  bool minimal = false;
  bool keepSavedGames = false;
};

int RunUnattendedInstall(const UnattendedOptions& options);
int RunUnattendedUninstall(const UnattendedOptions& options);
