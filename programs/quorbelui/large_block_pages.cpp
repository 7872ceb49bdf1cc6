// The program's operator new: every block of a few megabytes or more is
// asked to be backed by huge pages. Judging a large tree allocates a handful
// of such blocks (the tree's text, the parser's index of it, the node arrays,
// the findings) and touches each of them once; on 4 KiB pages every page
// touched costs a fault, and the heap's huge-page reserve
// (foundation::preferHugeHeapPages) covers neither the blocks the heap maps
// apart nor those it places past the reserve. Blocks are allocated with
// std::malloc and released with std::free: every plain form of new and delete
// is replaced together, so no block of one allocator reaches the other (an
// instrumented build brings an allocator of its own for the forms left to it).

#include <cstdint>
#include <cstdlib>
#include <new>

#include <sys/mman.h>

namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;
// Any block this large holds at least one whole aligned huge page.
constexpr std::size_t kLargeBlock = 2 * kHugePage;

// Advises the whole huge pages within the block; only address space is
// marked, so pages the program never touches still cost nothing.
void preferHugePages(void* block, std::size_t size) {
  auto begin = reinterpret_cast<std::uintptr_t>(block);
  std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
  std::uintptr_t last = (begin + size) & ~(kHugePage - 1);
  if (first < last) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace

void* operator new(std::size_t size) {
  if (size == 0) size = 1;
  void* block;
  // As the standard's operator new: the new-handler, when one is set, is given the chance to free memory.
  while ((block = std::malloc(size)) == nullptr) {
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
  if (size >= kLargeBlock) preferHugePages(block, size);
  return block;
}

void* operator new[](std::size_t size) { return ::operator new(size); }

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return ::operator new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return ::operator new(size, tag); }

void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
