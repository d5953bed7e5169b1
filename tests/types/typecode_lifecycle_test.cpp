// Loads libeDORfm itself (this program does not link it) with the runtime's lifecycle hook
// installed, and checks the TypeCode objects of its four units: the order in which load
// builds them, what each one says and refers to, and the exact reverse at unload.
#include "tao/AnyTypeCode/TypeCode.h"
#include "tao/AnyTypeCode/TypeCode_Constants.h"
#include "tao/AnyTypeCode/TypeCode_Lifecycle.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace
{
  // The four units as load builds them, each in declaration order: structures with their
  // member counts, anonymous sequences by element, interfaces, and every other entry an alias.
  const std::vector<std::string>& load_order()
  {
    static const std::vector<std::string> order{
      // The NE alarm unit.
      "NEFILTERCOND (struct, 9)",
      "stNEFILTERCOND",
      "NEALARMRECORD (struct, 19)",
      "stNEALARMRECORD",
      "(sequence of stNEALARMRECORD)",
      "NEALARMRECORDLIST",
      "AlarmRecordIterator (objref)",
      "NEALARMRECORDEx (struct, 21)",
      "stNEALARMRECORDEx",
      "(sequence of stNEALARMRECORDEx)",
      "NEALARMRECORDLISTEx",
      "AlarmRecordIteratorEx (objref)",
      "AlarmOperation (objref)",
      // The FaultManager unit.
      "FaultManager (objref)",
      // The shared types unit.
      "(sequence of wstring)",
      "WSSeq",
      "CWFdn",
      "(sequence of CWFdn)",
      "CWFdnSeq",
      "(sequence of octet)",
      "OctSeq",
      "(sequence of wstring)",
      "WStrSeq",
      "(sequence of WStrSeq)",
      "WStrSeqSeq",
      "CorbaProperty (struct, 2)",
      "(sequence of CorbaProperty)",
      "CorbaPropertySeq",
      "CorbaTable (struct, 3)",
      "(sequence of CorbaTable)",
      "CorbaTableSeq",
      "CorbaCommParam (struct, 2)",
      "NotifyDayAndTime (struct, 2)",
      "ExParamInSetCond (struct, 2)",
      "(sequence of ExParamInSetCond)",
      "ExParamInSetCondSeq",
      "IntegerExtParamInCond (struct, 3)",
      "(sequence of IntegerExtParamInCond)",
      "IntegerExtParamInCondSeq",
      "StringExtParamInCond (struct, 3)",
      "(sequence of StringExtParamInCond)",
      "StringExtParamInCondSeq",
      "FieldCond (struct, 4)",
      "(sequence of FieldCond)",
      "FieldCondSeq",
      "ITNeInfo (struct, 2)",
      "stNeInfo",
      "(sequence of stNeInfo)",
      "ITNeSeq",
      "ITOpInfo (struct, 6)",
      "stOpInfo",
      "ClientQueryCond (struct, 14)",
      "stClientQueryCond",
      "(sequence of stClientQueryCond)",
      "ClientQueryCondSeq",
      "ITAlmRecord (struct, 19)",
      "stAlmRecord",
      "(sequence of stAlmRecord)",
      "ITAlmRecordSeq",
      "ITAlarmEvent (struct, 2)",
      "stAlarmEvent",
      "(sequence of stAlarmEvent)",
      "ITAlarmEventSeq",
      "stDumpBySeverityCondtion (struct, 2)",
      "(sequence of stDumpBySeverityCondtion)",
      "DumpBySeverityCondtionSeq",
      "stAutoDumpBySeverityAttr (struct, 6)",
      "ManuDumpAttr (struct, 8)",
      "stManuDumpAttr",
      "StatFilter (struct, 17)",
      "stStatFilter",
      "StatResult (struct, 5)",
      "stStatResult",
      "ITFdnQry (struct, 2)",
      "stFdnQry",
      "(sequence of stFdnQry)",
      "CFdnQrySeq",
      "FMNameValue (struct, 2)",
      "(sequence of FMNameValue)",
      "FMNameValueSeq",
      "ITQueryCond (struct, 17)",
      "stQueryCond",
      "ITBufferInfo (struct, 2)",
      "stBufferInfo",
      "QueryRange (struct, 3)",
      "stQueryRange",
      "(sequence of stQueryRange)",
      "CQueryRangeSeq",
      "ITAlmEfdCond (struct, 7)",
      "stAlmEfdCond",
      "NELevelRedefine (struct, 3)",
      "stNELevelRedefine",
      "(sequence of stNELevelRedefine)",
      "NELevelRedefineSeq",
      "ReDefAlmLevel (struct, 8)",
      "stReDefAlmLevel",
      "(sequence of stReDefAlmLevel)",
      "ReDefAlmLevelSeq",
      "AlarmRedefineAttr (struct, 14)",
      "(sequence of AlarmRedefineAttr)",
      "AlarmRedefineAttrSeq",
      "Reason (struct, 7)",
      "stReason",
      "(sequence of stReason)",
      "ReasonSeq",
      "AlmExp (struct, 8)",
      "stAlmExp",
      "(sequence of stAlmExp)",
      "AlmExpSeq",
      "AlmKnowlg (struct, 2)",
      "stAlmKnowlg",
      "(sequence of stAlmKnowlg)",
      "AlmKnowlgSeq",
      "AutoSynAttr (struct, 5)",
      "stAutoSynAttr",
      "(sequence of stAutoSynAttr)",
      "AutoSynAttrSeq",
      "MOCHILDSTATUS (struct, 3)",
      "stMOCHILDSTATUS",
      "(sequence of stMOCHILDSTATUS)",
      "CMOChildStatusSeq",
      "TaskBuffSize (struct, 2)",
      "stTaskBuffSize",
      "(sequence of stTaskBuffSize)",
      "CTaskBuffSizeSeq",
      "SimpleCorrelationRuleProp (struct, 7)",
      "stSimpleCorrelationRuleProp",
      "(sequence of stSimpleCorrelationRuleProp)",
      "SimpleCorrelationRulePropSeq",
      "QueryTimeCondition (struct, 5)",
      "stQueryTimeCondition",
      "LockInfo (struct, 3)",
      "(sequence of LockInfo)",
      "LockInfoSeq",
      "RWLockInfo (struct, 5)",
      "(sequence of RWLockInfo)",
      "RWLockInfoSeq",
      "TaskInfo (struct, 3)",
      "(sequence of TaskInfo)",
      "TaskInfoSeq",
      "StatusNode (struct, 3)",
      "(sequence of StatusNode)",
      "StatusNodeSeq",
      "NEStatus (struct, 3)",
      "(sequence of NEStatus)",
      "NEStatusSeq",
      "FailInfo (struct, 2)",
      "(sequence of FailInfo)",
      "FailInfoSeq",
      "AlarmLogAttribute (struct, 3)",
      "LinkTypeName (struct, 2)",
      "(sequence of LinkTypeName)",
      "LinkTypeNameSeq",
      "AlarmInfoFailInfo (struct, 2)",
      "(sequence of AlarmInfoFailInfo)",
      "AlarmInfoFailInfoSeq",
      "FdnFailInfo (struct, 2)",
      "(sequence of FdnFailInfo)",
      "FdnFailInfoSeq",
      "CommonFailInfo (struct, 2)",
      "(sequence of CommonFailInfo)",
      "CommonFailInfoSeq",
      "TemplateBaseInfo (struct, 8)",
      "(sequence of TemplateBaseInfo)",
      "TemplateBaseInfoSeq",
      "FMTemplateName (struct, 2)",
      "(sequence of FMTemplateName)",
      "FMTemplateNameSeq",
      "QueryTemplateInfo (struct, 2)",
      "(sequence of QueryTemplateInfo)",
      "QueryTemplateInfoSeq",
      "NewQueryTemplate (struct, 3)",
      "(sequence of NewQueryTemplate)",
      "NewTemplateSeq",
      "(sequence of eDORmed::AlarmInfoStruct)",
      "AlarmInfoStructSeq",
      "ExportAlarmInfo (struct, 4)",
      "AutoAckAttr (struct, 6)",
      "(sequence of AutoAckAttr)",
      "AutoAckAttrSeq",
      "StatisticResultElement (struct, 2)",
      "(sequence of StatisticResultElement)",
      "StatisticResultSeq",
      "AlarmFieldProp (struct, 14)",
      "(sequence of AlarmFieldProp)",
      "AlarmFieldPropSeq",
      "OperationCommand (struct, 2)",
      "(sequence of OperationCommand)",
      "OperationCmdSeq",
      "ObjectGroupAttr (struct, 6)",
      "AlarmNameGroupAttr (struct, 7)",
      "(sequence of AlarmNameGroupAttr)",
      "AlarmNameGroupAttrSeq",
      "AlarmAttribute (struct, 2)",
      "(sequence of AlarmAttribute)",
      "AlarmAttributeSeq",
      "WstrNameValue (struct, 2)",
      "(sequence of WstrNameValue)",
      "WstrNameValueSeq",
      "(sequence of WstrNameValueSeq)",
      "WstrNameValueSeqSeq",
      "WstringAttribute (struct, 2)",
      "(sequence of WstringAttribute)",
      "WstringAttributeSeq",
      "FMScriptDataReq (struct, 5)",
      "FMScriptResult (struct, 3)",
      "(sequence of FMScriptResult)",
      "FMScriptResultSeq",
      "FMScriptDataResult (struct, 2)",
      // The ITAlarmSeqIterator unit.
      "ITAlarmSeqIterator (objref)",
      "BoardAlarmInfo (struct, 2)",
      "(sequence of BoardAlarmInfo)",
      "BoardAlarmInfoSeq",
    };
    return order;
  }

  // What one TypeCode said about itself while the library was loaded.
  struct Snapshot
  {
    CORBA::TypeCode_ptr object = nullptr;
    CORBA::TCKind kind = CORBA::tk_null;
    std::string label;
    std::string id;
    std::string name;
    CORBA::TypeCode_ptr content = nullptr;  // alias content, sequence element
    CORBA::ULong bound = 0;
    CORBA::TypeCode_ptr exported = nullptr;  // what eDORfm::_tc_<name> holds
  };

  std::string element_label(CORBA::TypeCode_ptr element)
  {
    switch (element->kind())
    {
    case CORBA::tk_wstring:
      return "wstring";
    case CORBA::tk_octet:
      return "octet";
    default:
      break;
    }
    const std::string id = element->id();
    const std::string own = "IDL:eDORfm/";
    if (id.rfind(own, 0) == 0)
      return element->name();
    std::string scoped = id.substr(4, id.rfind(':') - 4);
    std::replace(scoped.begin(), scoped.end(), '/', ':');
    return scoped.replace(scoped.find(':'), 1, "::");
  }

  std::string label_of(CORBA::TypeCode_ptr tc)
  {
    switch (tc->kind())
    {
    case CORBA::tk_struct:
      return std::string(tc->name()) + " (struct, " + std::to_string(tc->member_count()) + ")";
    case CORBA::tk_sequence:
      return "(sequence of " + element_label(tc->tao_content_type()) + ")";
    case CORBA::tk_objref:
      return std::string(tc->name()) + " (objref)";
    default:
      return tc->name();
    }
  }

  std::string exported_symbol(const std::string& name)
  {
    const std::string constant = "_tc_" + name;
    return "_ZN6eDORfm" + std::to_string(constant.size()) + constant + "E";
  }

  std::vector<CORBA::TypeCode_ptr> built;
  std::vector<CORBA::TypeCode_ptr> destroyed;

  // The object of every exit-time registration made while libeDORfm loads.
  bool watching_registrations = false;
  std::vector<void*> registering_objects;

  void record(bool constructed, CORBA::TypeCode_ptr tc)
  {
    (constructed ? built : destroyed).push_back(tc);
  }

  Snapshot snapshot_of(CORBA::TypeCode_ptr tc, void* library)
  {
    Snapshot s;
    s.object = tc;
    s.kind = tc->kind();
    s.label = label_of(tc);
    if (s.kind == CORBA::tk_sequence)
    {
      s.content = tc->tao_content_type();
      s.bound = tc->length();
      return s;
    }
    s.id = tc->id();
    s.name = tc->name();
    if (s.kind == CORBA::tk_alias)
      s.content = tc->tao_content_type();
    if (auto* constant =
          static_cast<CORBA::TypeCode_ptr const*>(dlsym(library, exported_symbol(s.name).c_str())))
      s.exported = *constant;
    return s;
  }

  // How many of the registrations came from the library that @a symbol lies in.
  std::size_t registrations_by(const void* symbol)
  {
    Dl_info library{};
    if (symbol == nullptr || dladdr(symbol, &library) == 0)
      return 0;
    return static_cast<std::size_t>(std::count_if(registering_objects.begin(), registering_objects.end(),
                                                  [&](void* object)
                                                  {
                                                    Dl_info info{};
                                                    return dladdr(object, &info) != 0 &&
                                                           info.dli_fbase == library.dli_fbase;
                                                  }));
  }

  class TypeCode_Lifecycle : public ::testing::Test
  {
  protected:
    static void SetUpTestSuite()
    {
      // The sibling libraries stay loaded, so that only libeDORfm's own objects come and go.
      for (const char* sibling : {VARNEL_LIBRARY, DRENMO_LIBRARY, LISBAR_LIBRARY, POKETT_LIBRARY})
        ASSERT_NE(dlopen(sibling, RTLD_NOW | RTLD_GLOBAL), nullptr) << dlerror();
      TAO::TypeCode::set_lifecycle_hook(record);
      watching_registrations = true;
      void* library = dlopen(FM_LIBRARY, RTLD_NOW | RTLD_LOCAL);
      watching_registrations = false;
      ASSERT_NE(library, nullptr) << dlerror();
      registrations_ = registrations_by(dlsym(library, exported_symbol("NEFILTERCOND").c_str()));
      for (CORBA::TypeCode_ptr tc : built)
        loaded_.push_back(snapshot_of(tc, library));
      ASSERT_EQ(dlclose(library), 0);
      TAO::TypeCode::set_lifecycle_hook(nullptr);
    }

    static inline std::vector<Snapshot> loaded_;
    static inline std::size_t registrations_ = 0;
  };
}

