#pragma once
// The console report of a benchmark program, keeping every run's figures so that the program
// can end with its figures beside their peers' (measured in the same run, so a busy machine
// slows both alike). Each pair is printed as one tab-separated "summary" line, which
// bench/run-all gathers into the table at the end of `make bench`:
//   summary <TAB> what <TAB> figure <TAB> peer <TAB> peer's figure <TAB> ratio
// Times are processor time per iteration; the ratio is the peer's time over ours (above 1: ours
// is faster). Rates (bytes per second) give the same ratio as ours over the peer's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace talvek::bench {

class PeerReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.iterations <= 0 || run.error_occurred) continue;
      // Runs are found by their full name, or by their function's name when the full name
      // carries a fixed iteration count.
      for (const std::string& name : {run.benchmark_name(), run.run_name.function_name}) {
        cpuTime_[name] = run.GetAdjustedCPUTime() * Scale(run.time_unit);
        for (const auto& [counter, value] : run.counters)
          counters_[name + "#" + counter] = value.value;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // Seconds of processor time per iteration; 0 when the run is missing.
  double Seconds(const std::string& name) const { return Find(cpuTime_, name); }
  double Counter(const std::string& name, const std::string& counter) const {
    return Find(counters_, name + "#" + counter);
  }
  double BytesPerSecond(const std::string& name) const { return Counter(name, "bytes_per_second"); }

  // Our time beside the peer's.
  void PairTimes(const std::string& what, const std::string& ours, const std::string& peerLabel,
                 const std::string& peer) const {
    double a = Seconds(ours), b = Seconds(peer);
    if (a > 0 && b > 0) PrintSummary(what, FormatTime(a), peerLabel, FormatTime(b), b / a);
  }
  // Our throughput beside the peer's.
  void PairRates(const std::string& what, const std::string& ours, const std::string& peerLabel,
                 const std::string& peer) const {
    double a = BytesPerSecond(ours), b = BytesPerSecond(peer);
    if (a > 0 && b > 0) PrintSummary(what, FormatRate(a), peerLabel, FormatRate(b), a / b);
  }
  // A figure with no peer.
  void Alone(const std::string& what, const std::string& ours) const {
    double a = Seconds(ours);
    if (a > 0) PrintSummary(what, FormatTime(a), "", "", 0);
  }

  static void PrintSummary(const std::string& what, const std::string& figure,
                           const std::string& peerLabel, const std::string& peerFigure,
                           double ratio) {
    char ratioText[32] = "";
    if (ratio > 0) std::snprintf(ratioText, sizeof ratioText, "%.2f", ratio);
    std::printf("summary\t%s\t%s\t%s\t%s\t%s\n", what.c_str(), figure.c_str(), peerLabel.c_str(),
                peerFigure.c_str(), ratioText);
    std::fflush(stdout);
  }

  static std::string FormatTime(double seconds) {
    static const struct {
      double scale;
      const char* unit;
    } kUnits[] = {{1e-9, "ns"}, {1e-6, "us"}, {1e-3, "ms"}, {1, "s"}};
    size_t unit = 0;
    while (unit + 1 < std::size(kUnits) && seconds >= kUnits[unit + 1].scale) ++unit;
    return Format("%.1f %s", seconds / kUnits[unit].scale, kUnits[unit].unit);
  }
  static std::string FormatRate(double bytesPerSecond) {
    return Format("%.1f MB/s", bytesPerSecond / 1e6);
  }

 private:
  static double Scale(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kNanosecond: return 1e-9;
      case benchmark::kMicrosecond: return 1e-6;
      case benchmark::kMillisecond: return 1e-3;
      case benchmark::kSecond: return 1;
    }
    return 1e-9;
  }
  static double Find(const std::map<std::string, double>& figures, const std::string& name) {
    auto found = figures.find(name);
    return found == figures.end() ? 0 : found->second;
  }
  static std::string Format(const char* format, double value, const char* unit = "") {
    char text[48];
    std::snprintf(text, sizeof text, format, value, unit);
    return text;
  }

  std::map<std::string, double> cpuTime_;
  std::map<std::string, double> counters_;  // "run#counter"

};

// The usual main of a benchmark program, with the summary written by `summarise` at the end.
template <class Summarise>
int RunWithSummary(int argc, char** argv, Summarise summarise) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  PeerReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  summarise(reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace talvek::bench
