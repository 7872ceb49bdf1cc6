#include "web/session/web_external_attach.hpp"

#include <charconv>

#include "platform/foundation/parsed_url.hpp"
#include "web/devtools/devtools_endpoint.hpp"
#include "web/devtools/web_browser_error.hpp"
#include "web/devtools/websocket_url.hpp"
#include "web/session/web_navigation.hpp"
#include "web/session/web_page_setup.hpp"
#include "web/session/web_targets.hpp"

namespace quorbelui::web {
namespace {

constexpr const char* kWebExternalAttachNoPageTarget = "attached browser could not open a page target";
constexpr const char* kWebExternalAttachNoPageSession = "no page session identifier on attached target";
constexpr int kDefaultPort = 9222;
// Fixed, not scaled: the target commands of an attach.
constexpr double kWebExternalAttachTargetSeconds = 10;

const std::string* stringMember(const CDPValue& value, const std::string& name) {
  const CDPValue* member = value.member(name);
  return member != nullptr ? member->get<std::string>() : nullptr;
}

// The object elements of "targetInfos", in order.
std::vector<CDPValue> targetInfos(const CDPValue::Object& targets) {
  std::vector<CDPValue> infos;
  const auto found = targets.find("targetInfos");
  const CDPValue::Array* list = found != targets.end() ? found->second.get<CDPValue::Array>() : nullptr;
  if (list != nullptr)
    for (const CDPValue& info : *list)
      if (info.get<CDPValue::Object>() != nullptr) infos.push_back(info);
  return infos;
}

// The first page target's id, when it has one.
std::optional<std::string> firstPageID(const std::vector<CDPValue>& infos) {
  for (const CDPValue& info : infos) {
    const std::string* type = stringMember(info, "type");
    if (type == nullptr || *type != "page") continue;
    const std::string* id = stringMember(info, "targetId");
    return id != nullptr ? std::optional(*id) : std::nullopt;
  }
  return std::nullopt;
}

// The given URL, else the listed target's own URL, else the blank page.
std::string pageURL(const std::optional<std::string>& given, const std::vector<CDPValue>& infos,
                    const std::string& targetID) {
  if (given) return *given;
  for (const CDPValue& info : infos) {
    const std::string* id = stringMember(info, "targetId");
    if (id == nullptr || *id != targetID) continue;
    const std::string* url = stringMember(info, "url");
    if (url != nullptr && !url->empty() && foundation::ParsedUrl(*url).isValid()) return *url;
    break;
  }
  return std::string(kBlankPage);
}

int portOf(const WebSocketURL& url) {
  int port = 0;
  const auto [end, error] = std::from_chars(url.port.data(), url.port.data() + url.port.size(), port);
  return url.port.empty() || error != std::errc() || end != url.port.data() + url.port.size() ? kDefaultPort : port;
}

}  // namespace

std::shared_ptr<WebSession> attachExternalSession(const ExternalAttach& request, WebSessionHooks hooks,
                                                  std::stop_token stop) {
  if (request.url) validateNavigationURL(*request.url);
  validateViewport(request.width, request.height);
  const std::string websocketURL = DevtoolsEndpoint::resolveExternal(request.cdpEndpoint);
  std::unique_ptr<ProfileLock> lock = ProfileLock::acquire(request.profile, request.registry);

  std::filesystem::path directory;
  std::unique_ptr<CDPSender> transport;
  try {
    directory = request.registry.makeProfileDirectory(request.profile);
    transport = std::make_unique<TransportSender>(std::make_unique<CDPTransport>(websocketURL));
  } catch (...) {
    const std::exception_ptr error = std::current_exception();
    lock->release();
    throw normalizeWebError(error);
  }

  std::string targetID;
  std::string sessionID;
  std::string currentURL;
  try {
    const auto targetTimeout = seconds(kWebExternalAttachTargetSeconds);
    const std::vector<CDPValue> infos =
        targetInfos(transport->send("Target.getTargets", {}, targetTimeout, std::nullopt, stop));
    if (std::optional<std::string> page = firstPageID(infos)) {
      targetID = std::move(*page);
    } else {
      const CDPValue created =
          transport->send("Target.createTarget", {{"url", request.url.value_or(std::string(kBlankPage))}},
                          targetTimeout, std::nullopt, stop);
      const std::string* id = stringMember(created, "targetId");
      if (id == nullptr) throw WebBrowserError::invalidCDPResponse(kWebExternalAttachNoPageTarget);
      targetID = *id;
    }
    const CDPValue attached = transport->send("Target.attachToTarget", {{"targetId", targetID}, {"flatten", true}},
                                              targetTimeout, std::nullopt, stop);
    const std::string* id = stringMember(attached, "sessionId");
    if (id == nullptr || id->empty()) throw WebBrowserError::invalidCDPResponse(kWebExternalAttachNoPageSession);
    sessionID = *id;
    currentURL = pageURL(request.url, infos, targetID);
  } catch (...) {
    const std::exception_ptr error = std::current_exception();
    transport->close();
    lock->release();
    throw normalizeWebError(error);
  }

  const std::optional<WebSocketURL> address = WebSocketURL::parse(websocketURL);
  const std::string path = address ? address->target : std::string("/");
  WebSessionParts parts{request.profile,
                        HeadlessBrowser::attached(address ? portOf(*address) : kDefaultPort, path, directory, 0),
                        std::move(transport),
                        sessionID,
                        std::move(lock),
                        WebCredentials::forSession(request.environment),
                        Rect{0, 0, static_cast<double>(request.width), static_cast<double>(request.height)},
                        currentURL};
  auto session = std::make_shared<WebSession>(std::move(parts), std::move(hooks));
  prepareSession(*session, [&] {
    enablePageDomains(*session, targetID, stop);
    if (request.url) navigate(*session, *request.url, stop);
  });
  return session;
}

}  // namespace quorbelui::web
