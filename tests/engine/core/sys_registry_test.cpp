/*
 * Tests the registry helpers built over plat::reg and the mail checks that read them.
 * vqeRegOpenCreate and vqeRegOpen take over the parent key: once they try to open a child, they
 * close the parent. Nested calls therefore leave only the innermost key open, and the caller
 * closes that one with vqeRegClose. Values keep their types, so a getter for one type refuses a
 * value of another.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "talvek.h"
#include "talvek/plat/reg.h"

namespace {

constexpr char kProduct[] = "Storm Reach";

// The product key, opened for writing by walking Software, the maker and the product.
HKEY ProductKey() {
  // Each call closes the key it was given, so only the product key stays open for the caller.
  return vqeRegOpenCreate(vqeRegOpenCreate(vqeRegOpenCreate(HKEY_CURRENT_USER, "Software"), "Korvel"),
                          kProduct);
}

TEST(Registry, NestedCallsLeaveOnlyTheInnermostKeyOpen) {
  HKEY software = vqeRegOpenCreate(HKEY_CURRENT_USER, "Software");
  HKEY maker = vqeRegOpenCreate(software, "Korvel");
  HKEY product = vqeRegOpenCreate(maker, kProduct);
  ASSERT_NE(product, nullptr);
  EXPECT_EQ(plat::reg::RegCloseKey(software), static_cast<LONG>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(plat::reg::RegCloseKey(maker), static_cast<LONG>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(plat::reg::RegCloseKey(product), static_cast<LONG>(ERROR_SUCCESS));
}

TEST(Registry, OpeningConsumesTheParentOnlyWhenItTried) {
  HKEY parent = ProductKey();
  ASSERT_NE(parent, nullptr);
  // An empty or null name, or a null parent, returns null without trying, so the parent stays
  // open. A real attempt that fails closes it.
  EXPECT_EQ(vqeRegOpen(parent, "", 0), nullptr);
  EXPECT_EQ(vqeRegOpen(parent, nullptr, 1), nullptr);
  EXPECT_EQ(vqeRegOpenCreate(nullptr, "x"), nullptr);
  EXPECT_EQ(vqeRegOpen(parent, "no such key", 0), nullptr);  // tried: the parent is closed
  EXPECT_EQ(plat::reg::RegCloseKey(parent), static_cast<LONG>(ERROR_INVALID_HANDLE));
}

TEST(Registry, StringsAreStoredWithoutTheirTerminator) {
  HKEY key = vqeRegOpenCreate(ProductKey(), "Install");
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(vqeRegSetString(key, "Path", "/games/storm/"), 1);
  EXPECT_EQ(vqeRegSetString(key, "Empty", ""), 0);
  DWORD stored = 0;
  plat::reg::RegQueryValueEx(key, "Path", nullptr, nullptr, nullptr, &stored);
  // "/games/storm/" is 13 characters, and exactly 13 bytes are stored.
  EXPECT_EQ(stored, 13u);

  // With no buffer and no size the call only reports whether the value exists, and names match
  // regardless of case. The empty string was never stored.
  EXPECT_EQ(vqeRegGetString(key, "path", nullptr, nullptr), 1);  // exists
  EXPECT_EQ(vqeRegGetString(key, "Empty", nullptr, nullptr), 0);
  DWORD size = 0;
  EXPECT_EQ(vqeRegGetString(key, "Path", nullptr, &size), 1);
  EXPECT_EQ(size, 13u);
  char small[8];
  size = sizeof small;
  // Eight bytes cannot hold the 13 characters, so the read fails.
  EXPECT_EQ(vqeRegGetString(key, "Path", small, &size), 0);
  char buffer[64];
  std::memset(buffer, '#', sizeof buffer);
  size = sizeof buffer;
  // The '#' fill shows the call writes its own terminator, while the reported size stays 13.
  EXPECT_EQ(vqeRegGetString(key, "Path", buffer, &size), 1);
  EXPECT_EQ(size, 13u);
  EXPECT_STREQ(buffer, "/games/storm/");
  EXPECT_EQ(vqeRegGetString(key, "", buffer, &size), 0);
  vqeRegClose(key);
}

TEST(Registry, NumbersAndBinaryValuesKeepTheirTypes) {
  HKEY key = vqeRegOpenCreate(ProductKey(), "global data");
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(vqeRegSetInt(key, "sound_volume", 100), 1);
  DWORD value = 0;
  EXPECT_EQ(vqeRegGetInt(key, "sound_volume", &value), 1);
  EXPECT_EQ(value, 100u);
  char text[16];
  DWORD size = sizeof text;
  EXPECT_EQ(vqeRegGetString(key, "sound_volume", text, &size), 0);  // wrong type

  std::vector<BYTE> state(276);
  for (size_t i = 0; i < state.size(); ++i) state[i] = static_cast<BYTE>(i * 7);
  // A zero length is refused. The 276 bytes then come back whole, with size 276 reported from a
  // 300-byte buffer.
  EXPECT_EQ(vqeRegSetBinary(key, "keyboard_state", state.data(), 0), 0);
  EXPECT_EQ(vqeRegSetBinary(key, "keyboard_state", state.data(), 276), 1);
  std::vector<BYTE> back(300);
  size = 300;
  EXPECT_EQ(vqeRegGetBinary(key, "keyboard_state", back.data(), &size), 1);
  EXPECT_EQ(size, 276u);
  back.resize(276);
  EXPECT_EQ(back, state);
  EXPECT_EQ(vqeRegGetInt(key, "keyboard_state", &value), 0);

  EXPECT_EQ(vqeRegDeleteVar(key, "sound_volume"), 1);
  EXPECT_EQ(vqeRegGetInt(key, "sound_volume", &value), 0);
  // Deleting the same value a second time fails.
  EXPECT_EQ(vqeRegDeleteVar(key, "sound_volume"), 0);
  vqeRegClose(key);
}

TEST(Registry, ReadingKeysRefuseWritesAndKeysCanBeDeleted) {
  vqeRegClose(vqeRegOpenCreate(ProductKey(), "Scratch"));
  // A third argument of 0 opens for reading, and such a key refuses writes.
  HKEY reading = vqeRegOpen(vqeRegOpen(vqeRegOpen(vqeRegOpen(HKEY_CURRENT_USER, "Software", 0),
                                                  "Korvel", 0), kProduct, 0), "Scratch", 0);
  ASSERT_NE(reading, nullptr);
  EXPECT_EQ(vqeRegSetInt(reading, "x", 1), 0);
  vqeRegClose(reading);
  HKEY product = ProductKey();
  EXPECT_EQ(vqeRegDeleteKey(product, "Scratch"), 1);
  // After the delete the open fails, which also closes product, since it tried.
  EXPECT_EQ(vqeRegOpen(product, "Scratch", 0), nullptr);
}

TEST(Mail, NotInstalledUnlessTheStoreSaysSo) {
  // With nothing in the store no mail kind counts as installed, and sending returns 6.
  for (int kind = 0; kind <= 5; ++kind) EXPECT_EQ(vqeMail_Installed(kind), 0) << kind;
  EXPECT_EQ(vqeMail_SendMessage("a@b.c", "subject", "text", nullptr, 2), 6);

  // A "1" under "MAPI" in the messaging subsystem key marks kind 2 installed; "0" under "CMC"
  // leaves kind 1 off.
  HKEY key = vqeRegOpenCreate(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows Messaging Subsystem");
  ASSERT_EQ(vqeRegSetString(key, "MAPI", "1"), 1);
  vqeRegSetString(key, "CMC", "0");
  vqeRegClose(key);
  EXPECT_EQ(vqeMail_Installed(2), 1);
  EXPECT_EQ(vqeMail_Installed(1), 0);
  // Once kind 2 counts as installed, a missing text gives 5 and kind 0 gives 4.
  EXPECT_EQ(vqeMail_SendMessage("a@b.c", "subject", nullptr, nullptr, 2), 5);
  EXPECT_EQ(vqeMail_SendMessage("a@b.c", "subject", "text", nullptr, 0), 4);  // never silently

  EXPECT_EQ(vqeRegDeleteKey(vqeRegOpen(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft", 1),
                            "Windows Messaging Subsystem"),
            1);
  // Deleting the key turns kind 2 back to not installed.
  EXPECT_EQ(vqeMail_Installed(2), 0);
}

}  // namespace
