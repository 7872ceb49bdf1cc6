#pragma once
// Random identifiers in the version-4 UUID form.

#include <string>

namespace quorbelui::foundation {

// 122 random bits from the kernel's generator (getrandom) in the form
// "XXXXXXXX-XXXX-4XXX-YXXX-XXXXXXXXXXXX", upper-case hexadecimal, Y one of 8, 9, A, B.
std::string randomUUID();

}  // namespace quorbelui::foundation
