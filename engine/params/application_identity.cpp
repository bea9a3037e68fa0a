// The application's name and sub-name: from the "InternalName" of the program's version
// information ("name\sub-name"), else the program file's name with the sub-name "default".
#include "application_identity.h"

#include "talvek/params.h"
#include "talvek/plat/sys.h"
#include "talvek/plat/ver.h"

namespace talvek::params {
namespace {

constexpr const char* kDefaultSubName = "default";

struct Identity {
  std::string name;
  std::string subName;
};

// The identity is a function-local static, so it is built at first use, and ApplicationName or
// ApplicationSubName read before ReadApplicationIdentity give empty strings.
Identity& TheIdentity() {
  static Identity identity;
  return identity;
}

}  // namespace

std::string ProgramInternalName() { return plat::ver::OwnVersionString("InternalName"); }

// Only the first backslash splits: "game\editor" gives "game" and "editor", "a\b\c" gives "a" and
// "b\c", and "game" (npos, so substr takes all of it) or "game\" gives "game" and "default".
void SplitInternalName(const std::string& internalName, std::string& name, std::string& subName) {
  size_t slash = internalName.find('\\');
  name = internalName.substr(0, slash);
  subName = slash == std::string::npos ? std::string() : internalName.substr(slash + 1);
  if (subName.empty()) subName = kDefaultSubName;
}

void ReadApplicationIdentity() {
  Identity& identity = TheIdentity();
  std::string internalName = ProgramInternalName();
  // An empty internal name, as for a program without version information, falls back to the
  // program file's name.
  if (!internalName.empty()) {
    SplitInternalName(internalName, identity.name, identity.subName);
    return;
  }
  identity.name = plat::sys::ProgramName();
  identity.subName = kDefaultSubName;
}

const std::string& ApplicationName() { return TheIdentity().name; }
const std::string& ApplicationSubName() { return TheIdentity().subName; }

}  // namespace talvek::params

CString vqeCPar::GetApplicationName() { return CString(talvek::params::ApplicationName()); }

CString vqeCPar::GetApplicationSubName() { return CString(talvek::params::ApplicationSubName()); }

// Overwrites whatever ReadApplicationIdentity stored; a null becomes an empty string, and no
// "default" sub-name is put in here.
void vqeCPar::Reinitialize(const char* name, const char* subName) {
  talvek::params::TheIdentity().name = name ? name : "";
  talvek::params::TheIdentity().subName = subName ? subName : "";
}
