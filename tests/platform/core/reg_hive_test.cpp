/*
 * Checks the registry hives stored as SQLite databases. Each hive has a fixed file under the
 * config root's registry folder and runs in WAL journal mode. The machine hive is seeded once with
 * program folders, the user hive starts empty, and values survive closing the connections. A file
 * that is not a database is reported as corrupt and left as it was, and the reg-write fault point
 * refuses changes while reads go on. FreshRoot gives every test its own root, so each test starts
 * with no hive files.
 */
#include <sqlite3.h>

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "reg_test_support.h"
#include "talvek/plat/env.h"

namespace {

using namespace talvek_test;
using plat::reg::RegCloseKey;

using RegHive = FreshRoot;

// The machine-hive key that seeding fills with ProgramFilesDir and CommonFilesDir.
constexpr const char* kCurrentVersion = "Software\\Microsoft\\Windows\\CurrentVersion";

// Returns the journal mode of the database at path, or an empty string when it cannot be opened or
// read; the read-only open leaves the file untouched.
std::string JournalMode(const std::string& path) {
  sqlite3* db = nullptr;
  std::string mode;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr);
    if (sqlite3_step(statement) == SQLITE_ROW)
      mode = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
  }
  // Close runs even when the open failed, because a failed sqlite3_open_v2 may still hand back a
  // handle that must be closed.
  sqlite3_close(db);
  return mode;
}

TEST_F(RegHive, EachHiveIsADatabaseInWalModeUnderTheConfigRoot) {
  std::string folder = plat::env::RootPath(plat::env::Root::Config) + "/registry/";
  EXPECT_EQ(plat::reg::HivePath(HKEY_CURRENT_USER), folder + "user.sqlite");
  EXPECT_EQ(plat::reg::HivePath(HKEY_LOCAL_MACHINE), folder + "machine.sqlite");
  // A root handle that is neither hive has no file, which shows as an empty path.
  EXPECT_EQ(plat::reg::HivePath(reinterpret_cast<HKEY>(uintptr_t{0x80000000u})), "");
  // Creating a key is what makes each database file exist, so the journal mode can be read
  // afterwards.
  RegCloseKey(CreateKey(HKEY_CURRENT_USER, "Software\\Korvel"));
  RegCloseKey(CreateKey(HKEY_LOCAL_MACHINE, "Software\\Korvel"));
  EXPECT_EQ(JournalMode(folder + "user.sqlite"), "wal");
  EXPECT_EQ(JournalMode(folder + "machine.sqlite"), "wal");
}

