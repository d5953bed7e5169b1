#ifndef TAO_CDR_H
#define TAO_CDR_H

// The ORB's CDR streams: ACE's streams with GIOP 1.2 as default, the scalar hot paths
// inline, strings read safely (length bounded by the input, terminating null checked)
// and wide characters and strings in the GIOP 1.2 form with UTF-16 code units.
//
// Byte order: ACE writes native order whatever a stream is asked for, so an output
// stream always reports (byte_order()) and writes the native order. Input streams read
// either order. Characters travel as ISO-8859-1 octets, unconverted.
#include "tao/Basic_Types.h"
#include "tao/CDR_Min_Size.h"
#include "tao/CORBA_String.h"

#include <ace/CDR_Stream.h>

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <string>

class TAO_OutputCDR;
class TAO_ORB_Core;

/// The transport's hook for GIOP 1.2 fragmentation: called before a value of
/// @a pending_length octets aligned on @a pending_alignment is written; it may send what
/// the stream holds as a fragment. Returns 0 on success, -1 on failure.
class TAO_GIOP_Fragmentation_Strategy
{
public:
  virtual ~TAO_GIOP_Fragmentation_Strategy() = default;
  virtual int fragment(TAO_OutputCDR& cdr, ACE_CDR::ULong pending_alignment,
                       ACE_CDR::ULong pending_length) = 0;
};

namespace TAO
{
  namespace details
  {
    // UTF-16 conversion of the GIOP 1.2 wide forms (CORBA::WChar holds UTF-32 here).
    // The writers turn the good bit off for a value that is not a Unicode scalar value;
    // the readers for an odd octet count, an unpaired surrogate or truncated input.
    ACE_CDR::Boolean write_utf16_wchar(ACE_OutputCDR& cdr, CORBA::WChar x);
    ACE_CDR::Boolean write_utf16_wstring(ACE_OutputCDR& cdr, size_t length, const CORBA::WChar* x);
    ACE_CDR::Boolean read_utf16_wchar(ACE_InputCDR& cdr, CORBA::WChar& x);
    /// On success @a x is a new string from CORBA::wstring_alloc; on failure null.
    ACE_CDR::Boolean read_utf16_wstring(ACE_InputCDR& cdr, CORBA::WChar*& x);
    ACE_CDR::Boolean read_utf16_wstring(ACE_InputCDR& cdr, std::wstring& x);
    ACE_CDR::Boolean skip_utf16_wstring(ACE_InputCDR& cdr);

    /// The translator that gives plain ACE stream code the same wide-character forms;
    /// every TAO stream installs it.
    ACE_WChar_Codeset_Translator* utf16_translator() noexcept;

    /// Turns the good bit of @a cdr off; returns false.
    ACE_CDR::Boolean mark_failed(ACE_OutputCDR& cdr) noexcept;
    ACE_CDR::Boolean mark_failed(ACE_InputCDR& cdr) noexcept;

    /// ACE's adjust(), with the alignment padding it skips set to zero, so that no stale
    /// heap octets go out on the wire. The padding is in the block that @a buf points into.
    [[gnu::always_inline]] inline int zero_padded_adjust(ACE_OutputCDR& cdr, size_t size, size_t align,
                                                         char*& buf)
    {
      size_t const at = cdr.current_alignment();
      size_t const padding = ACE_align_binary(at, align) - at;
      if (cdr.adjust(size, align, buf) != 0)
        return -1;
      if (padding != 0)
        std::memset(buf - padding, 0, padding);
      return 0;
    }

    /// zero_padded_adjust() for a value of at least @a Align octets: the padding is zeroed by
    /// one store of @a Align zero octets at the old write position, which stays within the
    /// padding and the value, and which the value then overwrites past the padding. A store
    /// of fixed size costs no call, unlike zeroing the few octets of the padding itself.
    template <size_t Align>
    [[gnu::always_inline]] inline int zero_padded_adjust_value(ACE_OutputCDR& cdr, size_t size, char*& buf)
    {
      size_t const at = cdr.current_alignment();
      size_t const padding = ACE_align_binary(at, Align) - at;
      if (cdr.adjust(size, Align, buf) != 0)
        return -1;
      std::memset(buf - padding, 0, Align);
      return 0;
    }

