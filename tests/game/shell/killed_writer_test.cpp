// A writer killed at any moment loses nothing: a process writes registry values, the saved-game
// slots (through the game's own settings code) and the control record over and over, and is
// killed after a random short time. A fresh process then finds every value whole, either as it
// was before or as the writer wrote it, and never older than what it found the round before.
// TALVEK_KILL_ROUNDS sets the number of rounds (200 by default; the long form runs thousands).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "quillon/control_store.h"
#include "shell/settings.h"
#include "talvek/plat/reg.h"

namespace {

constexpr const char* kTestKey = "Software\\Korvel\\Storm Reach\\kill test";
constexpr const char* kSettingsKey = "Software\\Korvel\\Storm Reach\\global data";
constexpr int kPlainValues = 6;
constexpr uint32_t kPassesPerRound = 100000;
// In write order: the plain values, then the slots, then the control record.
constexpr int kSlotsIndex = kPlainValues;
constexpr int kControlsIndex = kPlainValues + 1;
constexpr int kTracked = kPlainValues + 2;

using Generations = std::array<uint32_t, kTracked>;

// The bytes of plain value `index` at generation `generation`: the generation first, then a
// length and filling that depend on both, so a torn or mixed value never reads as whole.
std::string PlainBytes(int index, uint32_t generation) {
  std::minstd_rand fill(generation * 31 + static_cast<uint32_t>(index) + 1);
  size_t length = 8 + (index == 0 ? 65536 : fill() % 3000);
  std::string bytes(length, '\0');
  for (int b = 0; b < 4; ++b) bytes[b] = static_cast<char>(generation >> (8 * b));
  for (size_t i = 4; i < length; ++i) bytes[i] = static_cast<char>(fill());
  return bytes;
}

// Word 0 of slot 0 holds the generation itself.
uint32_t SlotWord(uint32_t generation, int word) {
  return word == 0 ? generation : generation * 2654435761u ^ static_cast<uint32_t>(word);
}
int32_t ControlWord(uint32_t generation, int word) { return static_cast<int32_t>(generation ^ (0x01010101u * word)); }

HKEY OpenKey(const char* path) {
  HKEY key = nullptr;
  if (plat::reg::RegCreateKeyEx(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return nullptr;
  return key;
}

// One pass of the writer at `generation`; false when a write failed.
bool WritePass(uint32_t generation) {
  HKEY key = OpenKey(kTestKey);
  if (key == nullptr) return false;
  for (int index = 0; index < kPlainValues; ++index) {
    std::string bytes = PlainBytes(index, generation);
    std::string name = "value " + std::to_string(index);
    if (plat::reg::RegSetValueEx(key, name.c_str(), 0, REG_BINARY,
                                 reinterpret_cast<const BYTE*>(bytes.data()),
                                 static_cast<DWORD>(bytes.size())) != ERROR_SUCCESS)
      return false;
  }
  plat::reg::RegCloseKey(key);
  for (int slot = 0; slot < kSaveSlots; ++slot)
    for (int word = 0; word < kSlotWords; ++word)
      settings.saveSlots[slot][word] = static_cast<int32_t>(SlotWord(generation, slot * kSlotWords + word));
  settings.soundVolume = static_cast<int32_t>(generation % 101);
  StoreSettings();
  quillon::ControlWords controls{};
  for (int word = 0; word < 16; ++word) controls[word] = ControlWord(generation, word);
  return quillon::SaveControlRecord(controls);
}

[[noreturn]] void WriteForever(uint32_t firstGeneration) {
  for (uint32_t generation = firstGeneration;; ++generation)
    if (!WritePass(generation)) _exit(3);
}

// What a fresh process reads: every tracked value's generation, or a problem.
std::string ReadGenerations(Generations& found) {
  HKEY key = nullptr;
  if (plat::reg::RegOpenKeyEx(HKEY_CURRENT_USER, kTestKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
    return "the test key is lost";
  for (int index = 0; index < kPlainValues; ++index) {
    std::string name = "value " + std::to_string(index);
    std::string bytes(70000, '\0');
    DWORD type = 0, size = static_cast<DWORD>(bytes.size());
    if (plat::reg::RegQueryValueEx(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(bytes.data()),
                                   &size) != ERROR_SUCCESS)
      return name + " is lost";
    bytes.resize(size);
    uint32_t generation = 0;
    for (int b = 3; b >= 0 && bytes.size() >= 4; --b) generation = generation << 8 | static_cast<uint8_t>(bytes[b]);
    if (type != REG_BINARY || bytes != PlainBytes(index, generation)) return name + " is damaged";
    found[index] = generation;
  }
  plat::reg::RegCloseKey(key);

  HKEY settingsKey = nullptr;
  if (plat::reg::RegOpenKeyEx(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &settingsKey) != ERROR_SUCCESS)
    return "the settings key is lost";
  std::array<uint8_t, kSlotWords * 4 * kSaveSlots> slotBytes{};
  DWORD type = 0, size = slotBytes.size();
  LONG result = plat::reg::RegQueryValueEx(settingsKey, "keyboard_state", nullptr, &type, slotBytes.data(), &size);
  plat::reg::RegCloseKey(settingsKey);
  if (result != ERROR_SUCCESS || type != REG_BINARY || size != slotBytes.size()) return "the save slots are lost";
  SlotsFromBytes(slotBytes.data(), slotBytes.size());
  uint32_t slotGeneration = static_cast<uint32_t>(settings.saveSlots[0][0]);
  for (int slot = 0; slot < kSaveSlots; ++slot)
    for (int word = 0; word < kSlotWords; ++word)
      if (static_cast<uint32_t>(settings.saveSlots[slot][word]) != SlotWord(slotGeneration, slot * kSlotWords + word))
        return "the save slots are damaged";
  found[kSlotsIndex] = slotGeneration;

  quillon::ControlWords controls{};
  if (!quillon::LoadControlRecord(controls)) return "the control record is lost";
  uint32_t controlGeneration = static_cast<uint32_t>(controls[0]);
  for (int word = 0; word < 16; ++word)
    if (controls[word] != ControlWord(controlGeneration, word)) return "the control record is damaged";
  found[kControlsIndex] = controlGeneration;
  return {};
}

// Runs `body` in a child process; its text comes back through a pipe, its exit status as given.
std::string InChild(const std::function<std::string()>& body, int& status) {
  int channel[2];
  if (pipe(channel) != 0) return "no pipe";
  pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    std::string text = body();
    ssize_t ignored = write(channel[1], text.data(), text.size());
    (void)ignored;
    _exit(text.empty() ? 0 : 1);
  }
  close(channel[1]);
  std::string text;
  char buffer[512];
  for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(got));
  close(channel[0]);
  waitpid(child, &status, 0);
  return text;
}

std::string Describe(const Generations& generations) {
  std::string text;
  for (uint32_t g : generations) text += " " + std::to_string(g);
  return text;
}

int Rounds() {
  const char* text = std::getenv("TALVEK_KILL_ROUNDS");
  return text != nullptr ? std::atoi(text) : 200;
}

// The registry is opened only in child processes, so that no connection crosses a fork.
TEST(KilledWriter, EveryValueIsAsBeforeOrAsWrittenNeverDamagedOrLost) {
  int status = 0;
  ASSERT_EQ(InChild([] { return WritePass(1) ? std::string() : std::string("first write failed"); }, status), "");
  Generations expected;
  expected.fill(1);
  std::mt19937 random(20240501);
  int killedMidWay = 0;
  const int rounds = Rounds();
  for (int round = 1; round <= rounds; ++round) {
    const uint32_t first = static_cast<uint32_t>(round) * kPassesPerRound;
    pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) WriteForever(first);
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
    kill(writer, SIGKILL);
    int writerStatus = 0;
    waitpid(writer, &writerStatus, 0);
    ASSERT_TRUE(WIFSIGNALED(writerStatus)) << "round " << round << ": the writer stopped by itself";

    Generations found{};
    std::string problem = InChild([&found] {
      std::string text = ReadGenerations(found);
      return text.empty() ? "ok" + Describe(found) : text;
    }, status);
    ASSERT_EQ(problem.rfind("ok", 0), 0u) << "round " << round << ": " << problem;
    std::istringstream numbers(problem.substr(2));
    for (uint32_t& g : found) numbers >> g;

    for (int index = 0; index < kTracked; ++index) {
      bool before = found[index] == expected[index];
      bool written = found[index] >= first && found[index] < first + kPassesPerRound;
      ASSERT_TRUE(before || written) << "round " << round << " value " << index << ": generation "
                                     << found[index] << ", before " << expected[index];
      // Written in order, each its own transaction: a later value is never newer than an earlier.
      if (index > 0) {
        ASSERT_LE(found[index], found[index - 1]) << "round " << round << ":" << Describe(found);
      }
    }
    if (found.front() != found.back()) ++killedMidWay;
    expected = found;
  }
  std::printf("%d rounds, %d killed between two values of one pass\n", rounds, killedMidWay);
  // The random delays must have hit the writer inside its passes, not only between them.
  EXPECT_GT(killedMidWay, rounds / 10) << "the kills never fell inside a pass";

  // After all that, a writer that is left alone still writes everything.
  ASSERT_EQ(InChild([] { return WritePass(7) ? std::string() : std::string("the last write failed"); }, status), "");
  Generations last{};
  std::string problem = InChild([&last] {
    std::string text = ReadGenerations(last);
    return text.empty() ? "ok" + Describe(last) : text;
  }, status);
  EXPECT_EQ(problem, "ok" + Describe(Generations{7, 7, 7, 7, 7, 7, 7, 7}));
}

}  // namespace
