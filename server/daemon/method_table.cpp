#include "server/daemon/method_table.hpp"

#include <algorithm>

#include "server/methods/flow_run_methods.hpp"
#include "server/methods/judge_appkit_methods.hpp"
#include "server/methods/live_methods.hpp"
#include "server/methods/ping_list_methods.hpp"
#include "server/methods/project_check_methods.hpp"
#include "server/methods/scenario_methods.hpp"
#include "server/methods/simulator_methods.hpp"
#include "server/daemon/visualize_methods.hpp"
#include "server/methods/web_methods.hpp"

namespace quorbelui::cli {

const std::vector<DaemonMethod>& daemonMethods() {
  static const std::vector<DaemonMethod> table = [] {
    std::vector<DaemonMethod> methods;
    for (auto family :
         {visualizeMethods, webMethods, +[] { return liveMethods(); }, +[] { return simulatorMethods(); },
          checkProjectMethods, flowRunMethods, judgeWebMethods, scenarioMethods, judgeAppKitMethods, pingListMethods})
      for (DaemonMethod& method : family()) methods.push_back(std::move(method));
    return methods;
  }();
  return table;
}

const DaemonMethod* daemonMethodNamed(std::string_view name) {
  const std::vector<DaemonMethod>& methods = daemonMethods();
  auto entry = std::find_if(methods.begin(), methods.end(), [&](const DaemonMethod& method) {
    return std::find(method.names.begin(), method.names.end(), name) != method.names.end();
  });
  return entry == methods.end() ? nullptr : &*entry;
}

}  // namespace quorbelui::cli