    inline ACE_CDR::UShort byte_swapped(ACE_CDR::UShort x)
    {
      return __builtin_bswap16(x);
    }
    inline ACE_CDR::ULong byte_swapped(ACE_CDR::ULong x)
    {
      return __builtin_bswap32(x);
    }
    inline ACE_CDR::ULongLong byte_swapped(ACE_CDR::ULongLong x)
    {
      return __builtin_bswap64(x);
    }
  }
}

class TAO_OutputCDR : public ACE_OutputCDR
{
public:
  static constexpr ACE_CDR::Octet default_major_version = 1;
  static constexpr ACE_CDR::Octet default_minor_version = 2;

  /// A growing heap buffer; @a size is the first block's size (0: ACE's default). Without
  /// @a buffer_allocator the blocks come from one that keeps large freed blocks for the
  /// thread's next stream, so that large messages do not grow and trim the heap each time.
  explicit TAO_OutputCDR(size_t size = 0, int byte_order = ACE_CDR::BYTE_ORDER_NATIVE,
                         ACE_Allocator* buffer_allocator = nullptr,
                         ACE_Allocator* data_block_allocator = nullptr,
                         ACE_Allocator* message_block_allocator = nullptr,
                         size_t memcpy_tradeoff = ACE_DEFAULT_CDR_MEMCPY_TRADEOFF,
                         ACE_CDR::Octet major_version = default_major_version,
                         ACE_CDR::Octet minor_version = default_minor_version);

  /// Writes into the caller's buffer first (aligned to 8 inside it), then grows on the heap
  /// (from the same default allocator).
  TAO_OutputCDR(char* data, size_t size, int byte_order = ACE_CDR::BYTE_ORDER_NATIVE,
                ACE_Allocator* buffer_allocator = nullptr, ACE_Allocator* data_block_allocator = nullptr,
                ACE_Allocator* message_block_allocator = nullptr,
                size_t memcpy_tradeoff = ACE_DEFAULT_CDR_MEMCPY_TRADEOFF,
                ACE_CDR::Octet major_version = default_major_version,
                ACE_CDR::Octet minor_version = default_minor_version);

  /// Writes after the data of the caller's message block chain.
  explicit TAO_OutputCDR(ACE_Message_Block* data, int byte_order = ACE_CDR::BYTE_ORDER_NATIVE,
                         size_t memcpy_tradeoff = ACE_DEFAULT_CDR_MEMCPY_TRADEOFF,
                         ACE_CDR::Octet major_version = default_major_version,
                         ACE_CDR::Octet minor_version = default_minor_version);

  TAO_OutputCDR(const TAO_OutputCDR&) = delete;
  TAO_OutputCDR& operator=(const TAO_OutputCDR&) = delete;

  /// The fragment point before a value is written: 0 (and nothing changed) without a
  /// fragmentation strategy, else the strategy's answer.
  [[gnu::always_inline]] int fragment_stream(ACE_CDR::ULong pending_alignment, ACE_CDR::ULong pending_length)
  {
    return fragmentation_strategy_ == nullptr
             ? 0
             : fragmentation_strategy_->fragment(*this, pending_alignment, pending_length);
  }
  void fragmentation_strategy(TAO_GIOP_Fragmentation_Strategy* strategy) noexcept
  {
    fragmentation_strategy_ = strategy;
  }
  TAO_GIOP_Fragmentation_Strategy* fragmentation_strategy() const noexcept { return fragmentation_strategy_; }

  ACE_CDR::Boolean write_octet(ACE_CDR::Octet x) { return write_scalar(x); }
  ACE_CDR::Boolean write_boolean(ACE_CDR::Boolean x)
  {
    return write_scalar(static_cast<ACE_CDR::Octet>(x ? 1 : 0));
  }
  ACE_CDR::Boolean write_char(ACE_CDR::Char x) { return write_scalar(x); }
  ACE_CDR::Boolean write_short(ACE_CDR::Short x) { return write_scalar(x); }
  ACE_CDR::Boolean write_ushort(ACE_CDR::UShort x) { return write_scalar(x); }
  ACE_CDR::Boolean write_long(ACE_CDR::Long x) { return write_scalar(x); }
  ACE_CDR::Boolean write_ulong(ACE_CDR::ULong x) { return write_scalar(x); }
  ACE_CDR::Boolean write_longlong(const ACE_CDR::LongLong& x) { return write_scalar(x); }
  ACE_CDR::Boolean write_ulonglong(const ACE_CDR::ULongLong& x) { return write_scalar(x); }
  ACE_CDR::Boolean write_float(ACE_CDR::Float x) { return write_scalar(x); }
  ACE_CDR::Boolean write_double(const ACE_CDR::Double& x) { return write_scalar(x); }
  using ACE_OutputCDR::write_longdouble;

