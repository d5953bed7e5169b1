#ifndef EDOR_CDR_OUTPUT_BLOCK_ALLOCATOR_H
#define EDOR_CDR_OUTPUT_BLOCK_ALLOCATOR_H

// The allocator of the output streams' buffers. A stream that grew to a large message
// frees all its blocks at once when it is done; given back to malloc, they merge with
// the top of the heap, which malloc then trims, and the next large stream grows the heap
// and faults the same pages in again, on every message. Large blocks are kept by the
// thread instead, within a budget, and handed to the next stream that asks for that size.
#include <ace/Malloc_Base.h>

namespace TAO
{
  namespace details
  {
    [[gnu::visibility("hidden")]] ACE_Allocator* output_block_allocator() noexcept;
  }
}

#endif
