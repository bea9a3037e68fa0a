/*
 * Decodes a file's best video stream and best audio stream with FFmpeg, one frame at a time. Impl
 * owns the demuxer, one packet and one frame that are reused, the picture scaler and the sound
 * resampler; each stream has a Decoder holding its codec context and a finished flag. Next drains
 * ready pictures first, then sound, and only when neither decoder has output does it read another
 * packet and pass it to its stream's decoder. At the end of the file both decoders are told to
 * drain, and Next returns End, or Error if reading stopped on an error. Sound frames yield samples
 * only after SetAudioOutput has succeeded.
 */
#include "talvek/media/media_file.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace plat::media {
namespace {

// Pictures beyond this are taken as damage rather than allocated.
constexpr int kLargestSide = 4096;
// Used when the stream's frame rate cannot be guessed.
constexpr double kDefaultFrameDuration = 1.0 / 15;

std::string FfmpegText(int error) {
  char text[AV_ERROR_MAX_STRING_SIZE] = "";
  av_strerror(error, text, sizeof text);
  return text;
}

// One decoder of one stream: packets in, frames out, and whether it has given its last frame.
struct Decoder {
  AVStream* stream = nullptr;
  AVCodecContext* context = nullptr;
  bool finished = false;

  // avcodec_free_context does nothing for a null context, so a decoder that was never opened is
  // torn down the same way.
  ~Decoder() { avcodec_free_context(&context); }

  bool Open(AVFormatContext* format, AVMediaType type, std::string& error) {
    // A missing stream of this type is not a failure: the decoder stays absent and Present returns
    // false.
    int index = av_find_best_stream(format, type, -1, -1, nullptr, 0);
    if (index < 0) return true;  // no such stream: nothing to open
    const AVCodecParameters* parameters = format->streams[index]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
    if (!codec) {
      error = std::string("no decoder for its ") + av_get_media_type_string(type) + " stream";
      return false;
    }
    context = avcodec_alloc_context3(codec);
    if (!context || avcodec_parameters_to_context(context, parameters) < 0) {
      error = "out of memory";
      return false;
    }
    context->thread_count = 1;
    int result = avcodec_open2(context, codec, nullptr);
    if (result < 0) {
      error = std::string("cannot open its ") + av_get_media_type_string(type) + " decoder (" +
              FfmpegText(result) + ")";
      return false;
    }
    // stream is set only after the decoder has opened.
    stream = format->streams[index];
    return true;
  }

  bool Present() const { return context != nullptr; }

  // A damaged packet is skipped: the pictures around it may still decode.
  void Send(const AVPacket* packet) {
    // A null packet, which ReadPacket sends at the end of the file, tells the decoder to drain.
    if (Present() && !finished) avcodec_send_packet(context, packet);
  }

  // True with a decoded frame; false when none is ready yet or the decoder is done.
  bool Receive(AVFrame* frame) {
    if (!Present() || finished) return false;
    int result = avcodec_receive_frame(context, frame);
    if (result == 0) return true;
    // EAGAIN only means more input is needed. End of stream or any other error marks the decoder
    // finished, so it is not asked again.
    if (result != AVERROR(EAGAIN)) finished = true;
    return false;
  }

  // Converts a stream timestamp to seconds, measured from the stream's start time when it has one.
  // Example: timestamp 3000 with time base 1/1000 and start 1000 gives 2.0.
  double SecondsOf(int64_t timestamp) const {
    double seconds = static_cast<double>(timestamp) * av_q2d(stream->time_base);
    if (stream->start_time != AV_NOPTS_VALUE)
      seconds -= static_cast<double>(stream->start_time) * av_q2d(stream->time_base);
    return seconds;
  }
};

}  // namespace

struct MediaFile::Impl {
  std::string path;
  AVFormatContext* format = nullptr;
  Decoder video;
  Decoder audio;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  SwsContext* scaler = nullptr;
  SwrContext* resampler = nullptr;
  int outputRate = 0;
  int outputChannels = 0;
  double frameDuration = kDefaultFrameDuration;
  // Counts converted pictures; it supplies a time for pictures that carry no timestamp.
  int64_t picturesDecoded = 0;
  // Set once av_read_frame fails; no packets are read after that.
  bool endOfFile = false;
  // Filled by Fail while opening, or by ReadPacket when reading stops on an error other than end
  // of file; Next returns Error when it is not empty.
  std::string error;

