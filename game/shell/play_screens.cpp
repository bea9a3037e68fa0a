// Play and the two screens over it: help and the briefing.
#include "murrel/input.h"
#include "murrel/key_codes.h"
#include "pendra/cd.h"
#include "pendra/sound.h"
#include "pendra/video.h"
#include "shell/front_end.h"
#include "shell/front_end_values.h"
#include "shell/menu_list.h"
#include "shell/message_window.h"
#include "shell/settings.h"
#include "world/game_world.h"
#include "world/level_list.h"
#include "world/sound_registry.h"

namespace {

// The developer's chord that completes a level: W and I held, N struck.
constexpr int kChordHeld1 = 0x77;
constexpr int kChordHeld2 = 0x69;
constexpr int kChordStruck = 0x6E;

// Settings keep the volume as 0..100, while the sound layer takes 0..65535. For example, 50
// becomes 50*65535/100 = 32767.
void ApplySoundVolume() { Sounds::set_sound_volume(settings.soundVolume * 65535 / 100); }

}  // namespace

// Leaves the help or briefing screen. Both set the detail level to 0 on entry, so the player's
// setting is applied again here.
void FrontEnd::ResumePlay() {
  state = kStatePlaying;
  Video::set_low_detail_level(settings.lowDetail);
}

// One play tick. Pause is read before anything else, so it can be struck while paused. While
// paused the world does not advance, its shake is zeroed, and PlayKeys is skipped, so no other key
// acts.
void FrontEnd::TickPlaying() {
  frontEndValues.command = 0;
  if (Kbd::struck(murrel::key::Pause)) {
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

// Runs after the world's frame. Several keys can fire in one tick; when they do, the state set by
// the later check wins (F2 over F1, Back over both).
void FrontEnd::PlayKeys() {
  MessageWindow* window = theWorld->messageWindow;
  if (Kbd::struck(murrel::key::F1)) {
    state = kStateHelp;
    frontEndValues.helpPage = 0;
    Video::set_low_detail_level(0);
  }
  if (Kbd::struck(murrel::key::F5)) {
    settings.lowDetail ^= 1;
    Video::set_low_detail_level(settings.lowDetail);
  }
  if (Kbd::struck(murrel::key::F6)) {
    Video::set_synchronized(!Video::synchronized);
    if (window != nullptr) window->ShowStatus(kStatusSync, Video::synchronized);
  }
  if (Kbd::struck(murrel::key::F2)) {
    state = kStateBriefing;
    Video::set_low_detail_level(0);
  }
  if (Kbd::struck(murrel::key::F4)) ToggleMusic();
  if (frontEndValues.musicOff != 0) {
    // The silence holds until the volume is raised some other way.
    if (settings.soundVolume == 0) {
      // Repeated every tick, so any sound started after the toggle is silenced again.
      Sounds::stop_all();
      Sounds::set_sound_volume(0);
      Sounds::set_music_volume(0);
    } else {
      frontEndValues.musicOff = 0;
    }
  }
  if (MenuBack()) {
    state = kStateInGameOptions;
    optionsMenu->selected = 0;
    optionsMenu->subState = kSubList;
    StopLoopingSounds();
    Video::set_low_detail_level(0);
  }
  if (Kbd::is(kChordHeld1) && Kbd::is(kChordHeld2) && Kbd::struck(kChordStruck)) outcome = kOutcomeCompleted;
}

// Turning music off saves the volume, zeroes it and stops sounds, music volume and the CD. Turning
// it on restores the saved volume and restarts the current level's track, but only when levelIndex
// lies within 0..lastLevel.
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
  if (index >= 0 && index <= levels->lastLevel) PlayTrackOfList(levels->levels[index].track);
}

void FrontEnd::TickHelp() {
  if (MenuBack() || Kbd::struck(murrel::key::F1)) {
    ResumePlay();
    return;
  }
  int& page = frontEndValues.helpPage;
  // Pages wrap around: forward from kLastHelpPage goes to 0, and back from 0 goes to
  // kLastHelpPage.
  if (MenuRight() || MenuDown()) page = page >= kLastHelpPage ? 0 : page + 1;
  if (MenuLeft() || MenuUp()) page = page <= 0 ? kLastHelpPage : page - 1;
}

void FrontEnd::TickBriefing() {
  StepMessageWindow();
  if (MenuBack() || Kbd::struck(murrel::key::F2)) ResumePlay();
}

void FrontEnd::DrawPlaying(Screen* screen) {
  // Restores the low-detail setting two drawn frames later: a value of 1 becomes 2 on the first
  // frame, and 2 applies the setting and clears on the second.
  if (frontEndValues.lowDetailLater == 1) {
    frontEndValues.lowDetailLater = 2;
  } else if (frontEndValues.lowDetailLater == 2) {
    frontEndValues.lowDetailLater = 0;
    Video::set_low_detail_level(settings.lowDetail);
  }
  theWorld->Draw(screen);
}
