// Every way the mapping lets an application write into a string the library made: each
// must reach a string of its own, never the shared read-only empty one, on values that
// were default-made, copied or grown. A write into the shared one would end the program.
#include "mappingC.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

namespace
{
  // Narrow and Wide supply what differs between the two string kinds: the sequence to use, a test
  // name prefix, and the matching member of Texts. Paths is written once in terms of these.
  struct Narrow
  {
    using sequence = mapping::Strings;
    static constexpr const char* name = "Narrow";
    static TAO::String_Manager& member(mapping::Texts& t) { return t.s; }
  };

  struct Wide
  {
    using sequence = mapping::WNames;
    static constexpr const char* name = "Wide";
    static TAO::WString_Manager& member(mapping::Texts& t) { return t.w; }
  };

  /// Writes the terminating null of an empty string, the one write every string allows.
  template <typename CharT>
  void write_into(CharT* s)
  {
    // A fatal assertion needs a function returning void; it leaves here before the null pointer is
    // written through.
    ASSERT_NE(s, nullptr);
    // Puts a null where a null already is. The text stays the same, but the store itself faults if
    // the string lies in read-only memory.
    s[0] = CharT();
    EXPECT_EQ(s[0], CharT());
  }

  template <typename Kind>
  typename Kind::sequence grown()
  {
    // Neither slot is ever assigned, so both still hold whatever empty string the library put
    // there when the length grew.
    typename Kind::sequence s;
    s.length(2);
    return s;
  }

  template <typename Kind>
  struct Paths
  {
    using sequence = typename Kind::sequence;
    using char_type = std::remove_pointer_t<typename sequence::value_type>;

    // Like the other functions here it is static and takes no arguments, so its address fits
    // Case::write.
    static void member_of_default()
    {
      mapping::Texts t;
      write_into(Kind::member(t).inout());
    }
    static void member_of_copy()
    {
      // Never assigned, so the copy is made from an empty string that may be the shared one;
      // copying its pointer alone would hand that one out.
      const mapping::Texts source;
      mapping::Texts copy(source);
      write_into(Kind::member(copy).inout());
    }
    static void member_of_assigned()
    {
      const mapping::Texts source;
      mapping::Texts target;
      target = source;
      write_into(Kind::member(target).inout());
    }
    static void member_of_grown_sequence()
    {
      mapping::TextsSeq s;
      s.length(2);
      write_into(Kind::member(s[1]).inout());
    }
    static void element_subscript_of_grown()
    {
      sequence s = grown<Kind>();
      // Writes through the element's own subscript instead of a pointer from inout(), so this
      // access has to provide a private string as well.
      s[1][0] = char_type();
      EXPECT_EQ(s[1].in()[0], char_type());
    }
    static void element_inout_of_grown()
    {
      sequence s = grown<Kind>();
      write_into(s[0].inout());
    }
    static void element_of_reserved()
    {
      // The 3 slots exist before the length is set, so raising it to 1 uses a slot made by the
      // constructor, not by growth.
      sequence s(3);
      s.length(1);
      write_into(s[0].inout());
    }
    static void element_of_copy()
    {
      const sequence source = grown<Kind>();
      sequence copy(source);
      write_into(copy[0].inout());
    }
    static void element_of_assigned()
    {
      const sequence source = grown<Kind>();
      // Starts without a buffer, so the assignment has to create the slots as well as fill them.
      sequence target;
      target = source;
      write_into(target[1].inout());
    }
    static void buffer_of_grown()
    {
      sequence s = grown<Kind>();
      // Raw slots are plain pointers, with no element object in between to replace a shared string
      // at the time of the write. They must be writable once the buffer is handed out.
      write_into(s.get_buffer()[1]);
    }
    static void buffer_past_the_length()
    {
      sequence s(3);
      s.length(1);
      // Slot 2 is past the length of 1 but within the maximum of 3, and the caller can reach it
      // through the buffer.
      write_into(s.get_buffer(false)[2]);
    }
    static void buffer_of_copy()
    {
      const sequence source = grown<Kind>();
      sequence copy(source);
      write_into(copy.get_buffer(false)[0]);
    }
    static void orphaned_buffer()
    {
      sequence s = grown<Kind>();
      // Passing true takes the buffer away from the sequence, so the caller has to free it; the
      // write happens while the sequence no longer owns it.
      auto* buffer = s.get_buffer(true);
      write_into(buffer[1]);
      sequence::freebuf(buffer);
    }
    static void allocbuf()
    {
      // No sequence is involved here, so the slots must be writable straight from the allocation.
      auto* buffer = sequence::allocbuf(2);
      write_into(buffer[0]);
      write_into(buffer[1]);
      sequence::freebuf(buffer);
    }
  };

