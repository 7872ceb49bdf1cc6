#pragma once
// What the bridge sees of the web view that shows the packaged page. The
// host implements it on the GUI thread; every call is made there.

#include <functional>
#include <optional>
#include <string>

namespace quorbelui::workbench {

// The value a page script produced, as JSON text; absent for undefined.
struct PageValue {
  std::optional<std::string> json;
};

// The outcome of one script evaluation: its value, or the text of the
// exception it raised.
struct PageEvaluation {
  PageValue value;
  std::optional<std::string> exception;

  bool succeeded() const { return !exception.has_value(); }
};

class PageView {
 public:
  using EvaluationDone = std::function<void(PageEvaluation)>;

  virtual ~PageView() = default;

  // Evaluates the script in the page's main frame; `done` runs later, on the
  // GUI thread, with the outcome. The scripts run in the order given.
  virtual void evaluate(const std::string& script, EvaluationDone done) = 0;
  // The URI of the document the view shows now; none before the first load.
  virtual std::optional<std::string> uri() const = 0;
  // True while a load is pending (started and not yet finished).
  virtual bool loading() const = 0;
  // Removes the script message handler "quorbelui": the page's messages no
  // longer reach the bridge.
  virtual void removeMessageHandler() = 0;
};

}  // namespace quorbelui::workbench
