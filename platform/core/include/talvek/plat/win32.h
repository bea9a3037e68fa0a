/*
 * Gives the engine's code the exact integer widths and constants it was written against, so values
 * stored in files or compared with fixed numbers keep their sizes on 32- and 64-bit builds.
 * Message and result types that carry pointers (WPARAM, LPARAM, LRESULT) follow the pointer width,
 * while DWORD, UINT and LONG stay 32 bits. Handles are opaque pointers, and the flag constants are
 * bit fields that callers OR together and pick apart with the matching masks.
 */
#pragma once
// The fixed-width types and constants of the old platform, as the engine and programs use them.
// DWORD-sized values are 32 bits on every machine, so "all bits set" is always 0xFFFFFFFF.
#include <cstddef>
#include <cstdint>

using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = uint32_t;
using ULONG = uint32_t;
using LONG = int32_t;
using BOOL = int32_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using HANDLE = void*;
using HINSTANCE = void*;
// HWND__ is never defined here, so an HWND cannot be dereferenced and does not convert to an HKEY
// or other handle type without a cast, unlike HANDLE and HINSTANCE, which are plain void*.
struct HWND__;
using HWND = HWND__*;
struct HKEY__;
using HKEY = HKEY__*;

#ifndef TRUE
// Guarded so that a definition from another header takes precedence instead of clashing.
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

constexpr DWORD ALL_BITS = 0xFFFFFFFFu;
constexpr size_t MAX_PATH = 260;

// A 64-bit count split into two 32-bit halves: the full value is (uint64_t(dwHighDateTime) << 32)
// | dwLowDateTime, so a count of 0x100000005 is stored as high 1, low 5.
struct FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};

// Sixteen bytes in all (4 + 2 + 2 + 8), with no padding because each field starts at a multiple of
// its own size.
struct GUID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
};

// Window messages the engine and the programs speak.
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ACTIVATEAPP = 0x001C;

// Message box types and answers.
constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_OKCANCEL = 0x00000001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x00000002;
constexpr UINT MB_YESNOCANCEL = 0x00000003;
constexpr UINT MB_YESNO = 0x00000004;
constexpr UINT MB_RETRYCANCEL = 0x00000005;
// A box type packs three fields. For MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 = 0x124, the
// button set is 0x124 & MB_TYPEMASK = 4, the icon is 0x124 & MB_ICONMASK = 0x20, and the default
// button is 0x124 & MB_DEFMASK = 0x100.
constexpr UINT MB_TYPEMASK = 0x0000000F;
constexpr UINT MB_ICONHAND = 0x00000010;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x00000020;
constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x00000040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0x000000F0;
constexpr UINT MB_DEFBUTTON1 = 0x00000000;
constexpr UINT MB_DEFBUTTON2 = 0x00000100;
constexpr UINT MB_DEFBUTTON3 = 0x00000200;
constexpr UINT MB_DEFMASK = 0x00000F00;
constexpr UINT MB_TASKMODAL = 0x00002000;
constexpr UINT MB_SETFOREGROUND = 0x00010000;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Last-error codes, in the old platform's numbering.
constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_INVALID_FUNCTION = 1;
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
constexpr DWORD ERROR_TOO_MANY_OPEN_FILES = 4;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr DWORD ERROR_OUTOFMEMORY = 14;
constexpr DWORD ERROR_NOT_SAME_DEVICE = 17;
constexpr DWORD ERROR_NO_MORE_FILES = 18;
constexpr DWORD ERROR_WRITE_PROTECT = 19;
constexpr DWORD ERROR_GEN_FAILURE = 31;
constexpr DWORD ERROR_SHARING_VIOLATION = 32;
constexpr DWORD ERROR_HANDLE_EOF = 38;
constexpr DWORD ERROR_FILE_EXISTS = 80;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_DISK_FULL = 112;
constexpr DWORD ERROR_DIR_NOT_EMPTY = 145;
constexpr DWORD ERROR_ALREADY_EXISTS = 183;
constexpr DWORD ERROR_INVALID_NAME = 123;
constexpr DWORD ERROR_NEGATIVE_SEEK = 131;
constexpr DWORD ERROR_BAD_PATHNAME = 161;
constexpr DWORD ERROR_BAD_EXE_FORMAT = 193;
constexpr DWORD ERROR_FILENAME_EXCED_RANGE = 206;
constexpr DWORD ERROR_MORE_DATA = 234;
constexpr DWORD ERROR_NO_MORE_ITEMS = 259;
constexpr DWORD ERROR_DIRECTORY = 267;
constexpr DWORD ERROR_CANTOPEN = 1011;
constexpr DWORD ERROR_CANTREAD = 1012;
constexpr DWORD ERROR_CANTWRITE = 1013;
constexpr DWORD ERROR_REGISTRY_CORRUPT = 1015;
constexpr DWORD ERROR_KEY_DELETED = 1018;

// File attributes.
constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x02;
constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x04;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
// Has every bit set, including FILE_ATTRIBUTE_DIRECTORY, so test a failed lookup by equality
// before testing any attribute bit.
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;

// Shared system files: VerFindFile flags and results, VerInstallFile flags and result bits.
constexpr DWORD VFFF_ISSHAREDFILE = 0x0001;
// These are result bits of VerFindFile. They share values with the input flag VFFF_ISSHAREDFILE
// but belong to a different word.
constexpr DWORD VFF_CURNEDEST = 0x0001;
constexpr DWORD VFF_FILEINUSE = 0x0002;
constexpr DWORD VFF_BUFFTOOSMALL = 0x0004;

constexpr DWORD VIFF_FORCEINSTALL = 0x0001;
constexpr DWORD VIFF_DONTDELETEOLD = 0x0002;

// Each VIF_ value is a separate bit, so one result can report several conditions at once.
constexpr DWORD VIF_TEMPFILE = 0x00000001;
constexpr DWORD VIF_MISMATCH = 0x00000002;
constexpr DWORD VIF_SRCOLD = 0x00000004;
constexpr DWORD VIF_DIFFLANG = 0x00000008;
constexpr DWORD VIF_DIFFCODEPG = 0x00000010;
constexpr DWORD VIF_DIFFTYPE = 0x00000020;
constexpr DWORD VIF_WRITEPROT = 0x00000040;
constexpr DWORD VIF_FILEINUSE = 0x00000080;
constexpr DWORD VIF_OUTOFSPACE = 0x00000100;
constexpr DWORD VIF_ACCESSVIOLATION = 0x00000200;
constexpr DWORD VIF_SHARINGVIOLATION = 0x00000400;
constexpr DWORD VIF_CANNOTCREATE = 0x00000800;
constexpr DWORD VIF_CANNOTDELETE = 0x00001000;
constexpr DWORD VIF_CANNOTRENAME = 0x00002000;
constexpr DWORD VIF_CANNOTDELETECUR = 0x00004000;
constexpr DWORD VIF_OUTOFMEMORY = 0x00008000;
constexpr DWORD VIF_CANNOTREADSRC = 0x00010000;
constexpr DWORD VIF_CANNOTREADDST = 0x00020000;
constexpr DWORD VIF_BUFFTOOSMALL = 0x00040000;

// MoveFileEx flags.
constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x00000001;
constexpr DWORD MOVEFILE_COPY_ALLOWED = 0x00000002;
constexpr DWORD MOVEFILE_DELAY_UNTIL_REBOOT = 0x00000004;
