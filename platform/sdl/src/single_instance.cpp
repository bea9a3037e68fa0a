/*
 * Keeps one running copy. ClaimSingleInstance either keeps the channel in a function-local static
 * and installs an idle hook that polls it for raise requests, or signals the holder and reports
 * false. ReleaseSingleInstance removes the hook before dropping the channel.
 */
#include "talvek/sdl/single_instance.h"

#include <SDL.h>

#include "talvek/sdl/window.h"

namespace plat::sdl {
namespace {

std::unique_ptr<InstanceChannel>& Claimed() {
  static std::unique_ptr<InstanceChannel> channel;
  return channel;
}

void CheckRaiseRequests() {
  if (Claimed() && Claimed()->TakeRaiseRequest()) AnswerRaiseRequest(MainWindow());
}

}  // namespace

bool ClaimSingleInstance(std::unique_ptr<InstanceChannel> channel) {
  // A null channel means no check: the caller proceeds as the first copy.
  if (!channel) return true;
  if (!channel->Claim()) {
    channel->SignalFirst();
    return false;
  }
  Claimed() = std::move(channel);
  SetIdleHook(&CheckRaiseRequests);
  return true;
}

void ReleaseSingleInstance() {
  SetIdleHook(nullptr);
  Claimed().reset();
}

void AnswerRaiseRequest(HWND window) {
  SDL_Window* sdl = SdlWindowOf(window);
  if (!sdl) return;
  Uint32 flags = SDL_GetWindowFlags(sdl);
  bool minimized = (flags & SDL_WINDOW_MINIMIZED) != 0;
  // Focused and not minimised: nothing to do.
  if ((flags & SDL_WINDOW_INPUT_FOCUS) && !minimized) return;
  RaiseWindow(window);
}

}  // namespace plat::sdl
