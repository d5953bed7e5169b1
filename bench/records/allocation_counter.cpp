// Counts the calls of malloc and its kin and the octets they ask for. bench_records runs
// with it preloaded (scale.py --allocations) and reports the counts per iteration; the
// counting costs time, so that run measures allocations only.
#include <dlfcn.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>

namespace
{
  // Constant-initialised, so the totals are valid even for allocations made before dynamic
  // initialisers run. free takes nothing off them.
  std::atomic<unsigned long> calls{0};
  std::atomic<unsigned long> octets{0};

  void count(std::size_t n)
  {
    // Relaxed order loses no increment but orders nothing between the two totals, so a reader may
    // see a call whose octets are not yet added.
    calls.fetch_add(1, std::memory_order_relaxed);
    octets.fetch_add(n, std::memory_order_relaxed);
  }

  // RTLD_NEXT searches the libraries after this one and so finds the function that a wrapper below
  // stands in front of; a default lookup could return the wrapper itself and recurse.
  template <typename Function>
  Function next(const char* name)
  {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
  }

  // dlsym itself may call calloc before the real one is known; those few calls are
  // served from here and never freed.
  alignas(16) char bootstrap[8192];
  std::size_t bootstrap_used = 0;
  // True while real() looks up its functions. A calloc made by dlsym must then stay out of real(),
  // whose static is still being initialised by that same call.
  bool resolving = false;

  bool from_bootstrap(void* p)
  {
    return p >= static_cast<void*>(bootstrap) && p < static_cast<void*>(bootstrap + sizeof bootstrap);
  }

  struct Functions
  {
    void* (*malloc)(std::size_t);
    void* (*calloc)(std::size_t, std::size_t);
    void* (*realloc)(void*, std::size_t);
    void (*free)(void*);
    int (*posix_memalign)(void**, std::size_t, std::size_t);
    void* (*aligned_alloc)(std::size_t, std::size_t);
  };

  const Functions& real()
  {
    static const Functions functions = []
    {
      resolving = true;
      Functions f{next<void* (*)(std::size_t)>("malloc"),
                  next<void* (*)(std::size_t, std::size_t)>("calloc"),
                  next<void* (*)(void*, std::size_t)>("realloc"),
                  next<void (*)(void*)>("free"),
                  next<int (*)(void**, std::size_t, std::size_t)>("posix_memalign"),
                  next<void* (*)(std::size_t, std::size_t)>("aligned_alloc")};
      resolving = false;
      return f;
    }();
    return functions;
  }
}

extern "C"
{
  __attribute__((visibility("default"))) void bench_allocation_counts(unsigned long* call_count,
                                                                      unsigned long* octet_count)
  {
    *call_count = calls.load(std::memory_order_relaxed);
    *octet_count = octets.load(std::memory_order_relaxed);
  }

  __attribute__((visibility("default"))) void* malloc(std::size_t n)
  {
    count(n);
    return real().malloc(n);
  }

  __attribute__((visibility("default"))) void* calloc(std::size_t n, std::size_t size)
  {
    if (resolving)
    {
      // Rounds up to a multiple of 16 to keep the next piece aligned: 3 items of 10 octets give
      // (30 + 15) & ~15 = 32. The array starts zeroed, as statics do, so calloc's zeroes need no
      // memset.
      std::size_t const rounded = (n * size + 15) & ~std::size_t{15};
      void* p = bootstrap + bootstrap_used;
      bootstrap_used += rounded;
      return p;
    }
    count(n * size);
    return real().calloc(n, size);
  }

  __attribute__((visibility("default"))) void* realloc(void* p, std::size_t n)
  {
    // Adds the whole new size, not the growth: going from 100 to 150 octets adds 150.
    count(n);
    return real().realloc(p, n);
  }

  __attribute__((visibility("default"))) void free(void* p)
  {
    // Null lies outside the bootstrap array and goes to the real free, which ignores it.
    if (!from_bootstrap(p))
      real().free(p);
  }

  __attribute__((visibility("default"))) int posix_memalign(void** p, std::size_t alignment, std::size_t n)
  {
    count(n);
    return real().posix_memalign(p, alignment, n);
  }

  __attribute__((visibility("default"))) void* aligned_alloc(std::size_t alignment, std::size_t n)
  {
    count(n);
    return real().aligned_alloc(alignment, n);
  }
}
