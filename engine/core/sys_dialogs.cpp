// Dialog helpers over the UI backend's dialog hook: controls by id, the folder chooser, string
// resources and the modeless wait window.
#include <cstring>
#include <string>

#include "talvek/plat/dialog.h"
#include "talvek/plat/res.h"
#include "talvek/plat/ui.h"
#include "talvek/system.h"

void vqeEnableDlgControl(HWND window, UINT controlId, BOOL enable) {
  plat::dialog::GetBackend()->EnableControl(window, controlId, enable != FALSE);
}

// Returns 1 only when the check state actually changed. Returns 0 when the control already had the
// wanted state, and then nothing is sent to the backend.
int vqeSetCheckButton(HWND window, UINT controlId, BOOL check) {
  plat::dialog::Backend* backend = plat::dialog::GetBackend();
  bool wanted = check != FALSE;
  if (backend->IsControlChecked(window, controlId) == wanted) return 0;
  backend->CheckControl(window, controlId, wanted);
  return 1;
}

// A scripted folder answer from the UI layer, when there is one, is returned without opening the
// chooser. A cancelled or failed chooser gives an empty string. A null title or start folder is
// passed as empty text.
CString vqeGetDirectory(const char* title, const char* initialFolder) {
  std::string chosen;
  if (plat::ui::ScriptedFolder(chosen)) return CString(chosen);
  std::string initial = initialFolder ? initialFolder : "";
  if (!plat::dialog::GetBackend()->ChooseFolder(title ? title : "", initial, chosen)) return {};
  return CString(chosen);
}

// The text ends at its first NUL or at the resource size, whichever comes first, so an
// unterminated resource is cut at its size.
CString vqeRStr(UINT id) {
  const plat::res::Resource* resource = plat::res::Find("STRING", id);
  if (resource == nullptr || resource->data == nullptr) return {};
  const char* text = static_cast<const char*>(resource->data);
  return CString(std::string(text, strnlen(text, resource->size)));
}

// The window is created modeless here and destroyed by the destructor only if creation returned a
// handle.
vqeCWaitWnd::vqeCWaitWnd(HINSTANCE instance, UINT dialogId, HWND parent)
    : m_hWnd(plat::dialog::GetBackend()->CreateModeless(instance, dialogId, parent)) {}

vqeCWaitWnd::~vqeCWaitWnd() {
  if (m_hWnd != nullptr) plat::dialog::GetBackend()->DestroyWindow(m_hWnd);
}
