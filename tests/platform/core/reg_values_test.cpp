/*
 * Checks the value side of plat::reg on one key that each test's setup creates and its teardown
 * closes. Values must keep their type and exact bytes, and sizes are reported without an added
 * terminator. Names match without case but keep their first spelling, enumeration follows creation
 * order, the null and empty names both address the default value, and misuse returns specific
 * codes. Two tables drive parameterized suites, one of stored values and one of calls with their
 * expected codes.
 */
#include <gtest/gtest.h>

#include <string>

#include "reg_test_support.h"

namespace {

using namespace talvek_test;
using plat::reg::RegCloseKey;
using plat::reg::RegDeleteValue;
using plat::reg::RegQueryValueEx;

class RegValues : public FreshRoot {
 protected:
  // FreshRoot's SetUp runs before key_ is created, and its TearDown runs after key_ is closed.
  void SetUp() override {
    FreshRoot::SetUp();
    key_ = CreateKey(HKEY_CURRENT_USER, "Software\\Korvel\\Storm Reach\\global data");
  }
  void TearDown() override {
    RegCloseKey(key_);
    FreshRoot::TearDown();
  }
  HKEY key_ = nullptr;
};

// Byte i is the low byte of i*7. For example, byte 40 is 280 mod 256 = 24, so the content mixes
// zeros and high bytes and differs from position to position.
std::string SaveSlots() {
  std::string bytes(276, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  return bytes;
}

struct ValueCase {
  const char* label;
  DWORD type;
  std::string bytes;
};

// Rows cover strings with and without a stored terminator, embedded zeros, an empty value, a value
// far longer than 256 bytes, and a type outside the named constants. Every row must come back byte
// for byte.
const ValueCase kValueCases[] = {
    {"StringWithTerminator", REG_SZ, std::string("100\0", 4)},
    {"StringWithoutTerminator", REG_SZ, "abc"},
    {"SaveSlots", REG_BINARY, SaveSlots()},
    {"Number", REG_DWORD, std::string("\x64\0\0\0", 4)},
    {"MultiString", REG_MULTI_SZ, std::string("a\0bc\0\0", 6)},
    {"EmptyBinary", REG_BINARY, ""},
    {"BinaryWithZeros", REG_BINARY, std::string("\0\0\x01\0", 4)},
    {"LongString", REG_SZ, std::string(5000, 'x') + std::string(1, '\0')},
    {"UnknownType", 0x1234, "xyz"},
};

class RegValueTypes : public RegValues, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(RegValueTypes, KeepTypeAndExactBytes) {
  const ValueCase& value = GetParam();
  ASSERT_EQ(SetBytes(key_, "v", value.type, value.bytes), ERROR_SUCCESS);
  const DWORD length = static_cast<DWORD>(value.bytes.size());

  // Existence alone, then the size alone.
  EXPECT_EQ(RegQueryValueEx(key_, "v", nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  // size starts at a value unlike any stored length, so the check below proves the call wrote it.
  DWORD type = 0, size = 12345;
  EXPECT_EQ(RegQueryValueEx(key_, "v", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, value.type);
  EXPECT_EQ(size, length);

  // A buffer of exactly the stored length must be enough, even for strings stored without a
  // terminator.
  QueryResult exact = Query(key_, "v", length);
  EXPECT_EQ(exact.error, ERROR_SUCCESS);
  EXPECT_EQ(exact.type, value.type);
  EXPECT_EQ(exact.data, value.bytes);

  QueryResult roomy = Query(key_, "v", length + 10);
  EXPECT_EQ(roomy.error, ERROR_SUCCESS);
  EXPECT_EQ(roomy.size, length) << "no terminator is added";

  // Skipped for the empty value, where length - 1 would wrap to a huge DWORD.
  if (length > 0) {
    QueryResult tight = Query(key_, "v", length - 1);
    EXPECT_EQ(tight.error, ERROR_MORE_DATA);
    // On ERROR_MORE_DATA, size reports the full length needed.
    EXPECT_EQ(tight.size, length);
    EXPECT_EQ(tight.data, std::string(length - 1, '#')) << "a short buffer is left alone";
  }
}

INSTANTIATE_TEST_SUITE_P(Table, RegValueTypes, ::testing::ValuesIn(kValueCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(RegValues, NamesCompareWithoutCaseAndKeepTheirFirstSpelling) {
  ASSERT_EQ(SetNumber(key_, "Sound_Volume", 1), ERROR_SUCCESS);
  // This name matches the existing value without case, so the set overwrites the data but keeps
  // the name.
  ASSERT_EQ(SetNumber(key_, "SOUND_VOLUME", 2), ERROR_SUCCESS);
  QueryResult read = QueryWhole(key_, "sound_volume");
  ASSERT_EQ(read.error, ERROR_SUCCESS);
  EXPECT_EQ(read.data, std::string("\x02\0\0\0", 4));
  EXPECT_EQ(ValueNameAt(key_, 0), "Sound_Volume");
  LONG error = 0;
  ValueNameAt(key_, 1, &error);
  EXPECT_EQ(error, ERROR_NO_MORE_ITEMS);
}

TEST_F(RegValues, PolishCapitalsFoldToTheirSmallLetters) {
  // "Głośność" and "GŁOŚNOŚĆ" in CP1250.
  ASSERT_EQ(SetNumber(key_, "G\xB3o\x9Cno\x9C\xE6", 5), ERROR_SUCCESS);
  EXPECT_EQ(QueryWhole(key_, "G\xA3O\x8CNO\x8C\xC6").error, ERROR_SUCCESS);
  // Case is mixed within the name, so each byte must fold on its own.
  EXPECT_EQ(RegDeleteValue(key_, "g\xA3O\x8Cno\x8C\xC6"), ERROR_SUCCESS);
  EXPECT_EQ(QueryWhole(key_, "G\xB3o\x9Cno\x9C\xE6").error, ERROR_FILE_NOT_FOUND);
}

TEST_F(RegValues, EnumerationFollowsCreationAndAnOverwriteKeepsItsPlace) {
  for (const char* name : {"zeta", "Alpha", "mid"}) ASSERT_EQ(SetNumber(key_, name, 0), ERROR_SUCCESS);
  // Overwriting Alpha through ALPHA keeps its first place and spelling. Deleting zeta and adding
  // Zeta moves that value to the end.
  ASSERT_EQ(SetNumber(key_, "ALPHA", 9), ERROR_SUCCESS);
  ASSERT_EQ(RegDeleteValue(key_, "zeta"), ERROR_SUCCESS);
  ASSERT_EQ(SetNumber(key_, "Zeta", 1), ERROR_SUCCESS);
  EXPECT_EQ(ValueNameAt(key_, 0), "Alpha");
  EXPECT_EQ(ValueNameAt(key_, 1), "mid");
  EXPECT_EQ(ValueNameAt(key_, 2), "Zeta");
}

TEST_F(RegValues, EnumerationReturnsTypeAndDataAndReportsShortBuffers) {
  ASSERT_EQ(SetBytes(key_, "Path", REG_SZ, std::string("/games/\0", 8)), ERROR_SUCCESS);
  // Five bytes fit Path plus its terminator. The four-byte buffer below does not.
  char name[5];
  DWORD nameSize = sizeof name, type = 0, size = 0;
  EXPECT_EQ(plat::reg::RegEnumValue(key_, 0, name, &nameSize, nullptr, &type, nullptr, &size),
            ERROR_SUCCESS);
  EXPECT_EQ(std::string(name, nameSize), "Path");
  EXPECT_EQ(type, REG_SZ);
  // The stored string counts its terminator: seven characters plus one.
  EXPECT_EQ(size, 8u);
  char shortName[4];
  nameSize = sizeof shortName;
  EXPECT_EQ(plat::reg::RegEnumValue(key_, 0, shortName, &nameSize, nullptr, nullptr, nullptr,
                                    nullptr),
            ERROR_MORE_DATA);
  // The name fits this time, but 8 bytes of data do not fit in 4, so size reports the 8 needed.
  BYTE data[4];
  nameSize = sizeof name;
  size = sizeof data;
  EXPECT_EQ(plat::reg::RegEnumValue(key_, 0, name, &nameSize, nullptr, nullptr, data, &size),
            ERROR_MORE_DATA);
  EXPECT_EQ(size, 8u);
}

TEST_F(RegValues, NullAndEmptyNamesAreTheDefaultValue) {
  // Set with null, read with empty, delete with empty, check with null: both spellings reach the
  // same value in each direction.
  ASSERT_EQ(SetBytes(key_, nullptr, REG_SZ, std::string("d\0", 2)), ERROR_SUCCESS);
  QueryResult read = QueryWhole(key_, "");
  EXPECT_EQ(read.error, ERROR_SUCCESS);
  EXPECT_EQ(read.data, std::string("d\0", 2));
  EXPECT_EQ(RegDeleteValue(key_, ""), ERROR_SUCCESS);
  EXPECT_EQ(QueryWhole(key_, nullptr).error, ERROR_FILE_NOT_FOUND);
}

TEST_F(RegValues, NamesMayHoldFullPaths) {
  const char* names[] = {"C:\\WINDOWS\\SYSTEM\\MFC42.DLL", "/home/u/.local/share/x:y", "a\\b/c"};
  // Separators inside value names are not split as key paths are. Each name keeps its own value
  // and its place in creation order.
  for (DWORD i = 0; i < 3; ++i) ASSERT_EQ(SetNumber(key_, names[i], i + 1), ERROR_SUCCESS);
  for (DWORD i = 0; i < 3; ++i) {
    QueryResult read = QueryWhole(key_, names[i]);
    ASSERT_EQ(read.error, ERROR_SUCCESS) << names[i];
    EXPECT_EQ(read.data[0], static_cast<char>(i + 1));
    EXPECT_EQ(ValueNameAt(key_, i), names[i]);
  }
}

struct CallError {
  const char* label;
  LONG (*call)(HKEY key);
  LONG error;
};

const CallError kCallErrors[] = {
    {"QueryMissing", [](HKEY k) { return QueryWhole(k, "absent").error; }, ERROR_FILE_NOT_FOUND},
    {"DeleteMissing", [](HKEY k) { return RegDeleteValue(k, "absent"); }, ERROR_FILE_NOT_FOUND},
    {"BufferWithoutSize",
     [](HKEY k) {
       SetNumber(k, "n", 1);
       BYTE data[4];
       // A data buffer given without a size pointer is refused.
       return RegQueryValueEx(k, "n", nullptr, nullptr, data, nullptr);
     },
     static_cast<LONG>(ERROR_INVALID_PARAMETER)},
    {"SetWithoutData",
     [](HKEY k) { return plat::reg::RegSetValueEx(k, "n", 0, REG_BINARY, nullptr, 4); },
     static_cast<LONG>(ERROR_INVALID_PARAMETER)},
    {"EnumPastTheEnd",
     [](HKEY k) {
       LONG error = 0;
       ValueNameAt(k, 0, &error);
       return error;
     },
     static_cast<LONG>(ERROR_NO_MORE_ITEMS)},
};

class RegValueErrors : public RegValues, public ::testing::WithParamInterface<CallError> {};

TEST_P(RegValueErrors, ReturnTheOldPlatformsCodes) {
  EXPECT_EQ(GetParam().call(key_), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Table, RegValueErrors, ::testing::ValuesIn(kCallErrors),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
