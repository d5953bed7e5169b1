#include "type_cases.h"

#include "typecode_values.h"

#include <cstring>
#include <new>

#include <stdexcept>

namespace types_test
{
  namespace
  {
    template <typename T>
    class Typed_Value : public Value
    {
    public:
      bool decode (TAO_InputCDR &cdr) override { return cdr >> value_; }

      std::string encoded () const override { return encoded_at (&value_); }

      std::unique_ptr<Value> copy () const override { return std::make_unique<Typed_Value> (*this); }

      void assign_to (Value &target) const override
      {
        dynamic_cast<Typed_Value &> (target).value_ = value_;
      }

      void assign_to_itself () override
      {
        const T &self = value_;
        value_ = self;
      }

      void insert_copy (CORBA::Any &any) const override { any <<= value_; }

      const void *insert_adopted_copy (CORBA::Any &any) const override
      {
        T *heap = new T (value_);
        any <<= heap;
        return heap;
      }

      const void *extract (const CORBA::Any &any) const override
      {
        const T *held = nullptr;
        return (any >>= held) ? held : nullptr;
      }

      std::string encoded_at (const void *address) const override
      {
        TAO_OutputCDR cdr;
        if (!(cdr << *static_cast<const T *> (address)))
          throw std::runtime_error ("the encoder reported failure");
        return octets_of (cdr);
      }

      bool is_plain () const override { return std::is_trivially_default_constructible_v<T>; }

      std::string encoded_when_default_constructed () const override
      {
        alignas (T) unsigned char storage[sizeof (T)];
        std::memset (storage, 0xA5, sizeof storage);
        T *value = new (storage) T;
        std::string octets = encoded_at (value);
        value->~T ();
        return octets;
      }

      CORBA::ULong assumed_min_size () const override { return TAO::cdr_min_size<T>::value; }

    private:
      T value_;
    };

    template <typename T>
    std::unique_ptr<Value> make_value ()
    {
      return std::make_unique<Typed_Value<T>> ();
    }
  }

#define TYPE_CASE(scope, name) Type_Case {#name, &scope::_tc_##name, &make_value<scope::name>}

