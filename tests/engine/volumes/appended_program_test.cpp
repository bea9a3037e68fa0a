// A volume appended to a program is found by the running program itself: the copy of this test
// program carries a volume and is started; inside it, the check below runs.
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "talvek/plat/fs.h"
#include "talvek/plat/sys.h"
#include "talvek/core.h"
#include "talvek/volfile.h"
#include "volume_fixtures.h"

extern char** environ;

namespace {

using namespace volume_fixtures;

constexpr char kChildSwitch[] = "TALVEK_TEST_APPENDED_CHILD";

int RunChild(const std::string& program) {
  std::string filter = "--gtest_filter=AppendedProgram.RunningProgramFindsItsOwnVolume";
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(filter.c_str()), nullptr};
  setenv(kChildSwitch, "1", 1);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  unsetenv(kChildSwitch);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

using AppendedProgram = FreshFolderTest;

TEST_F(AppendedProgram, RunningProgramFindsItsOwnVolume) {
  if (std::getenv(kChildSwitch) == nullptr) {
    // The parent: a copy of this program, named as a program without an extension, with a
    // volume appended to it.
    ASSERT_TRUE(plat::fs::CopyFile(plat::sys::ExecutablePath(), "halvard", false));
    WriteText("inside.txt", "from the appended volume");
    vqeCVolume volume;
    volume.Open("halvard", vqeCVolume::kAppend);
    volume.FilePack("data\\inside.txt", "inside.txt");
    volume.Close();
    plat::fs::DeleteFile("inside.txt");
    EXPECT_EQ(RunChild(plat::fs::FullPath("halvard")), 0);
    return;
  }
  // The child, while it runs.
  std::string self = plat::sys::ExecutablePath();
  ASSERT_EQ(vqeCVolume::IsReadable(self.c_str()), 1);
  ASSERT_EQ(vqeNoWindowInitEngine(), 1);  // mounts "*.vol;*.exe", which names this program
  char text[64] = {};
  EXPECT_EQ(vqeCVolFile::Read("DATA\\inside.txt", text, sizeof text), 24u);
  EXPECT_STREQ(text, "from the appended volume");
  vqeNoWindowQuitEngine();
  EXPECT_EQ(vqeCVolFile::GetVolumesNum(), 0u);
}

}  // namespace
