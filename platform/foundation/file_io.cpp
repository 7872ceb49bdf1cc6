#include "platform/foundation/file_io.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/foundation/random_id.hpp"

namespace quorbelui::foundation {
namespace fs = std::filesystem;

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

constexpr std::string_view kTemporaryInfix = ".tmp-";
constexpr std::size_t kTemporarySuffixDigits = 16;
// A fresh name is tried again when the drawn one is taken, a few times at most.
constexpr int kTemporaryNameAttempts = 8;

// ".<name>.tmp-<16 hex digits>" beside the target.
std::string temporaryName(const fs::path& path) {
  char suffix[kTemporarySuffixDigits + 1];
  std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(freshRandomBits()));
  return "." + path.filename().string() + std::string(kTemporaryInfix) + suffix;
}

fs::path folderOf(const fs::path& path) { return path.parent_path().empty() ? fs::path(".") : path.parent_path(); }

// Flushes the folder's entries, so that a rename, link or removal in it
// survives a crash of the machine. File systems that cannot do this say EINVAL.
void syncFolder(const fs::path& folder, const fs::path& reportedPath) {
  FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0) throw FileError::cannotWrite(reportedPath, errno);
  if (::fsync(fd.get()) != 0 && errno != EINVAL) throw FileError::cannotWrite(reportedPath, errno);
}

}  // namespace

std::optional<std::string> temporaryTarget(std::string_view fileName) {
  if (fileName.size() < 2 + kTemporaryInfix.size() + kTemporarySuffixDigits || fileName[0] != '.') return std::nullopt;
  std::string_view suffix = fileName.substr(fileName.size() - kTemporarySuffixDigits);
  std::string_view rest = fileName.substr(1, fileName.size() - 1 - kTemporarySuffixDigits);
  if (!rest.ends_with(kTemporaryInfix)) return std::nullopt;
  auto isLowerHex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
  if (!std::all_of(suffix.begin(), suffix.end(), isLowerHex)) return std::nullopt;
  return std::string(rest.substr(0, rest.size() - kTemporaryInfix.size()));
}

namespace {

int openRegularFile(const fs::path& path, struct stat& info) {
  // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) throw FileError::cannotRead(path, errno);
  if (::fstat(fd.get(), &info) != 0) throw FileError::cannotRead(path, errno);
  if (S_ISDIR(info.st_mode)) throw FileError::cannotRead(path, EISDIR);
  if (!S_ISREG(info.st_mode)) throw FileError::cannotRead(path, EINVAL);
  // Reads of the file block as usual.
  int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) throw FileError::cannotRead(path, errno);
  return fd.release();
}

}  // namespace

int openRegularFile(const fs::path& path) {
  struct stat info {};
  return openRegularFile(path, info);
}

std::string readFile(const fs::path& path, std::optional<std::size_t> maxBytes) {
  struct stat info {};
  FileDescriptor fd(openRegularFile(path, info));
  // A file already over the limit is refused before any of it is read.
  if (maxBytes && info.st_size > 0 && static_cast<std::uintmax_t>(info.st_size) > *maxBytes)
    throw FileError::tooLarge(path, *maxBytes);
  std::string bytes;
  // A regular file's size is known: one allocation instead of repeated growth,
  // with room past the end for a parser to read the bytes in place.
  if (info.st_size > 0)
    bytes.reserve(std::min<std::size_t>(static_cast<std::size_t>(info.st_size), maxBytes.value_or(SIZE_MAX - 1) + 1) +
                  kReadSlack);
  char buffer[65536];
  for (;;) {
    ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
    if (count < 0) {
      if (errno == EINTR) continue;
      throw FileError::cannotRead(path, errno);
    }
    if (count == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(count));
    if (maxBytes && bytes.size() > *maxBytes) throw FileError::tooLarge(path, *maxBytes);
  }
  return bytes;
}

