#pragma once
// Shared support of the GTK workbench tests: GTK started once per process,
// and waits that run the GTK thread's main context until a condition holds.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "platform/foundation/file_io.hpp"
#include "testing/build_paths.hpp"
#include "testing/loopback_http_server.hpp"
#include "web/tests/browser/session_scan.hpp"
#include "workbench/core/page/page_view.hpp"
#include "workbench/gtk/host/workbench_host.hpp"

namespace quorbelui::workbench::gui_test {

// Starts GTK on the calling thread once; false without a display.
inline bool startGtk() {
  static const bool started = gtk_init_check(nullptr, nullptr) != FALSE;
  return started;
}

// Runs the default main context until `condition` holds. A condition on
// state that other threads change (a server's count) wakes no main context,
// so a short tick makes sure it is looked at again. A test that never sees
// its condition fails after a minute instead of hanging.
inline bool runUntil(const std::function<bool()>& condition) {
  bool expired = false;
  guint watchdog = g_timeout_add_seconds(
      60, +[](gpointer data) -> gboolean {
        *static_cast<bool*>(data) = true;
        return G_SOURCE_REMOVE;
      },
      &expired);
  guint tick = g_timeout_add(20, +[](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
  while (!condition() && !expired) g_main_context_iteration(nullptr, TRUE);
  g_source_remove(tick);
  if (!expired) g_source_remove(watchdog);
  return !expired;
}

// Evaluates the script in the view and waits for its outcome.
inline PageEvaluation evaluateNow(PageView& view, const std::string& script) {
  std::optional<PageEvaluation> outcome;
  view.evaluate(script, [&](PageEvaluation evaluation) { outcome = std::move(evaluation); });
  EXPECT_TRUE(runUntil([&] { return outcome.has_value(); })) << script;
  return outcome.value_or(PageEvaluation{{}, "no outcome"});
}

// The JSON text of a script's value in the page; "undefined" for none.
inline std::string pageValue(PageView& view, const std::string& script) {
  PageEvaluation outcome = evaluateNow(view, script);
  EXPECT_TRUE(outcome.succeeded()) << script << ": " << outcome.exception.value_or("");
  return outcome.value.json.value_or("undefined");
}

// Writes `page` as the index.html of a page bundle in `folder` and gives
// host options that load it, with the folder as the temporary folder.
inline WorkbenchHost::Options pageBundleOptions(const std::filesystem::path& folder, std::string_view page) {
  std::filesystem::create_directories(folder / "bundle/Resources");
  foundation::writeFileAtomically(folder / "bundle/Resources/index.html", page);
  WorkbenchHost::Options options;
  options.bundle = folder / "bundle";
  options.executable = folder / "quorbelui";
  options.temporaryDirectory = folder;
  return options;
}

// Builds a host of 800 by 600 and waits until its page has loaded (the load
// starts after init returns, so the signal cannot be missed).
inline WorkbenchHost openHost(std::shared_ptr<WorkbenchStore> store, WorkbenchHost::Options options) {
  WorkbenchHost host = WorkbenchHost::init(std::move(store), 800, 600, std::move(options));
  bool loaded = false;
  g_signal_connect(host.view->widget(), "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer data) {
                     if (event == WEBKIT_LOAD_FINISHED) *static_cast<bool*>(data) = true;
                   }),
                   &loaded);
  EXPECT_TRUE(runUntil([&] { return loaded; }));
  g_signal_handlers_disconnect_by_data(host.view->widget(), &loaded);
  return host;
}

// The page bundle inside the built application.
inline std::filesystem::path packagedBundle() {
  return std::filesystem::path(quorbelui::testing::binaryDir()) /
         "QuorbelUI.app/Contents/Resources/QuorbelUI_QuorbelUIWorkbench.bundle";
}

// Quits the running application as its Quit menu item does.
inline void quitApplication() {
  g_action_group_activate_action(G_ACTION_GROUP(g_application_get_default()), "quit", nullptr);
}

// Sets an environment variable for the scope, then puts the old value back.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// The browser that check runs start, for QUORBELUI_WEB_BROWSER.
inline std::string testBrowser() {
  return quorbelui::testing::sourceDir() + "/web/tests/browser/scripts/test-chromium";
}

// Gives the project one web check of a page whose load the server holds: a
// run stays in that check until it is cancelled. The page's address.
inline std::string holdOneCheck(quorbelui::testing::LoopbackHttpServer& server, const std::filesystem::path& project) {
  const std::string path = "/held.html";
  server.setPage(path, "<!doctype html><title>Held</title><main><button>Go</button></main>");
  server.holdPage(path);
  std::filesystem::create_directories(project / ".quorbelui");
  foundation::writeFileAtomically(project / ".quorbelui/checks.json",
                                  R"({"checks":[{"name":"Held page","kind":"web","url":")" + server.url(path) +
                                      R"(","expectText":"Go"}]})");
  return server.url(path);
}

// The command line of a process, its arguments joined by NUL; "" once it is gone.
inline std::string commandLineOf(pid_t pid) {
  try {
    return foundation::readFile("/proc/" + std::to_string(pid) + "/cmdline");
  } catch (const std::exception&) {
    return "";
  }
}

// Whether a live process other than this one names `text` on its command line.
inline bool anyProcessMentions(const std::string& text) {
  for (const auto& process : quorbelui::testing::liveProcesses())
    if (process.pid != getpid() && commandLineOf(process.pid).find(text) != std::string::npos) return true;
  return false;
}

// Whether the process runs: it exists and is not a zombie left for its
// parent (or, orphaned, for init) to collect.
inline bool running(pid_t pid) {
  quorbelui::testing::ProcessStat stat;
  return quorbelui::testing::readStat(pid, stat) && stat.state != 'Z' && stat.state != 'X';
}

// The live descendants of `ancestor` (this process when 0) that run Chromium.
inline std::vector<pid_t> chromiumDescendants(pid_t ancestor = 0) {
  const auto processes = quorbelui::testing::liveProcesses();
  std::set<pid_t> below{ancestor == 0 ? getpid() : ancestor};
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& process : processes)
      if (below.contains(process.parent) && below.insert(process.pid).second) grew = true;
  }
  std::vector<pid_t> found;
  for (const auto& process : processes)
    if (process.pid != ancestor && process.pid != getpid() && below.contains(process.pid) &&
        commandLineOf(process.pid).find("chromium") != std::string::npos)
      found.push_back(process.pid);
  return found;
}

}  // namespace quorbelui::workbench::gui_test
