#pragma once
// "judge_appkit": a project's declared AppKit runner, started bounded (under
// the system-access denial when asked): its subjects, a subject's tree, or
// the subject judged into a quorbel.

#include <vector>

#include "server/methods/daemon_method.hpp"

namespace quorbelui::cli {

std::vector<DaemonMethod> judgeAppKitMethods();

}  // namespace quorbelui::cli
