#include "shell/game_app.h"

#include "loader/game_hooks.h"
#include "murrel/input.h"
#include "pendra/screen.h"
#include "pendra/sound.h"
#include "pendra/video.h"
#include "shell/front_end.h"
#include "shell/settings.h"
#include "talvek/classes.h"
#include "talvek/plat/text.h"
#include "talvek/sdl/window.h"
#include "world/game_world.h"

GameApp* theApp = nullptr;
int32_t pendingRelease = 0;

namespace {

constexpr int kKeySilence = 4;
constexpr int kKeyGrab = 12;
// The quit chord: Ctrl and Alt held, Q struck.
constexpr int kKeyChordCtrl = 94;
constexpr int kKeyChordAlt = 64;
constexpr int kKeyChordQuit = 113;
// Ctrl and Alt held, D struck: the engine's objects written to the log, for a developer (the
// windowed diagnostics dialog belongs to the Qt programs).
constexpr int kKeyChordDump = 100;

}  // namespace

int ReleaseCodeFor(int grabFrame, int32_t& pending) {
  if (grabFrame == 1) return kReleaseScreenshot;
  if (pending != 0) {
    int code = pending;
    pending = 0;
    return code;
  }
  return kReleasePlain;
}

void GameApp::Init(uint32_t seed) {
  plat::text::Srand(seed);
  grabFrame = 0;
  Video::update_palette(Video::max_gamma);
  theWorld = NewGameWorld();
  InstallGameHooks();
  theFrontEnd = new FrontEnd;
}

void GameApp::Destroy() {
  StoreSettings();
  delete theFrontEnd;
  theFrontEnd = nullptr;
  ReleaseGameWorld(theWorld);
  theWorld = nullptr;
}

void GameApp::Tick() {
  ++ticks;
  grabFrame = Kbd::struck(kKeyGrab) ? 1 : 0;
  if (Kbd::struck(kKeySilence)) {
    Sounds::stop_all();
    Sounds::set_sound_volume(0);
  }
  if (Kbd::is(kKeyChordCtrl) && Kbd::is(kKeyChordAlt)) {
    if (Kbd::struck(kKeyChordQuit)) plat::sdl::PostQuitMessage(0);
    if (Kbd::struck(kKeyChordDump)) vqeDumpObjectTree();
  }
  if (theFrontEnd != nullptr) theFrontEnd->Tick();
}

void GameApp::Draw() {
  ++frames;
  screen = Video::get_screen();
  if (theFrontEnd != nullptr) theFrontEnd->Draw(screen);
  int code = screenshotRequest ? kReleaseScreenshot : ReleaseCodeFor(grabFrame, pendingRelease);
  screenshotRequest = false;
  // One strike, one picture: the frames drawn until the next tick are not saved again.
  if (code == kReleaseScreenshot) grabFrame = 0;
  Video::release_screen(code);
  Video::show_screen();
  Sounds::mix();
}
