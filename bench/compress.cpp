// Throughput of the compression methods on a corpus generated here: text, picture-like data and
// random bytes (1 MiB each) and their mix (3 MiB in 64 KiB pieces). Deflate runs side by side
// with plain zlib at the same level, one shot and through the streamed packer, and the program
// ends with the throughput ratios. The packed size of each run is shown as "packed" (a share of
// the input).
#include "talvek/compress.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// 1 MiB pieces cut into 64 KiB chunks give 16 chunks per piece, so the three-way mix is 48 chunks,
// 3 MiB.
constexpr size_t kPieceSize = 1 << 20;
constexpr size_t kMixChunk = 64 << 10;
// The packer's output window; also the input slice size used when streaming decompression.
constexpr size_t kPackerStep = 16384;

// Words of a made-up briefing text, with line breaks now and then.
Bytes MakeText(size_t size) {
  static const char* const kWords[] = {
      "statek", "pocisk",    "wybuch",  "dzialko", "poziom", "gracz", "klucz", "brama", "pilot",
      "mnich",  "generator", "wyjscie", "zniszcz", "uratuj", "uwaga", "wrog",  "baza",  "i",
      "w",      "na",        "z",       "do",      "nie",    "jest",  "oraz"};
  // A fixed seed (1 here, 2 and 3 in the other generators) makes the corpus identical on every
  // run, so sizes and rates compare across runs.
  std::mt19937 random(1);
  std::string text;
  while (text.size() < size) {
    // One of the 25 words, picked by modulo; roughly one word in 11 is followed by ".\r\n" instead
    // of a space.
    text += kWords[random() % (sizeof kWords / sizeof kWords[0])];
    text += random() % 11 == 0 ? ".\r\n" : " ";
  }
  // Truncates to the exact size, possibly mid-word.
  text.resize(size);
  return Bytes(text.begin(), text.end());
}

// A 320-pixel-wide sheet of palettised sprites: transparent background, shaded round shapes with
// outlines, and a little dithering.
Bytes MakePicture(size_t size) {
  std::mt19937 random(2);
  Bytes picture(size, 0);
  // For 1 MiB: 1048576 / 320 = 3276 rows, which hold 102 bands of 32-row sprites, 10 sprites each;
  // the last 12 rows and the 256 trailing bytes stay 0.
  const size_t rows = size / 320;
  for (size_t top = 0; top + 32 <= rows; top += 32) {
    for (size_t left = 0; left + 32 <= 320; left += 32) {
      // One of 12 palette bands of 16 entries (0 to 176); adding a shade of 0 to 15 keeps every
      // value below 192.
      const int ramp = 16 * static_cast<int>(random() % 12);
      // Radius 8 to 14 pixels around the centre (15.5, 15.5).
      const double radius = 8 + random() % 7;
      for (int y = 0; y < 32; y++) {
        for (int x = 0; x < 32; x++) {
          const double dx = x - 15.5;
          const double dy = y - 15.5;
          const double distance = std::sqrt(dx * dx + dy * dy);
          // Pixels more than one pixel outside the radius stay 0, the background.
          if (distance > radius + 1) continue;
          // The one-pixel ring beyond the radius gets shade 0 (the band's base, an outline);
          // inside, shade runs from 15 near the centre down to 3 at the edge, where distance * 12
          // / radius reaches 12.
          int shade = distance > radius ? 0 : 15 - static_cast<int>(distance * 12 / radius);
          // On checkerboard pixels, one chance in four lowers the shade by one.
          if ((x + y) % 2 == 0 && shade > 0 && random() % 4 == 0) shade--;
          picture[(top + y) * 320 + left + x] = static_cast<uint8_t>(ramp + shade);
        }
      }
    }
  }
  return picture;
}

Bytes MakeRandom(size_t size) {
  std::mt19937 random(3);
  Bytes data(size);
  // Keeps the low 8 bits of each 32-bit output.
  for (auto& byte : data) byte = static_cast<uint8_t>(random());
  return data;
}