TEST_F(RegHive, TheMachineHiveStartsWithTheProgramFolders) {
  HKEY key = nullptr;
  ASSERT_EQ(OpenKey(HKEY_LOCAL_MACHINE, kCurrentVersion, KEY_READ, key), ERROR_SUCCESS);
  std::string data = plat::env::RootPath(plat::env::Root::Data);
  QueryResult programFiles = QueryWhole(key, "ProgramFilesDir");
  EXPECT_EQ(programFiles.type, REG_SZ);
  // String data is stored with its terminating NUL, hence the appended zero byte.
  EXPECT_EQ(programFiles.data, data + std::string(1, '\0'));
  QueryResult commonFiles = QueryWhole(key, "CommonFilesDir");
  EXPECT_EQ(commonFiles.data, data + "/Common Files" + std::string(1, '\0'));
  EXPECT_LT(commonFiles.size, 260u);
  RegCloseKey(key);
  // Mail is not installed: nothing is seeded for it.
  EXPECT_EQ(OpenKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows Messaging Subsystem",
                    KEY_READ, key),
            ERROR_FILE_NOT_FOUND);
  // The user hive starts empty.
  DWORD subKeys = 9;
  // subKeys starts at 9, so a call that never wrote it cannot pass the check for 0.
  EXPECT_EQ(plat::reg::RegQueryInfoKey(HKEY_CURRENT_USER, nullptr, nullptr, nullptr, &subKeys,
                                       nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                       nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(subKeys, 0u);
}

TEST_F(RegHive, SeedingHappensOnceSoAUsersChangeStays) {
  HKEY key = nullptr;
  ASSERT_EQ(OpenKey(HKEY_LOCAL_MACHINE, kCurrentVersion, KEY_ALL_ACCESS, key), ERROR_SUCCESS);
  ASSERT_EQ(plat::reg::RegDeleteValue(key, "CommonFilesDir"), ERROR_SUCCESS);
  RegCloseKey(key);
  // Closing the hives makes the next open read the file again, where seeding would run a second
  // time if it ran on every open.
  plat::reg::CloseHives();
  ASSERT_EQ(OpenKey(HKEY_LOCAL_MACHINE, kCurrentVersion, KEY_READ, key), ERROR_SUCCESS);
  EXPECT_EQ(QueryWhole(key, "CommonFilesDir").error, ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(QueryWhole(key, "ProgramFilesDir").error, ERROR_SUCCESS);
  RegCloseKey(key);
}

TEST_F(RegHive, ValuesOutliveTheConnection) {
  HKEY key = CreateKey(HKEY_CURRENT_USER, "Software\\Korvel\\Storm Reach\\global data");
  // 276 bytes of 0xFF, to show that binary data comes back whole and typed.
  SetBytes(key, "keyboard_state", REG_BINARY, std::string(276, '\xFF'));
  plat::reg::CloseHives();
  // After CloseHives the old handle is refused with ERROR_INVALID_HANDLE; the data can be reached
  // only by opening the key again.
  EXPECT_EQ(SetNumber(key, "x", 1), ERROR_INVALID_HANDLE) << "handles end with the connection";
  ASSERT_EQ(OpenKey(HKEY_CURRENT_USER, "Software\\Korvel\\Storm Reach\\global data", KEY_READ,
                    key),
            ERROR_SUCCESS);
  QueryResult read = QueryWhole(key, "keyboard_state");
  EXPECT_EQ(read.type, REG_BINARY);
  EXPECT_EQ(read.data, std::string(276, '\xFF'));
  RegCloseKey(key);
}

TEST_F(RegHive, AFileThatIsNoDatabaseIsReportedAndLeftAlone) {
  std::string path = plat::reg::HivePath(HKEY_CURRENT_USER);
  // Makes the registry folder so the garbage can be written where the hive file belongs.
  Folder("config/registry");
  const std::string garbage(4096, 'G');
  WriteWholeFile(path, garbage);
  HKEY key = nullptr;
  EXPECT_EQ(plat::reg::RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Korvel", 0, nullptr, 0,
                                      KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_REGISTRY_CORRUPT);
  // On failure the output handle stays null.
  EXPECT_EQ(key, nullptr);
  EXPECT_EQ(QueryWhole(HKEY_CURRENT_USER, "x").error, ERROR_REGISTRY_CORRUPT);
  // The file is neither replaced nor rewritten.
  EXPECT_EQ(ReadWholeFile(path), garbage);
  // The other hive is unaffected.
  RegCloseKey(CreateKey(HKEY_LOCAL_MACHINE, "Software\\Korvel\\Storm Reach"));
}

TEST_F(RegHive, TheWriteFaultPointRefusesChangesButNotReading) {
  HKEY key = CreateKey(HKEY_CURRENT_USER, "Software\\Korvel\\Storm Reach\\global data");
  ASSERT_EQ(SetNumber(key, "sound_volume", 100), ERROR_SUCCESS);
  setenv("TALVEK_FAIL", "open-read,reg-write", 1);
  EXPECT_EQ(SetNumber(key, "sound_volume", 5), ERROR_ACCESS_DENIED);
  EXPECT_EQ(plat::reg::RegDeleteValue(key, "sound_volume"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(plat::reg::RegDeleteKey(HKEY_CURRENT_USER, "Software\\Korvel\\Storm Reach"),
            ERROR_ACCESS_DENIED);
  HKEY existing = nullptr, created = nullptr;
  // Opening an existing key through RegCreateKeyEx writes nothing, so it is allowed, while making
  // a new key is refused.
  EXPECT_EQ(plat::reg::RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Korvel\\Storm Reach", 0,
                                      nullptr, 0, KEY_ALL_ACCESS, nullptr, &existing, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(plat::reg::RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Korvel\\New", 0, nullptr,
                                      0, KEY_ALL_ACCESS, nullptr, &created, nullptr),
            ERROR_ACCESS_DENIED);
  QueryResult read = QueryWhole(key, "sound_volume");
  // Cleared after the read, so the read runs under the fault point but the checks below do not.
  unsetenv("TALVEK_FAIL");
  // The four bytes are the 100 written before the fault point, so the refused write of 5 left no
  // trace.
  EXPECT_EQ(read.data, std::string("\x64\0\0\0", 4));
  RegCloseKey(existing);
  RegCloseKey(key);
}

}  // namespace
