// assetgen: generates the game's pictures, fonts, sounds, music, bitmaps and logo video.
//   assetgen --out DIR [--seed N] [--only CATEGORY,...] [--job NAME,...] [--threads N]
//   assetgen --contact ASSETS_DIR OUT_DIR
//   assetgen --preview ASSETS_DIR SPRITE ZOOM OUT.png
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "contact/contact.h"
#include "core/jobs.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// contactAssets and contactOut are shared by --contact and --preview; out is used only by
// generation.
struct Options {
  fs::path out;
  uint64_t seed = 1997;
  std::set<std::string> only, jobNames;
  unsigned threads = 2;
  fs::path contactAssets, contactOut;
  std::string previewName;
  int previewZoom = 4;
};

// Exits with 2 for usage problems, while failures during work make main return 1.
[[noreturn]] void usage(const std::string& problem) {
  std::fprintf(stderr,
               "assetgen: %s\nusage: assetgen --out DIR [--seed N] [--only CATEGORY,...] [--job NAME,...] [--threads N]\n"
               "       assetgen --contact ASSETS_DIR OUT_DIR\n",
               problem.c_str());
  std::exit(2);
}

// Empty pieces are dropped: "a,,b," gives {a, b}, and an empty string gives an empty set.
std::set<std::string> splitList(const std::string& text) {
  std::set<std::string> out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) out.insert(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

uint64_t number(const std::string& option, const std::string& text) {
  size_t used = 0;
  uint64_t v = 0;
  try {
    v = std::stoull(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  // Rejects both text that fails to parse (used stays 0) and text with trailing characters, such
  // as "12x" where used is 2.
  if (used == 0 || used != text.size()) usage(option + " needs a whole number, not \"" + text + "\"");
  return v;
}

// Options may repeat, with the later value winning; --threads is clamped to 1..64 and the preview
// zoom to 1..16.
Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Consumes the next argument, so each option's values are read in the order listed on the
    // command line.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) usage(a + " needs a value");
      return argv[++i];
    };
    if (a == "--out") o.out = value();
    else if (a == "--seed") o.seed = number(a, value());
    else if (a == "--only") o.only = splitList(value());
    else if (a == "--job") o.jobNames = splitList(value());
    else if (a == "--threads") o.threads = static_cast<unsigned>(std::max<uint64_t>(1, std::min<uint64_t>(64, number(a, value()))));
    else if (a == "--contact") {
      o.contactAssets = value();
      o.contactOut = value();
    } else if (a == "--preview") {
      o.contactAssets = value();
      o.previewName = value();
      o.previewZoom = static_cast<int>(std::max<uint64_t>(1, std::min<uint64_t>(16, number(a, value()))));
      o.contactOut = value();
    } else usage("unknown argument " + a);
  }
  if (o.out.empty() && o.contactAssets.empty()) usage("nothing to do");
  return o;
}

// With --only and --job both given, a job is kept if either selects it.
JobList collectJobs(const std::set<std::string>& only, const std::set<std::string>& names) {
  JobList all;
  addPaletteJobs(all);
  addSpriteJobs(all);
  addSceneryJobs(all);
  addFontJobs(all);
  addSoundJobs(all);
  addMusicJobs(all);
  addBitmapJobs(all);
  addVideoJobs(all);
  JobList chosen;
  for (auto& j : all)
    if ((only.empty() && names.empty()) || only.count(j.category) || names.count(j.name)) chosen.push_back(std::move(j));
  // Heaviest jobs go first, so long work starts early on the threads; the stable sort keeps
  // registration order among equal weights.
  std::stable_sort(chosen.begin(), chosen.end(), [](const Job& a, const Job& b) { return a.weight > b.weight; });
  return chosen;
}

// A full run starts from an empty folder so that nothing stale survives; only a folder that holds
// nothing or an earlier manifest is cleared.
void prepareFolder(const fs::path& out, bool full) {
  // Partial runs with --only or --job keep the folder, so outputs from earlier runs stay next to
  // the new ones.
  if (full && fs::exists(out)) {
    bool ours = fs::exists(out / "manifest.txt") || fs::is_empty(out);
    if (!ours) throw std::runtime_error(out.string() + ": exists and was not made by assetgen");
    fs::remove_all(out);
  }
  fs::create_directories(out);
}

int generate(const Options& o) {
  bool full = o.only.empty() && o.jobNames.empty();
  prepareFolder(o.out, full);
  Output output(o.out, o.seed);
  JobList jobs = collectJobs(o.only, o.jobNames);
  // Shared cursor: each worker claims the next index with an atomic increment until it passes the
  // end, so no job runs twice.
  std::atomic<size_t> next{0};
  std::mutex report;
  std::map<std::string, double> seconds;
  std::string failure;
  auto worker = [&] {
    for (size_t i = next++; i < jobs.size(); i = next++) {
      auto start = std::chrono::steady_clock::now();
      try {
        jobs[i].run(output);
      } catch (const std::exception& e) {
        std::lock_guard lock(report);
        // Only the first failure is kept; the remaining jobs still run to completion.
        if (failure.empty()) failure = jobs[i].name + ": " + e.what();
      }
      double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      std::lock_guard lock(report);
      // Timings are summed per category across threads, so a total can exceed the wall-clock time.
      seconds[jobs[i].category] += s;
    }
  };
  std::vector<std::thread> pool;
  // No more threads than jobs; with no jobs selected, no thread starts.
  for (unsigned t = 0; t < std::min<unsigned>(o.threads, static_cast<unsigned>(jobs.size())); ++t)
    pool.emplace_back(worker);
  for (auto& t : pool) t.join();
  if (!failure.empty()) {
    std::fprintf(stderr, "assetgen: %s\n", failure.c_str());
    return 1;
  }
  // Reached only when every job succeeded.
  output.writeManifest();
  for (const auto& [category, s] : seconds) std::printf("assetgen: %-8s %6.2f s of work\n", category.c_str(), s);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    Options o = parse(argc, argv);
    // Preview is checked before contact sheets because --preview also fills contactAssets.
    if (!o.previewName.empty()) return writePreview(o.contactAssets, o.previewName, o.previewZoom, o.contactOut);
    if (!o.contactAssets.empty()) return writeContactSheets(o.contactAssets, o.contactOut);
    return generate(o);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "assetgen: %s\n", e.what());
    return 1;
  } catch (...) {
    std::fprintf(stderr, "assetgen: stopped by an unexpected error\n");
    return 1;
  }
}
