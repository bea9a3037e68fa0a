// Packing and unpacking a mixed corpus through volumes against plain zlib at the same level, in
// the same program. The corpus (text, palettised pictures and random bytes, 36 MiB in files of
// 16 KiB to 1 MiB) is generated here into the sandbox. Both sides read their input from files
// and write one output file; unpacking reads every file back into memory, the volume through the
// mounted-volume file class as programs do. The program ends with the throughputs (bytes per
// second of processor time, steadier than wall time on a shared machine) and the ratios.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "peer_reporter.h"
#include "talvek/plat/fs.h"
#include "talvek/volfile.h"
#include "talvek/volume.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The corpus folder, the volume and the zlib output all live under the working directory and are
// rewritten on each run.
constexpr char kCorpus[] = "corpus";
constexpr char kVolume[] = "bench.vol";
constexpr char kZlibFile[] = "bench.zlib";

// name is the entry name inside the volume, with a backslash between kind and file, as in
// text\text0.dat. path is the same file on disk, corpus/text0.dat, and size is its byte count.
struct CorpusFile {
  std::string name;  // entry name
  std::string path;  // on disk
  size_t size;
};

Bytes MakeText(size_t size, std::mt19937& random) {
  static const char* const kWords[] = {"statek", "pocisk", "wybuch", "dzialko", "poziom", "gracz",
                                       "klucz",  "brama",  "pilot",  "mnich",   "baza",   "wrog",
                                       "t_dzialkoUp", "sprWybuchBig", "12", "40", "3", "\t"};
  Bytes text;
  // Words are picked uniformly; one in nine is followed by a newline, the rest by a space. The
  // last word may overshoot, so the text is then cut to exactly size bytes.
  while (text.size() < size) {
    const char* word = kWords[random() % (sizeof kWords / sizeof kWords[0])];
    text.insert(text.end(), word, word + std::char_traits<char>::length(word));
    text.push_back(random() % 9 == 0 ? '\n' : ' ');
  }
  text.resize(size);
  return text;
}

// A 320-pixel-wide sheet of shaded round sprites on a transparent background, lightly dithered.
Bytes MakePicture(size_t size, std::mt19937& random) {
  Bytes picture(size, 0);
  // Only whole 32x32 cells are drawn, so leftover rows and columns stay 0. A 16 KiB file has 16384
  // / 320 = 51 rows, room for one band of ten sprites.
  const size_t rows = size / 320;
  for (size_t top = 0; top + 32 <= rows; top += 32) {
    for (size_t left = 0; left + 32 <= 320; left += 32) {
      // Each sprite takes one of twelve 16-colour ramps, starting at 0, 16 and so on up to 176,
      // and a radius of 8 to 14.
      const int ramp = 16 * static_cast<int>(random() % 12);
      const double radius = 8 + random() % 7;
      for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
          const double distance = std::hypot(x - 15.5, y - 15.5);
          if (distance > radius + 1) continue;
          // Shade runs from 15 at the centre down to about 3 at the rim. A one-pixel ring just
          // outside the radius gets shade 0, the ramp's base colour. With radius 10, a pixel 5
          // away gets 15 - 6 = 9.
          int shade = distance > radius ? 0 : 15 - static_cast<int>(distance * 12 / radius);
          // Dithering lowers the shade by one on checkerboard pixels, one time in four, and never
          // below 0.
          if ((x + y) % 2 == 0 && shade > 0 && random() % 4 == 0) --shade;
          picture[(top + y) * 320 + left + x] = static_cast<uint8_t>(ramp + shade);
        }
      }
    }
  }
  return picture;
}

Bytes MakeRandom(size_t size, std::mt19937& random) {
  Bytes data(size);
  // Each byte is the low eight bits of one generator output.
  for (uint8_t& byte : data) byte = static_cast<uint8_t>(random());
  return data;
}

void WriteWhole(const std::string& path, const Bytes& bytes) {
  plat::fs::File file;
  plat::fs::OpenMode mode;
  mode.write = true;
  mode.disposition = plat::fs::Disposition::CreateAlways;
  DWORD done = 0;
  // A failure is reported but not fatal; the corpus entry is still listed by the caller.
  if (!file.Open(path, mode) || !file.Write(bytes.data(), static_cast<DWORD>(bytes.size()), done))
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
}

Bytes ReadWhole(const std::string& path) {
  plat::fs::File file;
  uint64_t length = 0;
  Bytes bytes;
  // The result is empty when the file cannot be opened or sized.
  if (!file.Open(path, plat::fs::OpenMode()) || !file.Length(length)) return bytes;
  bytes.resize(length);
  DWORD done = 0;
  file.Read(bytes.data(), static_cast<DWORD>(length), done);
  // Trimmed to the bytes the read actually returned.
  bytes.resize(done);
  return bytes;
}

