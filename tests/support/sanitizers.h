#ifndef EDOR_TESTS_SANITIZERS_H
#define EDOR_TESTS_SANITIZERS_H

// Whether the program runs under a sanitizer that brings its own malloc and operator new
// (ASan, TSan): it reserves its shadow memory as address space, reports nothing through
// glibc's malloc statistics, and (TSan) does not let operator new be replaced.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define EDOR_TEST_SANITIZER_MALLOC 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define EDOR_TEST_SANITIZER_MALLOC 1
#endif
#endif
#ifndef EDOR_TEST_SANITIZER_MALLOC
#define EDOR_TEST_SANITIZER_MALLOC 0
#endif

// ThreadSanitizer's operator new cannot be replaced.
#if defined(__SANITIZE_THREAD__)
#define EDOR_TEST_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define EDOR_TEST_THREAD_SANITIZER 1
#endif
#endif
#ifndef EDOR_TEST_THREAD_SANITIZER
#define EDOR_TEST_THREAD_SANITIZER 0
#endif

namespace edor::test
{
  constexpr bool sanitizer_manages_memory = EDOR_TEST_SANITIZER_MALLOC != 0;
}

#endif
