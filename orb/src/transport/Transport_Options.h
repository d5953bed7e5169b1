#ifndef EDOR_TRANSPORT_TRANSPORT_OPTIONS_H
#define EDOR_TRANSPORT_TRANSPORT_OPTIONS_H

// What the transport is told by the ORB that owns it: its limits and time-outs, and where its
// debug lines go. Handed down, so that the transport needs nothing of the layers above it.
#include <chrono>
#include <cstddef>

namespace TAO::transport
{
  // Writes one line of the ORB's debug output (printf-style).
  using Event_Log = void (*)(const char* format, ...);

  struct Transport_Options
  {
    std::chrono::milliseconds connect_timeout{0};  // 0 = none
    std::size_t max_message_size = 256u << 20;
    unsigned max_connections_per_endpoint = 64;
    std::chrono::milliseconds idle_timeout{0};  // 0 = idle connections stay open
    Event_Log log = nullptr;                    // null = quiet
  };
}

#endif
