/*
 * Takes the known ORB options and their values out of argv and turns them into settings. A table
 * pairs each option name with a function that parses and stores the value, and a missing or
 * malformed value raises BAD_PARAM. The arguments are walked once, and argc and argv are rewritten
 * only after everything has been parsed, so an exception leaves both as they were.
 */
#include "orb/ORB_Options.h"

#include "ior/Text.h"
#include "tao/Minor_Codes.h"
#include "tao/SystemException.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <limits>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace TAO
{
  namespace
  {
    [[noreturn]] void bad_value(const char* option, const char* value, const std::string& why)
    {
      std::string detail = option;
      // The value is null when the option was the last argument.
      if (value != nullptr)
        detail.append(" \"").append(value).append("\"");
      throw CORBA::BAD_PARAM(minor::bad_orb_option, CORBA::COMPLETED_NO, detail + ": " + why);
    }

    // A plain decimal number (no sign, no blanks) no larger than `limit`.
    unsigned long long parse_number(const char* option, const char* text, unsigned long long limit)
    {
      const auto refuse = [&]
      { bad_value(option, text, "not a decimal number up to " + std::to_string(limit)); };
      // Without this test the loop would not run and an empty value would pass as 0.
      if (*text == '\0')
        refuse();
      unsigned long long value = 0;
      for (const char* p = text; *p != '\0'; ++p)
      {
        // The cast matters because isdigit is undefined for negative char values.
        if (!std::isdigit(static_cast<unsigned char>(*p)))
          refuse();
        const unsigned digit = static_cast<unsigned>(*p - '0');
        // Tested before the multiplication, so the value cannot overflow. With a limit of 255 and
        // 25 read so far, a 5 passes since 250 / 10 is 25, but a 6 is refused since 249 / 10 is
        // 24. The limit must be at least 9, or the subtraction could wrap.
        if (value > (limit - digit) / 10)
          refuse();
        value = value * 10 + digit;
      }
      return value;
    }

    using Apply = void (*)(ORB_Options&, const char* option, const char* value);

    struct Option
    {
      // Messages show this spelling, not the one the user typed.
      const char* name;
      Apply apply;
    };

    // A time-out becomes a deadline on the steady clock, whose count is 64-bit nanoseconds
    // since boot: a quarter of that range (about 73 years) leaves room for the clock's own count.
    constexpr unsigned long long max_milliseconds = std::numeric_limits<std::int64_t>::max() / 4 / 1000000;

    // Each function overwrites its setting, so the last of several equal options wins. The lambdas
    // capture nothing, as they must to convert to plain function pointers.
    const Option known_options[] = {
      {"-ORBId", [](ORB_Options& o, const char*, const char* v) { o.orb_id = std::string(v); }},
      {"-ORBConnectTimeout", [](ORB_Options& o, const char* n, const char* v)
       { o.params.connect_timeout = std::chrono::milliseconds(parse_number(n, v, max_milliseconds)); }},
      {"-ORBReplyTimeout", [](ORB_Options& o, const char* n, const char* v)
       { o.params.reply_timeout = std::chrono::milliseconds(parse_number(n, v, max_milliseconds)); }},
      {"-ORBMaxMessageSize",
       [](ORB_Options& o, const char* n, const char* v)
       {
         o.params.max_message_size = parse_number(n, v, std::numeric_limits<std::size_t>::max());
         // Storing the zero first does no harm: the exception discards the whole set of options.
         if (o.params.max_message_size == 0)
           bad_value(n, v, "a message size must be at least 1");
       }},
      {"-ORBForwardLimit",
       [](ORB_Options& o, const char* n, const char* v)
       {
         o.params.forward_limit =
           static_cast<unsigned>(parse_number(n, v, std::numeric_limits<unsigned>::max()));
       }},
      {"-ORBMaxConnectionsPerEndpoint",
       [](ORB_Options& o, const char* n, const char* v)
       {
         o.params.max_connections_per_endpoint =
           static_cast<unsigned>(parse_number(n, v, std::numeric_limits<unsigned>::max()));
         if (o.params.max_connections_per_endpoint == 0)
           bad_value(n, v, "an endpoint needs at least 1 connection");
       }},
      {"-ORBConnectionIdleTimeout",
       [](ORB_Options& o, const char* n, const char* v) {
         o.params.connection_idle_timeout = std::chrono::milliseconds(parse_number(n, v, max_milliseconds));
       }},
      {"-ORBDebugLevel",
       [](ORB_Options& o, const char* n, const char* v) {
         o.params.debug_level =
           static_cast<unsigned>(parse_number(n, v, std::numeric_limits<unsigned>::max()));
       }},
    };

    const Option* find_option(const char* arg)
    {
      if (arg == nullptr)
        return nullptr;
      // The whole name must match apart from case: "-orbid" finds "-ORBId", while "-ORBIdX" finds
      // nothing.
      for (const Option& option : known_options)
        if (chars::equals_ignoring_case(arg, option.name))
          return &option;
      return nullptr;
    }

    bool looks_like_orb_option(const char* arg)
    {
      return arg != nullptr && chars::starts_with_ignoring_case(arg, "-ORB");
    }

    // Each unknown -ORB option is reported once per process, however often ORB_init sees it.
    void report_unknown(const char* arg)
    {
      static std::mutex mutex;
      static std::set<std::string> reported;
      std::lock_guard<std::mutex> lock(mutex);
      // The insertion succeeds only the first time. Spellings that differ in case count as
      // different options here.
      if (reported.insert(arg).second)
        std::fprintf(stderr, "ORB_init: unknown option %s ignored and left in argv\n", arg);
    }
  }

  ORB_Options consume_orb_options(int& argc, char* argv[])
  {
    ORB_Options options;
    std::vector<char*> kept;
    std::vector<const char*> unknown;
    for (int i = 0; i < argc; ++i)
    {
      // The first argument is the program's name and is kept whatever it looks like.
      const Option* option = i == 0 ? nullptr : find_option(argv[i]);
      if (option == nullptr)
      {
        if (i != 0 && looks_like_orb_option(argv[i]))
          unknown.push_back(argv[i]);
        kept.push_back(argv[i]);
        continue;
      }
      // The next argument is taken as the value even if it looks like an option: "-ORBId
      // -ORBDebugLevel" makes "-ORBDebugLevel" the id.
      if (i + 1 >= argc || argv[i + 1] == nullptr)
        bad_value(option->name, nullptr, "no value follows");
      option->apply(options, option->name, argv[i + 1]);
      ++i;
    }
    // Reported only now, so a call that fails on a bad value prints no such messages.
    for (const char* arg : unknown)
      report_unknown(arg);
    const int old_argc = argc;
    argc = static_cast<int>(kept.size());
    std::copy(kept.begin(), kept.end(), argv);
    // Clears the slots left over, so no stale argument stays behind the new end. For example,
    // "prog -ORBId x file" shrinks from 4 arguments to "prog file", and the last two slots become
    // null.
    std::fill(argv + argc, argv + old_argc, nullptr);
    return options;
  }
}
