#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simulator/control/simulator_device.hpp"
#include "simulator/control/simulator_failure.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

using SimulatorRuntime::Failure;

std::vector<std::string> udids(const std::vector<SimulatorDevice>& devices) {
  std::vector<std::string> out;
  for (const SimulatorDevice& device : devices) out.push_back(device.udid);
  return out;
}

TEST(SimulatorDevices, KeepsAvailableBootedEntriesInRuntimeNameUdidOrder) {
  const std::string output = R"json({"devices":{
    "rt.b":[{"udid":"B2","name":"Phone","state":"Booted"},
            {"udid":"B1","name":"Phone","state":"booted","isAvailable":true}],
    "rt.a":[{"udid":"A9","name":"Zed","state":"BOOTED"},
            {"udid":"A1","name":"Phone","state":"Booted","isAvailable":false},
            {"udid":"A2","name":"Phone","state":"Shutdown"},
            {"udid":"A3","name":"Phone","state":"Booting"},
            {"udid":"A4","name":"Phone","state":"Booted (x)"},
            {"udid":"A5","name":"Apple","state":"Booted","extra":1}]},
    "other":[]})json";
  const std::vector<SimulatorDevice> devices = SimulatorRuntime::parseBootedDevices(output);
  EXPECT_EQ(udids(devices), (std::vector<std::string>{"A5", "A9", "B1", "B2"}));
  EXPECT_EQ(devices[1], (SimulatorDevice{"A9", "Zed", "BOOTED", "rt.a", true}));
}

TEST(SimulatorDevices, UndecodableListsNameTheDecodingError) {
  const char* outputs[] = {"not json", "{}", R"({"devices":[]})", R"({"devices":{"rt":[{"udid":"x"}]}})",
                           R"({"devices":{"rt":[{"udid":"x","name":"n","state":"Booted","isAvailable":"yes"}]}})"};
  for (const char* output : outputs) {
    try {
      SimulatorRuntime::parseBootedDevices(output);
      ADD_FAILURE() << output;
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.errorCase(), Failure::Case::simctlUnavailable);
      const std::string detail = failure.payload();
      EXPECT_TRUE(detail.starts_with("could not decode simctl JSON (") && detail.ends_with(")") &&
                  detail.size() > 31)
          << detail;
    }
  }
}

TEST(SimulatorDevices, PlatformFamilyFollowsRuntimeThenName) {
  struct Case {
    std::string name;
    std::string runtime;
    std::string family;
  };
  const Case cases[] = {
      {"Apple Vision Pro", "com.apple.CoreSimulator.SimRuntime.xrOS-1-2", "visionOS"},
      {"My vision rig", "com.apple.CoreSimulator.SimRuntime.iOS-17-5", "visionOS"},
      {"Headset", "com.apple.CoreSimulator.SimRuntime.visionOS-2-0", "visionOS"},
      {"iPad Air 11-inch", "com.apple.CoreSimulator.SimRuntime.iOS-17-5", "iPadOS"},
      {"Apple TV 4K", "com.apple.CoreSimulator.SimRuntime.iOS-17-5", "tvOS"},
      {"Box", "com.apple.CoreSimulator.SimRuntime.tvOS-17-0", "tvOS"},
      {"Apple Watch Ultra", "com.apple.CoreSimulator.SimRuntime.iOS-17-5", "watchOS"},
      {"iPhone 15 Pro", "com.apple.CoreSimulator.SimRuntime.iOS-17-5", "iOS"},
  };
  for (const Case& c : cases)
    EXPECT_EQ((SimulatorDevice{"u", c.name, "Booted", c.runtime, true}).platformFamily(), c.family) << c.name;
}

TEST(SimulatorDevices, SelectsByBootedThenUdidThenSubstring) {
  const std::vector<SimulatorDevice> devices{
      {"AAA-1", "iPhone bbb-2", "Booted", "rt.ios", true},
      {"BBB-2", "iPad Air", "Booted", "rt.ios", true},
      {"CCC-3", "Apple Vision Pro", "Booted", "rt.xrOS", true},
  };
  struct Case {
    std::optional<std::string> query;
    std::string udid;
  };
  const Case cases[] = {
      {std::nullopt, "AAA-1"}, {"", "AAA-1"},          {"  BOOTED \n", "AAA-1"}, {"bbb-2", "BBB-2"},
      {"ipad", "BBB-2"},       {"visionos", "CCC-3"},  {"XROS", "CCC-3"},        {" ccc-3 ", "CCC-3"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SimulatorRuntime::selectDevice(c.query, devices).udid, c.udid) << c.query.value_or("(none)");
}

TEST(SimulatorDevices, NoMatchNamesTheTrimmedQueryOrBooted) {
  struct Case {
    std::optional<std::string> query;
    std::vector<SimulatorDevice> devices;
    std::string named;
  };
  const std::vector<SimulatorDevice> one{{"U", "iPhone", "Booted", "rt", true}};
  const Case cases[] = {
      {"  Booted ", {}, "booted"},
      {std::nullopt, {}, "booted"},
      {" watch ", {}, "watch"},
      {" watch ", one, "watch"},
  };
  for (const Case& c : cases) {
    try {
      SimulatorRuntime::selectDevice(c.query, c.devices);
      ADD_FAILURE() << c.named;
    } catch (const Failure& failure) {
      EXPECT_EQ(failure, Failure::noBootedSimulator(c.named));
    }
  }
  EXPECT_STREQ(Failure::noBootedSimulator("booted").what(),
               "no booted iOS/visionOS simulator matched 'booted'; boot one with `xcrun simctl boot <device>`");
}

TEST(SimulatorDevices, JsonRoundTripsWithSortedKeys) {
  const SimulatorDevice device{"U-1", "iPhone 15 Pro", "Booted", "rt", true};
  foundation::JsonWriter out;
  writeJson(out, SimulatorDeviceList{{device}});
  const std::string text = out.take();
  EXPECT_EQ(text, R"({"devices":[{"isAvailable":true,"name":"iPhone 15 Pro","runtime":"rt","state":"Booted","udid":"U-1"}]})");
  foundation::JsonDocument document = foundation::parseJson(text.substr(12, text.size() - 14));
  EXPECT_EQ(simulatorDeviceFromJson(document.root()), device);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
