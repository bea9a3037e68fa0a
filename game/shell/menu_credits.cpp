// The credits over the main menu: two title cards fading in and out, then the scrolling text.
#include "pendra/cd.h"
#include "pendra/screen.h"
#include "shell/front_end.h"
#include "shell/front_end_values.h"
#include "shell/game_app.h"
#include "shell/menu_list.h"
#include "shell/message_window.h"
#include "world/game_world.h"
#include "world/level_list.h"
#include "world/sprite_registry.h"

namespace {

constexpr int kCreditsX = 85;
constexpr int kCardShade = 100;  // the faintest a card gets
constexpr int kCardHold = 96;
constexpr int kFadeStep = 3;
constexpr float kTextStartY = 240.0f;
constexpr float kTextRestartY = 20.0f;
constexpr float kTextEndY = -335.0f;
constexpr float kTextStep = 0.5f;

}  // namespace

void FrontEnd::StartCredits() {
  frontEndValues.creditsOn = 1;
  // Code 1 goes to the next drawn frame as its release code.
  pendingRelease = 1;
  credits_ = Credits{};
  credits_.textY = kTextStartY;
  PlayTrackOfList(levels->creditsTrack);
  StepCredits();
}

void FrontEnd::StepCredits() {
  // Ending takes two steps: back or a click sets creditsEnding, and the next step turns the
  // credits off and hands over release code 2.
  if (frontEndValues.creditsEnding != 0) {
    credits_.overlayActive = false;
    frontEndValues.creditsEnding = 0;
    frontEndValues.creditsOn = 0;
    pendingRelease = 2;
    return;
  }
  // The click that opened the credits must not close them: clicks count once they are shown.
  if (MenuBack() || (credits_.overlayActive && MenuClick())) {
    frontEndValues.creditsEnding = 1;
    pendingRelease = 1;
    PlayMenuTrack();
  }
}

void FrontEnd::DrawCredits(Screen* screen) {
  // Set on the first drawn credits frame, which lets StepCredits accept clicks from then on.
  credits_.overlayActive = true;
  DrawSprite(screen, "sprMenuHistory", 0, 0);
  Credits& c = credits_;
  if (c.card < 2) {
    screen->draw(kCreditsX, 0, theWorld->sprites[SpriteId("sprCredits1")], c.card, kShadeFlag, c.level);
    // A card fades from 255 down to 100 in steps of 3, holds for 96 draws, then fades back to 255,
    // after which the next card starts fresh.
    if (c.phase == 0 && (c.level -= kFadeStep) <= kCardShade) {
      c.level = kCardShade;
      c.phase = 1;
    } else if (c.phase == 1 && ++c.held >= kCardHold) {
      c.phase = 2;
    } else if (c.phase == 2 && (c.level += kFadeStep) >= 255) {
      c = Credits{true, c.card + 1, 0, 255, 0, c.textY};
    }
  } else {
    screen->draw(kCreditsX, static_cast<int>(c.textY), theWorld->sprites[SpriteId("sprCreditsTxs")], 0, kShadeFlag,
                 kCardShade);
    c.textY -= kTextStep;
    // The text rises half a pixel a frame from 240. Below -335 it restarts from the first card,
    // and later rounds start the text at 20.
    if (c.textY < kTextEndY) c = Credits{true, 0, 0, 255, 0, kTextRestartY};
  }
  DrawStoryFrame(screen);
}
