#include "web/browser/profile_name.hpp"

#include <string>

#include "web/devtools/web_browser_error.hpp"

namespace quorbelui::web::ProfileName {

void validate(std::string_view name) {
  bool unsafe = name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos ||
                name.find('\0') != std::string_view::npos;
  if (unsafe) throw WebBrowserError::invalidProfileName(std::string(name));
}

}  // namespace quorbelui::web::ProfileName
