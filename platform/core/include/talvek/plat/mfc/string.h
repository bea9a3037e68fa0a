/*
 * Wraps a std::string for building descriptions, treating a null pointer as empty text in
 * construction, assignment and appending.
 */
#pragma once
// A small text class with the operations engine code uses for building descriptions.
#include <cstring>
#include <string>

class CString {
 public:
  CString() = default;
  // std::string cannot be built from a null pointer, so null becomes empty text here.
  CString(const char* text) : text_(text ? text : "") {}
  CString(const std::string& text) : text_(text) {}

  CString& operator+=(const char* text) {
    if (text) text_ += text;
    return *this;
  }
  CString& operator+=(const CString& other) {
    text_ += other.text_;
    return *this;
  }
  CString& operator+=(char ch) {
    text_ += ch;
    return *this;
  }
  CString& operator=(const char* text) {
    text_ = text ? text : "";
    return *this;
  }
  // The pointer comes from text_, and any later append, assignment or Empty may move it.
  operator const char*() const { return text_.c_str(); }
  int GetLength() const { return static_cast<int>(text_.size()); }
  bool IsEmpty() const { return text_.empty(); }
  void Empty() { text_.clear(); }
  const std::string& str() const { return text_; }

 private:
  std::string text_;
};
