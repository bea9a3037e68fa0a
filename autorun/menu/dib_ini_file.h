#pragma once
// DibIniFile: the menu description "DIB.INI" read whole into labels "section.key" and their
// values, with the lookups the menu's elements use (texts, numbers, number lists, points and
// polygons).
#include <string>
#include <vector>

#include "talvek/hasharray.h"
#include "talvek/plat/mfc/gdi.h"
#include "talvek/plat/win32.h"

namespace autorun {

// A polygon read from a value: its corners in order.
using DibPolygon = std::vector<POINT>;

class DibIniFile {
 public:
  DibIniFile(char joiner = '.', char keyValue = '=', char openSection = '[',
             char closeSection = ']');
  ~DibIniFile();
  DibIniFile(const DibIniFile&) = delete;
  DibIniFile& operator=(const DibIniFile&) = delete;

  // Reads the file through the volume-aware file class; a file that cannot be opened reads as
  // empty. An error raised while reading is shown with the standard error box and gives false.
  bool Load(const char* path);
  // Reads a text already in memory (up to its first zero byte); `name` names it in traces.
  bool LoadText(const char* text, const char* name);

  // The stored value, or null.
  const char* GetText(const char* section, const char* key);
  std::string GetText(const char* section, const char* key, const char* def, bool* found);
  // "0x..." reads as an unsigned number; anything else as a decimal cut toward zero.
  LONG GetInt(const char* section, const char* key, LONG def, bool* found);
  double GetFloat(const char* section, const char* key, double def, bool* found);
  bool Exists(const char* section, const char* key);
  // The numbers of a list ("1, 2", "(120, 40)"), each rounded to the nearest integer. With an
  // array at most `count` are stored; without one all are counted. `count` := the number taken.
  // False only when the label is missing.
  bool GetNumbers(const char* section, const char* key, LONG* numbers, int& count);
  // True only when the value holds exactly two numbers.
  bool GetPair(const char* section, const char* key, LONG& x, LONG& y);
  // An even count of at least six numbers: the corners of a polygon.
  bool GetPolygon(const char* section, const char* key, DibPolygon& polygon);

  DWORD GetLabelCount() const { return labels_.GetCount(); }

 private:
  void Reset();
  void ParseLines(const char* text);
  void AddLine(const char* line, std::string& section);
  void Store(const std::string& label, const std::string& value);
  std::string Label(const char* section, const char* key) const;

  char joiner_, keyValue_, openSection_, closeSection_;
  std::string name_;
  // Each label maps to the offset of its value in the pool (values end with a zero byte).
  vqeCHashArray<size_t> labels_;
  std::vector<char> pool_;
};

// Number parsing shared by the lookups: false when the text is not a number or has trailing
// characters.
bool ParseDibNumber(const char* text, double& value);

}  // namespace autorun
