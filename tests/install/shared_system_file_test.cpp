// Shared system files ("SF"): put into the system folder with a version check, counted and
// recorded, replaced at the restart when in use, and removed again only when no one else counts
// on them.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>
#include <deque>
#include <fstream>
#include <vector>

#include "app_key.h"
#include "my_ver_install_file.h"
#include "sandbox.h"
#include "shared_system_file.h"
#include "talvek/plat/boot.h"
#include "talvek/plat/env.h"
#include "talvek/plat/fs.h"
#include "talvek/plat/reg.h"
#include "talvek/plat/ver.h"
#include "talvek/system.h"
#include "uninstall_log.h"
#include "uninstaller.h"

namespace {

using testing_support::ReadFile;

// trunc matters when a loop rewrites the same file with shorter text.
void Write(const std::string& path, const std::string& text) {
  plat::fs::CreateDirectoryTree(path.substr(0, path.find_last_of('/')));
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Only the last-write time changes; the null pointers leave the creation and access times as they
// are.
void SetLastWrite(const std::string& path, int64_t unixSeconds) {
  FILETIME time = plat::fs::ToFileTime(unixSeconds);
  plat::fs::SetFileTimes(path, nullptr, nullptr, &time);
}

// Grows bytes as needed, then copies value's bytes in host byte order at the offset.
template <typename T>
void Put(std::string& bytes, size_t at, T value) {
  if (bytes.size() < at + sizeof value) bytes.resize(at + sizeof value);
  std::memcpy(&bytes[at], &value, sizeof value);
}

// A tiny 64-bit ELF file whose only content is a version section of version a.b.c.d.
std::string ElfWithVersion(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
  std::string block = std::string("TALVEKV", 8);
  VS_FIXEDFILEINFO fixed{};
  fixed.dwSignature = 0xFEEF04BD;
  fixed.dwStrucVersion = 0x10000;
  fixed.dwFileVersionMS = static_cast<DWORD>(a) << 16 | b;
  fixed.dwFileVersionLS = static_cast<DWORD>(c) << 16 | d;
  block.append(reinterpret_cast<const char*>(&fixed), sizeof fixed);
  block.append("InternalName\0libtest\0\0", 22);
  // A string table: offset 1 starts ".shstrtab" and offset 11 starts ".talvek.ver". The section
  // entries below name these offsets.
  const std::string names("\0.shstrtab\0.talvek.ver\0", 23);
  std::string elf("\x7F" "ELF\x02\x01\x01", 7);
  elf.resize(64);
  // Layout: the 64-byte header, then the 23-byte name table at 64, then the block at 87, then the
  // section table right after the block.
  const size_t namesAt = 64, blockAt = namesAt + names.size(), tableAt = blockAt + block.size();
  Put<uint16_t>(elf, 16, 1);           // relocatable
  Put<uint16_t>(elf, 18, 62);          // x86-64
  Put<uint32_t>(elf, 20, 1);
  Put<uint64_t>(elf, 0x28, tableAt);   // section table
  Put<uint16_t>(elf, 0x34, 64);
  Put<uint16_t>(elf, 0x3A, 64);        // entry size
  Put<uint16_t>(elf, 0x3C, 3);         // null, names, version
  Put<uint16_t>(elf, 0x3E, 1);
  elf += names + block;
  // Appends one 64-byte section entry holding its name offset, type, file offset and size.
  auto section = [&](uint32_t name, uint32_t type, uint64_t offset, uint64_t size) {
    std::string entry(64, '\0');
    Put(entry, 0, name);
    Put(entry, 4, type);
    Put(entry, 24, offset);
    Put(entry, 32, size);
    elf += entry;
  };
  section(0, 0, 0, 0);
  section(1, 3, namesAt, names.size());
  section(11, 1, blockAt, block.size());
  return elf;
}

HKEY SharedDlls() {
  HKEY key = HKEY_LOCAL_MACHINE;
  for (const char* level : {"Software", "Microsoft", "Windows", "CurrentVersion", "SharedDLLs"})
    key = vqeRegOpenCreate(key, level);
  return key;
}

// Returns -1 when no count value exists, so "not counted" differs from a count of 0.
int SharedCount(const std::string& path) {
  HKEY key = SharedDlls();
  DWORD value = 0;
  bool found = vqeRegGetInt(key, path.c_str(), &value);
  vqeRegClose(key);
  return found ? static_cast<int>(value) : -1;
}

// A negative count deletes the value instead of storing it.
void SetSharedCount(const std::string& path, int count) {
  HKEY key = SharedDlls();
  if (count < 0)
    vqeRegDeleteVar(key, path.c_str());
  else
    vqeRegSetInt(key, path.c_str(), static_cast<DWORD>(count));
  vqeRegClose(key);
}

// The installer's trace log in the temporary folder; tests search its text for expected steps.
std::string Log() {
  return ReadFile(plat::env::RootPath(plat::env::Root::Temp) + "/" + "test_install.log");
}

// Each test gets an install folder, a medium folder, the system folder, an emptied uninstall log,
// and an app key whose install section holds only Path.
class SharedSystemFileTest : public testing::Test {
 protected:
  void SetUp() override {
    root_ = plat::env::SandboxRoot();
    install_ = root_ + "/home/.local/share/Storm Reach/";
    medium_ = root_ + "/cd/";
    system_ = plat::fs::SystemDirectory();
    plat::fs::CreateDirectoryTree(install_);
    plat::fs::CreateDirectoryTree(medium_);
    log_ = std::make_unique<UninstallLog>(install_ + "uninstal.dat");
    log_->Reset();
    appKey_ = OpenAppKey();
    // Deleting the whole install section first drops any marks a previous test left.
    appKey_->Delete(kInstallSection, nullptr);
    appKey_->SetString(kInstallSection, "Path", install_.c_str());
  }
  // Applies whatever restart operations the test queued, then deletes every file in the system
  // folder so none carries over to the next test.
  void TearDown() override {
    plat::boot::RunPendingOperations();
    std::vector<plat::fs::FileInfo> found;
    plat::fs::Find(system_, "*", found);
    for (const plat::fs::FileInfo& info : found)
      if (!info.IsDirectory()) plat::fs::DeleteFile(system_ + "/" + info.name);
  }

  // Describes a shared-system-file entry taken from the medium. The destination name defaults to
  // the source name, and the size and time come from the medium's copy.
  FileEntry Entry(const std::string& sourceName, const std::string& destName = "") {
    plat::fs::FileInfo info;
    plat::fs::GetFileInfo(medium_ + sourceName, info);
    return {sourceName, medium_, destName.empty() ? sourceName : destName, "",
            kEntrySharedSystemFile, info.SizeLow(), info.lastWrite};
  }
  SharedFileOutcome Install(const FileEntry& entry) {
    return InstallSharedSystemFile(entry, {install_, appKey_.get(), log_.get()});
  }
  // This overload runs a scripted installer in place of the real file install.
  SharedFileOutcome Install(const FileEntry& entry, const VersionInstaller& installer) {
    return InstallSharedSystemFile(entry, {install_, appKey_.get(), log_.get()}, installer);
  }
  // Decodes the uninstall log into records; the decode error text is ignored.
  std::vector<UninstallRecord> Records() const {
    std::string bytes = ReadFile(log_->Path());
    std::vector<UninstallRecord> records;
    std::string error;
    DecodeRecords(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), records, error);
    return records;
  }
  std::string Installed(const std::string& name) const { return system_ + "/" + name; }

  std::string root_, install_, medium_, system_;
  std::unique_ptr<UninstallLog> log_;
  std::unique_ptr<vqeCParReg> appKey_;
};

// A count of -1 means no count value: the counted file goes from 2 to 3 and gets mark 1, while the
// uncounted one stays without a count and with mark 0.
TEST_F(SharedSystemFileTest, InstalledIntoTheSystemFolderCountedOnlyWhereACountExists) {
  struct Case {
    const char* name;
    int countBefore, countAfter;
    int mark;
  } cases[] = {
      {"counted.so", 2, 3, 1},
      {"uncounted.so", -1, -1, 0},
  };
  for (const Case& c : cases) {
    Write(medium_ + c.name, std::string("library ") + c.name);
    SetSharedCount(Installed(c.name), c.countBefore);
    SharedFileOutcome outcome = Install(Entry(c.name));
    EXPECT_TRUE(outcome.installed) << c.name;
    EXPECT_FALSE(outcome.rebootNeeded) << c.name;
    EXPECT_EQ(outcome.errorType, kErrorNone) << c.name;
    EXPECT_EQ(ReadFile(Installed(c.name)), std::string("library ") + c.name) << c.name;
    EXPECT_FALSE(plat::fs::Exists(install_ + c.name)) << "staged copy left: " << c.name;
    EXPECT_EQ(SharedCount(Installed(c.name)), c.countAfter) << c.name;
    // The mark is an int in the install section, named by the file's full installed path.
    EXPECT_EQ(appKey_->GetInt(kInstallSection, Installed(c.name).c_str(), 0, nullptr), c.mark)
        << c.name;
  }
  // One record per installed file, in install order.
  EXPECT_EQ(Records(), (std::vector<UninstallRecord>{{0x43, 0, 0, Installed("counted.so")},
                                                     {0x43, 0, 0, Installed("uncounted.so")}}));
  // The staged copy beside the game is where the file is found first.
  EXPECT_NE(Log().find("System file counted.so (current " + install_.substr(0, install_.size() - 1) +
                       ", dest " + system_ + ")"),
            std::string::npos);
}

TEST_F(SharedSystemFileTest, VersionInformationDecidesBeforeTheFileDate) {
  const std::string v1 = ElfWithVersion(1, 0, 0, 0), v2 = ElfWithVersion(2, 0, 0, 0),
                    v3 = ElfWithVersion(2, 0, 0, 1);
  struct Case {
    const char* name;
    std::string source, installed;
    int64_t sourceTime, installedTime;
    bool replaced;
    const char* trace;
  } cases[] = {
      {"older version, newer date", v1, v2, 2000, 1000, false, "Dst are more up to date than src."},
      {"newer version, older date", v3, v2, 1000, 2000, true, "src=(131072,1) dst=(131072,0)."},
      {"no versions, older date", "old text", "new text", 1000, 2000, false,
       "Dst are newer than the install file."},
      {"no versions, newer date", "new text", "old text", 2000, 1000, true,
       "Comparsion are defaulting to file date..."},
      {"installed one has no version", v1, "plain", 1000, 2000, true,
       "failed to get version info size on dst. Error 1813"},
  };
  // Each case rewrites both files and their times, sets the count to 1, and clears the mark and
  // the log. That is why every case expects a count of 2 and exactly one record.
  for (const Case& c : cases) {
    Write(medium_ + "lib.so", c.source);
    SetLastWrite(medium_ + "lib.so", c.sourceTime);
    Write(Installed("lib.so"), c.installed);
    SetLastWrite(Installed("lib.so"), c.installedTime);
    SetSharedCount(Installed("lib.so"), 1);
    appKey_->Delete(kInstallSection, Installed("lib.so").c_str());
    log_->Reset();
    SharedFileOutcome outcome = Install(Entry("lib.so"));
    EXPECT_TRUE(outcome.installed) << c.name;
    EXPECT_EQ(ReadFile(Installed("lib.so")), c.replaced ? c.source : c.installed) << c.name;
    // The count rises even when the installed copy is kept.
    EXPECT_EQ(SharedCount(Installed("lib.so")), 2) << c.name;
    EXPECT_EQ(Records().size(), 1u) << c.name;
    EXPECT_NE(Log().find(c.trace), std::string::npos) << c.name;
    EXPECT_FALSE(plat::fs::Exists(install_ + "lib.so")) << c.name;
  }
}

TEST_F(SharedSystemFileTest, AFileInUseIsReplacedAtTheRestart) {
  Write(medium_ + "busy.so", "new library");
  Write(Installed("busy.so"), "old library");
  SetLastWrite(Installed("busy.so"), 1000);
  // An exclusive flock holds the installed file, so the install must queue the replacement, report
  // rebootNeeded and leave the old contents for now.
  int holder = open(Installed("busy.so").c_str(), O_RDONLY);
  ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);

