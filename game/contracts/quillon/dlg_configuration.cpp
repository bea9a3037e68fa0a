/*
 * Runs the control dialog modally. It snapshots the game's current picture, registers the dialog
 * as an SDL event observer and redraws the darkened snapshot under the dialog until the dialog
 * finishes or a quit arrives. It then copies the edited words into RegData::Controls and refreshes
 * the Vkey alternates.
 */
#include "quillon/dlg_configuration.h"

#include <SDL.h>

#include <array>
#include <cstring>

#include "murrel/input_state.h"
#include "pendra/palette.h"
#include "pendra/video.h"
#include "quillon/controls_dialog.h"
#include "quillon/reg_data.h"
#include "talvek/sdl/window.h"

namespace {

void Observe(const SDL_Event& event, void* context) {
  static_cast<quillon::ControlsDialog*>(context)->OnEvent(event);
}

// Runs the window's messages; false once a quit came (it is posted again for the caller).
bool PumpMessages() {
  plat::sdl::MSG message;
  while (plat::sdl::PeekMessage(message)) {
    if (message.message == WM_QUIT) {
      // Posting the quit again lets the caller's own message loop see it.
      plat::sdl::PostQuitMessage(static_cast<int>(message.wParam));
      return false;
    }
    plat::sdl::DispatchMessage(message);
  }
  return true;
}

// The game's last picture, darkened, behind the dialog.
void DrawBackground(Screen& screen, const std::array<uint8_t, 320 * 200>& picture) {
  // Each darkened pixel is read from the table at (black << 8) | pixel, one 256-entry row per
  // first colour.
  const uint8_t* table = pendra::Palette::Get().BlendTable(12);
  uint8_t black = static_cast<uint8_t>(Color::black);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      screen.pixels[y * screen.pitch + x] = table[(black << 8) | picture[static_cast<size_t>(y * 320 + x)]];
}

}  // namespace

void DlgConfiguration() {
  murrel::Input().Attach();
  std::array<int32_t, 16> words;
  std::memcpy(words.data(), RegData::Controls, sizeof RegData::Controls);
  quillon::ControlsDialog dialog(words);
  Screen* screen = Video::get_screen();
  std::array<uint8_t, 320 * 200> picture{};
  // Copied one row at a time because the screen's pitch may be wider than its 320 visible pixels.
  for (int y = 0; y < 200; ++y) std::memcpy(picture.data() + y * 320, screen->pixels + y * screen->pitch, 320);
  plat::sdl::AddEventObserver(&Observe, &dialog);
  while (!dialog.Finished() && PumpMessages()) {
    screen = Video::get_screen();
    DrawBackground(*screen, picture);
    dialog.Draw(*screen);
    Video::release_screen(0);
    Video::show_screen();
    // Sleeps 10 ms a frame when the display is not synchronized or there is no main window, so the
    // loop is not left unthrottled.
    if (!Video::synchronized || !plat::sdl::MainWindow()) SDL_Delay(10);
  }
  plat::sdl::RemoveEventObserver(&Observe, &dialog);
  // Every exit, whether Escape, DONE or a quit, keeps the edits.
  std::memcpy(RegData::Controls, dialog.Words().data(), sizeof RegData::Controls);
  RegData::ApplyAlternates();
  // Keys pressed in the dialog are not the game's.
  murrel::Input().Clear();
}
