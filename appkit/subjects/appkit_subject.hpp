#pragma once
// One renderable screen of a runner program, offered by name: a view, a view
// controller's view or a menu, with an optional viewport and the names of
// the inputs filled with synthesized values.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "appkit/render/appkit_renderer.hpp"
#include "platform/foundation/error.hpp"

namespace quorbelui::appkit {

class AppKitSubjectError : public Error {
 public:
  enum class Case { placeholderHoldsComma };
  // The stamp joins names with ",": a name holding one would be read back as two.
  static AppKitSubjectError placeholderHoldsComma(const std::string& subject, const std::string& name);
  Case errorCase() const { return case_; }

 private:
  AppKitSubjectError(Case errorCase, const std::string& description) : Error(description), case_(errorCase) {}
  Case case_;
};

struct AppKitSubject {
  using ViewBuilder = std::function<std::shared_ptr<NSView>()>;
  using MenuBuilder = std::function<std::shared_ptr<NSMenu>()>;
  using ControllerBuilder = std::function<std::shared_ptr<NSViewController>()>;

  std::string name;
  std::optional<ViewportSize> viewport;
  // Makes the view, once for each render or presentation.
  ViewBuilder build;
  // Present only for menu subjects.
  MenuBuilder buildMenu;
  std::vector<std::string> placeholders;

  // A view subject. Throws AppKitSubjectError for a placeholder name holding ",".
  AppKitSubject(std::string name, std::optional<ViewportSize> viewport, std::vector<std::string> placeholders,
                ViewBuilder build);
  static AppKitSubject menu(std::string name, MenuBuilder build);
  // Builds a new controller each time and gives its view.
  static AppKitSubject controller(std::string name, std::optional<ViewportSize> viewport,
                                  std::vector<std::string> placeholders, ControllerBuilder build);

  bool isMenu() const { return static_cast<bool>(buildMenu); }
};

}  // namespace quorbelui::appkit
