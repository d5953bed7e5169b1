// An Any holding a struct with a sequence and wide strings, passed between this runtime and
// omniORB in both directions: each side must see the other's TypeCode (ids, names,
// members) and values.
#include "interop_any_record.h"
#include "record_description.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace
{
  using interop_any::describe;

  /// Runs the omniORB peer; its standard output, and whether it succeeded.
  std::pair<bool, std::string> run_peer(const std::string& command, const std::string& path)
  {
    // omniORB keeps memory to the end of the process, which the leak checker would report.
    const std::string line = "ASAN_OPTIONS=detect_leaks=0 '" ANY_PEER "' " + command + " '" + path + "'";
    FILE* pipe = popen(line.c_str(), "r");
    if (pipe == nullptr)
      return {false, "cannot start the peer"};
    std::string output;
    char chunk[512];
    while (size_t n = std::fread(chunk, 1, sizeof chunk, pipe))
      output.append(chunk, n);
    return {pclose(pipe) == 0, output};
  }

  std::string work_file(const char* name)
  {
    return std::string(ANY_WORK_DIR) + "/" + name;
  }

  TEST(InteropAny, OmniOrbReadsOurAny)
  {
    InteropAny::Record record;
    record.id = 42;
    record.name = L"Alarm \u00e9\U0001F600";
    record.tags.length(3);
    record.tags[0] = L"ne=1";
    record.tags[1] = L"";
    record.tags[2] = L"\u4e2d";
    record.note = "note";
    record.weight = 2.5;
    CORBA::Any any;
    any <<= record;

    TAO_OutputCDR out;
    ASSERT_TRUE(out << any);
    const std::string path = work_file("ours.cdr");
    {
      std::ofstream file(path, std::ios::binary);
      for (const ACE_Message_Block* mb = out.begin(); mb != nullptr; mb = mb->cont())
        file.write(mb->rd_ptr(), static_cast<std::streamsize>(mb->length()));
    }
    const auto [ok, output] = run_peer("decode", path);
    EXPECT_TRUE(ok) << output;
    EXPECT_EQ(output, describe(InteropAny::_tc_Record) + "\n" + describe(record) + "\n");
  }

  TEST(InteropAny, WeReadOmniOrbsAny)
  {
    const std::string path = work_file("omni.cdr");
    const auto [ok, output] = run_peer("encode", path);
    ASSERT_TRUE(ok) << output;
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::uint64_t> aligned(bytes.size() / sizeof(std::uint64_t) + 1);
    bytes.copy(reinterpret_cast<char*>(aligned.data()), bytes.size());
    TAO_InputCDR in(reinterpret_cast<const char*>(aligned.data()), bytes.size(),
                    ACE_CDR::BYTE_ORDER_LITTLE_ENDIAN);

    CORBA::Any any;
    ASSERT_TRUE(in >> any);
    EXPECT_EQ(in.length(), 0u) << "the whole Any was read";
    EXPECT_TRUE(any._tao_get_typecode()->equal(InteropAny::_tc_Record)) << describe(any._tao_get_typecode());
    const InteropAny::Record* record = nullptr;
    ASSERT_TRUE(any >>= record);
    EXPECT_EQ(describe(*record), "id=-7 name=[U+006F U+006D U+006E U+0069 U+0020 U+00E9 U+1F600] "
                                 "tags=[[U+4E2D],[]] note=from omniORB weight=-0.5");
  }
}