  // Each of these free functions accepts null, so an Impl that opened only partly is torn down the
  // same way.
  ~Impl() {
    sws_freeContext(scaler);
    swr_free(&resampler);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avformat_close_input(&format);
  }

  bool Fail(const std::string& what) {
    error = path + ": " + what;
    return false;
  }

  bool Open(const std::string& filePath) {
    path = filePath;
    // A file can name other places to read from (play lists, references); only files are read.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    int result = avformat_open_input(&format, path.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (result < 0) return Fail(FfmpegText(result));
    result = avformat_find_stream_info(format, nullptr);
    if (result < 0) return Fail("cannot read its streams (" + FfmpegText(result) + ")");
    std::string what;
    if (!video.Open(format, AVMEDIA_TYPE_VIDEO, what) || !audio.Open(format, AVMEDIA_TYPE_AUDIO, what))
      return Fail(what);
    if (!video.Present() && !audio.Present()) return Fail("holds neither pictures nor sound");
    if (video.Present()) {
      const AVCodecParameters* parameters = video.stream->codecpar;
      // A size outside 1..kLargestSide rejects the whole file, not only its video.
      if (parameters->width <= 0 || parameters->height <= 0 || parameters->width > kLargestSide ||
          parameters->height > kLargestSide)
        return Fail("its picture size " + std::to_string(parameters->width) + " x " +
                    std::to_string(parameters->height) + " is not usable");
      AVRational rate = av_guess_frame_rate(format, video.stream, nullptr);
      // One picture lasts the inverse of the guessed rate, so 25/1 gives 0.04 s. A rate with a
      // zero or negative part keeps the 1/15 s default.
      if (rate.num > 0 && rate.den > 0) frameDuration = av_q2d(av_inv_q(rate));
    }
    packet = av_packet_alloc();
    frame = av_frame_alloc();
    if (!packet || !frame) return Fail("out of memory");
    return true;
  }

  // An empty or oversized frame returns false, and Next moves on to the next picture. The cached
  // scaler is reused while the size and pixel format stay the same. Output rows are width × 4
  // bytes with no padding.
  bool ConvertPicture(VideoFrame& out) {
    if (frame->width <= 0 || frame->height <= 0 || frame->width > kLargestSide ||
        frame->height > kLargestSide)
      return false;
    scaler = sws_getCachedContext(scaler, frame->width, frame->height,
                                  static_cast<AVPixelFormat>(frame->format), frame->width,
                                  frame->height, AV_PIX_FMT_BGRA, SWS_POINT, nullptr, nullptr, nullptr);
    if (!scaler) return false;
    out.width = frame->width;
    out.height = frame->height;
    out.pixels.resize(static_cast<size_t>(out.width) * out.height * 4);
    uint8_t* planes[4] = {out.pixels.data(), nullptr, nullptr, nullptr};
    int pitches[4] = {out.width * 4, 0, 0, 0};
    sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, pitches);
    int64_t timestamp = frame->best_effort_timestamp;
    // Without a timestamp, the time comes from the count of converted pictures: at 1/25 s each,
    // the fourth picture (count 3) gets 0.12 s.
    out.time = timestamp != AV_NOPTS_VALUE ? video.SecondsOf(timestamp)
                                           : static_cast<double>(picturesDecoded) * frameDuration;
    ++picturesDecoded;
    return true;
  }

  void ConvertSound(std::vector<int16_t>& samples) {
    // Does nothing until SetAudioOutput has made a resampler. The buffer grows by
    // swr_get_out_samples' upper bound, receives interleaved S16 directly, and is then cut back to
    // the frames actually made, so a failed conversion leaves samples as it was.
    if (!resampler || frame->nb_samples <= 0) return;
    int room = swr_get_out_samples(resampler, frame->nb_samples);
    if (room <= 0) return;
    size_t at = samples.size();
    samples.resize(at + static_cast<size_t>(room) * outputChannels);
    uint8_t* out[1] = {reinterpret_cast<uint8_t*>(samples.data() + at)};
    int made = swr_convert(resampler, out, room, const_cast<const uint8_t**>(frame->extended_data),
                           frame->nb_samples);
    samples.resize(at + static_cast<size_t>(made > 0 ? made : 0) * outputChannels);
  }

  // Feeds the decoders one more packet; at the end of the file, tells them to drain.
  bool ReadPacket() {
    // False only when the end was already reached, which tells Next that no more input will come.
    if (endOfFile) return false;
    int result = av_read_frame(format, packet);
    if (result < 0) {
      // A damaged or cut-off file ends where reading stops; what was decoded still plays.
      endOfFile = true;
      video.Send(nullptr);
      audio.Send(nullptr);
      // Reaching the end is not an error. Any other read failure is kept, so Next returns Error
      // after the drained frames.
      if (result != AVERROR_EOF) error = path + ": " + FfmpegText(result);
      return true;
    }
    // Packets of other streams are dropped. The packet is unreferenced after each send so that it
    // can be reused.
    if (video.Present() && packet->stream_index == video.stream->index) video.Send(packet);
    else if (audio.Present() && packet->stream_index == audio.stream->index) audio.Send(packet);
    av_packet_unref(packet);
    return true;
  }
};

