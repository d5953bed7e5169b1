#ifndef EDOR_MEMORY_THREAD_EXIT_H
#define EDOR_MEMORY_THREAD_EXIT_H

// How a per-thread memory cache gives its blocks back when its thread exits.
namespace TAO
{
  namespace details
  {
    /// Makes the calling thread run @a Close when it exits; calls after the first do
    /// nothing. A cache registers on its first kept block, so its closer is destroyed
    /// before the thread_local objects made earlier, which may still free blocks: @a Close
    /// must leave the cache passing frees straight to malloc.
    template <void (*Close)() noexcept>
    void close_at_thread_exit()
    {
      struct Closer
      {
        Closer() noexcept = default;
        Closer(const Closer&) = delete;
        Closer& operator=(const Closer&) = delete;
        ~Closer() { Close(); }
      };
      thread_local Closer closer;
    }
  }
}

#endif
