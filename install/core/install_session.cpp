/*
 * Runs the install without its windows. The constructor reads the stored folder and loads both
 * lists, and PrepareFolder makes the folder and starts the uninstall log. BeginCopy and then
 * repeated CopyStep calls copy the chosen list, one chunk per call, and the shortcut methods come
 * last. CopyStep relies on the log, installPath and the list pointer that the earlier calls set.
 */
#include "install_session.h"

#include "app_key.h"
#include "path_guard.h"
#include "shared_system_file.h"
#include "talvek/plat/text.h"
#include "talvek/plat/ui.h"
#include "talvek/system.h"
#include "trace.h"

namespace {

constexpr char kFilesIni[] = "files.ini";
constexpr char kUninstallDataName[] = "uninstal.dat";
constexpr char kCopyError[] = "Błąd podczas kopiowania";


std::string UpperAscii(std::string text) {
  for (char& ch : text)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return text;
}

// Only the time and size flags carry over into the log record; shared files take their own path.
uint32_t RecordFlagsOf(const FileEntry& entry) {
  return ((entry.flags & kEntryIgnoreTime) ? kRecordIgnoreTime : 0) |
         ((entry.flags & kEntryIgnoreSize) ? kRecordIgnoreSize : 0);
}

}  // namespace

std::string ApplicationName() { return std::string(vqeCPar::GetApplicationName()); }

InstallSession::InstallSession() : appKey_(OpenAppKey()) {
  InstallTrace("CInstallWiz::Init");
  installPath = std::string(appKey_->GetString(kInstallSection, "Path", "", nullptr));
  minimal.Load(kFilesIni, "Minimal");
  full.Load(kFilesIni, "Full");
  InstallTrace("CInstallWiz::Init - OK");
}

InstallSession::~InstallSession() = default;

std::string InstallSession::DefaultFolder() const {
  // The stored path ends in a separator, as PrepareFolder writes it, so its last character is
  // dropped: "C:\Games\X\" is offered as "C:\GAMES\X".
  if (!installPath.empty()) return UpperAscii(installPath.substr(0, installPath.size() - 1));
  char programFiles[MAX_PATH] = {};
  if (!vqeGetSystemFolder(3, programFiles)) return ApplicationName();
  return WithSeparator(programFiles) + ApplicationName();
}

int InstallSession::PrepareFolder(const std::string& folderText) {
  uint32_t total = CurrentList().TotalSize();
  std::string folder = WithSeparator(folderText);
  char temp[MAX_PATH] = {};
  vqeGetSystemFolder(1, temp);
  // The log starts in the temporary folder because the install folder may not exist yet, and its
  // creation is logged too.
  log = std::make_unique<UninstallLog>(WithSeparator(temp) + kUninstallDataName);
  log->Reset();
  if (!vqeFileExist(folder.c_str()) &&
      !vqeCreateDestinationFolder(folder.c_str(), UninstallLog::RecordFolder, reinterpret_cast<LPARAM>(log.get()))) {
    ReportStep(false, "cannot create the folder %s", folder.c_str());
    return kErrorDiskWrite;
  }
  if (!vqeQuota(folder.c_str(), total)) {
    ReportStep(false, "not enough free space in %s for %u bytes", folder.c_str(), total);
    return kErrorDiskSpace;
  }
  appKey_->SetInt(kInstallSection, "Mode", installMode == kModeFull ? 2 : 1);
  appKey_->SetString(kInstallSection, "Path", folder.c_str());
  installPath = folder;
  std::string data = folder + kUninstallDataName;
  // The log moves into the folder only once the folder is certain, and is recorded as one of the
  // installed files.
  log->MoveTo(data);
  log->AddFile(data, 0, 0, kRecordIgnoreTime | kRecordIgnoreSize);
  ReportStep(true, "folder %s", folder.c_str());
  return kErrorNone;
}

void InstallSession::BeginCopy() {
  copyList_ = &CurrentList();
  entryIndex_ = -1;
  copier_.reset();
  bytesDone_ = 0;
  currentFile_.clear();
}

