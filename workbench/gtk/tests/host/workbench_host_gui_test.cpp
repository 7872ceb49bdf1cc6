#include "workbench/gtk/host/workbench_host.hpp"

#include <gtest/gtest.h>

#include "platform/foundation/file_io.hpp"
#include "platform/foundation/json_reader.hpp"
#include "testing/temporary_folder.hpp"
#include "workbench/core/resources/workbench_resources.hpp"
#include "workbench/gtk/host/main_loop_source.hpp"
#include "workbench/gtk/host/page_read_scope.hpp"
#include "workbench/gtk/tests/gui_test_support.hpp"

namespace quorbelui::workbench {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;
using gui_test::runUntil;

// Keeps every message it receives; as a frame of itself it posts "ready" to
// the message handler straight and with a guessed secret, then tells its
// parent that it loaded.
constexpr const char* kPage = R"(<!doctype html><meta charset="utf-8"><body><script>
window.received = [];
window.marker = 'loaded';
window.quorbelui = { receive(message) { window.received.push(message); } };
window.addEventListener('message', event => window.received.push({type: 'frame', data: String(event.data)}));
function post(message) { window.quorbeluiPost(message); }
if (window !== window.parent) {
  window.webkit.messageHandlers.quorbelui.postMessage({action: 'ready'});
  window.webkit.messageHandlers.quorbelui.postMessage({secret: 'guessed', message: {action: 'ready'}});
  window.parent.postMessage('inner', '*');
}
</script></body>)";
// A file beside the page folder: it must never load into the page.
constexpr const char* kOutside = R"(<!doctype html><script>
window.parent.postMessage('outside', '*');
window.webkit.messageHandlers.quorbelui.postMessage({action: 'nosuch'});
</script>)";
constexpr const char* kGenericError = "The request could not be completed. Check the target fields and try again.";

class WorkbenchHostGui : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gui_test::startGtk());
    fs::create_directories(folder_ / "bundle/Resources");
    foundation::writeFileAtomically(folder_ / "bundle/Resources/index.html", kPage);
    foundation::writeFileAtomically(folder_ / "bundle/outside.html", kOutside);
    foundation::writeFileAtomically(folder_ / "bundle/outside.js", "window.leaked = true;");
    store_ = std::make_shared<WorkbenchStore>(folder_ / "state/state.json");
  }

  // Builds the host and waits until its page has loaded.
  void openHost() {
    WorkbenchHost::Options options;
    options.bundle = folder_ / "bundle";
    options.executable = folder_ / "quorbelui";
    options.temporaryDirectory = folder_.path();
    host_ = gui_test::openHost(store_, std::move(options));
  }

  std::string valueOf(const std::string& script) { return gui_test::pageValue(*host_->view, script); }

  // Waits until the page has received at least `count` messages.
  void waitForReceived(int count) {
    ASSERT_TRUE(runUntil([&] { return std::stoi(valueOf("window.received.length")) >= count; }));
  }

  quorbelui::testing::TemporaryFolder folder_{"quorbelui-workbench-gui"};
  std::shared_ptr<WorkbenchStore> store_;
  std::optional<WorkbenchHost> host_;
  MainLoopSource loopSource_;
};

TEST_F(WorkbenchHostGui, ReadyGetsTheStateThenTheSetupStatusAndTextsArriveIntact) {
  const fs::path project = folder_ / "say \"hi\" \\ back\nslash é";
  fs::create_directory(project);
  openHost();
  valueOf("post({action: 'ready'}); 0");
  waitForReceived(2);
  EXPECT_EQ(valueOf("window.received.map(message => message.type)"), R"(["state","setup"])");
  EXPECT_EQ(valueOf("'selectedProject' in window.received[0]"), "false");
  EXPECT_EQ(host_->view->uri(), fileURIOf(folder_ / "bundle/Resources/index.html"));

  store_->addProject(project);
  valueOf("window.received = []; post({action: 'ready'}); 0");
  waitForReceived(1);
  auto document = foundation::parseJson(valueOf("window.received[0].selectedProject"));
  EXPECT_EQ(foundation::readString(document.root(), {}), store_->projects().at(0).path);
  EXPECT_NE(store_->projects().at(0).path.find("say \"hi\" \\ back\nslash é"), std::string::npos);
}

