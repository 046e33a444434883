// Records of network objects in a test drawing's extended data: round trips, application names,
// removal and copies, element text variables, the host kind asked once, and legacy marker points.
#include <gtest/gtest.h>

#include <netcommon/CadInterface.h>

#include "XDataWrapper.h"
#include "netframework/NetModule.h"
#include "netframework/XDataPointReader.h"
#include "netframework/vxNetObject.h"

namespace {

// Builds a text whose characters cycle through 26 values from the first one, so a lost, doubled or
// swapped stretch changes the result. Starting at x it runs past z into other characters, which
// does no harm here.
CString Text(int length, wchar_t first) {
  CString s;
  for (int i = 0; i < length; ++i) s += static_cast<wchar_t>(first + i % 26);
  return s;
}

// A component record with a value of every group code.
class RecordObject : public vxNetObject {
 public:
  CString texts[5];
  CString handle;
  double real = 0.0;
  bool flag = false;
  int32_t count = 0;
  int32_t version = 0;
  int reads = 0;

  // Writes only the component kind and answers false for the others. The order of the values is
  // the record's layout: readXData has to take them in the same order, version first, or values
  // land in the wrong fields.
  bool writeXData(vxDbXDataFiler& f) override {
    if (f.filerType() != Vexaro::ftBauteil) return false;
    f.writeInt32(m_recordVersion);
    for (const CString& t : texts) f.writeString(t);
    f.writeHandle(handle);
    f.writeDouble(real);
    f.writeBool(flag);
    return f.writeInt32(count);
  }
  bool readXData(vxDbXDataFiler& f) override {
    // Counted before the kind is checked, so a call for a kind this class does not read would show
    // up as well.
    ++reads;
    if (f.filerType() != Vexaro::ftBauteil) return false;
    f.readInt32(version);
    for (CString& t : texts) f.readString(t);
    f.readHandle(handle);
    f.readDouble(real);
    f.readBool(flag);
    f.readInt32(count);
    return f.status();
  }
};

class NetObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NetModuleIdentity id;
    id.moduleNumber = 2;
    id.netKey = L"PW";
    id.xdataCode = L"TW";
    id.title = L"Trinkwasser";
    SetNetModuleIdentity(id);
    // -1 means the host has not been asked yet; a value kept from an earlier test would otherwise
    // decide the answers here.
    GetNetModuleState().revitCache = -1;
    GetNetModuleState().arxCache = -1;
    CadInterface::Set(&cad);
  }
  void TearDown() override {
    CadInterface::Set(nullptr);
    // The host kind is cached for the library's life: later tests ask afresh.
    GetNetModuleState().revitCache = -1;
    GetNetModuleState().arxCache = -1;
  }

  static vxFilerTypeArray Kinds(std::initializer_list<Vexaro::FilerType> list) {
    vxFilerTypeArray a;
    for (Vexaro::FilerType k : list) a.Add(k);
    return a;
  }

  XDataWrapper cad;
};

TEST_F(NetObjectTest, RecordOfEveryGroupCodeRoundTripsThroughTheDrawing) {
  RecordObject out;
  out.setId(L"2A");
  // Lengths of 126, 127, 128 and 300 bracket 127 and go far beyond it, and the last text has
  // umlauts. Each must come back whole, however the record stores it.
  out.texts[0] = Text(126, L'a');
  out.texts[1] = Text(127, L'b');
  out.texts[2] = Text(128, L'c');
  out.texts[3] = Text(300, L'd');
  out.texts[4] = L"\u00dcberstr\u00f6mventil";
  out.handle = L"1F0";
  out.real = 0.0283;
  out.flag = true;
  out.count = -17;
  ASSERT_TRUE(out.saveXData(Kinds({Vexaro::ftBauteil})));
  ASSERT_TRUE(cad.hasRecord(L"2A", L"VX_TW_BT"));

  RecordObject in;
  in.setId(L"2A");
  ASSERT_TRUE(in.loadXData(Kinds({Vexaro::ftBauteil, Vexaro::ftAnschluss})));
  EXPECT_EQ(1, in.reads);  // no connection record: that kind is skipped
  // The version is the m_recordVersion that writeXData put in front of the texts.
  EXPECT_EQ(1, in.version);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(out.texts[i], in.texts[i]) << i;
  EXPECT_EQ(CString(L"1F0"), in.handle);
  // Compared exactly: the double must survive storing without any rounding.
  EXPECT_EQ(0.0283, in.real);
  EXPECT_TRUE(in.flag);
  EXPECT_EQ(-17, in.count);
}

