/*
 * Reads the installer's values for the current user in turn, and each later check can clear
 * installed. ApplyInstallState then shows, hides or enables the buttons it finds by name through
 * the manager; a button missing from the menu is left alone.
 */
#include "install_state.h"

#include "talvek/params.h"
#include "talvek/plat/reg.h"

namespace autorun {

InstallState ReadInstallState() {
  InstallState state;
  vqeCParReg registry(HKEY_CURRENT_USER, "");
  state.installed = registry.GetInt(kInstallKey, "Complete", 0, nullptr);
  if (state.installed != 0) {
    LONG mode = registry.GetInt(kInstallKey, "Mode", -1, nullptr);
    state.mode = mode == -1 ? 0 : mode;
    // A stored "Mode" of -1 reads the same as a missing one.
    if (mode == -1) state.installed = 0;
  }
  if (state.installed != 0) {
    std::string folder(static_cast<const char*>(registry.GetString(kInstallKey, "Path", "", nullptr)));
    if (folder.empty()) state.installed = 0;
    state.folder = folder.substr(0, kMaxInstallFolder);
  }
  return state;
}

void ApplyInstallState(const InstallState& state, DibButtonManager& manager) {
  if (DibPicture* play = manager.Find(ElementKind::Button, "play"))
    play->SetVisible(state.installed == 1);
  if (DibPicture* install = manager.Find(ElementKind::Button, "install"))
    install->SetVisible(state.installed == 0);
  if (DibPicture* uninstall = manager.Find(ElementKind::Button, "uninstall"))
    uninstall->SetEnabled(state.installed == 1);
}

}  // namespace autorun
