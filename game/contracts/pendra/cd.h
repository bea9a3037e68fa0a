#pragma once
// "CD audio": track n is the file music/trackNN.ogg of the data folder (two digits). A missing
// track is silence, like a disc without that track.
class CD {
 public:
  static void init();
  // Plays the track from its start, over and over while `loop` is nonzero. Nonzero when it
  // plays.
  static int play(int track, int loop);
  static void stop();
  // The track playing, 0 for none.
  static int playing();
};
