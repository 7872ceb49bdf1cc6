// NativeInput on the accessibility bus: trust is the bus folder's, windows
// come from the merged window list, events go over one connection.

#include "platform/accessibility/client/bus_client.hpp"
#include "platform/accessibility/session/bus_folder.hpp"
#include "witness/input/native_input.hpp"

namespace quorbelui::witness {
namespace {

namespace ax = platform::accessibility;

NativeInput::Operations busOperations(const std::filesystem::path& folder) {
  NativeInput::Operations operations;
  operations.permission = [folder] { return ax::isTrustedFolder(folder); };
  operations.isAlive = [](long pid) { return NativeInput::processIsAlive(pid); };
  operations.post = [folder](const std::vector<NativeInput::Event>& events, long pid) {
    ax::BusClient client(folder, pid);
    for (const NativeInput::Event& event : events) {
      ax::AxRequest request;
      request.op = "post";
      request.input = event;
      // Delivery has no result: a refused event is not observed.
      client.request(std::move(request));
    }
  };
  operations.windowAtPoint = [folder](long pid, NativeInput::Point point) -> std::optional<std::int64_t> {
    std::optional<ax::ListedWindow> hit = ax::WindowServer(folder).windowAt({point.x, point.y}, pid);
    if (!hit || hit->pid != pid) return std::nullopt;
    return hit->window.number;
  };
  operations.windowFrame = [folder](long pid, std::int64_t window) -> std::optional<Rect> {
    std::optional<platform::ui::Rect> frame = ax::WindowServer(folder).frame(pid, window);
    if (!frame) return std::nullopt;
    return Rect{frame->x, frame->y, frame->width, frame->height};
  };
  return operations;
}

}  // namespace

NativeInput NativeInput::onBus(const std::filesystem::path& folder) { return NativeInput(busOperations(folder)); }

NativeInput NativeInput::onBus(const std::filesystem::path& folder, long pid, std::int64_t window) {
  return pinned(busOperations(folder), pid, window);
}

NativeInput NativeInput::onBus(const std::filesystem::path& folder, long pid, const Rect& frame) {
  if (pid < 2) throw Failure::invalidPID();
  return pinned(busOperations(folder), pid, frame, ax::WindowServer(folder).windows(pid));
}

}  // namespace quorbelui::witness
