#pragma once
// Shared between the backend's own files.
#include <SDL.h>

namespace plat::sdl {

// Hands an event to the event observers.
void DeliverToObservers(const SDL_Event& event);

// Shows or hides the pointer as the display counter says.
void ApplyCursorState();

}  // namespace plat::sdl
