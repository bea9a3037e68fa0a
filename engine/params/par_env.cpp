// The environment device: the variable named "section\key".
#include "talvek/params.h"
#include "talvek/plat/env.h"

namespace {

// A null section or key counts as empty. Section "a" with key "b" gives the variable a\b.
std::string VariableName(const char* section, const char* key) {
  return std::string(section ? section : "") + "\\" + (key ? key : "");
}

}  // namespace

// Returns false and leaves text untouched when no such variable exists.
bool vqeCParEnv::ReadText(const char* section, const char* key, std::string& text) {
  std::string name = VariableName(section, key);
  if (!plat::env::HasVariable(name.c_str())) return false;
  text = plat::env::Variable(name.c_str());
  return true;
}

int vqeCParEnv::Exists(const char* section, const char* key) {
  return plat::env::HasVariable(VariableName(section, key).c_str()) ? 1 : 0;
}
