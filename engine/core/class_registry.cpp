// Class descriptors register themselves while the library and the programs load.
#include <cstdio>
#include <cstring>

#include "engine_state.h"

namespace talvek::engine {

// Holds both lists. vqeCClass constructors append to the registration list, and engine start
// pushes onto the initialised list.
ClassLists& TheClassLists() {
  // Constant-initialised, so descriptors constructed before anything else still find it.
  static constinit ClassLists lists;
  return lists;
}

}  // namespace talvek::engine

namespace {

// Turns a class's build letter into a word for the warning; any letter other than 'D' or 'O' reads
// as Release.
const char* BuildName(int buildKind) {
  if (buildKind == 'D') return "Debug";
  if (buildKind == 'O') return "Optimize";
  return "Release";
}

bool IsRegistered(const char* name) {
  for (vqeCClass* cls = talvek::engine::TheClassLists().firstRegistered; cls;
       cls = cls->m_lpNextClass) {
    if (std::strcmp(cls->m_lpszName, name) == 0) return true;
  }
  return false;
}

}  // namespace

vqeCClass::vqeCClass(const char* name, DWORD objectSize, vqeCClass* baseClass, WinProc winProc,
                     int buildKind)
    : m_lpszName(name),
      m_dwObjectSize(objectSize),
      m_lpBaseClass(baseClass),
      m_lpNextClass(nullptr),
      m_lpNextInitialized(nullptr),
      m_bInitialized(FALSE),
      m_lpfnWinProc(winProc) {
  // A class built with any letter other than 'R' raises a box that shows its build beside the
  // engine's Release build; registration still goes on.
  if (buildKind != 'R') {
    char text[512];
    std::snprintf(text, sizeof text,
                  "Version mismatch\n\nClass name:\t%s\nClass version:\t%s\nEngine version:\t%s\n",
                  name, BuildName(buildKind), "Release");
    vqeMessageBox(text, "Warning", MB_ICONEXCLAMATION);
  }
  // A repeated name only warns. The descriptor is appended anyway, and each check is a full strcmp
  // scan of the list.
  if (IsRegistered(name)) {
    char text[512];
    std::snprintf(text, sizeof text, "Class %s is declared more than once", name);
    vqeMessageBox(text, "Warning", MB_ICONEXCLAMATION);
  }
  // Appending at the tail keeps declaration order, and the passes at engine start follow that
  // order.
  talvek::engine::ClassLists& lists = talvek::engine::TheClassLists();
  if (lists.lastRegistered)
    lists.lastRegistered->m_lpNextClass = this;
  else
    lists.firstRegistered = this;
  lists.lastRegistered = this;
}

vqeCClass* vqeCClass::GetFirstClass() { return talvek::engine::TheClassLists().firstRegistered; }

vqeCClass* vqeCClass::GetFirstInitialized() {
  return talvek::engine::TheClassLists().firstInitialized;
}
