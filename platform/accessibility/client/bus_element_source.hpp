#pragma once
// Elements of running applications, read and acted on over the bus: one
// connection per application, opened on first use.

#include <filesystem>
#include <map>
#include <memory>

#include "platform/accessibility/client/ax_element_source.hpp"
#include "platform/accessibility/client/bus_client.hpp"

namespace quorbelui::platform::accessibility {

class BusElementSource : public AxElementSource {
 public:
  explicit BusElementSource(std::filesystem::path folder, BusTimeouts timeouts = {})
      : folder_(std::move(folder)), timeouts_(timeouts) {}

  bool isTrusted() override;
  // notRunning when no process has the pid, notOnBus when it serves no socket in the folder.
  ProcessPresence presence(long pid) override;
  AxResult<AxValue> attribute(const AxElement& element, const std::string& name) override;
  AxResult<std::vector<AxAnswer>> attributes(const AxElement& element, const AxTexts& names) override;
  AxResult<AxTexts> attributeNames(const AxElement& element) override;
  AxResult<AxTexts> actionNames(const AxElement& element) override;
  AxError perform(const AxElement& element, const std::string& action) override;
  AxResult<bool> isSettable(const AxElement& element, const std::string& name) override;
  AxError set(const AxElement& element, const std::string& name, const AxValue& value) override;
  AxResult<AxElement> elementAtPoint(long pid, ui::Point point) override;

  // The application's own account of itself.
  AxResult<HelloInfo> hello(long pid);
  // Makes the application frontmost.
  AxError activate(long pid);
  // The application's connection, for requests this source has no call for.
  BusClient& client(long pid);

 private:
  AxReply ask(const AxElement& element, std::string op, std::optional<std::string> name = std::nullopt);

  std::filesystem::path folder_;
  BusTimeouts timeouts_;
  std::map<long, std::unique_ptr<BusClient>> clients_;
};

}  // namespace quorbelui::platform::accessibility
