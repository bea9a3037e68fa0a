#pragma once
// The item lists of the menus: captions rebuilt every tick from message keys, moved through by
// the keys, the first gamepad and the pointer, and drawn in the menu font one line after
// another. Also the menu keys every screen reads.
#include <cstdint>

struct Screen;

constexpr int kMenuItems = 8;
constexpr int kItemChars = 1000;

// A screen rectangle, bounds exclusive on both sides (left < x < right).
struct MenuArea {
  int left, top, right, bottom;
  bool Contains(int x, int y) const { return x > left && x < right && y > top && y < bottom; }
};

// The captions of the list built this tick; frontEndValues.itemCount is their number minus one.
void ClearItems();
void AddItem(const char* messageKey);
void AddItemText(const char* text);
const char* ItemText(int item);

// Menu keys: struck since the last tick, from the keyboard or the first gamepad.
bool MenuDown();
bool MenuUp();
bool MenuLeft();
bool MenuRight();
bool MenuAccept();  // Ctrl, Enter or the gamepad's first button
bool MenuBack();    // Escape
bool MenuClick();   // the left mouse button

// The item under the pointer of a list whose items start at `firstY` every `lineHeight`, or -1
// when the pointer is outside `area`.
int PointedItem(const MenuArea& area, int firstY, int lineHeight);

enum class MenuAction : int { None, Accept, Back };
// Moves `selected` (wrapping, with "sMenu_Select") and reports an accepted item (with
// "sMenu_accept": the keys, or a click on an item) or the back key. `pointed` is the item under
// the pointer (-1 none); it takes the selection when the pointer moved.
MenuAction NavigateList(int32_t& selected, int pointed);

// Draws the captions from (x, top), one every `lineHeight`, in the menu font.
void DrawItems(Screen* screen, int x, int top, int lineHeight);
