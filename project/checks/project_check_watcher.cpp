#include "project/checks/project_check_watcher.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/foundation/digest.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui::cli::ProjectCheckWatcher {
namespace {

constexpr std::array<std::string_view, 4> kFixedFiles{".quorbelui/checks.json", ".quorbelui/config.json",
                                                      "Package.swift", "package.json"};
constexpr std::array<std::string_view, 18> kSourceExtensions{"swift",  "json", "html", "css", "scss", "js",
                                                             "mjs",    "cjs",  "ts",   "tsx", "jsx",  "astro",
                                                             "svelte", "vue",  "md",   "mdx", "yml",  "yaml"};
constexpr std::array<std::string_view, 13> kPrunedNames{
    ".git",        ".build", "DerivedData", "node_modules",  "dist",        ".astro", ".next",
    ".svelte-kit", ".nuxt",  ".wrangler",   ".pytest_cache", "__pycache__", "logs"};
constexpr std::string_view kReportsPrefix = ".quorbelui/reports";
// Folders that stand for one item (bundles and project containers); never entered.
constexpr std::array<std::string_view, 5> kPackageSuffixes{".app", ".bundle", ".framework", ".xcodeproj",
                                                           ".xcworkspace"};

constexpr double kSettleShare = 0.25;
constexpr double kSettleMinimum = 0.05;
constexpr double kSettleMaximum = 0.15;
constexpr std::size_t kShownChanges = 4;

template <std::size_t N>
bool isOneOf(std::string_view text, const std::array<std::string_view, N>& list) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

bool isPackage(std::string_view name) {
  return std::any_of(kPackageSuffixes.begin(), kPackageSuffixes.end(),
                     [&](std::string_view suffix) { return name.size() > suffix.size() && name.ends_with(suffix); });
}

bool hasSourceExtension(std::string_view name) {
  std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) return false;
  std::string extension(name.substr(dot + 1));
  if (extension.size() > 6) return false;
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return isOneOf(extension, kSourceExtensions);
}

// The fingerprint's lines, held in one buffer so that a poll makes no allocation per file.
struct FingerprintLines {
  std::string text;
  std::vector<std::pair<std::size_t, std::size_t>> spans;  // offset and length in `text`

  void add(std::string_view relative, const struct stat& status) {
    const std::size_t start = text.size();
    text.append(relative);
    char number[64];
    text += '|';
    text.append(number, std::to_chars(number, number + sizeof number, static_cast<long long>(status.st_size)).ptr);
    text += '|';
    double seconds = static_cast<double>(status.st_mtim.tv_sec) + static_cast<double>(status.st_mtim.tv_nsec) / 1e9;
    auto written = std::to_chars(number, number + sizeof number, seconds, std::chars_format::fixed, 6);
    if (written.ec == std::errc()) text.append(number, written.ptr);
    spans.emplace_back(start, text.size() - start);
  }

  // The lines in ascending byte order, joined by line feeds.
  std::string sortedJoined() {
    auto line = [this](const std::pair<std::size_t, std::size_t>& span) {
      return std::string_view(text).substr(span.first, span.second);
    };
    std::sort(spans.begin(), spans.end(), [&](const auto& a, const auto& b) { return line(a) < line(b); });
    std::string joined;
    joined.reserve(text.size() + spans.size());
    for (std::size_t i = 0; i < spans.size(); ++i) {
      if (i != 0) joined += '\n';
      joined.append(line(spans[i]));
    }
    return joined;
  }
};

// Whether an entry of the folder at `parent` (relative to the base) lies in the exported reports.
bool isReports(std::string_view parent, std::string_view name) {
  std::string_view prefix = kReportsPrefix;
  if (parent.empty()) return false;  // a root entry has no "/" in its path
  std::size_t slash = prefix.find('/');
  return parent == prefix.substr(0, slash) && name.starts_with(prefix.substr(slash + 1));
}

