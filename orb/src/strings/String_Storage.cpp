#include "strings/String_Storage.h"

#include "memory/Address_Sanitizer.h"
#include "memory/Thread_Exit.h"

#include <cstdint>
#include <cstdlib>
#include <new>

namespace
{
  // A block is the 8-octet header and the characters rounded up to a granule of 16
  // octets: malloc adds 8 octets of its own and rounds to 16, so such a block fills its
  // chunk exactly. The largest class holds 256 octets: a narrow string of 255 characters
  // or a wide one of 63. (Sixteen classes keep the thread's cache within the static TLS
  // that a late-loaded library may claim.)
  constexpr std::size_t granule = 16;
  constexpr std::uint32_t class_count = 16;
  /// The class of a block that malloc made to measure and free() takes back.
  constexpr std::uint32_t unclassed = class_count;
  /// Keeps the characters aligned for any character type.
  constexpr std::size_t header_size = 8;
  /// Most octets one thread keeps cached: enough for the strings of a reply of some
  /// thousand records, little enough that what a large reply leaves behind goes back to
  /// malloc (which can merge and return it) rather than staying with the thread.
  constexpr std::size_t cache_budget = std::size_t{1} << 20;
  constexpr std::uint32_t first_stack_capacity = 256;

  struct Header
  {
    std::uint32_t size_class;
  };
  static_assert(sizeof(Header) <= header_size, "the header fits before the characters");

  constexpr std::size_t block_size(std::uint32_t size_class)
  {
    return header_size + granule * (size_class + 1);
  }

  /// The class whose blocks hold @a octets after the header, or unclassed.
  std::uint32_t class_of(std::size_t octets)
  {
    if (!EDOR_KEEP_FREED_MEMORY || header_size + octets > block_size(class_count - 1))
      return unclassed;
    return static_cast<std::uint32_t>((octets - 1) / granule);
  }

  /// The free blocks of one class. Their addresses are kept in an array rather than
  /// linked through the blocks, so that taking one reads no cold block.
  struct Block_Stack
  {
    void** blocks;
    std::uint32_t count;
    std::uint32_t capacity;
  };

  /// Trivially destructible, so that it stays usable while the thread's other
  /// thread_local objects (which may hold strings) are destroyed.
  struct Thread_Cache
  {
    Block_Stack stacks[class_count];
    std::size_t cached_octets;
    bool drain_registered;
    bool closed;
  };

  // Initial-exec: the library is linked, not loaded late, and the cache is small; this
  // spares a TLS lookup call on every string.
  [[gnu::tls_model("initial-exec")]] thread_local Thread_Cache cache;

  /// Returns the thread's cached blocks to malloc at thread exit; frees after that go
  /// straight to malloc.
  void close_cache() noexcept
  {
    for (Block_Stack& stack : cache.stacks)
    {
      for (std::uint32_t i = 0; i != stack.count; ++i)
        std::free(stack.blocks[i]);
      std::free(stack.blocks);
      stack = Block_Stack{};
    }
    cache.cached_octets = 0;
    cache.closed = true;
  }

  /// Room for one more block; false when the stack cannot grow.
  bool make_room(Block_Stack& stack) noexcept
  {
    if (stack.count != stack.capacity)
      return true;
    std::uint32_t const capacity = stack.capacity == 0 ? first_stack_capacity : stack.capacity * 2;
    void* grown = std::realloc(stack.blocks, sizeof(void*) * capacity);
    if (grown == nullptr)
      return false;
    stack.blocks = static_cast<void**>(grown);
    stack.capacity = capacity;
    return true;
  }

  void* fresh_block(std::size_t bytes, std::uint32_t size_class)
  {
    void* block = std::malloc(bytes);
    if (block == nullptr)
      throw std::bad_alloc();
    static_cast<Header*>(block)->size_class = size_class;
    return block;
  }

  /// A block of @a size_class with its header set. A cached block still holds the
  /// header it had when it was freed, so it is handed out without being touched.
  void* block_for(std::size_t octets, std::uint32_t size_class)
  {
    if (size_class == unclassed)
      return fresh_block(header_size + octets, unclassed);
    Block_Stack& stack = cache.stacks[size_class];
    if (stack.count == 0)
      return fresh_block(block_size(size_class), size_class);
    cache.cached_octets -= block_size(size_class);
    return stack.blocks[--stack.count];
  }

  /// Keeps @a block for reuse; false when the thread keeps no more.
  bool cache_block(void* block, std::uint32_t size_class) noexcept
  {
    std::size_t const size = block_size(size_class);
    if (size_class == unclassed || cache.closed || cache.cached_octets + size > cache_budget)
      return false;
    if (!cache.drain_registered)
    {
      TAO::details::close_at_thread_exit<close_cache>();
      cache.drain_registered = true;
    }
    Block_Stack& stack = cache.stacks[size_class];
    if (!make_room(stack))
      return false;
    stack.blocks[stack.count++] = block;
    cache.cached_octets += size;
    return true;
  }
}

void* TAO::details::allocate_string_storage(std::size_t octets)
{
  return static_cast<char*>(block_for(octets, class_of(octets))) + header_size;
}

void TAO::details::release_string_storage(void* chars) noexcept
{
  if (chars == nullptr)
    return;
  void* const block = static_cast<char*>(chars) - header_size;
  if (!cache_block(block, static_cast<const Header*>(block)->size_class))
    std::free(block);
}
