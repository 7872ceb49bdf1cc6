#include "project/runner/source_scan.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <atomic>
#include <chrono>
#include <exception>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include <openssl/evp.h>

#include "project/runner/runner_broker_failure.hpp"
#include "platform/foundation/digest.hpp"
#include "platform/foundation/file_error.hpp"
#include "platform/foundation/file_io.hpp"

namespace quorbelui::cli::SourceScan {
namespace {

namespace fs = std::filesystem;

namespace source_scan_texts {
constexpr std::string_view kOverBudget = "consumer source scan exceeds budget or was cancelled; outcome unavailable";
constexpr std::string_view kCannotInspect = "cannot inspect consumer sources";
}  // namespace source_scan_texts
using namespace source_scan_texts;

constexpr std::array<std::string_view, 15> kAlwaysSkipped = {
    ".git", ".build", ".swiftpm", ".quorbelui", "node_modules", ".venv", ".DS_Store", ".worktrees", "DerivedData",
    "__pycache__", ".pytest_cache", ".mypy_cache", ".ruff_cache", ".next", ".vexp"};
constexpr std::array<std::string_view, 6> kRootOutputs = {"dist", "build", "logs", "coverage", "Pods", ".cache"};
constexpr std::array<std::string_view, 6> kProjectMarkers = {"Package.swift", "package.json", "pyproject.toml",
                                                             "Podfile",       "Makefile",     "CMakeLists.txt"};
constexpr std::array<std::string_view, 2> kProjectExtensions = {".xcodeproj", ".xcworkspace"};
constexpr std::array<std::string_view, 3> kSkippedBundles = {".app", ".xcarchive", ".xcresult"};
constexpr std::size_t kChunkBytes = 65536;
constexpr std::size_t kHashingThreads = 4;

template <std::size_t N>
bool among(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

struct ScannedFile {
  std::string label;
  std::optional<fs::path> content;  // none: a link whose target does not exist
};

struct Scan {
  std::vector<ScannedFile> files;
  std::vector<fs::path> manifests;
  std::set<std::string> visited;
  std::int64_t entries = 0;
  std::atomic<std::int64_t> bytes = 0;  // added to by every hashing thread
  std::map<std::string, bool> projectFolders;
  std::chrono::steady_clock::time_point deadline;
  Budget budget;
  std::string rootPath;  // links resolved
  const std::function<bool()>* shouldStop = nullptr;
  // The caller's test is asked by one thread at a time.
  mutable std::mutex stopMutex;

  bool overBudget() const {
    {
      std::lock_guard lock(stopMutex);
      if ((*shouldStop)()) return true;
    }
    return entries > budget.maxEntries || bytes.load() > budget.maxBytes ||
           std::chrono::steady_clock::now() >= deadline;
  }
};

[[noreturn]] void failOverBudget() { throw RunnerBrokerFailure(std::string(kOverBudget)); }

fs::path resolvedPath(const fs::path& path) {
  std::error_code error;
  fs::path answer = fs::canonical(path, error);
  return error ? path.lexically_normal() : answer;
}

bool insideRoot(const std::string& path, const std::string& root) {
  return path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/');
}

bool isSkippedFolder(const std::string& name, bool parentIsProject) {
  const std::string extension = fs::path(name).extension().string();
  return (parentIsProject && among(kRootOutputs, name)) || name.rfind(".build-", 0) == 0 ||
         among(kSkippedBundles, extension);
}

void scanSourceTree(const fs::path& root, Scan& scan) {
  scan.visited.insert(resolvedPath(root).string());
  std::error_code error;
  fs::recursive_directory_iterator it(root, error);
  if (error) throw RunnerBrokerFailure(std::string(kCannotInspect));
  for (fs::recursive_directory_iterator end; it != end; it.increment(error)) {
    if (error) throw foundation::FileError::cannotRead(root, error.value());
    ++scan.entries;
    if (scan.overBudget()) failOverBudget();
    const fs::directory_entry& entry = *it;
    const std::string name = entry.path().filename().string();
    bool isFolder = entry.is_directory(error) && !entry.is_symlink(error);
    bool isFile = entry.is_regular_file(error) && !entry.is_symlink(error);
    fs::path content = entry.path();
    std::optional<fs::path> linkedFolder;
    if (entry.is_symlink(error)) {
      std::error_code missing;
      fs::path target = fs::canonical(entry.path(), missing);
      if (missing) {
        scan.files.push_back({entry.path().string(), std::nullopt});
        continue;
      }
      if (fs::is_directory(target, missing)) {
        linkedFolder = target;
        isFolder = true;
      } else {
        isFile = fs::is_regular_file(target, missing);
        content = target;
      }
    }
    const bool parentIsProject = it.depth() == 0 || isProjectDirectory(entry.path().parent_path(), scan.projectFolders);
    if (among(kAlwaysSkipped, name) || (isFolder && isSkippedFolder(name, parentIsProject))) {
      if (isFolder && !linkedFolder) it.disable_recursion_pending();
      continue;
    }
    if (!linkedFolder) {
      if (isFile) {
        scan.files.push_back({entry.path().string(), content});
        if (name == "Package.swift") scan.manifests.push_back(entry.path());
      }
      continue;
    }
    const std::string target = linkedFolder->string();
    if (insideRoot(target, scan.rootPath) || scan.visited.count(target) != 0) continue;
    scanSourceTree(*linkedFolder, scan);
  }
}

// The local dependencies of every manifest met, those of dependencies too,
// each folder outside the project once.
void scanLocalDependencies(Scan& scan) {
  for (std::size_t i = 0; i < scan.manifests.size(); ++i) {
    const fs::path manifest = scan.manifests[i];
    std::string text;
    try {
      text = foundation::readFile(manifest);
    } catch (const std::exception&) {
      continue;
    }
    for (const std::string& relative : localPackagePaths(text)) {
      const fs::path folder = resolvedPath((manifest.parent_path() / relative).lexically_normal());
      std::error_code error;
      if (!fs::is_directory(folder, error) || insideRoot(folder.string(), scan.rootPath) ||
          scan.visited.count(folder.string()) != 0)
        continue;
      scanSourceTree(folder, scan);
    }
  }
}

class Hasher {
 public:
  Hasher() : context_(EVP_MD_CTX_new()) { EVP_DigestInit_ex(context_, EVP_sha256(), nullptr); }
  ~Hasher() { EVP_MD_CTX_free(context_); }
  Hasher(const Hasher&) = delete;
  Hasher& operator=(const Hasher&) = delete;
  void add(const void* bytes, std::size_t count) { EVP_DigestUpdate(context_, bytes, count); }
  void addLength(std::uint64_t length) {
    unsigned char bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(length >> (56 - 8 * i));
    add(bytes, 8);
  }
  std::array<std::uint8_t, 32> finish() {
    std::array<std::uint8_t, 32> digest{};
    unsigned int size = 0;
    EVP_DigestFinal_ex(context_, digest.data(), &size);
    return digest;
  }

 private:
  EVP_MD_CTX* context_;
};

struct OpenFile {
  int fd;
  ~OpenFile() { ::close(fd); }
};

// The content's own digest, read in chunks under the budget.
std::array<std::uint8_t, 32> contentDigest(const fs::path& path, Scan& scan, std::vector<char>& buffer) {
  OpenFile file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.fd < 0) throw foundation::FileError::cannotRead(path, errno);
  if (scan.overBudget()) failOverBudget();
  Hasher content;
  for (;;) {
    if (scan.overBudget()) failOverBudget();
    ssize_t got = ::read(file.fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw foundation::FileError::cannotRead(path, errno);
    if (got == 0) return content.finish();
    scan.bytes += got;
    if (scan.overBudget()) failOverBudget();
    content.add(buffer.data(), static_cast<std::size_t>(got));
  }
}

using ContentDigest = std::optional<std::array<std::uint8_t, 32>>;

// The content digests of the files, in their order, computed by a few
// threads: the files are independent, and reading them is most of a scan.
std::vector<ContentDigest> contentDigests(const std::vector<ScannedFile>& files, Scan& scan) {
  std::vector<ContentDigest> digests(files.size());
  std::atomic<std::size_t> next = 0;
  std::atomic<bool> failed = false;
  std::exception_ptr failure;
  std::mutex failureMutex;
  auto work = [&] {
    std::vector<char> buffer(kChunkBytes);
    for (std::size_t i; !failed && (i = next++) < files.size();) {
      if (!files[i].content) continue;
      try {
        digests[i] = contentDigest(*files[i].content, scan, buffer);
      } catch (...) {
        std::lock_guard lock(failureMutex);
        if (!failure) failure = std::current_exception();
        failed = true;
      }
    }
  };
  const std::size_t threads =
      std::min<std::size_t>({kHashingThreads, std::max(1u, std::thread::hardware_concurrency()), files.size() / 64 + 1});
  std::vector<std::thread> helpers;
  for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
  work();
  for (std::thread& helper : helpers) helper.join();
  if (failure) std::rethrow_exception(failure);
  return digests;
}

}  // namespace

std::string sourceFingerprint(const fs::path& projectRoot, const Budget& budget,
                              const std::function<bool()>& shouldStop) {
  Scan scan;
  scan.budget = budget;
  scan.shouldStop = &shouldStop;
  scan.rootPath = resolvedPath(projectRoot).string();
  scan.deadline = std::chrono::steady_clock::now() +
                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(budget.seconds));
  scanSourceTree(projectRoot, scan);
  scanLocalDependencies(scan);
  const fs::path manifest = projectRoot / ".quorbelui" / "config.json";
  scan.files.push_back({manifest.string(), manifest});
  std::stable_sort(scan.files.begin(), scan.files.end(),
                   [](const ScannedFile& a, const ScannedFile& b) { return a.label < b.label; });
  const std::vector<ContentDigest> contents = contentDigests(scan.files, scan);
  Hasher digest;
  for (std::size_t i = 0; i < scan.files.size(); ++i) {
    const ScannedFile& file = scan.files[i];
    digest.addLength(file.label.size());
    digest.add(file.label.data(), file.label.size());
    const unsigned char kind = file.content ? 1 : 0;
    digest.add(&kind, 1);
    if (contents[i]) digest.add(contents[i]->data(), contents[i]->size());
  }
  const std::array<std::uint8_t, 32> result = digest.finish();
  return foundation::hexLower(result.data(), result.size());
}

bool isProjectDirectory(const fs::path& folder, std::map<std::string, bool>& cache) {
  auto known = cache.find(folder.string());
  if (known != cache.end()) return known->second;
  bool project = false;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end && !project; it.increment(error)) {
    const fs::path name = it->path().filename();
    project = among(kProjectMarkers, name.string()) || among(kProjectExtensions, name.extension().string());
  }
  cache[folder.string()] = project;
  return project;
}

std::vector<std::string> localPackagePaths(std::string_view text) {
  auto isWord = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  std::vector<std::string> paths;
  std::size_t at = 0;
  while ((at = text.find(".package", at)) != std::string_view::npos) {
    std::size_t i = at + 8;
    at = i;
    while (i < text.size() && isSpace(text[i])) ++i;
    if (i >= text.size() || text[i] != '(') continue;
    // The first "path:" before any closing parenthesis.
    for (++i; i < text.size() && text[i] != ')'; ++i) {
      if (text.compare(i, 5, "path:") != 0 || (i > 0 && isWord(text[i - 1]))) continue;
      std::size_t j = i + 5;
      while (j < text.size() && isSpace(text[j])) ++j;
      if (j >= text.size() || text[j] != '"') continue;
      std::size_t close = text.find('"', j + 1);
      if (close == std::string_view::npos || close == j + 1) continue;
      paths.emplace_back(text.substr(j + 1, close - j - 1));
      at = close + 1;
      break;
    }
  }
  return paths;
}

}  // namespace quorbelui::cli::SourceScan