  const std::vector<Type_Case> &shared_unit_cases ()
  {
#define FM(name) TYPE_CASE (eDORfm, name)
    static const std::vector<Type_Case> cases {
      FM (WSSeq), FM (CWFdnSeq), FM (OctSeq), FM (WStrSeq), FM (WStrSeqSeq),
      FM (CorbaProperty), FM (CorbaPropertySeq), FM (CorbaTable), FM (CorbaTableSeq),
      FM (CorbaCommParam), FM (NotifyDayAndTime), FM (ExParamInSetCond), FM (ExParamInSetCondSeq),
      FM (IntegerExtParamInCond), FM (IntegerExtParamInCondSeq), FM (StringExtParamInCond),
      FM (StringExtParamInCondSeq), FM (FieldCond), FM (FieldCondSeq), FM (ITNeInfo), FM (ITNeSeq),
      FM (ITOpInfo), FM (ClientQueryCond), FM (ClientQueryCondSeq), FM (ITAlmRecord), FM (ITAlmRecordSeq),
      FM (ITAlarmEvent), FM (ITAlarmEventSeq), FM (stDumpBySeverityCondtion), FM (DumpBySeverityCondtionSeq),
      FM (stAutoDumpBySeverityAttr), FM (ManuDumpAttr), FM (StatFilter), FM (StatResult), FM (ITFdnQry),
      FM (CFdnQrySeq), FM (FMNameValue), FM (FMNameValueSeq), FM (ITQueryCond), FM (ITBufferInfo),
      FM (QueryRange), FM (CQueryRangeSeq), FM (ITAlmEfdCond), FM (NELevelRedefine), FM (NELevelRedefineSeq),
      FM (ReDefAlmLevel), FM (ReDefAlmLevelSeq), FM (AlarmRedefineAttr), FM (AlarmRedefineAttrSeq),
      FM (Reason), FM (ReasonSeq), FM (AlmExp), FM (AlmExpSeq), FM (AlmKnowlg), FM (AlmKnowlgSeq),
      FM (AutoSynAttr), FM (AutoSynAttrSeq), FM (MOCHILDSTATUS), FM (CMOChildStatusSeq), FM (TaskBuffSize),
      FM (CTaskBuffSizeSeq), FM (SimpleCorrelationRuleProp), FM (SimpleCorrelationRulePropSeq),
      FM (QueryTimeCondition), FM (LockInfo), FM (LockInfoSeq), FM (RWLockInfo), FM (RWLockInfoSeq),
      FM (TaskInfo), FM (TaskInfoSeq), FM (StatusNode), FM (StatusNodeSeq), FM (NEStatus), FM (NEStatusSeq),
      FM (FailInfo), FM (FailInfoSeq), FM (AlarmLogAttribute), FM (LinkTypeName), FM (LinkTypeNameSeq),
      FM (AlarmInfoFailInfo), FM (AlarmInfoFailInfoSeq), FM (FdnFailInfo), FM (FdnFailInfoSeq),
      FM (CommonFailInfo), FM (CommonFailInfoSeq), FM (TemplateBaseInfo), FM (TemplateBaseInfoSeq),
      FM (FMTemplateName), FM (FMTemplateNameSeq), FM (QueryTemplateInfo), FM (QueryTemplateInfoSeq),
      FM (NewQueryTemplate), FM (NewTemplateSeq), FM (AlarmInfoStructSeq), FM (ExportAlarmInfo),
      FM (AutoAckAttr), FM (AutoAckAttrSeq), FM (StatisticResultElement), FM (StatisticResultSeq),
      FM (AlarmFieldProp), FM (AlarmFieldPropSeq), FM (OperationCommand), FM (OperationCmdSeq),
      FM (ObjectGroupAttr), FM (AlarmNameGroupAttr), FM (AlarmNameGroupAttrSeq), FM (AlarmAttribute),
      FM (AlarmAttributeSeq), FM (WstrNameValue), FM (WstrNameValueSeq), FM (WstrNameValueSeqSeq),
      FM (WstringAttribute), FM (WstringAttributeSeq), FM (FMScriptDataReq), FM (FMScriptResult),
      FM (FMScriptResultSeq), FM (FMScriptDataResult),
    };
#undef FM
    return cases;
  }

  const std::vector<Type_Case> &sibling_cases ()
  {
    static const std::vector<Type_Case> cases {
      TYPE_CASE (eDORfm, LGSeq), TYPE_CASE (eDORfm, StrSeq), TYPE_CASE (eDORfm, StrSeqSeq),
      TYPE_CASE (eDORfm, CHSeq), TYPE_CASE (eDORfm, SHSeq), TYPE_CASE (eDORfm, IntSeqSeq),
      TYPE_CASE (eDORfm, AlmInfo), TYPE_CASE (eDORfm, AlmInfoSeq), TYPE_CASE (eDORfm, AlmRecord),
      TYPE_CASE (eDORfm, ItemResult), TYPE_CASE (eDORfm, StatItem), TYPE_CASE (eDORfm, ITFieldSortItemSeq),
      TYPE_CASE (eDORfm, AlarmOperateErrInfo), TYPE_CASE (eDORfm, AlarmOperateErrInfoSeq),
      TYPE_CASE (eDORsm, SecurityToken), TYPE_CASE (eDORmed, AlarmInfoStruct),
      TYPE_CASE (eDORcommon, OctetSeq), TYPE_CASE (eDORcommon, LongSeq), TYPE_CASE (eDORcommon, StringSeq),
      TYPE_CASE (eDORcommon, BooleanSeq), TYPE_CASE (eDORcommon, AlmIdFdn), TYPE_CASE (eDORcommon, AlmIdFdnSeq),
    };
    return cases;
  }

#undef TYPE_CASE

  const Type_Case &case_named (const std::string &name)
  {
    for (const auto *table : {&shared_unit_cases (), &sibling_cases ()})
      for (const Type_Case &c : *table)
        if (name == c.name)
          return c;
    throw std::invalid_argument ("no type case " + name);
  }

  void PrintTo (const Type_Case &c, std::ostream *out) { *out << c.name; }
}
