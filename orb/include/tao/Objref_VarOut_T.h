#ifndef TAO_OBJREF_VAROUT_T_H
#define TAO_OBJREF_VAROUT_T_H

// The _var (owns one reference) and _out (out parameter) forms of an object reference.
#include "tao/Objref_Traits_T.h"

namespace TAO
{
  // Raises CORBA::INV_OBJREF: a member was reached through a nil reference.
  [[noreturn]] void raise_nil_reference();

  // The pointer behind a member access; a nil one raises rather than being followed.
  template <typename T>
  T* checked_for_call(T* p)
  {
    if (__builtin_expect(p == nullptr, 0))
      raise_nil_reference();
    return p;
  }
}

template <typename T>
class TAO_Objref_Var_T
{
  using Traits = TAO::Objref_Traits<T>;

public:
  TAO_Objref_Var_T() : ptr_(Traits::nil()) {}
  // Adopts `p`.
  TAO_Objref_Var_T(T* p) : ptr_(p) {}
  TAO_Objref_Var_T(const TAO_Objref_Var_T& other) : ptr_(Traits::duplicate(other.ptr_)) {}
  ~TAO_Objref_Var_T() { Traits::release(ptr_); }

  // Adopts `p`.
  TAO_Objref_Var_T& operator=(T* p)
  {
    reset(p);
    return *this;
  }
  TAO_Objref_Var_T& operator=(const TAO_Objref_Var_T& other)
  {
    if (this != &other)
      reset(Traits::duplicate(other.ptr_));
    return *this;
  }

  T* operator->() const { return TAO::checked_for_call(ptr_); }
  operator T* const&() const { return ptr_; }
  operator T*&() { return ptr_; }

  T* in() const { return ptr_; }
  T*& inout() { return ptr_; }
  // Releases the held reference and hands out the emptied slot.
  T*& out()
  {
    reset(Traits::nil());
    return ptr_;
  }
  // Gives up ownership.
  T* _retn()
  {
    T* p = ptr_;
    ptr_ = Traits::nil();
    return p;
  }
  T* ptr() const { return ptr_; }

  static T* tao_duplicate(T* p) { return Traits::duplicate(p); }
  static void tao_release(T* p) { Traits::release(p); }
  static T* tao_nil() { return Traits::nil(); }

private:
  void reset(T* p)
  {
    T* old = ptr_;
    ptr_ = p;
    Traits::release(old);
  }

  T* ptr_;
};

template <typename T>
class TAO_Objref_Out_T
{
  using Traits = TAO::Objref_Traits<T>;

public:
  TAO_Objref_Out_T(T*& p) : ptr_(p) { ptr_ = Traits::nil(); }
  TAO_Objref_Out_T(TAO_Objref_Var_T<T>& p) : ptr_(p.out()) {}
  TAO_Objref_Out_T(const TAO_Objref_Out_T& other) : ptr_(other.ptr_) {}

  TAO_Objref_Out_T& operator=(const TAO_Objref_Out_T& other)
  {
    ptr_ = other.ptr_;
    return *this;
  }
  // Stores a duplicate: the _var keeps its own reference.
  TAO_Objref_Out_T& operator=(const TAO_Objref_Var_T<T>& p)
  {
    ptr_ = Traits::duplicate(p.ptr());
    return *this;
  }
  // Adopts `p`.
  TAO_Objref_Out_T& operator=(T* p)
  {
    ptr_ = p;
    return *this;
  }

  operator T*&() { return ptr_; }
  T*& ptr() { return ptr_; }
  T* operator->() { return TAO::checked_for_call(ptr_); }

private:
  T*& ptr_;
};

#endif
