/*
 * Tests how the install record under `kInstallKey` in the current user's registry becomes an
 * `InstallState`, and how `ApplyInstallState` turns that state into button visibility and
 * enabling. `Record` rewrites the key for each case, writing only the values a case gives.
 * `ReadInstallState` then reads the `Complete`, `Mode` and `Path` values from it. The second test
 * builds a real manager and applies several states in a row to the same buttons.
 */
#include "menu/install_state.h"

#include <gtest/gtest.h>

#include "menu_fixture.h"
#include "talvek/params.h"
#include "talvek/plat/reg.h"

namespace autorun {
namespace {

// Holds numbers as text so that null can mark a value that is absent. They are converted with
// `atoi` when written.
struct Recorded {
  const char* complete;  // null: the value is not there
  const char* mode;
  const char* path;
};

void Record(const Recorded& r) {
  vqeCParReg registry(HKEY_CURRENT_USER, "");
  // Deletes the whole key first, so no value from an earlier case is left behind.
  registry.Delete(kInstallKey, nullptr);
  if (r.complete) registry.SetInt(kInstallKey, "Complete", std::atoi(r.complete));
  if (r.mode) registry.SetInt(kInstallKey, "Mode", std::atoi(r.mode));
  if (r.path) registry.SetString(kInstallKey, "Path", r.path);
}

// `installed` takes `Complete` only when `Mode` and `Path` are both present and `Complete` is
// nonzero; 3 passes through unchanged. A missing `Mode` also zeroes `mode`, but a missing `Path`
// keeps `mode` 2. A 300-character path is cut to its first 259 characters.
TEST(InstallState, ReadFromTheRegistry) {
  std::string longPath(300, 'p');
  struct Case {
    Recorded recorded;
    LONG installed, mode;
    std::string folder;
  } cases[] = {
      {{nullptr, nullptr, nullptr}, 0, 0, ""},
      {{"1", "2", "/games/sr"}, 1, 2, "/games/sr"},
      {{"1", "1", "/games/sr"}, 1, 1, "/games/sr"},
      {{"1", nullptr, "/games/sr"}, 0, 0, ""},     // "Mode" missing: not installed
      {{"1", "2", nullptr}, 0, 2, ""},             // no folder: not installed
      {{"0", "2", "/games/sr"}, 0, 0, ""},
      {{"3", "2", "/games/sr"}, 3, 2, "/games/sr"},
      {{"1", "2", longPath.c_str()}, 1, 2, longPath.substr(0, 259)},
  };
  for (const Case& c : cases) {
    Record(c.recorded);
    InstallState state = ReadInstallState();
    EXPECT_EQ(state.installed, c.installed) << c.recorded.complete;
    EXPECT_EQ(state.mode, c.mode);
    EXPECT_EQ(state.folder, c.folder);
  }
}

// The manager gets a null callback because no click is delivered. `play` and `install` share (0,0)
// and `uninstall` sits at (0,20).
TEST(InstallState, ChoosesWhichButtonsShow) {
  menu_fixture::WriteMenuBitmaps({"play", "install", "uninstall"});
  std::string text = "[manager.autorun]\nbutton = play, install, uninstall\n\n" +
                     menu_fixture::ButtonSection("play", 0, 0) +
                     menu_fixture::ButtonSection("install", 0, 0) +
                     menu_fixture::ButtonSection("uninstall", 0, 20);
  DibIniFile ini;
  ini.LoadText(text.c_str(), "DIB.INI");
  menu_fixture::RecordingHost host;
  DibButtonManager manager;
  manager.Create(&host, ini, "autorun", nullptr);
  struct Case {
    LONG installed;
    bool playShown, installShown, uninstallEnabled;
  } cases[] = {{0, false, true, false}, {1, true, false, true}, {3, false, false, false}, {0, false, true, false}};
  for (const Case& c : cases) {
    InstallState state;
    state.installed = c.installed;
    ApplyInstallState(state, manager);
    auto bit = [&](const char* name, DWORD mask) {
      return (manager.Find(ElementKind::Button, name)->State() & mask) != 0;
    };
    EXPECT_EQ(bit("play", kStateVisible), c.playShown) << c.installed;
    EXPECT_EQ(bit("install", kStateVisible), c.installShown) << c.installed;
    EXPECT_TRUE(bit("uninstall", kStateVisible));
    EXPECT_EQ(bit("uninstall", kStateEnabled), c.uninstallEnabled) << c.installed;
  }
}

}  // namespace
}  // namespace autorun
