#pragma once
// System information and utilities: media level, processor, checksums, special folders, folder
// creation and disk space, the registry helpers, mail, dialog helpers, the universal palette,
// shortcuts and Add/Remove Programs entries. All answer 1 for success and 0 for failure unless
// said otherwise, and raise nothing.
#include "talvek/plat/api.h"
#include "talvek/plat/mfc/gdi.h"
#include "talvek/plat/mfc/string.h"
#include "talvek/plat/win32.h"

// ---- System queries ------------------------------------------------------------------------

// Media level: 0 none ... 5 (the level the game needs). Answered by a check of the media
// libraries the game plays through; cached.
TALVEK_API DWORD vqeGetDirectXVersion();
TALVEK_API const char* vqeGetDirectXVersionDesc();
// Processor speed in MHz measured against the high-resolution counter; 0 when it cannot be
// measured. Cached.
TALVEK_API DWORD vqeGetProcessorSpeed();
TALVEK_API int vqeIsMMXPresent();
// The platform counts as the protected multi-user family (1).
TALVEK_API int vqeIsWindowsNT();

// ---- Checksums -----------------------------------------------------------------------------

TALVEK_API WORD vqeCtrlSum16(const void* data, DWORD length);
// CCITT CRC-16 (reflected, 0x8408, start 0xFFFF), complemented and byte-swapped; 0 for no data.
TALVEK_API WORD vqeCRC16(const void* data, DWORD length);
// The zlib CRC-32; chains over pieces (pass the previous result as the start); 0 for null data.
TALVEK_API DWORD vqeCRC32(DWORD start, const void* data, DWORD length);

// ---- Files and folders -----------------------------------------------------------------------

// A file or folder of that name exists (patterns allowed; a trailing separator is dropped).
TALVEK_API int vqeFileExist(const char* path);
// Special folders: 1 temporary, 2 common files, 3 program files, 4 recycle bin (none here),
// 5 desktop, 6 network neighbourhood, 7 favourites, 8 documents, 9 start-menu programs,
// 10 recent, 11 send-to, 12 start menu, 13 startup, 14 templates, 15 application data,
// 16 printers. The buffer holds MAX_PATH bytes.
TALVEK_API int vqeGetSystemFolder(int id, char* buffer);
// Appends "\\" unless the text already ends with "\\" or "/"; false for a null buffer, capacity
// 0, a text not shorter than the capacity, or no room for the separator.
TALVEK_API int vqeDirBackSlash(char* buffer, DWORD capacity);
TALVEK_API int vqeDirBackSlash(CString& text);
// The folder chooser: the chosen folder, or empty.
TALVEK_API CString vqeGetDirectory(const char* title, const char* initialFolder);
// Free bytes on the disk holding the path, at most 0xFFFFFFFF; 0 on failure.
TALVEK_API DWORD vqeDiskFree(const char* path);
TALVEK_API int vqeQuota(const char* path, DWORD bytes);
// Called with the full path of every folder that was created.
using vqeMkdirCallback = void (*)(const char* folder, LPARAM user);
// Creates the folders of a full path whose last part is a file name (that part is not created).
TALVEK_API int vqeCreateDestinationFolder(const char* fullPath, vqeMkdirCallback callback,
                                          LPARAM user);
// Creates every missing folder of `folder` (relative to `startFolder` when given, to the root
// when it begins with a separator, else to the current folder). The current folder is never
// changed.
TALVEK_API int vqeMultipleMkdir(const char* folder, const char* startFolder,
                                vqeMkdirCallback callback, LPARAM user);

// ---- Registry ------------------------------------------------------------------------------

// Open (or create) a subkey; the parent key is closed in every case where it was valid, so a
// path is walked by nesting calls. Null for a null parent or an empty name (the parent stays
// open then).
TALVEK_API HKEY vqeRegOpen(HKEY parent, const char* subkey, int forWriting);
TALVEK_API HKEY vqeRegOpenCreate(HKEY parent, const char* subkey);
TALVEK_API void vqeRegClose(HKEY key);
// With neither buffer nor size: whether the value exists. With a size only: the size needed.
// With both: the value when it fits the size (the size is then set to the value's).
TALVEK_API int vqeRegGetString(HKEY key, const char* name, char* buffer, DWORD* size);
TALVEK_API int vqeRegGetBinary(HKEY key, const char* name, void* buffer, DWORD* size);
TALVEK_API int vqeRegGetInt(HKEY key, const char* name, DWORD* value);
// Stores the text without its terminator (an empty text cannot be stored).
TALVEK_API int vqeRegSetString(HKEY key, const char* name, const char* text);
TALVEK_API int vqeRegSetInt(HKEY key, const char* name, DWORD value);
TALVEK_API int vqeRegSetBinary(HKEY key, const char* name, const void* data, DWORD length);
TALVEK_API int vqeRegDeleteVar(HKEY key, const char* name);
TALVEK_API int vqeRegDeleteKey(HKEY key, const char* subkey);

// ---- Mail ----------------------------------------------------------------------------------

// Whether the mail system of that kind is installed: 1 CMC, 2 MAPI, 3 MAPIX, 4 OLE messaging.
TALVEK_API int vqeMail_Installed(int kind);
// 0 sent (handed to the user's mail program), 1 no mail library, 2 no logon, 3 unknown address,
// 4 sending failed, 5 a text is not valid, 6 mail is not installed. Flag bit 0: log on with a
// dialog; bit 1: show the mail program's window before sending.
TALVEK_API int vqeMail_SendMessage(const char* to, const char* subject, const char* text,
                                   const char* attachment, DWORD flags);

// ---- Dialogs -------------------------------------------------------------------------------

TALVEK_API void vqeEnableDlgControl(HWND window, UINT controlId, BOOL enable);
// Sets the button's check; whether the state changed.
TALVEK_API int vqeSetCheckButton(HWND window, UINT controlId, BOOL check);
// The string resource of that number (empty when there is none).
TALVEK_API CString vqeRStr(UINT id);

// A modeless dialog shown for as long as the object lives.
class TALVEK_API vqeCWaitWnd {
 public:
  vqeCWaitWnd(HINSTANCE instance, UINT dialogId, HWND parent);
  ~vqeCWaitWnd();
  vqeCWaitWnd(const vqeCWaitWnd&) = delete;
  vqeCWaitWnd& operator=(const vqeCWaitWnd&) = delete;
  HWND GetHwnd() const { return m_hWnd; }

 private:
  HWND m_hWnd = nullptr;
};

// ---- Palettes, shortcuts, Add/Remove Programs ----------------------------------------------

// 256 entries: 0-9 and 246-255 black, 10-29 a grey ramp, 30-245 a 6 x 6 x 6 colour cube.
TALVEK_API void vqeCreateUniversalPalette(CPalette* palette);
// A shortcut at exactly the link path: a desktop entry that starts the target with the
// arguments in the working folder.
TALVEK_API int vqeCreateLink(const char* linkPath, const char* targetPath, const char* arguments,
                             const char* workingFolder);
// The program's entry in Add/Remove Programs (the local-machine key
// "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\<key>"), mirrored by an "uninstall"
// entry in the applications menu.
TALVEK_API int vqeIsAddRemProg(const char* keyName);
TALVEK_API int vqeAddAddRemProg(const char* keyName, const char* displayName,
                                const char* uninstallCommand);
// True also when there is no such entry.
TALVEK_API int vqeRemoveAddRemProg(const char* keyName);
