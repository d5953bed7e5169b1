/*
 * Turns the part of a corbaloc string after its scheme into an IOR. parse_corbaloc splits the text
 * at the first slash, decodes the object key, parses each comma-separated address into a version
 * and an endpoint, groups the addresses into profiles and encodes these. No host is looked up or
 * connected to; hosts are only checked for form. Bad input leaves as CORBA::BAD_PARAM, with one
 * minor code for addresses and another for keys, and the helpers share no state.
 */
#include "tao/Minor_Codes.h"
#include "ior/Object_String.h"
#include "ior/Text.h"
#include "tao/IIOP_Profile.h"
#include "tao/SystemException.h"

#include <arpa/inet.h>

#include <cctype>
#include <string>
#include <vector>

namespace TAO
{
  namespace ior
  {
    namespace
    {
      constexpr CORBA::UShort default_port = 2809;

      struct Address
      {
        CORBA::Octet major = 1, minor = 2;
        IIOP_Endpoint endpoint;
      };

      [[noreturn]] void bad_address(std::string_view address, const char* why)
      {
        throw CORBA::BAD_PARAM(omg_minor::bad_address, CORBA::COMPLETED_NO,
                               "corbaloc address " + chars::quoted(address) + ": " + why);
      }

      [[noreturn]] void bad_key(std::string_view key, const char* why)
      {
        throw CORBA::BAD_PARAM(omg_minor::bad_scheme_specific_part, CORBA::COMPLETED_NO,
                               "corbaloc object key " + chars::quoted(key) + ": " + why);
      }

      bool all_digits(std::string_view text)
      {
        // Refusing empty text keeps std::stoul in parse_number from throwing, and makes the
        // missing port in "host:" an error.
        if (text.empty())
          return false;
        for (char c : text)
          if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
        return true;
      }

      // A decimal number of at most five digits no larger than `limit`; -1 for anything else.
      long parse_number(std::string_view text, unsigned long limit)
      {
        // Five digits give at most 99999, so the conversion cannot overflow. Leading zeros count
        // as digits: 002809 is refused.
        if (!all_digits(text) || text.size() > 5)
          return -1;
        const unsigned long value = std::stoul(std::string(text));
        return value > limit ? -1 : static_cast<long>(value);
      }

      // "major.minor" of IIOP 1.0 to 1.2.
      void parse_version(std::string_view text, std::string_view whole, Address& address)
      {
        const std::size_t dot = text.find('.');
        const long major = dot == std::string_view::npos ? -1 : parse_number(text.substr(0, dot), 255);
        const long minor = dot == std::string_view::npos ? -1 : parse_number(text.substr(dot + 1), 255);
        // group_into_profiles indexes a three-element array with the minor version, so this upper
        // bound cannot be raised without enlarging that array. In "1.2.3" the part after the first
        // dot is "2.3", which is not a number, so it is refused here too.
        if (major != 1 || minor < 0 || minor > 2)
          bad_address(whole, "the version before '@' is not 1.0, 1.1 or 1.2");
        address.major = static_cast<CORBA::Octet>(major);
        address.minor = static_cast<CORBA::Octet>(minor);
      }

      bool is_host_name(std::string_view host)
      {
        if (host.empty())
          return false;
        for (char c : host)
          if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.' && c != '_')
            return false;
        return true;
      }

      bool is_ipv6(const std::string& host)
      {
        in6_addr parsed{};
        return inet_pton(AF_INET6, host.c_str(), &parsed) == 1;
      }

      // "host[:port]", the host a name, an IPv4 address or "[IPv6]".
      IIOP_Endpoint parse_host_port(std::string_view text, std::string_view whole)
      {
        IIOP_Endpoint endpoint;
        std::string_view rest;
        if (!text.empty() && text.front() == '[')
        {
          // For "[::1]:2810" the bracket closes at 4, the host becomes "::1" without brackets, and
          // the rest is ":2810".
          const std::size_t close = text.find(']');
          if (close == std::string_view::npos)
            bad_address(whole, "no ']' after the IPv6 address");
          endpoint.host = std::string(text.substr(1, close - 1));
          if (!is_ipv6(endpoint.host))
            bad_address(whole, "not an IPv6 address in the brackets");
          rest = text.substr(close + 1);
        }
        else
        {
          // An IPv6 address without brackets is cut at its first colon: "::1" leaves an empty host
          // and is refused.
          const std::size_t colon = text.find(':');
          endpoint.host = std::string(text.substr(0, colon));
          if (!is_host_name(endpoint.host))
            bad_address(whole,
                        "no host, or a host with characters other than letters, digits, '-', '.', '_'");
          rest = colon == std::string_view::npos ? std::string_view() : text.substr(colon);
        }
        endpoint.port = default_port;
        if (!rest.empty())
        {
          // Text after ']' that does not start with a colon also yields -1 here. The test below
          // refuses port 0 together with -1.
          const long port = rest.front() == ':' ? parse_number(rest.substr(1), 65535) : -1;
          if (port <= 0)
            bad_address(whole, "the port is not a number from 1 to 65535");
          endpoint.port = static_cast<CORBA::UShort>(port);
        }
        return endpoint;
      }

