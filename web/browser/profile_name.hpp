#pragma once
// The rule for profile names: one safe directory component.

#include <string_view>

namespace quorbelui::web::ProfileName {

// Accepts any name that is not empty, not "." or "..", and holds neither "/"
// nor NUL; fails with invalidProfileName otherwise.
void validate(std::string_view name);

}  // namespace quorbelui::web::ProfileName
