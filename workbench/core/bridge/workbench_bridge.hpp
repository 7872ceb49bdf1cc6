#pragma once
// The only channel between the packaged page and the native side. The page
// posts JSON objects that name an action; the bridge accepts them only from
// the packaged page and answers with JSON objects that have a "type",
// delivered by evaluating one fixed script in the page. It lives on the GUI
// thread: every call below is made there, and long work (check runs, flows)
// runs on worker threads whose outcomes come back through MainLoop::main().

#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "project/checks/project_check_report.hpp"
#include "platform/foundation/json.hpp"
#include "workbench/core/page/desktop_services.hpp"
#include "workbench/core/page/page_view.hpp"
#include "workbench/core/resources/workbench_settings.hpp"
#include "workbench/core/runs/check_runner.hpp"
#include "workbench/core/setup/workbench_setup_installer.hpp"
#include "workbench/core/store/workbench_store.hpp"

namespace quorbelui::web {
class WebSessionManager;
}

namespace quorbelui::workbench {

class WorkbenchExportReceipt;

// The fields of a "recordFlow" action, defaults supplied.
struct RecordFlowRequest {
  std::optional<std::string> name;
  std::optional<std::string> scenario;
  std::optional<std::string> url;
  std::optional<std::string> app;
  bool live = false;
  double duration = 5.0;
  std::vector<std::string> actions;
  std::optional<std::string> expectText;
};

class WorkbenchBridge : public std::enable_shared_from_this<WorkbenchBridge> {
 public:
  struct Setup {
    std::shared_ptr<WorkbenchStore> store;
    // The command-line program that checks run with.
    std::filesystem::path executable;
    // The packaged index.html; the only page the bridge trusts.
    std::filesystem::path page;
    // Absent: the standard installer of the programs beside `executable`.
    std::optional<WorkbenchSetupInstaller> installer;
    WorkbenchSettings settings;
    std::shared_ptr<DesktopServices> desktop;
    // Absent: the project check runtime.
    CheckRunner runner;
    // Where run profile roots are made; absent: $TMPDIR, else /tmp.
    std::optional<std::filesystem::path> temporaryDirectory;
  };

  // The page's message handler name.
  static constexpr std::string_view handlerName = "quorbelui";
  // The largest page message that is read.
  static constexpr std::size_t maximumMessageBytes = std::size_t(4) << 20;

  static std::shared_ptr<WorkbenchBridge> create(Setup setup);
  ~WorkbenchBridge();
  WorkbenchBridge(const WorkbenchBridge&) = delete;
  WorkbenchBridge& operator=(const WorkbenchBridge&) = delete;

  // Refers to the view without owning it; called once before the page loads.
  void attach(std::weak_ptr<PageView> view);

  // The origin rule for this bridge's page.
  bool isTrustedPage(const std::optional<std::string>& uri, bool mainFrame) const;
  // The navigation policy: true lets the load go on, false cancels it. A
  // request without a target frame (a new window) counts as not main frame.
  bool allowsNavigation(const std::optional<std::string>& uri, bool mainFrame) const;

  // A message the page posted to "quorbelui", as JSON text. Counts only
  // while the view shows the trusted page with no load pending.
  void handleMessage(std::string_view body);
  void handleReady();

  // Delivers one message, a compact JSON object text.
  void send(std::string_view messageJson);
  void sendError(std::string_view message);
  // Delivers the object that `write` writes, "type" among its members,
  // streamed straight into the script; a value that cannot be written sends
  // "The verification result could not be displayed." instead.
  void sendWritten(const std::function<void(foundation::JsonWriter&)>& write);
  // Delivers {"type": type, key: value}; the key must sort before "type".
  template <class Value>
  void sendEncoded(std::string_view type, std::string_view key, const Value& value) {
    sendWritten([&](foundation::JsonWriter& out) {
      out.beginObject();
      out.key(key);
      writeJson(out, value);
      out.key("type");
      out.string(type);
      out.endObject();
    });
  }
  void pushState();
  // The script that hands a message to the page's receive function.
  static std::string deliveryScript(std::string_view messageJson);

  void addChosenFolder(const std::optional<std::filesystem::path>& folder);
  void chooseProject();
  void runChecks(bool matrix);
  void cancel();
  // Stops every flow, cancels the run, closes its web sessions, waits for
  // the run's last step (not for the flows), then removes the message
  // handler; `done` runs on the GUI thread at the end. Never blocks the
  // calling thread.
  void shutdown(std::function<void()> done);

  void openSetup(bool autoOpened);
  void installSetup(const std::optional<std::vector<std::string>>& targets, bool installCLI);

  void handleExportReport(const std::string& format);
  using CopyText = std::function<bool(std::string_view)>;
  // Formats the report, writes it into the project's reports folder and
  // copies it; throws for an unknown format or what fails on the way.
  static WorkbenchExportReceipt exportReport(const cli::ProjectCheckReport& report, const std::string& format,
                                             const std::filesystem::path& projectRoot, const CopyText& copy);

  // Flows run in the command-line program `executable`, started in the
  // project folder; a live recording observes there too.
  void runFlowFile(const std::optional<std::string>& path);
  void runFlow(const std::filesystem::path& file);
  void recordFlow(const RecordFlowRequest& request, const std::filesystem::path& projectRoot);

  bool running() const { return run_ != nullptr; }
  const std::optional<cli::ProjectCheckReport>& lastReport() const { return lastReport_; }
  const std::string& lastReportProject() const { return lastReportProject_; }
  WorkbenchStore& store() { return *store_; }
  const WorkbenchSetupInstaller& installer() const { return installer_; }

 private:
  struct CheckRun;
  explicit WorkbenchBridge(Setup setup);

  void dispatch(std::string_view action, foundation::JsonValue body);
  void finishRun(cli::ProjectCheckReport report, bool closed);
  // Runs `work` on a worker thread of its own; what it hands to its first
  // argument runs on the GUI thread, in order, while the bridge lives and the
  // flow was not stopped. The token asks the work to stop.
  using FlowDelivery = std::function<void(WorkbenchBridge&)>;
  void startFlowWork(std::function<void(const std::function<void(FlowDelivery)>&, std::stop_token)> work);
  // Asks every flow under way to stop; none is waited for.
  void stopFlows();

  std::shared_ptr<WorkbenchStore> store_;
  std::filesystem::path executable_;
  std::filesystem::path page_;
  WorkbenchSettings settings_;
  std::shared_ptr<DesktopServices> desktop_;
  CheckRunner runner_;
  std::filesystem::path temporaryDirectory_;
  WorkbenchSetupInstaller installer_;
  std::weak_ptr<PageView> view_;
  std::shared_ptr<CheckRun> run_;
  std::optional<cli::ProjectCheckReport> lastReport_;
  std::string lastReportProject_;
  std::list<std::jthread> flowThreads_;
  std::vector<std::function<void()>> runEndWaiters_;
};

}  // namespace quorbelui::workbench
