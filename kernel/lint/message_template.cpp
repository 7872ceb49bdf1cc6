#include "kernel/lint/message_template.hpp"

namespace quorbelui {

std::string fillTemplate(std::string_view pattern, std::initializer_list<TemplateValue> values) {
  std::string out;
  out.reserve(pattern.size() + 32);
  std::size_t at = 0;
  while (at < pattern.size()) {
    std::size_t open = pattern.find('{', at);
    std::size_t close = open == std::string_view::npos ? open : pattern.find('}', open);
    if (close == std::string_view::npos) break;
    std::string_view name = pattern.substr(open + 1, close - open - 1);
    const TemplateValue* match = nullptr;
    for (const TemplateValue& value : values)
      if (value.first == name) match = &value;
    out.append(pattern.substr(at, open - at));
    if (match)
      out.append(match->second);
    else
      out.append(pattern.substr(open, close - open + 1));
    at = close + 1;
  }
  out.append(pattern.substr(at));
  return out;
}

}  // namespace quorbelui
