#pragma once
// Random bits and identifiers drawn from the kernel on every call: no
// generator state that a forked child would share with its parent.

#include <cstdint>
#include <string>

namespace quorbelui::foundation {

std::uint64_t freshRandomBits();

// A version-4 UUID in its canonical upper-case text form
// (8-4-4-4-12 hexadecimal digits).
std::string randomUuid();

}  // namespace quorbelui::foundation