  SharedFileOutcome outcome = Install(Entry("busy.so"));
  EXPECT_TRUE(outcome.installed);
  EXPECT_TRUE(outcome.rebootNeeded);
  EXPECT_EQ(ReadFile(Installed("busy.so")), "old library");
  EXPECT_NE(Log().find("...Install VIF_FILEINUSE VIF_SHARINGVIOLATION"), std::string::npos);
  EXPECT_NE(Log().find("...Find VFF_FILEINUSE"), std::string::npos);
  EXPECT_EQ(Records().size(), 1u);
  close(holder);

  // Once the lock is released, the queued operation replaces the file and leaves no temporary
  // vqi*.TMP copy in the system folder.
  plat::boot::PendingResult result = plat::boot::RunPendingOperations();
  EXPECT_EQ(result.applied, 1);
  EXPECT_EQ(ReadFile(Installed("busy.so")), "new library");
  std::vector<plat::fs::FileInfo> waiting;
  plat::fs::Find(system_, "vqi*.TMP", waiting);
  EXPECT_TRUE(waiting.empty());
}

// Each case scripts the installer's results in call order. The first call always passes
// VIFF_DONTDELETEOLD, and a second call adding VIFF_FORCEINSTALL happens only after a
// write-protected result. For example, "write-protected once" retries, gets 0, and ends with no
// error and one record.
TEST_F(SharedSystemFileTest, ResultBitsGiveTheErrorTypes) {
  struct Case {
    const char* name;
    std::vector<DWORD> results;
    int errorType;
    bool rebootNeeded;
  } cases[] = {
      {"write-protected twice", {VIF_WRITEPROT, VIF_WRITEPROT}, kErrorDiskWrite, false},
      {"write-protected once", {VIF_WRITEPROT, 0}, kErrorNone, false},
      {"unreadable source", {VIF_CANNOTREADSRC}, kErrorSourceRead, false},
      {"unreadable installed file", {VIF_CANNOTREADDST}, kErrorSourceRead, false},
      {"out of memory", {VIF_OUTOFMEMORY}, kErrorMemory, false},
      {"out of space", {VIF_OUTOFSPACE}, kErrorDiskSpace, false},
      {"incompatible", {VIF_DIFFTYPE | VIF_MISMATCH}, kErrorSharedFile, false},
      {"cannot create", {VIF_CANNOTCREATE}, kErrorNone, true},
      {"older than the installed one", {VIF_SRCOLD | VIF_MISMATCH}, kErrorNone, false},
  };
  Write(medium_ + "lib.so", "library");
  for (const Case& c : cases) {
    Write(Installed("lib.so"), "installed");  // found in its place: no forced retry
    log_->Reset();
    std::deque<DWORD> results(c.results.begin(), c.results.end());
    std::vector<DWORD> flags;
    // Takes one scripted result per call, records the flags it was given, and sets length to 0.
    auto scripted = [&](DWORD installFlags, const char*, const char*, const char*, const char*,
                        const char*, char*, UINT* length) {
      flags.push_back(installFlags);
      *length = 0;
      DWORD result = results.front();
      results.pop_front();
      return result;
    };
    SharedFileOutcome outcome = Install(Entry("lib.so"), scripted);
    EXPECT_EQ(outcome.errorType, c.errorType) << c.name;
    EXPECT_EQ(outcome.rebootNeeded, c.rebootNeeded) << c.name;
    EXPECT_EQ(flags.size(), c.results.size()) << c.name;
    EXPECT_EQ(flags.front(), VIFF_DONTDELETEOLD) << c.name;
    EXPECT_EQ(flags.back() & VIFF_FORCEINSTALL, c.results.size() > 1 ? VIFF_FORCEINSTALL : 0u)
        << c.name;
    // A record is written only when the outcome has no error.
    EXPECT_EQ(Records().size(), c.errorType == kErrorNone ? 1u : 0u) << c.name;
    EXPECT_FALSE(plat::fs::Exists(install_ + "lib.so")) << c.name;
  }
}

