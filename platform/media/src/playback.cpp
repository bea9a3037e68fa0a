#include "talvek/media/playback.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

namespace plat::media {
namespace {

// Sound is queued this far ahead of the next picture, so the device never runs dry while a
// picture waits.
constexpr double kSoundLead = 0.3;
// Seconds without progress after which the sound device counts as stalled.
constexpr double kStalledSound = 0.5;
// Pictures decoded ahead while the sound is being filled up; beyond this the sound waits.
constexpr size_t kMostPicturesAhead = 32;
// The longest single sleep while waiting, in milliseconds.
constexpr Uint32 kWaitSliceMs = 5;

}  // namespace

Playback::Playback(std::unique_ptr<MediaFile> file) : file_(std::move(file)) {}

bool Playback::OpenSound() {
  if (!file_->HasAudio()) return true;
  int channels = std::min(file_->SourceChannels(), 2);
  if (!audio_.Open(file_->SourceSampleRate(), channels > 0 ? channels : 2)) return false;
  return file_->SetAudioOutput(audio_.Rate(), audio_.Channels());
}

void Playback::Start() {
  if (started_) return;
  started_ = true;
  startCounter_ = SDL_GetPerformanceCounter();
  audio_.Start();
}

double Playback::WallSeconds() const {
  return static_cast<double>(SDL_GetPerformanceCounter() - startCounter_) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

bool Playback::SoundPlaying() {
  if (!audio_.IsOpen() || audio_.Drained()) return false;
  double played = audio_.PlayedSeconds();
  double wall = WallSeconds();
  if (played > lastPlayed_) {
    lastPlayed_ = played;
    lastProgressWall_ = wall;
  }
  // A device that stops taking sound must not stop the pictures with it.
  return wall - lastProgressWall_ < kStalledSound;
}

double Playback::Now() {
  double wall = WallSeconds();
  // While sound plays, its position is the clock; before and after it, the system clock runs on.
  double time = SoundPlaying() ? std::max(audio_.PlayedSeconds(), anchorTime_)
                               : anchorTime_ + (wall - anchorWall_);
  anchorTime_ = time;
  anchorWall_ = wall;
  return time;
}

bool Playback::ReadOne() {
  if (fileEnded_) return false;
  VideoFrame frame;
  std::vector<int16_t> samples;
  switch (file_->Next(frame, samples)) {
    case MediaFile::Step::Video: frames_.push_back(std::move(frame)); break;
    case MediaFile::Step::Audio: audio_.Queue(samples); break;
    case MediaFile::Step::End: fileEnded_ = true; break;
    case MediaFile::Step::Error:
      // What was read still plays; the rest of the file is lost.
      std::fprintf(stderr, "%s\n", file_->ErrorText().c_str());
      fileEnded_ = true;
      break;
  }
  return !fileEnded_;
}

void Playback::ReadAhead() {
  while (!fileEnded_) {
    bool needPicture = frames_.empty() && file_->HasVideo();
    bool needSound = audio_.IsOpen() && frames_.size() < kMostPicturesAhead &&
                     audio_.QueuedSeconds() < (frames_.empty() ? Now() : frames_.front().time) + kSoundLead;
    if (!needPicture && !needSound) return;
    ReadOne();
  }
}

void Playback::WaitUntil(double time) {
  for (double now = Now(); now < time; now = Now()) {
    double left = (time - now) * 1000;
    SDL_Delay(std::clamp<Uint32>(static_cast<Uint32>(left), 1, kWaitSliceMs));
  }
}

Playback::Result Playback::Update(const VideoFrame*& frame) {
  Start();
  ReadAhead();
  if (frames_.empty()) {
    if (!haveShown_ || !SoundPlaying()) return Result::End;
    WaitUntil(Now() + file_->FrameDuration());
    frame = &shown_;
    return Result::Frame;
  }
  // A picture whose successor is already due is skipped, so a slow pass never leaves the
  // pictures behind the sound; the first picture is always shown.
  while (haveShown_ && frames_.size() > 1 && frames_[1].time <= Now()) frames_.pop_front();
  WaitUntil(frames_.front().time);
  shown_ = std::move(frames_.front());
  frames_.pop_front();
  haveShown_ = true;
  frame = &shown_;
  return Result::Frame;
}

}  // namespace plat::media
