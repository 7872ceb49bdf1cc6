#include "discover/emission/module_names.hpp"

#include <unordered_set>

namespace quorbelui::discover::TypedSubjectEmitter {
namespace {

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

bool isPlainIdentifier(std::string_view name) {
  if (name.empty() || isAsciiDigit(name.front())) return false;
  for (char c : name)
    if (!isAsciiLetter(c) && !isAsciiDigit(c) && c != '_') return false;
  return true;
}

std::vector<std::string> validatedModuleNames(std::vector<std::string> const& names) {
  std::vector<std::string> result;
  std::unordered_set<std::string> seen;
  for (std::string const& name : names) {
    if (!isPlainIdentifier(name)) throw InvalidImport::invalidImport(name);
    if (seen.insert(name).second) result.push_back(name);
  }
  return result;
}

}  // namespace quorbelui::discover::TypedSubjectEmitter
