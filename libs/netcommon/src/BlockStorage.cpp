// Chunked block storage: blocks cut from chunks mapped (and touched) in one
// call, chunks of 2 MB and more on huge pages where the system allows it,
// given-back blocks reused by size; under the address sanitizer every
// block comes from the heap, so its checks still see each object.
#include "netcommon/BlockStorage.h"

#include <bit>
#include <iterator>

#include <cstdint>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include <afx/sanitizer.h>

namespace {

constexpr std::size_t kHugePage = std::size_t(1) << 21;  // bytes

void* MapChunk(std::size_t size) {
#if defined(__linux__)
  if (size % kHugePage == 0) {
    // On huge-page boundaries, so that the system may back the chunk with
    // huge pages: one mapping per 2 MB instead of one per 4 KB page.
    void* raw = ::mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
    if (aligned > start) ::munmap(raw, aligned - start);
    ::munmap(reinterpret_cast<void*>(aligned + size), start + kHugePage - aligned);
    void* memory = reinterpret_cast<void*>(aligned);
    ::madvise(memory, size, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
    ::madvise(memory, size, MADV_POPULATE_WRITE);
#endif
    return memory;
  }
  // Touched at once: one call instead of a page fault per page.
  void* memory = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  if (memory == MAP_FAILED) throw std::bad_alloc();
  return memory;
#else
  return ::operator new(size);
#endif
}

void UnmapChunk(void* memory, std::size_t size) {
#if defined(__linux__)
  ::munmap(memory, size);
#else
  (void)size;
  ::operator delete(memory);
#endif
}

}  // namespace

vxBlockStorage::~vxBlockStorage() {
  if (m_live == 0) releaseChunks();
}

std::size_t vxBlockStorage::liveCount() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_live;
}

bool vxBlockStorage::fromHeap(std::size_t size) {
#if VX_ADDRESS_SANITIZER
  (void)size;
  return true;
#else
  return size > kLargest;
#endif
}

void* vxBlockStorage::allocateOrNull(std::size_t size) noexcept {
  try {
    return allocate(size);
  } catch (...) {
    return nullptr;
  }
}

void* vxBlockStorage::allocate(std::size_t size) {
  if (size == 0) size = 1;
  if (fromHeap(size)) {
    void* block = ::operator new(size);
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_live;
    return block;
  }
  const std::size_t rounded = (size + kGrain - 1) / kGrain * kGrain;
  std::lock_guard<std::mutex> lock(m_mutex);
  std::vector<void*>& free = m_free[rounded / kGrain];
  void* block = nullptr;
  if (!free.empty()) {
    block = free.back();
    free.pop_back();
  } else {
    block = fromChunk(rounded);
  }
  ++m_live;
  return block;
}

void vxBlockStorage::release(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (size == 0) size = 1;
  std::lock_guard<std::mutex> lock(m_mutex);
  --m_live;
  if (fromHeap(size)) {
    ::operator delete(block);
  } else {
    try {
      const std::size_t sizeClass = (size + kGrain - 1) / kGrain;
      m_free[sizeClass].push_back(block);
      m_given[sizeClass / 64] |= std::uint64_t{1} << (sizeClass % 64);
    } catch (...) {
      // Without room in the list the block stays unused until the chunks go.
    }
  }
  // Nothing left: the chunks go back to the system, but for the first, which the next objects
  // take again (a model that makes and drops one object at a time maps nothing anew).
  if (m_live == 0) recycleChunks();
}

void* vxBlockStorage::fromChunk(std::size_t size) {
  if (static_cast<std::size_t>(m_end - m_next) < size) {
    const std::size_t chunkSize = m_nextChunkSize;
    m_chunks.reserve(m_chunks.size() + 1);
    void* memory = MapChunk(chunkSize);
    m_chunks.push_back({memory, chunkSize});
    m_next = static_cast<char*>(memory);
    m_end = m_next + chunkSize;
    if (m_nextChunkSize < kLargestChunk) m_nextChunkSize *= 2;
  }
  void* block = m_next;
  m_next += size;
  return block;
}

void vxBlockStorage::releaseChunks() {
  for (const Chunk& chunk : m_chunks) UnmapChunk(chunk.memory, chunk.size);
  m_chunks.clear();
  for (std::vector<void*>& free : m_free) std::vector<void*>().swap(free);
  for (std::uint64_t& word : m_given) word = 0;
  m_next = m_end = nullptr;
  m_nextChunkSize = kFirstChunk;
}

void vxBlockStorage::recycleChunks() {
  if (m_chunks.empty()) return;
  const Chunk first = m_chunks.front();
  for (std::size_t i = 1; i < m_chunks.size(); ++i) UnmapChunk(m_chunks[i].memory, m_chunks[i].size);
  m_chunks.resize(1);
  for (std::size_t word = 0; word < std::size(m_given); ++word) {
    for (std::uint64_t bits = m_given[word]; bits; bits &= bits - 1)
      m_free[word * 64 + static_cast<std::size_t>(std::countr_zero(bits))].clear();
    m_given[word] = 0;
  }
  m_next = static_cast<char*>(first.memory);
  m_end = m_next + first.size;
  m_nextChunkSize = first.size < kLargestChunk ? first.size * 2 : kLargestChunk;
}

vxBlockStorage& ConnectionRecordBlocks() {
  // Never destroyed: records may outlive the static destructors.
  static vxBlockStorage* blocks = new vxBlockStorage;
  return *blocks;
}