      // "iiop:..." or ":..." (the IIOP shorthand); other protocols are not supported.
      Address parse_address(std::string_view text)
      {
        constexpr std::string_view iiop = "iiop:";
        const std::string_view whole = text;
        if (chars::starts_with_ignoring_case(text, iiop))
          text.remove_prefix(iiop.size());
        else if (!text.empty() && text.front() == ':')
          text.remove_prefix(1);
        else
          bad_address(whole, "the protocol is not supported: only iiop: (or the ':' shorthand) is; "
                             "corbaloc:rir:, corbaname: and file:// are not supported");
        Address address;
        // In ":1.1@host:2810" the prefix is gone by now, so '@' is at 3, the version is "1.1" and
        // "host:2810" remains.
        const std::size_t at = text.find('@');
        if (at != std::string_view::npos)
        {
          parse_version(text.substr(0, at), whole, address);
          text.remove_prefix(at + 1);
        }
        address.endpoint = parse_host_port(text, whole);
        return address;
      }

      // The key with its %XX escapes decoded; only printable ASCII may stand unescaped.
      std::string decode_key(std::string_view text)
      {
        std::string key;
        key.reserve(text.size());
        for (std::size_t i = 0; i < text.size(); ++i)
        {
          const auto c = static_cast<unsigned char>(text[i]);
          if (c <= 0x20 || c >= 0x7f)
            bad_key(text, "a character that is not printable ASCII must be %-escaped");
          if (c != '%')
          {
            key.push_back(static_cast<char>(c));
            continue;
          }
          // Looking ahead is bounded, so a key ending in "%4" is refused instead of being read
          // past its end. For "%2F" the digits 2 and 15 combine to 0x2f, a slash; "%00" puts a
          // zero octet in the key, so the key must be handled by length, not as a C string.
          const int high = i + 1 < text.size() ? chars::hex_value(text[i + 1]) : -1;
          const int low = i + 2 < text.size() ? chars::hex_value(text[i + 2]) : -1;
          if (high < 0 || low < 0)
            bad_key(text, "'%' is not followed by two hex digits");
          key.push_back(static_cast<char>(high << 4 | low));
          i += 2;
        }
        return key;
      }

      // The result holds at least one address: empty text, like a doubled or trailing comma, gives
      // parse_address an empty piece, which it refuses.
      std::vector<Address> parse_address_list(std::string_view text)
      {
        std::vector<Address> addresses;
        std::size_t start = 0;
        for (;;)
        {
          const std::size_t comma = text.find(',', start);
          addresses.push_back(parse_address(text.substr(start, comma - start)));
          if (comma == std::string_view::npos)
            return addresses;
          start = comma + 1;
        }
      }

      // One profile per IIOP version; further addresses of a version that has components
      // (1.1 and later) ride along as alternate addresses, each 1.0 address has its own profile.
      std::vector<IIOP_Profile> group_into_profiles(const std::vector<Address>& addresses,
                                                    const std::string& key)
      {
        constexpr std::size_t none = static_cast<std::size_t>(-1);
        std::size_t profile_of_minor[3] = {none, none, none};  // versions 1.0 to 1.2 only
        std::vector<IIOP_Profile> profiles;
        for (const Address& address : addresses)
        {
          // A reference, so that the assignment below records the new profile for later addresses
          // of the same version. ":a,:b,:1.0@c" gives two profiles: a as 1.2 with b as its
          // alternate, then c as 1.0.
          std::size_t& index = profile_of_minor[address.minor];
          if (address.minor >= 1 && index != none)
          {
            profiles[index].components.push_back(make_alternate_address_component(address.endpoint));
            continue;
          }
          index = profiles.size();
          IIOP_Profile profile;
          profile.major = address.major;
          profile.minor = address.minor;
          profile.endpoint = address.endpoint;
          profile.object_key = key;
          profiles.push_back(std::move(profile));
        }
        return profiles;
      }
    }

    // Later slashes belong to the key: ":host/a%2Fb/c" has the address ":host" and the key
    // "a/b/c". Without a slash the key is empty, which is accepted. The type id of the result is
    // left at its default.
    IOP::IOR parse_corbaloc(std::string_view body)
    {
      const std::size_t slash = body.find('/');
      // The key is decoded before the addresses are parsed, so when both are wrong the key's error
      // is the one raised.
      const std::string key =
        slash == std::string_view::npos ? std::string() : decode_key(body.substr(slash + 1));
      const std::vector<Address> addresses = parse_address_list(body.substr(0, slash));
      IOP::IOR ior;
      for (const IIOP_Profile& profile : group_into_profiles(addresses, key))
        ior.profiles.push_back(encode_iiop_profile(profile));
      return ior;
    }
  }
}
