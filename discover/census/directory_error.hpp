#pragma once
// The error of a project folder that cannot be read: missing, not a folder,
// or refusing to be listed.

#include <string>
#include <string_view>

#include "platform/foundation/error.hpp"

namespace quorbelui::discover {

class DirectoryError : public Error {
 public:
  enum class Case { noSuchDirectory, cannotList };

  // "cannot read directory <path>: no such directory"
  static DirectoryError noSuchDirectory(std::string_view path);
  // "cannot read directory <path>: <system message>"
  static DirectoryError cannotList(std::string_view path, int errorNumber);

  Case errorCase() const { return case_; }
  const std::string& path() const { return path_; }

 private:
  DirectoryError(Case errorCase, const std::string& description, std::string_view path)
      : Error(description), case_(errorCase), path_(path) {}
  Case case_;
  std::string path_;
};

}  // namespace quorbelui::discover
