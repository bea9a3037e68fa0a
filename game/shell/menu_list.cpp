/*
 * Keeps the captions of the current menu list in a file-local buffer of kMenuItems entries, with
 * frontEndValues.itemCount as the last filled index (-1 when empty). Menu screens rebuild the list
 * each tick with ClearItems and AddItem. They pass the row under the pointer from PointedItem to
 * NavigateList, which moves the selection and reports accept or back. Later in the frame DrawItems
 * draws the captions and records the line top and height in frontEndValues. The menu keys read
 * strikes since the last tick from the keyboard, the first gamepad or the mouse.
 */
#include "shell/menu_list.h"

#include <algorithm>
#include <cstdio>

#include "murrel/input.h"
#include "murrel/key_codes.h"
#include "shell/front_end_values.h"
#include "world/font.h"
#include "world/game_world.h"
#include "world/message_list.h"
#include "world/sound_registry.h"

namespace {

constexpr int kJoystick = 0;
constexpr int kJoyAccept = 0;

char itemText[kMenuItems][kItemChars];

bool KeyOrPad(int key, int padButton) {
  return Kbd::struck(key) != 0 || Joy::struck(kJoystick, padButton) != 0;
}

}  // namespace

void ClearItems() { frontEndValues.itemCount = -1; }

void AddItemText(const char* text) {
  // Once all eight entries are used (itemCount 7), further captions are dropped. snprintf cuts a
  // longer text to kItemChars - 1 characters.
  if (frontEndValues.itemCount + 1 >= kMenuItems) return;
  ++frontEndValues.itemCount;
  std::snprintf(itemText[frontEndValues.itemCount], kItemChars, "%s", text);
}

void AddItem(const char* messageKey) { AddItemText(MessageText(messageKey)); }

const char* ItemText(int item) {
  // An index outside 0..itemCount gives an empty string instead of a stale caption.
  return item >= 0 && item <= frontEndValues.itemCount ? itemText[item] : "";
}

bool MenuDown() { return KeyOrPad(murrel::key::Down, murrel::kJoyDown); }
bool MenuUp() { return KeyOrPad(murrel::key::Up, murrel::kJoyUp); }
bool MenuLeft() { return KeyOrPad(murrel::key::Left, murrel::kJoyLeft); }
bool MenuRight() { return KeyOrPad(murrel::key::Right, murrel::kJoyRight); }
bool MenuAccept() {
  return Kbd::struck(murrel::key::Ctrl) != 0 || Kbd::struck(murrel::key::Enter) != 0 ||
         Joy::struck(kJoystick, kJoyAccept) != 0;
}
bool MenuBack() { return Kbd::struck(murrel::key::Escape) != 0; }
bool MenuClick() { return Mouse::struck(1) != 0; }

int PointedItem(const MenuArea& area, int firstY, int lineHeight) {
  int x = frontEndValues.mouseX, y = frontEndValues.mouseY;
  if (!area.Contains(x, y)) return -1;
  // The row follows from the distance below firstY: with firstY 56, lineHeight 25 and y 90,
  // (90-56)/25 = 1. The clamp keeps rows past the end on the last item. Division truncates toward
  // zero, so a y a little above firstY gives row 0.
  return std::clamp((y - firstY) / lineHeight, 0, std::max(0, frontEndValues.itemCount));
}

MenuAction NavigateList(int32_t& selected, int pointed) {
  int last = std::max(0, frontEndValues.itemCount);
  int before = selected;
  // Down from the last item wraps to 0, and Up from 0 wraps to the last. An empty list (itemCount
  // -1) treats 0 as the last item.
  if (MenuDown()) selected = selected >= last ? 0 : selected + 1;
  if (MenuUp()) selected = selected <= 0 ? last : selected - 1;
  // The pointer takes the selection only when it moved, so a resting pointer does not undo the
  // arrow keys.
  if (frontEndValues.mouseMoved != 0 && pointed >= 0) selected = pointed;
  selected = std::clamp(selected, 0, last);
  if (selected != before) PlaySound("sMenu_Select");
  // A click counts only over an item and selects that item before it is accepted.
  if (MenuAccept() || (pointed >= 0 && MenuClick())) {
    if (pointed >= 0 && MenuClick()) selected = pointed;
    PlaySound("sMenu_accept");
    return MenuAction::Accept;
  }
  if (MenuBack()) return MenuAction::Back;
  return MenuAction::None;
}

void DrawItems(Screen* screen, int x, int top, int lineHeight) {
  // The line geometry is stored even when no menu font exists, so it never lags behind the list.
  frontEndValues.lineTop = top;
  frontEndValues.lineHeight = lineHeight;
  const Font* font = theWorld->menuFont;
  if (font == nullptr) return;
  for (int item = 0; item <= frontEndValues.itemCount; ++item)
    DrawPlainText(*font, x, top + item * lineHeight, screen, itemText[item]);
}
