// The exit question: "no" or "yes", chosen by the arrows, the gamepad or the pointer.
#include "pendra/screen.h"
#include "shell/front_end.h"
#include "shell/front_end_values.h"
#include "shell/game_app.h"
#include "shell/menu_list.h"
#include "world/sound_registry.h"

namespace {

// Bounds are exclusive, so the edge columns belong to neither button: a pointer at x 81 or x 149
// is outside "no".
constexpr MenuArea kNoButton{81, 141, 149, 169};
constexpr MenuArea kYesButton{181, 141, 249, 169};
constexpr int kLastBlinkFrame = 5;

// Only a real change restarts the blink and plays the select sound, so a pointer resting on the
// chosen button stays silent.
void Choose(int choice) {
  if (frontEndValues.exitChoice == choice) return;
  frontEndValues.exitChoice = choice;
  frontEndValues.exitBlink = 0;
  PlaySound("sMenu_Select");
}

// The button under the pointer: 0 no, 1 yes, -1 neither.
int PointedButton() {
  int x = frontEndValues.mouseX, y = frontEndValues.mouseY;
  if (kNoButton.Contains(x, y)) return 0;
  if (kYesButton.Contains(x, y)) return 1;
  return -1;
}

}  // namespace

void FrontEnd::TickExitQuestion() {
  // Any arrow flips the choice by XOR, 0 to 1 and 1 to 0. The four keys are or-ed, so two arrows
  // struck in one tick still flip it only once.
  if (MenuLeft() || MenuRight() || MenuUp() || MenuDown()) Choose(frontEndValues.exitChoice ^ 1);
  int pointed = PointedButton();
  if (pointed >= 0 && frontEndValues.mouseMoved != 0) Choose(pointed);
  // A click counts only over a button, and it first moves the choice there. A click on "yes"
  // therefore quits even while "no" was chosen.
  bool clicked = pointed >= 0 && MenuClick();
  if (clicked) Choose(pointed);
  if (MenuAccept() || clicked) {
    PlaySound("sMenu_accept");
    if (frontEndValues.exitChoice == 1) {
      pendingRelease = 1;
      frontEndValues.command = kCommandQuit;
    } else {
      frontEndValues.exitAsk = 0;
    }
    // Returning here keeps Escape from also being read in the tick that answered the question.
    return;
  }
  if (MenuBack()) frontEndValues.exitAsk = 0;
}

void FrontEnd::DrawExitQuestion(Screen* screen) {
  DrawSprite(screen, "sprMenuExit", 35, 20);
  DrawSprite(screen, frontEndValues.exitChoice == 1 ? "sprMENUexit_yes" : "sprMENUexit_no", 36, 21,
             frontEndValues.exitBlink);
  // The blink frame rises by one per draw up to 5 and then stays there.
  if (frontEndValues.exitBlink < kLastBlinkFrame) ++frontEndValues.exitBlink;
}
