#pragma once
// The product's key in the current user's registry, where the installer keeps "Install"/"Path",
// "Mode", "Complete" and its marks of raised shared-file counts.
#include <memory>

#include "talvek/params.h"

inline constexpr char kAppKeyPath[] = "Software\\Korvel\\Storm Reach";
inline constexpr char kInstallSection[] = "Install";
inline constexpr char kAppTitle[] = "Storm Reach";

std::unique_ptr<vqeCParReg> OpenAppKey();
