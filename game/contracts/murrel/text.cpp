/*
 * Parses text definition files into scopes (a global scope plus named areas), each mapping
 * case-folded key names to ordered lists of entry strings. load reads and checks a data file and
 * hands the bytes to load_from_memory. That function splits the bytes into lines for a Parser,
 * which tracks the current scope and key. Readers then select a scope with area()/endarea(), and
 * every accessor looks entries up only in that scope.
 */
#include "murrel/text.h"

#include <charconv>
#include <cstdlib>
#include <unordered_map>

#include "common/data_files.h"
#include "common/report.h"
#include "talvek/plat/text.h"

// Lists keep keys in first-appearance order; byName gives each folded name's index into them.
struct Text::Scope {
  std::vector<std::vector<std::string>> lists;
  std::unordered_map<std::string, size_t> byName;  // folded name -> list

  std::vector<std::string>& Key(const std::string& name) {
    std::string folded = plat::text::Fold(name);
    // The index is taken before the new list is appended, so a first "Speed:" gets index
    // lists.size() and a repeated "speed:" reuses it, continuing the same list.
    auto [it, added] = byName.try_emplace(folded, lists.size());
    if (added) lists.emplace_back();
    return lists[it->second];
  }
};

struct Text::Content {
  Scope global;
  std::vector<Scope> areas;
  std::unordered_map<std::string, size_t> areaByName;
  // The scope selected for an area that does not exist, so lookups there find nothing instead of
  // falling back to the global keys.
  Scope empty;
};

namespace {

// Trailing CR is dropped so CRLF files parse like LF files; a CR at the start of a line is kept.
std::string_view Trim(std::string_view line) {
  size_t begin = 0, end = line.size();
  while (begin < end && (line[begin] == ' ' || line[begin] == '\t')) ++begin;
  while (end > begin && (line[end - 1] == ' ' || line[end - 1] == '\t' || line[end - 1] == '\r'))
    --end;
  return line.substr(begin, end - begin);
}

// "name:" qualifies, while ":" (too short), "a b:" and "a:b:" do not and become entries.
bool IsKeyLine(std::string_view line) {
  if (line.size() < 2 || line.back() != ':') return false;
  for (char ch : line.substr(0, line.size() - 1))
    if (ch == ' ' || ch == '\t' || ch == ',' || ch == ':') return false;
  return true;
}

bool IsAreaLine(std::string_view line) {
  // "[]" is too short to be an area, so it is stored as an ordinary entry.
  return line.size() >= 3 && line.front() == '[' && line.back() == ']';
}

class Parser {
 public:
  Parser(Text::Content& content, std::string origin) : content_(content), origin_(std::move(origin)) {}

  void Line(std::string_view raw, int number) {
    std::string_view line = Trim(raw);
    if (line.empty() || line.front() == '#') return;
    if (IsAreaLine(line)) return EnterArea(std::string(line.substr(1, line.size() - 2)));
    if (IsKeyLine(line)) {
      current_ = &scope_->Key(std::string(line.substr(0, line.size() - 1)));
      return;
    }
    // Entries before the first key, or between an area line and its first key, have no list to
    // join.
    if (!current_) {
      contracts::LogProblem(origin_ + ": line " + std::to_string(number) +
                            ": entry outside any key, skipped");
      return;
    }
    current_->emplace_back(line);
  }

 private:
  void EnterArea(const std::string& name) {
    std::string folded = plat::text::Fold(name);
    auto [it, added] = content_.areaByName.try_emplace(folded, content_.areas.size());
    if (added) content_.areas.emplace_back();
    scope_ = &content_.areas[it->second];
    // A new area starts without a current key, so entries directly after it are reported and
    // skipped.
    current_ = nullptr;
  }

  Text::Content& content_;
  std::string origin_;
  // Valid because content_ is declared, and therefore initialised, before this member.
  Text::Scope* scope_ = &content_.global;
  std::vector<std::string>* current_ = nullptr;
};

// Text files hold CP1250 text: a control byte other than tab, the line ends and the old
// end-of-file mark means the file is something else (or damaged).
size_t FirstBinaryByte(const std::vector<uint8_t>& bytes) {
  // Returns the index of the first disallowed control byte, or bytes.size() when there is none.
  for (size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] < 0x20 && bytes[i] != '\t' && bytes[i] != '\n' && bytes[i] != '\r' && bytes[i] != 0x1A)
      return i;
  return bytes.size();
}

}  // namespace

