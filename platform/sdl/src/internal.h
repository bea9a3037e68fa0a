#pragma once
// Shared between the backend's own files.
namespace plat::sdl {

// Shows or hides the pointer as the display counter says.
void ApplyCursorState();

}  // namespace plat::sdl
