#include "platform/accessibility/shell/application.hpp"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <thread>

#include <pthread.h>
#include <unistd.h>

#include "platform/accessibility/server/ax_server.hpp"
#include "platform/accessibility/session/bus_folder.hpp"
#include "platform/accessibility/session/session_state.hpp"

namespace quorbelui::platform::accessibility {

namespace {

// Waits for SIGTERM on a thread of its own (the signal is blocked elsewhere)
// and hands it to the loop; looks every 100 ms whether it is to stop.
class TerminationWatch {
 public:
  TerminationWatch(foundation::MainLoop& loop, std::function<void()> onTerminate) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    thread_ = std::thread([this, &loop, onTerminate = std::move(onTerminate), set] {
      timespec step{0, 100'000'000};
      while (!stop_) {
        if (sigtimedwait(&set, nullptr, &step) == SIGTERM) {
          loop.post(onTerminate);
          return;
        }
      }
    });
  }
  ~TerminationWatch() {
    stop_ = true;
    thread_.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace

Application::Application(ApplicationOptions options, std::vector<std::string> arguments, foundation::MainLoop& loop)
    : options_(std::move(options)),
      settings_(readLaunchSettings(arguments)),
      loop_(loop),
      fonts_(std::make_shared<ui::FontLibrary>()) {
  folder_ = prepareBusFolder(busFolderPath());
  if (folder_) session_ = std::make_unique<SessionFile>(*folder_);
}

Application::~Application() = default;

ui::View Application::themed(const ui::View& view) const {
  return view.environment(ui::Env::locale, ui::Locale{settings_.locale})
      .environment(ui::Env::colorScheme, settings_.colorScheme);
}

Window& Application::addWindow(WindowOptions options, const ui::View& content) {
  return addWindow(std::move(options),
                   std::make_unique<HostedContent>(themed(content), ui::HostingOptions{fonts_, nullptr}));
}

Window& Application::addWindow(WindowOptions options, std::unique_ptr<WindowContent> content) {
  std::int64_t number = session_ ? session_->drawNumber() : static_cast<std::int64_t>(windows_.size()) + 1;
  windows_.push_back(
      std::make_unique<Window>(std::move(options), std::move(content), number, fonts_, settings_.colorScheme));
  Window& window = *windows_.back();
  window.content().setNotificationHandler(
      [this, &window](const ui::AccessibilityNotification& notification) { notify(window, notification); });
  window.content().setContextMenuHandler([this, &window](const std::vector<ui::ContextMenuItem>& items, ui::Point at) {
    openContextMenu(window, items, at);
  });
  orderFront(window);
  return window;
}

void Application::orderFront(Window& window) {
  window.setStamp(session_ ? session_->drawNumber() : window.stamp() + 1);
  if (window.options().canBecomeKey) {
    for (auto& other : windows_) other->setKey(false);
    window.setKey(true);
  }
  invalidate();
}

void Application::setMenuBar(std::vector<Menu> menus) {
  menuBar_ = std::move(menus);
  invalidate();
}

void Application::setExtrasMenu(std::vector<Menu> statusItems) {
  extras_ = std::move(statusItems);
  invalidate();
}

void Application::showPopUp(Menu menu, ui::Point global) {
  popUp_ = {std::move(menu)};
  popUpOrigin_ = global;
  ++popUpSerial_;
  invalidate();
}

void Application::activate() {
  if (session_) session_->setFrontmost(::getpid());
  invalidate();
}

void Application::setRequestObserver(std::function<void(const AxRequest&)> observer) {
  requestObserver_ = std::move(observer);
}

void Application::quit(int status) {
  status_ = status;
  quitting_ = true;
}

void Application::openContextMenu(Window& window, const std::vector<ui::ContextMenuItem>& items, ui::Point local) {
  Menu menu;
  for (const ui::ContextMenuItem& item : items) menu.items.push_back({item.title, item.action, item.enabled});
  ui::Rect content = window.contentFrame();
  showPopUp(std::move(menu), {content.x + local.x, content.y + local.y});
}

void Application::notify(Window& window, const ui::AccessibilityNotification& notification) {
  invalidate();
  if (!server_) return;
  BusEvent event;
  event.name = notification.kind == ui::AccessibilityNotification::Kind::valueChanged ? "AXValueChanged"
                                                                                      : "AXFocusedUIElementChanged";
  if (notification.element)
    event.element =
        registry_.idFor("w" + std::to_string(window.number()) + "/c" + std::to_string(*notification.element));
  server_->broadcast(event);
}

int Application::run(std::optional<foundation::LoopDuration> lifetime, std::function<void()> ready,
                     bool endOnTerminate) {
  std::optional<TerminationWatch> watch;
  if (endOnTerminate) {
    watch.emplace(loop_, [this] { quit(0); });
  } else {
    std::signal(SIGTERM, SIG_IGN);
  }
  if (processEnvironment("QUORBELUI_AX_ACTIVATE").value_or("1") != "0") activate();
  if (folder_) {
    server_ = std::make_unique<AxServer>(socketPath(*folder_, ::getpid()), loop_,
                                         [this](const AxRequest& request, ServedConnection& to) {
                                           std::string pixels;
                                           AxReply reply = answer(request, &pixels);
                                           to.send(encodeReply(reply), pixels);
                                         });
    server_->start();
  } else {
    std::fprintf(stderr, "the accessibility bus folder %s is not private to this user; nothing is served\n",
                 busFolderPath().c_str());
  }
  if (ready) ready();
  auto deadline = loop_.now() + lifetime.value_or(std::chrono::hours(24 * 365));
  loop_.runUntil([this] { return quitting_; }, deadline);
  server_.reset();
  if (session_) session_->resign(::getpid());
  return status_;
}

}  // namespace quorbelui::platform::accessibility
