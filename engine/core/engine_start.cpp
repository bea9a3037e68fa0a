// Engine start (the create message) and engine stop (the destroy message).
#include <cstring>

#include "engine_state.h"

namespace talvek::engine {
namespace {

// Progress lines are logged only while a debugger is attached.
bool Verbose() { return vqeIsDebuggerPresent() != 0; }

// Pushing onto the front makes the initialised list run newest first, so Stop deinitialises
// classes in the reverse of their start order.
void MarkInitialized(vqeCClass* cls) {
  ClassLists& lists = TheClassLists();
  cls->m_bInitialized = TRUE;
  cls->m_lpNextInitialized = lists.firstInitialized;
  lists.firstInitialized = cls;
  if (Verbose()) vqeiReleaseWriteToLog("class %s initialized", cls->m_lpszName);
}

// Calls the class's window procedure (if any) with the message and initialises the class unless
// the procedure refused.
void InitializeClass(vqeCClass* cls, vqeCClass::CExData* data) {
  if (cls->m_lpfnWinProc) cls->m_lpfnWinProc(data);
  if (data->bContinue) MarkInitialized(cls);
}

// Walks classes in registration order and skips those already initialised. Once any window
// procedure clears bContinue, this pass and each later pass stop at once.
template <typename Wanted>
void InitializePass(vqeCClass::CExData* data, Wanted wanted) {
  for (vqeCClass* cls = TheClassLists().firstRegistered; cls && data->bContinue;
       cls = cls->m_lpNextClass) {
    if (!cls->m_bInitialized && wanted(cls)) InitializeClass(cls, data);
  }
}

// Exceptions from a procedure are swallowed so each later class still gets its call. Afterwards
// every flag and link is cleared, so a later Start can initialise every class again.
void DeinitializeClasses(vqeCClass::CExData* data) {
  ClassLists& lists = TheClassLists();
  for (vqeCClass* cls = lists.firstInitialized; cls; cls = cls->m_lpNextInitialized) {
    if (cls->m_lpfnWinProc && cls->m_bInitialized) {
      try {
        cls->m_lpfnWinProc(data);
      } catch (...) {
      }
      if (Verbose()) vqeiReleaseWriteToLog("class %s deinitialized", cls->m_lpszName);
    }
  }
  for (vqeCClass* cls = lists.firstRegistered; cls; cls = cls->m_lpNextClass) {
    cls->m_bInitialized = FALSE;
    cls->m_lpNextInitialized = nullptr;
  }
  lists.firstInitialized = nullptr;
}

// The root is deleted only when it has no children. Otherwise each remaining child is named in the
// log, a count follows, and the root is left allocated.
void ReleaseRoot(vqeCObject* root) {
  if (root == nullptr) return;
  try {
    if (root->GetChild() == nullptr) {
      delete root;
      return;
    }
    unsigned count = 0;
    for (vqeCObject* child = root->GetChild(); child; child = child->GetNext()) {
      vqeiReleaseWriteToLog("undeleted object %s of class %s", child->GetName(),
                            child->GetClass()->GetName());
      ++count;
    }
    vqeiReleaseWriteToLog("%u undeleted objects found in root", count);
  } catch (...) {
  }
}

}  // namespace

void Start(vqeCClass::CExData* data) {
  State& state = TheState();
  state.initialized = true;
  state.window = data->hWnd;
  // The system report is written once per process, at the first start.
  if (state.reportPending) {
    WriteSystemReport();
    state.reportPending = false;
  }
  if (Verbose()) vqeiReleaseWriteToLog("VQE CREATE BEGIN");
  vqeCClass* rootClass = &vqeCObject::m_rtcvqeCObject;
  // The root class goes first. Three passes follow: classes with a window procedure, then those
  // whose names begin with vqeC, then all the rest.
  if (!rootClass->m_bInitialized) InitializeClass(rootClass, data);
  new vqeCObject(nullptr, "vqeObjectManager");
  InitializePass(data, [](vqeCClass* cls) { return cls->m_lpfnWinProc != nullptr; });
  InitializePass(data, [](vqeCClass* cls) { return std::strncmp(cls->m_lpszName, "vqeC", 4) == 0; });
  InitializePass(data, [](vqeCClass*) { return true; });
  if (Verbose()) {
    vqeiReleaseWriteToLog("VQE CREATE END");
    WriteModuleList();
  }
}

void Stop(vqeCClass::CExData* data) {
  State& state = TheState();
  if (Verbose()) vqeiReleaseWriteToLog("VQE DESTROY BEGIN");
  DeinitializeClasses(data);
  vqeCObject* root = state.root;
  state.root = nullptr;  // forgotten whether destroyed or left with its undeleted children
  ReleaseRoot(root);
  state.window = nullptr;
  state.initialized = false;
  if (Verbose()) vqeiReleaseWriteToLog("VQE DESTROY END");
}

}  // namespace talvek::engine

// Runs the class's procedure and marks the class initialised if bContinue holds, with no check of
// m_bInitialized first.
void vqeCObject::InitClassAfter(vqeCClass* cls, vqeCClass::CExData* data) {
  talvek::engine::InitializeClass(cls, data);
}
