// The chunked block storage: blocks of mixed sizes never overlap, also across
// chunks and after blocks were given back and handed out again; sizes above
// the largest class come from the heap; the count of live blocks.
#include <gtest/gtest.h>

#include <afx/sanitizer.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "netcommon/BlockStorage.h"

namespace {

struct Held {
  unsigned char* block;
  std::size_t size;
  unsigned char fill;
};

bool Intact(const Held& h) {
  for (std::size_t i = 0; i < h.size; ++i)
    if (h.block[i] != h.fill) return false;
  return true;
}

TEST(BlockStorageTest, BlocksOfMixedSizesKeepTheirContents) {
  vxBlockStorage storage;
  // Sizes of the model's objects and some odd ones; 5000 is above the largest class.
  const std::size_t sizes[] = {1, 24, 100, 1128, 1133, 640, 4096, 5000};
  std::vector<Held> held;
  // About 9 MB: more than the first chunks, so blocks come from several.
  for (int round = 0; round < 1200; ++round)
    for (std::size_t size : sizes) {
      auto* block = static_cast<unsigned char*>(storage.allocate(size));
      ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
      const auto fill = static_cast<unsigned char>(held.size() * 7 + 1);
      std::memset(block, fill, size);
      held.push_back({block, size, fill});
    }
  EXPECT_EQ(storage.liveCount(), held.size());
  // Every second block back, the same number again: the new ones fill the gaps.
  std::vector<Held> kept;
  for (std::size_t i = 0; i < held.size(); ++i) {
    if (i % 2) {
      storage.release(held[i].block, held[i].size);
    } else {
      kept.push_back(held[i]);
    }
  }
  for (std::size_t i = 1; i < held.size(); i += 2) {
    auto* block = static_cast<unsigned char*>(storage.allocate(held[i].size));
    std::memset(block, 0xEE, held[i].size);
    kept.push_back({block, held[i].size, 0xEE});
  }
  for (const Held& h : kept) ASSERT_TRUE(Intact(h));
  for (const Held& h : kept) storage.release(h.block, h.size);
  EXPECT_EQ(storage.liveCount(), 0u);
  // Usable again after everything went back.
  void* again = storage.allocate(64);
  std::memset(again, 1, 64);
  storage.release(again, 64);
}

// A model that makes and drops one object at a time: the storage takes the same memory again
// instead of mapping a fresh chunk for every object.
TEST(BlockStorageTest, LastBlockBackKeepsTheFirstChunkForTheNext) {
  if (VX_ADDRESS_SANITIZER) GTEST_SKIP() << "blocks come from the heap under the address sanitizer";
  vxBlockStorage storage;
  void* first = storage.allocate(640);
  storage.release(first, 640);
  for (int i = 0; i < 1000; ++i) {
    void* block = storage.allocate(640);
    ASSERT_EQ(block, first) << i;
    std::memset(block, i & 0xFF, 640);
    storage.release(block, 640);
  }
  // After a run through several chunks, the first one is what comes back.
  std::vector<void*> many;
  for (int i = 0; i < 20000; ++i) many.push_back(storage.allocate(1128));
  for (void* b : many) storage.release(b, 1128);
  EXPECT_EQ(storage.liveCount(), 0u);
  EXPECT_EQ(storage.allocate(640), first);
  storage.release(first, 640);
}

// Blocks given back in many size classes (of every word of the classes' bits), then the last one:
// no list keeps a block of the chunks that went, each size comes from the first chunk again.
TEST(BlockStorageTest, RecyclingForgetsTheBlocksOfEveryClassGivenBack) {
  if (VX_ADDRESS_SANITIZER) GTEST_SKIP() << "blocks come from the heap under the address sanitizer";
  // Classes 1, 40, 71, 130, 200 and 256 (16-byte steps): bits in words 0 to 4.
  const std::size_t sizes[] = {16, 640, 1128, 2080, 3200, 4096};
  vxBlockStorage storage;
  auto* first = static_cast<unsigned char*>(storage.allocate(16));
  storage.release(first, 16);
  for (int round = 0; round < 2; ++round) {
    // About 11 MB: blocks of several chunks, the later ones unmapped when the last goes back.
    std::vector<std::pair<void*, std::size_t>> held;
    for (int i = 0; i < 1000; ++i)
      for (std::size_t size : sizes) held.emplace_back(storage.allocate(size), size);
    for (const auto& [block, size] : held) storage.release(block, size);
    ASSERT_EQ(storage.liveCount(), 0u);
    std::vector<std::pair<void*, std::size_t>> again;
    for (std::size_t size : sizes) {
      auto* block = static_cast<unsigned char*>(storage.allocate(size));
      // The first chunk is 64 kB.
      EXPECT_GE(block, first) << size;
      EXPECT_LT(block + size, first + (1 << 16) + 1) << size;
      std::memset(block, 0x5A, size);
      again.emplace_back(block, size);
    }
    for (const auto& [block, size] : again) storage.release(block, size);
  }
}

}  // namespace
