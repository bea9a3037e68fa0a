#pragma once
// Sound samples and the sound volumes. Samples are WAV files, sounds/<lower-case name>.wav.
// Volumes are 0..65535; a sample's volume is scaled by the sound volume.
#include <string>

struct Mix_Chunk;

class Sample {
 public:
  Sample();
  virtual ~Sample();
  Sample(const Sample&) = delete;
  Sample& operator=(const Sample&) = delete;

  // Nonzero on success; the sample's name becomes "name (file)". A sample that failed to load
  // plays nothing.
  int load(const char* name);
  // Plays on a free channel at `volume`, looping while `loop` is 1. The channel, or -1 when
  // nothing plays. `position` and `channel` are accepted for the caller's form; the channel is
  // always chosen freely.
  int play(int position, int volume, int channel, int loop);
  // Nonzero while any channel plays this sample.
  int playing() const;
  void stop();
  const char* name() const { return name_.c_str(); }

 private:
  std::string name_;
  Mix_Chunk* chunk_ = nullptr;
};

class Sounds {
 public:
  // Called once per drawn frame; the mixing itself runs on the sound device's own thread.
  static void mix();
  static void set_sound_volume(int volume);
  static void set_music_volume(int volume);
  static int sound_volume();
  static int music_volume();
  // Stops every sample (the music goes on).
  static void stop_all();
};
