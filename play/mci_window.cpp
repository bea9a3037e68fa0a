/*
 * Runs MciWindow's life cycle: Open reads the file into a Playback, Layout takes the parent's
 * screen and places the zoomed picture, Play starts sound and pictures, and Step, called over and
 * over from the message loop, draws one due picture per call. The calls must come in that order;
 * each later one returns false or does nothing when an earlier one did not succeed.
 */
#include "mci_window.h"

#include <cstdio>

#include "placement.h"
#include "talvek/sdl/window.h"

namespace play {

bool MciWindow::Open(const std::string& path) {
  std::string error;
  auto file = plat::media::MediaFile::Open(path, error);
  if (!file) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  playback_ = std::make_unique<plat::media::Playback>(std::move(file));
  return true;
}

bool MciWindow::Layout(const Options& options) {
  if (!playback_) return false;
  screen_ = std::make_unique<plat::media::VideoScreen>();
  if (!screen_->OpenWindow(parent_)) {
    screen_.reset();
    return false;
  }
  const plat::media::MediaFile& file = playback_->File();
  placement_ = PlaceInWindow(file.Width(), file.Height(), zoom_, screen_->Width(), screen_->Height());
  if (!options.firstFramePath.empty()) screen_->CaptureNextPresent(options.firstFramePath);
  syncLog_ = std::make_unique<SyncLog>(options.syncLogPath);
  return true;
}

bool MciWindow::Play() {
  if (!playback_ || !screen_) return false;
  // Without a sound device the pictures still play.
  playback_->OpenSound();
  playback_->Start();
  return true;
}

void MciWindow::Step() {
  if (stopped_ || !playback_ || !screen_) return;
  const plat::media::VideoFrame* frame = nullptr;
  // At the end it stops for good and posts the stopped mode once; later Steps return at once.
  if (playback_->Update(frame) == plat::media::Playback::Result::End) {
    stopped_ = true;
    syncLog_.reset();  // complete before the game is started
    plat::sdl::PostMessage(parent_, MCIWNDM_NOTIFYMODE, 0, MCI_MODE_STOP);
    return;
  }
  screen_->FillBlack({0, 0, screen_->Width(), screen_->Height()});
  screen_->Blit(*frame, placement_);
  screen_->Present();
  syncLog_->Write(frame->time, playback_->Now(), playback_->SoundQueued());
}

}  // namespace play