  /// A null @a x is written as the empty string.
  ACE_CDR::Boolean write_string(const ACE_CDR::Char* x)
  {
    return x == nullptr ? write_string(0, nullptr) : write_string_bytes(std::strlen(x), x);
  }
  /// @a length characters of @a x (null: none) and a terminating null.
  ACE_CDR::Boolean write_string(ACE_CDR::ULong length, const ACE_CDR::Char* x)
  {
    return write_string_bytes(x == nullptr ? 0 : length, x);
  }
  ACE_CDR::Boolean write_string(const std::string& x) { return write_string_bytes(x.size(), x.data()); }

  ACE_CDR::Boolean write_wchar(CORBA::WChar x) { return TAO::details::write_utf16_wchar(*this, x); }
  /// A null @a x is written as the empty wide string.
  ACE_CDR::Boolean write_wstring(const CORBA::WChar* x)
  {
    return TAO::details::write_utf16_wstring(*this, x == nullptr ? 0 : std::wcslen(x), x);
  }
  ACE_CDR::Boolean write_wstring(ACE_CDR::ULong length, const CORBA::WChar* x)
  {
    return TAO::details::write_utf16_wstring(*this, x == nullptr ? 0 : length, x);
  }
  ACE_CDR::Boolean write_wstring(const std::wstring& x)
  {
    return TAO::details::write_utf16_wstring(*this, x.size(), x.data());
  }
  ACE_CDR::Boolean write_wchar_array(const CORBA::WChar* x, ACE_CDR::ULong length);

  /// Booleans as octets 0 and 1, whatever the bytes of @a x hold.
  ACE_CDR::Boolean write_boolean_array(const ACE_CDR::Boolean* x, ACE_CDR::ULong length);

  /// Aligns the write position, zeroing the padding; 0 on success.
  int align_write_ptr(size_t alignment)
  {
    char* buf = nullptr;
    return TAO::details::zero_padded_adjust(*this, 0, alignment, buf);
  }

  /// Turns the good bit off; returns false.
  ACE_CDR::Boolean mark_failed() noexcept { return TAO::details::mark_failed(*this); }

private:
  // Forced inline: the generated writers call these per field, and out of line the call
  // costs as much as the write.
  template <typename T>
  [[gnu::always_inline]] ACE_CDR::Boolean write_scalar(T x)
  {
    char* buf = nullptr;
    if (TAO::details::zero_padded_adjust_value<sizeof(T)>(*this, sizeof(T), buf) != 0)
      return false;
    std::memcpy(buf, &x, sizeof(T));
    return true;
  }

  ACE_CDR::Boolean write_string_bytes(size_t length, const ACE_CDR::Char* x)
  {
    if (length >= ACE_UINT32_MAX)
      return mark_failed();
    auto const octets = static_cast<ACE_CDR::ULong>(length + 1);
    char* buf = nullptr;
    if (TAO::details::zero_padded_adjust_value<4>(*this, 4 + length + 1, buf) != 0)
      return false;
    std::memcpy(buf, &octets, 4);
    if (length != 0)
      std::memcpy(buf + 4, x, length);
    buf[4 + length] = '\0';
    return true;
  }

  TAO_GIOP_Fragmentation_Strategy* fragmentation_strategy_ = nullptr;
};

class TAO_InputCDR : public ACE_InputCDR
{
public:
  static constexpr ACE_CDR::Octet default_major_version = 1;
  static constexpr ACE_CDR::Octet default_minor_version = 2;

  /// Reads the caller's buffer in place; it must stay alive and be aligned on 8.
  TAO_InputCDR(const char* buf, size_t bufsiz, int byte_order = ACE_CDR::BYTE_ORDER_NATIVE,
               ACE_CDR::Octet major_version = default_major_version,
               ACE_CDR::Octet minor_version = default_minor_version);

  /// An empty stream with room for @a bufsiz octets, for a transport to fill.
  explicit TAO_InputCDR(size_t bufsiz, int byte_order = ACE_CDR::BYTE_ORDER_NATIVE,
                        ACE_CDR::Octet major_version = default_major_version,
                        ACE_CDR::Octet minor_version = default_minor_version);

