#pragma once
// Shared support of the GTK workbench tests: GTK started once per process,
// and waits that run the GTK thread's main context until a condition holds.

#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "platform/foundation/file_io.hpp"
#include "workbench/core/page/page_view.hpp"
#include "workbench/gtk/host/workbench_host.hpp"

namespace quorbelui::workbench::gui_test {

// Starts GTK on the calling thread once; false without a display.
inline bool startGtk() {
  static const bool started = gtk_init_check(nullptr, nullptr) != FALSE;
  return started;
}

// Runs the default main context until `condition` holds. A test that never
// sees its condition fails after a minute instead of hanging.
inline bool runUntil(const std::function<bool()>& condition) {
  bool expired = false;
  guint watchdog = g_timeout_add_seconds(
      60, +[](gpointer data) -> gboolean {
        *static_cast<bool*>(data) = true;
        return G_SOURCE_REMOVE;
      },
      &expired);
  while (!condition() && !expired) g_main_context_iteration(nullptr, TRUE);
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

}  // namespace quorbelui::workbench::gui_test
