/*
 * Sets up the ORB's streams on top of the ACE ones and adds checked transfer of strings and
 * arrays. Every constructor first lets the ACE base build the buffer, then installs the wide
 * character translator; output streams also have their byte order reset. The transfer functions
 * report failure through a false result, and those that find a bad length or a broken bound
 * themselves also mark the stream failed.
 */
#include "tao/CDR.h"

#include "tao/CDR_Min_Size.h"
#include "tao/CORBA_String.h"

#include "cdr/Output_Block_Allocator.h"

namespace
{
  // A template because input and output streams share no base that is used here; both take the
  // same UTF-16 translator, so what one writes the other can read.
  template <typename Stream>
  void use_orb_conventions(Stream& cdr)
  {
    cdr.wchar_translator(TAO::details::utf16_translator());
  }

  // A free function, as it runs while the base's arguments are evaluated, before the stream
  // exists. A caller's own allocator is passed on unchanged.
  ACE_Allocator* buffer_allocator_or_default(ACE_Allocator* given)
  {
    return given != nullptr ? given : TAO::details::output_block_allocator();
  }
}

TAO_OutputCDR::TAO_OutputCDR(size_t size, int byte_order, ACE_Allocator* buffer_allocator,
                             ACE_Allocator* data_block_allocator, ACE_Allocator* message_block_allocator,
                             size_t memcpy_tradeoff, ACE_CDR::Octet major_version,
                             ACE_CDR::Octet minor_version)
  : ACE_OutputCDR(size, byte_order, buffer_allocator_or_default(buffer_allocator), data_block_allocator,
                  message_block_allocator, memcpy_tradeoff, major_version, minor_version)
{
  // Runs after the base constructor, so the stream ends up in the host's byte order whatever
  // byte_order was passed.
  reset_byte_order(ACE_CDR_BYTE_ORDER);
  use_orb_conventions(*this);
}

TAO_OutputCDR::TAO_OutputCDR(char* data, size_t size, int byte_order, ACE_Allocator* buffer_allocator,
                             ACE_Allocator* data_block_allocator, ACE_Allocator* message_block_allocator,
                             size_t memcpy_tradeoff, ACE_CDR::Octet major_version,
                             ACE_CDR::Octet minor_version)
  : ACE_OutputCDR(data, size, byte_order, buffer_allocator_or_default(buffer_allocator), data_block_allocator,
                  message_block_allocator, memcpy_tradeoff, major_version, minor_version)
{
  reset_byte_order(ACE_CDR_BYTE_ORDER);
  use_orb_conventions(*this);
}

TAO_OutputCDR::TAO_OutputCDR(ACE_Message_Block* data, int byte_order, size_t memcpy_tradeoff,
                             ACE_CDR::Octet major_version, ACE_CDR::Octet minor_version)
  : ACE_OutputCDR(data, byte_order, memcpy_tradeoff, major_version, minor_version)
{
  reset_byte_order(ACE_CDR_BYTE_ORDER);
  use_orb_conventions(*this);
}

// Goes one character at a time because each has to pass through write_wchar's conversion. On
// failure the characters before it are already in the stream.
ACE_CDR::Boolean TAO_OutputCDR::write_wchar_array(const CORBA::WChar* x, ACE_CDR::ULong length)
{
  for (ACE_CDR::ULong i = 0; i != length; ++i)
    if (!write_wchar(x[i]))
      return false;
  return true;
}

ACE_CDR::Boolean TAO_OutputCDR::write_boolean_array(const ACE_CDR::Boolean* x, ACE_CDR::ULong length)
{
  char* buf = nullptr;
  // Reserves all the octets in one piece, so the loop can store without further checks.
  if (adjust(length, 1, buf) != 0)
    return false;
  // Stores exactly 0 or 1 for each element.
  for (ACE_CDR::ULong i = 0; i != length; ++i)
    buf[i] = x[i] ? 1 : 0;
  return true;
}

TAO_InputCDR::TAO_InputCDR(const char* buf, size_t bufsiz, int byte_order, ACE_CDR::Octet major_version,
                           ACE_CDR::Octet minor_version)
  : ACE_InputCDR(buf, bufsiz, byte_order, major_version, minor_version)
{
  use_orb_conventions(*this);
}

TAO_InputCDR::TAO_InputCDR(size_t bufsiz, int byte_order, ACE_CDR::Octet major_version,
                           ACE_CDR::Octet minor_version)
  : ACE_InputCDR(bufsiz, byte_order, major_version, minor_version)
{
  use_orb_conventions(*this);
}

TAO_InputCDR::TAO_InputCDR(const ACE_Message_Block* data, int byte_order, ACE_CDR::Octet major_version,
                           ACE_CDR::Octet minor_version, ACE_Lock* lock)
  : ACE_InputCDR(data, byte_order, major_version, minor_version, lock)
{
  use_orb_conventions(*this);
}

TAO_InputCDR::TAO_InputCDR(ACE_Data_Block* data, ACE_Message_Block::Message_Flags flag,
                           size_t read_pointer_position, size_t write_pointer_position, int byte_order,
                           ACE_CDR::Octet major_version, ACE_CDR::Octet minor_version)
  : ACE_InputCDR(data, flag, read_pointer_position, write_pointer_position, byte_order, major_version,
                 minor_version)
{
  use_orb_conventions(*this);
}