  /// Reads a copy of the octets of @a data (a chain too), in one aligned block.
  explicit TAO_InputCDR(const ACE_Message_Block* data, int byte_order = ACE_CDR::BYTE_ORDER_NATIVE,
                        ACE_CDR::Octet major_version = default_major_version,
                        ACE_CDR::Octet minor_version = default_minor_version, ACE_Lock* lock = nullptr);

  /// Reads @a data between the given read and write positions; @a flag as ACE's.
  TAO_InputCDR(ACE_Data_Block* data, ACE_Message_Block::Message_Flags flag, size_t read_pointer_position,
               size_t write_pointer_position, int byte_order = ACE_CDR::BYTE_ORDER_NATIVE,
               ACE_CDR::Octet major_version = default_major_version,
               ACE_CDR::Octet minor_version = default_minor_version);

  /// Reads what @a rhs wrote (a copy of its octets, in one aligned block).
  explicit TAO_InputCDR(const TAO_OutputCDR& rhs);

  /// A private read state over the same octets: reading from the copy leaves @a rhs where it is.
  TAO_InputCDR(const TAO_InputCDR& rhs);
  TAO_InputCDR& operator=(const TAO_InputCDR& rhs);

  /// Reads @a size octets at @a data in place from @a read_position on, in @a byte_order,
  /// as a new stream would: what was read before is forgotten and the good bit is set. The
  /// octets must stay alive while they are read and @a data be aligned on 8. A stream kept
  /// for many messages is pointed at each this way, so that a message costs no stream.
  void reread(const char* data, size_t size, size_t read_position, int byte_order) noexcept;

  /// The @a size octets of @a rhs that start @a offset octets after its read position
  /// (ACE's positioned copy, for indirections).
  TAO_InputCDR(const TAO_InputCDR& rhs, size_t size, ACE_CDR::Long offset);

  /// The encapsulation of @a size octets at the read position of @a rhs: its first octet
  /// is the byte order of the encapsulation.
  TAO_InputCDR(const TAO_InputCDR& rhs, size_t size);

  ACE_CDR::Boolean read_octet(ACE_CDR::Octet& x) { return read_scalar(x); }
  ACE_CDR::Boolean read_boolean(ACE_CDR::Boolean& x)
  {
    ACE_CDR::Octet octet = 0;
    if (!read_scalar(octet))
      return false;
    x = octet != 0;
    return true;
  }
  ACE_CDR::Boolean read_char(ACE_CDR::Char& x) { return read_scalar(x); }
  ACE_CDR::Boolean read_short(ACE_CDR::Short& x) { return read_swapped<ACE_CDR::UShort>(x); }
  ACE_CDR::Boolean read_ushort(ACE_CDR::UShort& x) { return read_swapped<ACE_CDR::UShort>(x); }
  ACE_CDR::Boolean read_long(ACE_CDR::Long& x) { return read_swapped<ACE_CDR::ULong>(x); }
  ACE_CDR::Boolean read_ulong(ACE_CDR::ULong& x) { return read_swapped<ACE_CDR::ULong>(x); }
  ACE_CDR::Boolean read_longlong(ACE_CDR::LongLong& x) { return read_swapped<ACE_CDR::ULongLong>(x); }
  ACE_CDR::Boolean read_ulonglong(ACE_CDR::ULongLong& x) { return read_swapped<ACE_CDR::ULongLong>(x); }
  ACE_CDR::Boolean read_float(ACE_CDR::Float& x) { return read_swapped<ACE_CDR::ULong>(x); }
  ACE_CDR::Boolean read_double(ACE_CDR::Double& x) { return read_swapped<ACE_CDR::ULongLong>(x); }
  using ACE_InputCDR::read_longdouble;

  /// A string whose length is 0, exceeds the remaining input or whose last octet is not
  /// the null fails without allocating; @a x is then null. On success @a x is a new
  /// string from CORBA::string_alloc (the old value of @a x is not released).
  ACE_CDR::Boolean read_string(ACE_CDR::Char*& x)
  {
    x = nullptr;
    const char* chars = nullptr;
    ACE_CDR::ULong octets = 0;
    if (!take_string(chars, octets))
      return false;
    x = CORBA::string_alloc(octets - 1);
    std::memcpy(x, chars, octets);
    return true;
  }
  ACE_CDR::Boolean read_string(std::string& x);
  ACE_CDR::Boolean skip_string();

