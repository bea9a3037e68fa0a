#pragma once
// The two ways the logo is shown. The stream route takes the whole screen at 640 x 480; when it
// cannot be set up, the fallback route plays the video in a window at double size.
#include <string>

namespace play {

// True when the route could be set up, whatever happened while the video played.
bool PlayWithStreams(const std::string& path);
// True once the video has ended or was cut short; false (after a box) when it could not be
// opened or played.
bool PlayWithMCIWnd(const std::string& path, int zoomPercent);

// Hands every waiting message to its window; false once the quit message came.
bool DispatchWaitingMessages();

// The box every reported failure shows.
void ShowAssertion(const char* expression);

}  // namespace play
