#pragma once
// The error of reading and writing files, folders, locks and standard input.

#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/foundation/error.hpp"

namespace quorbelui::foundation {

class FileError : public Error {
 public:
  enum class Case {
    cannotRead,
    cannotWrite,
    cannotAppend,
    cannotRemove,
    cannotList,
    cannotCreateFolder,
    cannotOpenLock,
    cannotLock,
    tooLarge,
    notUtf8Text,
    cutShort,
    cannotReadStandardInput,
    standardInputTooLarge,
  };

  // "could not <operation> '<path>': <errno text>"
  static FileError cannotRead(std::filesystem::path path, int errorNumber);
  static FileError cannotWrite(std::filesystem::path path, int errorNumber);
  static FileError cannotAppend(std::filesystem::path path, int errorNumber);
  static FileError cannotRemove(std::filesystem::path path, int errorNumber);
  static FileError cannotList(std::filesystem::path path, int errorNumber);
  static FileError cannotCreateFolder(std::filesystem::path path, int errorNumber);
  static FileError cannotOpenLock(std::filesystem::path path, int errorNumber);
  static FileError cannotLock(std::filesystem::path path, int errorNumber);
  static FileError tooLarge(std::filesystem::path path, std::size_t limit);
  static FileError notUtf8Text(std::filesystem::path path);
  // "'<path>' was cut short while it was read": a mapped file truncated in place.
  static FileError cutShort(std::filesystem::path path);
  static FileError cannotReadStandardInput(int errorNumber);
  static FileError standardInputTooLarge(std::size_t limit);

  Case errorCase() const { return case_; }
  // Empty for the cases of standard input.
  const std::filesystem::path& path() const { return path_; }
  // The errno value; 0 for the cases that have none.
  int errorNumber() const { return errorNumber_; }
  // The byte limit of the two too-large cases; 0 otherwise.
  std::size_t limit() const { return limit_; }

 private:
  FileError(Case c, std::filesystem::path path, int errorNumber, std::size_t limit);
  Case case_;
  std::filesystem::path path_;
  int errorNumber_ = 0;
  std::size_t limit_ = 0;
};

// "strerror" text of an errno value.
std::string errorText(int errorNumber);

// The system's description of why the operation failed: the errno text, or
// the whole sentence for the cases without an errno value.
std::string failureReason(const FileError& error);

}  // namespace quorbelui::foundation
