// The installer's and start menu's bitmaps, the icons and the logo video.
#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <cstring>
#include <fstream>
#include <set>

#include "asset_files.h"

namespace {

// The header fields the tests check: pixel size, bits per pixel and the colour count stored in the
// info header.
struct Bmp {
  int width = 0, height = 0, bits = 0, colours = 0;
};

// Reads a Windows bitmap's headers at fixed offsets, with u32 joining four little-endian bytes:
// width at 18, height at 22, bits per pixel at 28 and colours used at 46. It needs at least 54
// bytes, both headers together, and a BM tag. The length check assumes one byte per pixel with
// rows padded to four bytes, so a picture 130 wide and 200 high needs 132 × 200 bytes after the
// data offset stored at 10.
Bmp readBmp(const std::filesystem::path& p) {
  auto b = assets::readBytes(p);
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') throw std::runtime_error(p.string() + ": not a bitmap");
  auto u32 = [&](size_t at) { return int(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (b[at + 3] << 24)); };
  Bmp bmp{u32(18), u32(22), int(b[28] | (b[29] << 8)), u32(46)};
  size_t rowBytes = (static_cast<size_t>(bmp.width) + 3) & ~size_t(3);
  if (b.size() < static_cast<size_t>(u32(10)) + rowBytes * bmp.height) throw std::runtime_error(p.string() + ": pixels cut short");
  return bmp;
}

// Each installer page bitmap, named by number, must be 8-bit with a full 256-colour table and
// larger than 50 × 100.
TEST(Installer, HasEveryPageBitmapAsAnEightBitPicture) {
  for (int id : {130, 131, 135, 136, 137, 139, 142, 204}) {
    Bmp b = readBmp(assets::root() / "install" / (std::to_string(id) + ".bmp"));
    EXPECT_EQ(b.bits, 8) << id;
    EXPECT_EQ(b.colours, 256) << id;
    EXPECT_GT(b.width, 50) << id;
    EXPECT_GT(b.height, 100) << id;
  }
}

// Reads the icon directory: byte 2 is the resource type, 1 for icons, and bytes 4–5 give the image
// count. Each 16-byte entry from offset 6 starts with the width, where 0 stands for 256. Both a
// 16-pixel and a 32-pixel image must be present.
TEST(Icons, InstallerAndGameIconsHoldSmallAndBigImages) {
  for (const char* ico : {"install/101.ico", "icons/polish.ico"}) {
    auto b = assets::readBytes(assets::root() / ico);
    ASSERT_GE(b.size(), 6u) << ico;
    EXPECT_EQ(b[2], 1) << ico << " is not an icon";
    int count = b[4] | (b[5] << 8);
    std::set<int> sizes;
    for (int i = 0; i < count; ++i) sizes.insert(b[6 + 16 * i] ? b[6 + 16 * i] : 256);
    EXPECT_TRUE(sizes.count(16) && sizes.count(32)) << ico;
  }
}

// The desktop icons are square at the theme's sizes, with see-through corners around the emblem
// and the emblem itself opaque.
TEST(Icons, DesktopIconsAreSquareAtEveryThemeSizeWithClearCorners) {
  // The icons are indexed PNGs, so a pixel is clear when its palette index has an alpha entry of
  // 0, while indices past the alpha table count as opaque. For size 16 the corners are (0,0),
  // (15,0), (0,15) and (15,15), and the centre (8,8) must be opaque.
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    assets::Picture icon = assets::readPalettePng(assets::root() / "icons" / "desktop" / (std::to_string(size) + ".png"));
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);
    ASSERT_FALSE(icon.alpha.empty()) << size << ": no transparent colour";
    auto clear = [&](int x, int y) { return icon.at(x, y) < icon.alpha.size() && icon.alpha[icon.at(x, y)] == 0; };
    EXPECT_TRUE(clear(0, 0) && clear(size - 1, 0) && clear(0, size - 1) && clear(size - 1, size - 1)) << size;
    EXPECT_FALSE(clear(size / 2, size / 2)) << size;
  }
}