TEST_F(SharedSystemFileTest, AnOlderFileFoundElsewhereIsForcedIntoTheSystemFolder) {
  Write(medium_ + "lib.so", "old library");
  SetLastWrite(medium_ + "lib.so", 1000);
  // The destination name game.so already exists in the install folder, which is not the system
  // folder. The install is therefore forced there even though the medium's file is older.
  Write(install_ + "game.so", "newer copy beside the game");  // the current place: not the system folder
  SharedFileOutcome outcome = Install(Entry("lib.so", "game.so"));
  EXPECT_TRUE(outcome.installed);
  EXPECT_NE(Log().find("...current!=dest - force install"), std::string::npos);
  EXPECT_EQ(ReadFile(Installed("game.so")), "old library");
}

TEST_F(SharedSystemFileTest, UnreadableOrHostileEntries) {
  // A source that cannot be staged is left out without an error or a record.
  SharedFileOutcome missing = Install(Entry("missing.so"));
  EXPECT_FALSE(missing.installed);
  EXPECT_EQ(missing.errorType, kErrorNone);
  // A destination name climbing out of the system folder is refused.
  Write(medium_ + "lib.so", "library");
  Write(root_ + "/home/victim.so", "not ours");
  // A destination name climbing out of the system folder with ".." is refused with
  // kErrorDiskWrite. The target file keeps its contents, and no record is written.
  SharedFileOutcome hostile = Install(Entry("lib.so", "../../../home/victim.so"));
  EXPECT_EQ(hostile.errorType, kErrorDiskWrite);
  EXPECT_EQ(ReadFile(root_ + "/home/victim.so"), "not ours");
  EXPECT_TRUE(Records().empty());
}

