// The last net under main: whatever escapes becomes one line naming the program and a failing
// status, and the program goes on to return instead of aborting.
#include <gtest/gtest.h>

#include <stdexcept>

#include "talvek/plat/guarded_main.h"
#include "talvek/plat/mfc/exception.h"

namespace {

struct Escape {
  const char* what;
  void (*raise)();
  const char* line;
};

TEST(GuardedMain, AnEscapedExceptionBecomesOneLineAndAFailingStatus) {
  const Escape escapes[] = {
      {"standard", [] { throw std::runtime_error("boom"); }, "prog: stopped by an unexpected error: boom\n"},
      {"engine", [] { throw new CFileException(CFileException::fileNotFound, 2, "gone.dat"); },
       "prog: stopped by an unexpected error: "},
      {"anything", [] { throw 42; }, "prog: stopped by an unexpected error: an unknown exception\n"},
  };
  for (const Escape& escape : escapes) {
    SCOPED_TRACE(escape.what);
    testing::internal::CaptureStderr();
    int status = plat::sys::GuardedMain("prog", [&] {
      escape.raise();
      return 0;
    });
    std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, plat::sys::kUnexpectedErrorExit);
    EXPECT_EQ(errors.rfind(escape.line, 0), 0u) << errors;
    EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "one line: " << errors;
  }
  EXPECT_EQ(plat::sys::GuardedMain("prog", [] { return 3; }), 3) << "a normal end keeps its status";
}

}  // namespace
