#pragma once
// This process's environment as a map, for code that takes its environment
// as a value (so tests can pass their own).

#include <map>
#include <string>

namespace quorbelui::foundation {

// Every "NAME=value" entry of the environment; entries without "=" are left out.
std::map<std::string, std::string> processEnvironment();

}  // namespace quorbelui::foundation
