// The verified-builds ledger: one compact JSON record per placed program,
// the whole ledger rewritten through a private staging file each time.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/foundation/digest.hpp"
#include "platform/foundation/file_io.hpp"
#include "platform/foundation/iso8601.hpp"
#include "platform/foundation/random_id.hpp"
#include "platform/foundation/release_version.hpp"
#include "platform/foundation/unicode.hpp"
#include "workbench/core/setup/workbench_setup_error.hpp"
#include "workbench/core/setup/workbench_setup_installer.hpp"

namespace quorbelui::workbench {

namespace fs = std::filesystem;

namespace {

namespace ledger_texts {
constexpr std::string_view kRunPrefix = "release-";
constexpr std::string_view kStagingPrefix = ".verified-builds-";
constexpr std::string_view kStagingSuffix = ".tmp";
}  // namespace ledger_texts
using namespace ledger_texts;

// A ledger larger than this is left as it is.
constexpr std::size_t kMaximumLedgerBytes = std::size_t(16) << 20;

std::string ledgerRecord(std::string_view product, const std::string& digest) {
  const std::string run = std::string(kRunPrefix) + std::string(foundation::ReleaseVersion::current);
  foundation::JsonWriter out;
  out.beginObject();
  out.key("ci_run_id");
  out.string(run);
  out.key("commit");
  out.string(run);
  out.key("installed_at");
  out.string(foundation::formatIso8601(foundation::currentTimestamp()));
  out.key("product");
  out.string(product);
  out.key("sha256");
  out.string(digest);
  out.endObject();
  return out.take();
}

// Creates the file with mode 0600 and writes the text; false when it cannot.
bool stage(const fs::path& path, std::string_view text) {
  int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (descriptor < 0) return false;
  std::size_t written = 0;
  while (written < text.size()) {
    ssize_t n = ::write(descriptor, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += std::size_t(n);
  }
  bool complete = written == text.size() && ::fsync(descriptor) == 0;
  ::close(descriptor);
  if (!complete) ::unlink(path.c_str());
  return complete;
}

}  // namespace

void WorkbenchSetupInstaller::recordVerifiedBuild(const fs::path& executable, std::string_view product) const {
  const std::string digest = foundation::sha256OfFile(fs::canonical(executable)).sha256;
  const fs::path folder = ledger_.parent_path();
  foundation::createDirectories(folder, foundation::kPrivateFolderMode);
  std::string text;
  struct stat status;
  if (::lstat(ledger_.c_str(), &status) == 0) {
    if (!S_ISREG(status.st_mode)) return;
    // A ledger that cannot be read whole as UTF-8 is never replaced.
    try {
      text = foundation::readFile(ledger_, kMaximumLedgerBytes);
    } catch (const std::exception&) {
      return;
    }
    if (!foundation::isValidUtf8(text)) return;
    if (text.find("\"" + digest + "\"") != std::string::npos) return;
  }
  if (!text.empty() && text.back() != '\n') text += '\n';
  text += ledgerRecord(product, digest);
  text += '\n';
  const fs::path staging = folder / (std::string(kStagingPrefix) + foundation::randomUuid() + std::string(kStagingSuffix));
  if (!stage(staging, text)) throw WorkbenchSetupError::ledgerNotStaged();
  if (::rename(staging.c_str(), ledger_.c_str()) != 0) ::unlink(staging.c_str());
}

namespace {

bool ownedSafely(const struct stat& status, bool rootOnly) {
  const bool owner = status.st_uid == 0 || (!rootOnly && status.st_uid == ::getuid());
  return owner && (status.st_mode & 022) == 0;
}

// The folder and each of its ancestors owned by root (or, unless rootOnly,
// this user) and writable by neither group nor others.
bool chainOwnedSafely(const fs::path& folder, bool rootOnly) {
  std::error_code error;
  fs::path path = fs::canonical(folder, error);
  if (error) return false;
  while (true) {
    struct stat status;
    if (::lstat(path.c_str(), &status) != 0 || !ownedSafely(status, rootOnly)) return false;
    if (path == path.root_path()) return true;
    path = path.parent_path();
  }
}

}  // namespace

bool WorkbenchSetupInstaller::mayPlaceSystemWide(const fs::path& folder) const {
  std::error_code error;
  if (!fs::is_directory(folder, error) || ::access(folder.c_str(), W_OK) != 0) return false;
  if (!chainOwnedSafely(folder, false)) return false;
  if (::geteuid() != 0) return true;
  // As root, a program for every user may only point at what root alone can change.
  struct stat program;
  const fs::path target = helpers_ / "quorbelui";
  return ::stat(target.c_str(), &program) == 0 && ownedSafely(program, true) && chainOwnedSafely(helpers_, true);
}

}  // namespace quorbelui::workbench
