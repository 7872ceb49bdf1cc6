#include "platform/foundation/file_io.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorbelui::foundation {
namespace fs = std::filesystem;

std::string errorText(int errorNumber) { return std::strerror(errorNumber); }

namespace {

// Spare capacity past the end of what readFile reads: the JSON reader parses
// text in place when it may read this far beyond it.
constexpr std::size_t kReadSlack = 64;

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

[[noreturn]] void fail(const std::string& what, const fs::path& path, int errorNumber) {
  throw FileError("could not " + what + " '" + path.string() + "': " + errorText(errorNumber));
}

std::string temporaryName(const fs::path& path) {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  char suffix[17];
  std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random()));
  return "." + path.filename().string() + ".tmp-" + suffix;
}

}  // namespace

std::string readFile(const fs::path& path, std::optional<std::size_t> maxBytes) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) fail("read", path, errno);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) fail("read", path, errno);
  if (S_ISDIR(info.st_mode)) fail("read", path, EISDIR);
  std::string bytes;
  // A regular file's size is known: one allocation instead of repeated growth,
  // with room past the end for a parser to read the bytes in place.
  if (S_ISREG(info.st_mode) && info.st_size > 0)
    bytes.reserve(std::min<std::size_t>(static_cast<std::size_t>(info.st_size), maxBytes.value_or(SIZE_MAX - 1) + 1) +
                  kReadSlack);
  char buffer[65536];
  for (;;) {
    ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
    if (count < 0) {
      if (errno == EINTR) continue;
      fail("read", path, errno);
    }
    if (count == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(count));
    if (maxBytes && bytes.size() > *maxBytes)
      throw FileError("'" + path.string() + "' is larger than the limit of " + std::to_string(*maxBytes) + " bytes");
  }
  return bytes;
}

namespace {

// Writes the bytes to a new temporary file beside `path` and flushes them to
// disk; gives the temporary file's path. Nothing is left behind on failure.
fs::path writeTemporaryBeside(const fs::path& path, std::string_view bytes, mode_t mode) {
  fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  fs::path temporary = folder / temporaryName(path);
  FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
  if (fd.get() < 0) fail("write", path, errno);
  auto discard = [&](int errorNumber) {
    ::unlink(temporary.c_str());
    fail("write", path, errorNumber);
  };
  for (std::size_t written = 0; written < bytes.size();) {
    ssize_t count = ::write(fd.get(), bytes.data() + written, bytes.size() - written);
    if (count < 0) {
      if (errno == EINTR) continue;
      discard(errno);
    }
    written += static_cast<std::size_t>(count);
  }
  if (::fsync(fd.get()) != 0) discard(errno);
  if (::close(fd.release()) != 0) discard(errno);
  return temporary;
}

}  // namespace

void writeFileAtomically(const fs::path& path, std::string_view bytes, mode_t mode) {
  fs::path temporary = writeTemporaryBeside(path, bytes, mode);
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    int errorNumber = errno;
    ::unlink(temporary.c_str());
    fail("write", path, errorNumber);
  }
}

bool writeFileExclusively(const fs::path& path, std::string_view bytes, mode_t mode) {
  fs::path temporary = writeTemporaryBeside(path, bytes, mode);
  // link() refuses an existing name atomically, unlike rename().
  int result = ::link(temporary.c_str(), path.c_str());
  int errorNumber = errno;
  ::unlink(temporary.c_str());
  if (result == 0) return true;
  if (errorNumber == EEXIST) return false;
  fail("write", path, errorNumber);
}

void appendToFile(const fs::path& path, std::string_view bytes, mode_t mode) {
  FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, mode));
  if (fd.get() < 0) fail("append to", path, errno);
  // One write puts the whole text at the end; a short write (only on a full
  // disk or a signal) continues with the rest.
  for (std::size_t written = 0; written < bytes.size();) {
    ssize_t count = ::write(fd.get(), bytes.data() + written, bytes.size() - written);
    if (count < 0) {
      if (errno == EINTR) continue;
      fail("append to", path, errno);
    }
    written += static_cast<std::size_t>(count);
  }
}

void createDirectories(const fs::path& path, mode_t mode) {
  if (path.empty()) return;
  fs::path partial;
  for (const fs::path& piece : path) {
    partial /= piece;
    if (::mkdir(partial.c_str(), mode) == 0) continue;
    int errorNumber = errno;
    struct stat info {};
    if (errorNumber == EEXIST && ::stat(partial.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
    fail("create the folder", partial, errorNumber);
  }
}

}  // namespace quorbelui::foundation
