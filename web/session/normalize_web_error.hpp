#pragma once
// Every failure that leaves a web session operation as a WebBrowserError: the
// browser's own rejection text is dropped, a cancellation and any foreign
// failure get a fixed text, and other web errors pass unchanged. Applying it
// twice changes nothing.

#include <exception>

#include "web/devtools/web_browser_error.hpp"

namespace quorbelui::web {

WebBrowserError normalizeWebError(std::exception_ptr error);

}  // namespace quorbelui::web
