#pragma once
// The error of a value that a command or a service refuses: an unknown
// subcommand, a missing one, or a value that fails its check. The command line
// reports it as "Error: <description>" with status 2.

#include <string>
#include <string_view>

#include "platform/foundation/error.hpp"

namespace quorbelui::cli {

// A check of parsed values that failed; what() is the whole message.
class ValidationError : public Error {
 public:
  enum class Case { unknownSubcommand, subcommandRequired, invalidValue };
  // A word in the place of a subcommand that names none, with no default to take it.
  static ValidationError unknownSubcommand(std::string_view name);
  static ValidationError subcommandRequired();
  // A subcommand's own check of its values; the text is the whole message.
  static ValidationError invalidValue(const std::string& text);

  Case errorCase() const { return case_; }

 private:
  ValidationError(Case c, const std::string& text) : Error(text), case_(c) {}
  Case case_;
};

}  // namespace quorbelui::cli
