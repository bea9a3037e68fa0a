/*
 * Bounded string copies: NewTextCopy makes a terminated engine-heap copy that FreeText releases
 * and nulls, and CopyText fills a caller's fixed buffer.
 */
#include "world/text_copy.h"

#include <cstring>

#include "talvek/core.h"

char* NewTextCopy(const char* text, size_t limit) {
  if (text == nullptr) text = "";
  size_t length = std::strlen(text);
  if (length > limit) length = limit;
  char* copy = static_cast<char*>(vqesidvqeMemAlloc(static_cast<DWORD>(length + 1)));
  // Null comes back when the engine allocation fails.
  if (copy == nullptr) return nullptr;
  std::memcpy(copy, text, length);
  copy[length] = '\0';
  return copy;
}

void FreeText(char*& text) {
  if (text != nullptr) vqeMemFree(text);
  text = nullptr;
}

void CopyText(char* to, size_t size, const char* from) {
  if (size == 0) return;
  if (from == nullptr) from = "";
  size_t length = std::strlen(from);
  // A size of 4 and the text "hello" give "hel".
  if (length >= size) length = size - 1;
  std::memcpy(to, from, length);
  to[length] = '\0';
}
