#pragma once
// Every text the player reads, by key, from the file "messages".
#include <cstdint>

constexpr int kMaxMessages = 121;
constexpr int kMessageKeyChars = 199;
constexpr int kMessageTextChars = 1999;

struct MessageEntry {
  char* key = nullptr;
  char* text = nullptr;
};

struct MessageList {
  int32_t last = -1;  // entries minus one
  MessageEntry entries[kMaxMessages];
};

void LoadMessages(MessageList& list);
void FreeMessages(MessageList& list);
// The text of the first entry with that key (letter case ignored); entry 0's text when none
// matches, and "" when the list is empty.
const char* MessageText(const char* key);
const char* MessageText(const MessageList& list, const char* key);
