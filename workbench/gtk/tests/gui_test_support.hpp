#pragma once
// Shared support of the GTK workbench tests: GTK started once per process,
// and waits that run the GTK thread's main context until a condition holds.

#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "workbench/core/page/page_view.hpp"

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

}  // namespace quorbelui::workbench::gui_test
