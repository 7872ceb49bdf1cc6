#include "web/session/normalize_web_error.hpp"

#include "web/browser/launch_cancelled.hpp"
#include "web/session/web_operation_cancelled.hpp"

namespace quorbelui::web {
namespace {

constexpr const char* kRejected = "browser rejected the operation";
constexpr const char* kCancelled = "operation cancelled";
constexpr const char* kFailed = "browser operation failed";

}  // namespace

WebBrowserError normalizeWebError(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const WebBrowserError& web) {
    if (web.errorCase() == WebBrowserError::Case::cdpError) return WebBrowserError::cdpError(web.code(), kRejected);
    return web;
  } catch (const WebOperationCancelled&) {
    return WebBrowserError::invalidWebOperation(kCancelled);
  } catch (const LaunchCancelled&) {
    return WebBrowserError::invalidWebOperation(kCancelled);
  } catch (...) {
    return WebBrowserError::invalidWebOperation(kFailed);
  }
}

}  // namespace quorbelui::web
