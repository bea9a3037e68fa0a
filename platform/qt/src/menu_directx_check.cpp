/*
 * Answers the DirectX set-up without running anything: it reports only whether the set-up library
 * exists and gives 0, or the TALVEK_DSETUP_RESULT number.
 */
#include "talvek/qt/menu_directx_check.h"

#include <cstdlib>

#include "talvek/plat/env.h"
#include "talvek/plat/fs.h"

namespace plat::qt {

bool RunDirectXSetup(const std::string& sourceFolder, int& result) {
  if (!plat::fs::Exists(plat::fs::Resolve("directx/dsetup.dll"))) return false;
  result = 0;
  std::string forced = plat::env::Variable("TALVEK_DSETUP_RESULT");
  if (!forced.empty()) result = std::atoi(forced.c_str());
  return true;
}

}  // namespace plat::qt
