/*
 * Tests starting and stopping the engine without a window, and the window hook vqeWindowProc. Four
 * classes are registered at file scope. Three of them have procedures that append "name:message"
 * to g_seen, so the tests can check which classes saw a message and in what order. g_refuseStart
 * makes the second class refuse WM_CREATE, and the stopper class halts message 0x400. The engine
 * log is read back to check the system report, class initialisation and undeleted objects.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "sandbox.h"
#include "talvek.h"
#include "talvek/plat/ui.h"

namespace {

using testing_support::Lines;
using testing_support::ReadFile;

// Classes registered by this program, after the library's own: they record what they see.
std::vector<std::string> g_seen;
// While set, SecondProc refuses WM_CREATE and stops the start at its class. The test that sets it
// must clear it again.
bool g_refuseStart = false;

// Messages are recorded by number, so WM_CREATE appears as 1 and WM_DESTROY as 2.
void RecordingProc(const char* name, vqeCClass::CExData* data) {
  g_seen.push_back(std::string(name) + ":" + std::to_string(data->uMsg));
}

void FirstProc(vqeCClass::CExData* data) { RecordingProc("first", data); }
void SecondProc(vqeCClass::CExData* data) {
  RecordingProc("second", data);
  if (g_refuseStart && data->uMsg == WM_CREATE) data->bContinue = FALSE;
}
// Halts WM_USER (0x400), so classes visited after it never see that message.
void StoppingProc(vqeCClass::CExData* data) {
  RecordingProc("stopper", data);
  if (data->uMsg == 0x400) data->bContinue = FALSE;
}

// All four classes derive from vqeCObject's runtime class. vqeCPlain has no procedure, so it is
// initialised but never records anything.
vqeCClass g_first("testFirst", 40, &vqeCObject::m_rtcvqeCObject, FirstProc);
vqeCClass g_second("testSecond", 40, &vqeCObject::m_rtcvqeCObject, SecondProc);
vqeCClass g_stopper("testStopper", 40, &vqeCObject::m_rtcvqeCObject, StoppingProc);
vqeCClass g_plain("vqeCPlain", 40, &vqeCObject::m_rtcvqeCObject, nullptr);

std::string Log() { return ReadFile(vqeGetLogName()); }

// Matches whole log lines only, not substrings.
bool LogHas(const std::string& line) {
  for (const std::string& l : Lines(Log()))
    if (l == line) return true;
  return false;
}

// Every class must log its initialisation. Stopping must clear the root and leave no "undeleted"
// report.
TEST(EngineStart, StartAndStopWithoutWindow) {
  g_seen.clear();
  EXPECT_EQ(vqeNoWindowInitEngine(), 1);
  EXPECT_EQ(vqeIsEngineInitialized(), 1);
  ASSERT_NE(vqeGetRootObject(), nullptr);
  EXPECT_STREQ(vqeGetRootObject()->GetName(), "vqeObjectManager");
  EXPECT_EQ(vqeGetHwnd(), nullptr);
  for (const char* name : {"vqeCObject", "testFirst", "testSecond", "testStopper", "vqeCPlain"}) {
    EXPECT_TRUE(LogHas(std::string("class ") + name + " initialized")) << name;
  }
  vqeNoWindowQuitEngine();
  EXPECT_EQ(vqeIsEngineInitialized(), 0);
  EXPECT_EQ(vqeGetRootObject(), nullptr);
  EXPECT_EQ(Log().find("undeleted"), std::string::npos);
  EXPECT_TRUE(LogHas("VQE DESTROY END"));
  // The classes with procedures are stopped most recently initialised first.
  std::vector<std::string> expected = {"first:1", "second:1", "stopper:1",
                                       "stopper:2", "second:2", "first:2"};
  EXPECT_EQ(g_seen, expected);
}

// The report must appear once as seven consecutive lines, starting at the first line that matches
// the date line. Lines starting with "current path " are counted to prove that the second start
// writes no second report.
TEST(EngineStart, SystemReportIsWrittenOnceAtTheFirstStart) {
  vqeNoWindowInitEngine();
  vqeNoWindowQuitEngine();
  vqeNoWindowInitEngine();
  vqeNoWindowQuitEngine();
  std::vector<std::string> lines = Lines(Log());
  const std::vector<std::regex> report = {
      std::regex(R"(\w{3} \w{3} \d{2} \d{2}:\d{2}:\d{2} \d{4}, .+ is debugging the application)"),
      std::regex(R"(current path /.*)"),
      std::regex(R"(command line .*test_engine_core.*)"),
      std::regex(R"(physical memory total [0-9.]+ [KMG]B, virtual memory available [0-9.]+ [KMG]B)"),
      std::regex(R"(Windows NT version \d+\.\d+\.\d+ .*, DirectX (not installed|version 5a or higher))"),
      std::regex(R"(Pentium (MMX )?(\d+|\?\?\?) MHz, HPC Freq 1000\.0 MHz, LPC Res 1\.0 KHz)"),
      std::regex(R"(Display mode 0x0x0)"),
  };
  ASSERT_GE(lines.size(), report.size());
  size_t first = 0;
  while (first < lines.size() && !std::regex_match(lines[first], report[0])) ++first;
  // Requires all seven report lines to exist after the first match before they are indexed.
  ASSERT_LT(first + report.size(), lines.size());
  for (size_t i = 0; i < report.size(); ++i)
    EXPECT_TRUE(std::regex_match(lines[first + i], report[i])) << lines[first + i];
  size_t reports = 0;
  for (const std::string& line : lines)
    if (line.rfind("current path ", 0) == 0) ++reports;
  EXPECT_EQ(reports, 1u);
  // The identity comes from the program's version information ("name\sub-name").
  EXPECT_TRUE(LogHas("Application Talvek tests (engine core), modules loaded:"));
}

// A refusal makes the start return 0 while the engine still counts as initialised. Classes before
// the refusing one are initialised; the refusing one and later ones are not. Quitting must still
// stop the classes that did start.
TEST(EngineStart, ARefusingClassStopsTheStart) {
  g_refuseStart = true;
  EXPECT_EQ(vqeNoWindowInitEngine(), 0);
  EXPECT_EQ(vqeIsEngineInitialized(), 1);
  EXPECT_TRUE(g_first.IsInitialized());
  EXPECT_FALSE(g_second.IsInitialized());
  EXPECT_FALSE(g_stopper.IsInitialized());
  vqeNoWindowQuitEngine();
  EXPECT_FALSE(g_first.IsInitialized());
  g_refuseStart = false;
}

// Quitting names each object still under the root and gives a count, but does not delete it, so
// `left` can still be read.
TEST(EngineStart, ObjectsLeftUnderTheRootAreReportedNotDestroyed) {
  vqeNoWindowInitEngine();
  vqeCObject* left = new vqeCObject(nullptr, "forgotten");
  vqeNoWindowQuitEngine();
  EXPECT_TRUE(LogHas("undeleted object forgotten of class vqeCObject"));
  EXPECT_TRUE(LogHas("1 undeleted objects found in root"));
  EXPECT_STREQ(left->GetName(), "forgotten");  // still alive
}

// An object made with a null parent before the start becomes the root. The start then puts the
// object manager below it as its child.
TEST(EngineStart, AnObjectMadeBeforeTheStartBecomesTheRoot) {
  vqeCObject* early = new vqeCObject(nullptr, "early");
  EXPECT_EQ(vqeGetRootObject(), early);
  vqeNoWindowInitEngine();
  ASSERT_NE(early->GetChild(), nullptr);
  EXPECT_STREQ(early->GetChild()->GetName(), "vqeObjectManager");
  vqeNoWindowQuitEngine();
}

// vqeWindowProc returns 1 to let a message continue and 0 when a class stops it. WM_CREATE records
// the window for vqeGetHwnd, `result` is left untouched, and WM_DESTROY stops the engine.
TEST(WindowHook, EveryMessageContinuesUnlessAClassStopsIt) {
  HWND window = reinterpret_cast<HWND>(0x1234);
  long result = 77;
  EXPECT_EQ(vqeWindowProc(&result, window, WM_CREATE, 0, 0), 1);
  EXPECT_EQ(vqeGetHwnd(), window);
  EXPECT_EQ(vqeWindowProc(&result, window, WM_CLOSE, 0, 0), 1);
  EXPECT_EQ(result, 77);
  g_seen.clear();
  EXPECT_EQ(vqeWindowProc(&result, window, 0x400, 0, 0), 0);
  // Most recently initialised first; the walk ends at the class that stopped it.
  std::vector<std::string> expected = {"stopper:1024"};
  EXPECT_EQ(g_seen, expected);
  EXPECT_EQ(vqeWindowProc(&result, window, WM_DESTROY, 0, 0), 1);
  EXPECT_EQ(vqeIsEngineInitialized(), 0);
}

// Never shows a message box. The minimised state comes from the field, so each step can set it.
class FakeBackend : public plat::ui::Backend {
 public:
  bool ShowMessageBox(HWND, const std::string&, const std::string&, UINT, int&) override {
    return false;
  }
  bool IsMinimized(HWND) override { return minimized; }
  bool minimized = false;
};

// WM_ACTIVATE's low word decides the flag here (1 active, 0 inactive). While the window is
// minimised, focus or close messages leave it inactive; the same WM_SETFOCUS activates it once the
// window is restored.
TEST(WindowHook, ActiveFlagFollowsActivationAndMinimising) {
  FakeBackend backend;
  plat::ui::SetBackend(&backend);
  HWND window = reinterpret_cast<HWND>(0x1234);
  long result = 0;
  vqeWindowProc(&result, window, WM_CREATE, 0, 0);
  struct Step {
    UINT message;
    WPARAM wParam;
    bool minimized;
    int active;
  };
  const Step steps[] = {
      {WM_ACTIVATE, 0x00010001, false, 1}, {WM_ACTIVATE, 0x00010000, false, 0},
      {WM_SETFOCUS, 0, false, 1},          {WM_KILLFOCUS, 0, false, 0},
      {WM_ACTIVATEAPP, 1, false, 1},       {WM_ACTIVATEAPP, 0, false, 0},
      {WM_SETFOCUS, 0, true, 0},           {WM_SETFOCUS, 0, false, 1},
      {WM_CLOSE, 0, true, 0},
  };
  for (const Step& step : steps) {
    backend.minimized = step.minimized;
    vqeWindowProc(&result, window, step.message, step.wParam, 0);
    EXPECT_EQ(vqeIsWindowActive(), step.active) << std::hex << step.message;
  }
  vqeWindowProc(&result, window, WM_DESTROY, 0, 0);
  plat::ui::SetBackend(nullptr);
}

}  // namespace
