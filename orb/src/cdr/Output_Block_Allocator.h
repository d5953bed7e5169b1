#ifndef EDOR_CDR_OUTPUT_BLOCK_ALLOCATOR_H
#define EDOR_CDR_OUTPUT_BLOCK_ALLOCATOR_H

// The allocator of the output streams' buffers. A stream that grew to a large message
// frees all its blocks at once when it is done; given back to malloc, they merge with
// the top of the heap, which malloc then trims, and the next large stream grows the heap
// and faults the same pages in again, on every message. Large blocks are kept by the
// thread instead, within a budget, and handed to the next stream that asks for that size.
#include <ace/Malloc_Base.h>

#include <cstddef>

namespace TAO
{
  namespace details
  {
    [[gnu::visibility("hidden")]] ACE_Allocator* output_block_allocator() noexcept;

    /// Most octets of output blocks one thread keeps between messages: the blocks cached
    /// here and the room of the request stream it keeps, together. Of the order of the
    /// string cache's, so that a pool of threads that each made one large request does
    /// not keep several MiB per thread.
    constexpr std::size_t thread_output_budget = std::size_t{1} << 20;

    /// Counts @a octets that the calling thread keeps outside the cache (its request
    /// stream's room) against thread_output_budget; the cached blocks that no longer fit
    /// go back to malloc.
    [[gnu::visibility("hidden")]] void kept_outside_cache(std::size_t octets) noexcept;
  }
}

#endif
