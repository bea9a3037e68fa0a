// The stream route: the video decoded picture by picture onto a 640 x 480 screen over the whole
// display, with the sound on the default device.
#include <cstdio>
#include <memory>

#include "placement.h"
#include "player_state.h"
#include "routes.h"
#include "sync_log.h"
#include "talvek/media/playback.h"
#include "talvek/sdl/window.h"

namespace play {
namespace {

using plat::media::Playback;
using plat::media::VideoFrame;

// Ends at the end of the video, at a key, or at the first copy that fails.
void RunStreamLoop(Playback& playback) {
  plat::sdl::ShowCursor(false);
  g_lpDDSPrimary->FillBlack({0, 0, kScreenWidth, kScreenHeight});
  const plat::media::MediaFile& file = playback.File();
  if (!file.HasVideo()) {
    std::fprintf(stderr, "%s: no pictures to show\n", kVideoName);
    return;
  }
  StreamPlacement placement = PlaceOnStreamScreen(file.Width(), file.Height());
  if (!g_options.firstFramePath.empty()) g_lpDDSPrimary->CaptureNextPresent(g_options.firstFramePath);
  SyncLog syncLog(g_options.syncLogPath);
  playback.Start();
  for (;;) {
    if (placement.destination.top != 0) {
      g_lpDDSPrimary->FillBlack(placement.topBar);
      g_lpDDSPrimary->FillBlack(placement.bottomBar);
    }
    // The window procedure lets the screen go when the window is closed.
    if (!DispatchWaitingMessages() || !g_lpDDSPrimary) break;
    const VideoFrame* frame = nullptr;
    if (playback.Update(frame) == Playback::Result::End) break;
    bool copied = g_lpDDSPrimary->Blit(*frame, placement.destination);
    g_lpDDSPrimary->Present();
    syncLog.Write(frame->time, playback.Now(), playback.SoundQueued());
    if (!copied) break;
  }
}

}  // namespace

bool PlayWithStreams(const std::string& path) {
  plat::sdl::ShowFullScreenOnTop(g_hwndBackdrop);
  std::string error;
  auto file = plat::media::MediaFile::Open(path, error);
  if (!file) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  Playback playback(std::move(file));
  // Without a sound device the pictures still play.
  playback.OpenSound();
  g_lpDDSPrimary = std::make_unique<plat::media::VideoScreen>();
  bool ready = g_lpDDSPrimary->OpenSurface(g_hwndMain, kScreenWidth, kScreenHeight);
  if (ready) RunStreamLoop(playback);
  g_lpDDSPrimary.reset();
  return ready;
}

}  // namespace play
