#ifndef EDOR_EXAMPLES_ALARM_DEMO_SERVER_EMPTY_VALUE_H
#define EDOR_EXAMPLES_ALARM_DEMO_SERVER_EMPTY_VALUE_H

namespace demo
{
  /// A new empty out value: sequences without elements, structures with empty members and
  /// zero numbers (value-initialised, so nothing unset goes on the wire).
  template <typename T>
  T* empty_value()
  {
    return new T();
  }
}

#endif
