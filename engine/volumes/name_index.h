#pragma once
// An index of names (compared without regard to the case of A to Z) to small values, as volumes
// and the mount table keep them. Names are not copied: they live in a volume's name pool.
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace talvek::vol {

class NameIndex {
 public:
  static constexpr uint32_t kGrowBy = 1024;
  static constexpr uint32_t kLimit = 65535;

  void Create(uint32_t size);
  void Destroy();
  bool IsCreated() const { return created_; }
  // Adds a name that is not yet in the index; false when the index is full.
  bool Add(const char* name, uint32_t value);
  // The value of a name; false when absent.
  bool Find(std::string_view name, uint32_t& value) const;
  // Replaces the value of a name that is present.
  void Replace(std::string_view name, uint32_t value);
  uint32_t Count() const { return static_cast<uint32_t>(names_.size()); }
  // The names in the index, for walking it.
  const char* NameAt(uint32_t position) const { return names_[position]; }

 private:
  struct Fold {
    size_t operator()(std::string_view text) const;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  bool created_ = false;
  std::unordered_map<std::string_view, uint32_t, Fold, Fold> map_;
  std::vector<const char*> names_;
};

}  // namespace talvek::vol
