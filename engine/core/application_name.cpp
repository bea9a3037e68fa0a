#include "application_name.h"

#include <string>

#include "talvek/plat/sys.h"

namespace talvek {
namespace {

struct Identity {
  std::string name;
  std::string subName;
};

// The program's file name without folder and extension; the sub-name "default".
const Identity& TheIdentity() {
  static const Identity identity{plat::sys::ProgramName(), "default"};
  return identity;
}

}  // namespace

const char* ApplicationName() { return TheIdentity().name.c_str(); }
const char* ApplicationSubName() { return TheIdentity().subName.c_str(); }

}  // namespace talvek
