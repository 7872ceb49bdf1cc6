#pragma once
// A page view and desktop for bridge tests: the page records every message
// the bridge delivers, decoded back from its script, and shows a URI the
// test sets; the desktop answers choosers with what the test prepared.

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/base64.hpp"
#include "platform/foundation/json.hpp"
#include "platform/foundation/main_loop.hpp"
#include "workbench/core/bridge/workbench_bridge.hpp"

namespace quorbelui::workbench::testing {

class RecordingPage : public PageView {
 public:
  void evaluate(const std::string& script, EvaluationDone done) override {
    scripts.push_back(script);
    messages.push_back(decode(script));
    done(PageEvaluation{PageValue{}, std::nullopt});
  }
  std::optional<std::string> uri() const override { return shownURI; }
  bool loading() const override { return pendingLoad; }
  void removeMessageHandler() override { handlerRemoved = true; }

  // The JSON text inside a delivery script.
  static std::string decode(const std::string& script) {
    const std::string head = "atob('";
    auto start = script.find(head) + head.size();
    auto end = script.find('\'', start);
    return foundation::decodeBase64Strict(script.substr(start, end - start)).value_or("<not base64>");
  }

  // The "type" of each message so far.
  std::vector<std::string> types() const {
    std::vector<std::string> out;
    for (const std::string& message : messages) out.push_back(field(message, "type"));
    return out;
  }

  // A string member of a message's top level; empty when missing.
  static std::string field(const std::string& message, std::string_view key) {
    auto document = foundation::parseJson(message);
    std::string_view text;
    if (document.root().element()[key].get_string().get(text) != simdjson::SUCCESS) return "";
    return std::string(text);
  }

  // The messages of a type.
  std::vector<std::string> ofType(std::string_view type) const {
    std::vector<std::string> out;
    for (const std::string& message : messages)
      if (field(message, "type") == type) out.push_back(message);
    return out;
  }

  // Runs the process's main loop until a message of the type has come.
  bool waitFor(std::string_view type, std::size_t count = 1) {
    auto& loop = foundation::MainLoop::main();
    return loop.runUntil([&] { return ofType(type).size() >= count; }, loop.now() + std::chrono::seconds(60));
  }

  std::optional<std::string> shownURI;
  bool pendingLoad = false;
  bool handlerRemoved = false;
  std::vector<std::string> scripts;
  std::vector<std::string> messages;
};

class PreparedDesktop : public DesktopServices {
 public:
  void chooseFolder(const std::string& label, Chosen done) override {
    chooserLabels.push_back(label);
    done(nextChoice);
  }
  void chooseJsonFile(const std::string& message, Chosen done) override {
    chooserLabels.push_back(message);
    done(nextChoice);
  }
  bool copyText(std::string_view text) override {
    copied.emplace_back(text);
    return acceptsCopy;
  }
  void openURI(const std::string& uri) override { opened.push_back(uri); }

  std::optional<std::filesystem::path> nextChoice;
  bool acceptsCopy = true;
  std::vector<std::string> chooserLabels;
  std::vector<std::string> copied;
  std::vector<std::string> opened;
};

// The file URI of a local path, as a view shows it.
inline std::string fileURI(const std::filesystem::path& path) { return "file://" + path.string(); }

}  // namespace quorbelui::workbench::testing
