// Tokenizer throughput on a 10 MB definition text, split the way the game reads its definitions
// (hard "\n", soft ", \t", "\r" ignored, ";" and "#" comments, end-of-file character, flags 5):
// the whole text in one call, and line by line after splitting it into lines. Line by line, every
// call takes and frees its blocks; in a program that has nothing else in the allocator's small
// size classes each call then commits and gives back whole pages, so the last benchmark holds one
// block in each of those classes, as a running program does.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "peer_reporter.h"
#include "talvek.h"

namespace {

const std::string& DefinitionText() {
  static const std::string text = [] {
    std::string t;
    int n = 0;
    while (t.size() < 10u * 1024 * 1024) {
      t += "# wall group " + std::to_string(n) + "\r\n";
      t += "t_dzialkoUp, " + std::to_string(n % 320) + ", " + std::to_string(n % 200) +
           ",\t3, sprWybuchBig ; turret on the ceiling\r\n";
      t += "OFCPociskDzialko\t12\t-4\t\"pocisk_uderza\"\r\n";
      t += "   \r\n";
      ++n;
    }
    return t + "\x1A";
  }();
  return text;
}

void BM_TokenizeWholeText(benchmark::State& state) {
  const std::string& text = DefinitionText();
  size_t tokens = 0;
  for (auto _ : state) {
    const char** result = vqeStrTokAlloc(text.c_str(), "\n", ", \t", nullptr, "\r", ";#", "\x1A", 5);
    for (const char** t = result; *t; ++t) ++tokens;
    vqeStrTokFree(result);
  }
  benchmark::DoNotOptimize(tokens);
  state.SetBytesProcessed(state.iterations() * text.size());
}

void TokenizeLines(benchmark::State& state) {
  const std::string& text = DefinitionText();
  const char** lines = vqeStrTokAlloc(text.c_str(), "\n", nullptr, nullptr, "\r", nullptr, "\x1A", 1);
  size_t tokens = 0;
  for (auto _ : state) {
    for (const char** line = lines; *line; ++line) {
      const char** result = vqeStrTokAlloc(*line, ",", " \t", nullptr, "\r", ";#", "\x1A", 5);
      for (const char** t = result; *t; ++t) ++tokens;
      vqeStrTokFree(result);
    }
  }
  vqeStrTokFree(lines);
  benchmark::DoNotOptimize(tokens);
  state.SetBytesProcessed(state.iterations() * text.size());
}

void BM_TokenizeLineByLine(benchmark::State& state) { TokenizeLines(state); }

void BM_TokenizeLineByLineBusyHeap(benchmark::State& state) {
  std::vector<void*> held;
  for (DWORD size = 32; size <= 1024; size += 32) held.push_back(vqesidvqeMemAlloc(size - 4));
  TokenizeLines(state);
  for (void* block : held) vqeMemFree(block);
}

BENCHMARK(BM_TokenizeWholeText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TokenizeLineByLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TokenizeLineByLineBusyHeap)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return talvek::bench::RunWithSummary(argc, argv, [](const talvek::bench::PeerReporter& report) {
    report.PairRates("tokenizer, line by line", "BM_TokenizeLineByLine", "one call",
                     "BM_TokenizeWholeText");
    report.PairRates("tokenizer, line by line, busy heap", "BM_TokenizeLineByLineBusyHeap",
                     "one call", "BM_TokenizeWholeText");
  });
}