Bytes MakeMix(const Bytes& text, const Bytes& picture, const Bytes& noise) {
  Bytes mix;
  // For each 64 KiB offset, appends that chunk of text, picture and noise in turn; each input must
  // be at least kPieceSize long.
  for (size_t at = 0; at < kPieceSize; at += kMixChunk) {
    for (const Bytes* part : {&text, &picture, &noise}) {
      mix.insert(mix.end(), part->begin() + static_cast<long>(at),
                 part->begin() + static_cast<long>(at + kMixChunk));
    }
  }
  return mix;
}

struct Corpus {
  const char* name;
  Bytes data;
};

const std::vector<Corpus>& Corpora() {
  // Built once on first use and kept for the program's life, so the pointers to corpus data handed
  // to registered benchmarks stay valid.
  static const std::vector<Corpus> corpora = [] {
    Bytes text = MakeText(kPieceSize);
    Bytes picture = MakePicture(kPieceSize);
    Bytes noise = MakeRandom(kPieceSize);
    Bytes mix = MakeMix(text, picture, noise);
    return std::vector<Corpus>{
        {"text", text}, {"picture", picture}, {"random", noise}, {"mixed", mix}};
  }();
  return corpora;
}

// Relies on "mixed" being the last corpus listed.
const Bytes& Mixed() { return Corpora().back().data; }

// Output room of twice the input plus 1 KiB, so methods that expand incompressible data still fit;
// 1 MiB gets 2098176 bytes.
size_t Room(size_t size) { return size * 2 + 1024; }

void Finish(benchmark::State& state, size_t inputSize, size_t packedSize) {
  // Counts input bytes, so the reported rate is of uncompressed data in every direction.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * inputSize));
  // Packed size as a share of the input; 0.5 means half the size.
  state.counters["packed"] = static_cast<double>(packedSize) / static_cast<double>(inputSize);
}

Bytes Pack(vqeCompressFunction compress, const Bytes& data, int level) {
  Bytes packed(Room(data.size()));
  int size = compress(packed.data(), static_cast<DWORD>(packed.size()), data.data(),
                      static_cast<DWORD>(data.size()), level);
  // A negative return is a failure and yields an empty result.
  packed.resize(size < 0 ? 0 : size);
  return packed;
}

void Compress(benchmark::State& state, vqeCompressFunction compress, const Bytes* data, int level) {
  Bytes packed(Room(data->size()));
  int size = 0;
  // The same output buffer is reused each iteration; only the last call's size is checked
  // afterwards.
  for (auto _ : state) {
    size = compress(packed.data(), static_cast<DWORD>(packed.size()), data->data(),
                    static_cast<DWORD>(data->size()), level);
    benchmark::DoNotOptimize(size);
  }
  if (size < 0) state.SkipWithError("compression failed");
  Finish(state, data->size(), static_cast<size_t>(size));
}

void Decompress(benchmark::State& state, vqeCompressFunction compress,
                vqeDecompressFunction decompress, const Bytes* data, int level) {
  // Packed once outside the loop, so only decompression is timed.
  const Bytes packed = Pack(compress, *data, level);
  Bytes out(data->size());
  int size = 0;
  for (auto _ : state) {
    size = decompress(out.data(), static_cast<DWORD>(out.size()), packed.data(),
                      static_cast<DWORD>(packed.size()));
    benchmark::DoNotOptimize(size);
  }
  // Checks the returned length and the bytes after the last iteration.
  if (size != static_cast<int>(data->size()) || out != *data)
    state.SkipWithError("round trip failed");
  Finish(state, data->size(), packed.size());
}

// Plain zlib at the same level, for comparison.
void ZlibCompress(benchmark::State& state, int zlibLevel) {
  const Bytes& data = Mixed();
  // compressBound is zlib's worst-case output size for this input.
  Bytes packed(compressBound(static_cast<uLong>(data.size())));
  uLongf size = 0;
  for (auto _ : state) {
    // compress2 overwrites size with the packed length, so the capacity is restored before each
    // call.
    size = static_cast<uLongf>(packed.size());
    int rc =
        compress2(packed.data(), &size, data.data(), static_cast<uLong>(data.size()), zlibLevel);
    benchmark::DoNotOptimize(rc);
  }
  Finish(state, data.size(), size);
}

