#include "workbench/core/store/workbench_failure.hpp"

namespace quorbelui::workbench {

namespace {
constexpr const char* kInvalidProjectText = "The project folder is not available.";
constexpr const char* kInvalidMessageText = "The request could not be completed.";
constexpr const char* kBusyText = "A verification run is already active.";
}  // namespace

WorkbenchFailure::WorkbenchFailure(Case errorCase, const char* text) : Error(text), case_(errorCase) {}

WorkbenchFailure WorkbenchFailure::invalidProject() { return {Case::invalidProject, kInvalidProjectText}; }
WorkbenchFailure WorkbenchFailure::invalidMessage() { return {Case::invalidMessage, kInvalidMessageText}; }
WorkbenchFailure WorkbenchFailure::busy() { return {Case::busy, kBusyText}; }

}  // namespace quorbelui::workbench
