#include "platform/accessibility/client/window_server.hpp"

#include <algorithm>
#include <charconv>

#include <signal.h>

#include "platform/accessibility/protocol/limits.hpp"
#include "platform/accessibility/session/bus_folder.hpp"
#include "platform/accessibility/session/session_state.hpp"

namespace quorbelui::platform::accessibility {

namespace {

std::optional<long> pidOfSocketName(const std::string& name) {
  constexpr std::string_view suffix = ".sock";
  if (name.size() <= suffix.size() || !name.ends_with(suffix)) return std::nullopt;
  long pid = 0;
  const char* end = name.data() + name.size() - suffix.size();
  auto [at, error] = std::from_chars(name.data(), end, pid);
  if (error != std::errc() || at != end || pid <= 0) return std::nullopt;
  return pid;
}

bool frontToBack(const ListedWindow& a, const ListedWindow& b) {
  if (a.window.layer != b.window.layer) return a.window.layer > b.window.layer;
  return a.window.stamp > b.window.stamp;
}

}  // namespace

std::vector<long> WindowServer::servedPids() const {
  std::vector<long> pids;
  if (!isTrustedFolder(folder_)) return pids;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
    if (std::optional<long> pid = pidOfSocketName(it->path().filename().string())) pids.push_back(*pid);
    if (pids.size() >= static_cast<std::size_t>(BusLimits::socketsPerScan)) break;
  }
  std::sort(pids.begin(), pids.end());
  return pids;
}

std::vector<ListedWindow> WindowServer::windows(long pid) const {
  BusClient client(folder_, pid, timeouts_);
  AxRequest hello;
  hello.op = "hello";
  AxReply named = client.request(hello);
  if (named.code != AxCode::success || !named.hello) return {};
  AxRequest list;
  list.op = "windows";
  AxReply reply = client.request(list);
  std::vector<ListedWindow> out;
  if (reply.code != AxCode::success) return out;
  for (BusWindow& window : reply.windows) out.push_back({pid, named.hello->name, std::move(window)});
  std::stable_sort(out.begin(), out.end(), frontToBack);
  return out;
}

std::vector<ListedWindow> WindowServer::windows() const {
  std::vector<ListedWindow> all;
  for (long pid : servedPids()) {
    std::vector<ListedWindow> some = windows(pid);
    all.insert(all.end(), some.begin(), some.end());
  }
  std::stable_sort(all.begin(), all.end(), frontToBack);
  return all;
}

std::optional<ui::Rect> WindowServer::frame(long pid, std::int64_t number) const {
  for (const ListedWindow& listed : windows(pid))
    if (listed.window.number == number) return listed.window.bounds;
  return std::nullopt;
}

std::optional<ListedWindow> WindowServer::windowAt(ui::Point point, std::optional<long> pid) const {
  for (const ListedWindow& listed : pid ? windows(*pid) : windows())
    if (listed.window.onScreen && listed.window.bounds.contains(point)) return listed;
  return std::nullopt;
}

std::optional<long> WindowServer::frontmostPid() const {
  if (!isTrustedFolder(folder_)) return std::nullopt;
  std::optional<std::int64_t> pid = SessionFile(folder_).read().frontmostPid;
  if (!pid || *pid <= 0 || ::kill(static_cast<pid_t>(*pid), 0) != 0) return std::nullopt;
  return static_cast<long>(*pid);
}

AxResult<WindowCapture> WindowServer::capture(long pid, std::int64_t number) const {
  BusClient client(folder_, pid, timeouts_);
  AxRequest request;
  request.op = "capture";
  request.window = number;
  std::string bytes;
  AxReply reply = client.request(request, &bytes);
  if (reply.code != AxCode::success) return {reply.code, std::nullopt};
  const ui::Size* size = reply.value ? std::get_if<ui::Size>(&*reply.value) : nullptr;
  if (size == nullptr) return {AxCode::failure, std::nullopt};
  WindowCapture capture;
  capture.pixels.width = static_cast<int>(size->width);
  capture.pixels.height = static_cast<int>(size->height);
  capture.pixels.samples.assign(bytes.begin(), bytes.end());
  std::optional<ui::Rect> bounds;
  for (const ListedWindow& listed : windows(pid))
    if (listed.window.number == number) bounds = listed.window.bounds;
  capture.scale = bounds && bounds->width > 0 ? size->width / bounds->width : 1.0;
  return {AxCode::success, std::move(capture)};
}

}  // namespace quorbelui::platform::accessibility
