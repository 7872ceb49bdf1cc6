#include "web/browser/window_audit.hpp"

#include <unistd.h>

#include <gtest/gtest.h>

#include "web/devtools/web_browser_error.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

TEST(WindowAuditTest, LinuxHasNoWindowList) {
  try {
    WindowAudit::onScreenWindowCount(::getpid());
    FAIL() << "no error";
  } catch (const WebBrowserError& error) {
    EXPECT_EQ(error.errorCase(), WebBrowserError::Case::windowAuditUnsupportedPlatform);
    EXPECT_STREQ(error.what(), "the CGWindowList window audit does not exist on this platform.");
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
