#ifndef EDOR_STRINGS_STRING_STORAGE_H
#define EDOR_STRINGS_STRING_STORAGE_H

// Memory of the CORBA strings. Decoding a sequence of structures allocates and frees
// several short strings per element, so small blocks are kept on a per-thread free list
// (one list per size class) instead of going back to malloc, up to 1 MiB per thread:
// past it, freed blocks go straight back, so that a large reply's strings do not stay
// with the thread once the reply is freed. Every block carries its size class in a small
// header before the characters, so a string may be freed on any thread. A thread's cached
// blocks go back to malloc when it exits.
#include <cstddef>

namespace TAO
{
  namespace details
  {
    /// Room for @a octets (at least 1) octets, aligned for CORBA::WChar; throws std::bad_alloc.
    [[gnu::visibility("hidden")]] void* allocate_string_storage(std::size_t octets);
    /// Releases what allocate_string_storage returned; null is ignored.
    [[gnu::visibility("hidden")]] void release_string_storage(void* chars) noexcept;
  }
}

#endif