TAO_InputCDR::TAO_InputCDR(const TAO_OutputCDR& rhs) : ACE_InputCDR(rhs)
{
  use_orb_conventions(*this);
}

TAO_InputCDR::TAO_InputCDR(const TAO_InputCDR& rhs) : ACE_InputCDR(rhs), orb_core_(rhs.orb_core_)
{
  use_orb_conventions(*this);
}

TAO_InputCDR& TAO_InputCDR::operator=(const TAO_InputCDR& rhs)
{
  // The translator is installed again after the base assignment, so the result does not depend on
  // what the base does with it.
  ACE_InputCDR::operator=(rhs);
  orb_core_ = rhs.orb_core_;
  use_orb_conventions(*this);
  return *this;
}

// Points an existing stream at another buffer, keeping its translator and ORB core. The caller
// must keep the octets alive while the stream reads them. With size 100 and read_position 12, 88
// octets remain to be read.
void TAO_InputCDR::reread(const char* data, size_t size, size_t read_position, int byte_order) noexcept
{
  // The stream's block reads the caller's octets and never frees them.
  char* base = const_cast<char*>(data);
  start_.base(base, size, ACE_Message_Block::DONT_DELETE);
  // Both pointers are set after the base, because changing a message block's base resets them.
  start_.rd_ptr(base + read_position);
  start_.wr_ptr(base + size);
  reset_byte_order(byte_order);
  // Clears a failure left from the previous buffer, which would otherwise make reads of the new
  // one fail.
  good_bit_ = true;
}

TAO_InputCDR::TAO_InputCDR(const TAO_InputCDR& rhs, size_t size, ACE_CDR::Long offset)
  : ACE_InputCDR(rhs, size, offset), orb_core_(rhs.orb_core_)
{
  use_orb_conventions(*this);
}

TAO_InputCDR::TAO_InputCDR(const TAO_InputCDR& rhs, size_t size)
  : ACE_InputCDR(rhs, size), orb_core_(rhs.orb_core_)
{
  use_orb_conventions(*this);
}

ACE_CDR::Boolean TAO_InputCDR::read_string(std::string& x)
{
  const char* chars = nullptr;
  ACE_CDR::ULong octets = 0;
  if (!take_string(chars, octets))
    return false;
  // The count on the wire includes the terminating null: "abc" arrives with 4 octets and 3 are
  // assigned.
  x.assign(chars, octets - 1);
  return true;
}

// Makes the same checks as read_string, without copying the characters.
ACE_CDR::Boolean TAO_InputCDR::skip_string()
{
  const char* chars = nullptr;
  ACE_CDR::ULong octets = 0;
  return take_string(chars, octets);
}

ACE_CDR::Boolean TAO_InputCDR::read_wchar_array(CORBA::WChar* x, ACE_CDR::ULong length)
{
  // Checked before the loop, so a length the remaining octets cannot hold fails without touching
  // x.
  if (!count_fits(length, TAO::cdr_min_sizes::wchar))
    return mark_failed();
  for (ACE_CDR::ULong i = 0; i != length; ++i)
    if (!read_wchar(x[i]))
      return false;
  return true;
}

ACE_CDR::Boolean TAO_InputCDR::read_boolean_array(ACE_CDR::Boolean* x, ACE_CDR::ULong length)
{
  char* buf = nullptr;
  // The parameter hides the stream's own length(), hence this->, which gives the octets left.
  // Comparing first keeps an oversized length away from adjust.
  if (length > this->length() || adjust(length, 1, buf) != 0)
    return mark_failed();
  // Any octet other than 0 reads as true.
  for (ACE_CDR::ULong i = 0; i != length; ++i)
    x[i] = buf[i] != 0;
  return true;
}

bool operator<<(TAO_OutputCDR& os, ACE_OutputCDR::from_string x)
{
  // The bound counts characters without the terminator, and 0 means unbounded: with bound 3, "abc"
  // is written while "abcd" fails before anything reaches the stream.
  if (x.val_ != nullptr && x.bound_ != 0 && std::strlen(x.val_) > x.bound_)
    return os.mark_failed();
  return os.write_string(x.val_);
}

bool operator<<(TAO_OutputCDR& os, ACE_OutputCDR::from_wstring x)
{
  if (x.val_ != nullptr && x.bound_ != 0 && std::wcslen(x.val_) > x.bound_)
    return os.mark_failed();
  return os.write_wstring(x.val_);
}

// The string stays with the local String_var until the bound has been checked, so a string that is
// too long is freed here and x.val_ is left alone. On success the caller owns it.
bool operator>>(TAO_InputCDR& is, ACE_InputCDR::to_string x)
{
  CORBA::String_var s;
  if (!is.read_string(s.out()))
    return false;
  if (x.bound_ != 0 && std::strlen(s.in()) > x.bound_)
    return is.mark_failed();
  x.val_ = s._retn();
  return true;
}

bool operator>>(TAO_InputCDR& is, ACE_InputCDR::to_wstring x)
{
  CORBA::WString_var s;
  if (!is.read_wstring(s.out()))
    return false;
  // The bound is compared with the wide characters after conversion, not with the octets they took
  // in the stream.
  if (x.bound_ != 0 && std::wcslen(s.in()) > x.bound_)
    return is.mark_failed();
  x.val_ = s._retn();
  return true;
}
