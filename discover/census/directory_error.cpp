#include "discover/census/directory_error.hpp"

#include "platform/foundation/file_error.hpp"

namespace quorbelui::discover {
namespace {

constexpr std::string_view kCannotRead = "cannot read directory ";
constexpr std::string_view kNoSuchDirectory = "no such directory";

std::string message(std::string_view path, std::string_view reason) {
  std::string out(kCannotRead);
  out += path;
  out += ": ";
  out += reason;
  return out;
}

}  // namespace

DirectoryError DirectoryError::noSuchDirectory(std::string_view path) {
  return DirectoryError(Case::noSuchDirectory, message(path, kNoSuchDirectory), path);
}

DirectoryError DirectoryError::cannotList(std::string_view path, int errorNumber) {
  return DirectoryError(Case::cannotList, message(path, foundation::errorText(errorNumber)), path);
}

}  // namespace quorbelui::discover
