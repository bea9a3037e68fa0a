/*
 * Checks UnpackTarget against a table of stored names: accepted names are joined with a backslash
 * under the destination folder, or under "." when none is given, and a leading run of dots and
 * slashes is dropped only when a destination exists; drive letters, rooted and UNC paths, ".."
 * segments and names left empty are refused.
 */
#include "unpack_path.h"

#include <gtest/gtest.h>

namespace {

using talvek::vol::UnpackTarget;

struct TargetCase {
  const char* stored;
  const char* destFolder;
  const char* target;  // null: refused
};

TEST(UnpackPath, TargetsStayInsideTheDestination) {
  const TargetCase cases[] = {
      {"data\\x.pcx", "out", "out\\data\\x.pcx"},
      {"data/x.pcx", "out", "out\\data/x.pcx"},
      {".\\data\\x.pcx", "out", "out\\data\\x.pcx"},
      {"..\\x.pcx", "out", "out\\x.pcx"},  // the leading dot run is stripped, as stored paths had it
      {"...//x.pcx", "out", "out\\x.pcx"},
      {"x.pcx", nullptr, ".\\x.pcx"},
      {"a\\.\\b", "out", "out\\a\\.\\b"},
      {"a..b\\c", "out", "out\\a..b\\c"},
      {"C:\\game\\x.pcx", "out", nullptr},
      {"c:x.pcx", "out", nullptr},
      {"\\x.pcx", "out", nullptr},
      {"/etc/passwd", "out", nullptr},
      {"\\\\server\\share\\x", "out", nullptr},
      {"a\\..\\..\\x", "out", nullptr},
      {"a/../x", "out", nullptr},
      {"a\\..", "out", nullptr},
      {"..\\x.pcx", nullptr, nullptr},  // without a destination nothing is stripped
      {"", "out", nullptr},
      {".\\", "out", nullptr},
      {".\\C:\\x", "out", nullptr},
  };
  for (const TargetCase& c : cases) {
    std::string target;
    // A refused case prints whatever target was left, so a failure shows the path that would have
    // been built.
    bool accepted = UnpackTarget(c.stored, c.destFolder, target);
    if (c.target == nullptr) {
      EXPECT_FALSE(accepted) << c.stored << " -> " << target;
    } else {
      EXPECT_TRUE(accepted) << c.stored;
      EXPECT_EQ(target, c.target) << c.stored;
    }
  }
}

}  // namespace
