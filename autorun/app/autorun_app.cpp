/*
 * Drives the menu program from start to end. Start takes the one-copy lock, shows a wait box,
 * builds the window, starts the engine, loads the button layout from DIB.INI and gives the manager
 * a callback into HandleCommand. HandleCommand maps a button label to a command. It then opens a
 * document or page, runs the DirectX set-up, or starts another program through RunProgram, which
 * hides the window and dispatches events until that program ends. The install state in state_ is
 * shared: it supplies the folder and mode for later commands and is re-read after installing.
 */
#include "autorun_app.h"

#include <QTimer>
#include <cstdio>

#include "talvek/qt/backend.h"
#include "talvek/core.h"
#include "talvek/params.h"
#include "talvek/plat/boot.h"
#include "talvek/plat/errors.h"
#include "talvek/plat/fs.h"
#include "talvek/plat/proc.h"
#include "talvek/plat/sys.h"
#include "talvek/plat/text.h"
#include "talvek/plat/ui.h"
#include "talvek/qt/menu_directx_check.h"
#include "talvek/qt/menu_process_wait.h"
#include "talvek/qt/menu_shell_open.h"
#include "wait_box.h"

namespace autorun {
namespace {

// The maker's home page; any address may be set as the parameter Autorun\HomePage.
vqeCCodeParameter g_homePage("Autorun", "HomePage", "https://korvel.example/storm-reach/", 0,
                             vqeCCodeParameter::kDefault);

// Writes to the log only while a debugger is attached, so ordinary runs leave no trace of
// commands.
void Trace(const char* format, const char* text) {
  if (vqeIsDebuggerPresent()) vqeiReleaseWriteToLog(format, text);
}

// Replaces only the first "%s" with the argument and does no printf parsing, so a '%' inside a
// file name or address stays as it is; e.g. "a %s b %s" with "x" gives "a x b %s".
std::string Format(const char* format, const std::string& argument) {
  std::string out = format;
  size_t at = out.find("%s");
  if (at != std::string::npos) out.replace(at, 2, argument);
  return out;
}

// Cuts the executable's path at its last '/', e.g. "/media/cd/autorun" gives "/media/cd"; a path
// with no '/' gives ".", so the later folder change keeps the current folder.
std::string ProgramFolder() {
  std::string path = plat::sys::ExecutablePath();
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace

AutorunApp::AutorunApp() { talvek::qt::InstallBackend(); }

// The engine is quit only when Start saw it start; the window is then released here in the body,
// after the engine has stopped.
AutorunApp::~AutorunApp() {
  if (engineStarted_) vqeNoWindowQuitEngine();
  window_.reset();
}

// Every message box of the menu goes through here: the UTF-8 text is turned into the code page the
// platform box takes, with the menu title as caption and no owner window.
int AutorunApp::Message(const std::string& text, UINT type) {
  return plat::ui::MessageBox(nullptr, plat::text::Utf8ToAnsi(text).c_str(), kMenuTitle, type);
}

AutorunApp::StartResult AutorunApp::Start(bool show) {
  std::string className = MenuClassName();
  std::string lockName = plat::instance::KeyFor(className, kMenuTitle);
  // A second copy finds the lock taken, wakes the first copy through the lock's notification
  // channel and returns before building anything.
  if (lock_.TryAcquire(lockName) == plat::instance::Outcome::AlreadyRunning) {
    plat::instance::NotifyRunningInstance(lockName);
    return StartResult::AlreadyRunning;
  }
  // The loading box lives until Start returns, so it covers the engine start and the INI load.
  auto waitBox = std::make_unique<WaitBox>(kWaitBoxLoading, nullptr);
  // Outside a debugger the working folder becomes the program's own folder, because DIB.INI, the
  // documents and the DIRECTX folder are all looked up relative to the current folder.
  if (!vqeIsDebuggerPresent()) plat::fs::SetCurrentDirectory(ProgramFolder());
  window_ = std::make_unique<MenuWindow>();
  // Remembered so the destructor quits the engine only when it actually started.
  engineStarted_ = vqeNoWindowInitEngine() != 0;

  auto ini = std::make_unique<DibIniFile>('.', '=', '[', ']');
  // A DIB.INI that fails to load ends the start as Failed; the engine and window already made are
  // left for the destructor.
  if (!ini->Load(kDibIniName)) return StartResult::Failed;
  // The manager builds the buttons from the "autorun" section and calls back with a button's
  // label. The lambda captures this, so the app must outlive the manager, which holds because the
  // app owns the window that owns the manager.
  window_->Manager().Create(window_.get(), *ini, kManagerName,
                            [this](const std::string& label) { return HandleCommand(label); });
  // Read after the buttons exist, so ApplyInstallState has buttons to change.
  RefreshInstallState();
  window_->Prepare();
  // In screenshot mode nothing is shown, no second-copy listener is made and readiness is not
  // signalled.
  if (show) {
    window_->show();
    window_->activateWindow();
    ListenForSecondCopies();
    // The program that started the menu may go on once the menu waits for input.
    QTimer::singleShot(0, [] { plat::proc::SignalReady(); });
  }
  return StartResult::Started;
}

// Nothing is watched when the lock offers no descriptor (negative). Otherwise each wake-up drains
// every pending notification and brings the window forward for each one; the message text itself
// is not used.
void AutorunApp::ListenForSecondCopies() {
  if (lock_.NotificationDescriptor() < 0) return;
  secondCopies_ = std::make_unique<QSocketNotifier>(lock_.NotificationDescriptor(), QSocketNotifier::Read);
  QObject::connect(secondCopies_.get(), &QSocketNotifier::activated, [this] {
    std::string message;
    while (lock_.TakeNotification(message)) {
      window_->raise();
      window_->activateWindow();
    }
  });
}

LRESULT AutorunApp::HandleCommand(const std::string& label) {
  // Copied out of state_ so the C string handed to RunProgram does not point into state_, which
  // Install re-reads.
  std::string folder = state_.folder;
  switch (CommandOf(label)) {
    // Only posts the quit; the loop ends after this handler returns.
    case Command::Exit: plat::ui::GetBackend()->PostQuit(0); break;
    case Command::Ordering: OpenDocument("order.wri", "info"); break;
    case Command::Home: OpenHomePage(); break;
    case Command::Readme: OpenDocument("readme.wri", "info"); break;
    case Command::License: OpenDocument("license.wri", "info"); break;
    case Command::DirectX:
      if (Message("Czy jesteś pewien, że chcesz zainstalować sterowniki DirectX?",
                  MB_YESNO | MB_ICONQUESTION) == IDYES)
        InstallDirectX();
      break;
    // Play starts start.exe in the install folder with a search path built from the install mode
    // and the current folder; mode 2 gives just "*.VOL".
    case Command::Play: {
      std::string search = PlaySearchPath(state_.mode, plat::fs::GetCurrentDirectory());
      RunProgram(folder.c_str(), "start.exe", search.c_str(), false);
      break;
    }
    // Install runs with no folder change and is waited for, then the state is re-read so the
    // buttons follow what the installer did.
    case Command::Install:
      RunProgram(nullptr, "Install.exe", nullptr, false);
      RefreshInstallState();
      break;
    // Uninstall is started without waiting, and the menu quits whether or not the start succeeded.
    case Command::Uninstall:
      RunProgram(folder.c_str(), "Install.exe #uninstall", nullptr, true);
      plat::ui::GetBackend()->PostQuit(0);
      break;
    case Command::Trouble: RunProgram(folder.c_str(), "Trouble.exe", nullptr, false); break;
    case Command::None: break;
  }
  Trace("command: %s", label.c_str());
  return 0;
}

// Returns false, after a message box, when the folder cannot be entered or the process cannot be
// created; otherwise true.
bool AutorunApp::RunProgram(const char* folder, const std::string& command, const char* searchPath,
                            bool dontWait) {
  std::string previous = plat::fs::GetCurrentDirectory();
  // With a folder, the working folder changes to it for the child and restoreFolder later puts it
  // back; a null folder leaves it alone and makes restoreFolder do nothing.
  if (folder && !plat::fs::SetCurrentDirectory(folder)) {
    Message(Format("Nie odnaleziono pliku/foldera: \n%s", plat::text::AnsiToUtf8(folder)), MB_ICONERROR);
    return false;
  }
  auto restoreFolder = [&] {
    if (folder) plat::fs::SetCurrentDirectory(previous);
  };
  std::string commandLine = ProgramCommandLine(folder, command, searchPath);
  auto waitBox = std::make_unique<WaitBox>(kWaitBoxLoading, window_.get());
  plat::proc::Process process;
  if (plat::proc::CreateProcess(commandLine, folder ? folder : "", process) != ERROR_SUCCESS) {
    // The error text is taken right after the failed call, before closing the box or showing a
    // message can change the last error.
    std::string reason = plat::text::AnsiToUtf8(plat::err::LastErrorText());
    // The wait box closes before the error box appears.
    waitBox.reset();
    Message(Format("Nie powiodło się stworzenie procesu\n%s", reason), MB_ICONERROR);
    restoreFolder();
    return false;
  }
  // The menu hides while the child runs; the wait box stays until the child reports ready.
  window_->hide();
  process.WaitUntilReady();
  waitBox.reset();
  // Without waiting, the menu quits as soon as the child is ready.
  if (dontWait) {
    plat::ui::GetBackend()->PostQuit(0);
    return true;
  }
  // Events keep being dispatched while waiting, so the menu's loop stays alive; afterwards the
  // folder is restored and the window comes back to the front.
  plat::qt::WaitForExitDispatching(process);
  restoreFolder();
  window_->show();
  window_->raise();
  window_->activateWindow();
  return true;
}

// Opens `file` with the shell from the subfolder `folderName` of the current folder, e.g. "/cd"
// and "info" give "/cd/info", cut to kMaxInstallFolder characters. A result of 32 or less counts
// as failure, as with ShellExecute.
void AutorunApp::OpenDocument(const char* file, const char* folderName) {
  std::string folder = plat::fs::GetCurrentDirectory();
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
  folder = (folder + folderName).substr(0, kMaxInstallFolder);
  if (plat::qt::ShellOpen("open", file, "", folder) <= 32)
    Message(Format("Nie mozna otworzyć pliku %s", file));
}

void AutorunApp::OpenHomePage() {
  // Reads the parameter's current value, so a configured Autorun\HomePage replaces the built-in
  // default.
  std::string address(static_cast<const char*>(vqeCPar::DefaultGetString("Autorun", "HomePage")));
  if (plat::qt::ShellOpen("open", address, "", "") <= 32)
    Message(Format("Nie można otworzyć strony %s.\nPrawdopodobnie nie masz przeglądarki WWW",
                   plat::text::AnsiToUtf8(address)));
}

// Runs the set-up from DIRECTX under the current folder. Returns false when the set-up libraries
// are not found. Otherwise it shows the result's text, where result 1 offers a restart, and
// returns whether the result was 0 or 1.
bool AutorunApp::InstallDirectX() {
  std::string source = plat::fs::GetCurrentDirectory() + "/DIRECTX";
  int result = 0;
  if (!plat::qt::RunDirectXSetup(source, result)) {
    Message("Nie odnaleziono plików DSETUP.DLL/DSETUIP16.DLL. Nie można zainstalować DirectX");
    return false;
  }
  bool asksRestart = false;
  std::string text = DirectXResultText(result, asksRestart);
  if (asksRestart) {
    if (Message(text, MB_YESNO) == IDYES) RebootWindows(kWaitBoxRestart);
  } else {
    Message(text);
  }
  return DirectXSucceeded(result);
}

// The restart box stays up while the request is made and closes on return.
void AutorunApp::RebootWindows(unsigned dialogId) {
  WaitBox box(dialogId, window_.get());
  plat::boot::RequestRestart();
}

// The state is always re-read, but the buttons are updated only once a window exists.
void AutorunApp::RefreshInstallState() {
  state_ = ReadInstallState();
  if (window_) ApplyInstallState(state_, window_->Manager());
}

}  // namespace autorun
