#ifndef EDOR_MEMORY_ADDRESS_SANITIZER_H
#define EDOR_MEMORY_ADDRESS_SANITIZER_H

// Under AddressSanitizer the runtime's memory caches keep nothing, so that it sees every
// allocation and every free (a use after free of a cached block would go unnoticed).
#if defined(__SANITIZE_ADDRESS__)
#define EDOR_KEEP_FREED_MEMORY 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define EDOR_KEEP_FREED_MEMORY 0
#endif
#endif
#ifndef EDOR_KEEP_FREED_MEMORY
#define EDOR_KEEP_FREED_MEMORY 1
#endif

#endif
