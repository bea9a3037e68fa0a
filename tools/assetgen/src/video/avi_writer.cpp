/*
 * Implements AviWriter on FFmpeg. The constructor opens the AVI muxer, a palette video encoder
 * (ZMBV, or raw video as the fallback) and a mono 16-bit PCM encoder, creates one stream for each
 * encoder and writes the header. addFrame encodes each image at once. setSound only keeps the
 * samples. finish flushes the video encoder, encodes the kept samples, flushes the sound encoder
 * and writes the trailer. Every packet goes through Impl::drain into the interleaving muxer.
 * Errors throw std::runtime_error naming the file, and Impl's destructor frees whatever had been
 * allocated when a throw came.
 */
#include "video/avi_writer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

#include <stdexcept>
#include <string>

namespace assetgen {
namespace {

// Builds "path: what". When err is a nonzero FFmpeg code, av_strerror's text is added in
// parentheses; err 0 means there is no library code to explain.
[[noreturn]] void fail(const std::filesystem::path& path, const std::string& what, int err = 0) {
  char text[AV_ERROR_MAX_STRING_SIZE] = "";
  if (err) av_strerror(err, text, sizeof text);
  throw std::runtime_error(path.string() + ": " + what + (err ? std::string(" (") + text + ")" : ""));
}

}  // namespace

// All FFmpeg state sits behind the pimpl. frame and packet are reused for every encode, frames
// counts the video frames and supplies their pts, and finished lets finish run only once.
struct AviWriter::Impl {
  std::filesystem::path path;
  AVFormatContext* format = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* audio = nullptr;
  AVStream* videoStream = nullptr;
  AVStream* audioStream = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  int64_t frames = 0;
  Signal sound;
  int rate = 0;
  bool finished = false;

  // These free functions take the pointer's address and accept null, so this also works for a
  // writer whose constructor threw part-way.
  ~Impl() {
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&video);
    avcodec_free_context(&audio);
    if (format) {
      // pb is set only once avio_open has succeeded. It is closed here because
      // avformat_free_context does not close it.
      if (format->pb) avio_closep(&format->pb);
      avformat_free_context(format);
    }
  }

  // Pulls every packet the encoder has ready. EAGAIN (it needs more input) and EOF (it was
  // flushed) both end the loop. Timestamps are rescaled from codec to stream time base, since the
  // muxer may adjust the stream's time base when the header is written.
  void drain(AVCodecContext* ctx, AVStream* stream) {
    for (;;) {
      int err = avcodec_receive_packet(ctx, packet);
      if (err == AVERROR(EAGAIN) || err == AVERROR_EOF) return;
      if (err < 0) fail(path, "encoding failed", err);
      av_packet_rescale_ts(packet, ctx->time_base, stream->time_base);
      packet->stream_index = stream->index;
      err = av_interleaved_write_frame(format, packet);
      if (err < 0) fail(path, "writing failed", err);
    }
  }
};

AviWriter::AviWriter(const std::filesystem::path& path, int width, int height, int fps, int sampleRate)
    : impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  m.path = path;
  m.rate = sampleRate;
  // The muxer is chosen by name. The path only labels the context; the file itself is created
  // later by avio_open.
  if (avformat_alloc_output_context2(&m.format, nullptr, "avi", path.c_str()) < 0) fail(path, "no AVI muxer");
  // BITEXACT on the muxer and on both encoders keeps build-dependent data such as version strings
  // out of the file, so the same input gives the same bytes.
  m.format->flags |= AVFMT_FLAG_BITEXACT;
  const AVCodec* vc = avcodec_find_encoder(AV_CODEC_ID_ZMBV);
  // An FFmpeg build may lack ZMBV, so raw palette video is the fallback; codecName reports which
  // encoder was opened.
  if (!vc) vc = avcodec_find_encoder(AV_CODEC_ID_RAWVIDEO);
  const AVCodec* ac = avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
  if (!vc || !ac) fail(path, "no usable video or sound encoder");
  m.video = avcodec_alloc_context3(vc);
  m.video->width = width;
  m.video->height = height;
  // PAL8 is one byte index per pixel plus a 256-entry palette in data[1], and addFrame fills both.
  m.video->pix_fmt = AV_PIX_FMT_PAL8;
  m.video->time_base = {1, fps};
  m.video->framerate = {fps, 1};
  // One keyframe per second of video.
  m.video->gop_size = fps;
  m.video->thread_count = 1;
  m.video->flags |= AV_CODEC_FLAG_BITEXACT;
  if (m.format->oformat->flags & AVFMT_GLOBALHEADER) m.video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  int err = avcodec_open2(m.video, vc, nullptr);
  if (err < 0) fail(path, "cannot open the video encoder", err);
  m.audio = avcodec_alloc_context3(ac);
  m.audio->sample_rate = sampleRate;
  m.audio->sample_fmt = AV_SAMPLE_FMT_S16;
  av_channel_layout_default(&m.audio->ch_layout, 1);
  m.audio->time_base = {1, sampleRate};
  m.audio->flags |= AV_CODEC_FLAG_BITEXACT;
  err = avcodec_open2(m.audio, ac, nullptr);
  if (err < 0) fail(path, "cannot open the sound encoder", err);
  m.videoStream = avformat_new_stream(m.format, nullptr);
  // Copies the opened encoders' parameters into the streams, so both encoders must be open before
  // this point.
  avcodec_parameters_from_context(m.videoStream->codecpar, m.video);
  m.videoStream->time_base = m.video->time_base;
  m.audioStream = avformat_new_stream(m.format, nullptr);
  avcodec_parameters_from_context(m.audioStream->codecpar, m.audio);
  m.audioStream->time_base = m.audio->time_base;
  // The file is created only after both encoders have opened, so a missing encoder leaves no file
  // on disk.
  err = avio_open(&m.format->pb, path.c_str(), AVIO_FLAG_WRITE);
  if (err < 0) fail(path, "cannot create", err);
  err = avformat_write_header(m.format, nullptr);
  if (err < 0) fail(path, "cannot write the header", err);
  m.frame = av_frame_alloc();
  m.packet = av_packet_alloc();
}