// Walks the open folder `folder` (closed here) whose path below the base is `relative`.
void walk(int folder, std::string& relative, FingerprintLines& lines) {
  DIR* stream = ::fdopendir(folder);
  if (!stream) {
    ::close(folder);
    return;
  }
  const std::size_t base = relative.size();
  while (const dirent* entry = ::readdir(stream)) {
    std::string_view name(entry->d_name);
    if (name == "." || name == ".." || isOneOf(name, kPrunedNames)) continue;
    if (isReports(std::string_view(relative).substr(0, base), name)) continue;
    unsigned char type = entry->d_type;
    struct stat status {};
    bool statted = false;
    if (type == DT_UNKNOWN) {
      if (::fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
      statted = true;
      type = S_ISDIR(status.st_mode) ? DT_DIR : S_ISREG(status.st_mode) ? DT_REG : DT_LNK;
    }
    if (type == DT_DIR ? isPackage(name) : (type != DT_REG || !hasSourceExtension(name))) continue;
    relative.resize(base);
    if (base != 0) relative += '/';
    relative.append(name);
    if (type == DT_DIR) {
      int child = ::openat(folder, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (child >= 0) walk(child, relative, lines);
      continue;
    }
    if (!statted && ::fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISREG(status.st_mode)) lines.add(relative, status);
  }
  relative.resize(base);
  ::closedir(stream);
}

std::string upper(const std::string& status) { return foundation::toUpperCase(status); }

std::size_t findingCount(const ProjectCheckReport::Entry& entry) {
  return entry.quorbel ? entry.quorbel->findings.size() : 0;
}

std::size_t passedCount(const ProjectCheckReport& report) {
  return static_cast<std::size_t>(std::count_if(report.checks.begin(), report.checks.end(), [](const auto& entry) {
    return entry.status == ProjectCheckReport::passStatus;
  }));
}

std::string cycleLead(std::int64_t cycle) { return "[watch #" + std::to_string(cycle) + "] "; }

std::string tally(const ProjectCheckReport& report) {
  return upper(report.status) + " (" + std::to_string(passedCount(report)) + "/" +
         std::to_string(report.checks.size()) + " checks passed)";
}

std::vector<std::string> changes(const ProjectCheckReport& previous, const ProjectCheckReport& current) {
  std::vector<std::string> texts;
  for (const ProjectCheckReport::Entry& entry : current.checks) {
    auto before = std::find_if(previous.checks.begin(), previous.checks.end(),
                               [&](const ProjectCheckReport::Entry& old) { return old.name == entry.name; });
    std::string from;
    if (before == previous.checks.end())
      from = "new";
    else if (before->status != entry.status || findingCount(*before) != findingCount(entry))
      from = before->status;
    else
      continue;
    texts.push_back(entry.name + " " + from + "->" + entry.status + " (" + std::to_string(findingCount(entry)) +
                    " findings)");
  }
  return texts;
}

}  // namespace

std::string sourceFingerprint(const std::filesystem::path& root) {
  std::error_code error;
  std::filesystem::path base = std::filesystem::weakly_canonical(std::filesystem::absolute(root, error), error);
  if (error) base = root.lexically_normal();
  FingerprintLines lines;
  for (std::string_view name : kFixedFiles) {
    struct stat status {};
    if (::fstatat(AT_FDCWD, (base / name).c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISLNK(status.st_mode))
      lines.add(name, status);
  }
  int folder = ::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    std::string relative;
    walk(folder, relative, lines);
  }
  return foundation::sha256Hex(lines.sortedJoined());
}

std::string formatDelta(const ProjectCheckReport* previous, const ProjectCheckReport& current, std::int64_t cycle) {
  if (!previous) return cycleLead(cycle) + "initial: " + tally(current);
  std::vector<std::string> changed = changes(*previous, current);
  if (changed.empty() && previous->status == current.status) return cycleLead(cycle) + "unchanged: " + tally(current);
  std::string inside = "status changed";
  if (!changed.empty()) {
    inside.clear();
    for (std::size_t i = 0; i < changed.size() && i < kShownChanges; ++i) inside += (i ? ", " : "") + changed[i];
  }
  return cycleLead(cycle) + upper(previous->status) + " -> " + upper(current.status) + " [" + inside + "]";
}

double pollInterval(double requestedSeconds) {
  if (std::isnan(requestedSeconds) || requestedSeconds < minimumInterval) return minimumInterval;
  return std::min(requestedSeconds, maximumInterval);
}

double settlePause(double intervalSeconds) {
  return std::clamp(intervalSeconds * kSettleShare, kSettleMinimum, kSettleMaximum);
}

ProjectCheckReport watch(std::int64_t maxCycles, double intervalSeconds, const Loop& loop, std::stop_token stop) {
  std::string fingerprint = loop.fingerprint();
  ProjectCheckReport current = loop.runOnce();
  loop.onCycle(1, nullptr, current);
  if (maxCycles == 1) return current;
  const double interval = pollInterval(intervalSeconds);
  std::int64_t cycle = 1;
  // A pause cut short ends the loop with the last report.
  auto paused = [&](double seconds) {
    try {
      loop.pause(seconds);
      return !stop.stop_requested();
    } catch (...) {
      return false;
    }
  };
  while (!stop.stop_requested()) {
    if (!paused(interval)) return current;
    if (loop.fingerprint() == fingerprint) continue;
    if (!paused(settlePause(interval))) return current;
    fingerprint = loop.fingerprint();
    ++cycle;
    ProjectCheckReport next = loop.runOnce();
    loop.onCycle(cycle, &current, next);
    current = std::move(next);
    if (maxCycles >= 1 && cycle >= maxCycles) return current;
  }
  return current;
}

}  // namespace quorbelui::cli::ProjectCheckWatcher
