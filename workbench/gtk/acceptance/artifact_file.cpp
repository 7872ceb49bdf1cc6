#include "workbench/gtk/acceptance/artifact_file.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/foundation/file_error.hpp"
#include "workbench/gtk/acceptance/workbench_acceptance.hpp"

namespace quorbelui::workbench {

namespace {

// Writes all the bytes to the descriptor; false with errno set when it cannot.
bool writeAllTo(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(std::size_t(written));
  }
  return true;
}

}  // namespace

void writeArtifactFile(const std::filesystem::path& root, const std::string& name, std::string_view bytes) {
  const std::filesystem::path target = root / name;
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
    throw foundation::FileError::cannotWrite(target, EINVAL);
  const int folder = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder < 0) throw foundation::FileError::cannotWrite(target, errno);
  const int file = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  const int openError = errno;
  ::close(folder);
  if (file < 0) {
    if (openError == EEXIST) throw WorkbenchAcceptance::Failure(acceptance_texts::refusingOverwrite);
    throw foundation::FileError::cannotWrite(target, openError);
  }
  // The mask may have taken bits of 0600 away; the file is the owner's to read and write whatever it is.
  if (::fchmod(file, 0600) != 0) {
    const int modeError = errno;
    ::close(file);
    throw foundation::FileError::cannotWrite(target, modeError);
  }
  const bool written = writeAllTo(file, bytes);
  const int writeError = errno;
  if (::close(file) != 0 && written) throw foundation::FileError::cannotWrite(target, errno);
  if (!written) throw foundation::FileError::cannotWrite(target, writeError);
}

}  // namespace quorbelui::workbench
