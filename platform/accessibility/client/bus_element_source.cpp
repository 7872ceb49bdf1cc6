#include "platform/accessibility/client/bus_element_source.hpp"

#include <cerrno>
#include <csignal>

#include "platform/accessibility/session/bus_folder.hpp"

namespace quorbelui::platform::accessibility {

namespace {

template <class T>
AxResult<T> typed(const AxReply& reply) {
  AxResult<T> result{reply.code, std::nullopt};
  if (reply.code != AxCode::success) return result;
  if (reply.value && std::holds_alternative<T>(*reply.value)) {
    result.value = std::get<T>(*reply.value);
  } else {
    result.code = AxCode::failure;
  }
  return result;
}

}  // namespace

BusClient& BusElementSource::client(long pid) {
  auto& slot = clients_[pid];
  if (!slot) slot = std::make_unique<BusClient>(folder_, pid, timeouts_);
  return *slot;
}

bool BusElementSource::isTrusted() { return isTrustedFolder(folder_); }

ProcessPresence BusElementSource::presence(long pid) {
  if (pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM)) return ProcessPresence::notRunning;
  std::error_code error;
  if (!std::filesystem::exists(socketPath(folder_, pid), error)) return ProcessPresence::notOnBus;
  return ProcessPresence::onBus;
}

AxReply BusElementSource::ask(const AxElement& element, std::string op, std::optional<std::string> name) {
  AxRequest request;
  request.op = std::move(op);
  request.element = element.ref;
  request.name = std::move(name);
  return client(element.pid).request(std::move(request));
}

AxResult<AxValue> BusElementSource::attribute(const AxElement& element, const std::string& name) {
  AxResult<std::vector<AxAnswer>> answers = attributes(element, {name});
  if (answers.code != AxCode::success) return {answers.code, std::nullopt};
  if (answers.value->size() != 1) return {AxCode::failure, std::nullopt};
  AxAnswer& answer = answers.value->front();
  return {answer.code, std::move(answer.value)};
}

AxResult<std::vector<AxAnswer>> BusElementSource::attributes(const AxElement& element, const AxTexts& names) {
  AxRequest request;
  request.op = "attributes";
  request.element = element.ref;
  request.names = names;
  AxReply reply = client(element.pid).request(std::move(request));
  if (reply.code != AxCode::success) return {reply.code, std::nullopt};
  if (reply.values.size() != names.size()) return {AxCode::failure, std::nullopt};
  return {AxCode::success, std::move(reply.values)};
}

AxResult<AxTexts> BusElementSource::attributeNames(const AxElement& element) {
  return typed<AxTexts>(ask(element, "attributeNames"));
}

AxResult<AxTexts> BusElementSource::actionNames(const AxElement& element) {
  return typed<AxTexts>(ask(element, "actionNames"));
}

AxError BusElementSource::perform(const AxElement& element, const std::string& action) {
  return ask(element, "perform", action).code;
}

AxResult<bool> BusElementSource::isSettable(const AxElement& element, const std::string& name) {
  return typed<bool>(ask(element, "isSettable", name));
}

AxError BusElementSource::set(const AxElement& element, const std::string& name, const AxValue& value) {
  AxRequest request;
  request.op = "set";
  request.element = element.ref;
  request.name = name;
  request.value = value;
  return client(element.pid).request(std::move(request)).code;
}

AxResult<AxElement> BusElementSource::elementAtPoint(long pid, ui::Point point) {
  AxRequest request;
  request.op = "elementAtPoint";
  request.point = point;
  AxResult<AxElementRef> found = typed<AxElementRef>(client(pid).request(std::move(request)));
  if (!found.ok()) return {found.code, std::nullopt};
  return {AxCode::success, AxElement{pid, *found.value}};
}

AxResult<HelloInfo> BusElementSource::hello(long pid) {
  AxRequest request;
  request.op = "hello";
  AxReply reply = client(pid).request(std::move(request));
  if (reply.code != AxCode::success) return {reply.code, std::nullopt};
  if (!reply.hello) return {AxCode::failure, std::nullopt};
  return {AxCode::success, std::move(reply.hello)};
}

AxError BusElementSource::activate(long pid) {
  AxRequest request;
  request.op = "activate";
  return client(pid).request(std::move(request)).code;
}

}  // namespace quorbelui::platform::accessibility
