#include "strings/String_Storage.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define EDOR_STRING_CACHE 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define EDOR_STRING_CACHE 0
#endif
#endif
#ifndef EDOR_STRING_CACHE
#define EDOR_STRING_CACHE 1
#endif

namespace
{
  // Block sizes are multiples of one granule, header included; the largest class holds
  // 248 octets, i.e. a narrow string of 247 characters or a wide one of 61.
  constexpr std::size_t granule = 16;
  constexpr std::uint32_t class_count = 16;
  /// The class of a block that malloc made to measure and free() takes back.
  constexpr std::uint32_t unclassed = class_count;
  /// Keeps the characters aligned for any character type.
  constexpr std::size_t header_size = 8;
  /// Most octets one thread keeps cached; past it, freed blocks go back to malloc.
  constexpr std::size_t cache_budget = std::size_t{32} << 20;

  struct Header
  {
    std::uint32_t size_class;
  };
  static_assert (sizeof (Header) <= header_size, "the header fits before the characters");

  /// A cached block: the link to the next one overwrites the header.
  struct Free_Block
  {
    Free_Block *next;
  };
  static_assert (sizeof (Free_Block) <= granule, "a free block's link fits in the smallest block");

  constexpr std::size_t block_size (std::uint32_t size_class) { return granule * (size_class + 1); }

  /// The class whose blocks hold @a octets and the header, or unclassed.
  std::uint32_t class_of (std::size_t octets)
  {
    std::size_t const needed = octets + header_size;
    if (!EDOR_STRING_CACHE || needed > block_size (class_count - 1))
      return unclassed;
    return static_cast<std::uint32_t> ((needed - 1) / granule);
  }

  /// Trivially destructible, so that it stays usable while the thread's other
  /// thread_local objects (which may hold strings) are destroyed.
  struct Thread_Cache
  {
    Free_Block *heads[class_count];
    std::size_t cached_octets;
    bool drain_registered;
    bool closed;
  };

  thread_local Thread_Cache cache;

  void drain_cache () noexcept
  {
    for (Free_Block *&head : cache.heads)
      while (head != nullptr)
        {
          Free_Block *const next = head->next;
          std::free (head);
          head = next;
        }
    cache.cached_octets = 0;
  }

  /// Returns the thread's cached blocks to malloc at thread exit; frees after that go
  /// straight to malloc.
  struct Cache_Drain
  {
    Cache_Drain () noexcept = default;
    Cache_Drain (const Cache_Drain &) = delete;
    Cache_Drain &operator= (const Cache_Drain &) = delete;
    ~Cache_Drain ()
    {
      drain_cache ();
      cache.closed = true;
    }
  };

  void register_drain ()
  {
    thread_local Cache_Drain drain;
    cache.drain_registered = true;
  }

  void *fresh_block (std::size_t bytes, std::uint32_t size_class)
  {
    void *block = std::malloc (bytes);
    if (block == nullptr)
      throw std::bad_alloc ();
    static_cast<Header *> (block)->size_class = size_class;
    return block;
  }

  void *characters_of (void *block) { return static_cast<char *> (block) + header_size; }
}

void *TAO::details::allocate_string_storage (std::size_t octets)
{
  std::uint32_t const size_class = class_of (octets);
  if (size_class == unclassed)
    return characters_of (fresh_block (header_size + octets, unclassed));
  Free_Block *const cached = cache.heads[size_class];
  if (cached == nullptr)
    return characters_of (fresh_block (block_size (size_class), size_class));
  cache.heads[size_class] = cached->next;
  cache.cached_octets -= block_size (size_class);
  static_cast<Header *> (static_cast<void *> (cached))->size_class = size_class;
  return characters_of (cached);
}

void TAO::details::release_string_storage (void *chars) noexcept
{
  if (chars == nullptr)
    return;
  void *const block = static_cast<char *> (chars) - header_size;
  std::uint32_t const size_class = static_cast<const Header *> (block)->size_class;
  std::size_t const size = block_size (size_class);
  if (size_class == unclassed || cache.closed || cache.cached_octets + size > cache_budget)
    {
      std::free (block);
      return;
    }
  if (!cache.drain_registered)
    register_drain ();
  auto *const freed = static_cast<Free_Block *> (block);
  freed->next = cache.heads[size_class];
  cache.heads[size_class] = freed;
  cache.cached_octets += size;
}
