#pragma once
// The fallback route's video window: the picture at a zoom, centred in the black full-screen
// window, with its sound. It plays a step at a time between the messages, and when the video is
// over it tells its parent that it has stopped, as a video window does.
#include <memory>
#include <string>

#include "options.h"
#include "sync_log.h"
#include "talvek/media/playback.h"
#include "talvek/media/video_screen.h"
#include "talvek/plat/win32.h"

namespace play {

// The message a video window sends its parent on a change of mode, and the stopped mode.
constexpr UINT MCIWNDM_NOTIFYMODE = 0x0400 + 200;
constexpr LPARAM MCI_MODE_STOP = 525;

class MciWindow {
 public:
  explicit MciWindow(HWND parent) : parent_(parent) {}

  // Opens the video; false with the reason on stderr when it cannot be read.
  bool Open(const std::string& path);
  void SetZoom(int percent) { zoom_ = percent; }
  // Takes the parent's screen (the parent must cover it already) and places the picture on it;
  // false when the screen cannot be drawn on.
  bool Layout(const Options& options);
  plat::media::Rect Placement() const { return placement_; }
  // Starts the sound and the pictures; false without a screen to show them on.
  bool Play();
  // Shows the next picture when it is due; once the video is over, notifies the parent (once).
  void Step();

 private:
  HWND parent_;
  int zoom_ = 100;
  std::unique_ptr<plat::media::Playback> playback_;
  std::unique_ptr<plat::media::VideoScreen> screen_;
  plat::media::Rect placement_;
  std::unique_ptr<SyncLog> syncLog_;
  bool stopped_ = false;
};

}  // namespace play
