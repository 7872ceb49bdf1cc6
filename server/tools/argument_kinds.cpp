#include "server/tools/argument_kinds.hpp"

#include "runtime/environment/live_runtime_failure.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kMustBeString = " must be a string";
constexpr std::string_view kMustBeBoolean = " must be boolean";
constexpr std::string_view kMustBeNumeric = " must be numeric";
constexpr std::string_view kMustBeInteger = " must be an integer";

const MCPValue* find(const MCPArguments& arguments, std::string_view name) {
  auto it = arguments.find(std::string(name));
  return it == arguments.end() ? nullptr : &it->second;
}

[[noreturn]] void refuse(std::string_view name, std::string_view tail) {
  throw LiveRuntimeFailure::invalidRequest(std::string(name) + std::string(tail));
}

}  // namespace

std::optional<std::string> stringArgument(const MCPArguments& arguments, std::string_view name) {
  const MCPValue* value = find(arguments, name);
  if (!value) return std::nullopt;
  std::optional<std::string> text = value->stringValue();
  if (!text) refuse(name, kMustBeString);
  return text;
}

std::optional<bool> boolArgument(const MCPArguments& arguments, std::string_view name) {
  const MCPValue* value = find(arguments, name);
  if (!value) return std::nullopt;
  std::optional<bool> flag = value->boolValue();
  if (!flag) refuse(name, kMustBeBoolean);
  return flag;
}

std::optional<double> numberArgument(const MCPArguments& arguments, std::string_view name) {
  const MCPValue* value = find(arguments, name);
  if (!value) return std::nullopt;
  std::optional<double> number = value->numberValue();
  if (!number) refuse(name, kMustBeNumeric);
  return number;
}

std::optional<std::int64_t> integerArgument(const MCPArguments& arguments, std::string_view name,
                                            std::int64_t lowest, std::int64_t highest) {
  const MCPValue* value = find(arguments, name);
  if (!value) return std::nullopt;
  std::optional<std::int64_t> number = value->integerValue();
  if (!number || *number < lowest || *number > highest) refuse(name, kMustBeInteger);
  return number;
}

}  // namespace quorbelui::cli
