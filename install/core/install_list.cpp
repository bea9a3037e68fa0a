/*
 * Builds one install list from three sections of the list file and later carries out its shortcut
 * and Add/Remove Programs parts. Each FILES line is a pattern that the volume-aware finder expands
 * into concrete entries, which are then filtered for duplicates, "NI" marks, destinations outside
 * the install folder and the file cap. SHORTCUTS and UNINSTALL lines are checked field by field
 * and capped. Load must run before the Create methods, which only read the stored entries.
 */
#include "install_list.h"

#include <cstring>

#include "files_ini.h"
#include "path_guard.h"
#include "talvek/plat/text.h"
#include "talvek/strings.h"
#include "talvek/system.h"
#include "talvek/volfile.h"
#include "trace.h"
#include "uninstall_log.h"

namespace {

constexpr const char* kPatternCharacters = "*?[]";

std::string Upper(std::string text) {
  for (char& ch : text)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return text;
}

// Compares lengths first, then each byte with ASCII case folded, so "Data\a.DLL" equals
// "DATA\A.dll".
bool EqualFolded(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (plat::text::FoldAscii(static_cast<unsigned char>(a[i])) !=
        plat::text::FoldAscii(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// The flag tokens of a FILES line: the bits and the recognised tokens, each followed by a space.
struct ParsedFlags {
  int bits = 0;
  bool leaveOut = false;
  std::string text;
};

// Tokens are split at blanks and tabs, empty ones dropped, and compared case-sensitively, so the
// caller upper-cases first. "NI" and "NC" set no bit but stay in the text, and unknown words are
// dropped. For example, "SF foo NI" gives bits 0x1, leaveOut true and the text "SF NI ".
ParsedFlags ParseFlags(const std::string& flags) {
  ParsedFlags parsed;
  const char** tokens = vqeStrTokAlloc(flags.c_str(), " \t", nullptr, nullptr, nullptr, "\"",
                                       nullptr, VQE_TOK_DROP_EMPTY);
  for (const char** token = tokens; *token; ++token) {
    std::string word = *token;
    int bit = word == "SF" ? kEntrySharedSystemFile
              : word == "IT" ? kEntryIgnoreTime
              : word == "IS" ? kEntryIgnoreSize
                             : 0;
    if (bit == 0 && word != "NI" && word != "NC") continue;
    parsed.bits |= bit;
    parsed.leaveOut |= word == "NI";
    parsed.text += word + " ";
  }
  vqeStrTokFree(tokens);
  return parsed;
}

// The name part of a path found by the volume-aware finder, and its folder with the separator.
std::string LeafOf(const std::string& path) {
  size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string FolderOf(const std::string& path) {
  size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}


}  // namespace

std::string WithSeparator(std::string folder) {
  // A backslash is added only when the folder is non-empty and does not already end in either
  // separator.
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
  return folder;
}

bool InstallList::Load(const char* fileName, const char* listName) {
  mode_ = 1;
  std::string name = listName;
  bool files = LoadFiles(fileName, name + ".FILES");
  bool shortcuts = LoadShortcuts(fileName, name + ".SHORTCUTS");
  bool arp = LoadArpEntries(fileName, name + ".UNINSTALL");
  // All three loads run even when an earlier one finds nothing; calling Load again appends to the
  // lists already held.
  return files && shortcuts && arp;
}

uint32_t InstallList::TotalSize() const {
  uint32_t total = 0;
  for (const FileEntry& entry : files_) total += entry.size;
  return total;
}

bool InstallList::LoadFiles(const char* fileName, const std::string& section) {
  InstallTrace("Loading file list %s from %s", section.c_str(), fileName);
  size_t before = files_.size();
  for (const std::string& line : ReadSection(fileName, section.c_str())) AddFileLine(line);
  // Success means this section added at least one entry, not that every line produced one.
  return files_.size() > before;
}

void InstallList::AddFileLine(const std::string& line) {
  std::vector<std::string> fields = SplitFields(line, 5);
  FileEntry pattern;
  pattern.sourceFolder = WithSeparator(fields[0]);
  pattern.sourceName = fields[1];
  pattern.destFolder = WithSeparator(fields[2]);
  pattern.destName = fields[3];
  // A wildcard source names many files, so any destination name given on the line is dropped and
  // each match keeps its own name.
  if (pattern.sourceName.find_first_of(kPatternCharacters) != std::string::npos)
    pattern.destName.clear();
  std::string flags = Upper(fields[4]);
  InstallTrace("File entry %s, %s, %s, %s, [%s]", pattern.sourceFolder.c_str(),
               pattern.sourceName.c_str(), pattern.destFolder.c_str(), pattern.destName.c_str(),
               flags.c_str());
  std::string searched = pattern.sourceFolder + pattern.sourceName;
  InstallTrace("resolving %s", searched.c_str());
  HANDLE search = vqeCVolFile::FindFirst(searched.c_str(), "/\\");
  bool first = true;
  while (const char* found = vqeCVolFile::FindNext(search)) {
    CFileStatus status;
    // Matches whose status cannot be read, or that have the 0x10 attribute bit set, are passed
    // over.
    if (!vqeCVolFile::GetStatus(found, status) || (status.m_attribute & 0x10)) continue;
    FileEntry entry = pattern;
    // The source as the finder spelled it, so that it opens exactly that file.
    entry.sourceFolder = FolderOf(found);
    entry.sourceName = LeafOf(found);
    // Only the first match may keep the line's destination name; later matches, and any match with
    // no name given, take the source's name. So "a.txt" renamed "b.txt" installs as b.txt.
    if (!first || entry.destName.empty()) entry.destName = entry.sourceName;
    first = false;
    std::string destination = entry.destFolder + entry.destName;
    // Duplicates are judged by destination without regard to ASCII case, so the first line that
    // names a destination wins.
    if (IsDuplicate(destination)) continue;
    ParsedFlags parsed = ParseFlags(flags);
    if (parsed.leaveOut) {
      InstallTrace("...skipping %s%s", entry.sourceFolder.c_str(), entry.sourceName.c_str());
      continue;
    }
    // The whole destination must pass the relative-path check, and the name part must hold no
    // separator, so a rename cannot move the file into another folder.
    if (!IsPlainRelativePath(destination) || entry.destName.find_first_of("/\\") != std::string::npos) {
      vqeiReleaseWriteToLog("files.ini: %s refused, it would be installed outside the install folder",
                            destination.c_str());
      ReportStep(false, "refused %s: outside the install folder", destination.c_str());
      continue;
    }
    // Past the cap each further match is logged and skipped, while the search keeps going.
    if (files_.size() >= kMaxFiles) {
      vqeiReleaseWriteToLog("files.ini: more than %zu files, %s left out", kMaxFiles,
                            destination.c_str());
      continue;
    }
    InstallTrace("...adding %s%s -> %s%s", entry.sourceFolder.c_str(), entry.sourceName.c_str(),
                 entry.destFolder.c_str(), entry.destName.c_str());
    if (!parsed.text.empty()) InstallTrace("......flags: %s", parsed.text.c_str());
    entry.flags = parsed.bits;
    // Size and time come from the source as it is found now; the size is cut to 32 bits.
    entry.size = static_cast<uint32_t>(status.m_size);
    entry.lastWrite = status.m_mtime.ToFileTime();
    files_.push_back(entry);
  }
  vqeCVolFile::FindClose(search);
}

bool InstallList::IsDuplicate(const std::string& destination) const {
  for (const FileEntry& entry : files_)
    if (EqualFolded(entry.destFolder + entry.destName, destination)) return true;
  return false;
}

bool InstallList::LoadShortcuts(const char* fileName, const std::string& section) {
  InstallTrace("Loading shortcut list %s from %s", section.c_str(), fileName);
  size_t before = shortcuts_.size();
  for (const std::string& line : ReadSection(fileName, section.c_str())) {
    std::vector<std::string> f = SplitFields(line, 4);
    InstallTrace("Shortcut entry %s, %s, %s, %s", f[0].c_str(), f[1].c_str(), f[2].c_str(),
                 f[3].c_str());
    // The fields are target, arguments, location and link name. A line missing the target, the
    // location or the link name is skipped; the arguments may be empty.
    if (f[0].empty() || f[2].empty() || f[3].empty()) {
      InstallTrace("...skipping (incomplete)");
      continue;
    }
    // The link name is joined straight onto a system folder, so it may hold no separator and may
    // not be "..".
    if (!IsPlainRelativePath(f[0]) || f[3].find_first_of("/\\") != std::string::npos ||
        f[3] == "..") {
      vqeiReleaseWriteToLog("files.ini: shortcut %s to %s refused", f[3].c_str(), f[0].c_str());
      ReportStep(false, "refused shortcut %s: it names a place outside its folders", f[3].c_str());
      continue;
    }
    if (shortcuts_.size() >= kMaxShortcuts) continue;
    InstallTrace("...adding");
    // The location is matched without regard to case. Any other word gives 0, which no mask
    // selects, so such a shortcut is loaded but never made.
    int location = plat::text::CompareNoCase(f[2], "DESKTOP") == 0    ? kShortcutDesktop
                   : plat::text::CompareNoCase(f[2], "PROGRAMS") == 0 ? kShortcutPrograms
                                                                      : 0;
    shortcuts_.push_back({f[0], f[3], f[1], location});
  }
  return shortcuts_.size() > before;
}

bool InstallList::LoadArpEntries(const char* fileName, const std::string& section) {
  InstallTrace("Loading ARP list %s from %s", section.c_str(), fileName);
  size_t before = arpEntries_.size();
  for (const std::string& line : ReadSection(fileName, section.c_str())) {
    // The fields are command, arguments and display name; the arguments are added after a space
    // only when present.
    std::vector<std::string> f = SplitFields(line, 3);
    InstallTrace("ARP entry %s, %s, %s,", f[0].c_str(), f[1].c_str(), f[2].c_str());
    if (f[0].empty() || f[2].empty()) {
      InstallTrace("...skipping (incomplete)");
      continue;
    }
    if (!IsPlainRelativePath(f[0])) {
      vqeiReleaseWriteToLog("files.ini: uninstall command %s refused", f[0].c_str());
      ReportStep(false, "refused uninstall command %s: outside the install folder", f[0].c_str());
      continue;
    }
    if (arpEntries_.size() >= kMaxArpEntries) continue;
    InstallTrace("...adding");
    arpEntries_.push_back({f[1].empty() ? f[0] : f[0] + " " + f[1], f[2]});
  }
  return arpEntries_.size() > before;
}

void InstallList::CreateShortcuts(int mask, const std::string& installFolder,
                                  const char* groupName, UninstallLog* log) const {
  InstallTrace("Create shortcuts");
  for (const ShortcutEntry& shortcut : shortcuts_) {
    // The location is tested as bits against the mask, so kShortcutDesktop | kShortcutPrograms
    // makes both kinds.
    if ((shortcut.location & mask) == 0) continue;
    std::string target = WithSeparator(installFolder) + shortcut.target;
    char buffer[MAX_PATH] = {};
    bool programs = shortcut.location == kShortcutPrograms;
    // If the system folder cannot be found, the shortcut is skipped with no report and no log
    // record.
    if (!vqeGetSystemFolder(programs ? 9 : 5, buffer)) continue;
    std::string folder = WithSeparator(buffer);
    // With a group name, programs shortcuts go into a subfolder named after it. The folder is
    // created and logged for desktop shortcuts too, though they get no subfolder.
    if (groupName && *groupName) {
      if (programs) folder += std::string(groupName) + "\\";
      vqeCreateDestinationFolder(folder.c_str(), UninstallLog::RecordFolder,
                                 reinterpret_cast<LPARAM>(log));
    }
    std::string link = folder + shortcut.linkName;
    bool made = vqeCreateLink(link.c_str(), target.c_str(), shortcut.arguments.c_str(),
                              installFolder.c_str()) != 0;
    ReportStep(made, "shortcut %s", link.c_str());
    // The link is logged whether or not it was made, with zero size and time and both ignore flags
    // set.
    if (log) log->AddFile(link, 0, 0, kRecordIgnoreTime | kRecordIgnoreSize);
  }
}

bool InstallList::CreateArpEntries(const std::string& installFolder, const char* keyName,
                                   UninstallLog* log) const {
  InstallTrace("Create ARP");
  bool all = true;
  for (const ArpEntry& entry : arpEntries_) {
    // Any entry already under the key is removed first, so each add starts from an empty key.
    if (vqeIsAddRemProg(keyName)) vqeRemoveAddRemProg(keyName);
    std::string command = WithSeparator(installFolder) + entry.commandLine;
    bool made = vqeAddAddRemProg(keyName, entry.displayName.c_str(), command.c_str()) != 0;
    ReportStep(made, "uninstall entry %s: %s", keyName, command.c_str());
    all &= made;
    // The key is logged once per entry, even when the write failed.
    if (log) log->AddArpEntry(keyName);
  }
  return all;
}
