// The watch mode's source fingerprint beside a floor walk of the same tree:
// getdents64 and fstatat with the same pruning and extension test, without
// forming lines or hashing. A project of 20,000 source files in 2,000
// folders; the same project with a 50,000-file node_modules beside it, which
// the fingerprint prunes by name. Each pair alternates, so both see the same
// load; the counters are the fastest times in ms and their ratio.
//
// Targets: x_floor <= 1.5 for the fingerprint against the floor walk; the
// project with node_modules within 5 % of the one without.

#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "bench/paired_runs.hpp"
#include "project/checks/project_check_watcher.hpp"
#include "platform/foundation/random_id.hpp"

namespace {

namespace fs = std::filesystem;
using quorbelui::bench::compare;
namespace Watcher = quorbelui::cli::ProjectCheckWatcher;

constexpr int kSourceFolders = 2000;
constexpr int kFilesPerFolder = 10;
constexpr int kModuleFolders = 500;
constexpr int kFilesPerModule = 100;

constexpr std::array<std::string_view, 13> kPruned{
    ".git",        ".build", "DerivedData", "node_modules",  "dist",        ".astro", ".next",
    ".svelte-kit", ".nuxt",  ".wrangler",   ".pytest_cache", "__pycache__", "logs"};
constexpr std::array<std::string_view, 18> kExtensions{"swift",  "json", "html", "css", "scss", "js",
                                                       "mjs",    "cjs",  "ts",   "tsx", "jsx",  "astro",
                                                       "svelte", "vue",  "md",   "mdx", "yml",  "yaml"};

void touch(const fs::path& path) {
  if (FILE* file = std::fopen(path.c_str(), "w")) {
    std::fputs("x", file);
    std::fclose(file);
  }
}

struct Projects {
  fs::path base = fs::temp_directory_path() / ("quorbelui-bench-watch-" + quorbelui::foundation::randomUuid());
  fs::path plain = base / "plain";
  fs::path withModules = base / "modules";

  Projects() {
    for (const fs::path& root : {plain, withModules}) {
      for (int folder = 0; folder < kSourceFolders; ++folder) {
        fs::path dir = root / "Sources" / ("group" + std::to_string(folder / 50)) / ("f" + std::to_string(folder));
        fs::create_directories(dir);
        for (int file = 0; file < kFilesPerFolder; ++file)
          touch(dir / ("View" + std::to_string(file) + (file % 2 ? ".swift" : ".ts")));
      }
      touch(root / "package.json");
    }
    for (int folder = 0; folder < kModuleFolders; ++folder) {
      fs::path dir = withModules / "node_modules" / ("pkg" + std::to_string(folder));
      fs::create_directories(dir);
      for (int file = 0; file < kFilesPerModule; ++file) touch(dir / ("index" + std::to_string(file) + ".js"));
    }
  }
  ~Projects() {
    std::error_code ignored;
    fs::remove_all(base, ignored);
  }
};

Projects& projects() {
  static Projects made;
  return made;
}

bool sourceName(std::string_view name) {
  std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return false;
  std::string extension(name.substr(dot + 1));
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return std::find(kExtensions.begin(), kExtensions.end(), extension) != kExtensions.end();
}

// The fixed head of a linux_dirent64 record; the name follows it.
struct LinuxDirentHead {
  ino64_t inode;
  off64_t offset;
  unsigned short length;
  unsigned char type;
};

// The floor: every folder read with getdents64, every source file asked for its metadata.
std::size_t floorWalk(int folder) {
  std::size_t seen = 0;
  alignas(8) char buffer[32768];
  for (;;) {
    long count = ::syscall(SYS_getdents64, folder, buffer, sizeof buffer);
    if (count <= 0) break;
    for (long at = 0; at < count;) {
      const auto* entry = reinterpret_cast<const LinuxDirentHead*>(buffer + at);
      const char* entryName = buffer + at + offsetof(LinuxDirentHead, type) + 1;
      at += entry->length;
      std::string_view name(entryName);
      if (name == "." || name == ".." || std::find(kPruned.begin(), kPruned.end(), name) != kPruned.end()) continue;
      if (entry->type == DT_DIR) {
        int child = ::openat(folder, entryName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (child >= 0) seen += floorWalk(child);
      } else if (entry->type == DT_REG && sourceName(name)) {
        struct stat status {};
        if (::fstatat(folder, entryName, &status, AT_SYMLINK_NOFOLLOW) == 0) seen += status.st_size > 0;
      }
    }
  }
  ::close(folder);
  return seen;
}

bool floorOf(const fs::path& root) {
  int folder = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return false;
  benchmark::DoNotOptimize(floorWalk(folder));
  return true;
}

bool fingerprintOf(const fs::path& root) {
  std::string fingerprint = Watcher::sourceFingerprint(root);
  benchmark::DoNotOptimize(fingerprint);
  return fingerprint.size() == 64;
}

void FingerprintAgainstFloorWalk(benchmark::State& state) {
  const fs::path root = projects().plain;
  compare(
      state, [&] { return floorOf(root); }, [&] { return fingerprintOf(root); }, "floor_ms", "fingerprint_ms");
}
BENCHMARK(FingerprintAgainstFloorWalk)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

void FingerprintWithNodeModules(benchmark::State& state) {
  const fs::path plain = projects().plain;
  const fs::path withModules = projects().withModules;
  compare(
      state, [&] { return fingerprintOf(plain); }, [&] { return fingerprintOf(withModules); }, "without_ms",
      "with_node_modules_ms");
}
BENCHMARK(FingerprintWithNodeModules)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace

BENCHMARK_MAIN();