int InstallSession::ProgressRange() const {
  // Progress is counted in whole MiB plus one, so an empty list still has a range of 1; 3,500,000
  // bytes gives 3 + 1 = 4.
  return static_cast<int>((CurrentList().TotalSize() >> 20) + 1);
}

int InstallSession::ProgressPosition() const {
  uint32_t done = bytesDone_ + (copier_ ? copier_->BytesCopied() : 0);
  return static_cast<int>((done >> 20) + 1);
}

CopyProgress InstallSession::CopyStep() {
  // While a copier exists, each call moves one chunk. A finished file is closed and logged, and
  // the next entry starts on the following call, so no two files share a step.
  if (copier_) {
    int code = copier_->Step();
    if (code != kCopyOk && code != kCopyDone) return FailCopy(code), CopyProgress::Failed;
    if (code == kCopyDone) {
      const FileEntry& entry = copyList_->Files()[entryIndex_];
      bytesDone_ += copier_->BytesCopied();
      copier_->Finish(log.get(), RecordFlagsOf(entry));
      copier_.reset();
      ReportStep(true, "copied %s%s", entry.destFolder.c_str(), entry.destName.c_str());
    }
    return CopyProgress::Working;
  }
  ++entryIndex_;
  // Past the last entry the uninstall entries are written and "Complete" is set even if an entry
  // failed; the failure shows only in the report.
  if (entryIndex_ >= static_cast<int>(copyList_->Files().size())) {
    bool entries = copyList_->CreateArpEntries(installPath, ApplicationName().c_str(), log.get());
    appKey_->SetInt(kInstallSection, "Complete", 1);
    ReportStep(entries, "complete");
    return CopyProgress::Finished;
  }
  int code = StartNextFile();
  return code == kCopyOk ? CopyProgress::Working : (FailCopy(code), CopyProgress::Failed);
}

int InstallSession::StartNextFile() {
  const FileEntry& entry = copyList_->Files()[entryIndex_];
  currentFile_ = entry.destName;
  // Shared system files are installed whole in this one step, without a copier.
  if (entry.flags & kEntrySharedSystemFile) return InstallSharedFile(entry);
  std::string destination = installPath + entry.destFolder + entry.destName;
  std::string source = entry.sourceFolder + entry.sourceName;
  // The joined path is checked again against the install folder before anything is written.
  if (!IsInsideFolder(installPath, destination)) {
    vqeiReleaseWriteToLog("install: %s refused, it leads outside the install folder",
                          destination.c_str());
    return kCopyErrorWrite;
  }
  copier_ = std::make_unique<FileCopier>();
  int code = copier_->Start(source, destination, log.get(), kCopyChunk);
  if (code != kCopyOk) copier_.reset();
  return code;
}

int InstallSession::InstallSharedFile(const FileEntry& entry) {
  SharedFileOutcome outcome =
      InstallSharedSystemFile(entry, {installPath, appKey_.get(), log.get()});
  if (outcome.rebootNeeded) rebootNeeded = true;
  // Progress counts a shared file by its listed size, and only when it was installed.
  if (outcome.installed) bytesDone_ += entry.size;
  return outcome.errorType;
}

int InstallSession::FailCopy(int code) {
  const FileEntry& entry = copyList_->Files()[entryIndex_];
  ReportStep(false, "cannot copy %s%s (error %d)", entry.sourceFolder.c_str(),
             entry.sourceName.c_str(), code);
  copier_.reset();
  plat::ui::MessageBox(nullptr, plat::text::Utf8ToAnsi(kCopyError).c_str(),
                       plat::text::Utf8ToAnsi("Instalacja Storm Reach").c_str(), MB_OK);
  // The copy code becomes the error type: copy codes 1, 3 and 4 match the read, write and memory
  // error types.
  errorType = code;
  return code;
}

void InstallSession::CreateFullShortcuts(int mask) {
  if (installMode == kModeFull)
    full.CreateShortcuts(mask, installPath, ApplicationName().c_str(), log.get());
}

void InstallSession::CreateMinimalShortcuts() {
  minimal.CreateShortcuts(kShortcutPrograms, installPath, ApplicationName().c_str(), log.get());
}
