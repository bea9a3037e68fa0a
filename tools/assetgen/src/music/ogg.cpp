/*
 * Encodes a stereo signal into an in-memory OGG Vorbis byte stream. encodeOgg builds an Encoder,
 * which owns the libvorbis and libogg state for one logical stream, adds the tags, then calls
 * headers before write, because the comment header is built from tags added so far. write feeds
 * samples in chunks, then marks the end of input. drain turns each finished block into packets and
 * complete pages, and every page is appended to the caller's vector.
 */
#include "music/ogg.h"

#include <vorbis/vorbisenc.h>

#include <stdexcept>

namespace assetgen {
namespace {

// The page's header and body point into the stream's own buffers, so they are copied out at once,
// header first.
void appendPage(std::vector<uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

class Encoder {
 public:
  // If the VBR setup fails, the info is cleared and the constructor throws before any other
  // structure is initialised, so the destructor never sees half-built state.
  Encoder(int rate, float quality, uint32_t serial) {
    vorbis_info_init(&info_);
    if (vorbis_encode_init_vbr(&info_, 2, rate, quality) != 0) {
      vorbis_info_clear(&info_);
      throw std::runtime_error("vorbis: cannot set up the encoder");
    }
    vorbis_comment_init(&comment_);
    vorbis_analysis_init(&dsp_, &info_);
    vorbis_block_init(&dsp_, &block_);
    // The serial is the logical stream id stamped on every page; it is narrowed to int.
    ogg_stream_init(&stream_, static_cast<int>(serial));
  }
  ~Encoder() {
    ogg_stream_clear(&stream_);
    vorbis_block_clear(&block_);
    vorbis_dsp_clear(&dsp_);
    vorbis_comment_clear(&comment_);
    vorbis_info_clear(&info_);
  }

  void tag(const std::string& key, const std::string& value) {
    vorbis_comment_add_tag(&comment_, key.c_str(), value.c_str());
  }

  // Flushing rather than pageout forces the three header packets onto pages that end before the
  // first audio page.
  void headers(std::vector<uint8_t>& out) {
    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&dsp_, &comment_, &id, &comments, &codebooks);
    ogg_stream_packetin(&stream_, &id);
    ogg_stream_packetin(&stream_, &comments);
    ogg_stream_packetin(&stream_, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&stream_, &page)) appendPage(out, page);
  }

  // Only left's size is read, so right must hold at least as many samples. Example: 10000 samples
  // go in as 4096, 4096 and 1808.
  void write(const Stereo& audio, std::vector<uint8_t>& out) {
    constexpr size_t chunk = 4096;
    for (size_t at = 0; at < audio.left.size(); at += chunk) {
      size_t n = std::min(chunk, audio.left.size() - at);
      float** buffer = vorbis_analysis_buffer(&dsp_, static_cast<int>(n));
      for (size_t i = 0; i < n; ++i) {
        buffer[0][i] = audio.left[at + i];
        buffer[1][i] = audio.right[at + i];
      }
      vorbis_analysis_wrote(&dsp_, static_cast<int>(n));
      drain(out);
    }
    // Writing zero samples marks the end of input, so the following drain also emits the last
    // blocks.
    vorbis_analysis_wrote(&dsp_, 0);
    drain(out);
  }

 private:
  void drain(std::vector<uint8_t>& out) {
    while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
      vorbis_analysis(&block_, nullptr);
      vorbis_bitrate_addblock(&block_);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp_, &packet)) {
        ogg_stream_packetin(&stream_, &packet);
        ogg_page page;
        while (ogg_stream_pageout(&stream_, &page)) appendPage(out, page);
      }
    }
    ogg_page page;
    // Once end-of-stream is reached, any partial page is flushed so the output ends on a complete
    // page.
    if (ogg_stream_eos(&stream_))
      while (ogg_stream_flush(&stream_, &page)) appendPage(out, page);
  }

  vorbis_info info_;
  vorbis_comment comment_;
  vorbis_dsp_state dsp_;
  vorbis_block block_;
  ogg_stream_state stream_;
};

}  // namespace

std::vector<uint8_t> encodeOgg(const Stereo& audio, int rate, const std::string& title, uint32_t serial, float quality) {
  Encoder enc(rate, quality, serial);
  enc.tag("TITLE", title);
  enc.tag("ARTIST", "Storm Reach");
  enc.tag("LOOPSTART", "0");
  // With LOOPSTART 0, the length in samples per channel marks the whole track as the loop.
  enc.tag("LOOPLENGTH", std::to_string(audio.left.size()));
  std::vector<uint8_t> out;
  enc.headers(out);
  enc.write(audio, out);
  return out;
}

}  // namespace assetgen
