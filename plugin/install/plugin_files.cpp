#include "plugin/install/plugin_files.hpp"

#include <cerrno>
#include <iterator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/foundation/file_io.hpp"

namespace quorbelui::cli {
namespace fs = std::filesystem;

namespace {

constexpr mode_t kExecutableMode = 0755;
constexpr mode_t kPermissionBits = 07777;

// A link is followed to the file it names, so that a configuration kept
// elsewhere (a dotfiles checkout) is updated there and the link stays.
fs::path writtenPath(const fs::path& target) {
  std::error_code error;
  if (!fs::is_symlink(target, error)) return target;
  fs::path resolved = fs::weakly_canonical(target, error);
  return error ? target : resolved;
}

}  // namespace

// The owner of an existing file that a root process replaces, so that the
// user can still edit their configuration; none otherwise.
std::optional<foundation::FileOwner> keptOwner(const fs::path& path) {
  struct stat info {};
  if (::geteuid() != 0 || ::stat(path.c_str(), &info) != 0) return std::nullopt;
  return foundation::FileOwner{info.st_uid, info.st_gid};
}

void atomicWrite(std::string_view bytes, const fs::path& target, bool executable, std::optional<mode_t> permissions) {
  fs::path path = writtenPath(target);
  foundation::createDirectories(path.parent_path());
  mode_t mode = permissions.value_or(executable ? kExecutableMode : foundation::kPublicFileMode);
  foundation::writeFileAtomically(path, bytes, mode, keptOwner(path));
}

std::optional<fs::path> linkBelow(const fs::path& root, const fs::path& path) {
  const fs::path below = path.lexically_relative(root);
  int folder = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return std::nullopt;
  std::optional<fs::path> link;
  fs::path walked = root;
  for (auto part = below.begin(); part != below.end(); ++part) {
    walked /= *part;
    struct stat info {};
    if (::fstatat(folder, part->c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) break;
    if (S_ISLNK(info.st_mode)) {
      link = walked;
      break;
    }
    if (std::next(part) == below.end()) break;
    int inner = ::openat(folder, part->c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    ::close(folder);
    folder = inner;
    if (folder < 0) break;
  }
  if (folder >= 0) ::close(folder);
  return link;
}

std::optional<mode_t> existingPermissions(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return info.st_mode & kPermissionBits;
}

std::optional<std::string> readExistingFile(const fs::path& path, std::optional<std::size_t> maxBytes) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 && errno == ENOENT) return std::nullopt;
  return foundation::readFile(path, maxBytes);
}

FileChangeState changeState(const std::optional<std::string>& existing, std::string_view bytes) {
  if (!existing) return FileChangeState::created;
  return *existing == bytes ? FileChangeState::unchanged : FileChangeState::updated;
}

FileOperation writeText(std::string_view text, const fs::path& target, bool dryRun) {
  std::error_code error;
  bool exists = fs::exists(target, error);
  bool same = false;
  // An unreadable file is simply replaced.
  if (exists) try {
      same = foundation::readFile(target) == text;
    } catch (const foundation::FileError&) {
    }
  FileChangeState state = same     ? FileChangeState::unchanged
                          : exists ? FileChangeState::updated
                                   : FileChangeState::created;
  if (state != FileChangeState::unchanged && !dryRun) atomicWrite(text, target, false);
  return {target.string(), state};
}

}  // namespace quorbelui::cli
