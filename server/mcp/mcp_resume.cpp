#include "server/mcp/mcp_resume.hpp"

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "server/mcp/pipe_write.hpp"
#include "runtime/environment/private_paths.hpp"
#include "platform/foundation/base64.hpp"
#include "platform/foundation/file_io.hpp"
#include "platform/foundation/random_id.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kDirectoryPrefix = "quorbelui-mcp-resume-";
constexpr std::string_view kMcpResumeCannotCreate = "cannot create ";
constexpr std::string_view kErrno = ": errno ";
constexpr std::string_view kNotPrivateDirectory = " is not a private directory owned by this user";
constexpr std::string_view kNotPrivateFile = " is not a private regular file owned by this user";
constexpr std::string_view kNoReadBack = "could not write and read back ";
constexpr std::string_view kMcpResumeUnreadable = "quorbelui: mcp resume state unreadable; starting fresh\n";
constexpr std::string_view kNotBase64 = "not Base64";
constexpr foundation::JsonKeys kStateKeys{"session", "request", "buffered"};

std::string resumeFolder() {
  return temporaryFolder() + "/" + std::string(kDirectoryPrefix) + std::to_string(::getuid());
}

// Removes a staged file: only a regular file directly inside the private
// resume folder, never a link, a folder or a file elsewhere.
void removeStaged(const std::string& path) {
  std::string folder = resumeFolder() + "/";
  if (!path.starts_with(folder) || path.find('/', folder.size()) != std::string::npos) return;
  struct stat status;
  if (::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) ::unlink(path.c_str());
}

std::string bytesFromJson(foundation::JsonValue json, const foundation::JsonPath& path) {
  std::optional<std::string> bytes = foundation::decodeBase64Strict(foundation::readString(json, path));
  if (!bytes) throw foundation::JsonError::typeMismatch(std::string(kNotBase64), path);
  return *bytes;
}

bool privateTo(const struct stat& status, bool directory) {
  bool kind = directory ? S_ISDIR(status.st_mode) : S_ISREG(status.st_mode);
  return kind && status.st_uid == ::getuid() && (status.st_mode & 077) == 0;
}

}  // namespace

void writeJson(foundation::JsonWriter& out, const MCPResumeState& state) {
  out.beginObject();
  out.key("buffered");
  out.string(foundation::encodeBase64(state.buffered));
  out.key("request");
  out.string(foundation::encodeBase64(state.request));
  out.key("session");
  writeJson(out, state.session);
  out.endObject();
}

MCPResumeState mcpResumeStateFromJson(foundation::JsonValue json, const foundation::JsonPath& path) {
  foundation::JsonMembers<kStateKeys> members(json, path);
  MCPResumeState state;
  state.session = members.read("session", mcpSessionSnapshotFromJson);
  state.request = members.read("request", bytesFromJson);
  state.buffered = members.read("buffered", bytesFromJson);
  return state;
}

MCPResume::Failure::Failure(Case c, const std::string& message) : Error(message), case_(c), message_(message) {}

std::string MCPResume::Failure::text() const {
  std::string text = case_ == Case::directory ? "directory(\"" : "write(\"";
  for (char c : message_) {
    if (c == '"' || c == '\\') text += '\\';
    text += c;
  }
  return text + "\")";
}

std::string MCPResume::privateDirectory() {
  std::string path = resumeFolder();
  struct stat status;
  if (::lstat(path.c_str(), &status) != 0) {
    if (::mkdir(path.c_str(), 0700) == 0) return path;
    throw Failure::directory(std::string(kMcpResumeCannotCreate) + path + std::string(kErrno) + std::to_string(errno));
  }
  if (!privateTo(status, true)) throw Failure::directory(path + std::string(kNotPrivateDirectory));
  return path;
}

std::string MCPResume::stage(const MCPResumeState& state) {
  std::string path = privateDirectory() + "/" + foundation::randomUuid();
  std::string bytes;
  try {
    bytes = foundation::jsonText(state);
  } catch (const std::exception& error) {
    throw Failure::write(error.what());
  }
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0)
    throw Failure::write(std::string(kMcpResumeCannotCreate) + path + std::string(kErrno) + std::to_string(errno));
  bool written = writeAllBytes(fd, bytes);
  ::close(fd);
  bool readBack = false;
  if (written) {
    try {
      readBack = read(path) == state;
    } catch (const std::exception&) {
    }
  }
  if (!readBack) {
    ::unlink(path.c_str());
    throw Failure::write(std::string(kNoReadBack) + path);
  }
  return path;
}

MCPResumeState MCPResume::read(const std::string& path) {
  struct stat status;
  if (::lstat(path.c_str(), &status) != 0 || !privateTo(status, false))
    throw std::runtime_error(path + std::string(kNotPrivateFile));
  std::string bytes = foundation::readFile(path);
  foundation::JsonDocument document = foundation::parseJson(bytes);
  return mcpResumeStateFromJson(document.root());
}

std::optional<MCPResumeState> MCPResume::take(const std::map<std::string, std::string>& environment) {
  auto it = environment.find(std::string(environmentKey));
  if (it == environment.end()) return std::nullopt;
  ::unsetenv(std::string(environmentKey).c_str());
  const std::string& path = it->second;
  try {
    MCPResumeState state = read(path);
    removeStaged(path);
    return state;
  } catch (const std::exception&) {
    [[maybe_unused]] ssize_t n = ::write(STDERR_FILENO, kMcpResumeUnreadable.data(), kMcpResumeUnreadable.size());
    removeStaged(path);
    return std::nullopt;
  }
}

}  // namespace quorbelui::cli
