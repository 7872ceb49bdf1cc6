#pragma once
// The application of a process on the shell: its windows, menu bar, extras
// menu bar and pop-up menus, the locale and colour scheme it was started
// with, and the bus socket on which it answers for all of them. It runs on
// the process's main loop; requests from the socket are answered there,
// after pending updates are applied.
//
//   Application app({"Notes", "org.example.notes"}, {argv, argv + argc});
//   app.addWindow({.title = "Notes"}, NotesView());
//   return app.run();

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/accessibility/protocol/bus_messages.hpp"
#include "platform/accessibility/shell/ax_projection.hpp"
#include "platform/accessibility/shell/launch_settings.hpp"
#include "platform/accessibility/shell/menu.hpp"
#include "platform/accessibility/shell/window.hpp"
#include "platform/foundation/main_loop.hpp"

namespace quorbelui::platform::accessibility {

class AxServer;
class SessionFile;

enum class ActivationPolicy { regular, accessory };

struct ApplicationOptions {
  std::string name;
  std::string applicationId;
  ActivationPolicy policy = ActivationPolicy::regular;
};

class Application {
 public:
  // Takes the language and appearance arguments out of `arguments` (the
  // program's name first); the bus folder comes from the environment.
  Application(ApplicationOptions options, std::vector<std::string> arguments,
              foundation::MainLoop& loop = foundation::MainLoop::main());
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  const LaunchSettings& settings() const { return settings_; }
  // The arguments without the ones the shell took.
  const std::vector<std::string>& arguments() const { return settings_.arguments; }
  // The view with the application's locale and colour scheme in its environment.
  ui::View themed(const ui::View& view) const;

  // Adds a window showing the view (themed) and orders it front.
  Window& addWindow(WindowOptions options, const ui::View& content);
  Window& addWindow(WindowOptions options, std::unique_ptr<WindowContent> content);
  // Draws the window a new stamp; it becomes key when it can.
  void orderFront(Window& window);
  void setMenuBar(std::vector<Menu> menus);
  void setExtrasMenu(std::vector<Menu> statusItems);
  // Shows a pop-up menu at a global point (a context menu); one at a time.
  void showPopUp(Menu menu, ui::Point global);
  // Makes this application the session's frontmost one.
  void activate();
  // What the application answers to hello: a regular (foreground) application or an accessory.
  void setActivationPolicy(ActivationPolicy policy) { options_.policy = policy; }
  // Called on the loop before each request is answered.
  void setRequestObserver(std::function<void(const AxRequest&)> observer);

  // Serves the bus (when its folder is trusted), calls `ready` once it is
  // served, and runs the loop until quit, SIGTERM (unless ignored) or the
  // lifetime's end; the socket goes at the end. The exit status: 0 after
  // SIGTERM or the lifetime, else what quit gave.
  int run(std::optional<foundation::LoopDuration> lifetime = std::nullopt, std::function<void()> ready = {},
          bool endOnTerminate = true);
  void quit(int status = 0);

  // Answers one request as the socket would; a capture's pixels land in `pixels`.
  AxReply answer(const AxRequest& request, std::string* pixels = nullptr);

 private:
  const AxProjection& projection();
  void invalidate() { projection_.reset(); }
  void applyUpdates();
  void notify(Window& window, const ui::AccessibilityNotification& notification);
  void openContextMenu(Window& window, const std::vector<ui::ContextMenuItem>& items, ui::Point local);
  Window* windowNumbered(std::int64_t number);
  Window* keyWindow();
  std::vector<Window*> windowsFrontToBack();
  std::vector<Menu>* bar(int which);

  // Projection (application_projection.cpp).
  AxProjection buildProjection();
  void projectWindow(AxProjection& out, Window& window, AxElementRef parent);
  void projectMenuBar(AxProjection& out, int which, AxElementRef parent);
  void projectPopUp(AxProjection& out, AxElementRef parent);
  AxElementRef projectHosted(AxProjection& out, Window& window, bool bar, const ui::AccessibilityElement& element,
                             AxElementRef parent, AxElementRef windowRef, ui::Point origin);

  // Requests (application_requests.cpp).
  AxReply answerElement(const AxRequest& request);
  AxError perform(ProjectedElement& element, const std::string& action);
  AxError set(ProjectedElement& element, const std::string& name, const AxValue& value);
  std::optional<AxElementRef> elementAt(ui::Point global);
  AxError post(const PostedInput& input);
  AxError pickMenuItem(int which, int menu, int item);
  AxReply capture(const AxRequest& request, std::string* pixels);

  ApplicationOptions options_;
  LaunchSettings settings_;
  foundation::MainLoop& loop_;
  std::shared_ptr<ui::FontLibrary> fonts_;
  std::optional<std::filesystem::path> folder_;
  std::unique_ptr<SessionFile> session_;
  std::vector<std::unique_ptr<Window>> windows_;
  std::vector<Menu> menuBar_;
  std::vector<Menu> extras_;
  std::vector<Menu> popUp_;
  ui::Point popUpOrigin_;
  int popUpSerial_ = 0;
  // The open menu of the menu bar (0) or the extras (1).
  std::optional<std::pair<int, int>> openMenu_;
  ElementRegistry registry_;
  std::optional<AxProjection> projection_;
  std::unique_ptr<AxServer> server_;
  std::function<void(const AxRequest&)> requestObserver_;
  bool quitting_ = false;
  int status_ = 0;
};

}  // namespace quorbelui::platform::accessibility
