#pragma once
// The Swift access level of a declaration. The cases are ordered lowest first,
// so the built-in comparison operators compare access levels.

namespace quorbelui::discover::TypedCensus {

// `private` and `public` are C++ keywords, hence the trailing underscores.
enum class Access { private_, fileprivate, internal, package, public_, open };

}  // namespace quorbelui::discover::TypedCensus
