#pragma once
// Fills the "{name}" placeholders of a fixed message text.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace quorbelui {

using TemplateValue = std::pair<std::string_view, std::string_view>;

// Every "{name}" whose name is given is replaced by its value; anything else is kept as written.
std::string fillTemplate(std::string_view pattern, std::initializer_list<TemplateValue> values);

}  // namespace quorbelui
