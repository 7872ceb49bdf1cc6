#include "discover/syntax/token.hpp"

#include <array>

namespace quorbelui::discover {

std::string_view tokenKindName(TokenKind kind) {
  static constexpr std::array<std::string_view, 16> names{"identifier",        "keyword",
                                                          "anonymousArgument", "number",
                                                          "stringLiteral",     "stringHead",
                                                          "stringMiddle",      "stringTail",
                                                          "regexLiteral",      "punctuation",
                                                          "operatorSymbol",    "comment",
                                                          "shebang",           "conditionDirective",
                                                          "poundKeyword",      "unknown"};
  return names[static_cast<std::size_t>(kind)];
}

}  // namespace quorbelui::discover
