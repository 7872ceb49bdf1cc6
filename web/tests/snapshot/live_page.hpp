#pragma once
// Test support: a headless Chromium started through the test wrapper, with
// one attached page session at an 800 x 600 viewport that shows pages served
// from a loopback server, and the DOM snapshot request a capture sends.

#include <unistd.h>

#include <memory>
#include <string>

#include "testing/build_paths.hpp"
#include "testing/loopback_http_server.hpp"
#include "testing/temporary_folder.hpp"
#include "web/browser/headless_browser.hpp"
#include "web/tests/browser/test_browser.hpp"
#include "web/devtools/cdp_transport.hpp"
#include "web/snapshot/computed_styles.hpp"
#include "web/tests/browser/page_visit.hpp"

namespace quorbelui::testing {

inline CDPValue::Object captureSnapshotParams() {
  CDPValue::Array styles;
  for (std::string_view name : web::DOMSnapshotAssembly::computedStyles) styles.emplace_back(std::string(name));
  return {{"computedStyles", std::move(styles)}, {"includePaintOrder", false}, {"includeDOMRects", true}};
}

class LivePage {
 public:
  static constexpr int kWidth = 800;
  static constexpr int kHeight = 600;

  LivePage()
      : browser_(web::HeadlessBrowser::launch({kTestBrowser, folder_ / "profile", 20, false})),
        transport_(std::make_unique<CDPTransport>(browser_->endpoint())),
        session_(attachToPage(*transport_)) {
    command(*transport_, "Emulation.setDeviceMetricsOverride",
            {{"width", kWidth}, {"height", kHeight}, {"deviceScaleFactor", 1}, {"mobile", false}}, session_);
  }
  ~LivePage() {
    transport_.reset();
    try {
      browser_->terminate(2);
    } catch (...) {
      // The browser's destructor kills whatever is left.
    }
  }
  LivePage(const LivePage&) = delete;
  LivePage& operator=(const LivePage&) = delete;

  // Serves the page at the path and waits until the browser has loaded it.
  void show(const std::string& path, std::string html) {
    server_.setPage(path, std::move(html));
    visitPage(*transport_, session_, server_.url(path));
  }

  CDPValue::Object captureSnapshot() {
    return command(*transport_, "DOMSnapshot.captureSnapshot", captureSnapshotParams(), session_);
  }

  CDPTransport& transport() { return *transport_; }
  const std::string& session() const { return session_; }

 private:
  TemporaryFolder folder_{"quorbelui-live-page"};
  LoopbackHttpServer server_;
  std::unique_ptr<web::HeadlessBrowser> browser_;
  std::unique_ptr<CDPTransport> transport_;
  std::string session_;
};

}  // namespace quorbelui::testing
