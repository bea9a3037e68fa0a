// The universal palette: black ends, a grey ramp and a 6 x 6 x 6 colour cube.
#include "talvek/plat/mfc/gdi.h"
#include "talvek/system.h"

// Any previous GDI object is deleted before the palette is recreated. Entries 10-29 form a grey
// ramp where green uses 266/20 instead of 256/20: k=10 gives red and blue 128 and green 133.
// Entries 30-245 are the 216 cube colours with red varying fastest, up to 213 per channel.
void vqeCreateUniversalPalette(CPalette* palette) {
  if (palette == nullptr) return;
  LOGPALETTE logical{};
  logical.palVersion = PALETTE_VERSION;
  logical.palNumEntries = 256;
  PALETTEENTRY* entries = logical.palPalEntry;  // 0-9 and 246-255 stay black
  for (int k = 0; k < 20; ++k) {
    BYTE grey = static_cast<BYTE>((256 * k) / 20);
    entries[10 + k] = PALETTEENTRY{grey, static_cast<BYTE>((266 * k) / 20), grey, 0};
  }
  int index = 30;
  for (int blue = 0; blue < 6; ++blue)
    for (int green = 0; green < 6; ++green)
      for (int red = 0; red < 6; ++red)
        entries[index++] = PALETTEENTRY{static_cast<BYTE>((256 * red) / 6),
                                        static_cast<BYTE>((256 * green) / 6),
                                        static_cast<BYTE>((256 * blue) / 6), 0};
  palette->DeleteObject();
  palette->CreatePalette(&logical);
}
