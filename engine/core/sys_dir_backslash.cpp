// Making sure a folder text ends with a separator. A text that ends with "/" already does.
#include <cstring>

#include "talvek/system.h"

namespace {

bool EndsWithSeparator(const char* text, size_t length) {
  return length > 0 && (text[length - 1] == '\\' || text[length - 1] == '/');
}

}  // namespace

int vqeDirBackSlash(char* buffer, DWORD capacity) {
  if (buffer == nullptr || capacity == 0) return 0;
  size_t length = strnlen(buffer, capacity);
  if (length >= capacity) return 0;
  if (EndsWithSeparator(buffer, length)) return 1;
  if (length + 2 > capacity) return 0;  // no room for the separator and the terminator
  buffer[length] = '\\';
  buffer[length + 1] = '\0';
  return 1;
}

int vqeDirBackSlash(CString& text) {
  if (text.IsEmpty()) return 0;
  if (!EndsWithSeparator(text, text.GetLength())) text += '\\';
  return 1;
}
