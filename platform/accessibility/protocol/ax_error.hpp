#pragma once
// The error codes of the accessibility bus, those of the accessibility API
// that the readers and actors expect: 0 is success, the rest run from -25200
// to -25212.

#include <cstdint>

namespace quorbelui::platform::accessibility {

using AxError = std::int32_t;

struct AxCode {
  static constexpr AxError success = 0;
  static constexpr AxError failure = -25200;
  static constexpr AxError illegalArgument = -25201;
  static constexpr AxError invalidElement = -25202;
  static constexpr AxError invalidObserver = -25203;
  // No answer in time, or no trustworthy peer: the caller may retry.
  static constexpr AxError cannotComplete = -25204;
  static constexpr AxError attributeUnsupported = -25205;
  static constexpr AxError actionUnsupported = -25206;
  static constexpr AxError notificationUnsupported = -25207;
  static constexpr AxError notImplemented = -25208;
  static constexpr AxError notificationAlreadyRegistered = -25209;
  static constexpr AxError notificationNotRegistered = -25210;
  // The peer is of another user.
  static constexpr AxError apiDisabled = -25211;
  static constexpr AxError noValue = -25212;
};

}  // namespace quorbelui::platform::accessibility
