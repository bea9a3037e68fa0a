#pragma once
// The engine's process-wide state: between engine start and stop, and across runs.
#include "talvek/classes.h"

namespace talvek::engine {

struct State {
  bool initialized = false;
  HWND window = nullptr;
  bool windowActive = false;
  vqeCObject* root = nullptr;
  bool reportPending = true;  // the system report is written at the first start of a process
};

State& TheState();

// Engine start and stop, run by the create and destroy messages.
void Start(vqeCClass::CExData* data);
void Stop(vqeCClass::CExData* data);

// The system report written to the log at the first engine start.
void WriteSystemReport();
// The list of loaded modules written after engine start under a debugger.
void WriteModuleList();

// The lists of class descriptors.
struct ClassLists {
  vqeCClass* firstRegistered = nullptr;
  vqeCClass* lastRegistered = nullptr;
  vqeCClass* firstInitialized = nullptr;
};
ClassLists& TheClassLists();

}  // namespace talvek::engine
