// WebSession::launch and WebSession::openPage: how a session comes to be.
#include <sys/stat.h>

#include <cerrno>

#include "platform/foundation/file_error.hpp"
#include "web/browser/browser_locator.hpp"
#include "web/devtools/web_browser_error.hpp"
#include "web/session/web_navigation.hpp"
#include "web/session/web_page_setup.hpp"
#include "web/session/web_session.hpp"
#include "web/session/web_targets.hpp"

namespace quorbelui::web {
namespace {

constexpr const char* kWebSessionLaunchNoPageTarget = "browser has no page target";
constexpr const char* kWebSessionLaunchNoPageSession = "no page session identifier";

// Fixed, not scaled: browser start-up, target discovery and the stop grace.
constexpr double kDiscoverySeconds = 20;
constexpr double kWebSessionLaunchTargetSeconds = 10;
constexpr double kWebSessionLaunchTerminateGrace = 1;
constexpr mode_t kPrivateFolder = 0700;

std::string pageTargetID(const CDPValue::Object& targets) {
  const auto infos = targets.find("targetInfos");
  const CDPValue::Array* list = infos != targets.end() ? infos->second.get<CDPValue::Array>() : nullptr;
  if (list != nullptr)
    for (const CDPValue& info : *list) {
      const CDPValue* type = info.member("type");
      if (type == nullptr || type->get<std::string>() == nullptr || *type->get<std::string>() != "page") continue;
      const CDPValue* id = info.member("targetId");
      if (id != nullptr && id->get<std::string>() != nullptr) return *id->get<std::string>();
      break;
    }
  throw WebBrowserError::invalidCDPResponse(kWebSessionLaunchNoPageTarget);
}

std::string attachedSessionID(const CDPValue::Object& attached) {
  const auto found = attached.find("sessionId");
  const std::string* id = found != attached.end() ? found->second.get<std::string>() : nullptr;
  if (id == nullptr || id->empty()) throw WebBrowserError::invalidCDPResponse(kWebSessionLaunchNoPageSession);
  return *id;
}

// Releases the lock and throws the normalised error: nothing else runs yet.
[[noreturn]] void cleanUpBeforeBrowser(ProfileLock& lock, std::exception_ptr error) {
  lock.release();
  throw normalizeWebError(error);
}

// Closes the connection, stops the browser and releases the lock, then
// throws the normalised error; a browser that refuses to die keeps the lock
// and its error is thrown instead.
[[noreturn]] void cleanUpBrowser(CDPSender* transport, HeadlessBrowser& browser, std::unique_ptr<ProfileLock>& lock,
                                 std::exception_ptr error) {
  if (transport != nullptr) transport->close();
  try {
    browser.terminate(kWebSessionLaunchTerminateGrace);
  } catch (...) {
    // The browser may still use the profile: the lock is kept for the rest
    // of the process on purpose.
    lock->holdUntilProcessExit();
    throw;
  }
  lock->release();
  throw normalizeWebError(error);
}

}  // namespace

std::shared_ptr<WebSession> WebSession::launch(const WebSessionLaunch& request, WebSessionHooks hooks,
                                               std::stop_token stop) {
  if (request.url != kBlankPage) validateNavigationURL(request.url);
  validateViewport(request.width, request.height);
  std::unique_ptr<ProfileLock> lock = ProfileLock::acquire(request.profile, request.registry);

  std::unique_ptr<HeadlessBrowser> browser;
  try {
    const std::filesystem::path directory = request.registry.makeProfileDirectory(request.profile);
    if (::chmod(directory.c_str(), kPrivateFolder) != 0)
      throw foundation::FileError::cannotWrite(directory.string(), errno);
    const EnvironmentTable processEnvironment = currentProcessEnvironment();
    const auto locate = request.headed ? BrowserLocator::locateHeaded : BrowserLocator::locate;
    const std::filesystem::path executable =
        locate(request.environment, processEnvironment, BrowserLocator::candidateChannels(), isExecutableFile);
    browser = HeadlessBrowser::launch({executable, directory, kDiscoverySeconds, request.headed}, stop);
  } catch (...) {
    cleanUpBeforeBrowser(*lock, std::current_exception());
  }

  std::unique_ptr<CDPSender> transport;
  try {
    transport = std::make_unique<TransportSender>(std::make_unique<CDPTransport>(browser->endpoint()));
  } catch (...) {
    cleanUpBrowser(nullptr, *browser, lock, std::current_exception());
  }

  StartedBrowser started{request.profile,      request.url,     std::move(browser),
                         std::move(transport), std::move(lock), WebCredentials::forSession(request.environment),
                         request.width,        request.height};
  return openPage(std::move(started), std::move(hooks), std::move(stop));
}

std::shared_ptr<WebSession> WebSession::openPage(StartedBrowser started, WebSessionHooks hooks, std::stop_token stop) {
  std::string targetID;
  std::string sessionID;
  try {
    targetID = pageTargetID(
        started.transport->send("Target.getTargets", {}, seconds(kWebSessionLaunchTargetSeconds), std::nullopt, stop));
    sessionID =
        attachedSessionID(started.transport->send("Target.attachToTarget", {{"targetId", targetID}, {"flatten", true}},
                                                  seconds(kWebSessionLaunchTargetSeconds), std::nullopt, stop));
  } catch (...) {
    cleanUpBrowser(started.transport.get(), *started.browser, started.lock, std::current_exception());
  }

  WebSessionParts parts{started.profile,
                        std::move(started.browser),
                        std::move(started.transport),
                        sessionID,
                        std::move(started.lock),
                        std::move(started.credentials),
                        Rect{0, 0, static_cast<double>(started.width), static_cast<double>(started.height)},
                        started.url};
  auto session = std::make_shared<WebSession>(std::move(parts), std::move(hooks));
  prepareSession(*session, [&] {
    enablePageDomains(*session, targetID, stop);
    session->transport().send(
        "Emulation.setDeviceMetricsOverride",
        {{"width", started.width}, {"height", started.height}, {"deviceScaleFactor", 1.0}, {"mobile", false}},
        session->commandTimeout(), sessionID, stop);
    if (started.url == kBlankPage)
      navigateToBlankPage(*session, stop);
    else
      navigate(*session, started.url, stop);
  });
  return session;
}

}  // namespace quorbelui::web
