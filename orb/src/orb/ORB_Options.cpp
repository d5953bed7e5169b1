#include "orb/ORB_Options.h"

#include "ior/Text.h"
#include "tao/SystemException.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

namespace TAO
{
  namespace
  {
    [[noreturn]] void bad_value()
    {
      throw CORBA::BAD_PARAM(0, CORBA::COMPLETED_NO);
    }

    // A plain decimal number (no sign, no blanks) no larger than `limit`.
    unsigned long long parse_number(const char* text, unsigned long long limit)
    {
      if (text == nullptr || *text == '\0')
        bad_value();
      unsigned long long value = 0;
      for (const char* p = text; *p != '\0'; ++p)
      {
        if (!std::isdigit(static_cast<unsigned char>(*p)))
          bad_value();
        const unsigned digit = static_cast<unsigned>(*p - '0');
        if (value > (limit - digit) / 10)
          bad_value();
        value = value * 10 + digit;
      }
      return value;
    }

    using Apply = void (*)(ORB_Options&, const char*);

    struct Option
    {
      const char* name;
      Apply apply;
    };

    // A time-out becomes a deadline on the steady clock, whose count is 64-bit nanoseconds
    // since boot: a quarter of that range (about 73 years) leaves room for the clock's own count.
    constexpr unsigned long long max_milliseconds = std::numeric_limits<std::int64_t>::max() / 4 / 1000000;

    const Option known_options[] = {
      {"-ORBId", [](ORB_Options& o, const char* v) { o.orb_id = std::string(v); }},
      {"-ORBConnectTimeout", [](ORB_Options& o, const char* v)
       { o.params.connect_timeout = std::chrono::milliseconds(parse_number(v, max_milliseconds)); }},
      {"-ORBReplyTimeout", [](ORB_Options& o, const char* v)
       { o.params.reply_timeout = std::chrono::milliseconds(parse_number(v, max_milliseconds)); }},
      {"-ORBMaxMessageSize",
       [](ORB_Options& o, const char* v)
       {
         o.params.max_message_size = parse_number(v, std::numeric_limits<std::size_t>::max());
         if (o.params.max_message_size == 0)
           bad_value();
       }},
      {"-ORBForwardLimit",
       [](ORB_Options& o, const char* v) {
         o.params.forward_limit =
           static_cast<unsigned>(parse_number(v, std::numeric_limits<unsigned>::max()));
       }},
    };

    const Option* find_option(const char* arg)
    {
      if (arg == nullptr)
        return nullptr;
      for (const Option& option : known_options)
        if (chars::equals_ignoring_case(arg, option.name))
          return &option;
      return nullptr;
    }
  }

  ORB_Options consume_orb_options(int& argc, char* argv[])
  {
    ORB_Options options;
    std::vector<char*> kept;
    for (int i = 0; i < argc; ++i)
    {
      const Option* option = i == 0 ? nullptr : find_option(argv[i]);
      if (option == nullptr)
      {
        kept.push_back(argv[i]);
        continue;
      }
      if (i + 1 >= argc)
        bad_value();
      option->apply(options, argv[++i]);
    }
    const int old_argc = argc;
    argc = static_cast<int>(kept.size());
    std::copy(kept.begin(), kept.end(), argv);
    std::fill(argv + argc, argv + old_argc, nullptr);
    return options;
  }
}
