#pragma once
// Builds one visitor of a std::variant from several lambdas.

namespace quorbelui {

template <typename... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <typename... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace quorbelui
