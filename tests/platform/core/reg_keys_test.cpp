/*
 * Exercises the key side of the plat::reg layer through the short-form helpers. It covers creating
 * and opening nested paths, matching without case while keeping the first spelling, subkey order,
 * key info counts, and deleting whole subtrees along with what stale handles report afterwards. It
 * also covers the guard against deleting keys above a product, the rights a handle carries, bad
 * and closed handles, and path syntax. Every test runs on the FreshRoot fixture, which RegKeys
 * merely renames. Three parameterized suites each run one test body per labelled table row, and
 * the label becomes the generated test name.
 */
#include <gtest/gtest.h>

#include <string>

#include "reg_test_support.h"

namespace {

using namespace talvek_test;
using plat::reg::RegCloseKey;
using plat::reg::RegDeleteKey;
using plat::reg::RegOpenKeyEx;

using RegKeys = FreshRoot;

TEST_F(RegKeys, CreateMakesEveryLevelAndTellsCreatedFromOpened) {
  DWORD disposition = 0;
  HKEY key = CreateKey(HKEY_CURRENT_USER, "Software\\Korvel\\Storm Reach\\Install", KEY_ALL_ACCESS,
                       &disposition);
  // The single create above built all four levels and reports REG_CREATED_NEW_KEY. The identical
  // call below finds the leaf and must report REG_OPENED_EXISTING_KEY.
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  RegCloseKey(key);
  key = CreateKey(HKEY_CURRENT_USER, "Software\\Korvel\\Storm Reach\\Install", KEY_ALL_ACCESS,
                  &disposition);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  RegCloseKey(key);
  // Each intermediate level must open on its own, which proves the one create made the whole chain
  // and not just the leaf.
  for (const char* level : {"Software", "Software\\Korvel", "Software\\Korvel\\Storm Reach"}) {
    HKEY opened = nullptr;
    EXPECT_EQ(OpenKey(HKEY_CURRENT_USER, level, KEY_READ, opened), ERROR_SUCCESS) << level;
    RegCloseKey(opened);
  }
}

TEST_F(RegKeys, AMissingKeyDoesNotOpenAndIsNotCreatedByOpening) {
  // Seeded with a non-null value, so the check below proves a failed open clears the out handle
  // instead of leaving it untouched.
  HKEY key = reinterpret_cast<HKEY>(1);
  EXPECT_EQ(OpenKey(HKEY_CURRENT_USER, "Software\\Nobody", KEY_READ, key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(key, nullptr);
  // Software fails to open too, so the failed open of a path below it created no intermediate
  // level.
  EXPECT_EQ(OpenKey(HKEY_CURRENT_USER, "Software", KEY_READ, key), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegKeys, PathsCompareWithoutCaseAndKeepTheirFirstSpelling) {
  // The leaf name carries non-ASCII bytes. The open below writes every component, those bytes
  // included, in the other case, so it succeeds only if folding covers them and not just ASCII.
  RegCloseKey(CreateKey(HKEY_CURRENT_USER, "Software\\Korvel\\Storm Reach\\Zapis \xA3\xF3\x64\xBF"));
  HKEY key = nullptr;
  ASSERT_EQ(OpenKey(HKEY_CURRENT_USER, "SOFTWARE\\korvel\\STORM REACH\\zapis \xB3\xD3\x44\xAF",
                    KEY_READ, key),
            ERROR_SUCCESS);
  RegCloseKey(key);
  DWORD disposition = 0;
  // Creating an existing path in another case opens that key instead of adding a sibling.
  RegCloseKey(CreateKey(HKEY_CURRENT_USER, "software\\KORVEL", KEY_ALL_ACCESS, &disposition));
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  ASSERT_EQ(OpenKey(HKEY_CURRENT_USER, "software\\korvel\\storm reach", KEY_READ, key),
            ERROR_SUCCESS);
  // Enumeration gives back the spelling used at creation, not the spellings of later opens or
  // creates.
  EXPECT_EQ(SubKeyName(key, 0), "Zapis \xA3\xF3\x64\xBF");
  RegCloseKey(key);
  ASSERT_EQ(OpenKey(HKEY_CURRENT_USER, "SOFTWARE", KEY_READ, key), ERROR_SUCCESS);
  EXPECT_EQ(SubKeyName(key, 0), "Korvel");
  RegCloseKey(key);
}

TEST_F(RegKeys, SubKeysEnumerateInFoldedOrder) {
  HKEY parent = CreateKey(HKEY_CURRENT_USER, "Software\\Korvel\\Order");
  // 0xA5 is the capital of 0xB9, which sorts after every ASCII letter.
  for (const char* name : {"b", "\xA5", "A", "c", "B2"}) RegCloseKey(CreateKey(parent, name));
  // Names sort by their folded form. A and b compare as a and b, B2 follows b because it shares
  // the prefix and is longer, and the non-ASCII name comes last.
  const char* expected[] = {"A", "b", "B2", "c", "\xA5"};
  for (DWORD i = 0; i < 5; ++i) EXPECT_EQ(SubKeyName(parent, i), expected[i]) << i;
  LONG error = 0;
  // Index 5 is one past the last of the five subkeys.
  SubKeyName(parent, 5, &error);
  EXPECT_EQ(error, ERROR_NO_MORE_ITEMS);
  // Two bytes cannot hold B2, the name at index 2, together with its terminator, so the call
  // reports ERROR_MORE_DATA.
  char tiny[2];
  DWORD size = sizeof tiny;
  EXPECT_EQ(plat::reg::RegEnumKeyEx(parent, 2, tiny, &size, nullptr, nullptr, nullptr, nullptr),
            ERROR_MORE_DATA);
  RegCloseKey(parent);
}

TEST_F(RegKeys, InfoCountsSubKeysAndValues) {
  HKEY key = CreateKey(HKEY_CURRENT_USER, "Software\\Korvel\\Info");
  RegCloseKey(CreateKey(key, "four"));
  RegCloseKey(CreateKey(key, "sixsix"));
  SetNumber(key, "abc", 1);
  SetBytes(key, "longer name", REG_BINARY, std::string(276, 'x'));
  // maxSubKey is the longest subkey name (sixsix, 6) and maxName the longest value name (longer
  // name, 11), both counted without a terminator. maxValue is 276, the larger of the binary's 276
  // bytes and the number's 4.
  DWORD subKeys = 0, maxSubKey = 0, values = 0, maxName = 0, maxValue = 0;
  ASSERT_EQ(plat::reg::RegQueryInfoKey(key, nullptr, nullptr, nullptr, &subKeys, &maxSubKey,
                                       nullptr, &values, &maxName, &maxValue, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(subKeys, 2u);
  EXPECT_EQ(maxSubKey, 6u);
  EXPECT_EQ(values, 2u);
  EXPECT_EQ(maxName, 11u);
  EXPECT_EQ(maxValue, 276u);
  RegCloseKey(key);
}

TEST_F(RegKeys, DeletingAKeyTakesEverythingBelowIt) {
  HKEY product = CreateKey(HKEY_CURRENT_USER, "Software\\Korvel\\Storm Reach");
  HKEY settings = CreateKey(product, "global data");
  // The two-level relative path creates controls as well as player 1, so the subtree below the
  // product is three levels deep.
  HKEY controls = CreateKey(product, "controls\\player 1");
  SetNumber(settings, "sound_volume", 100);
  SetNumber(controls, "fire", 32);
  // The path is written in another case, and the whole subtree goes even though three handles
  // inside it are still open.
  ASSERT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "software\\korvel\\storm reach"), ERROR_SUCCESS);
  HKEY gone = nullptr;
  EXPECT_EQ(OpenKey(HKEY_CURRENT_USER, "Software\\Korvel\\Storm Reach", KEY_READ, gone),
            ERROR_FILE_NOT_FOUND);
  // Handles opened before the delete still close successfully, but reads and writes through them
  // report ERROR_KEY_DELETED.
  EXPECT_EQ(QueryWhole(controls, "fire").error, ERROR_KEY_DELETED);
  EXPECT_EQ(SetNumber(settings, "sound_volume", 1), ERROR_KEY_DELETED);
  EXPECT_EQ(RegCloseKey(settings), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(controls), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(product), ERROR_SUCCESS);
  // Recreating the same path gives a new, empty key.
  HKEY again = CreateKey(HKEY_CURRENT_USER, "Software\\Korvel\\Storm Reach\\global data");
  EXPECT_EQ(QueryWhole(again, "sound_volume").error, ERROR_FILE_NOT_FOUND);
  RegCloseKey(again);
}

TEST_F(RegKeys, AnEmptySubKeyNameDeletesTheKeyItself) {
  HKEY base = CreateKey(HKEY_CURRENT_USER, "Software\\velmora\\install\\default");
  RegCloseKey(CreateKey(base, "Volume"));
  // Runs once with an empty string and once with null. Both must mean the key the handle itself
  // names, which is recreated at the end of each round.
  for (const char* empty : {"", static_cast<const char*>(nullptr)}) {
    ASSERT_EQ(RegDeleteKey(base, empty), ERROR_SUCCESS);
    // A second delete through the same handle finds its key already gone and reports
    // ERROR_KEY_DELETED, not file not found.
    EXPECT_EQ(RegDeleteKey(base, empty), ERROR_KEY_DELETED);
    HKEY key = nullptr;
    EXPECT_EQ(OpenKey(HKEY_CURRENT_USER, "Software\\velmora\\install\\default", KEY_READ, key),
              ERROR_FILE_NOT_FOUND);
    RegCloseKey(base);
    base = CreateKey(HKEY_CURRENT_USER, "Software\\velmora\\install\\default");
  }
  HKEY child = nullptr;
  // base now holds the handle from the last recreate, a live key, so creating a child below it
  // must succeed.
  EXPECT_EQ(plat::reg::RegCreateKeyEx(base, "x", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &child,
                                      nullptr),
            ERROR_SUCCESS);
  RegCloseKey(child);
  RegCloseKey(base);
}

// One delete-guard row: the hive and path handed to RegDeleteKey and the code it must return.
struct DeleteCase {
  const char* label;
  HKEY root;
  const char* path;
  LONG error;
};

// Hive roots (empty or null path), Software, and a key directly under Software are refused. A key
// two levels under Software and a key outside Software may be deleted. A doubled separator is a
// malformed path.
const DeleteCase kDeleteCases[] = {
    {"UserRoot", HKEY_CURRENT_USER, "", ERROR_ACCESS_DENIED},
    {"MachineRoot", HKEY_LOCAL_MACHINE, nullptr, ERROR_ACCESS_DENIED},
    {"Software", HKEY_CURRENT_USER, "SOFTWARE", ERROR_ACCESS_DENIED},
    {"Maker", HKEY_CURRENT_USER, "Software\\Korvel", ERROR_ACCESS_DENIED},
    {"MachineMaker", HKEY_LOCAL_MACHINE, "Software\\Microsoft", ERROR_ACCESS_DENIED},
    {"Product", HKEY_CURRENT_USER, "Software\\Korvel\\Storm Reach", ERROR_SUCCESS},
    {"OutsideSoftware", HKEY_CURRENT_USER, "Scratch", ERROR_SUCCESS},
    {"Missing", HKEY_CURRENT_USER, "Software\\Korvel\\Nothing", ERROR_FILE_NOT_FOUND},
    {"BadPath", HKEY_CURRENT_USER, "Software\\\\Korvel", ERROR_BAD_PATHNAME},
};

class RegDeleteGuard : public FreshRoot, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(RegDeleteGuard, RefusesKeysAboveAProduct) {
  const DeleteCase& c = GetParam();
  // Both trees exist before the delete, so the Product and OutsideSoftware rows have something to
  // remove.
  RegCloseKey(CreateKey(HKEY_CURRENT_USER, "Software\\Korvel\\Storm Reach\\Install"));
  RegCloseKey(CreateKey(HKEY_CURRENT_USER, "Scratch\\x"));
  EXPECT_EQ(RegDeleteKey(c.root, c.path), c.error);
  // A refused delete must leave its key openable. The other rows are judged by the return code
  // alone.
  if (c.error == ERROR_ACCESS_DENIED) {
    HKEY key = nullptr;
    EXPECT_EQ(OpenKey(c.root, c.path, KEY_READ, key), ERROR_SUCCESS) << "still there";
    RegCloseKey(key);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, RegDeleteGuard, ::testing::ValuesIn(kDeleteCases),
                         [](const auto& info) { return std::string(info.param.label); });

// One access row: the rights the key is reopened with, one operation run through that handle, and
// the code the operation must return.
struct AccessCase {
  const char* label;
  REGSAM access;
  LONG (*call)(HKEY key);
  LONG error;
};

// Creates a child with full rights and closes whatever handle came back, then returns only the
// create's code.
LONG CreateBelow(HKEY key) {
  HKEY child = nullptr;
  LONG error = plat::reg::RegCreateKeyEx(key, "child", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                         &child, nullptr);
  RegCloseKey(child);
  return error;
}

// KEY_READ allows queries but not sets, value deletes or subkey creation. KEY_WRITE allows sets
// and subkey creation but neither queries nor enumeration.
const AccessCase kAccessCases[] = {
    {"ReadHandleSets", KEY_READ, [](HKEY k) { return SetNumber(k, "n", 1); }, ERROR_ACCESS_DENIED},
    {"ReadHandleDeletesValue", KEY_READ, [](HKEY k) { return plat::reg::RegDeleteValue(k, "v"); },
     ERROR_ACCESS_DENIED},
    {"ReadHandleCreatesKey", KEY_READ, CreateBelow, ERROR_ACCESS_DENIED},
    {"ReadHandleReads", KEY_READ, [](HKEY k) { return QueryWhole(k, "v").error; }, ERROR_SUCCESS},
    {"WriteHandleReads", KEY_WRITE, [](HKEY k) { return QueryWhole(k, "v").error; },
     ERROR_ACCESS_DENIED},
    {"WriteHandleEnumerates", KEY_WRITE,
     [](HKEY k) {
       LONG error = 0;
       SubKeyName(k, 0, &error);
       return error;
     },
     ERROR_ACCESS_DENIED},
    {"WriteHandleSets", KEY_WRITE, [](HKEY k) { return SetNumber(k, "n", 1); }, ERROR_SUCCESS},
    {"WriteHandleCreatesKey", KEY_WRITE, CreateBelow, ERROR_SUCCESS},
};

class RegAccess : public FreshRoot, public ::testing::WithParamInterface<AccessCase> {};

TEST_P(RegAccess, IsCheckedAgainstTheHandlesRights) {
  // The key and its value v are made through a full-access handle that is closed again, so the
  // row's call runs only through the reopened handle with the row's rights.
  HKEY writer = CreateKey(HKEY_CURRENT_USER, "Software\\Korvel\\Access");
  SetNumber(writer, "v", 7);
  RegCloseKey(writer);
  HKEY key = nullptr;
  ASSERT_EQ(OpenKey(HKEY_CURRENT_USER, "Software\\Korvel\\Access", GetParam().access, key),
            ERROR_SUCCESS);
  EXPECT_EQ(GetParam().call(key), GetParam().error);
  RegCloseKey(key);
}

INSTANTIATE_TEST_SUITE_P(Table, RegAccess, ::testing::ValuesIn(kAccessCases),
                         [](const auto& info) { return std::string(info.param.label); });

struct HandleCase {
  const char* label;
  HKEY handle;
};

// Four handles the layer must refuse: null, the two values whose labels name other roots, and an
// arbitrary number.
const HandleCase kBadHandles[] = {
    {"Null", nullptr},
    {"ClassesRoot", reinterpret_cast<HKEY>(uintptr_t{0x80000000u})},
    {"Users", reinterpret_cast<HKEY>(uintptr_t{0x80000003u})},
    {"Garbage", reinterpret_cast<HKEY>(uintptr_t{0x1234})},
};

class RegBadHandle : public FreshRoot, public ::testing::WithParamInterface<HandleCase> {};

TEST_P(RegBadHandle, IsRefusedByEveryCall) {
  HKEY h = GetParam().handle;
  HKEY out = nullptr;
  // The same bad handle goes through every call that takes a key, closing included, and each call
  // must report ERROR_INVALID_HANDLE.
  EXPECT_EQ(OpenKey(h, "x", KEY_READ, out), ERROR_INVALID_HANDLE);
  EXPECT_EQ(plat::reg::RegCreateKeyEx(h, "x", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &out,
                                      nullptr),
            ERROR_INVALID_HANDLE);
  EXPECT_EQ(SetNumber(h, "n", 1), ERROR_INVALID_HANDLE);
  EXPECT_EQ(QueryWhole(h, "n").error, ERROR_INVALID_HANDLE);
  EXPECT_EQ(plat::reg::RegDeleteValue(h, "n"), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegDeleteKey(h, "x"), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(h), ERROR_INVALID_HANDLE);
}

INSTANTIATE_TEST_SUITE_P(Table, RegBadHandle, ::testing::ValuesIn(kBadHandles),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(RegKeys, AClosedHandleIsInvalidAndRootsNeedNoClosing) {
  HKEY key = CreateKey(HKEY_CURRENT_USER, "Software\\Korvel\\Closed");
  ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  // A handle value is not accepted once closed, not even by another close.
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
  // Closing a hive root succeeds and leaves the root usable, as the open through HKEY_CURRENT_USER
  // below shows.
  EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
  HKEY again = nullptr;
  EXPECT_EQ(OpenKey(HKEY_CURRENT_USER, "Software\\Korvel\\Closed", KEY_READ, again), ERROR_SUCCESS);
  RegCloseKey(again);
}

TEST_F(RegKeys, AnEmptyPathOpensTheKeyAgainAndOneTrailingSeparatorIsAccepted) {
  HKEY root = nullptr;
  // An empty path yields a new handle to the parent itself, and that handle is closed on its own
  // at the end.
  ASSERT_EQ(OpenKey(HKEY_CURRENT_USER, "", KEY_ALL_ACCESS, root), ERROR_SUCCESS);
  // The path ends in one separator, which is accepted and dropped: the open below, written without
  // it, finds the same key.
  RegCloseKey(CreateKey(root, "Software\\Korvel\\Storm Reach\\Install\\"));
  HKEY key = nullptr;
  EXPECT_EQ(OpenKey(root, "Software\\Korvel\\Storm Reach\\Install", KEY_READ, key), ERROR_SUCCESS);
  RegCloseKey(key);
  // A leading separator makes an empty first component and is rejected as a bad path.
  EXPECT_EQ(OpenKey(root, "\\Software", KEY_READ, key), ERROR_BAD_PATHNAME);
  EXPECT_EQ(RegCloseKey(root), ERROR_SUCCESS);
}

TEST_F(RegKeys, TheTwoHivesAreSeparate) {
  HKEY user = CreateKey(HKEY_CURRENT_USER, "Software\\Korvel\\Shared");
  SetNumber(user, "n", 1);
  RegCloseKey(user);
  HKEY machine = nullptr;
  // A key created under HKEY_CURRENT_USER must not appear under HKEY_LOCAL_MACHINE.
  EXPECT_EQ(OpenKey(HKEY_LOCAL_MACHINE, "Software\\Korvel\\Shared", KEY_READ, machine),
            ERROR_FILE_NOT_FOUND);
}

}  // namespace