void ZlibDecompress(benchmark::State& state, int zlibLevel) {
  const Bytes& data = Mixed();
  Bytes packed(compressBound(static_cast<uLong>(data.size())));
  uLongf packedSize = static_cast<uLongf>(packed.size());
  compress2(packed.data(), &packedSize, data.data(), static_cast<uLong>(data.size()), zlibLevel);
  Bytes out(data.size());
  for (auto _ : state) {
    // uncompress also takes size as capacity in and length out, hence the reset.
    uLongf size = static_cast<uLongf>(out.size());
    int rc = uncompress(out.data(), &size, packed.data(), packedSize);
    benchmark::DoNotOptimize(rc);
  }
  Finish(state, data.size(), packedSize);
}

// The streamed packer the way volumes drive it: 16 KiB of output at a time.
size_t PackStreamed(const Bytes& data, int levelIndex, Bytes& sink) {
  // levelIndex is the engine's level index, not a zlib level; kZlibLevelOfIndex relates the two.
  vqeCPacker packer(vqeCPacker::MODE_COMPRESS, levelIndex);
  uint8_t buffer[kPackerStep];
  size_t total = 0;
  auto drain = [&] {
    // Process counts m_dwOutAvail down as it writes, so the difference is the bytes produced; they
    // go into sink at total, which must have room for the whole stream (Room).
    size_t used = kPackerStep - packer.m_dwOutAvail;
    std::copy(buffer, buffer + used, sink.begin() + static_cast<long>(total));
    total += used;
    // Gives the packer a fresh empty window for its next call.
    packer.m_lpOut = buffer;
    packer.m_dwOutAvail = kPackerStep;
  };
  packer.m_lpOut = buffer;
  packer.m_dwOutAvail = kPackerStep;
  // The whole input is supplied at once; only output is streamed.
  packer.m_lpIn = data.data();
  packer.m_dwInAvail = static_cast<DWORD>(data.size());
  while (packer.Process() == VQE_PACK_OUTPUT_FULL) drain();
  while (packer.Process() == VQE_PACK_OUTPUT_FULL) drain();
  // Collects the bytes of the last call, which stopped without filling the window.
  drain();
  return total;
}

void PackerCompress(benchmark::State& state, int levelIndex) {
  const Bytes& data = Mixed();
  Bytes sink(Room(data.size()));
  size_t size = 0;
  for (auto _ : state) {
    size = PackStreamed(data, levelIndex, sink);
    benchmark::DoNotOptimize(size);
  }
  Finish(state, data.size(), size);
}

void PackerDecompress(benchmark::State& state, int levelIndex) {
  const Bytes& data = Mixed();
  Bytes packed(Room(data.size()));
  // The sink is sized by Room and then shrunk to the stream's real length.
  packed.resize(PackStreamed(data, levelIndex, packed));
  Bytes out(data.size());
  for (auto _ : state) {
    vqeCPacker packer(vqeCPacker::MODE_DECOMPRESS, 0);
    packer.m_lpOut = out.data();
    packer.m_dwOutAvail = static_cast<DWORD>(out.size());
    size_t fed = 0;
    // Each time the packer asks for input it gets the next slice of up to 16 KiB; the loop ends on
    // any other status or once everything is fed.
    while (packer.Process() == VQE_PACK_NEED_INPUT && fed < packed.size()) {
      packer.m_lpIn = packed.data() + fed;
      packer.m_dwInAvail = static_cast<DWORD>(std::min(kPackerStep, packed.size() - fed));
      fed += packer.m_dwInAvail;
    }
  }
  if (out != data) state.SkipWithError("round trip failed");
  Finish(state, data.size(), packed.size());
}

struct Method {
  const char* name;
  vqeCompressFunction compress;
  vqeDecompressFunction decompress;
};

