#include "talvek/core.h"
#include "talvek/plat/ui.h"

int vqeMessageBox(const char* text, const char* caption, UINT type) {
  plat::ui::Backend* backend = plat::ui::GetBackend();
  HWND owner = backend ? backend->ActiveOwner() : nullptr;
  // A quit already queued would close the box at once: hold it back until the box is answered.
  int quitCode = 0;
  bool quitPending = backend && backend->TakePendingQuit(quitCode);
  int answer = plat::ui::MessageBox(owner, text, caption ? caption : "Velmora Engine",
                                    type | MB_TASKMODAL | MB_SETFOREGROUND);
  if (quitPending) backend->PostQuit(quitCode);
  return answer;
}
