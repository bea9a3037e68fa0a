#pragma once
// Version information of our own programs. Each program carries it in an ELF section named
// ".talvek.ver" (written by the CMake function talvek_version_info), laid out little-endian as:
//   8 bytes   magic "TALVEKV\0"
//   52 bytes  VS_FIXEDFILEINFO (signature 0xFEEF04BD, structure version 0x10000, file and product
//             versions, flags, system, type, subtype, date)
//   then      pairs of zero-terminated texts, name then value ("InternalName", "halvard", ...),
//             ended by an empty name.
// The reader works on any ELF file (32 or 64 bit, either byte order), so the programs read their
// own identity from /proc/self/exe and the installer can compare the versions of other files.
#include <string>
#include <string_view>

#include "talvek/plat/api.h"
#include "talvek/plat/win32.h"

struct VS_FIXEDFILEINFO {
  DWORD dwSignature;
  DWORD dwStrucVersion;
  DWORD dwFileVersionMS;
  DWORD dwFileVersionLS;
  DWORD dwProductVersionMS;
  DWORD dwProductVersionLS;
  DWORD dwFileFlagsMask;
  DWORD dwFileFlags;
  DWORD dwFileOS;
  DWORD dwFileType;
  DWORD dwFileSubtype;
  DWORD dwFileDateMS;
  DWORD dwFileDateLS;
};

namespace plat::ver {

// The last error when a file has no version information (not ELF, or no section).
constexpr DWORD kErrorNoVersionInfo = 1813;  // ERROR_RESOURCE_TYPE_NOT_FOUND
constexpr char kSectionName[] = ".talvek.ver";
constexpr char kMagic[8] = {'T', 'A', 'L', 'V', 'E', 'K', 'V', '\0'};
constexpr size_t kFixedOffset = 8;
constexpr size_t kStringsOffset = kFixedOffset + sizeof(VS_FIXEDFILEINFO);
// The language and code page of the string table, as in "\StringFileInfo\040904B0\...".
constexpr char kStringTable[] = "040904B0";

// Bytes of the file's version block (its ".talvek.ver" section); 0 when it has none (last error
// kErrorNoVersionInfo) or cannot be opened (the open's error: 2 missing, 5 not readable...).
TALVEK_API DWORD GetFileVersionInfoSize(std::string_view path);
// Copies the version block (at most `size` bytes) into `data`.
TALVEK_API bool GetFileVersionInfo(std::string_view path, DWORD size, void* data);
// Looks a value up in a block: "\" gives the VS_FIXEDFILEINFO, "\StringFileInfo\040904B0\<name>"
// a zero-terminated text (length counts the terminator), "\VarFileInfo\Translation" the language
// and code page as two WORDs. Separators may be "\" or "/"; names compare without regard to case.
TALVEK_API bool VerQueryValue(const void* block, DWORD blockSize, std::string_view subBlock,
                              const void** value, UINT* length);

// Where a file belongs and where it is now. The recommended folder (`destDir`) is the system
// folder for a shared file (VFFF_ISSHAREDFILE), else `appDir`; the current folder (`curDir`) is
// the first of the system folder and `appDir` that holds `fileName`, else empty. `windowsDir` is
// accepted as the old call took it; the system folder is always the sandbox's. The lengths hold
// the buffers' sizes and come back as the texts' lengths with their terminators. Result bits:
// VFF_CURNEDEST when a current folder was found and differs from the recommended one,
// VFF_FILEINUSE when another open holds a lock on the current file, VFF_BUFFTOOSMALL when a
// buffer was too short (that buffer then gets an empty text).
TALVEK_API DWORD VerFindFile(DWORD flags, std::string_view fileName, std::string_view windowsDir,
                             std::string_view appDir, char* curDir, UINT* curDirLength,
                             char* destDir, UINT* destDirLength);

// A string value of the running program's own version information; empty when there is none.
TALVEK_API std::string OwnVersionString(std::string_view name);

}  // namespace plat::ver
