#ifndef EDOR_TESTS_PEER_OPERATION_TABLE_H
#define EDOR_TESTS_PEER_OPERATION_TABLE_H

// What the omniORB peer of the module's five interfaces expects and answers, in plain C++
// with no type of either ORB, so that the peer and the tests that call it are built from
// one table.
//
// Every parameter of every operation has a seed: an in-argument must arrive as the filled
// value of its seed (leaf_values.h: a walk over the parameter's TypeCode), an out-argument
// is answered as the filled value of its seed. The status is that of the operation. Wide
// strings keep to the BMP (Wide_Range::bmp), since omniORB refuses surrogate pairs.
//
// The peer serves each of FaultManager, AlarmOperation and ITAlarmSeqIterator under three
// object keys, one per mode:
// - "<Interface>" answers as the table says; the iterators that AlarmOperation hands out
//   give `iterator_batches` filled lists (seeds batch_seed) with the status of their
//   getNext, then empty lists with `end_of_batches`; their destroy answers its status and
//   deactivates them, so that a later call raises OBJECT_NOT_EXIST. The ITAlarmSeqIterator
//   of the fixed key does the same with its own batches; reset starts them again.
// - "<Interface>.empty" answers every out sequence and variable-size out structure empty
//   (strings and sequences empty, numbers zero), out numbers and fixed-size structures
//   zero, out references nil, and the most negative status: long INT_MIN, short -1.
// - "<Interface>.failing" raises `failure_exception` with failure_minor(operation),
//   COMPLETED_YES, once the in-arguments have been checked.
// In every mode an in-argument that is not its expected value makes the peer raise
// BAD_PARAM with mismatch_minor(operation, position), COMPLETED_NO, and print the operation,
// the parameter and the first differing leaf on its standard error.
#include <climits>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace peer_values
{
  enum class Interface
  {
    FaultManager,
    AlarmOperation,
    AlarmRecordIterator,
    AlarmRecordIteratorEx,
    ITAlarmSeqIterator
  };

  enum class Direction
  {
    in,
    out
  };

  enum class Result
  {
    long_status,
    short_status,
    none
  };

  struct Parameter
  {
    Direction direction;
    /// The TypeCode name of the declared type ("ITOpInfo", "LongSeq"), or the IDL name of a
    /// basic type ("long", "unsigned short", "wstring").
    const char* type;
  };

  struct Operation
  {
    Interface interface;
    const char* name;
    Result result;
    /// In IDL order; position 1 is the first.
    std::vector<Parameter> parameters;
  };

  /// All 50 operations, interface by interface, each interface's in IDL order.
  inline const std::vector<Operation>& operations()
  {
    // clang-format off
    static const std::vector<Operation> table{
    {Interface::FaultManager, "setAlarmExp", Result::long_status, {{Direction::in, "ITOpInfo"}, {Direction::in, "AlmExpSeq"}}},
    {Interface::FaultManager, "addAlarmExp", Result::long_status, {{Direction::in, "ITOpInfo"}, {Direction::in, "AlmExpSeq"}, {Direction::out, "FailInfoSeq"}}},
    {Interface::FaultManager, "deleteAlarmExp", Result::long_status, {{Direction::in, "ITOpInfo"}, {Direction::in, "AlmExpSeq"}, {Direction::out, "FailInfoSeq"}}},
    {Interface::FaultManager, "cleanDeletedAlarmExp", Result::long_status, {{Direction::in, "ITOpInfo"}, {Direction::in, "long"}}},
    {Interface::FaultManager, "updateAlarmExp", Result::long_status, {{Direction::in, "ITOpInfo"}, {Direction::in, "AlmExpSeq"}, {Direction::out, "FailInfoSeq"}}},
    {Interface::FaultManager, "queryAlarmExp", Result::long_status, {{Direction::in, "ITOpInfo"}, {Direction::in, "AlmInfoSeq"}, {Direction::out, "AlmExpSeq"}}},
    {Interface::FaultManager, "queryAlarmExpByTimeStamp", Result::long_status, {{Direction::in, "ITOpInfo"}, {Direction::in, "long"}, {Direction::out, "AlmExpSeq"}}},
    {Interface::FaultManager, "queryAlarm", Result::long_status, {{Direction::in, "ITOpInfo"}, {Direction::in, "char"}, {Direction::in, "char"}, {Direction::in, "char"}, {Direction::in, "ITQueryCond"}, {Direction::out, "long"}}},
    {Interface::FaultManager, "queryAlarmEx", Result::long_status, {{Direction::in, "ITOpInfo"}, {Direction::in, "char"}, {Direction::in, "char"}, {Direction::in, "ITFieldSortItemSeq"}, {Direction::in, "FieldCondSeq"}, {Direction::out, "long"}}},
    {Interface::FaultManager, "getQueryData", Result::long_status, {{Direction::in, "ITOpInfo"}, {Direction::in, "char"}, {Direction::in, "long"}, {Direction::in, "long"}, {Direction::out, "ITAlmRecordSeq"}, {Direction::out, "ITBufferInfo"}}},
    {Interface::FaultManager, "queryAlarmEnd", Result::long_status, {{Direction::in, "ITOpInfo"}, {Direction::in, "char"}}},
    {Interface::FaultManager, "confirmAlarm", Result::long_status, {{Direction::in, "ITOpInfo"}, {Direction::in, "LGSeq"}, {Direction::in, "long"}, {Direction::out, "AlarmOperateErrInfoSeq"}}},
    {Interface::FaultManager, "unConfirmAlarm", Result::long_status, {{Direction::in, "ITOpInfo"}, {Direction::in, "LGSeq"}, {Direction::in, "long"}, {Direction::out, "AlarmOperateErrInfoSeq"}}},
    {Interface::FaultManager, "recoveryAlarm", Result::long_status, {{Direction::in, "ITOpInfo"}, {Direction::in, "LGSeq"}, {Direction::out, "AlarmOperateErrInfoSeq"}}},
    {Interface::FaultManager, "clientRegister", Result::long_status, {{Direction::in, "ITOpInfo"}, {Direction::in, "ITAlmEfdCond"}}},
    {Interface::FaultManager, "clientWriteoff", Result::long_status, {{Direction::in, "ITOpInfo"}}},
    {Interface::FaultManager, "neRenew", Result::long_status, {{Direction::in, "ITOpInfo"}, {Direction::in, "wstring"}}},
    {Interface::FaultManager, "neSynchronize", Result::long_status, {{Direction::in, "ITOpInfo"}, {Direction::in, "CWFdnSeq"}}},
    {Interface::FaultManager, "getAlmsByNefdnDevcsns", Result::long_status, {{Direction::in, "ITOpInfo"}, {Direction::in, "wstring"}, {Direction::in, "LGSeq"}, {Direction::out, "ITAlmRecordSeq"}, {Direction::out, "LGSeq"}}},
    {Interface::FaultManager, "pushAlarms", Result::long_status, {{Direction::in, "ITOpInfo"}, {Direction::in, "AlarmInfoStructSeq"}, {Direction::in, "long"}}},
    {Interface::FaultManager, "deleteNE", Result::long_status, {{Direction::in, "ITOpInfo"}, {Direction::in, "wstring"}, {Direction::in, "ExportAlarmInfo"}}},
    {Interface::FaultManager, "statisticAlarm", Result::long_status, {{Direction::in, "ITOpInfo"}, {Direction::in, "StatFilter"}, {Direction::in, "LGSeq"}, {Direction::out, "ItemResult"}, {Direction::out, "LGSeq"}}},
    {Interface::FaultManager, "getAlmTime", Result::long_status, {{Direction::in, "ITOpInfo"}, {Direction::in, "long"}, {Direction::in, "long"}, {Direction::in, "long"}, {Direction::out, "long"}, {Direction::out, "long"}}},
    {Interface::FaultManager, "queryAlarmClearType", Result::long_status, {{Direction::in, "ITOpInfo"}, {Direction::in, "AlmInfoSeq"}, {Direction::out, "LGSeq"}}},
    {Interface::FaultManager, "statisticAlarmAPI", Result::long_status, {{Direction::in, "ITOpInfo"}, {Direction::in, "FieldCondSeq"}, {Direction::in, "StatItem"}, {Direction::in, "long"}, {Direction::out, "StatResult"}}},
    {Interface::FaultManager, "excuteRule", Result::long_status, {{Direction::in, "ITOpInfo"}, {Direction::in, "OperationCmdSeq"}, {Direction::in, "long"}, {Direction::in, "FieldCondSeq"}}},
    {Interface::FaultManager, "setAlarmAttribute", Result::long_status, {{Direction::in, "ITOpInfo"}, {Direction::in, "char"}, {Direction::in, "AlarmAttributeSeq"}, {Direction::out, "AlarmOperateErrInfoSeq"}}},
    {Interface::FaultManager, "getAlarmGroupAttrs", Result::long_status, {{Direction::in, "ITOpInfo"}, {Direction::out, "WstrNameValueSeqSeq"}}},
    {Interface::FaultManager, "setAlarmGroupAttr", Result::long_status, {{Direction::in, "ITOpInfo"}, {Direction::in, "long"}, {Direction::in, "WstrNameValueSeqSeq"}}},
    {Interface::FaultManager, "operateScriptData", Result::long_status, {{Direction::in, "ITOpInfo"}, {Direction::in, "FMScriptDataReq"}, {Direction::out, "FMScriptDataResult"}}},
    {Interface::AlarmOperation, "GetNeActiveAlarm", Result::short_status, {{Direction::in, "ITOpInfo"}, {Direction::out, "AlarmRecordIterator"}}},
    {Interface::AlarmOperation, "GetNeCurrentAlarm", Result::short_status, {{Direction::in, "ITOpInfo"}, {Direction::out, "AlarmRecordIterator"}}},
    {Interface::AlarmOperation, "CheckAlarm", Result::short_status, {{Direction::in, "ITOpInfo"}, {Direction::in, "LongSeq"}, {Direction::out, "BooleanSeq"}}},
    {Interface::AlarmOperation, "CheckCurrentAlarm", Result::short_status, {{Direction::in, "ITOpInfo"}, {Direction::in, "LongSeq"}, {Direction::out, "LongSeq"}}},
    {Interface::AlarmOperation, "DeleteAlarm", Result::short_status, {{Direction::in, "ITOpInfo"}, {Direction::in, "LongSeq"}, {Direction::out, "BooleanSeq"}}},
    {Interface::AlarmOperation, "DeleteAlarmByAlmIdFDN", Result::short_status, {{Direction::in, "ITOpInfo"}, {Direction::in, "AlmIdFdnSeq"}, {Direction::out, "BooleanSeq"}}},
    {Interface::AlarmOperation, "SetNeAlmFilter", Result::short_status, {{Direction::in, "ITOpInfo"}, {Direction::in, "NEFILTERCOND"}}},
    {Interface::AlarmOperation, "ConfirmAlarm", Result::short_status, {{Direction::in, "ITOpInfo"}, {Direction::in, "LongSeq"}, {Direction::in, "string"}, {Direction::out, "BooleanSeq"}}},
    {Interface::AlarmOperation, "SetAlarmCountUpdate", Result::short_status, {{Direction::in, "ITOpInfo"}, {Direction::in, "LongSeq"}}},
    {Interface::AlarmOperation, "GetNeActiveAlarmEx", Result::short_status, {{Direction::in, "ITOpInfo"}, {Direction::out, "AlarmRecordIteratorEx"}}},
    {Interface::AlarmOperation, "GetNeCurrentAlarmEx", Result::short_status, {{Direction::in, "ITOpInfo"}, {Direction::out, "AlarmRecordIteratorEx"}}},
    {Interface::AlarmOperation, "GetLinkActiveAlarmEx", Result::short_status, {{Direction::in, "ITOpInfo"}, {Direction::out, "AlarmRecordIteratorEx"}}},
    {Interface::AlarmOperation, "GetLinkCurrentAlarmEx", Result::short_status, {{Direction::in, "ITOpInfo"}, {Direction::out, "AlarmRecordIteratorEx"}}},
    {Interface::AlarmRecordIterator, "getNext", Result::long_status, {{Direction::in, "unsigned short"}, {Direction::out, "NEALARMRECORDLIST"}}},
    {Interface::AlarmRecordIterator, "destroy", Result::long_status, {}},
    {Interface::AlarmRecordIteratorEx, "getNext", Result::long_status, {{Direction::in, "unsigned short"}, {Direction::out, "NEALARMRECORDLISTEx"}}},
    {Interface::AlarmRecordIteratorEx, "destroy", Result::long_status, {}},
    {Interface::ITAlarmSeqIterator, "getNext", Result::long_status, {{Direction::in, "unsigned short"}, {Direction::out, "ITAlmRecordSeq"}}},
    {Interface::ITAlarmSeqIterator, "reset", Result::none, {}},
    {Interface::ITAlarmSeqIterator, "destroy", Result::none, {}},    };
    // clang-format on
    return table;
  }

  /// The index of an operation in operations(); throws std::out_of_range when there is none.
  inline unsigned operation_index(Interface interface, const std::string& name)
  {
    const std::vector<Operation>& all = operations();
    for (unsigned i = 0; i < all.size(); ++i)
      if (all[i].interface == interface && name == all[i].name)
        return i;
    throw std::out_of_range("no operation " + name);
  }

  /// The seed of the parameter at @a position (1 for the first) of an operation.
  constexpr unsigned seed_of(unsigned operation, unsigned position)
  {
    return 10 + operation * 8 + position;
  }

  /// The status an operation answers in the plain mode.
  constexpr std::int32_t status_of(unsigned operation)
  {
    return 100 + static_cast<std::int32_t>(operation);
  }

  /// The status of the ".empty" objects.
  inline constexpr std::int32_t empty_long_status = INT_MIN;
  inline constexpr std::int16_t empty_short_status = -1;

  /// The iterators' batches: the number of filled lists before the end, the seed of each,
  /// and the status of the empty lists after them. @a operation is the operation that
  /// handed out the iterator (getNext itself for the fixed ITAlarmSeqIterator).
  inline constexpr unsigned iterator_batches = 2;
  constexpr unsigned batch_seed(unsigned operation, unsigned batch)
  {
    return 500 + operation * 4 + batch;
  }
  inline constexpr std::int32_t end_of_batches = 0;

  /// BAD_PARAM's minor code when the in-argument at @a position of @a operation is wrong.
  constexpr std::uint32_t mismatch_minor(unsigned operation, unsigned position)
  {
    return 0x45440000u | operation << 8 | position;
  }

  /// The system exception of the ".failing" objects, and its minor code.
  inline constexpr const char* failure_exception = "NO_RESOURCES";
  constexpr std::uint32_t failure_minor(unsigned operation)
  {
    return 0x45450000u | operation;
  }

  /// The peer's three objects of each interface, as told at the top.
  enum class Mode
  {
    plain,
    empty,
    failing
  };

  /// The object key suffix of a mode: "", ".empty" or ".failing".
  inline const char* suffix_of(Mode mode)
  {
    switch (mode)
    {
    case Mode::plain:
      return "";
    case Mode::empty:
      return ".empty";
    case Mode::failing:
      return ".failing";
    }
    return "";
  }

  /// The object key (and the name under which the peer prints the IOR) of an interface's
  /// object in a mode: "" (plain), ".empty" or ".failing".
  inline std::string object_key(Interface interface, const std::string& mode = "")
  {
    static const char* const names[] = {"FaultManager", "AlarmOperation", "AlarmRecordIterator",
                                        "AlarmRecordIteratorEx", "ITAlarmSeqIterator"};
    return names[static_cast<int>(interface)] + mode;
  }
}

#endif
