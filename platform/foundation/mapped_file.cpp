#include "platform/foundation/mapped_file.hpp"

#include <cerrno>
#include <utility>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/foundation/file_io.hpp"

namespace quorbelui::foundation {
namespace fs = std::filesystem;

std::optional<MappedFile> MappedFile::map(const fs::path& path, std::size_t maxBytes, std::size_t padding) {
  int fd = openRegularFile(path);
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    int error = errno;
    ::close(fd);
    throw FileError::cannotRead(path, error);
  }
  auto size = static_cast<std::size_t>(info.st_size);
  if (size == 0) {
    ::close(fd);
    return std::nullopt;
  }
  if (size > maxBytes) {
    ::close(fd);
    throw FileError::tooLarge(path, maxBytes);
  }
  auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  std::size_t length = (size + padding + page - 1) / page * page;
  // Zero pages for the whole length first, then the file over their start:
  // the padding past the file's last page is readable too.
  void* region = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (region == MAP_FAILED) {
    int error = errno;
    ::close(fd);
    throw FileError::cannotRead(path, error);
  }
  // Populated at once: one call maps every page instead of a fault each.
  void* file = ::mmap(region, size, PROT_READ, MAP_PRIVATE | MAP_FIXED | MAP_POPULATE, fd, 0);
  int error = errno;
  ::close(fd);
  if (file == MAP_FAILED) {
    ::munmap(region, length);
    throw FileError::cannotRead(path, error);
  }
  return MappedFile(static_cast<const char*>(region), size, length);
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : base_(std::exchange(other.base_, nullptr)), size_(other.size_), length_(std::exchange(other.length_, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
  if (this != &other) {
    this->~MappedFile();
    base_ = std::exchange(other.base_, nullptr);
    size_ = other.size_;
    length_ = std::exchange(other.length_, 0);
  }
  return *this;
}

MappedFile::~MappedFile() {
  if (base_) ::munmap(const_cast<char*>(base_), length_);
}

}  // namespace quorbelui::foundation