// Direct calls: a read-only destination fails unless forced, and a missing source cannot be read.
// The forced call replaces the contents, and every call sets length to 0 from 7.
TEST(MyVerInstallFileTest, ReadOnlyFilesAndUnreadableOnes) {
  const std::string system = plat::fs::SystemDirectory();
  const std::string source = plat::env::SandboxRoot() + "/src";
  Write(source + "/ro.so", "new");
  Write(system + "/ro.so", "old");
  SetLastWrite(system + "/ro.so", 1000);
  plat::fs::SetAttributes(system + "/ro.so", FILE_ATTRIBUTE_READONLY);
  struct Case {
    const char* name;
    DWORD flags;
    const char* sourceName;
    DWORD result;
  } cases[] = {
      {"read-only, not forced", 0, "ro.so", VIF_WRITEPROT},
      {"missing source", 0, "none.so", VIF_CANNOTREADSRC},
      {"read-only, forced", VIFF_FORCEINSTALL, "ro.so", 0},
  };
  for (const Case& c : cases) {
    UINT length = 7;
    EXPECT_EQ(MyVerInstallFile(c.flags, c.sourceName, "ro.so", source.c_str(), system.c_str(),
                               system.c_str(), nullptr, &length),
              c.result)
        << c.name;
    EXPECT_EQ(length, 0u) << c.name;
  }
  EXPECT_EQ(ReadFile(system + "/ro.so"), "new");
  plat::fs::DeleteFile(system + "/ro.so");

  // The installed file cannot be read while the source has a version: not installed.
  Write(source + "/v.so", ElfWithVersion(1, 0, 0, 0));
  // A symlink to a missing target counts as existing but cannot be read, so a versioned source
  // reports VIF_CANNOTREADDST.
  ASSERT_EQ(symlink((system + "/nowhere").c_str(), (system + "/v.so").c_str()), 0);
  ASSERT_TRUE(plat::fs::Exists(system + "/v.so"));
  UINT length = 0;
  EXPECT_EQ(MyVerInstallFile(VIFF_DONTDELETEOLD, "v.so", "v.so", source.c_str(), system.c_str(),
                             system.c_str(), nullptr, &length),
            VIF_CANNOTREADDST);
  unlink((system + "/v.so").c_str());
}

