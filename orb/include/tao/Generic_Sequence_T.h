#ifndef TAO_GENERIC_SEQUENCE_T_H
#define TAO_GENERIC_SEQUENCE_T_H

// The state and ownership rules every unbounded sequence shares: maximum, length, buffer
// and release flag. The element traits say how a buffer is made, freed, reset and copied.
// No virtual functions: the generated sequence classes add the virtual destructor.
#include "tao/Basic_Types.h"

#include <algorithm>
#include <type_traits>
#include <utility>

namespace TAO
{
  namespace details
  {
    /// Elements held by value: array new / array delete, reset by assigning T(). These are
    /// the only members that touch an element's special members, and they are defined apart
    /// from the class, not inline: a library that declares the instantiation over another
    /// library's element type `extern` calls that library's, never the element's own.
    template <typename T>
    struct value_traits
    {
      using value_type = T;
      /// Resetting an element of a borrowed buffer is plain assignment, safe for the caller.
      static constexpr bool resets_borrowed_elements = true;

      /// @a n default-constructed elements (an empty array, not null, for 0).
      static T* allocbuf(CORBA::ULong n);
      static void freebuf(T* buffer) noexcept;
      static void initialize_range(T* begin, T* end);
      static void copy_range(const T* begin, const T* end, T* dst);
      /// Exchanges the elements of [@a begin, @a end) with those from @a dst on.
      static void move_range(T* begin, T* end, T* dst);
    };

    template <typename T>
    T* value_traits<T>::allocbuf(CORBA::ULong n)
    {
      return new T[n];
    }

    template <typename T>
    void value_traits<T>::freebuf(T* buffer) noexcept
    {
      delete[] buffer;
    }

// g++ -O3 sees the grow path of length() reset elements of a buffer it believes empty
// (a false -Wstringop-overflow); the range is always inside the fresh buffer.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#endif
    template <typename T>
    void value_traits<T>::initialize_range(T* begin, T* end)
    {
      std::fill(begin, end, T());
    }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

    template <typename T>
    void value_traits<T>::copy_range(const T* begin, const T* end, T* dst)
    {
      std::copy(begin, end, dst);
    }

    template <typename T>
    void value_traits<T>::move_range(T* begin, T* end, T* dst)
    {
      std::swap_ranges(begin, end, dst);
    }

    template <typename T, typename Traits>
    class generic_sequence
    {
    public:
      using value_type = T;
      using element_traits = Traits;

      generic_sequence() noexcept;

      explicit generic_sequence(CORBA::ULong maximum)
        : maximum_(maximum), buffer_(Traits::allocbuf(maximum)), release_(true)
      {
      }

      generic_sequence(CORBA::ULong maximum, CORBA::ULong length, T* data,
                       CORBA::Boolean release = false) noexcept
        : maximum_(maximum), length_(length), buffer_(data), release_(release)
      {
      }

      /// Room for the source's maximum; the elements past its length hold default values.
      generic_sequence(const generic_sequence& rhs) : maximum_(rhs.maximum_), length_(rhs.length_)
      {
        if (rhs.maximum_ == 0 || rhs.buffer_ == nullptr)
          return;
        generic_sequence tmp(rhs.maximum_);
        Traits::copy_range(rhs.buffer_, rhs.buffer_ + rhs.length_, tmp.buffer_);
        if constexpr (std::is_trivially_default_constructible_v<T>)
          Traits::initialize_range(tmp.buffer_ + rhs.length_, tmp.buffer_ + rhs.maximum_);
        buffer_ = tmp.buffer_;
        release_ = true;
        tmp.buffer_ = nullptr;
        tmp.release_ = false;
      }

      generic_sequence(generic_sequence&& rhs) noexcept { swap(rhs); }

      /// Copy first, then exchange: a failed copy leaves the target unchanged.
      generic_sequence& operator=(const generic_sequence& rhs)
      {
        generic_sequence tmp(rhs);
        swap(tmp);
        return *this;
      }

      generic_sequence& operator=(generic_sequence&& rhs) noexcept
      {
        generic_sequence tmp(std::move(rhs));
        swap(tmp);
        return *this;
      }

      ~generic_sequence()
      {
        if (release_)
          Traits::freebuf(buffer_);
      }

      CORBA::ULong maximum() const noexcept { return maximum_; }
      CORBA::ULong length() const noexcept { return length_; }
      CORBA::Boolean release() const noexcept { return release_; }

      /// Growing past the maximum moves (from a borrowed buffer: copies) the elements into a
      /// new buffer, which the sequence then owns; elements that leave or enter the used
      /// range hold default values.
      void length(CORBA::ULong new_length)
      {
        if (new_length <= maximum_)
        {
          if (buffer_ == nullptr)
          {
            buffer_ = Traits::allocbuf(maximum_);
            release_ = true;
          }
          auto const [first, last] = std::minmax(new_length, length_);
          if (release_ || Traits::resets_borrowed_elements)
            Traits::initialize_range(buffer_ + first, buffer_ + last);
          length_ = new_length;
          return;
        }
        generic_sequence tmp(new_length, new_length, Traits::allocbuf(new_length), true);
        CORBA::ULong const kept = buffer_ == nullptr ? 0 : length_;
        if constexpr (std::is_trivially_default_constructible_v<T>)
          Traits::initialize_range(tmp.buffer_ + kept, tmp.buffer_ + new_length);
        // A borrowed buffer and its elements stay the caller's: they are copied, not moved.
        if (release_)
          Traits::move_range(buffer_, buffer_ + kept, tmp.buffer_);
        else
          Traits::copy_range(buffer_, buffer_ + kept, tmp.buffer_);
        swap(tmp);
      }

      const T& operator[](CORBA::ULong i) const { return buffer_[i]; }
      T& operator[](CORBA::ULong i) { return buffer_[i]; }

      /// Releases the current buffer if owned, then holds the given one.
      void replace(CORBA::ULong maximum, CORBA::ULong length, T* data, CORBA::Boolean release = false)
      {
        generic_sequence tmp(maximum, length, data, release);
        swap(tmp);
      }

      const T* get_buffer() const noexcept { return buffer_; }

      /// Without orphaning: the buffer, allocated (and owned) first if there is none.
      /// Orphaning: the caller takes over an owned buffer and the sequence becomes empty;
      /// a buffer the sequence does not own is not handed out (null).
      T* get_buffer(CORBA::Boolean orphan)
      {
        if (!orphan)
        {
          if (buffer_ == nullptr)
          {
            buffer_ = Traits::allocbuf(maximum_);
            release_ = true;
          }
          return buffer_;
        }
        if (!release_)
          return nullptr;
        T* orphaned = buffer_;
        maximum_ = 0;
        length_ = 0;
        buffer_ = nullptr;
        release_ = false;
        return orphaned;
      }

      void swap(generic_sequence& rhs) noexcept
      {
        std::swap(maximum_, rhs.maximum_);
        std::swap(length_, rhs.length_);
        std::swap(buffer_, rhs.buffer_);
        std::swap(release_, rhs.release_);
      }

      static T* allocbuf(CORBA::ULong n) { return Traits::allocbuf(n); }
      static void freebuf(T* buffer) noexcept { Traits::freebuf(buffer); }

    private:
      CORBA::ULong maximum_ = 0;
      CORBA::ULong length_ = 0;
      T* buffer_ = nullptr;
      CORBA::Boolean release_ = false;
    };

    // Apart from the class like the value traits' members, for the same reason.
    template <typename T, typename Traits>
    generic_sequence<T, Traits>::generic_sequence() noexcept = default;
  }
}

#endif
