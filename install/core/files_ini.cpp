/*
 * Reads bracketed sections from the list file. ReadSection loads up to the read limit through the
 * volume layer and hands the bytes to SectionLines, which finds the header without regard to case
 * and gathers the section's lines with ';' comments cut off. SplitFields then cuts one line into
 * fields.
 */
#include "files_ini.h"

#include <cstring>
#include <vector>

#include "talvek/plat/text.h"
#include "talvek/strings.h"
#include "talvek/volfile.h"

namespace {

size_t FindFolded(std::string_view text, std::string_view needle) {
  if (needle.size() > text.size()) return std::string_view::npos;
  // Tries every start position in turn, folding ASCII case on both sides.
  for (size_t at = 0; at + needle.size() <= text.size(); ++at) {
    size_t i = 0;
    while (i < needle.size() && plat::text::FoldAscii(static_cast<unsigned char>(text[at + i])) ==
                                    plat::text::FoldAscii(static_cast<unsigned char>(needle[i])))
      ++i;
    if (i == needle.size()) return at;
  }
  return std::string_view::npos;
}

}  // namespace

std::vector<std::string> SectionLines(std::string_view text, std::string_view section) {
  text = text.substr(0, std::min(text.size(), kFilesIniReadLimit));
  // strnlen stops at the first zero byte, so nothing after it is seen.
  text = text.substr(0, strnlen(text.data(), text.size()));  // the text ends at a zero byte
  std::string header = "[" + std::string(section) + "]";
  std::vector<std::string> lines;
  size_t at = FindFolded(text, header);
  if (at == std::string_view::npos) return lines;
  // Skips the header and one more character, taken to be the line end; with a CRLF ending the
  // leftover '\n' only ends an empty line, which is dropped.
  at += header.size() + 1;  // the name and its line end
  std::string line;
  bool inComment = false;
  for (; at < text.size(); ++at) {
    char ch = text[at];
    // A '[' ends the section anywhere outside a comment, even in the middle of a line.
    if (ch == '[' && !inComment) break;
    if (ch == '\r' || ch == '\n') {
      if (!line.empty()) lines.push_back(line);
      line.clear();
      inComment = false;
    } else if (ch == ';') {
      inComment = true;
    } else if (!inComment) {
      line += ch;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::vector<std::string> ReadSection(const char* fileName, const char* section) {
  vqeCVolFile file;
  if (!file.Open(fileName, CFile::modeRead | CFile::shareDenyWrite)) return {};
  std::vector<char> data(kFilesIniReadLimit);
  UINT read = 0;
  try {
    read = file.Read(data.data(), static_cast<UINT>(data.size()));
  } catch (CException* error) {
    error->Delete();
    read = 0;
  }
  file.Close();
  return SectionLines(std::string_view(data.data(), read), section);
}

std::vector<std::string> SplitFields(const std::string& line, size_t count) {
  const char** tokens = vqeStrTokAlloc(line.c_str(), ",", nullptr, " \t", nullptr, "\"", nullptr,
                                       VQE_TOK_KEEP_QUOTES);
  std::vector<std::string> fields;
  for (const char** token = tokens; *token; ++token) fields.emplace_back(*token);
  vqeStrTokFree(tokens);
  // Pads with empty fields up to count but never drops extra ones.
  fields.resize(std::max(count, fields.size()));
  return fields;
}
