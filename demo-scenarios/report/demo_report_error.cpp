#include "demo-scenarios/report/demo_report_error.hpp"

namespace quorbelui::demo {

DemoReportError DemoReportError::outputWasNotUTF8(std::size_t byteCount) {
  return DemoReportError(byteCount,
                         "the encoded quorbel report (" + std::to_string(byteCount) + " bytes) was not valid UTF-8");
}

}  // namespace quorbelui::demo
