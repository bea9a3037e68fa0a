/*
 * Reads a small INI text into a hash from "section<joiner>key" labels to offsets in one character
 * pool, where each value is stored with its terminating zero. Load reads the file and hands the
 * text to LoadText, which resets both stores and parses each line. A line is either a section
 * header that sets the current section or a key and value stored under that section. The lookups
 * rebuild the same label, and the numeric ones read values through ReadNumber, in the C locale or
 * as hexadecimal, then cut or round them to LONG.
 */
#include "dib_ini_file.h"

#include <locale.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "talvek/core.h"
#include "talvek/exception.h"
#include "talvek/plat/mfc/exception.h"
#include "talvek/strings.h"
#include "talvek/volfile.h"

namespace autorun {
namespace {

constexpr DWORD kLabelCapacity = 512;
constexpr DWORD kLabelLimit = 8192;
// DIB.INI is a small text; anything near this size is not one.
constexpr uint64_t kLargestFile = 16u << 20;

void Trace(const char* format, const char* a, const char* b = "") {
  if (vqeIsDebuggerPresent()) vqeiReleaseWriteToLog(format, a, b);
}

std::string Trim(const std::string& text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  // "  ab c\t" gives "ab c"; a text of blanks only gives "".
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool IsHexText(const char* text) {
  return text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

// Numbers are read in the C locale whatever the user's locale says.
locale_t CLocale() {
  static locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
  return locale;
}

// A double cut toward zero into the 32-bit range (NaN reads as 0).
LONG CutToLong(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return INT32_MAX;
  if (value <= -2147483648.0) return INT32_MIN;
  return static_cast<LONG>(value);
}

// Reads the leading number of the text; `end` is where it stopped (the text itself when there
// is no number).
double ReadNumber(const char* text, const char** end) {
  char* stop = nullptr;
  double value;
  if (IsHexText(text)) {
    errno = 0;
    unsigned long long bits = std::strtoull(text, &stop, 0);
    // Only the low 32 bits are kept and read as signed, so "0xFFFFFFFF" gives -1.
    value = static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(bits)));
  } else {
    value = strtod_l(text, &stop, CLocale());
  }
  *end = stop;
  return value;
}

}  // namespace

bool ParseDibNumber(const char* text, double& value) {
  const char* end = text;
  value = ReadNumber(text, &end);
  // "12" passes; "12px", "" and "px" fail, since something must be read and nothing may follow it.
  return end != text && *end == '\0';
}

DibIniFile::DibIniFile(char joiner, char keyValue, char openSection, char closeSection)
    : joiner_(joiner), keyValue_(keyValue), openSection_(openSection), closeSection_(closeSection) {
  Reset();
}

DibIniFile::~DibIniFile() { labels_.Destroy(); }

void DibIniFile::Reset() {
  labels_.Create(kLabelCapacity, VQE_HASH_OWN_LABELS, kLabelCapacity, kLabelLimit,
                 name_.empty() ? nullptr : name_.c_str());
  pool_.clear();
}

bool DibIniFile::Load(const char* path) {
  Trace("Loading INI file '%s'", path);
  name_ = path;
  try {
    vqeCVolFile file;
    std::string text;
    if (file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) {
      uint64_t length = file.GetLength();
      if (length > kLargestFile) vqeThrowException(VQE_ERR_FILE_READ, "%s: too large", path);
      text.resize(static_cast<size_t>(length));
      UINT done = length ? file.Read(text.data(), static_cast<UINT>(length)) : 0;
      text.resize(done);
      file.Close();
    }
    // A file that could not be opened leaves text empty, which loads as no labels and returns
    // true.
    return LoadText(text.c_str(), path);
  } catch (CException* error) {
    error->ReportError();
    error->Delete();
    Reset();
    return false;
  }
}

bool DibIniFile::LoadText(const char* text, const char* name) {
  name_ = name ? name : "";
  // Reset follows the name because it hands name_ to the new hash; every earlier label and value
  // is dropped.
  Reset();
  ParseLines(text);
  return true;
}

void DibIniFile::ParseLines(const char* text) {
  const char** lines =
      vqeStrTokAlloc(text, "\n", nullptr, " \t", "\r", ";#", "\x1A", VQE_TOK_COMMENTS);
  // Starts empty, so keys before the first header get labels such as ".key".
  std::string section;
  for (const char** line = lines; *line; ++line)
    if (**line) AddLine(*line, section);
  vqeStrTokFree(lines);
}

void DibIniFile::AddLine(const char* line, std::string& section) {
  size_t length = std::strlen(line);
  // The length of at least two keeps length - 2 from wrapping when a single character is both the
  // opening and closing sign; "[Main]" sets the section to "Main".
  if (line[0] == openSection_ && length >= 2 && line[length - 1] == closeSection_) {
    section.assign(line + 1, length - 2);
    return;
  }
  const char* split = std::strchr(line, keyValue_);
  std::string key = Trim(split ? std::string(line, split) : std::string(line));
  std::string value = split ? Trim(split + 1) : std::string();
  // A key without a value, as "fullscreen" or "fullscreen=", stores "1".
  if (value.empty()) value = "1";
  Store(section + joiner_ + key, value);
}

void DibIniFile::Store(const std::string& label, const std::string& value) {
  Trace("...adding %s=%s", label.c_str(), value.c_str());
  DWORD handle = labels_.Add(label.c_str());
  if (handle == vqeCHashArray<size_t>::kNotFound) {
    Trace("...skipping duplicate label %s", label.c_str());
    return;
  }
  *labels_.FromHandle(handle) = pool_.size();
  pool_.insert(pool_.end(), value.begin(), value.end());
  pool_.push_back('\0');
}

std::string DibIniFile::Label(const char* section, const char* key) const {
  return std::string(section ? section : "") + joiner_ + (key ? key : "");
}

const char* DibIniFile::GetText(const char* section, const char* key) {
  const size_t* offset = labels_.Lookup(Label(section, key).c_str());
  // The pointer is into pool_ and stays valid until the next load, whose Reset clears the pool.
  return offset ? pool_.data() + *offset : nullptr;
}

std::string DibIniFile::GetText(const char* section, const char* key, const char* def,
                                bool* found) {
  const char* value = GetText(section, key);
  if (found) *found = value != nullptr;
  return value ? value : (def ? def : "");
}

LONG DibIniFile::GetInt(const char* section, const char* key, LONG def, bool* found) {
  const char* value = GetText(section, key);
  if (found) *found = value != nullptr;
  if (value == nullptr) return def;
  const char* end = value;
  // Text after the number is ignored, so "12px" gives 12 and "abc" gives 0 while found is still
  // set true.
  return CutToLong(ReadNumber(value, &end));
}

double DibIniFile::GetFloat(const char* section, const char* key, double def, bool* found) {
  const char* value = GetText(section, key);
  if (found) *found = value != nullptr;
  if (value == nullptr) return def;
  const char* end = value;
  return ReadNumber(value, &end);
}

bool DibIniFile::Exists(const char* section, const char* key) {
  return GetText(section, key) != nullptr;
}

bool DibIniFile::GetNumbers(const char* section, const char* key, LONG* numbers, int& count) {
  const char* value = GetText(section, key);
  if (value == nullptr) return false;
  const char** parts = vqeStrTokAlloc(value, nullptr, ",() \t");
  int capacity = numbers ? count : INT_MAX;
  int taken = 0;
  for (const char** part = parts; *part && taken < capacity; ++part) {
    if (**part == '\0') continue;
    double number = 0;
    // The list stops at the first part that is not wholly a number; count keeps the numbers taken
    // before it.
    if (!ParseDibNumber(*part, number)) break;
    // Rounds half up: 2.5 gives 3, -2.5 gives -2 and 2.4 gives 2.
    if (numbers) numbers[taken] = CutToLong(std::floor(number + 0.5));
    ++taken;
  }
  vqeStrTokFree(parts);
  count = taken;
  return true;
}

bool DibIniFile::GetPair(const char* section, const char* key, LONG& x, LONG& y) {
  int count = 0;
  // The counting pass makes sure the two-element array is big enough; on false x and y are left as
  // they were, so callers can preload defaults.
  if (!GetNumbers(section, key, nullptr, count) || count != 2) return false;
  LONG pair[2];
  GetNumbers(section, key, pair, count);
  x = pair[0];
  y = pair[1];
  return true;
}

bool DibIniFile::GetPolygon(const char* section, const char* key, DibPolygon& polygon) {
  int count = 0;
  // At least three corners and a y for every x; polygon is left unchanged on false.
  if (!GetNumbers(section, key, nullptr, count) || count < 6 || count % 2 != 0) return false;
  std::vector<LONG> numbers(count);
  GetNumbers(section, key, numbers.data(), count);
  polygon.clear();
  for (int i = 0; i + 1 < count; i += 2) polygon.push_back({numbers[i], numbers[i + 1]});
  return true;
}

}  // namespace autorun