  struct Case
  {
    std::string name;
    void (*write)();
  };

  // GoogleTest finds this by argument-dependent lookup and prints the name where it would
  // otherwise dump the bytes of the structure.
  void PrintTo(const Case& c, std::ostream* os)
  {
    *os << c.name;
  }

  template <typename Kind>
  void add_cases(std::vector<Case>& cases)
  {
    using P = Paths<Kind>;
    const std::vector<Case> paths = {
      {"MemberOfDefault", &P::member_of_default},
      {"MemberOfCopy", &P::member_of_copy},
      {"MemberOfAssigned", &P::member_of_assigned},
      {"MemberOfGrownSequence", &P::member_of_grown_sequence},
      {"ElementSubscriptOfGrown", &P::element_subscript_of_grown},
      {"ElementInoutOfGrown", &P::element_inout_of_grown},
      {"ElementOfReserved", &P::element_of_reserved},
      {"ElementOfCopy", &P::element_of_copy},
      {"ElementOfAssigned", &P::element_of_assigned},
      {"BufferOfGrown", &P::buffer_of_grown},
      {"BufferPastTheLength", &P::buffer_past_the_length},
      {"BufferOfCopy", &P::buffer_of_copy},
      {"OrphanedBuffer", &P::orphaned_buffer},
      {"Allocbuf", &P::allocbuf},
    };
    // Joins both names, giving for example "NarrowMemberOfCopy" and "WideMemberOfCopy", which
    // keeps them unique across the two kinds.
    for (const Case& c : paths)
      cases.push_back({std::string(Kind::name) + c.name, c.write});
  }

  // Yields 28 cases, 14 paths for each string kind. A path added to Paths runs only once it is
  // also listed in add_cases().
  std::vector<Case> all_cases()
  {
    std::vector<Case> cases;
    add_cases<Narrow>(cases);
    add_cases<Wide>(cases);
    return cases;
  }

  class WritableStrings : public ::testing::TestWithParam<Case>
  {
  };

  TEST_P(WritableStrings, WriteReachesAStringOfItsOwn)
  {
    GetParam().write();
  }

  // The lambda makes the case name the test name in place of an index, so names may hold only
  // letters, digits and underscores and must not repeat.
  INSTANTIATE_TEST_SUITE_P(Paths, WritableStrings, ::testing::ValuesIn(all_cases()),
                           [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

  // A member or slot that already holds a string of its own hands out that string, not a
  // new empty one, and writing into a copy leaves its source.
  TEST(WritableStrings, AStringOfItsOwnIsWrittenInPlace)
  {
    mapping::Texts source;
    source.s = "kept";
    mapping::Texts copy(source);
    // Changes one letter in place: "kept" becomes "Kept". A fresh empty string would give "K", and
    // shared storage would change the source too.
    copy.s.inout()[0] = 'K';
    EXPECT_STREQ(source.s.in(), "kept");
    EXPECT_STREQ(copy.s.in(), "Kept");

    mapping::Strings names = grown<Narrow>();
    mapping::Strings names_copy(names);
    names_copy[0] = "x";
    // The slot already owns "x" from the line before, so the write must turn that string into "y".
    names_copy[0][0] = 'y';
    EXPECT_STREQ(names[0].in(), "");
    EXPECT_STREQ(names_copy[0].in(), "y");
  }
}
