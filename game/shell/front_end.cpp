/*
 * Holds the front end's shared machinery: loading, the per-tick dispatch to each screen's handler,
 * the per-frame dispatch to its drawer, and what follows when a level ends. Tick reads the mouse,
 * runs the current state's handler and then settles the level outcome. Draw moves loading to
 * resources and resources to the title or a warped level. The global frontEndValues carries the
 * mouse, the level index and requests between ticks and frames, and pendingRelease hands a release
 * code to the next drawn frame.
 */
#include "shell/front_end.h"

#include <algorithm>
#include <cstdio>

#include "murrel/file.h"
#include "murrel/input.h"
#include "pendra/cd.h"
#include "pendra/screen.h"
#include "pendra/sprite.h"
#include "pendra/video.h"
#include "quillon/reg_data.h"
#include "shell/front_end_values.h"
#include "shell/game_app.h"
#include "shell/message_window.h"
#include "shell/settings.h"
#include "talvek/core.h"
#include "talvek/sdl/window.h"
#include "world/ambient.h"
#include "world/game_world.h"
#include "world/level_list.h"
#include "world/message_list.h"
#include "world/sound_registry.h"
#include "world/sprite_registry.h"
#include "world/world_resources.h"

FrontEnd* theFrontEnd = nullptr;
FrontEndValues frontEndValues;
FrontEndHooks frontEndHooks;

namespace {

// Loads a sprite outside the world's registry; the front end owns it and its destructor deletes
// it.
Sprite* LoadStandalone(const char* name) {
  Sprite* sprite = new Sprite;
  sprite->load(name);
  return sprite;
}

}  // namespace

FrontEnd::FrontEnd() = default;

FrontEnd::~FrontEnd() {
  // Both lists stay null until resources load, so level data is freed only for lists that exist;
  // deleting null does nothing.
  for (LevelList* list : {levels, optionsMenu}) {
    if (list != nullptr) FreeLevels(*list);
    delete list;
  }
  delete blackSprite_;
  delete loadingSprite_;
  RegData::Quit();
}

void FrontEnd::ReadMouse() {
  // Starts from the last known position, so the values stay put when the mouse is not initialised.
  int x = frontEndValues.mouseX, y = frontEndValues.mouseY;
  if (Mouse::is_initialized()) Mouse::get_xy(&x, &y);
  frontEndValues.mouseX = x;
  frontEndValues.mouseY = y;
  // Compared with the position kept at the end of the previous tick, so this means moved since the
  // last tick.
  frontEndValues.mouseMoved = x != lastMouseX_ || y != lastMouseY_;
}

void FrontEnd::Tick() {
  ReadMouse();
  if (frontEndValues.command == kCommandQuit) plat::sdl::PostQuitMessage(0);
  switch (state) {
    case kStateLoading: TickLoading(); break;
    case kStateResources: TickResources(); break;
    case kStateTitle: TickTitle(); break;
    case kStateMainMenu: TickMainMenu(); break;
    case kStateOptions: TickOptions(); break;
    case kStateStory: TickStory(); break;
    case kStateClosing: TickClosing(); break;
    case kStatePlaying: TickPlaying(); break;
    case kStateHelp: TickHelp(); break;
    case kStateBriefing: TickBriefing(); break;
    case kStateInGameOptions: TickInGameOptions(); break;
    default: break;
  }
  lastMouseX_ = frontEndValues.mouseX;
  lastMouseY_ = frontEndValues.mouseY;
  // Runs after the screen's handler, so an outcome set during this tick is acted on before the
  // next frame.
  if (state == kStatePlaying || state == kStateInGameOptions) HandleOutcome();
}

void FrontEnd::TickLoading() {
  if (blackSprite_ == nullptr) blackSprite_ = LoadStandalone("sprBlack");
  if (loadingSprite_ == nullptr) loadingSprite_ = LoadStandalone("sprLOADING");
}

void FrontEnd::TickResources() {
  // Runs once; the state stays resources until Draw sees resourcesLoaded_ and moves on.
  if (resourcesLoaded_) return;
  LoadWorldResources();
  theWorld->generateFlag = File::specified("save_it") ? 0 : 1;
  levels = new LevelList;
  optionsMenu = new LevelList;
  LoadLevels(*levels);
  ResetMenus();
  LoadSettings();
  resourcesLoaded_ = true;
}

void FrontEnd::ResetMenus() {
  levels->selected = optionsMenu->selected = 0;
  levels->subState = optionsMenu->subState = kSubList;
}

void FrontEnd::StepMessageWindow() {
  if (theWorld->messageWindow != nullptr) theWorld->messageWindow->Update();
}

bool FrontEnd::StartLevelAt(int index) {
  // An index outside the list gives an empty dir, so the checked path becomes "/level".
  const char* dir = index >= 0 && index <= levels->lastLevel ? levels->levels[index].dir : "";
  char path[512];
  std::snprintf(path, sizeof path, "%s/level", dir);
  if (File::specified(path) == 0) {
    // The level is not started either way; false tells callers not to switch to play.
    if (vqeMessageBox("Level not specifed\nQuit ?", "Halvard", MB_YESNO | MB_ICONQUESTION) == IDYES)
      plat::sdl::PostQuitMessage(0);
    return false;
  }
  if (theWorld->messageWindow != nullptr && theWorld->messageWindow->ambient != nullptr)
    theWorld->messageWindow->ambient->init(levels->levels[index].ambient);
  if (frontEndHooks.startLevel != nullptr) frontEndHooks.startLevel(dir, index);
  state = kStatePlaying;
  return true;
}

void FrontEnd::PlayTrackOfList(int track) {
  if (levels != nullptr) PlayTrack(*levels, track);
}