Text::Text() = default;
Text::~Text() = default;
// A move transfers the heap-held Content, so scope_ keeps pointing at the same scope in the new
// object.
Text::Text(Text&&) noexcept = default;
Text& Text::operator=(Text&&) noexcept = default;

int Text::load(const char* name) {
  // Freeing first means any failure below leaves the object empty, with only error_ set.
  free();
  std::vector<uint8_t> bytes;
  if (!contracts::ReadDataFile(name ? name : "", bytes, error_)) return 0;
  size_t binary = FirstBinaryByte(bytes);
  if (binary != bytes.size()) {
    error_ = "\"" + std::string(name) + "\": not a text file (byte " + std::to_string(binary) +
             " is a control code)";
    return 0;
  }
  return load_from_memory(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                          name);
}

int Text::load_from_memory(std::string_view bytes, const char* origin) {
  free();
  content_ = std::make_unique<Content>();
  Parser parser(*content_, origin ? origin : "text");
  size_t start = 0;
  int number = 1;
  while (start <= bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    parser.Line(bytes.substr(start, end - start), number++);
    start = end + 1;
  }
  // Every successful load starts readers in the global scope.
  scope_ = &content_->global;
  return 1;
}

void Text::free() {
  content_.reset();
  scope_ = nullptr;
  returned_.clear();
  error_.clear();
}

int Text::area(const char* name) {
  // Before any load, scope_ stays null and every lookup fails.
  if (!content_) return 0;
  auto it = content_->areaByName.find(plat::text::Fold(name ? name : ""));
  if (it == content_->areaByName.end()) {
    // A missing area hides the global keys too, until endarea() is called.
    scope_ = &content_->empty;
    return 0;
  }
  scope_ = &content_->areas[it->second];
  return 1;
}

void Text::endarea() {
  if (content_) scope_ = &content_->global;
}

// Key names are folded the same way as when parsing, so "SPEED" finds "speed:".
const std::vector<std::string>* Text::Entries(const char* key) const {
  if (!scope_ || !key) return nullptr;
  auto it = scope_->byName.find(plat::text::Fold(key));
  return it == scope_->byName.end() ? nullptr : &scope_->lists[it->second];
}

const std::string* Text::Entry(const char* key, int i) const {
  const std::vector<std::string>* entries = Entries(key);
  if (!entries || i < 0 || static_cast<size_t>(i) >= entries->size()) return nullptr;
  return &(*entries)[static_cast<size_t>(i)];
}

int Text::size(const char* key) const {
  const std::vector<std::string>* entries = Entries(key);
  // Returning -1 separates an absent key from one declared with no entries, which gives 0.
  return entries ? static_cast<int>(entries->size()) : -1;
}

const char* Text::string(const char* key, int i) {
  const std::string* entry = Entry(key, i);
  // The entry is copied, so the pointer stays valid after the Text changes, until the next
  // string() call.
  returned_ = entry ? *entry : std::string();
  return returned_.c_str();
}

int Text::value(const char* key, int i) const {
  const std::string* entry = Entry(key, i);
  if (!entry) return 0;
  // Base 0 reads "0x1F" as 31, "010" as 8 and "12 m" as 12; text with no leading number gives 0.
  return static_cast<int>(std::strtol(entry->c_str(), nullptr, 0));
}

float Text::fp_value(const char* key, int i) const {
  const std::string* entry = Entry(key, i);
  if (!entry) return 0.0f;
  // Locale-independent, so a program that sets a locale still reads "0.5".
  std::string_view text = Trim(*entry);
  // std::from_chars rejects a leading '+', so it is removed here; unparsable text leaves the
  // result at 0.
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  float result = 0.0f;
  std::from_chars(text.data(), text.data() + text.size(), result);
  return result;
}

// Unlike size(), a key with no entries still returns 1 here.
int Text::width(const char* key) const { return Entries(key) ? 1 : 0; }
