#include "shell/front_end.h"

#include <cstdio>

#include "murrel/file.h"
#include "murrel/input.h"
#include "pendra/cd.h"
#include "pendra/screen.h"
#include "pendra/sound.h"
#include "pendra/sprite.h"
#include "pendra/video.h"
#include "quillon/reg_data.h"
#include "shell/front_end_values.h"
#include "shell/message_window.h"
#include "shell/settings.h"
#include "talvek/core.h"
#include "talvek/sdl/window.h"
#include "world/ambient.h"
#include "world/game_world.h"
#include "world/level_list.h"
#include "world/sound_registry.h"
#include "world/world_resources.h"

FrontEnd* theFrontEnd = nullptr;
FrontEndValues frontEndValues;
FrontEndHooks frontEndHooks;

namespace {

// Key codes of the play state.
constexpr int kKeyHelp = 1;
constexpr int kKeyBriefing = 2;
constexpr int kKeyMusic = 4;
constexpr int kKeyLowDetail = 5;
constexpr int kKeySync = 6;
constexpr int kKeyPause = 0x8D;
// The developer's chord that completes a level: W and I held, N struck.
constexpr int kChordHeld1 = 0x77;
constexpr int kChordHeld2 = 0x69;
constexpr int kChordStruck = 0x6E;

Sprite* LoadStandalone(const char* name) {
  Sprite* sprite = new Sprite;
  sprite->load(name);
  return sprite;
}

void ApplySoundVolume() { Sounds::set_sound_volume(settings.soundVolume * 65535 / 100); }

}  // namespace

FrontEnd::FrontEnd() = default;

FrontEnd::~FrontEnd() {
  for (LevelList* list : {levels, optionsMenu}) {
    if (list != nullptr) FreeLevels(*list);
    delete list;
  }
  delete blackSprite_;
  delete loadingSprite_;
  RegData::Quit();
}

void FrontEnd::ReadMouse() {
  int x = frontEndValues.mouseX, y = frontEndValues.mouseY;
  if (Mouse::is_initialized()) Mouse::get_xy(&x, &y);
  frontEndValues.mouseX = x;
  frontEndValues.mouseY = y;
  frontEndValues.mouseMoved = x != lastMouseX_ || y != lastMouseY_;
}

void FrontEnd::Tick() {
  ReadMouse();
  if (frontEndValues.command == kCommandQuit) plat::sdl::PostQuitMessage(0);
  switch (state) {
    case kStateLoading: TickLoading(); break;
    case kStateResources: TickResources(); break;
    case kStatePlaying: TickPlaying(); break;
    default: break;
  }
  lastMouseX_ = frontEndValues.mouseX;
  lastMouseY_ = frontEndValues.mouseY;
  if (state == kStatePlaying || state == kStateInGameOptions) HandleOutcome();
}

void FrontEnd::TickLoading() {
  if (blackSprite_ == nullptr) blackSprite_ = LoadStandalone("sprBlack");
  if (loadingSprite_ == nullptr) loadingSprite_ = LoadStandalone("sprLOADING");
}

void FrontEnd::TickResources() {
  if (resourcesLoaded_) return;
  LoadWorldResources();
  theWorld->generateFlag = File::specified("save_it") ? 0 : 1;
  levels = new LevelList;
  optionsMenu = new LevelList;
  LoadLevels(*levels);
  levels->selected = optionsMenu->selected = 0;
  levels->subState = optionsMenu->subState = -1;
  LoadSettings();
  resourcesLoaded_ = true;
}

bool FrontEnd::StartLevelAt(int index) {
  const char* dir = index >= 0 && index <= levels->lastLevel ? levels->levels[index].dir : "";
  char path[512];
  std::snprintf(path, sizeof path, "%s/level", dir);
  if (File::specified(path) == 0) {
    if (vqeMessageBox("Level not specifed\nQuit ?", "Halvard", MB_YESNO | MB_ICONQUESTION) == IDYES)
      plat::sdl::PostQuitMessage(0);
    return false;
  }
  if (theWorld->messageWindow != nullptr && theWorld->messageWindow->ambient != nullptr)
    theWorld->messageWindow->ambient->init(levels->levels[index].ambient);
  if (frontEndHooks.startLevel != nullptr) frontEndHooks.startLevel(dir, index);
  state = kStatePlaying;
  if (settings.lowDetail != 0) frontEndValues.lowDetailLater = 1;
  return true;
}

