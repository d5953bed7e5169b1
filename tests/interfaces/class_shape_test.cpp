// The shape of the generated proxy classes and the parameter forms of their operations.
#include "EchoC.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace
{
  using namespace EdorTest;

  // A virtual base cannot be cast down to with static_cast.
  template <typename Derived, typename = void>
  struct static_down_cast : std::false_type
  {
  };
  // This specialization takes part only when the static_cast is well formed. Down from a virtual
  // base it is not, so substitution fails and the primary template answers false.
  template <typename Derived>
  struct static_down_cast<Derived,
                          std::void_t<decltype(static_cast<Derived*>(std::declval<CORBA::Object*>()))>>
    : std::true_type
  {
  };

  // std::is_base_of_v does not tell a virtual base from an ordinary one, so the failed down cast
  // supplies that part. The remaining traits keep a proxy from being copied or default-constructed
  // by client code and let it be deleted through a base pointer.
  template <typename I>
  constexpr bool proxy_shaped =
    std::is_polymorphic_v<I>&& std::is_base_of_v<CORBA::Object, I> && !static_down_cast<I>::value &&
    !std::is_copy_constructible_v<I> && !std::is_copy_assignable_v<I> &&
    !std::is_default_constructible_v<I> && std::has_virtual_destructor_v<I>;
  static_assert(proxy_shaped<Echo>);
  static_assert(proxy_shaped<Relay>);
  static_assert(sizeof(Echo) == sizeof(Relay), "no data members of their own");

  // std::is_same_v accepts neither a derived class nor a convertible type, so the _var and _out
  // names must be aliases of exactly these instantiations.
  static_assert(std::is_same_v<Echo_ptr, Echo*>);
  static_assert(std::is_same_v<Echo_var, TAO_Objref_Var_T<Echo>>);
  static_assert(std::is_same_v<Echo_out, TAO_Objref_Out_T<Echo>>);
  static_assert(std::is_same_v<Relay_out, TAO_Objref_Out_T<Relay>>);

  // One operation per row of the argument table: results long, short and void; in unsigned
  // short, long, char, string, wstring, structures of both sizes and sequences; out long,
  // structures of both sizes, sequences and references.
  static_assert(std::is_same_v<decltype(&Echo::basics),
                               CORBA::Long (Echo::*)(CORBA::UShort, CORBA::Long, CORBA::Char, CORBA::Long&)>);
  static_assert(std::is_same_v<decltype(&Echo::strings),
                               CORBA::Short (Echo::*)(const char*, const CORBA::WChar*, Person_out)>);
  static_assert(
    std::is_same_v<decltype(&Echo::echo_person), CORBA::Long (Echo::*)(const Person&, Person_out)>);
  // Stamp has a fixed size, so its out parameter is a plain reference to the caller's object.
  // Person in echo_person is of variable size and needs Person_out, which hands the caller an
  // allocated one.
  static_assert(std::is_same_v<decltype(&Echo::echo_stamp), CORBA::Long (Echo::*)(const Stamp&, Stamp&)>);
  static_assert(
    std::is_same_v<decltype(&Echo::people), CORBA::Long (Echo::*)(const PersonSeq&, PersonSeq_out)>);
  static_assert(std::is_same_v<decltype(&Echo::self), CORBA::Long (Echo::*)(Echo_out)>);
  static_assert(std::is_same_v<decltype(&Echo::companion), CORBA::Long (Echo::*)(Relay_out)>);
  static_assert(std::is_same_v<decltype(&Echo::ping), void (Echo::*)()>);
  static_assert(std::is_same_v<decltype(&Echo::records), CORBA::Long (Echo::*)(CORBA::Long, RecordSeq_out)>);
  // The signatures above name only the aliases; these two lines tie the aliases to their
  // templates.
  static_assert(std::is_same_v<Person_out, TAO_Out_T<Person>>);
  static_assert(std::is_same_v<PersonSeq_out, TAO_Seq_Out_T<PersonSeq>>);

  // The address of a static member function is an ordinary function pointer, so these comparisons
  // also fail if one of the functions stops being static.
  static_assert(std::is_same_v<decltype(&Echo::_narrow), Echo_ptr (*)(CORBA::Object_ptr)>);
  static_assert(std::is_same_v<decltype(&Echo::_unchecked_narrow), Echo_ptr (*)(CORBA::Object_ptr)>);
  static_assert(std::is_same_v<decltype(&Echo::_duplicate), Echo_ptr (*)(Echo_ptr)>);
  static_assert(std::is_same_v<decltype(&Echo::_nil), Echo_ptr (*)()>);
  static_assert(std::is_same_v<decltype(&Echo::_tao_release), void (*)(Echo_ptr)>);
  static_assert(std::is_same_v<decltype(&Echo::_tao_any_destructor), void (*)(void*)>);

  // Inherited from CORBA::Object, not declared again by the proxy.
  static_assert(std::is_same_v<decltype(&Echo::_repository_id), char* (CORBA::Object::*)()>);
  // The type of &Echo::_key names the class that declares the member. A redeclaration in the proxy
  // would turn CORBA::Object into Echo here and stop the build.
  static_assert(std::is_same_v<decltype(&Echo::_key), TAO::ObjectKey* (CORBA::Object::*)()>);
  static_assert(
    std::is_same_v<decltype(&Echo::_proxy_broker), TAO::Object_Proxy_Broker* (CORBA::Object::*)() const>);

  // Nil in gives nil out, and the two calls without an expectation pass by returning at all. No
  // ORB exists here, so this is a plain TEST without the fixture.
  TEST(Proxy_Class, StaticsOfNilDoNothing)
  {
    EXPECT_EQ(Echo::_nil(), nullptr);
    EXPECT_EQ(Echo::_duplicate(nullptr), nullptr);
    Echo::_tao_release(nullptr);
    Echo::_tao_any_destructor(nullptr);
    EXPECT_EQ(Echo::_narrow(nullptr), nullptr);
    EXPECT_EQ(Echo::_unchecked_narrow(nullptr), nullptr);
    EXPECT_EQ(TAO::Objref_Traits<Echo>::nil(), nullptr);
  }
}
