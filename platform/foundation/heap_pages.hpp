#pragma once
// Process-wide tuning of the heap for programs that build large trees.

#include <cstddef>

namespace quorbelui::foundation {

// Grows the heap now by `reserveBytes` of address space, keeps freed memory
// for reuse, and asks the kernel to back that space with huge pages where it
// can. A fresh process that reads a tree of tens of thousands of nodes makes
// many small allocations; with 4 KiB pages each new page costs one fault,
// which dominates a short run. Only address space is reserved: pages become
// memory when they are touched. Call once, at the start of main, before any
// thread starts. Harmless where huge pages are unavailable.
void preferHugeHeapPages(std::size_t reserveBytes);

}  // namespace quorbelui::foundation
