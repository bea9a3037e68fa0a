/*
 * Builds the text of one desktop entry file and writes it whole. Set escapes and stores keys in
 * call order, and Text renders them under the group header in that order. Write creates a sibling
 * temporary file and moves it over the target; on any failure it deletes the temporary but keeps
 * the first error code.
 */
#include "shell_entry_file.h"

#include "talvek/plat/errors.h"
#include "talvek/plat/fs.h"

namespace plat::shell {

std::string NativePath(std::string_view path) {
  std::string native(path);
  for (char& ch : native)
    if (ch == '\\') ch = '/';
  return native;
}

void EntryFile::Set(const std::string& key, const std::string& value) {
  std::string escaped;
  for (char ch : value) {
    switch (ch) {
      case '\\': escaped += "\\\\"; break;
      case '\n': escaped += "\\n"; break;
      case '\t': escaped += "\\t"; break;
      case '\r': escaped += "\\r"; break;
      default: escaped += ch; break;
    }
  }
  keys_.emplace_back(key, escaped);
}

std::string EntryFile::Text() const {
  std::string text = "[Desktop Entry]\n";
  for (const auto& [key, value] : keys_) text += key + "=" + value + "\n";
  return text;
}

bool EntryFile::Write(const std::string& path, unsigned mode) const {
  std::string temporary = path + ".talvek-new";
  std::string text = Text();
  plat::fs::OpenMode open;
  open.read = false;
  open.write = true;
  open.noFollow = true;
  open.disposition = plat::fs::Disposition::CreateAlways;
  open.permissions = mode;
  plat::fs::File file;
  DWORD written = 0;
  bool ok = file.Open(temporary, open) &&
            file.Write(text.data(), static_cast<DWORD>(text.size()), written) &&
            written == text.size();
  file.Close();
  if (ok && plat::fs::MoveFile(temporary, path, true)) return true;
  // The error is saved before DeleteFile, which may overwrite it, so the caller sees why the write
  // or the move failed.
  DWORD error = plat::err::GetLastError();
  plat::fs::DeleteFile(temporary);
  plat::err::SetLastError(error);
  return false;
}

}  // namespace plat::shell
