// The ready channel from the started program's side, and the environment of started programs.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "proc_internal.h"
#include "talvek/plat/proc.h"

extern char** environ;

namespace plat::proc {
namespace detail {
namespace {

struct InheritedChannel {
  bool taken = false;
  int fd = -1;
};

InheritedChannel& Inherited() {
  static InheritedChannel channel;
  return channel;
}

// The descriptor named by the variable, when it really is an open socket.
int ParseChannel(const char* text) {
  if (!text || !*text) return -1;
  char* end = nullptr;
  long fd = std::strtol(text, &end, 10);
  if (*end != '\0' || fd < 0 || fd > 1 << 20) return -1;
  struct stat info {};
  if (fstat(static_cast<int>(fd), &info) != 0 || !S_ISSOCK(info.st_mode)) return -1;
  return static_cast<int>(fd);
}

bool IsReadyVariable(const char* entry) {
  size_t length = std::strlen(kReadyVariable);
  return std::strncmp(entry, kReadyVariable, length) == 0 && entry[length] == '=';
}

}  // namespace

int InheritedReadyChannel() {
  InheritedChannel& channel = Inherited();
  if (!channel.taken) {
    channel.taken = true;
    channel.fd = ParseChannel(std::getenv(kReadyVariable));
    if (channel.fd >= 0) fcntl(channel.fd, F_SETFD, FD_CLOEXEC);
    unsetenv(kReadyVariable);
  }
  return channel.fd;
}

std::vector<std::string> ChildEnvironment(const std::string& extra) {
  std::vector<std::string> entries;
  for (char** entry = environ; entry && *entry; ++entry)
    if (!IsReadyVariable(*entry)) entries.emplace_back(*entry);
  if (!extra.empty()) entries.push_back(extra);
  return entries;
}

std::vector<char*> PointerArray(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace detail

void SignalReady() {
  int fd = detail::InheritedReadyChannel();
  if (fd < 0) return;
  // A socket, so a parent that has gone away costs an error, not a SIGPIPE.
  static const char kReady = 'R';
  ssize_t sent;
  do {
    sent = send(fd, &kReady, 1, MSG_NOSIGNAL);
  } while (sent < 0 && errno == EINTR);
  close(fd);
  detail::Inherited().fd = -1;
}

}  // namespace plat::proc
