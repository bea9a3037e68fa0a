#pragma once
// Mission notices: a level text, found by its message key, typed into the message window's
// panel during play.

// Shows the text of `key`.
void ShowMissionNotice(const char* key);
// The same for a key with a "%d" form, filled with `number` first ("textKey%d", 2 -> "textKey2").
void ShowMissionNotice(const char* keyFormat, int number);
