#ifndef EDOR_TESTS_TYPES_TYPE_LIST_H
#define EDOR_TESTS_TYPES_TYPE_LIST_H

// The structures and sequences under test, as X (scope, name) lists, so that every table
// of them (ours and omniORB's) is built from one list.

// clang-format off
// The shared types unit, in declaration order.
#define EDOR_SHARED_UNIT_TYPES(X) \
   X (eDORfm, WSSeq) X (eDORfm, CWFdnSeq) X (eDORfm, OctSeq) X (eDORfm, WStrSeq) X (eDORfm, WStrSeqSeq) \
   X (eDORfm, CorbaProperty) X (eDORfm, CorbaPropertySeq) X (eDORfm, CorbaTable) X (eDORfm, CorbaTableSeq) \
   X (eDORfm, CorbaCommParam) X (eDORfm, NotifyDayAndTime) X (eDORfm, ExParamInSetCond) \
   X (eDORfm, ExParamInSetCondSeq) X (eDORfm, IntegerExtParamInCond) X (eDORfm, IntegerExtParamInCondSeq) \
   X (eDORfm, StringExtParamInCond) X (eDORfm, StringExtParamInCondSeq) X (eDORfm, FieldCond) \
   X (eDORfm, FieldCondSeq) X (eDORfm, ITNeInfo) X (eDORfm, ITNeSeq) X (eDORfm, ITOpInfo) \
   X (eDORfm, ClientQueryCond) X (eDORfm, ClientQueryCondSeq) X (eDORfm, ITAlmRecord) \
   X (eDORfm, ITAlmRecordSeq) X (eDORfm, ITAlarmEvent) X (eDORfm, ITAlarmEventSeq) \
   X (eDORfm, stDumpBySeverityCondtion) X (eDORfm, DumpBySeverityCondtionSeq) \
   X (eDORfm, stAutoDumpBySeverityAttr) X (eDORfm, ManuDumpAttr) X (eDORfm, StatFilter) \
   X (eDORfm, StatResult) X (eDORfm, ITFdnQry) X (eDORfm, CFdnQrySeq) X (eDORfm, FMNameValue) \
   X (eDORfm, FMNameValueSeq) X (eDORfm, ITQueryCond) X (eDORfm, ITBufferInfo) X (eDORfm, QueryRange) \
   X (eDORfm, CQueryRangeSeq) X (eDORfm, ITAlmEfdCond) X (eDORfm, NELevelRedefine) \
   X (eDORfm, NELevelRedefineSeq) X (eDORfm, ReDefAlmLevel) X (eDORfm, ReDefAlmLevelSeq) \
   X (eDORfm, AlarmRedefineAttr) X (eDORfm, AlarmRedefineAttrSeq) X (eDORfm, Reason) X (eDORfm, ReasonSeq) \
   X (eDORfm, AlmExp) X (eDORfm, AlmExpSeq) X (eDORfm, AlmKnowlg) X (eDORfm, AlmKnowlgSeq) \
   X (eDORfm, AutoSynAttr) X (eDORfm, AutoSynAttrSeq) X (eDORfm, MOCHILDSTATUS) \
   X (eDORfm, CMOChildStatusSeq) X (eDORfm, TaskBuffSize) X (eDORfm, CTaskBuffSizeSeq) \
   X (eDORfm, SimpleCorrelationRuleProp) X (eDORfm, SimpleCorrelationRulePropSeq) \
   X (eDORfm, QueryTimeCondition) X (eDORfm, LockInfo) X (eDORfm, LockInfoSeq) X (eDORfm, RWLockInfo) \
   X (eDORfm, RWLockInfoSeq) X (eDORfm, TaskInfo) X (eDORfm, TaskInfoSeq) X (eDORfm, StatusNode) \
   X (eDORfm, StatusNodeSeq) X (eDORfm, NEStatus) X (eDORfm, NEStatusSeq) X (eDORfm, FailInfo) \
   X (eDORfm, FailInfoSeq) X (eDORfm, AlarmLogAttribute) X (eDORfm, LinkTypeName) \
   X (eDORfm, LinkTypeNameSeq) X (eDORfm, AlarmInfoFailInfo) X (eDORfm, AlarmInfoFailInfoSeq) \
   X (eDORfm, FdnFailInfo) X (eDORfm, FdnFailInfoSeq) X (eDORfm, CommonFailInfo) \
   X (eDORfm, CommonFailInfoSeq) X (eDORfm, TemplateBaseInfo) X (eDORfm, TemplateBaseInfoSeq) \
   X (eDORfm, FMTemplateName) X (eDORfm, FMTemplateNameSeq) X (eDORfm, QueryTemplateInfo) \
   X (eDORfm, QueryTemplateInfoSeq) X (eDORfm, NewQueryTemplate) X (eDORfm, NewTemplateSeq) \
   X (eDORfm, AlarmInfoStructSeq) X (eDORfm, ExportAlarmInfo) X (eDORfm, AutoAckAttr) \
   X (eDORfm, AutoAckAttrSeq) X (eDORfm, StatisticResultElement) X (eDORfm, StatisticResultSeq) \
   X (eDORfm, AlarmFieldProp) X (eDORfm, AlarmFieldPropSeq) X (eDORfm, OperationCommand) \
   X (eDORfm, OperationCmdSeq) X (eDORfm, ObjectGroupAttr) X (eDORfm, AlarmNameGroupAttr) \
   X (eDORfm, AlarmNameGroupAttrSeq) X (eDORfm, AlarmAttribute) X (eDORfm, AlarmAttributeSeq) \
   X (eDORfm, WstrNameValue) X (eDORfm, WstrNameValueSeq) X (eDORfm, WstrNameValueSeqSeq) \
   X (eDORfm, WstringAttribute) X (eDORfm, WstringAttributeSeq) X (eDORfm, FMScriptDataReq) \
   X (eDORfm, FMScriptResult) X (eDORfm, FMScriptResultSeq) X (eDORfm, FMScriptDataResult)

// The NE alarm unit and the ITAlarmSeqIterator unit, in declaration order.
#define EDOR_NE_ALARM_UNIT_TYPES(X) \
   X (eDORfm, NEFILTERCOND) X (eDORfm, NEALARMRECORD) X (eDORfm, NEALARMRECORDLIST) \
   X (eDORfm, NEALARMRECORDEx) X (eDORfm, NEALARMRECORDLISTEx)
#define EDOR_ALARM_SEQ_ITERATOR_UNIT_TYPES(X) X (eDORfm, BoardAlarmInfo) X (eDORfm, BoardAlarmInfoSeq)

// The sibling libraries' stand-ins.
#define EDOR_SIBLING_TYPES(X) \
   X (eDORfm, LGSeq) X (eDORfm, StrSeq) X (eDORfm, StrSeqSeq) X (eDORfm, CHSeq) X (eDORfm, SHSeq) \
   X (eDORfm, IntSeqSeq) X (eDORfm, AlmInfo) X (eDORfm, AlmInfoSeq) X (eDORfm, AlmRecord) \
   X (eDORfm, ItemResult) X (eDORfm, StatItem) X (eDORfm, ITFieldSortItemSeq) \
   X (eDORfm, AlarmOperateErrInfo) X (eDORfm, AlarmOperateErrInfoSeq) X (eDORsm, SecurityToken) \
   X (eDORmed, AlarmInfoStruct) X (eDORcommon, OctetSeq) X (eDORcommon, LongSeq) X (eDORcommon, StringSeq) \
   X (eDORcommon, BooleanSeq) X (eDORcommon, AlmIdFdn) X (eDORcommon, AlmIdFdnSeq)

// clang-format on

#endif
