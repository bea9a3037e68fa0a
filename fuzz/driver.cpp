// A small stand-in for libFuzzer, so that every fuzz target also runs as an ordinary test with
// g++: it replays the seed inputs, then runs a fixed number of random mutations of them from a
// fixed seed. It understands the libFuzzer flags the tests pass (-runs=, -seed=, -max_len=,
// -seed_inputs=) and ignores the others; other arguments are seed files or folders of them.
//
// When an input crashes the target or fails its checks, the input is written to
// "crash-input" in the working folder and in hex to stderr, so it can be replayed by passing
// the file as an argument.
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define TALVEK_FUZZ_DEATH_CALLBACK 1
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

using Bytes = std::vector<uint8_t>;

struct Options {
  unsigned long runs = 20000;
  unsigned long seed = 1;
  size_t maxLength = 4096;
  std::vector<std::string> seedPaths;
};

// The input under test, for the crash report.
const uint8_t* g_current = nullptr;
size_t g_currentSize = 0;

void ReportCurrentInput() {
  if (g_current == nullptr) return;
  if (FILE* file = std::fopen("crash-input", "wb")) {
    std::fwrite(g_current, 1, g_currentSize, file);
    std::fclose(file);
  }
  std::fprintf(stderr, "fuzz driver: failing input (%zu bytes, saved as crash-input):\n",
               g_currentSize);
  for (size_t i = 0; i < g_currentSize; i++) std::fprintf(stderr, "%02x", g_current[i]);
  std::fprintf(stderr, "\n");
}

extern "C" void OnFatalSignal(int signal) {
  ReportCurrentInput();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void InstallCrashReport() {
  for (int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(signal, OnFatalSignal);
#if defined(TALVEK_FUZZ_DEATH_CALLBACK)
  __sanitizer_set_death_callback(ReportCurrentInput);
#endif
}

// Runs one input from an allocation of exactly its size, so that AddressSanitizer catches any
// read past its end.
void RunOne(const Bytes& input) {
  std::unique_ptr<uint8_t[]> copy(new uint8_t[input.size()]);
  if (!input.empty()) std::memcpy(copy.get(), input.data(), input.size());
  g_current = copy.get();
  g_currentSize = input.size();
  LLVMFuzzerTestOneInput(copy.get(), input.size());
  g_current = nullptr;
}

bool ParseNumber(const std::string& arg, const char* flag, unsigned long* value) {
  const size_t length = std::strlen(flag);
  if (arg.compare(0, length, flag) != 0) return false;
  *value = std::strtoul(arg.c_str() + length, nullptr, 10);
  return true;
}

void SplitInto(const std::string& list, std::vector<std::string>* out) {
  size_t start = 0;
  while (start <= list.size()) {
    size_t comma = list.find(',', start);
    if (comma == std::string::npos) comma = list.size();
    if (comma > start) out->push_back(list.substr(start, comma - start));
    start = comma + 1;
  }
}

Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; i++) {
    const std::string arg = argv[i];
    unsigned long number = 0;
    if (ParseNumber(arg, "-runs=", &number)) {
      options.runs = number;
    } else if (ParseNumber(arg, "-seed=", &number)) {
      options.seed = number;
    } else if (ParseNumber(arg, "-max_len=", &number)) {
      options.maxLength = number;
    } else if (arg.rfind("-seed_inputs=", 0) == 0) {
      SplitInto(arg.substr(std::strlen("-seed_inputs=")), &options.seedPaths);
    } else if (arg.empty() || arg[0] != '-') {
      options.seedPaths.push_back(arg);
    }
  }
  return options;
}

Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<Bytes> LoadSeeds(const std::vector<std::string>& paths) {
  std::vector<Bytes> seeds;
  for (const std::string& path : paths) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
      std::vector<std::filesystem::path> files;
      for (const auto& entry : std::filesystem::directory_iterator(path)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
      }
      std::sort(files.begin(), files.end());  // the same order on every machine
      for (const auto& file : files) seeds.push_back(ReadFile(file));
    } else if (std::filesystem::is_regular_file(path, error)) {
      seeds.push_back(ReadFile(path));
    } else {
      std::fprintf(stderr, "fuzz driver: no seed file or folder %s\n", path.c_str());
      std::exit(2);
    }
  }
  return seeds;
}