AviWriter::~AviWriter() = default;

const char* AviWriter::codecName() const { return impl_->video->codec->name; }

void AviWriter::setSound(const Signal& sound) { impl_->sound = sound; }

void AviWriter::addFrame(const Image& img, const Palette& palette) {
  Impl& m = *impl_;
  // Unref drops the previous frame's buffers, so av_frame_get_buffer allocates fresh ones for the
  // new picture.
  av_frame_unref(m.frame);
  m.frame->format = AV_PIX_FMT_PAL8;
  m.frame->width = m.video->width;
  m.frame->height = m.video->height;
  if (av_frame_get_buffer(m.frame, 32) < 0) fail(m.path, "out of memory");
  // Copies row by row because linesize can be larger than the width for alignment.
  for (int y = 0; y < m.frame->height; ++y)
    for (int x = 0; x < m.frame->width; ++x) m.frame->data[0][y * m.frame->linesize[0] + x] = img.get(x, y);
  // data[1] holds the PAL8 palette as native uint32 0xAARRGGBB values, here always opaque; for
  // example r=255, g=128, b=0 becomes 0xFFFF8000.
  auto* pal = reinterpret_cast<uint32_t*>(m.frame->data[1]);
  for (int i = 0; i < 256; ++i) pal[i] = 0xFF000000u | (palette[i].r << 16) | (palette[i].g << 8) | palette[i].b;
  // pts counts frames in the 1/fps time base, so at 15 fps frame 15 lands at one second.
  m.frame->pts = m.frames++;
  int err = avcodec_send_frame(m.video, m.frame);
  if (err < 0) fail(m.path, "cannot encode a frame", err);
  m.drain(m.video, m.videoStream);
}

void AviWriter::finish() {
  Impl& m = *impl_;
  if (m.finished) return;
  m.finished = true;
  // A null frame flushes the video encoder. All video packets are handed over before any sound
  // packet, and the interleaving muxer orders the two streams by timestamp as it writes.
  avcodec_send_frame(m.video, nullptr);
  m.drain(m.video, m.videoStream);
  // Sound is encoded in 1024-sample frames with a shorter last one; for example 60000 samples give
  // 58 full frames and one of 608.
  constexpr int chunk = 1024;
  for (size_t at = 0; at < m.sound.size(); at += chunk) {
    int n = static_cast<int>(std::min<size_t>(chunk, m.sound.size() - at));
    av_frame_unref(m.frame);
    m.frame->format = AV_SAMPLE_FMT_S16;
    m.frame->nb_samples = n;
    m.frame->sample_rate = m.rate;
    av_channel_layout_default(&m.frame->ch_layout, 1);
    if (av_frame_get_buffer(m.frame, 0) < 0) fail(m.path, "out of memory");
    auto* out = reinterpret_cast<int16_t*>(m.frame->data[0]);
    // Clamped to -1..1 and scaled to 16 bits: 0.5 becomes lround(16383.5)=16384, and -1 becomes
    // -32767, never -32768.
    for (int i = 0; i < n; ++i) out[i] = static_cast<int16_t>(std::lround(std::clamp(m.sound[at + i], -1.0f, 1.0f) * 32767));
    // pts is the sample offset in the 1/sampleRate time base.
    m.frame->pts = static_cast<int64_t>(at);
    if (avcodec_send_frame(m.audio, m.frame) < 0) fail(m.path, "cannot encode the sound");
    m.drain(m.audio, m.audioStream);
  }
  avcodec_send_frame(m.audio, nullptr);
  m.drain(m.audio, m.audioStream);
  // The trailer call flushes the packets the muxer is still holding and completes the file.
  int err = av_write_trailer(m.format);
  if (err < 0) fail(m.path, "cannot finish", err);
}

}  // namespace assetgen
