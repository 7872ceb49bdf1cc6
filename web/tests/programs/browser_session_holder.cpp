// Test program: holds the profile "default" of a registry root and runs a
// headless browser on it, the way a web session does, so that a test can kill
// this process and watch the guardian clean up.
//
// browser_session_holder <registry root> <page address>
// Writes "browser <pid>", "title <document title>" and "ready" on standard
// output, then waits until standard input ends. Any failure is one line
// "error <description>" and status 1.

#include <unistd.h>

#include <iostream>

#include "web/browser/browser_locator.hpp"
#include "web/browser/headless_browser.hpp"
#include "web/browser/process_environment.hpp"
#include "web/browser/profile_lock.hpp"
#include "web/tests/browser/page_visit.hpp"

namespace {

using namespace quorbelui::web;

int run(const std::filesystem::path& root, const std::string& address) {
  ProfileRegistry registry(root);
  auto lock = ProfileLock::acquire("default", registry);
  std::filesystem::path profile = registry.makeProfileDirectory("default");
  std::filesystem::path executable =
      BrowserLocator::locate({}, currentProcessEnvironment(), BrowserLocator::candidateChannels(), isExecutableFile);
  auto browser = HeadlessBrowser::launch({executable, profile, 20, false});
  std::cout << "browser " << browser->pid() << std::endl;
  CDPTransport transport(browser->endpoint());
  std::string session = quorbelui::testing::attachToPage(transport);
  std::cout << "title " << quorbelui::testing::visitPage(transport, session, address) << std::endl;
  std::cout << "ready" << std::endl;
  char byte;
  while (::read(STDIN_FILENO, &byte, 1) > 0) {
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cout << "error usage: browser_session_holder <registry root> <page address>" << std::endl;
    return 1;
  }
  try {
    return run(argv[1], argv[2]);
  } catch (const std::exception& error) {
    std::cout << "error " << error.what() << std::endl;
    return 1;
  }
}