MediaFile::MediaFile(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
MediaFile::~MediaFile() = default;

std::unique_ptr<MediaFile> MediaFile::Open(const std::string& path, std::string& error) {
  auto impl = std::make_unique<Impl>();
  // On failure the partly opened Impl is destroyed here, and only its message is passed out.
  if (!impl->Open(path)) {
    error = impl->error;
    return nullptr;
  }
  return std::unique_ptr<MediaFile>(new MediaFile(std::move(impl)));
}

bool MediaFile::HasVideo() const { return impl_->video.Present(); }
bool MediaFile::HasAudio() const { return impl_->audio.Present(); }
// Width and Height come from the stream's parameters, not from decoded frames.
int MediaFile::Width() const { return HasVideo() ? impl_->video.stream->codecpar->width : 0; }
int MediaFile::Height() const { return HasVideo() ? impl_->video.stream->codecpar->height : 0; }
double MediaFile::FrameDuration() const { return impl_->frameDuration; }
int MediaFile::SourceSampleRate() const { return HasAudio() ? impl_->audio.context->sample_rate : 0; }
int MediaFile::SourceChannels() const {
  return HasAudio() ? impl_->audio.context->ch_layout.nb_channels : 0;
}
const std::string& MediaFile::ErrorText() const { return impl_->error; }

bool MediaFile::SetAudioOutput(int sampleRate, int channels) {
  Impl& m = *impl_;
  // Any earlier resampler is freed first, so a failed call leaves no sound conversion and
  // ConvertSound drops the sound.
  swr_free(&m.resampler);
  if (!HasAudio() || sampleRate <= 0 || channels <= 0) return false;
  AVCodecContext* source = m.audio.context;
  AVChannelLayout input{};
  // A source layout of unspecified order is replaced by the default layout for its channel count,
  // so the resampler gets a layout it can use.
  if (source->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
    av_channel_layout_default(&input, source->ch_layout.nb_channels);
  else
    av_channel_layout_copy(&input, &source->ch_layout);
  AVChannelLayout output{};
  av_channel_layout_default(&output, channels);
  // The output is the default layout for `channels`, in interleaved signed 16-bit samples at
  // `sampleRate`.
  int result = swr_alloc_set_opts2(&m.resampler, &output, AV_SAMPLE_FMT_S16, sampleRate, &input,
                                   source->sample_fmt, source->sample_rate, 0, nullptr);
  av_channel_layout_uninit(&input);
  av_channel_layout_uninit(&output);
  if (result < 0 || swr_init(m.resampler) < 0) {
    swr_free(&m.resampler);
    return false;
  }
  m.outputRate = sampleRate;
  m.outputChannels = channels;
  return true;
}

// Pictures come before sound: each ready picture is tried first, then one sound frame, then one
// packet is read, and the loop repeats. A sound frame returns Audio even when it appended no
// samples.
MediaFile::Step MediaFile::Next(VideoFrame& frame, std::vector<int16_t>& samples) {
  Impl& m = *impl_;
  for (;;) {
    while (m.video.Receive(m.frame)) {
      bool converted = m.ConvertPicture(frame);
      av_frame_unref(m.frame);
      if (converted) return Step::Video;
    }
    if (m.audio.Receive(m.frame)) {
      m.ConvertSound(samples);
      av_frame_unref(m.frame);
      return Step::Audio;
    }
    if (m.ReadPacket()) continue;
    bool videoDone = !m.video.Present() || m.video.finished;
    bool audioDone = !m.audio.Present() || m.audio.finished;
    // End or Error is returned only when each decoder is finished or absent.
    if (videoDone && audioDone) return m.error.empty() ? Step::End : Step::Error;
    // The decoders were told to drain; a decoder that still gives nothing is done.
    m.video.finished = m.audio.finished = true;
  }
}

}  // namespace plat::media