class Mutator {
 public:
  Mutator(unsigned long seed, size_t maxLength) : m_random(seed), m_maxLength(maxLength) {}

  Bytes Mutate(Bytes data, const std::vector<Bytes>& pool) {
    const int steps = 1 + static_cast<int>(Below(4));
    for (int i = 0; i < steps; i++) MutateOnce(data, pool);
    if (data.size() > m_maxLength) data.resize(m_maxLength);
    return data;
  }
  size_t Below(size_t limit) { return limit == 0 ? 0 : static_cast<size_t>(m_random() % limit); }

 private:
  uint8_t RandomByte() { return static_cast<uint8_t>(m_random()); }

  // Values that sit on edges: zero, one, all bits set, the sign bit.
  uint32_t Interesting() {
    static const uint32_t kValues[] = {
        0, 1, 2, 3, 0x7F, 0x80, 0xFF, 0x100, 0xFFFF, 0x10000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
    return kValues[Below(sizeof kValues / sizeof kValues[0])];
  }

  void MutateOnce(Bytes& data, const std::vector<Bytes>& pool) {
    const size_t at = Below(data.size() + 1);
    switch (Below(9)) {
      case 0:
        if (!data.empty()) data[Below(data.size())] ^= static_cast<uint8_t>(1u << Below(8));
        break;
      case 1:
        if (!data.empty()) data[Below(data.size())] = RandomByte();
        break;
      case 2: {
        Bytes insert(1 + Below(8));
        for (auto& byte : insert) byte = RandomByte();
        data.insert(data.begin() + static_cast<long>(at), insert.begin(), insert.end());
        break;
      }
      case 3:
        if (at < data.size()) {
          size_t count = 1 + Below(std::min<size_t>(data.size() - at, 16));
          data.erase(data.begin() + static_cast<long>(at),
                     data.begin() + static_cast<long>(at + count));
        }
        break;
      case 4:
        if (!data.empty()) {  // copy a piece of the data to another place
          size_t from = Below(data.size());
          size_t count = 1 + Below(std::min<size_t>(data.size() - from, 64));
          Bytes piece(data.begin() + static_cast<long>(from),
                      data.begin() + static_cast<long>(from + count));
          data.insert(data.begin() + static_cast<long>(at), piece.begin(), piece.end());
        }
        break;
      case 5: data.resize(Below(data.size() + 1)); break;
      case 6:
        for (size_t i = Below(16) + 1; i > 0; i--) data.push_back(RandomByte());
        break;
      case 7:
        if (!pool.empty()) {  // splice with the tail of another input
          const Bytes& other = pool[Below(pool.size())];
          size_t from = Below(other.size() + 1);
          data.resize(at);
          data.insert(data.end(), other.begin() + static_cast<long>(from), other.end());
        }
        break;
      default:
        if (data.size() >= 4) {  // a 32-bit little-endian edge value, as in length fields
          size_t where = Below(data.size() - 3);
          uint32_t value = Interesting();
          for (int k = 0; k < 4; k++) data[where + k] = static_cast<uint8_t>(value >> (8 * k));
        }
        break;
    }
  }

  std::mt19937_64 m_random;
  size_t m_maxLength;
};

}  // namespace

int main(int argc, char** argv) {
  const Options options = ParseOptions(argc, argv);
  InstallCrashReport();
  std::vector<Bytes> pool = LoadSeeds(options.seedPaths);
  const size_t seedCount = pool.size();
  RunOne({});
  for (const Bytes& seed : pool) RunOne(seed);

  // Some mutants join the pool, so that changes can pile up over the run.
  constexpr size_t kPoolLimit = 512;
  Mutator mutator(options.seed, options.maxLength);
  for (unsigned long run = 0; run < options.runs; run++) {
    const Bytes base = pool.empty() ? Bytes{} : pool[mutator.Below(pool.size())];
    Bytes mutant = mutator.Mutate(base, pool);
    RunOne(mutant);
    if (mutator.Below(8) == 0) {
      if (pool.size() < kPoolLimit) {
        pool.push_back(std::move(mutant));
      } else {
        pool[mutator.Below(pool.size())] = std::move(mutant);
      }
    }
  }
  std::printf("fuzz driver: %zu seeds replayed, %lu mutations run (seed %lu)\n", seedCount,
              options.runs, options.seed);
  return 0;
}
