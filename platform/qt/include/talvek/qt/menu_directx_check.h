#pragma once
// The DirectX set-up of the medium, answered by a built-in check: no code is ever loaded from
// the medium. The game plays through SDL2 and SDL2_mixer, which the system's packages provide,
// so the set-up has nothing to install.
#include <string>

namespace plat::qt {

// The set-up library the medium names ("directx\\dsetup.dll" under the current folder). False
// when it is missing (the set-up cannot run); otherwise `result` is the set-up's answer: 0
// (success), or TALVEK_DSETUP_RESULT when that is set (tests use it for every answer).
bool RunDirectXSetup(const std::string& sourceFolder, int& result);

}  // namespace plat::qt
