// Storage of many objects of a few sizes (the network model's components,
// sections, flow paths and connection records) in large chunks instead of
// one heap block each: a class hands its operator new and delete to one
// storage of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "netcommon/NetcommonExport.h"

class NETCOMMON_API vxBlockStorage {
 public:
  vxBlockStorage() = default;
  vxBlockStorage(const vxBlockStorage&) = delete;
  vxBlockStorage& operator=(const vxBlockStorage&) = delete;
  // The chunks stay until the last object is given back; then all but the first go, and that one
  // with the storage.
  ~vxBlockStorage();

  // A block of at least `size` bytes, aligned for any object.
  void* allocate(std::size_t size);
  // The same; null when there is no memory.
  void* allocateOrNull(std::size_t size) noexcept;
  // Gives back a block of `allocate(size)`.
  void release(void* block, std::size_t size) noexcept;

  // Blocks handed out and not given back.
  std::size_t liveCount() const;

 private:
  static constexpr std::size_t kGrain = 16;      // block sizes are multiples of it
  static constexpr std::size_t kLargest = 4096;  // larger blocks come from the heap
  static constexpr std::size_t kFirstChunk = 1 << 16;
  static constexpr std::size_t kLargestChunk = 1 << 23;

  struct Chunk {
    void* memory;
    std::size_t size;
  };
  // Blocks of that size come from the heap rather than from a chunk.
  static bool fromHeap(std::size_t size);
  void* fromChunk(std::size_t size);
  void releaseChunks();
  // All blocks were given back: the first chunk is kept for the next blocks, the others go.
  void recycleChunks();

  mutable std::mutex m_mutex;
  static constexpr std::size_t kClasses = kLargest / kGrain + 1;
  std::vector<void*> m_free[kClasses];  // given-back blocks by size class
  // The size classes given blocks back since the last recycling, one bit each: recycling clears
  // only those lists (a model that makes and drops one object at a time recycles for each).
  std::uint64_t m_given[(kClasses + 63) / 64] = {};
  std::vector<Chunk> m_chunks;
  char* m_next = nullptr;  // unused rest of the newest chunk
  char* m_end = nullptr;
  std::size_t m_nextChunkSize = kFirstChunk;
  std::size_t m_live = 0;
};

// The storage of the connection records (vxNetAnschluss): the CAD bridge makes
// them and the modules delete them, so both reach this one storage.
NETCOMMON_API vxBlockStorage& ConnectionRecordBlocks();