// Every exit-time registration of the process passes here on its way to the C library's, which
// also serves the teardowns that a shared library registers with atexit.
extern "C" int __cxa_atexit(void (*function)(void*), void* argument, void* dso_handle)
{
  using Registration = int (*)(void (*)(void*), void*, void*);
  static const auto next = reinterpret_cast<Registration>(dlsym(RTLD_NEXT, "__cxa_atexit"));
  if (watching_registrations)
    registering_objects.push_back(dso_handle);
  return next(function, argument, dso_handle);
}

TEST_F(TypeCode_Lifecycle, load_builds_all_213_of_the_four_units_in_unit_and_declaration_order)
{
  std::vector<std::string> labels;
  for (const Snapshot& s : loaded_)
    labels.push_back(s.label);
  EXPECT_EQ(labels, load_order());
  EXPECT_EQ(loaded_.size(), 213u);
}

TEST_F(TypeCode_Lifecycle, every_named_typecode_is_exported_with_its_id_and_name)
{
  std::size_t named = 0;
  for (const Snapshot& s : loaded_)
  {
    if (s.kind == CORBA::tk_sequence)
    {
      EXPECT_EQ(s.bound, 0u) << s.label;
      continue;
    }
    ++named;
    EXPECT_EQ(s.exported, s.object) << "eDORfm::_tc_" << s.name << " does not point at its TypeCode";
    EXPECT_EQ(s.id, "IDL:eDORfm/" + s.name + ":1.0");
  }
  EXPECT_EQ(named, 156u);
}