TEST(StartMenu, DibIniNamesEveryButtonWithExistingBitmapsAndStates) {
  std::ifstream in(assets::root() / "autorun" / "DIB.INI");
  ASSERT_TRUE(in);
  // Minimal INI reader: blank lines and ';' lines are skipped, and '[name]' starts a section.
  // Pairs are split at the first '=' with spaces trimmed at both ends. Pairs before any section
  // are kept but never read.
  std::map<std::string, std::map<std::string, std::string>> sections;
  std::string section;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      section = line.substr(1, line.find(']') - 1);
      continue;
    }
    auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    auto trim = [](std::string s) {
      s.erase(0, s.find_first_not_of(' '));
      s.erase(s.find_last_not_of(' ') + 1);
      return s;
    };
    sections[section][trim(line.substr(0, eq))] = trim(line.substr(eq + 1));
  }
  // operator[] makes an empty entry for an absent button, so a missing section fails at the bitmap
  // assertion instead of throwing. Each cut position plus the button size must lie inside the
  // bitmap: size 100,30 with cut 0,60 needs a bitmap at least 100 wide and 90 high.
  for (const char* b : {"play", "install", "uninstall", "trouble", "directx", "license", "readme", "ordering", "home", "exit"}) {
    auto& s = sections[std::string("button.") + b];
    ASSERT_FALSE(s["bitmap"].empty()) << b;
    Bmp bmp = readBmp(assets::root() / "autorun" / s["bitmap"]);
    auto size = assets::split(s["size"], ',');
    int w = std::stoi(size[0]), h = std::stoi(size[1]);
    for (const char* cut : {"cut.enabled", "cut.selected", "cut.pushed", "cut.disabled"}) {
      ASSERT_FALSE(s[cut].empty()) << b << " " << cut;
      auto xy = assets::split(s[cut], ',');
      EXPECT_LE(std::stoi(xy[0]) + w, bmp.width) << b << " " << cut;
      EXPECT_LE(std::stoi(xy[1]) + h, bmp.height) << b << " " << cut;
    }
  }
  Bmp background = readBmp(assets::root() / "autorun" / sections["picture.background"]["bitmap"]);
  EXPECT_EQ(background.width, 640);
  EXPECT_EQ(background.height, 480);
  for (const char* wav : {"136.wav", "137.wav", "138.wav"}) EXPECT_FALSE(assets::readWav(assets::root() / "autorun" / wav).samples.empty());
}

// Decodes every video packet and counts the frames, while audio only has to be present. The length
// is frames times the frame period: 60 frames at 15 per second give 4 seconds, inside the 2 to 10
// second window.
TEST(LogoVideo, DecodesWithPictureAndSound) {
  std::string path = (assets::root() / "video" / "logo.avi").string();
  AVFormatContext* fmt = nullptr;
  ASSERT_EQ(avformat_open_input(&fmt, path.c_str(), nullptr, nullptr), 0);
  ASSERT_GE(avformat_find_stream_info(fmt, nullptr), 0);
  int video = av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  int audio = av_find_best_stream(fmt, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  ASSERT_GE(video, 0);
  EXPECT_GE(audio, 0);
  AVCodecParameters* par = fmt->streams[video]->codecpar;
  EXPECT_EQ(par->width, 320);
  EXPECT_TRUE(par->height == 200 || par->height == 240);
  const AVCodec* codec = avcodec_find_decoder(par->codec_id);
  ASSERT_NE(codec, nullptr);
  AVCodecContext* ctx = avcodec_alloc_context3(codec);
  avcodec_parameters_to_context(ctx, par);
  ASSERT_EQ(avcodec_open2(ctx, codec, nullptr), 0);
  AVPacket* pkt = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  int frames = 0;
  while (av_read_frame(fmt, pkt) >= 0) {
    if (pkt->stream_index == video && avcodec_send_packet(ctx, pkt) == 0)
      while (avcodec_receive_frame(ctx, frame) == 0) ++frames;
    av_packet_unref(pkt);
  }
  double seconds = frames * av_q2d(av_inv_q(fmt->streams[video]->avg_frame_rate));
  EXPECT_GE(seconds, 2.0);
  EXPECT_LE(seconds, 10.0);
  av_frame_free(&frame);
  av_packet_free(&pkt);
  avcodec_free_context(&ctx);
  avformat_close_input(&fmt);
}

}  // namespace
