#include "avi_fixture.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

#include <cmath>
#include <memory>

namespace play_test {
namespace {

struct Writer {
  AVFormatContext* format = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* audio = nullptr;
  AVStream* videoStream = nullptr;
  AVStream* audioStream = nullptr;
  AVFrame* frame = av_frame_alloc();
  AVPacket* packet = av_packet_alloc();

  ~Writer() {
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&video);
    avcodec_free_context(&audio);
    if (format) {
      if (format->pb) avio_closep(&format->pb);
      avformat_free_context(format);
    }
  }

  AVCodecContext* OpenEncoder(AVCodecID id, void (*setUp)(AVCodecContext*, const AviSpec&), const AviSpec& spec,
                              AVStream*& stream) {
    const AVCodec* codec = avcodec_find_encoder(id);
    if (!codec) return nullptr;
    AVCodecContext* context = avcodec_alloc_context3(codec);
    setUp(context, spec);
    if (avcodec_open2(context, codec, nullptr) < 0) {
      avcodec_free_context(&context);
      return nullptr;
    }
    stream = avformat_new_stream(format, nullptr);
    avcodec_parameters_from_context(stream->codecpar, context);
    stream->time_base = context->time_base;
    return context;
  }

  bool Drain(AVCodecContext* context, AVStream* stream) {
    while (avcodec_receive_packet(context, packet) == 0) {
      av_packet_rescale_ts(packet, context->time_base, stream->time_base);
      packet->stream_index = stream->index;
      if (av_interleaved_write_frame(format, packet) < 0) return false;
    }
    return true;
  }

  bool Send(AVCodecContext* context, AVStream* stream, const AVFrame* input) {
    return avcodec_send_frame(context, input) >= 0 && Drain(context, stream);
  }

  bool WritePicture(const AviSpec& spec, int index) {
    av_frame_unref(frame);
    frame->format = AV_PIX_FMT_BGR24;
    frame->width = spec.width;
    frame->height = spec.height;
    if (av_frame_get_buffer(frame, 0) < 0) return false;
    for (int y = 0; y < spec.height; ++y)
      for (int x = 0; x < spec.width; ++x) {
        Colour c = PictureColour(spec, x < spec.width / 2, index);
        uint8_t* p = frame->data[0] + y * frame->linesize[0] + x * 3;
        p[0] = c.b, p[1] = c.g, p[2] = c.r;
      }
    frame->pts = index;
    return Send(video, videoStream, frame);
  }

  // A quiet 440 Hz tone, in pieces the length of one picture, so sound and pictures interleave.
  bool WriteSound(const AviSpec& spec, int index) {
    int perPicture = spec.sampleRate / spec.fps;
    av_frame_unref(frame);
    frame->format = AV_SAMPLE_FMT_S16;
    frame->nb_samples = perPicture;
    frame->sample_rate = spec.sampleRate;
    av_channel_layout_default(&frame->ch_layout, 1);
    if (av_frame_get_buffer(frame, 0) < 0) return false;
    auto* samples = reinterpret_cast<int16_t*>(frame->data[0]);
    int64_t first = static_cast<int64_t>(index) * perPicture;
    for (int i = 0; i < perPicture; ++i)
      samples[i] = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440.0 * (first + i) / spec.sampleRate));
    frame->pts = first;
    return Send(audio, audioStream, frame);
  }
};

void SetUpVideo(AVCodecContext* context, const AviSpec& spec) {
  context->width = spec.width;
  context->height = spec.height;
  context->pix_fmt = AV_PIX_FMT_BGR24;
  context->time_base = {1, spec.fps};
  context->framerate = {spec.fps, 1};
}

void SetUpAudio(AVCodecContext* context, const AviSpec& spec) {
  context->sample_rate = spec.sampleRate;
  context->sample_fmt = AV_SAMPLE_FMT_S16;
  av_channel_layout_default(&context->ch_layout, 1);
  context->time_base = {1, spec.sampleRate};
}

}  // namespace

Colour PictureColour(const AviSpec& spec, bool leftHalf, int index) {
  Colour c = leftHalf ? spec.left : spec.right;
  c.b = static_cast<uint8_t>(c.b + 8 * index);
  return c;
}

std::string WriteAvi(const std::string& path, const AviSpec& spec) {
  Writer w;
  if (avformat_alloc_output_context2(&w.format, nullptr, "avi", path.c_str()) < 0) return "no AVI muxer";
  if (spec.video && !(w.video = w.OpenEncoder(AV_CODEC_ID_RAWVIDEO, SetUpVideo, spec, w.videoStream)))
    return "no picture encoder";
  if (spec.audio && !(w.audio = w.OpenEncoder(AV_CODEC_ID_PCM_S16LE, SetUpAudio, spec, w.audioStream)))
    return "no sound encoder";
  if (avio_open(&w.format->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) return "cannot create " + path;
  if (avformat_write_header(w.format, nullptr) < 0) return "cannot write the header";
  for (int i = 0; i < spec.frames; ++i) {
    if (spec.video && !w.WritePicture(spec, i)) return "cannot write a picture";
    if (spec.audio && !w.WriteSound(spec, i)) return "cannot write the sound";
  }
  if (spec.video && !w.Send(w.video, w.videoStream, nullptr)) return "cannot finish the pictures";
  if (spec.audio && !w.Send(w.audio, w.audioStream, nullptr)) return "cannot finish the sound";
  if (av_write_trailer(w.format) < 0) return "cannot finish the file";
  return "";
}

}  // namespace play_test
