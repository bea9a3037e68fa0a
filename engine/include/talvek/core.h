#pragma once
// Engine services for programs: engine start and stop through the main window's messages (or
// explicit calls), the allocation interface, the message box, the log and the clocks.
#include "talvek/plat/api.h"
#include "talvek/plat/win32.h"

// Engine start/stop without a window: dispatches a create (1) / destroy (2) message.
TALVEK_API int vqeNoWindowInitEngine();
TALVEK_API void vqeNoWindowQuitEngine();
// The main window's procedure calls this first for every message; 0 means "return *plResult".
TALVEK_API int vqeWindowProc(long* plResult, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
TALVEK_API int vqeIsEngineInitialized();
TALVEK_API int vqeIsWindowActive();
TALVEK_API HWND vqeGetHwnd();
TALVEK_API HWND vqeGetHwnd(HWND hWnd);

// The allocation interface. Flags carry the block kind in bits 4-7 (all bits set: 0x10); aux is
// the reserve of a reserving block or the reload routine of a discardable one; user is handed to
// the reload routine. The pointer returned is always the caller's data.
struct vqeCMemEntry;
using vqeMemReloadProc = void (*)(void* block, LONG user);
TALVEK_API void* vqesidvqeMemAlloc(DWORD size, DWORD flags = ALL_BITS, UINT aux = ALL_BITS,
                                   LONG user = -1);
TALVEK_API void* vqesidvqeMemReAlloc(void* block, DWORD size, DWORD flags = ALL_BITS,
                                     UINT aux = ALL_BITS, LONG user = -1);
TALVEK_API void* vqeMemFree(void* block);
TALVEK_API void* vqeMemAddRef(void* block);
TALVEK_API void* vqeMemLock(void* block);
TALVEK_API void vqeMemUnlock(void* block);
TALVEK_API DWORD vqeMemDiscard(void* block);
TALVEK_API void* vqeMemResize(void* block, DWORD size);
TALVEK_API const vqeCMemEntry* vqeMemIsValid(const void* block, DWORD unused = 0);
TALVEK_API DWORD vqeMemSize(const void* block);
TALVEK_API DWORD vqeMemFlags(const void* block);

// Block kinds (bits 4-7 of the flags).
constexpr DWORD VQE_MEM_ORDINARY = 0x10;
constexpr DWORD VQE_MEM_RESERVING = 0x20;
constexpr DWORD VQE_MEM_DISCARDABLE = 0x30;
constexpr DWORD VQE_MEM_LOCKABLE = 0x40;

// Message box: caption "Velmora Engine" when null; the type gets the task-modal and
// set-foreground bits.
TALVEK_API int vqeMessageBox(const char* text, const char* caption = nullptr, UINT type = 0);

// The log: one printf-style line per call, in <temporary folder>/<program>.log.
TALVEK_API void vqeiReleaseWriteToLog(const char* format, ...)
    __attribute__((format(printf, 1, 2)));
TALVEK_API const char* vqeGetLogName();
[[noreturn]] TALVEK_API void vqeiTerminateCurrentProcess();

// Clocks.
using vqeTickProc = DWORD (*)();
extern "C" TALVEK_API vqeTickProc vqeGetTickCount;
extern "C" TALVEK_API vqeTickProc vqeiSysGetTickCount;
TALVEK_API double vqeiSysGetTickResolution();
TALVEK_API double vqeGetTime();
TALVEK_API int vqeIsDebuggerPresent();