// 36 MiB: 14 MiB of text, 14 MiB of pictures, 8 MiB of random bytes.
const std::vector<CorpusFile>& Corpus() {
  // Built once, on the first call. main calls this before registering, so writing the files is
  // never timed, and later calls return the same list.
  static const std::vector<CorpusFile> files = [] {
    std::vector<CorpusFile> made;
    // A fixed seed makes the same corpus, both sizes and contents, on every run.
    std::mt19937 random(20);
    plat::fs::CreateDirectoryTree(kCorpus);
    struct Kind {
      const char* name;
      size_t total;
      Bytes (*make)(size_t, std::mt19937&);
    };
    const Kind kinds[] = {{"text", 14u << 20, MakeText},
                          {"picture", 14u << 20, MakePicture},
                          {"random", 8u << 20, MakeRandom}};
    for (const Kind& kind : kinds) {
      for (size_t done = 0, n = 0; done < kind.total; ++n) {
        // File sizes are 16 KiB shifted left by 0 to 6, so 16 KiB to 1 MiB. The last file of a
        // kind takes what remains of its total, so each kind adds up exactly.
        size_t size = std::min<size_t>(kind.total - done, (16u << 10) << (random() % 7));
        std::string name = std::string(kind.name) + "\\" + kind.name + std::to_string(n) + ".dat";
        std::string path = std::string(kCorpus) + "/" + kind.name + std::to_string(n) + ".dat";
        WriteWhole(path, kind.make(size, random));
        made.push_back(CorpusFile{name, path, size});
        done += size;
      }
    }
    return made;
  }();
  return files;
}

// The sum of all file sizes: 36 MiB from the three totals.
size_t CorpusBytes() {
  size_t total = 0;
  for (const CorpusFile& file : Corpus()) total += file.size;
  return total;
}

// Pack type 1 maps to zlib level 1, type 3 to level 9, and anything else to zlib's default. The
// program registers types 1 and 2.
int ZlibLevelOf(int packType) {
  return packType == 1 ? 1 : packType == 3 ? 9 : Z_DEFAULT_COMPRESSION;
}

void PackVolume(int packType) {
  plat::fs::DeleteFile(kVolume);  // a fresh file: truncating a full one makes ext4 flush it
  vqeCVolume volume;
  volume.Open(kVolume, vqeCVolume::kCreate, packType);
  for (const CorpusFile& file : Corpus()) volume.FilePack(file.name.c_str(), file.path.c_str());
  volume.Close();
}

// What a volume does with plain zlib: every file read, deflated in one call and appended to one
// output file. The offsets and sizes are kept for unpacking.
struct ZlibPacked {
  std::vector<uint64_t> offsets;
  std::vector<uLongf> sizes;
};

ZlibPacked PackZlib(int packType) {
  plat::fs::DeleteFile(kZlibFile);
  plat::fs::File out;
  plat::fs::OpenMode mode;
  mode.write = true;
  mode.disposition = plat::fs::Disposition::CreateAlways;
  out.Open(kZlibFile, mode);
  ZlibPacked packed;
  uint64_t offset = 0;
  Bytes buffer;
  for (const CorpusFile& file : Corpus()) {
    Bytes data = ReadWhole(file.path);
    // compressBound sizes the buffer so that one compress2 call fits the whole file.
    buffer.resize(compressBound(static_cast<uLong>(data.size())));
    uLongf size = static_cast<uLongf>(buffer.size());
    compress2(buffer.data(), &size, data.data(), static_cast<uLong>(data.size()),
              ZlibLevelOf(packType));
    DWORD done = 0;
    out.Write(buffer.data(), static_cast<DWORD>(size), done);
    // Each file's offset is the sum of the packed sizes before it, so unpacking can seek straight
    // to it.
    packed.offsets.push_back(offset);
    packed.sizes.push_back(size);
    offset += size;
  }
  return packed;
}

// Throughput counts the uncompressed corpus once per iteration, for both packing and unpacking.
// packed is the output size as a fraction of the corpus: 15 MiB out of 36 MiB gives about 0.42.
void Finish(benchmark::State& state, uint64_t packedBytes) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * CorpusBytes()));
  state.counters["packed"] = static_cast<double>(packedBytes) / static_cast<double>(CorpusBytes());
}

uint64_t FileSize(const char* path) {
  plat::fs::FileInfo info;
  // Returns 0 when the file cannot be queried, and the packed-size summary then skips the pair.
  return plat::fs::GetFileInfo(path, info) ? info.size : 0;
}

void VolumePack(benchmark::State& state, int packType) {
  // Each iteration packs the whole corpus again into a fresh volume, and the size recorded is the
  // last one's.
  for (auto _ : state) PackVolume(packType);
  Finish(state, FileSize(kVolume));
}

void ZlibPack(benchmark::State& state, int packType) {
  // The offsets and sizes returned are not needed here; only the output file's size is recorded.
  for (auto _ : state) PackZlib(packType);
  Finish(state, FileSize(kZlibFile));
}

