#pragma once
// Engine classes and objects: every engine class has one static descriptor registered while the
// library loads; engine objects form one named tree under a root made at engine start.
#include "talvek/core.h"
#include "talvek/plat/mfc/string.h"

class TALVEK_API vqeCClass {
 public:
  // One window message as the engine passes it to class window procedures.
  struct CExData {
    HWND hWnd;
    UINT uMsg;
    WPARAM wParam;
    LPARAM lParam;
    LONG lResult;
    BOOL bContinue;
  };
  using WinProc = void (*)(CExData* data);

  vqeCClass(const char* name, DWORD objectSize, vqeCClass* baseClass, WinProc winProc,
            int buildKind = 'R');

  const char* GetName() const { return m_lpszName; }
  DWORD GetObjectSize() const { return m_dwObjectSize; }
  vqeCClass* GetBaseClass() const { return m_lpBaseClass; }
  vqeCClass* GetNextClass() const { return m_lpNextClass; }
  WinProc GetWinProc() const { return m_lpfnWinProc; }
  BOOL IsInitialized() const { return m_bInitialized; }

  // Head of the registration list (construction order) and of the initialised list (most
  // recently initialised first).
  static vqeCClass* GetFirstClass();
  static vqeCClass* GetFirstInitialized();

  const char* m_lpszName;
  DWORD m_dwObjectSize;
  vqeCClass* m_lpBaseClass;
  vqeCClass* m_lpNextClass;
  vqeCClass* m_lpNextInitialized;
  BOOL m_bInitialized;
  WinProc m_lpfnWinProc;
};

class TALVEK_API vqeCObject {
 public:
  static vqeCClass m_rtcvqeCObject;

  explicit vqeCObject(vqeCObject* parent = nullptr, const char* name = nullptr);
  virtual vqeCClass* GetClass() const { return &m_rtcvqeCObject; }
  virtual ~vqeCObject();
  virtual int InsertChild(vqeCObject* child);
  virtual void GetDetails(CString* text) const {}

  const char* SetName(const char* name);
  const char* GetName() const { return m_lpszName; }
  vqeCObject* GetParent() const { return m_lpParent; }
  vqeCObject* GetChild() const { return m_lpChild; }
  vqeCObject* GetNext() const { return m_lpNext; }
  vqeCObject* GetPrevious() const { return m_lpPrevious; }

  void SetFlag(DWORD mask) { m_dwFlags |= mask; }
  void ClearFlag(DWORD mask) { m_dwFlags &= ~mask; }
  void ToggleFlag(DWORD mask) { m_dwFlags ^= mask; }
  int IsFlag(DWORD mask) const { return (m_dwFlags & mask) == mask; }
  int IsFlagClear(DWORD mask) const { return (m_dwFlags & mask) == 0; }
  int IsAnyFlag(DWORD mask) const { return (m_dwFlags & mask) != 0; }
  int IsAnyFlagClear(DWORD mask) const { return (m_dwFlags & mask) != mask; }
  DWORD GetFlags(DWORD mask = ALL_BITS) const { return m_dwFlags & mask; }

  int IsKindOf(const vqeCClass* cls) const { return IsKindOf(cls, this); }
  static int IsKindOf(const vqeCClass* cls, const vqeCObject* object);
  static vqeCObject* CastCheck(const vqeCClass* cls, void* object);

  using EnumProc = DWORD (*)(vqeCObject* object, DWORD value);
  DWORD EnumChilds(EnumProc proc, DWORD value);

  static void InitClassAfter(vqeCClass* cls, vqeCClass::CExData* data);

  static void* operator new(size_t size);
  static void operator delete(void* block);

  static constexpr DWORD kOwnsName = 0x80000000u;

 private:
  void Unlink();

  vqeCObject* m_lpParent = nullptr;
  vqeCObject* m_lpChild = nullptr;
  vqeCObject* m_lpNext = nullptr;
  vqeCObject* m_lpPrevious = nullptr;
  const char* m_lpszName = nullptr;
  DWORD m_dwFlags = 0;
};

TALVEK_API vqeCObject* vqeGetRootObject();
TALVEK_API DWORD vqeForAllObjects(vqeCObject::EnumProc proc, DWORD value);
TALVEK_API void vqeGetObjectDetails(const vqeCObject* object, CString* text);

// The diagnostics dialog over the object tree. A UI backend shows it; without one it returns
// IDCANCEL at once. "Dump" writes every object to the log (vqeDumpObjectTree).
TALVEK_API DWORD vqeDlgObjectTree();
TALVEK_API DWORD vqeDumpObjectTree();
using vqeObjectTreeDialog = DWORD (*)();
TALVEK_API void vqeSetObjectTreeDialog(vqeObjectTreeDialog dialog);