  ACE_CDR::Boolean read_wchar(CORBA::WChar& x) { return TAO::details::read_utf16_wchar(*this, x); }
  /// As read_string; @a x from CORBA::wstring_alloc.
  ACE_CDR::Boolean read_wstring(CORBA::WChar*& x) { return TAO::details::read_utf16_wstring(*this, x); }
  ACE_CDR::Boolean read_wstring(std::wstring& x) { return TAO::details::read_utf16_wstring(*this, x); }
  ACE_CDR::Boolean skip_wstring() { return TAO::details::skip_utf16_wstring(*this); }
  ACE_CDR::Boolean skip_wchar()
  {
    CORBA::WChar ignored = 0;
    return read_wchar(ignored);
  }
  ACE_CDR::Boolean read_wchar_array(CORBA::WChar* x, ACE_CDR::ULong length);

  /// Any non-zero octet reads as true.
  ACE_CDR::Boolean read_boolean_array(ACE_CDR::Boolean* x, ACE_CDR::ULong length);

  /// Turns the good bit off; returns false.
  ACE_CDR::Boolean mark_failed() noexcept
  {
    good_bit_ = false;
    return false;
  }

  /// Whether @a count items of at least @a min_size octets each (0 counts as 1) can be in
  /// what is left to read: a count from the wire is checked with it before anything is
  /// allocated for its items. Computed in 64 bits, so that no count overflows it.
  bool count_fits(ACE_CDR::ULong count, ACE_CDR::ULong min_size) const noexcept
  {
    return TAO::cdr_count_fits(count, min_size, length());
  }

  /// The ORB that object references read from this stream belong to (a reply's stream names
  /// the ORB of its call). Null for a bare stream: its references go to the default ORB,
  /// TAO_ORB_Core_instance(). Copies of the stream and its encapsulations name the same ORB;
  /// the ORB must outlive the reading.
  TAO_ORB_Core* orb_core() const noexcept { return orb_core_; }
  void orb_core(TAO_ORB_Core* core) noexcept { orb_core_ = core; }

private:
  TAO_ORB_Core* orb_core_ = nullptr;

  /// Checks a string's length and terminating null and steps over it; @a length counts
  /// the null.
  ACE_CDR::Boolean take_string(const char*& chars, ACE_CDR::ULong& length)
  {
    ACE_CDR::ULong octets = 0;
    if (!read_ulong(octets))
      return false;
    // A CDR string always counts its null, so 0 is as malformed as a length past the end.
    if (octets == 0 || octets > this->length())
      return mark_failed();
    char* buf = nullptr;
    if (adjust(octets, 1, buf) != 0)
      return false;
    if (buf[octets - 1] != '\0')
      return mark_failed();
    chars = buf;
    length = octets;
    return true;
  }

  template <typename T>
  [[gnu::always_inline]] ACE_CDR::Boolean read_scalar(T& x)
  {
    char* buf = nullptr;
    if (adjust(sizeof(T), sizeof(T), buf) != 0)
      return false;
    std::memcpy(&x, buf, sizeof(T));
    return true;
  }

  template <typename Unsigned, typename T>
  [[gnu::always_inline]] ACE_CDR::Boolean read_swapped(T& x)
  {
    static_assert(sizeof(Unsigned) == sizeof(T), "a scalar is read through its unsigned twin");
    Unsigned raw = 0;
    if (!read_scalar(raw))
      return false;
    if (do_byte_swap_)
      raw = TAO::details::byte_swapped(raw);
    std::memcpy(&x, &raw, sizeof(T));
    return true;
  }
};

// The inline insertion and extraction operators of the basic kinds.