void FrontEnd::PlayMenuTrack() {
  if (levels != nullptr) PlayTrackOfList(levels->menuTrack);
}

// The level is left for the main menu: everything of the level goes, the menus start afresh.
void FrontEnd::BackToMainMenu() {
  state = kStateMainMenu;
  theWorld->Clear(kClearLevel);
  ResetMenus();
  outcome = kOutcomeNone;
  frontEndValues.levelIndex = 0;
  MessageWindow* window = theWorld->messageWindow;
  if (window != nullptr && window->ambient != nullptr) window->ambient->init(kMenuAmbientSet);
  if (window != nullptr) window->Reset();
  // Code 2 goes to the next drawn frame as its release code.
  pendingRelease = 2;
  Video::set_low_detail_level(0);
  theWorld->playerShip = nullptr;
  StopLoopingSounds();
}

void FrontEnd::HandleOutcome() {
  if (outcome == kOutcomeAbandoned) {
    BackToMainMenu();
    return;
  }
  if (outcome != kOutcomeCompleted) return;
  StopLoopingSounds();
  theWorld->Clear(kClearLevel);
  ResetMenus();
  outcome = kOutcomeNone;
  ++frontEndValues.levelIndex;
  if (theWorld->messageWindow != nullptr) theWorld->messageWindow->Reset();
  // Past the last level the closing text follows: with lastLevel 4, finishing level 4 makes
  // levelIndex 5 and goes to kStateClosing.
  if (frontEndValues.levelIndex > levels->lastLevel) {
    theWorld->playerShip = nullptr;
    state = kStateClosing;
    levels->subState = kSubList;
    return;
  }
  // Low detail is applied only when the next level actually starts.
  if (StartLevelAt(frontEndValues.levelIndex)) Video::set_low_detail_level(settings.lowDetail);
}

void FrontEnd::DrawBlack(Screen* screen) {
  if (blackSprite_ != nullptr) screen->draw(0, 0, blackSprite_, 0, 0, 0);
}

void FrontEnd::DrawSprite(Screen* screen, const char* name, int x, int y, int frame) {
  screen->draw(x, y, theWorld->sprites[SpriteId(name)], frame, 0, 0);
}

void FrontEnd::DrawHighlight(Screen* screen, int x, int y) {
  const Sprite* bar = theWorld->sprites[SpriteId("sprMenuCzerw")];
  int frames = bar != nullptr ? bar->frame_count() : 0;
  // The counter is halved, so the bar's frame advances every second draw.
  screen->draw(x, y, bar, highlightCounter_ / 2, 0, 0);
  // The bar glows through its frames but the last two.
  if (++highlightCounter_ / 2 >= std::max(1, frames - 2)) highlightCounter_ = 0;
}

void FrontEnd::DrawPointer(Screen* screen) {
  const Sprite* pointer = theWorld->sprites[SpriteId("sprKursor")];
  int frames = pointer != nullptr ? pointer->frame_count() : 0;
  screen->draw(frontEndValues.mouseX, frontEndValues.mouseY, pointer, pointerFrame_, 0, 0);
  // The pointer animates one frame per draw and wraps; without the sprite frames is 0, so the
  // frame stays 0.
  if (++pointerFrame_ >= frames) pointerFrame_ = 0;
}

void FrontEnd::DrawStoryFrame(Screen* screen) {
  DrawSprite(screen, "sprMenuHistorya", 0, 0);
  const Sprite* diode = theWorld->sprites[SpriteId("sprMenuDioda")];
  screen->draw(0, 0, diode, diodeFrames_ / 3, 0, 0);
  // The diode changes frame every third draw; without the sprite it wraps as if it had one frame.
  if (++diodeFrames_ / 3 >= (diode != nullptr ? diode->frame_count() : 1)) diodeFrames_ = 0;
}

void FrontEnd::Draw(Screen* screen) {
  switch (state) {
    case kStateLoading:
      // Waits until TickLoading has the black sprite; the first frame that has it shows the
      // loading picture and moves to resources.
      if (blackSprite_ == nullptr) return;
      DrawBlack(screen);
      screen->draw(220, 200, loadingSprite_, 0, 0, 0);
      state = kStateResources;
      return;
    case kStateResources:
      DrawBlack(screen);
      if (!resourcesLoaded_) return;
      state = kStateTitle;
      if (warpLevel >= 0) {
        // Straight into the chosen level; the menus follow when it is left.
        frontEndValues.levelIndex = warpLevel;
        state = kStateMainMenu;
        // With low detail set, the level is flagged to apply it later rather than now.
        if (StartLevelAt(warpLevel) && settings.lowDetail != 0) frontEndValues.lowDetailLater = 1;
      }
      return;
    case kStateTitle: DrawTitle(screen); return;
    case kStateMainMenu: DrawMainMenu(screen); return;
    case kStateOptions: DrawOptions(screen); return;
    case kStateStory: DrawStory(screen); return;
    case kStateClosing: DrawClosing(screen); return;
    case kStatePlaying: DrawPlaying(screen); return;
    case kStateHelp:
      theWorld->Draw(screen);
      DrawSprite(screen, "sprMenuHelp", 0, 0);
      return;
    case kStateBriefing:
      if (theWorld->messageWindow != nullptr) {
        char key[32];
        std::snprintf(key, sizeof key, "briefing%d", frontEndValues.levelIndex);
        // The text is looked up by level, e.g. "briefing3" for level index 3, and shown again each
        // frame.
        theWorld->messageWindow->Show(MessageText(key), kWindowBriefing);
      }
      theWorld->Draw(screen);
      return;
    case kStateInGameOptions: DrawInGameOptions(screen); return;
    default: DrawBlack(screen); return;
  }
}
