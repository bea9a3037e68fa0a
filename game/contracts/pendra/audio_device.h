#pragma once
// The sound device, opened on first use: 44.1 kHz stereo through SDL_mixer, 32 channels.
// Without a device (none on the machine) everything that plays stays silent.
namespace pendra {

bool AudioReady();
// Number of mixing channels (0 without a device).
int AudioChannels();

}  // namespace pendra