inline bool operator<<(TAO_OutputCDR& os, CORBA::Short x)
{
  return os.write_short(x);
}
inline bool operator<<(TAO_OutputCDR& os, CORBA::UShort x)
{
  return os.write_ushort(x);
}
inline bool operator<<(TAO_OutputCDR& os, CORBA::Long x)
{
  return os.write_long(x);
}
inline bool operator<<(TAO_OutputCDR& os, CORBA::ULong x)
{
  return os.write_ulong(x);
}
inline bool operator<<(TAO_OutputCDR& os, CORBA::LongLong x)
{
  return os.write_longlong(x);
}
inline bool operator<<(TAO_OutputCDR& os, CORBA::ULongLong x)
{
  return os.write_ulonglong(x);
}
inline bool operator<<(TAO_OutputCDR& os, CORBA::Float x)
{
  return os.write_float(x);
}
inline bool operator<<(TAO_OutputCDR& os, CORBA::Double x)
{
  return os.write_double(x);
}
inline bool operator<<(TAO_OutputCDR& os, const CORBA::LongDouble& x)
{
  return os.write_longdouble(x);
}
inline bool operator<<(TAO_OutputCDR& os, const CORBA::Char* x)
{
  return os.write_string(x);
}
inline bool operator<<(TAO_OutputCDR& os, const CORBA::WChar* x)
{
  return os.write_wstring(x);
}
inline bool operator<<(TAO_OutputCDR& os, const std::string& x)
{
  return os.write_string(x);
}
inline bool operator<<(TAO_OutputCDR& os, const std::wstring& x)
{
  return os.write_wstring(x);
}
// Octets, characters and booleans would otherwise be promoted to CORBA::Long and
// written as four octets; they go through the from_* wrappers instead.
bool operator<<(TAO_OutputCDR& os, CORBA::Octet x) = delete;
bool operator<<(TAO_OutputCDR& os, CORBA::Char x) = delete;
bool operator<<(TAO_OutputCDR& os, CORBA::WChar x) = delete;
bool operator<<(TAO_OutputCDR& os, CORBA::Boolean x) = delete;
inline bool operator<<(TAO_OutputCDR& os, ACE_OutputCDR::from_boolean x)
{
  return os.write_boolean(x.val_);
}
inline bool operator<<(TAO_OutputCDR& os, ACE_OutputCDR::from_char x)
{
  return os.write_char(x.val_);
}
inline bool operator<<(TAO_OutputCDR& os, ACE_OutputCDR::from_wchar x)
{
  return os.write_wchar(x.val_);
}
inline bool operator<<(TAO_OutputCDR& os, ACE_OutputCDR::from_octet x)
{
  return os.write_octet(x.val_);
}
/// A bounded string longer than its bound (bound 0: unbounded) fails with nothing written.
bool operator<<(TAO_OutputCDR& os, ACE_OutputCDR::from_string x);
bool operator<<(TAO_OutputCDR& os, ACE_OutputCDR::from_wstring x);

inline bool operator>>(TAO_InputCDR& is, CORBA::Short& x)
{
  return is.read_short(x);
}
inline bool operator>>(TAO_InputCDR& is, CORBA::UShort& x)
{
  return is.read_ushort(x);
}
inline bool operator>>(TAO_InputCDR& is, CORBA::Long& x)
{
  return is.read_long(x);
}
inline bool operator>>(TAO_InputCDR& is, CORBA::ULong& x)
{
  return is.read_ulong(x);
}
inline bool operator>>(TAO_InputCDR& is, CORBA::LongLong& x)
{
  return is.read_longlong(x);
}
inline bool operator>>(TAO_InputCDR& is, CORBA::ULongLong& x)
{
  return is.read_ulonglong(x);
}
inline bool operator>>(TAO_InputCDR& is, CORBA::Float& x)
{
  return is.read_float(x);
}
inline bool operator>>(TAO_InputCDR& is, CORBA::Double& x)
{
  return is.read_double(x);
}
inline bool operator>>(TAO_InputCDR& is, CORBA::LongDouble& x)
{
  return is.read_longdouble(x);
}
inline bool operator>>(TAO_InputCDR& is, CORBA::Char*& x)
{
  return is.read_string(x);
}
inline bool operator>>(TAO_InputCDR& is, CORBA::WChar*& x)
{
  return is.read_wstring(x);
}
inline bool operator>>(TAO_InputCDR& is, std::string& x)
{
  return is.read_string(x);
}
inline bool operator>>(TAO_InputCDR& is, std::wstring& x)
{
  return is.read_wstring(x);
}
inline bool operator>>(TAO_InputCDR& is, ACE_InputCDR::to_boolean x)
{
  return is.read_boolean(x.ref_);
}
inline bool operator>>(TAO_InputCDR& is, ACE_InputCDR::to_char x)
{
  return is.read_char(x.ref_);
}
inline bool operator>>(TAO_InputCDR& is, ACE_InputCDR::to_wchar x)
{
  return is.read_wchar(x.ref_);
}
inline bool operator>>(TAO_InputCDR& is, ACE_InputCDR::to_octet x)
{
  return is.read_octet(x.ref_);
}
/// A string longer than the bound (bound 0: unbounded) fails; nothing is kept.
bool operator>>(TAO_InputCDR& is, ACE_InputCDR::to_string x);
bool operator>>(TAO_InputCDR& is, ACE_InputCDR::to_wstring x);

#endif
