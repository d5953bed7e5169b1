#include "cdr/Output_Block_Allocator.h"

#include "memory/Address_Sanitizer.h"
#include "memory/Thread_Exit.h"

#include <ace/Malloc_Allocator.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
  /// Before the octets: the block's capacity, in 16 octets so that the octets keep
  /// malloc's alignment.
  constexpr std::size_t header_size = 16;
  /// Smaller blocks come from malloc's bins quickly and are not what it trims.
  constexpr std::size_t smallest_kept = std::size_t{64} << 10;
  constexpr std::uint32_t slot_count = 16;

  struct Header
  {
    std::size_t capacity;
  };
  static_assert(sizeof(Header) <= header_size, "the header fits before the octets");

  /// Trivially destructible, so that it stays usable while the thread's other
  /// thread_local objects (which may hold streams) are destroyed.
  struct Kept_Blocks
  {
    Header* blocks[slot_count];
    std::uint32_t count;
    std::size_t octets;
    /// What the thread keeps outside the cache, counted against the same budget.
    std::size_t outside;
    bool drain_registered;
    bool closed;
  };

  // Initial-exec, as the string cache: the library is linked, not loaded late, and the request
  // stream asks on every call.
  [[gnu::tls_model("initial-exec")]] thread_local Kept_Blocks kept;

  /// Gives the thread's kept blocks back to malloc at thread exit; frees after that go
  /// straight to malloc.
  void close_kept() noexcept
  {
    for (std::uint32_t i = 0; i != kept.count; ++i)
      std::free(kept.blocks[i]);
    kept.count = 0;
    kept.octets = 0;
    kept.closed = true;
  }

  void* octets_of(Header* block)
  {
    return reinterpret_cast<char*>(block) + header_size;
  }

  /// The smallest kept block that holds @a size octets and is not more than twice as
  /// large, taken out of the kept ones; null when there is none.
  Header* take_kept(std::size_t size) noexcept
  {
    std::uint32_t best = kept.count;
    for (std::uint32_t i = 0; i != kept.count; ++i)
    {
      std::size_t const capacity = kept.blocks[i]->capacity;
      if (capacity >= size && capacity / 2 <= size &&
          (best == kept.count || capacity < kept.blocks[best]->capacity))
        best = i;
    }
    if (best == kept.count)
      return nullptr;
    Header* block = kept.blocks[best];
    kept.blocks[best] = kept.blocks[--kept.count];
    kept.octets -= block->capacity;
    return block;
  }

  /// Keeps @a block for a later stream; false when the thread keeps no more.
  bool keep(Header* block) noexcept
  {
    std::size_t const capacity = block->capacity;
    if (!EDOR_KEEP_FREED_MEMORY || capacity < smallest_kept || kept.closed || kept.count == slot_count ||
        kept.outside + kept.octets + capacity > TAO::details::thread_output_budget)
      return false;
    if (!kept.drain_registered)
    {
      TAO::details::close_at_thread_exit<close_kept>();
      kept.drain_registered = true;
    }
    kept.blocks[kept.count++] = block;
    kept.octets += capacity;
    return true;
  }

  class Output_Block_Allocator : public ACE_New_Allocator
  {
  public:
    void* malloc(size_t size) override
    {
      Header* block = size >= smallest_kept ? take_kept(size) : nullptr;
      if (block == nullptr)
      {
        block = static_cast<Header*>(std::malloc(header_size + size));
        if (block == nullptr)
          return nullptr;
        block->capacity = size;
      }
      return octets_of(block);
    }

    void* calloc(size_t size, char initial_value) override
    {
      void* octets = malloc(size);
      if (octets != nullptr)
        std::memset(octets, initial_value, size);
      return octets;
    }

    void* calloc(size_t n_elem, size_t elem_size, char initial_value) override
    {
      return calloc(n_elem * elem_size, initial_value);
    }

    void free(void* octets) override
    {
      if (octets == nullptr)
        return;
      auto* block = reinterpret_cast<Header*>(static_cast<char*>(octets) - header_size);
      if (!keep(block))
        std::free(block);
    }
  };
}

void TAO::details::kept_outside_cache(std::size_t octets) noexcept
{
  kept.outside = octets;
  while (kept.count != 0 && kept.outside + kept.octets > thread_output_budget)
  {
    Header* block = kept.blocks[--kept.count];
    kept.octets -= block->capacity;
    std::free(block);
  }
}

ACE_Allocator* TAO::details::output_block_allocator() noexcept
{
  // Never destroyed: a stream in a static object may free its blocks after it would be.
  union Never_Destroyed
  {
    Never_Destroyed() : allocator() {}
    ~Never_Destroyed() {}
    Output_Block_Allocator allocator;
  };
  static Never_Destroyed instance;
  return &instance.allocator;
}
