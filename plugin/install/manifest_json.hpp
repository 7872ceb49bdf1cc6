#pragma once
// Small pieces shared by the JSON files the plug-in installer writes: a
// pretty document built member by member, and the members every manifest
// repeats.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/json_writer.hpp"

namespace quorbelui::cli {

// The pretty-printed document (two-space indent, one member per line) that
// `build` writes, ending with one line feed.
std::string prettyJsonDocument(const std::function<void(foundation::JsonWriter&)>& build);

void writeMember(foundation::JsonWriter& out, std::string_view key, std::string_view text);
void writeMember(foundation::JsonWriter& out, std::string_view key, const std::vector<std::string_view>& texts);
// "author": the maker's name and, when asked, web address.
void writeAuthor(foundation::JsonWriter& out, bool withURL = true);
// "args": ["mcp"], the arguments every registration passes.
void writeMcpArguments(foundation::JsonWriter& out);

}  // namespace quorbelui::cli