void RegisterMethods() {
  // Four methods times four corpora, each with a compress and a decompress run: 32 benchmarks, all
  // at level 0.
  const Method methods[] = {{"LZSS", vqeCompressLZSS, vqeDecompressLZSS},
                            {"LZARI", vqeCompressLZARI, vqeDecompressLZARI},
                            {"LZHUF", vqeCompressLZHUF, vqeDecompressLZHUF},
                            {"RLE8", vqeCompressRLE8, vqeDecompressRLE8}};
  for (const Method& m : methods) {
    for (const Corpus& corpus : Corpora()) {
      const std::string tail = std::string(m.name) + "/" + corpus.name;
      benchmark::RegisterBenchmark(("compress/" + tail).c_str(), Compress, m.compress, &corpus.data,
                                   0)
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(("decompress/" + tail).c_str(), Decompress, m.compress,
                                   m.decompress, &corpus.data, 0)
          ->Unit(benchmark::kMillisecond);
    }
  }
}

// Engine level index to zlib level for the comparison; index 3 maps to Z_DEFAULT_COMPRESSION,
// which zlib treats as 6.
const int kZlibLevelOfIndex[VQE_DEFLATE_LEVEL_COUNT] = {0, 1, 3, Z_DEFAULT_COMPRESSION, 8, 9};

void RegisterDeflate() {
  // Levels 1, 3 and 5 pair with zlib levels 1, default and 9.
  for (int index : {1, 3, 5}) {
    const std::string level = "/level" + std::to_string(index);
    const int zlibLevel = kZlibLevelOfIndex[index];
    // Six runs per level (one-shot method, streamed packer, zlib, each way); the names must match
    // the ones Finalize rebuilds.
    benchmark::RegisterBenchmark(("Deflate/compress/method" + level).c_str(), Compress,
                                 vqeCompressDeflate, &Mixed(), index)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Deflate/compress/packer" + level).c_str(), PackerCompress, index)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Deflate/compress/zlib" + level).c_str(), ZlibCompress, zlibLevel)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Deflate/decompress/method" + level).c_str(), Decompress,
                                 vqeCompressDeflate, vqeDecompressDeflate, &Mixed(), index)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Deflate/decompress/packer" + level).c_str(), PackerDecompress,
                                 index)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Deflate/decompress/zlib" + level).c_str(), ZlibDecompress,
                                 zlibLevel)
        ->Unit(benchmark::kMillisecond);
  }
}

// Keeps every run's throughput and, at the end, prints the engine's Deflate against plain zlib.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // The counter that SetBytesProcessed produces; a later run of the same name overwrites the
      // stored rate.
      auto rate = run.counters.find("bytes_per_second");
      if (rate != run.counters.end()) m_rates[run.benchmark_name()] = rate->second.value;
    }
    // Forwarding keeps the normal console table unchanged.
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf(
        "\nDeflate on the mixed corpus, MB/s (ratio: engine / plain zlib at the same level)\n");
    for (const char* direction : {"compress", "decompress"}) {
      for (int index : {1, 3, 5}) {
        const std::string level = "/level" + std::to_string(index);
        const std::string base = std::string("Deflate/") + direction + "/";
        const double zlib = Rate(base + "zlib" + level);
        const double method = Rate(base + "method" + level);
        const double packer = Rate(base + "packer" + level);
        // Skips a level whose zlib run did not execute, for example when filtered out, so nothing
        // divides by zero; a missing method or packer run shows as 0.
        if (zlib <= 0) continue;
        std::printf(
            "  %-10s level index %d: zlib %7.1f  one-shot %7.1f (%.3f)  packer %7.1f (%.3f)\n",
            direction, index, zlib / 1e6, method / 1e6, method / zlib, packer / 1e6, packer / zlib);
      }
    }
  }

 private:
  double Rate(const std::string& name) const {
    auto found = m_rates.find(name);
    return found == m_rates.end() ? 0 : found->second;
  }

  std::map<std::string, double> m_rates;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Exits with 1 when flags remain that the library did not recognise.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Registration has to precede RunSpecifiedBenchmarks, which runs the benchmarks in registration
  // order.
  RegisterMethods();
  RegisterDeflate();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