TEST_F(TypeCode_Lifecycle, aliases_and_sequences_refer_to_what_they_name)
{
  ASSERT_FALSE(loaded_.empty());
  // A sequence names its element as the typedef does (an alias stays the alias); an alias
  // names the TypeCode built just before it: its structure, or its anonymous sequence.
  std::map<std::string, CORBA::TypeCode_ptr> by_label{{"wstring", CORBA::_tc_wstring},
                                                      {"octet", CORBA::_tc_octet}};
  for (std::size_t i = 0; i < loaded_.size(); ++i)
  {
    const Snapshot& s = loaded_[i];
    by_label[s.name] = s.object;
    if (s.kind == CORBA::tk_struct || s.kind == CORBA::tk_objref ||
        s.label == "(sequence of eDORmed::AlarmInfoStruct)")
      continue;
    CORBA::TypeCode_ptr expected = s.kind == CORBA::tk_sequence
                                     ? by_label.at(s.label.substr(13, s.label.size() - 14))
                                   : s.name == "CWFdn" ? CORBA::_tc_wstring
                                                       : loaded_[i - 1].object;
    EXPECT_EQ(s.content, expected) << s.label;
  }
}

// Nothing but the TypeCodes' teardowns runs at unload: their storage is destroyed by no one.
TEST_F(TypeCode_Lifecycle, load_registers_exactly_one_teardown_per_typecode)
{
  ASSERT_EQ(built.size(), 213u);
  EXPECT_EQ(registrations_, built.size());
}

TEST_F(TypeCode_Lifecycle, unload_destroys_every_typecode_in_exact_reverse_order)
{
  ASSERT_FALSE(built.empty());
  EXPECT_EQ(destroyed, std::vector<CORBA::TypeCode_ptr>(built.rbegin(), built.rend()));
}