std::string readFilePrefix(const fs::path& path, std::size_t holdBytes) {
  struct stat info {};
  FileDescriptor fd(openRegularFile(path, info));
  std::string bytes;
  char buffer[65536];
  while (bytes.size() <= holdBytes) {
    std::size_t ask = std::min(sizeof buffer, holdBytes + 1 - bytes.size());
    ssize_t count = ::read(fd.get(), buffer, ask);
    if (count < 0) {
      if (errno == EINTR) continue;
      throw FileError::cannotRead(path, errno);
    }
    if (count == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
  return bytes;
}

namespace {

// Writes the bytes to a new temporary file beside `path` and flushes them to
// disk; gives the temporary file's path. Nothing is left behind on failure.
fs::path writeTemporaryBeside(const fs::path& path, std::string_view bytes, mode_t mode,
                              std::optional<FileOwner> owner = std::nullopt) {
  fs::path folder = folderOf(path);
  fs::path temporary;
  int descriptor = -1;
  // A taken name (a leftover of a writer that died) only means another draw.
  for (int attempt = 1; descriptor < 0; ++attempt) {
    temporary = folder / temporaryName(path);
    descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (descriptor < 0 && (errno != EEXIST || attempt == kTemporaryNameAttempts))
      throw FileError::cannotWrite(path, errno);
  }
  FileDescriptor fd(descriptor);
  auto discard = [&](int errorNumber) {
    ::unlink(temporary.c_str());
    throw FileError::cannotWrite(path, errorNumber);
  };
  // The mode is exact: the process's umask does not narrow it.
  if (owner && ::fchown(fd.get(), owner->uid, owner->gid) != 0) discard(errno);
  if (::fchmod(fd.get(), mode) != 0) discard(errno);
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

void writeFileAtomically(const fs::path& path, std::string_view bytes, mode_t mode, std::optional<FileOwner> owner) {
  fs::path temporary = writeTemporaryBeside(path, bytes, mode, owner);
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    int errorNumber = errno;
    ::unlink(temporary.c_str());
    throw FileError::cannotWrite(path, errorNumber);
  }
  syncFolder(folderOf(path), path);
}

bool writeFileExclusively(const fs::path& path, std::string_view bytes, mode_t mode) {
  fs::path temporary = writeTemporaryBeside(path, bytes, mode);
  // link() refuses an existing name atomically, unlike rename().
  int result = ::link(temporary.c_str(), path.c_str());
  int errorNumber = errno;
  ::unlink(temporary.c_str());
  if (result == 0) {
    syncFolder(folderOf(path), path);
    return true;
  }
  if (errorNumber == EEXIST) return false;
  throw FileError::cannotWrite(path, errorNumber);
}

void appendToFile(const fs::path& path, std::string_view bytes, mode_t mode) {
  FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, mode));
  if (fd.get() < 0) throw FileError::cannotAppend(path, errno);
  // One write puts the whole text at the end; a short write (only on a full
  // disk or a signal) continues with the rest.
  for (std::size_t written = 0; written < bytes.size();) {
    ssize_t count = ::write(fd.get(), bytes.data() + written, bytes.size() - written);
    if (count < 0) {
      if (errno == EINTR) continue;
      throw FileError::cannotAppend(path, errno);
    }
    written += static_cast<std::size_t>(count);
  }
  if (::fdatasync(fd.get()) != 0) throw FileError::cannotAppend(path, errno);
}

bool removeFile(const fs::path& path) {
  if (::unlink(path.c_str()) != 0) {
    if (errno == ENOENT) return false;
    throw FileError::cannotRemove(path, errno);
  }
  syncFolder(folderOf(path), path);
  return true;
}

bool isExecutableFile(const fs::path& path) {
  std::error_code error;
  return ::access(path.c_str(), X_OK) == 0 && fs::is_regular_file(path, error);
}

void removeTemporaries(const fs::path& folder, const std::function<bool(std::string_view target)>& ofTarget) {
  DIR* listing = ::opendir(folder.c_str());
  if (listing == nullptr) {
    if (errno == ENOENT) return;
    throw FileError::cannotList(folder, errno);
  }
  std::vector<std::string> leftovers;
  while (const dirent* entry = ::readdir(listing)) {
    std::optional<std::string> target = temporaryTarget(entry->d_name);
    if (target && ofTarget(*target)) leftovers.emplace_back(entry->d_name);
  }
  ::closedir(listing);
  for (const std::string& name : leftovers)
    if (::unlink((folder / name).c_str()) != 0 && errno != ENOENT) throw FileError::cannotRemove(folder / name, errno);
  if (!leftovers.empty()) syncFolder(folder, folder);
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
    throw FileError::cannotCreateFolder(partial, errorNumber);
  }
}

}  // namespace quorbelui::foundation
