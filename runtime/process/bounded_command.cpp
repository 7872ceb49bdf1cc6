#include "runtime/process/bounded_command.hpp"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <memory>
#include <system_error>

#include "platform/foundation/file_error.hpp"
#include "platform/foundation/process_environment.hpp"
#include "platform/foundation/random_id.hpp"
#include "process-guardian/process/guarded_process.hpp"

namespace quorbelui::cli::BoundedCommand {
namespace {

constexpr double kBoundedPollSeconds = 0.02;
constexpr double kBoundedStopGrace = 1;
constexpr const char* kStandardErrorExtension = ".stderr";

// A capture file: created fresh (never an existing file or a link), private to
// this user, read back through the same descriptor, closed and removed with the value.
class CaptureFile {
 public:
  CaptureFile(std::filesystem::path path, std::string program) : path_(std::move(path)), program_(std::move(program)) {
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ < 0) throw Failure::temporaryFile(program_, errno);
  }
  ~CaptureFile() {
    ::close(fd_);
    ::unlink(path_.c_str());
  }
  CaptureFile(const CaptureFile&) = delete;
  CaptureFile& operator=(const CaptureFile&) = delete;

  int descriptor() const { return fd_; }
  std::int64_t size() const {
    struct stat status {};
    if (::fstat(fd_, &status) != 0) throw Failure::temporaryFile(program_, errno);
    if (status.st_size < 0) throw Failure::temporaryFile(program_, EOVERFLOW);
    return status.st_size;
  }
  std::string contents() const {
    std::string bytes;
    char buffer[65536];
    for (off_t offset = 0;;) {
      ssize_t got = ::pread(fd_, buffer, sizeof buffer, offset);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) throw foundation::FileError::cannotRead(path_, errno);
      if (got == 0) return bytes;
      bytes.append(buffer, static_cast<std::size_t>(got));
      offset += got;
    }
  }

 private:
  std::filesystem::path path_;
  std::string program_;
  int fd_ = -1;
};

bool validLimits(const Request& request) {
  return std::isfinite(request.timeLimit) && request.timeLimit > 0 && request.maxOutputBytes > 0;
}

// Accepts a total exactly at the cap.
bool withinCap(std::int64_t cap, std::int64_t outputBytes, std::int64_t errorBytes) {
  if (cap < outputBytes) return false;
  return cap - outputBytes >= errorBytes;
}

bool inheritable(const std::string& name, const std::optional<std::vector<std::string>>& allowed) {
  if (name == kDelegatedVariable) return false;
  if (!allowed) return true;
  for (const std::string& entry : *allowed) {
    if (!entry.empty() && entry.back() == '*') {
      if (name.compare(0, entry.size() - 1, entry, 0, entry.size() - 1) == 0) return true;
    } else if (name == entry) {
      return true;
    }
  }
  return false;
}

Failure excessiveOutput(const Request& request) {
  return Failure::excessiveOutput(request.executable.string(), request.maxOutputBytes);
}

void checkSizes(const Request& request, const CaptureFile& output, const CaptureFile* error) {
  if (!withinCap(request.maxOutputBytes, output.size(), error ? error->size() : 0)) throw excessiveOutput(request);
}

// Only the captured streams are bounded (by the polls above): a child may
// write files of any size of its own. A child ended by a signal leaves no core
// file behind in the folder it ran in.
void suppressCoreFiles(pid_t pid) {
  rlimit noCore{};
  ::prlimit(pid, RLIMIT_CORE, &noCore, nullptr);
}

Result awaitChild(const Request& request, guardian::GuardedProcess& process, const CaptureFile& output,
                  const CaptureFile* error, const std::stop_token& stop) {
  using Clock = std::chrono::steady_clock;
  const auto deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(request.timeLimit));
  for (;;) {
    if (process.status()) break;
    checkSizes(request, output, error);
    if (Clock::now() >= deadline) throw Failure::timeout(request.executable.string(), request.timeLimit);
    if (stop.stop_requested()) throw Failure::cancelled(request.executable.string());
    process.waitForExitEvent(kBoundedPollSeconds);
  }
  Result result;
  result.code = process.stop(0);
  if (stop.stop_requested()) throw Failure::cancelled(request.executable.string());
  checkSizes(request, output, error);
  result.output = output.contents();
  if (error) result.error = error->contents();
  if (!withinCap(request.maxOutputBytes, static_cast<std::int64_t>(result.output.size()),
                 static_cast<std::int64_t>(result.error.size())))
    throw excessiveOutput(request);
  return result;
}

}  // namespace

std::map<std::string, std::string> childEnvironment(const Request& request,
                                                    const std::map<std::string, std::string>& inherited) {
  std::map<std::string, std::string> environment;
  for (const auto& entry : inherited)
    if (inheritable(entry.first, request.inheritedVariables)) environment.insert(entry);
  for (const auto& entry : request.environment) environment[entry.first] = entry.second;
  return environment;
}

Result run(const Request& request, std::stop_token stop) {
  if (!validLimits(request)) throw Failure::invalidLimits(request.executable.string());
  std::error_code ignored;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(ignored);
  const std::string name = foundation::randomUuid();
  const std::string program = request.executable.string();
  CaptureFile output(folder / name, program);
  std::unique_ptr<CaptureFile> error;
  if (request.captureStandardError)
    error = std::make_unique<CaptureFile>(folder / (name + kStandardErrorExtension), program);

  guardian::LaunchRequest launch{request.executable,
                                 request.arguments,
                                 request.directory,
                                 childEnvironment(request, foundation::processEnvironment()),
                                 std::nullopt,
                                 output.descriptor(),
                                 error ? std::optional<std::int32_t>(error->descriptor()) : std::nullopt};
  std::unique_ptr<guardian::GuardedProcess> process = guardian::GuardedProcess::spawn(launch);
  suppressCoreFiles(process->processIdentifier());
  try {
    return awaitChild(request, *process, output, error.get(), stop);
  } catch (...) {
    // A failing stop replaces the first failure.
    process->stop(kBoundedStopGrace);
    throw;
  }
}

}  // namespace quorbelui::cli::BoundedCommand
