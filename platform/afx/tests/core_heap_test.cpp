// The heap of a batch run keeps what it frees.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "afx/heap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define HEAP_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define HEAP_TEST_SANITIZED 1
#endif
#endif

namespace {

#if defined(__GLIBC__) && !defined(HEAP_TEST_SANITIZED)
// A block of some megabytes is carved from the heap, not mapped on its own, and its memory stays in
// the heap once freed: the next block of that size reuses it without new pages.
TEST(KeepFreedHeap, LargeBlocksComeFromTheHeapAndStayThereWhenFreed) {
  afx::KeepFreedHeap();
  const size_t sizes[] = {1u << 20, 8u << 20, 30u << 20};
  for (size_t size : sizes) {
    SCOPED_TRACE(size);
    const struct mallinfo2 before = mallinfo2();
    void* block = std::malloc(size);
    ASSERT_NE(block, nullptr);
    std::memset(block, 1, size);
    const struct mallinfo2 held = mallinfo2();
    EXPECT_EQ(held.hblks, before.hblks);
    EXPECT_EQ(held.hblkhd, before.hblkhd);
    std::free(block);
    const struct mallinfo2 after = mallinfo2();
    EXPECT_GE(after.arena, held.arena);
    EXPECT_GE(after.fordblks, size);
    void* again = std::malloc(size);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(mallinfo2().arena, after.arena);
    std::free(again);
  }
}
#endif

}  // namespace
