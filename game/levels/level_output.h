#pragma once
// Where the generator's text goes: the level file, or a string for tests and tools.
#include <string>
#include <string_view>

class LevelOutput {
 public:
  virtual ~LevelOutput() = default;
  virtual void Write(std::string_view text) = 0;
};

class StringLevelOutput : public LevelOutput {
 public:
  void Write(std::string_view text) override { text_.append(text); }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};
