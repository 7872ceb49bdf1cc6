#pragma once
// The arguments of one browser request, carried in the `web` field of a
// daemon request: built by `quorbelui web`, served in the daemon by
// `performWebRequest`.
//
// JSON form: "profile" is required and a string; every other key may be
// missing or null (absent), "timeout" is a number, "keepHeaded" a boolean,
// the rest strings. Written with sorted keys, absent fields left out.

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/foundation/json.hpp"

namespace quorbelui::cli {

struct WebRequest {
  std::string profile;
  std::optional<std::string> url = std::nullopt;
  std::optional<std::string> action = std::nullopt;
  std::optional<std::string> node = std::nullopt;
  std::optional<std::string> text = std::nullopt;
  std::optional<std::string> credential = std::nullopt;
  std::optional<std::string> key = std::nullopt;
  std::optional<std::string> modifiers = std::nullopt;
  std::optional<std::string> expectText = std::nullopt;
  std::optional<std::string> files = std::nullopt;
  std::optional<std::string> outputDir = std::nullopt;
  std::optional<std::string> outputPath = std::nullopt;
  std::optional<std::string> baselinePath = std::nullopt;
  std::optional<std::string> expression = std::nullopt;
  std::optional<std::string> cdpURL = std::nullopt;
  std::optional<std::string> expectURL = std::nullopt;
  std::optional<double> timeout = std::nullopt;
  std::optional<bool> keepHeaded = std::nullopt;

  bool operator==(const WebRequest&) const = default;

  // The eleven daemon methods that carry a web request, "web_list" to
  // "web_handoff".
  static const std::set<std::string, std::less<>>& supportedMethods();
};

void writeJson(foundation::JsonWriter& out, const WebRequest& request);
WebRequest webRequestFromJson(foundation::JsonValue json, const foundation::JsonPath& path = {});

}  // namespace quorbelui::cli
