#pragma once
// A regular file's bytes read where the page cache holds them: mapped, not
// copied, and followed by zero bytes that a parser may read past the end.
// A file cut short in place while it is mapped takes the pages past its new
// end away (reading them ends the process); one replaced by a rename, as the
// writers here replace files, stays whole.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>

namespace quorbelui::foundation {

class MappedFile {
 public:
  // The file mapped with at least `padding` readable bytes after its end.
  // Fails as readFile does for what cannot be read or holds more than
  // maxBytes; none for a file that reports no size (an empty file, or one
  // whose bytes exist only as they are read), which readFile reads instead.
  static std::optional<MappedFile> map(const std::filesystem::path& path, std::size_t maxBytes, std::size_t padding);

  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();

  // The file's bytes; the padding follows them.
  std::string_view bytes() const { return {base_, size_}; }

 private:
  MappedFile(const char* base, std::size_t size, std::size_t length) : base_(base), size_(size), length_(length) {}

  const char* base_ = nullptr;
  std::size_t size_ = 0;
  std::size_t length_ = 0;  // of the whole mapping
};

}  // namespace quorbelui::foundation
