#pragma once
// Bounded copies of texts into engine-heap strings.
#include <cstddef>

// A new engine-heap copy of at most `limit` characters of `text`.
char* NewTextCopy(const char* text, size_t limit);
void FreeText(char*& text);
// Copies at most size - 1 characters and terminates.
void CopyText(char* to, size_t size, const char* from);
