#include "platform/foundation/heap_pages.hpp"

#include <cstdint>
#include <cstdlib>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace quorbelui::foundation {
namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;
// The largest block the heap serves itself; larger ones are mapped apart.
constexpr int kLargestHeapBlock = 32 << 20;
// Bigger than anything allocated before main, so that it grows the heap.
constexpr std::size_t kPrimingBlock = std::size_t(1) << 20;

}  // namespace

void preferHugeHeapPages(std::size_t reserveBytes) {
  mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
  mallopt(M_TOP_PAD, static_cast<int>(reserveBytes));
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * reserveBytes));
  // Volatile, so that the compiler keeps the allocation that grows the heap.
  void* volatile block = std::malloc(kPrimingBlock);
  std::free(block);
  auto end = reinterpret_cast<std::uintptr_t>(::sbrk(0));
  std::uintptr_t begin = end - mallinfo2().arena;
  std::uintptr_t aligned = (begin + kHugePage - 1) & ~(kHugePage - 1);
  if (aligned < end) ::madvise(reinterpret_cast<void*>(aligned), end - aligned, MADV_HUGEPAGE);
}

}  // namespace quorbelui::foundation
