#include "discover/emission/emission_error.hpp"

#include "platform/foundation/file_error.hpp"

namespace quorbelui::discover::TypedSubjectEmitter {
namespace {

constexpr std::string_view kNotAModuleName =
    "\" is not a Swift module name (letters, digits and underscores; not starting with a digit)";
constexpr std::string_view kCannotWrite = "cannot write ";

}  // namespace

EmissionError EmissionError::invalidImport(std::string_view value) {
  return EmissionError(Case::invalidImport, "\"" + std::string(value) + std::string(kNotAModuleName), value);
}

EmissionError EmissionError::cannotWrite(std::string_view path, int errorNumber) {
  return EmissionError(Case::cannotWrite,
                       std::string(kCannotWrite) + std::string(path) + ": " + foundation::errorText(errorNumber), path);
}

}  // namespace quorbelui::discover::TypedSubjectEmitter
