// Mail through the user's mail program. Whether mail is installed is read where the old system
// kept it (nothing puts it there by default). Sending is never silent: with the show-dialog flag
// the user's mail composer opens with the message filled in and the user sends it; without that
// flag nothing is sent and the answer is "sending failed".
#include <cstring>
#include <string>
#include <vector>

#include "talvek/plat/fs.h"
#include "talvek/plat/proc.h"
#include "talvek/plat/reg.h"
#include "talvek/system.h"

namespace {

constexpr int kSent = 0, kNoLibrary = 1, kSendFailed = 4, kBadText = 5, kNotInstalled = 6;
constexpr DWORD kShowDialog = 2;
constexpr char kComposer[] = "/usr/bin/xdg-email";

}  // namespace

int vqeMail_Installed(int kind) {
  static const char* const kNames[] = {"CMC", "MAPI", "MAPIX", "OLEMessaging"};
  if (kind < 1 || kind > 4) return 0;
  HKEY key = vqeRegOpen(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows Messaging Subsystem", 0);
  char value[8] = {};
  DWORD size = sizeof value - 1;
  bool read = key != nullptr && vqeRegGetString(key, kNames[kind - 1], value, &size);
  vqeRegClose(key);
  return read && std::strcmp(value, "1") == 0 ? 1 : 0;
}

int vqeMail_SendMessage(const char* to, const char* subject, const char* text,
                        const char* attachment, DWORD flags) {
  if (!vqeMail_Installed(2)) return kNotInstalled;
  if (to == nullptr || subject == nullptr || text == nullptr) return kBadText;
  if (!(flags & kShowDialog)) return kSendFailed;
  if (!plat::fs::Exists(kComposer)) return kNoLibrary;
  std::vector<std::string> words = {kComposer, "--subject", subject, "--body", text};
  if (attachment != nullptr && *attachment) {
    words.push_back("--attach");
    words.push_back(attachment);
  }
  words.push_back(to);
  plat::proc::Process composer;
  if (plat::proc::CreateProcess(plat::proc::JoinCommandLine(words), "", composer) != ERROR_SUCCESS)
    return kNoLibrary;
  return kSent;
}
