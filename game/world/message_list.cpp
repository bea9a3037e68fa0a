/*
 * Loads the player-visible texts from the file "messages" and looks them up by key. Each entry is
 * split into tokens: the first token is the key and the last is the text, both copied up to their
 * length limits. A lookup scans entries 0..last, ignoring letter case, and the overload without a
 * list uses theWorld's list.
 */
#include "world/message_list.h"

#include "common/report.h"
#include "murrel/text.h"
#include "talvek/plat/text.h"
#include "world/game_world.h"
#include "world/text_copy.h"
#include "world/tokens.h"
#include "world/warnings.h"

void LoadMessages(MessageList& list) {
  // Copies from an earlier load are freed first, so loading again starts from an empty list.
  FreeMessages(list);
  Text file;
  if (!file.load("messages")) contracts::ReportProblem(file.last_error());
  int entries = file.size("messages");
  // An empty list is reported here only when the load itself raised no error, so one failure is
  // not reported twice.
  if (entries < 1 && file.last_error().empty())
    contracts::ReportProblem("\"messages\" holds no texts (an empty or damaged file?)");
  for (int i = 0; i < entries; ++i) {
    // Entries past kMaxMessages raise a warning and are skipped; `last` stays at 120.
    if (i >= kMaxMessages) {
      GameWarning("Too many msg opended");
      continue;
    }
    Tokens tokens = TextEntryTokens(file.string("messages", i));
    MessageEntry& entry = list.entries[i];
    entry.key = NewTextCopy(tokens.Count() > 0 ? tokens[0] : "", kMessageKeyChars);
    // Every later token is copied over the text in turn: the text is the last one.
    entry.text = NewTextCopy(tokens.Count() > 1 ? tokens[tokens.Count() - 1] : "", kMessageTextChars);
    list.last = i;
  }
}

void FreeMessages(MessageList& list) {
  for (MessageEntry& entry : list.entries) {
    FreeText(entry.key);
    FreeText(entry.text);
  }
  list.last = -1;
}

const char* MessageText(const MessageList& list, const char* key) {
  if (list.last < 0) return "";
  for (int i = 0; i <= list.last; ++i) {
    const MessageEntry& entry = list.entries[i];
    if (entry.key != nullptr && key != nullptr && plat::text::CompareNoCase(entry.key, key) == 0)
      return entry.text != nullptr ? entry.text : "";
  }
  // A key that matches no entry falls back to entry 0's text.
  return list.entries[0].text != nullptr ? list.entries[0].text : "";
}

const char* MessageText(const char* key) {
  // Before the world or its list exists, every lookup gives "".
  if (theWorld == nullptr || theWorld->messages == nullptr) return "";
  return MessageText(*theWorld->messages, key);
}
