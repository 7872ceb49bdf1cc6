#pragma once
// A session on a browser that a person runs with its DevTools endpoint open:
// the endpoint resolved, the profile locked, the browser's first page (or a
// new one) attached, its page and network domains enabled and, when a URL is
// given, that page opened. Nothing is launched, resized or emulated, and the
// browser is never asked to close.

#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#include "web/browser/process_environment.hpp"
#include "web/browser/profile_registry.hpp"
#include "web/session/web_session.hpp"

namespace quorbelui::web {

struct ExternalAttach {
  std::string profile;
  std::string cdpEndpoint;
  std::optional<std::string> url;
  ProfileRegistry registry;
  EnvironmentTable environment;
  int width = 0;
  int height = 0;
};

// Fails with the checks' errors, the endpoint's and the lock's unchanged,
// and every later failure normalised after the connection is closed and the
// lock released.
std::shared_ptr<WebSession> attachExternalSession(const ExternalAttach& request, WebSessionHooks hooks,
                                                  std::stop_token stop = {});

}  // namespace quorbelui::web