TEST_F(WorkbenchHostGui, NavigationsAndWindowsLeaveThePageAsItIs) {
  openHost();
  // A query, a link elsewhere, a new window, a frame and a script of files
  // outside the page folder; last a frame of the page itself, which loads
  // and reports.
  valueOf(R"(window.marker = 'still here';
    location.search = '?x';
    const link = document.createElement('a');
    link.href = 'http://127.0.0.1:9/elsewhere.html';
    document.body.appendChild(link);
    link.click();
    window.open('index.html');
    const script = document.createElement('script');
    script.onload = () => window.received.push({type: 'script', data: 'loaded'});
    script.onerror = () => window.received.push({type: 'script', data: 'refused'});
    script.src = '../outside.js';
    document.body.appendChild(script);
    for (const source of ['../outside.html', 'index.html']) {
      const frame = document.createElement('iframe');
      frame.src = source;
      document.body.appendChild(frame);
    }
    0)");
  waitForReceived(2);
  EXPECT_EQ(valueOf("window.received.map(message => message.data).sort()"), R"(["inner","refused"])");
  EXPECT_EQ(valueOf("window.leaked"), "undefined");
  EXPECT_EQ(valueOf("window.marker"), "\"still here\"");
  EXPECT_EQ(host_->view->uri(), fileURIOf(folder_ / "bundle/Resources/index.html"));
}

TEST_F(WorkbenchHostGui, OnlyTheMainDocumentIsHeardAlsoAfterItsAddressChangesWithinIt) {
  openHost();
  valueOf("const frame = document.createElement('iframe'); frame.src = 'index.html'; document.body.appendChild(frame); 0");
  waitForReceived(1);
  valueOf("history.pushState(null, '', '#pushed'); location.hash = 'jumped'; post({action: 'nosuch'}); 0");
  waitForReceived(2);
  EXPECT_EQ(valueOf("window.received.map(message => message.type)"), R"(["frame","error"])");
  EXPECT_EQ(host_->view->uri(), fileURIOf(folder_ / "bundle/Resources/index.html"));
}

TEST_F(WorkbenchHostGui, MalformedAndOversizedMessagesGetNoAnswerAndAnUnknownActionTheGenericError) {
  openHost();
  valueOf(R"(post(42);
    post('ready');
    post({});
    post({action: 5});
    post([{action: 'ready'}]);
    post({action: 'nosuch', padding: 'x'.repeat(5 * 1024 * 1024)});
    post({action: 'nosuch'});
    0)");
  waitForReceived(1);
  // Read as lists: the view may hand an object's members back in another order.
  EXPECT_EQ(valueOf("window.received.map(m => [Object.keys(m).sort(), m.type, m.message])"),
            std::string(R"([[["message","type"],"error",")") + kGenericError + R"("]])");
}

TEST_F(WorkbenchHostGui, TellsThePageWhichLinksHaveAnAddress) {
  foundation::writeFileAtomically(folder_ / "bundle/settings.json",
                                  R"({"docsURL":"","feedbackURL":"https://example.test/feedback"})");
  openHost();
  EXPECT_EQ(valueOf("(s => [Object.keys(s).sort(), s.docsAvailable, s.feedbackAvailable])(window.quorbeluiSettings)"),
            R"([["docsAvailable","feedbackAvailable"],false,true])");
}

TEST_F(WorkbenchHostGui, AnInvalidBundleBuildsNoHost) {
  fs::remove_all(folder_ / "bundle/Resources");
  try {
    openHost();
    FAIL() << "a host without a page layout";
  } catch (const WorkbenchResourcesError& error) {
    EXPECT_EQ(error.errorCase(), WorkbenchResourcesError::Case::missingOrAmbiguousLayout);
  }
  EXPECT_FALSE(host_.has_value());
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::workbench
