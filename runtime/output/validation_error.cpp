#include "runtime/output/validation_error.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kSubcommandRequired = "a subcommand is required";

}  // namespace

ValidationError ValidationError::unknownSubcommand(std::string_view name) {
  return ValidationError(Case::unknownSubcommand, "unknown subcommand '" + std::string(name) + "'");
}

ValidationError ValidationError::subcommandRequired() {
  return ValidationError(Case::subcommandRequired, std::string(kSubcommandRequired));
}

ValidationError ValidationError::invalidValue(const std::string& text) {
  return ValidationError(Case::invalidValue, text);
}

}  // namespace quorbelui::cli
