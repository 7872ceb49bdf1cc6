#pragma once
// The errors of subject emission: an import option that is not a module name,
// and a subjects file that cannot be written.

#include <string>
#include <string_view>

#include "platform/foundation/error.hpp"

namespace quorbelui::discover::TypedSubjectEmitter {

class EmissionError : public Error {
 public:
  enum class Case { invalidImport, cannotWrite };

  // "\"<value>\" is not a Swift module name (letters, digits and underscores; not starting with a digit)"
  static EmissionError invalidImport(std::string_view value);
  // "cannot write <path>: <system message>"
  static EmissionError cannotWrite(std::string_view path, int errorNumber);

  Case errorCase() const { return case_; }
  // The rejected module name as written, or the path that could not be written.
  std::string const& value() const { return value_; }

  bool operator==(EmissionError const& other) const { return case_ == other.case_ && value_ == other.value_; }

 private:
  EmissionError(Case errorCase, std::string const& description, std::string_view value)
      : Error(description), case_(errorCase), value_(value) {}
  Case case_;
  std::string value_;
};

// The error a bad `--import` or `--testable-import` value gives.
using InvalidImport = EmissionError;

}  // namespace quorbelui::discover::TypedSubjectEmitter