TEST_F(NetObjectTest, ApplicationNamesFollowTheNetCode) {
  EXPECT_EQ(CString(L"VX_TW_ANS"), GetXDataAppName(Vexaro::ftAnschluss));
  // These kind numbers have no record of their own and give an empty name.
  for (int kind : {0, 6, 10}) EXPECT_TRUE(GetXDataAppName(static_cast<Vexaro::FilerType>(kind)).IsEmpty());

  CStringList names;
  names.AddTail(L"a");
  names.AddTail(L"b");
  // The names are appended and the answer is the length of the whole list: the two entries already
  // there plus eight names make 10.
  EXPECT_EQ(10, ListXDataAppNames(names));
  EXPECT_TRUE(RegisterXDataAppNames());
  const std::vector<CString> expected = {L"VX_TW_GEO", L"VX_TW_BT", L"VX_TW_TS",  L"VX_TW_FW",
                                         L"VX_TW_AN",  L"VX_TW_SD", L"VX_TW_ANS", L"VX_TW_MAT"};
  EXPECT_EQ(expected, cad.registered);
  EXPECT_EQ(nullptr, GetXDataAppNames().lookupRuntimeClass(L"VX_TW_BT"));

  // The names kept from the call before follow a change of the net code, and back.
  NetModuleIdentity heating = GetNetModuleState().identity;
  heating.xdataCode = L"HZ";
  SetNetModuleIdentity(heating);
  EXPECT_EQ(CString(L"VX_HZ_ANS"), GetXDataAppName(Vexaro::ftAnschluss));
  EXPECT_EQ(CString(L"VX_HZ_MAT"), GetXDataAppName(Vexaro::ftMaterial));
  heating.xdataCode = L"TW";
  SetNetModuleIdentity(heating);
  EXPECT_EQ(CString(L"VX_TW_MAT"), GetXDataAppName(Vexaro::ftMaterial));
}

TEST_F(NetObjectTest, BaseObjectDefaults) {
  vxNetObject o;
  EXPECT_TRUE(o.getId().IsEmpty());
  EXPECT_EQ(nullptr, o.getOwner());
  EXPECT_FALSE(o.isVisited());
  EXPECT_FALSE(o.isCalculated());
  // The base class has no calculation of its own and answers 99.
  EXPECT_EQ(99, o.calculate());
  EXPECT_EQ(0, o.transferConnectionData());
  EXPECT_STREQ("vxNetObject", o.GetRuntimeClass()->m_lpszClassName);

  RecordObject derived;
  // The derived record declares no runtime class, so it reports the one of its base.
  EXPECT_STREQ("vxNetObject", derived.GetRuntimeClass()->m_lpszClassName);

  // Loading no kinds asks the drawing nothing.
  EXPECT_FALSE(o.loadXData(vxFilerTypeArray()));
  EXPECT_EQ(0, cad.getXDataCalls);
}

TEST_F(NetObjectTest, SavingWithoutValuesRemovesTheRecord) {
  RecordObject rec;
  rec.setId(L"10");
  rec.saveXData(Kinds({Vexaro::ftBauteil}));
  ASSERT_TRUE(cad.hasRecord(L"10", L"VX_TW_BT"));

  // The base object writes no values for this kind. Saving it under the same id therefore deletes
  // the record that the other object left there.
  vxNetObject plain;
  plain.setId(L"10");
  plain.saveXData(Kinds({Vexaro::ftBauteil}));
  EXPECT_FALSE(cad.hasRecord(L"10", L"VX_TW_BT"));
}

TEST_F(NetObjectTest, RemoveWritesOnlyWhatExists) {
  RecordObject rec;
  rec.setId(L"11");
  rec.saveXData(Kinds({Vexaro::ftBauteil}));
  const int writes = cad.setXDataCalls;

  EXPECT_TRUE(rec.removeXData(Kinds({Vexaro::ftAnschluss, Vexaro::ftMaterial})));
  // Removing kinds that have no record counts as success but must not touch the drawing, so the
  // number of writes stays the same.
  EXPECT_EQ(writes, cad.setXDataCalls);
  EXPECT_TRUE(rec.removeXData(Kinds({Vexaro::ftBauteil})));
  EXPECT_FALSE(cad.hasRecord(L"11", L"VX_TW_BT"));
}

