#include "workbench/gtk/host/gtk_desktop_services.hpp"

#include <gtest/gtest.h>

#include "workbench/gtk/tests/gui_test_support.hpp"

namespace quorbelui::workbench {
namespace {
namespace QUORBELUI_TEST_UNIT {

TEST(GtkDesktopServices, CopiesTextToTheClipboardWhole) {
  ASSERT_TRUE(gui_test::startGtk());
  GtkDesktopServices desktop;
  const std::string text = "# Report\n\"quoted\" \\ é\n";
  ASSERT_TRUE(desktop.copyText(text));
  gchar* copied = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(std::string(copied), text);
  g_free(copied);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::workbench
