#include "simulator/tests/programs/sim_standin/simctl_command.hpp"

#include <map>

#include <unistd.h>

#include "simulator/control/simulator_presets.hpp"
#include "simulator/tests/programs/sim_standin/framebuffer.hpp"
#include "simulator/tests/programs/sim_standin/standin_error.hpp"
#include "platform/foundation/file_io.hpp"
#include "platform/foundation/json.hpp"
#include "platform/foundation/parsed_url.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui::sim_standin {
namespace {

using Arguments = std::vector<std::string>;

constexpr std::string_view kUsage =
    "simctl list devices [booted] -j | boot <device> | shutdown <device> | launch <device> <bundle id> | "
    "io <device> screenshot [--type=png] <file> | ui <device> appearance [light|dark] | "
    "ui <device> content_size [<size>] | openurl <device> <url>";

// A device the fault list adds: booted but unavailable, which readers must drop.
constexpr std::string_view kUnavailableUDID = "0D5E8A17-3C2B-4E69-B7F4-6A1D9C3E5B04";
constexpr std::string_view kUnavailableName = "iPhone SE (3rd generation)";

[[noreturn]] void usage() { throw StandinError::usage(std::string(kUsage)); }

void requireCount(const Arguments& arguments, std::size_t count) {
  if (arguments.size() != count) usage();
}

DeviceRecord& bootedDevice(DeviceState& state, const std::string& query, const std::string& operation) {
  DeviceRecord& device = findDevice(state, query);
  if (!device.isBooted()) throw StandinError::wrongState(operation, device.state);
  return device;
}

// Brings an application to the front; a new one starts at its top.
void bringToFront(DeviceRecord& device, std::string_view bundleID) {
  if (device.foreground != bundleID) device.scrollFraction = 0;
  device.foreground = bundleID;
}

void writeEntry(foundation::JsonWriter& out, std::string_view udid, std::string_view name, std::string_view state,
                bool available) {
  out.beginObject();
  out.key("isAvailable");
  out.boolean(available);
  out.key("name");
  out.string(name);
  out.key("state");
  out.string(state);
  out.key("udid");
  out.string(udid);
  out.endObject();
}

std::string list(const Arguments& arguments, const DeviceStore& store, const Fault& fault) {
  bool bootedOnly = arguments.size() == 4 && arguments[2] == "booted" && arguments[3] == "-j";
  if (!bootedOnly && !(arguments.size() == 3 && arguments[2] == "-j")) usage();
  if (arguments[1] != "devices") usage();
  DeviceState state = store.load();
  if (fault.kind == Fault::Kind::listMalformed) return "{\"devices\": {\"com.apple.CoreSimulator\n";
  if (fault.kind == Fault::Kind::listNoDevicesKey) return "{\"devicetypes\":[]}\n";
  std::map<std::string, std::vector<const DeviceRecord*>> byRuntime;
  for (const DeviceRecord& device : state.devices) {
    auto& entries = byRuntime[device.runtime];
    if (!bootedOnly || device.isBooted()) entries.push_back(&device);
  }
  foundation::JsonWriter out(foundation::JsonStyle::pretty);
  out.beginObject();
  out.key("devices");
  out.beginObject();
  for (const auto& [runtime, devices] : byRuntime) {
    out.key(runtime);
    out.beginArray();
    for (const DeviceRecord* device : devices) {
      std::string shownState = device->state;
      if (fault.kind == Fault::Kind::listLowercaseState) shownState = foundation::toLowerCase(shownState);
      writeEntry(out, device->udid, device->name, shownState, true);
    }
    if (fault.kind == Fault::Kind::listUnavailableEntry && &runtime == &byRuntime.begin()->first)
      writeEntry(out, kUnavailableUDID, kUnavailableName, kBooted, false);
    out.endArray();
  }
  out.endObject();
  out.endObject();
  out.endDocument();
  return out.take();
}

std::string boot(const Arguments& arguments, const DeviceStore& store, bool up) {
  requireCount(arguments, 2);
  store.update([&](DeviceState& state) {
    DeviceRecord& device = findDevice(state, arguments[1]);
    if (device.isBooted() == up) throw StandinError::wrongState(up ? "boot device" : "shutdown device", device.state);
    device.state = up ? kBooted : kShutdown;
  });
  return {};
}

std::string launch(const Arguments& arguments, const DeviceStore& store) {
  requireCount(arguments, 3);
  const std::string& bundleID = arguments[2];
  store.update([&](DeviceState& state) {
    DeviceRecord& device = bootedDevice(state, arguments[1], "launch application");
    if (!installedAppName(bundleID)) throw StandinError::notInstalled(bundleID);
    bringToFront(device, bundleID);
  });
  return bundleID + ": " + std::to_string(::getpid()) + "\n";
}

std::string screenshot(const Arguments& arguments, const DeviceStore& store, const Fault& fault) {
  // io <device> screenshot [--type=png] <file>
  if (arguments.size() < 4 || arguments.size() > 5 || arguments[2] != "screenshot") usage();
  if (arguments.size() == 5 && arguments[3] != "--type=png") {
    if (!arguments[3].starts_with("--type=")) usage();
    throw StandinError::invalidValue("screenshot type", arguments[3].substr(7));
  }
  const std::string& file = arguments.back();
  if (file.empty() || file.starts_with("-")) usage();
  DeviceState state = store.load();
  const DeviceRecord& device = findDevice(state, arguments[1]);
  if (!device.isBooted()) throw StandinError::wrongState("capture a screenshot", device.state);
  if (fault.kind == Fault::Kind::screenshotNoFile) return {};
  if (fault.kind == Fault::Kind::screenshotOversized) {
    // The signature and a header chunk declaring 8193 x 1: readers refuse it by its header.
    constexpr char kOversizedHeader[] = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x20\x01\0\0\0\x01\x08\x06\0\0\0";
    foundation::writeFileAtomically(file, std::string_view(kOversizedHeader, sizeof kOversizedHeader - 1),
                                    foundation::kPrivateFileMode);
    return {};
  }
  ui::RgbaRaster raster =
      fault.kind == Fault::Kind::screenshotUniform ? uniformFramebuffer(device) : drawFramebuffer(device);
  foundation::writeFileAtomically(file, encodeFramebuffer(raster), foundation::kPrivateFileMode);
  return {};
}

std::string userInterface(const Arguments& arguments, const DeviceStore& store) {
  // ui <device> appearance|content_size [value]
  if (arguments.size() < 3 || arguments.size() > 4) usage();
  const std::string& setting = arguments[2];
  if (setting != "appearance" && setting != "content_size") usage();
  bool appearance = setting == "appearance";
  if (arguments.size() == 3) {
    DeviceState state = store.load();
    const DeviceRecord& device = findDevice(state, arguments[1]);
    if (!device.isBooted()) throw StandinError::wrongState("read the " + setting, device.state);
    return (appearance ? device.appearance : device.contentSize) + "\n";
  }
  const std::string& value = arguments[3];
  bool known = appearance ? cli::simulatorAppearanceFromText(value).has_value()
                          : cli::simulatorContentSizeFromText(value).has_value();
  if (!known) throw StandinError::invalidValue(appearance ? "appearance" : "content size", value);
  store.update([&](DeviceState& state) {
    DeviceRecord& device = bootedDevice(state, arguments[1], "set the " + setting);
    (appearance ? device.appearance : device.contentSize) = value;
  });
  return {};
}

bool isWebURL(const std::string& text) {
  foundation::ParsedUrl url(text);
  if (!url.isValid()) return false;
  std::string scheme = foundation::toLowerCase(foundation::ParsedUrl::component(url.uri().scheme));
  return (scheme == "http" || scheme == "https") && !foundation::ParsedUrl::component(url.uri().hostText).empty();
}

std::string openURL(const Arguments& arguments, const DeviceStore& store) {
  requireCount(arguments, 3);
  const std::string& url = arguments[2];
  if (!isWebURL(url)) throw StandinError::invalidValue("URL (only http and https open)", url);
  store.update([&](DeviceState& state) {
    DeviceRecord& device = bootedDevice(state, arguments[1], "open a URL");
    bringToFront(device, kBrowserApp);
    device.lastURL = url;
  });
  return {};
}

}  // namespace

void logCall(const StandinHome& home, const std::vector<std::string>& arguments) {
  foundation::JsonWriter out;
  out.strings(arguments);
  out.endDocument();
  foundation::appendToFile(home.callsFile(), out.take(), foundation::kPrivateFileMode);
}

std::string faultCommand(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return {};
  if (arguments[0] == "io") return "screenshot";
  return arguments[0];
}

std::string runSimctl(const std::vector<std::string>& arguments, const DeviceStore& store, const Fault& fault) {
  if (arguments.empty()) usage();
  const std::string& command = arguments[0];
  if (command == "list" && arguments.size() >= 2) return list(arguments, store, fault);
  if (command == "boot") return boot(arguments, store, true);
  if (command == "shutdown") return boot(arguments, store, false);
  if (command == "launch") return launch(arguments, store);
  if (command == "io") return screenshot(arguments, store, fault);
  if (command == "ui") return userInterface(arguments, store);
  if (command == "openurl") return openURL(arguments, store);
  usage();
}

}  // namespace quorbelui::sim_standin