void FrontEnd::TickPlaying() {
  frontEndValues.command = 0;
  if (Kbd::struck(kKeyPause)) {
    frontEndValues.paused ^= 1;
    if (theWorld->messageWindow != nullptr) theWorld->messageWindow->ShowStatus(kStatusPause, frontEndValues.paused);
  }
  if (frontEndValues.paused != 0) {
    theWorld->shake = 0;
    return;
  }
  theWorld->Frame();
  PlayKeys();
}

void FrontEnd::PlayKeys() {
  MessageWindow* window = theWorld->messageWindow;
  if (Kbd::struck(kKeyLowDetail)) {
    settings.lowDetail ^= 1;
    Video::set_low_detail_level(settings.lowDetail);
  }
  if (Kbd::struck(kKeySync)) {
    Video::set_synchronized(!Video::synchronized);
    if (window != nullptr) window->ShowStatus(kStatusSync, Video::synchronized);
  }
  if (Kbd::struck(kKeyMusic)) ToggleMusic();
  if (frontEndValues.musicOff != 0) {
    // The silence holds until the volume is raised some other way.
    if (settings.soundVolume == 0) {
      Sounds::stop_all();
      Sounds::set_sound_volume(0);
      Sounds::set_music_volume(0);
    } else {
      frontEndValues.musicOff = 0;
    }
  }
  if (Kbd::is(kChordHeld1) && Kbd::is(kChordHeld2) && Kbd::struck(kChordStruck)) outcome = kOutcomeCompleted;
}

void FrontEnd::ToggleMusic() {
  frontEndValues.musicOff ^= 1;
  if (theWorld->messageWindow != nullptr) theWorld->messageWindow->ShowStatus(kStatusMusic, frontEndValues.musicOff);
  if (frontEndValues.musicOff != 0) {
    frontEndValues.savedVolume = settings.soundVolume;
    settings.soundVolume = 0;
    Sounds::stop_all();
    Sounds::set_sound_volume(0);
    Sounds::set_music_volume(0);
    CD::stop();
    return;
  }
  settings.soundVolume = frontEndValues.savedVolume;
  ApplySoundVolume();
  Sounds::set_music_volume(65535);
  CD::init();
  int index = theWorld->levelIndex;
  if (index >= 0 && index <= levels->lastLevel) PlayTrack(*levels, levels->levels[index].track);
}

void FrontEnd::HandleOutcome() {
  if (outcome == kOutcomeNone) return;
  int result = outcome;
  outcome = kOutcomeNone;
  StopLoopingSounds();
  theWorld->Clear(kClearLevel);
  if (theWorld->messageWindow != nullptr) theWorld->messageWindow->Reset();
  if (result != kOutcomeCompleted) {
    // Abandoned: the main menu is not there yet.
    plat::sdl::PostQuitMessage(0);
    return;
  }
  ++frontEndValues.levelIndex;
  if (frontEndValues.levelIndex > levels->lastLevel) {
    // Past the last level: the closing text is not there yet.
    plat::sdl::PostQuitMessage(0);
    return;
  }
  if (StartLevelAt(frontEndValues.levelIndex)) Video::set_low_detail_level(settings.lowDetail);
}

void FrontEnd::DrawBackground(Screen* screen) {
  if (blackSprite_ != nullptr) screen->draw(0, 0, blackSprite_, 0, 0, 0);
}

void FrontEnd::Draw(Screen* screen) {
  switch (state) {
    case kStateLoading:
      if (blackSprite_ == nullptr) return;
      DrawBackground(screen);
      screen->draw(220, 200, loadingSprite_, 0, 0, 0);
      state = kStateResources;
      return;
    case kStateResources:
      DrawBackground(screen);
      if (!resourcesLoaded_) return;
      // Until the menus exist the loading ends in play of the chosen level.
      state = kStateNoLevel;
      StartLevelAt(frontEndValues.levelIndex);
      return;
    case kStatePlaying:
      if (frontEndValues.lowDetailLater == 1) {
        frontEndValues.lowDetailLater = 2;
      } else if (frontEndValues.lowDetailLater == 2) {
        frontEndValues.lowDetailLater = 0;
        Video::set_low_detail_level(settings.lowDetail);
      }
      theWorld->Draw(screen);
      return;
    default:
      DrawBackground(screen);
      return;
  }
}
