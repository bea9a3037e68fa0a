// The library's load-time initialisation, in the order the engine needs it. Everything lives in
// this one file so that the order is the order of definition below, and init_priority runs it
// before the static objects of any program or other unit.
#include "talvek.h"
#include "talvek/plat/env.h"
#include "talvek/plat/sys.h"
#include "talvek/plat/vm.h"
#include "../params/application_identity.h"
#include "memory_manager.h"
#include "timebase.h"

namespace {

// Runs a start-up step in a constructor and, optionally, its clean-up in the destructor.
struct LoadStep {
  using Routine = void (*)();
  LoadStep(Routine startup, Routine shutdown = nullptr) : shutdown_(shutdown) { startup(); }
  ~LoadStep() {
    if (shutdown_) shutdown_();
  }
  Routine shutdown_;
};

void DetachFromMedium() {
  if (plat::env::Variable("TALVEK_NO_DETACH") == "1") return;
  if (!plat::vm::DetachFromMedium()) vqeiReleaseWriteToLog("DetachFromMedium failed");
}

}  // namespace

// 1. Time base.
__attribute__((init_priority(101))) static LoadStep g_timeBase(talvek::timebase::Startup);
// 2. The debugger query, made once and cached.
__attribute__((init_priority(101))) static LoadStep g_debugger([] { vqeIsDebuggerPresent(); });
// 3. Tick calibration.
__attribute__((init_priority(101))) static LoadStep g_ticks([] { vqeiSysGetTickResolution(); });
// 4. Detach from medium.
__attribute__((init_priority(101))) static LoadStep g_detach(DetachFromMedium);
// 5. The memory manager; at process end it writes its report and gives its address space back.
__attribute__((init_priority(101))) static LoadStep g_memory(talvek::memory::Startup,
                                                             talvek::memory::Shutdown);
// 6. The application's name and sub-name, and the default parameter store (deleted at process
//    end, before the memory manager writes its report).
__attribute__((init_priority(101))) static LoadStep g_parameters(
    talvek::params::StartupDefaultStore, talvek::params::ShutdownDefaultStore);
// 7. The volume class: mounts the default volumes at engine start, dismounts them at engine stop.
__attribute__((init_priority(101))) vqeCClass vqeCVolume::m_rtcvqeCVolume(
    "vqeCVolume", sizeof(vqeCVolume), &vqeCObject::m_rtcvqeCObject,
    vqeCVolume::m_rtcvqeCVolumeWinProc);
// 8. Where volumes are looked for unless a program or the user says otherwise.
__attribute__((init_priority(101))) static vqeCCodeParameter g_volumePath(
    "Volume", "Path", "*.vol;*.exe", 0, vqeCCodeParameter::kDefault);
// 9. The engine's static exception object.
__attribute__((init_priority(101))) static vqeCException g_staticException(FALSE);

// 10. The root class of engine objects.
__attribute__((init_priority(101))) vqeCClass vqeCObject::m_rtcvqeCObject("vqeCObject", sizeof(vqeCObject), nullptr,
                                                                      nullptr);

vqeCException* vqeGetStaticException() { return &g_staticException; }

int vqeIsDebuggerPresent() {
  static const int present = plat::sys::IsDebuggerPresent() ? 1 : 0;
  return present;
}