// The install adds one to each existing count. Uninstalling then removes the file and its value
// only when the count falls back to 0, so 0 goes, 1 stays at 1, and an uncounted file stays.
TEST_F(SharedSystemFileTest, TheUninstallerRemovesAFileOnlyWhenNoOneElseCountsOnIt) {
  struct Case {
    const char* name;
    int countBefore;  // -1: none
    bool removed;
    int countAfter;
  } cases[] = {
      {"last.so", 0, true, -1},       // counted by no one else: goes
      {"shared.so", 1, false, 1},     // another program counts on it: stays
      {"uncounted.so", -1, false, -1},  // never counted by us: stays
  };
  for (const Case& c : cases) {
    Write(medium_ + c.name, "library");
    SetSharedCount(Installed(c.name), c.countBefore);
    ASSERT_TRUE(Install(Entry(c.name)).installed) << c.name;
  }
  // The uninstaller reads the records this fixture's log collected.
  ASSERT_TRUE(UninstallRun(log_->Path(), kKeepGameState));
  for (const Case& c : cases) {
    EXPECT_EQ(plat::fs::Exists(Installed(c.name)), !c.removed) << c.name;
    EXPECT_EQ(SharedCount(Installed(c.name)), c.countAfter) << c.name;
  }
}

TEST_F(SharedSystemFileTest, AFileInUseAtUninstallGoesAtTheRestart) {
  Write(medium_ + "busy.so", "library");
  SetSharedCount(Installed("busy.so"), 0);
  ASSERT_TRUE(Install(Entry("busy.so")).installed);
  // The file is locked at uninstall time, so it stays and a "NUL=" line for its path is queued in
  // WININIT.INI. The file is removed only when the pending operations run after the lock is
  // released.
  int holder = open(Installed("busy.so").c_str(), O_RDONLY);
  ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
  ASSERT_TRUE(UninstallRun(log_->Path(), kKeepGameState));
  EXPECT_TRUE(plat::fs::Exists(Installed("busy.so")));
  EXPECT_NE(ReadFile(plat::fs::WindowsDirectory() + "/WININIT.INI")
                .find("NUL=" + Installed("busy.so")),
            std::string::npos);
  close(holder);
  plat::boot::RunPendingOperations();
  EXPECT_FALSE(plat::fs::Exists(Installed("busy.so")));
}

}  // namespace
