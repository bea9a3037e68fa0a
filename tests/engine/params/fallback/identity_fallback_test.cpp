// The identity of a program without version information, and the rule that splits an
// "InternalName" into the name and the sub-name.
#include <gtest/gtest.h>

#include "application_identity.h"
#include "talvek/params.h"
#include "talvek/plat/sys.h"

namespace {

TEST(IdentityFallback, TheProgramFileNameAndTheSubNameDefault) {
  EXPECT_STREQ(vqeCPar::GetApplicationName(), plat::sys::ProgramName().c_str());
  EXPECT_STREQ(vqeCPar::GetApplicationName(), "test_engine_params_fallback");
  EXPECT_STREQ(vqeCPar::GetApplicationSubName(), "default");
}

TEST(IdentityFallback, InternalNamesSplitAtTheFirstBackslash) {
  struct Case {
    const char* internal;
    const char* name;
    const char* subName;
  };
  const Case cases[] = {{"halvard\\game", "halvard", "game"},
                        {"install", "install", "default"},
                        {"install\\", "install", "default"},
                        {"a\\b\\c", "a", "b\\c"}};
  for (const Case& c : cases) {
    std::string name, subName;
    talvek::params::SplitInternalName(c.internal, name, subName);
    EXPECT_EQ(name, c.name) << c.internal;
    EXPECT_EQ(subName, c.subName) << c.internal;
  }
}

}  // namespace
