#include "platform/foundation/file_error.hpp"

#include <cstring>
#include <string_view>

namespace quorbelui::foundation {
namespace {

constexpr std::string_view kStandardInput = "standard input";

std::string quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

std::string couldNot(std::string_view operation, const std::string& subject, int errorNumber) {
  return "could not " + std::string(operation) + " " + subject + ": " + errorText(errorNumber);
}

std::string largerThan(const std::string& subject, std::size_t limit) {
  return subject + " is larger than the limit of " + std::to_string(limit) + " bytes";
}

std::string describe(FileError::Case errorCase, const std::filesystem::path& path, int errorNumber, std::size_t limit) {
  using Case = FileError::Case;
  switch (errorCase) {
    case Case::cannotRead: return couldNot("read", quoted(path), errorNumber);
    case Case::cannotWrite: return couldNot("write", quoted(path), errorNumber);
    case Case::cannotAppend: return couldNot("append to", quoted(path), errorNumber);
    case Case::cannotRemove: return couldNot("remove", quoted(path), errorNumber);
    case Case::cannotList: return couldNot("list", quoted(path), errorNumber);
    case Case::cannotCreateFolder: return couldNot("create the folder", quoted(path), errorNumber);
    case Case::cannotOpenLock: return couldNot("open the lock file", quoted(path), errorNumber);
    case Case::cannotLock: return couldNot("lock", quoted(path), errorNumber);
    case Case::tooLarge: return largerThan(quoted(path), limit);
    case Case::notUtf8Text: return quoted(path) + " is not valid UTF-8 text";
    case Case::cutShort: return quoted(path) + " was cut short while it was read";
    case Case::cannotReadStandardInput: return couldNot("read", std::string(kStandardInput), errorNumber);
    case Case::standardInputTooLarge: return largerThan(std::string(kStandardInput), limit);
  }
  return {};
}

}  // namespace

std::string errorText(int errorNumber) { return std::strerror(errorNumber); }

FileError::FileError(Case c, std::filesystem::path path, int errorNumber, std::size_t limit)
    : Error(describe(c, path, errorNumber, limit)),
      case_(c),
      path_(std::move(path)),
      errorNumber_(errorNumber),
      limit_(limit) {}

FileError FileError::cannotRead(std::filesystem::path path, int errorNumber) {
  return FileError(Case::cannotRead, std::move(path), errorNumber, 0);
}

FileError FileError::cannotWrite(std::filesystem::path path, int errorNumber) {
  return FileError(Case::cannotWrite, std::move(path), errorNumber, 0);
}

FileError FileError::cannotAppend(std::filesystem::path path, int errorNumber) {
  return FileError(Case::cannotAppend, std::move(path), errorNumber, 0);
}

FileError FileError::cannotRemove(std::filesystem::path path, int errorNumber) {
  return FileError(Case::cannotRemove, std::move(path), errorNumber, 0);
}

FileError FileError::cannotList(std::filesystem::path path, int errorNumber) {
  return FileError(Case::cannotList, std::move(path), errorNumber, 0);
}

FileError FileError::cannotCreateFolder(std::filesystem::path path, int errorNumber) {
  return FileError(Case::cannotCreateFolder, std::move(path), errorNumber, 0);
}

FileError FileError::cannotOpenLock(std::filesystem::path path, int errorNumber) {
  return FileError(Case::cannotOpenLock, std::move(path), errorNumber, 0);
}

FileError FileError::cannotLock(std::filesystem::path path, int errorNumber) {
  return FileError(Case::cannotLock, std::move(path), errorNumber, 0);
}

FileError FileError::tooLarge(std::filesystem::path path, std::size_t limit) {
  return FileError(Case::tooLarge, std::move(path), 0, limit);
}

FileError FileError::notUtf8Text(std::filesystem::path path) {
  return FileError(Case::notUtf8Text, std::move(path), 0, 0);
}

FileError FileError::cutShort(std::filesystem::path path) { return FileError(Case::cutShort, std::move(path), 0, 0); }

FileError FileError::cannotReadStandardInput(int errorNumber) {
  return FileError(Case::cannotReadStandardInput, {}, errorNumber, 0);
}

FileError FileError::standardInputTooLarge(std::size_t limit) {
  return FileError(Case::standardInputTooLarge, {}, 0, limit);
}

std::string failureReason(const FileError& error) {
  return error.errorNumber() != 0 ? errorText(error.errorNumber()) : std::string(error.what());
}

}  // namespace quorbelui::foundation
