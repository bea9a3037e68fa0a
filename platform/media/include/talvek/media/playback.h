#pragma once
// One run through a video file: the sound goes to the default device and each picture is handed
// out when the sound has played up to its time, so picture and sound stay in step. Without sound
// (none in the file, or no device) the pictures follow the system clock.
#include <deque>
#include <memory>

#include "talvek/media/audio_output.h"
#include "talvek/media/media_file.h"

namespace plat::media {

class Playback {
 public:
  explicit Playback(std::unique_ptr<MediaFile> file);

  const MediaFile& File() const { return *file_; }
  // Opens the sound device for the file's sound; false when the file has sound but no device
  // takes it (the pictures then play alone).
  bool OpenSound();
  // Starts the sound and the clock; the first Update does it when nobody did.
  void Start();

  enum class Result { Frame, End };
  // Waits until the next picture is due and hands it out. While the sound plays on after the
  // last picture, that picture is handed out again. End once pictures and sound are over.
  Result Update(const VideoFrame*& frame);
  // Seconds since the start by the playback clock (the sound's position while it plays).
  double Now();
  // How much sound has reached the device, in seconds.
  double SoundQueued() const { return audio_.QueuedSeconds(); }

 private:
  void ReadAhead();
  bool ReadOne();
  void WaitUntil(double time);
  double WallSeconds() const;
  // True while the device is still taking sound from the queue.
  bool SoundPlaying();

  std::unique_ptr<MediaFile> file_;
  AudioOutput audio_;
  std::deque<VideoFrame> frames_;
  VideoFrame shown_;
  bool haveShown_ = false;
  bool fileEnded_ = false;
  bool started_ = false;
  uint64_t startCounter_ = 0;
  double anchorTime_ = 0;
  double anchorWall_ = 0;
  double lastPlayed_ = 0;
  double lastProgressWall_ = 0;
};

}  // namespace plat::media
