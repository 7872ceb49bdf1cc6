#pragma once
// Module names the generated file may import, and the plain-identifier rule
// they and the emitted views' names follow.

#include <string>
#include <string_view>
#include <vector>

#include "discover/emission/emission_error.hpp"

namespace quorbelui::discover::TypedSubjectEmitter {

// Not empty, not starting with an ASCII digit, only ASCII letters, digits and underscores.
bool isPlainIdentifier(std::string_view name);

// The names in order of first occurrence, each once; throws InvalidImport for
// the first name that breaks the rule.
std::vector<std::string> validatedModuleNames(std::vector<std::string> const& names);

}  // namespace quorbelui::discover::TypedSubjectEmitter