TEST_F(NetObjectTest, CopyTakesTheSourceRecords) {
  RecordObject source;
  source.setId(L"20");
  source.texts[3] = Text(300, L'x');
  source.count = 5;
  source.saveXData(Kinds({Vexaro::ftBauteil}));

  RecordObject target;
  target.setId(L"21");
  // A stale material record on the target goes when the source has none.
  vxResbufList mat;
  mat.AddString(1001, L"VX_TW_MAT");
  mat.AddLong(1071, 1);
  cad.setXData(L"21", mat);

  EXPECT_TRUE(target.copyXDataFrom(Kinds({Vexaro::ftBauteil, Vexaro::ftMaterial}), &source));
  EXPECT_FALSE(cad.hasRecord(L"21", L"VX_TW_MAT"));
  // The copy also loads the values into the target object, not just into its record in the
  // drawing.
  EXPECT_EQ(5, target.count);
  EXPECT_EQ(Text(300, L'x'), target.texts[3]);
  // A record starts with its application name, and the copy has to keep that entry at the head.
  EXPECT_EQ(CString(L"VX_TW_BT"), CString(cad.record(L"21", L"VX_TW_BT")->Head()->resval.rstring));

  const int writes = cad.setXDataCalls;
  RecordObject same;
  same.setId(L"20");
  // A source with the same id, or no source at all, is refused before anything is written; the
  // write count below confirms it.
  EXPECT_FALSE(same.copyXDataFrom(Kinds({Vexaro::ftBauteil}), &source));
  EXPECT_FALSE(same.copyXDataFrom(Kinds({Vexaro::ftBauteil}), nullptr));
  EXPECT_EQ(writes, cad.setXDataCalls);
}

TEST_F(NetObjectTest, ElementTextVariables) {
  EXPECT_TRUE(StoreElementStringVariable(L"3B", L"PUMPENDATEN", L"a;b;c"));
  CString value;
  EXPECT_TRUE(GetElementTextVariable(L"3B", L"PUMPENDATEN", value));
  EXPECT_EQ(CString(L"a;b;c"), value);
  // The variable belongs to one element: another id with the same variable name finds nothing.
  EXPECT_FALSE(GetElementTextVariable(L"3C", L"PUMPENDATEN", value));
}

TEST_F(NetObjectTest, HostKindIsAskedOnce) {
  cad.hostType = 1;
  EXPECT_FALSE(IsRevitHost());
  EXPECT_FALSE(IsArxHost());
  EXPECT_FALSE(IsRevitHost());
  EXPECT_FALSE(IsArxHost());
  // Four questions lead to two calls, one for each kind of host, because each answer has its own
  // cache. A "no" is kept just like a "yes".
  EXPECT_EQ(2, cad.hostTypeCalls);
  cad.hostType = 2;
  EXPECT_FALSE(IsRevitHost());  // kept for the life of the library
}

TEST_F(NetObjectTest, HostKindWithoutHostIsNoneAndAskedLater) {
  CadInterface::Set(nullptr);
  // Without an interface the answer is no, but it must not be cached, or the host set below would
  // never be recognised.
  EXPECT_FALSE(IsRevitHost());
  EXPECT_FALSE(IsArxHost());
  CadInterface::Set(&cad);
  cad.hostType = 2;
  EXPECT_TRUE(IsRevitHost());
  EXPECT_EQ(1, cad.hostTypeCalls);
}

TEST_F(NetObjectTest, MarkerPointIsConsumedOnlyWhenItsDataWereRead) {
  // Three points: A2 gets the data below, A3 stays without any, and A1 is a bystander that must
  // not be picked.
  cad.points = {{L"A1", {1.0, 2.0, 0.0}}, {L"A2", {5.0, 5.0, 0.0}}, {L"A3", {7.0, 0.0, 0.0}}};
  vxResbufList legacy;
  legacy.AddString(1001, L"VX_OLD");
  legacy.AddString(1000, Text(200, L'k'));
  legacy.AddPoint(1010, 3.0, 4.0, 5.0);
  cad.setXData(L"A2", legacy);

  {
    // The block ends the reader's life before the deleted points are checked.
    CXDataPointReader reader;
    // The search point is 1e-11 off in y, so the position is matched with a tolerance and not
    // exactly.
    ASSERT_TRUE(reader.find({5.0, 5.0 + 1e-11, 0.0}, L"VX_OLD"));
    CString text;
    vxBasePoint3d p;
    ASSERT_TRUE(reader.readTextAndPoint(text, p));
    EXPECT_EQ(Text(200, L'k'), text);
    EXPECT_EQ(4.0, p.y);
    // The record holds one text and one point, so a second read finds nothing more.
    EXPECT_FALSE(reader.readTextAndPoint(text, p));
  }
  EXPECT_EQ(std::vector<CString>{L"A2"}, cad.deleted);

  cad.deleted.clear();
  {
    CXDataPointReader none;
    EXPECT_FALSE(none.find({9.0, 9.0, 0.0}, L"VX_OLD"));  // no point there
    CXDataPointReader noData;
    EXPECT_FALSE(noData.find({7.0, 0.0, 0.0}, L"VX_OLD"));  // a point without the data
  }
  // Neither a failed search nor a point without the wanted data may cost the drawing a point.
  EXPECT_TRUE(cad.deleted.empty());

  // Setting the cache directly decides the host kind without asking the interface; TearDown resets
  // it for later tests.
  GetNetModuleState().revitCache = 1;
  CXDataPointReader revit;
  EXPECT_FALSE(revit.find({5.0, 5.0, 0.0}, L"VX_OLD"));
}

}  // namespace
