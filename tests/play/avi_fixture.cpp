/*
 * Writes the test AVI with FFmpeg. Writer owns the output context, one encoder per requested
 * stream, and a single frame and packet reused for every write. WriteAvi opens the encoders, which
 * also creates their streams, then opens the file and writes the header. It then sends one picture
 * and one piece of sound per frame, flushes each encoder and writes the trailer. Each step returns
 * a reason on failure, and Writer's destructor frees whatever was made up to that point.
 */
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

  // Runs on every return from WriteAvi, including after partial setup; the pb is closed only once
  // avio_open has set it.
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

  // Creates the encoder, lets setUp fill in the picture size or sample format and the time base,
  // and opens it. Only after that does it add a stream whose parameters and time base are copied
  // from the encoder. Returns null when the codec is missing or will not open.
  AVCodecContext* OpenEncoder(AVCodecID id, void (*setUp)(AVCodecContext*, const AviRecipe&), const AviRecipe& recipe,
                              AVStream*& stream) {
    const AVCodec* codec = avcodec_find_encoder(id);
    if (!codec) return nullptr;
    AVCodecContext* context = avcodec_alloc_context3(codec);
    setUp(context, recipe);
    if (avcodec_open2(context, codec, nullptr) < 0) {
      avcodec_free_context(&context);
      return nullptr;
    }
    stream = avformat_new_stream(format, nullptr);
    avcodec_parameters_from_context(stream->codecpar, context);
    stream->time_base = context->time_base;
    return context;
  }

  // Writes every packet the encoder has ready, rescaling times from the encoder's time base to the
  // stream's, since the muxer may change the stream's when the header is written. Returns false
  // only if a write fails.
  bool Drain(AVCodecContext* context, AVStream* stream) {
    while (avcodec_receive_packet(context, packet) == 0) {
      av_packet_rescale_ts(packet, context->time_base, stream->time_base);
      packet->stream_index = stream->index;
      if (av_interleaved_write_frame(format, packet) < 0) return false;
    }
    return true;
  }

  // A null input tells the encoder to flush; WriteAvi does this once per stream at the end.
  bool Send(AVCodecContext* context, AVStream* stream, const AVFrame* input) {
    return avcodec_send_frame(context, input) >= 0 && Drain(context, stream);
  }

  bool WritePicture(const AviRecipe& recipe, int index) {
    // The frame is shared with the sound, so its old buffers and settings are dropped before it is
    // set up as a picture.
    av_frame_unref(frame);
    frame->format = AV_PIX_FMT_BGR24;
    frame->width = recipe.width;
    frame->height = recipe.height;
    if (av_frame_get_buffer(frame, 0) < 0) return false;
    for (int y = 0; y < recipe.height; ++y)
      for (int x = 0; x < recipe.width; ++x) {
        Colour c = PictureColour(recipe, x < recipe.width / 2, index);
        // Rows are linesize bytes apart, which can be more than width * 3; pixels are stored blue,
        // green, red.
        uint8_t* p = frame->data[0] + y * frame->linesize[0] + x * 3;
        p[0] = c.b, p[1] = c.g, p[2] = c.r;
      }
    // The video time base is 1/fps, so the picture number is its time stamp.
    frame->pts = index;
    return Send(video, videoStream, frame);
  }

  // A quiet 440 Hz tone, in pieces the length of one picture, so sound and pictures interleave.
  bool WriteSound(const AviRecipe& recipe, int index) {
    // With the default 22050 Hz and 10 pictures a second, each piece is 2205 samples; a rate that
    // does not divide evenly loses the remainder.
    int perPicture = recipe.sampleRate / recipe.fps;
    av_frame_unref(frame);
    frame->format = AV_SAMPLE_FMT_S16;
    frame->nb_samples = perPicture;
    frame->sample_rate = recipe.sampleRate;
    av_channel_layout_default(&frame->ch_layout, 1);
    if (av_frame_get_buffer(frame, 0) < 0) return false;
    auto* samples = reinterpret_cast<int16_t*>(frame->data[0]);
    // Time stamps count samples, so piece 3 starts at 6615. The sine uses the absolute sample
    // number so the tone runs on across pieces without a jump; 8000 keeps it well below 16-bit
    // full scale.
    int64_t first = static_cast<int64_t>(index) * perPicture;
    for (int i = 0; i < perPicture; ++i)
      samples[i] = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440.0 * (first + i) / recipe.sampleRate));
    frame->pts = first;
    return Send(audio, audioStream, frame);
  }
};

void SetUpVideo(AVCodecContext* context, const AviRecipe& recipe) {
  context->width = recipe.width;
  context->height = recipe.height;
  context->pix_fmt = AV_PIX_FMT_BGR24;
  // Time stamps then count pictures.
  context->time_base = {1, recipe.fps};
  context->framerate = {recipe.fps, 1};
}

void SetUpAudio(AVCodecContext* context, const AviRecipe& recipe) {
  context->sample_rate = recipe.sampleRate;
  context->sample_fmt = AV_SAMPLE_FMT_S16;
  av_channel_layout_default(&context->ch_layout, 1);
  // Time stamps then count samples.
  context->time_base = {1, recipe.sampleRate};
}

}  // namespace

Colour PictureColour(const AviRecipe& recipe, bool leftHalf, int index) {
  Colour c = leftHalf ? recipe.left : recipe.right;
  // Blue goes up by 8 per picture and wraps at 256: the right half's 40 becomes 64 in picture 3
  // and 24 in picture 30.
  c.b = static_cast<uint8_t>(c.b + 8 * index);
  return c;
}

std::string WriteAvi(const std::string& path, const AviRecipe& recipe) {
  Writer w;
  if (avformat_alloc_output_context2(&w.format, nullptr, "avi", path.c_str()) < 0) return "no AVI muxer";
  if (recipe.video && !(w.video = w.OpenEncoder(AV_CODEC_ID_RAWVIDEO, SetUpVideo, recipe, w.videoStream)))
    return "no picture encoder";
  if (recipe.audio && !(w.audio = w.OpenEncoder(AV_CODEC_ID_PCM_S16LE, SetUpAudio, recipe, w.audioStream)))
    return "no sound encoder";
  // The encoders, and with them the streams, are set up before the header is written, since the
  // header describes the streams.
  if (avio_open(&w.format->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) return "cannot create " + path;
  if (avformat_write_header(w.format, nullptr) < 0) return "cannot write the header";
  // Picture, then sound, for each frame, so the muxer receives both streams side by side.
  for (int i = 0; i < recipe.frames; ++i) {
    if (recipe.video && !w.WritePicture(recipe, i)) return "cannot write a picture";
    if (recipe.audio && !w.WriteSound(recipe, i)) return "cannot write the sound";
  }
  // Both encoders are flushed before the trailer, so no packet is left inside them.
  if (recipe.video && !w.Send(w.video, w.videoStream, nullptr)) return "cannot finish the pictures";
  if (recipe.audio && !w.Send(w.audio, w.audioStream, nullptr)) return "cannot finish the sound";
  if (av_write_trailer(w.format) < 0) return "cannot finish the file";
  // An empty string means success.
  return "";
}

}  // namespace play_test
