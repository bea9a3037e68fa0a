#pragma once
// One copy of the game at a time. The first copy claims a channel named after its window class
// and title and keeps it for its life; a second copy signals the first through it and exits
// without a word. The first copy answers a request with its window: nothing when it already has
// the focus and is not minimised, otherwise it is restored and raised.
#include <memory>
#include <string>

#include "talvek/plat/win32.h"

namespace plat::sdl {

class InstanceChannel {
 public:
  virtual ~InstanceChannel() = default;
  // True when this process is the first copy; the claim lasts until the channel is destroyed.
  virtual bool Claim() = 0;
  // Asks the first copy to come to the front; true when the request was delivered.
  virtual bool SignalFirst() = 0;
  // True once for each request that arrived since the last call (first copy only).
  virtual bool TakeRaiseRequest() = 0;
};

// The channel of this machine's user: the platform core's single-instance lock named after the
// CRC-32 of "class\ntitle".
std::unique_ptr<InstanceChannel> MakeLocalInstanceChannel(const std::string& className,
                                                          const std::string& title);

// The game's check. True for the first copy: from then on the queue answers raise requests with
// the main window. False for a second copy, which has already signalled the first.
bool ClaimSingleInstance(std::unique_ptr<InstanceChannel> channel);
// Gives up the claim (at shutdown, or between tests).
void ReleaseSingleInstance();

// The first copy's answer to a raise request.
void AnswerRaiseRequest(HWND window);

}  // namespace plat::sdl