void VolumeUnpack(benchmark::State& state, int packType) {
  // Packing and mounting happen once, before the timed loop.
  PackVolume(packType);
  if (!vqeCVolFile::Mount(kVolume)) {
    state.SkipWithError("the volume does not mount");
    return;
  }
  // 1 MiB holds the largest corpus file.
  Bytes buffer(1u << 20);
  bool intact = true;
  for (auto _ : state) {
    for (const CorpusFile& file : Corpus()) {
      vqeCVolFile in(file.name.c_str(), CFile::modeRead);
      // Once one file fails, intact stays false. A read counts only if it comes from inside the
      // volume and returns the file's full size.
      intact = intact && in.IsInVolume() &&
               in.Read(buffer.data(), static_cast<UINT>(file.size)) == file.size;
    }
  }
  // The volume is dismounted before any error is raised, so a failed run still leaves it
  // unmounted.
  vqeCVolFile::Dismount(kVolume);
  if (!intact) state.SkipWithError("a file did not come back whole");
  Finish(state, FileSize(kVolume));
}

void ZlibUnpack(benchmark::State& state, int packType) {
  // Packed once before timing; the offsets and sizes drive the reads below.
  ZlibPacked packed = PackZlib(packType);
  Bytes input, buffer(1u << 20);
  bool intact = true;
  for (auto _ : state) {
    plat::fs::File in;
    // The output file is reopened on each iteration, much as the volume side opens each file.
    in.Open(kZlibFile, plat::fs::OpenMode());
    for (size_t i = 0; i < Corpus().size(); ++i) {
      input.resize(packed.sizes[i]);
      DWORD done = 0;
      in.Seek(static_cast<int64_t>(packed.offsets[i]), plat::fs::Origin::Begin);
      in.Read(input.data(), static_cast<DWORD>(input.size()), done);
      uLongf size = static_cast<uLongf>(buffer.size());
      // A file counts as whole only if inflate succeeds and gives back exactly its original size.
      intact = intact && uncompress(buffer.data(), &size, input.data(), packed.sizes[i]) == Z_OK &&
               size == Corpus()[i].size;
    }
  }
  if (!intact) state.SkipWithError("a file did not come back whole");
  Finish(state, FileSize(kZlibFile));
}

// Packed sizes as a share of the corpus, volume beside plain zlib (ratio: zlib's over ours).
void SummarisePackedSize(const talvek::bench::PeerReporter& report, const std::string& tail) {
  // The counters come from the pack runs, and either is 0 when its run is missing.
  double ours = report.Counter("volume/pack" + tail, "packed");
  double zlib = report.Counter("zlib/pack" + tail, "packed");
  if (ours <= 0 || zlib <= 0) return;
  auto percent = [](double share) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f %%", share * 100);
    return std::string(text);
  };
  // The ratio is zlib's share over ours, so above 1 means the volume packed smaller. A share of
  // 0.4123 prints as 41.23 %.
  talvek::bench::PeerReporter::PrintSummary("volume packed size" + tail, percent(ours), "zlib",
                                            percent(zlib), zlib / ours);
}

void Summarise(const talvek::bench::PeerReporter& report) {
  // Prints the corpus size in MiB, 36.0 with the totals above.
  std::printf("mixed corpus of %.1f MiB\n", static_cast<double>(CorpusBytes()) / (1 << 20));
  // These names must match those in Register exactly, or the reporter returns 0 and the pair is
  // left out.
  for (int type : {1, 2}) {
    const std::string tail = "/type" + std::to_string(type);
    report.PairRates("volume pack" + tail, "volume/pack" + tail, "zlib deflate", "zlib/pack" + tail);
    SummarisePackedSize(report, tail);
    report.PairRates("volume unpack" + tail, "volume/unpack" + tail, "zlib inflate",
                     "zlib/unpack" + tail);
  }
}

void Register() {
  for (int type : {1, 2}) {
    const std::string tail = "/type" + std::to_string(type);
    benchmark::RegisterBenchmark(("zlib/pack" + tail).c_str(), ZlibPack, type)
        ->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RegisterBenchmark(("volume/pack" + tail).c_str(), VolumePack, type)
        ->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RegisterBenchmark(("zlib/unpack" + tail).c_str(), ZlibUnpack, type)
        ->Unit(benchmark::kMillisecond)->Iterations(5);
    benchmark::RegisterBenchmark(("volume/unpack" + tail).c_str(), VolumeUnpack, type)
        ->Unit(benchmark::kMillisecond)->Iterations(5);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Corpus();  // generated before anything is timed
  // Registration comes after Initialize, which has already taken the benchmark flags out of argv.
  Register();
  talvek::bench::PeerReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  Summarise(reporter);
  benchmark::Shutdown();
  return 0;
}
