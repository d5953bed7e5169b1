#ifndef TAO_VAROUT_T_H
#define TAO_VAROUT_T_H

// The _var and _out companions of structures and sequences: a _var owns one heap value
// (deleted with it), an _out refers to the caller's pointer for a callee to fill.
#include "tao/Basic_Types.h"

#include <type_traits>
#include <utility>

template <typename T>
class TAO_Var_Base_T
{
public:
  TAO_Var_Base_T() noexcept = default;
  TAO_Var_Base_T(T* adopted) noexcept : ptr_(adopted) {}
  /// A deep copy: the copy owns a new value.
  TAO_Var_Base_T(const TAO_Var_Base_T& other) : ptr_(other.ptr_ == nullptr ? nullptr : new T(*other.ptr_)) {}
  TAO_Var_Base_T& operator=(const TAO_Var_Base_T&) = delete;
  ~TAO_Var_Base_T() { delete ptr_; }

  T* operator->() noexcept { return ptr_; }
  const T* operator->() const noexcept { return ptr_; }
  operator T*() noexcept { return ptr_; }
  operator const T*() const noexcept { return ptr_; }

  const T& in() const noexcept { return *ptr_; }
  T& inout() noexcept { return *ptr_; }
  T* ptr() const noexcept { return ptr_; }

protected:
  void reset(T* adopted) noexcept
  {
    if (ptr_ != adopted)
    {
      delete ptr_;
      ptr_ = adopted;
    }
  }
  void swap(TAO_Var_Base_T& other) noexcept { std::swap(ptr_, other.ptr_); }

  T* ptr_ = nullptr;
};

/// The _var of a fixed-size type: out-parameters are plain references to the value.
template <typename T>
class TAO_Fixed_Var_T : public TAO_Var_Base_T<T>
{
public:
  using TAO_Var_Base_T<T>::TAO_Var_Base_T;
  TAO_Fixed_Var_T(const TAO_Fixed_Var_T& other) = default;
  TAO_Fixed_Var_T(const T& copied) : TAO_Var_Base_T<T>(new T(copied)) {}

  TAO_Fixed_Var_T& operator=(T* adopted) noexcept
  {
    this->reset(adopted);
    return *this;
  }
  TAO_Fixed_Var_T& operator=(const TAO_Fixed_Var_T& other)
  {
    TAO_Fixed_Var_T tmp(other);
    this->swap(tmp);
    return *this;
  }
  /// Copies the value into the held object (made first when there is none).
  TAO_Fixed_Var_T& operator=(const T& copied)
  {
    if (this->ptr_ == nullptr)
      this->ptr_ = new T(copied);
    else
      *this->ptr_ = copied;
    return *this;
  }

  operator T&() noexcept { return *this->ptr_; }
  operator const T&() const noexcept { return *this->ptr_; }

  /// A value to be filled in: made when there is none.
  T& out()
  {
    if (this->ptr_ == nullptr)
      this->ptr_ = new T;
    return *this->ptr_;
  }
  T _retn() { return *this->ptr_; }
};

/// The _var of a variable-size type: out-parameters are pointers the callee allocates.
template <typename T>
class TAO_Var_Var_T : public TAO_Var_Base_T<T>
{
public:
  using TAO_Var_Base_T<T>::TAO_Var_Base_T;
  TAO_Var_Var_T(const TAO_Var_Var_T& other) = default;

  TAO_Var_Var_T& operator=(T* adopted) noexcept
  {
    this->reset(adopted);
    return *this;
  }
  TAO_Var_Var_T& operator=(const TAO_Var_Var_T& other)
  {
    TAO_Var_Var_T tmp(other);
    this->swap(tmp);
    return *this;
  }

  operator T&() noexcept { return *this->ptr_; }
  operator const T&() const noexcept { return *this->ptr_; }
  operator T*&() noexcept { return this->ptr_; }

  /// Deletes the held value and hands out the pointer for a callee to set.
  T*& out() noexcept
  {
    this->reset(nullptr);
    return this->ptr_;
  }
  T* _retn() noexcept
  {
    T* p = this->ptr_;
    this->ptr_ = nullptr;
    return p;
  }
};

/// The out-parameter form of a variable-size type: refers to the caller's pointer, which
/// it nulls (a _var first deletes what it held), for the callee to store a new value.
template <typename T>
class TAO_Out_T
{
public:
  TAO_Out_T(T*& p) noexcept : ptr_(p) { ptr_ = nullptr; }

  template <typename Var,
            typename = std::enable_if_t<std::is_same_v<decltype(std::declval<Var&>().out()), T*&>>>
  TAO_Out_T(Var& var) noexcept : ptr_(var.out())
  {
  }

  TAO_Out_T(const TAO_Out_T& other) noexcept = default;

  TAO_Out_T& operator=(const TAO_Out_T& other) noexcept
  {
    ptr_ = other.ptr_;
    return *this;
  }
  TAO_Out_T& operator=(T* adopted) noexcept
  {
    ptr_ = adopted;
    return *this;
  }

  operator T*&() noexcept { return ptr_; }
  T*& ptr() noexcept { return ptr_; }
  T* operator->() noexcept { return ptr_; }

private:
  T*& ptr_;
};

#endif
