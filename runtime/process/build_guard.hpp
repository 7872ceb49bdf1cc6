#pragma once
// Notices that the running executable has been replaced on disk: the
// identity read at construction is compared with the file's identity now.

#include <functional>
#include <optional>
#include <string>

#include "runtime/process/build_identity.hpp"

namespace quorbelui::cli {

class BuildGuard {
 public:
  // Reads the watched file's identity now; callable from any thread.
  using Provider = std::function<std::optional<BuildIdentity>()>;

  // Calls the provider once; its answer is the start identity.
  explicit BuildGuard(Provider provider);

  // This program's executable, resolved through symbolic links once, when
  // the program starts.
  static const std::string& standardExecutablePath();
  // The guard of this program's executable, shared by the whole process.
  static const BuildGuard& standard();

  // None while the build is current (or when the start identity could not be
  // read), else the explanation naming both identities.
  std::optional<std::string> staleMessage() const;

  const std::optional<BuildIdentity>& started() const { return started_; }

 private:
  Provider provider_;
  std::optional<BuildIdentity> started_;
};

}  // namespace quorbelui::cli
