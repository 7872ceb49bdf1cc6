#include "web/session/web_media_emulation.hpp"

#include "platform/foundation/unicode.hpp"
#include "web/devtools/web_browser_error.hpp"

namespace quorbelui::web {
namespace {

constexpr const char* kWebMediaEmulationBadScheme = "colorScheme must be 'light' or 'dark'";

void applyMediaEmulation(WebSession& session, std::stop_token stop) {
  const CDPValue::Array features{
      CDPValue::Object{{"name", "prefers-color-scheme"}, {"value", session.colorScheme()}},
      CDPValue::Object{{"name", "prefers-reduced-motion"},
                       {"value", session.reduceMotionRequested() ? "reduce" : "no-preference"}},
  };
  try {
    session.transport().send("Emulation.setEmulatedMedia", {{"features", features}}, session.commandTimeout(),
                             session.pageSessionID(), stop);
  } catch (...) {
    throw normalizeWebError(std::current_exception());
  }
}

// Sends the emulation, reloads the page and waits for it to settle.
void reloadWithEmulation(WebSession& session, std::stop_token stop) {
  applyMediaEmulation(session, stop);
  session.transport().send("Page.reload", {{"ignoreCache", false}}, session.commandTimeout(), session.pageSessionID(),
                           stop);
  if (session.hooks().captureTree) session.hooks().captureTree(session, stop);
}

}  // namespace

void setColorScheme(WebSession& session, const std::string& scheme, std::stop_token stop) {
  const std::string normalised = foundation::toLowerCase(foundation::trimWhitespace(scheme));
  if (normalised != "light" && normalised != "dark")
    throw WebBrowserError::invalidWebOperation(kWebMediaEmulationBadScheme);
  session.operate(stop, [&] {
    session.setColorScheme(normalised);
    reloadWithEmulation(session, stop);
  });
}

void setReducedMotion(WebSession& session, bool enabled, std::stop_token stop) {
  session.operate(stop, [&] {
    session.setReduceMotionRequested(enabled);
    reloadWithEmulation(session, stop);
  });
}

}  // namespace quorbelui::web
