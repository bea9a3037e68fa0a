#pragma once
// Helpers for tests that look at what a program left in its sandbox: the log and the
// transcript of message boxes.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// One message box as the transcript records it.
struct BoxRecord {
  std::string program, caption, type, text, answer;
};

inline std::vector<BoxRecord> MessageBoxes() {
  const char* path = std::getenv("TALVEK_MSGBOX_LOG");
  std::vector<BoxRecord> boxes;
  if (!path) return boxes;
  for (const std::string& line : Lines(ReadFile(path))) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, '\t')) fields.push_back(field);
    fields.resize(5);
    boxes.push_back({fields[0], fields[1], fields[2], fields[3], fields[4]});
  }
  return boxes;
}

}  // namespace testing_support
