#pragma once
// A game folder in the sandbox with a logo video and a stand-in "halvard.exe" that writes one line
// to <root>/started.log when it starts: the time of the last picture the player had logged by
// then (the player's picture log is complete once its video is over).
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "avi_fixture.h"
#include "sandbox.h"
#include "talvek/plat/env.h"

namespace play_test {

inline std::string Root() { return plat::env::SandboxRoot(); }
inline std::string GameFolder() { return Root() + "/game"; }

inline void WriteStandInGame() {
  std::filesystem::create_directories(GameFolder());
  std::string path = GameFolder() + "/halvard.exe";
  std::FILE* file = std::fopen(path.c_str(), "w");
  std::fputs("#!/bin/bash\n"
             "echo \"started after the picture at $(tail -n 1 sync.log 2>/dev/null | cut -d ' ' -f 1)\" >> \"$TALVEK_ROOT/started.log\"\n",
             file);
  std::fclose(file);
  chmod(path.c_str(), 0755);
}

inline void WriteLogo(const AviRecipe& recipe) {
  std::filesystem::create_directories(GameFolder());
  ASSERT_EQ(WriteAvi(GameFolder() + "/logo.avi", recipe), "");
}

// The lines the stand-in game wrote. When `expectStart`, waits until the game has written its
// line and a little longer, so that a second start would show too.
inline std::vector<std::string> GameStarts(bool expectStart) {
  std::string log = Root() + "/started.log";
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (expectStart && !std::filesystem::exists(log) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  return testing_support::Lines(testing_support::ReadFile(log));
}

inline int PictureLines() {
  return static_cast<int>(testing_support::Lines(testing_support::ReadFile(GameFolder() + "/sync.log")).size());
}

// A picture the player wrote, read back as 32-bit pixels.
class Picture {
 public:
  explicit Picture(const std::string& path) {
    if (SDL_Surface* loaded = SDL_LoadBMP(path.c_str())) {
      surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(loaded);
    }
  }
  ~Picture() { SDL_FreeSurface(surface_); }
  bool Loaded() const { return surface_ != nullptr; }
  int Width() const { return surface_->w; }
  int Height() const { return surface_->h; }
  Colour At(int x, int y) const {
    auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p)};
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

constexpr Colour kBlack{0, 0, 0};

inline std::ostream& operator<<(std::ostream& out, const Colour& c) {
  return out << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
}

}  // namespace play_test
