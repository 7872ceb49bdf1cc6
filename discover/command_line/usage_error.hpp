#pragma once
// A malformed command line of the discover program. Its description is the
// whole message printed after the program's prefix.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/foundation/error.hpp"

namespace quorbelui::discover {

class UsageError : public Error {
 public:
  enum class Case { noCommand, missingValue, unknownOption, missingPath, severalPaths, missingOutput, unknownCommand };

  // "no command given", a line feed and the usage text.
  static UsageError noCommand();
  // "<option> needs a value"
  static UsageError missingValue(std::string_view option);
  // "unknown option <argument> for <command>"
  static UsageError unknownOption(std::string_view argument, std::string_view command);
  // "<command> needs a path"
  static UsageError missingPath(std::string_view command);
  // "<command> takes one path, got <count>"
  static UsageError severalPaths(std::string_view command, std::size_t count);
  // "emit-subjects needs --output <file>"
  static UsageError missingOutput();
  // "unknown command <word>", a line feed and the usage text.
  static UsageError unknownCommand(std::string_view command);

  Case errorCase() const { return case_; }
  std::string description() const { return what(); }

  bool operator==(const UsageError& other) const {
    return case_ == other.case_ && description() == other.description();
  }

 private:
  UsageError(Case errorCase, const std::string& description) : Error(description), case_(errorCase) {}
  Case case_;
};

}  // namespace quorbelui::discover
