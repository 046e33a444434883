// The settings hand-over point of the drawing in the real host: a POINT at (3.1, 3.1, 3.1) on the
// layer "VEXARO" whose "DUV" data hold pairs of a setting name and its value. Each value is taken
// only inside its range and stored at once, every value taken or refused is logged, the point is
// erased; cooling leaves it.
#include <cmath>
#include <string>

#include "HzEntryFixture.h"
#include "arx/arx.h"
#include "netframework/vxDbXDataFiler.h"
#include "netframework/vxResbufList.h"

namespace {

using C = CHzKonfiguration;

class HzHandOverTest : public HzEntryFixture {
 protected:
  void SetUp() override {
    HzEntryFixture::SetUp();
    if (HasFatalFailure()) return;
    cad = CadInterface::Get();
    ASSERT_NE(cad, nullptr);
  }

  // The point with the pairs of `fill` (after the application name).
  CString addPoint(const std::function<void(vxResbufList&)>& fill) {
    AcDbLayerTable* layers = nullptr;
    EXPECT_EQ(HostBridgeInterface::curDb()->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
    if (!layers->has(L"VEXARO")) {
      auto* record = new AcDbLayerTableRecord;
      record->setName(L"VEXARO");
      layers->add(record);
      record->close();
    }
    layers->close();
    auto* p = new AcDbPoint(AcGePoint3d(3.1, 3.1, 3.1));
    p->setLayer(L"VEXARO");
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, HostBridgeInterface::curDb()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, p), Acad::eOk);
    p->close();
    ms->close();
    const CString handle(id.handle().ascii().c_str());
    EXPECT_TRUE(cad->registerAppName(L"DUV"));
    vxResbufList data;
    data.AddString(kXdAppName, L"DUV");
    fill(data);
    EXPECT_TRUE(cad->setXData(handle, data));
    return handle;
  }

  static void Real(vxResbufList& d, const wchar_t* name, double v) {
    d.AddString(kXdText, name);
    d.AddDouble(kXdReal, v);
  }
  static void Short(vxResbufList& d, const wchar_t* name, short v) {
    d.AddString(kXdText, name);
    d.AddShort(kXdShort, v);
  }
  static void Long(vxResbufList& d, const wchar_t* name, int32_t v) {
    d.AddString(kXdText, name);
    d.AddLong(kXdLong, v);
  }
  static void Text(vxResbufList& d, const wchar_t* name, const CString& v) {
    d.AddString(kXdText, name);
    d.AddString(kXdText, v);
  }
};

// The pairs as a table: lists emptied and appended, the search radius taken only above 0 and in
// single precision, losses as 32-bit numbers taken whole (70000 stays 70000) and refused outside
// 0 to 100000 Pa, the later of "HK2RAUT" and "HK2RAUTMIN" winning, values of the wrong group, not
// finite or out of range refused and logged, unknown and very long names refused; the lists
// stored, the point erased, and a load of the saved and reopened drawing still has the values.
TEST_F(HzHandOverTest, PairsTakenInTheirRangesAndThePointErased) {
  initialise();
  const CString longName(L'N', 1000);
  const CString handle = addPoint([&](vxResbufList& d) {
    Text(d, L"HK2R", L"Alt;A;1");
    Text(d, L"HK2R", L"TV;Hersteller;Typ A");
    Text(d, L"HK2R1", L"TV;Hersteller;Typ B");
    Text(d, L"RLV", L"RV;Hersteller;R1");
    Text(d, L"STRANG", L"S1;S2;;S4");
    Real(d, L"SUCHRADIUS", 0.0);
    Real(d, L"SUCHRADIUS", -5.0);
    Real(d, L"SUCHRADIUS", 2.1);
    Real(d, L"SUCHRADIUS", 2000.0);
    Real(d, L"SUCHRADIUS", std::nan(""));
    Text(d, L"LFAKTOR", L"doppelt");
    Real(d, L"HFAKTOR", 0.0005);
    Real(d, L"LFAKTOR", 1.1);
    Long(d, L"HK2RDPMAX", 40000);
    Long(d, L"HK2RDPMIN", 70000);
    Long(d, L"HK2RDPMIN", 200000);
    Short(d, L"HK2RDPMIN", -3);
    Real(d, L"HK2RAUT", 0.25);
    Real(d, L"HK2RAUTMIN", 0.35);
    Short(d, L"RLVOFFEN", 1);
    Long(d, L"ALLEBAUTEILE", 100000);
    Text(d, L"ROHRDEFAULT", L"Normrohre#Heizung#NORM_ST#Stahlrohr#NORMROHR");
    Real(d, L"suchradius", 3.0);
    Real(d, longName, 4.0);
  });
  C c;
  c.load();
  EXPECT_FALSE(cad->isValidObject(handle));

  EXPECT_EQ(JoinStringList(c.globalThermostaticValves), L"TV;Hersteller;Typ A;TV;Hersteller;Typ B");
  EXPECT_EQ(JoinStringList(c.globalReturnValves), L"RV;Hersteller;R1");
  EXPECT_EQ(JoinStringList(c.strandNames), L"S1;S2");
  EXPECT_EQ(c.searchRadius, 2.0999999046325684);
  EXPECT_EQ(c.lengthFactor, static_cast<double>(1.1f));
  EXPECT_EQ(c.heightFactor, 1.0);
  EXPECT_EQ(c.thkvDpMax, 40000);
  EXPECT_EQ(c.thkvDpMin, 70000);
  EXPECT_EQ(c.thkvAuthorityMin, 0.35);
  EXPECT_EQ(c.rlvOpen, 1);
  EXPECT_EQ(c.captureAllComponents, 1);
  EXPECT_EQ(c.defaultRigidPipeSystem, L"Normrohre#Heizung#NORM_ST#Stahlrohr#NORMROHR");
  EXPECT_EQ(doubleVar(L"HZ_SUCHRADIUS"), 2.0999999046325684);
  EXPECT_EQ(intVar(L"HZ_THKVDPMIN"), 70000);
  EXPECT_EQ(intVar(L"HZ_RLVOPEN"), 1);
  EXPECT_EQ(textVar(L"HZ_BEZ_STRAENGE"), L"S1;S2");
  EXPECT_EQ(textVar(L"HZ_GLOBAL_THKV"), L"TV;Hersteller;Typ A;TV;Hersteller;Typ B");

  const struct {
    const wchar_t* line;
  } logged[] = {
      {L"Übergabe \"SUCHRADIUS\" = 0 abgelehnt"},
      {L"Übergabe \"SUCHRADIUS\" = -5 abgelehnt"},
      {L"Übergabe \"SUCHRADIUS\" = 2.1000000000000001 übernommen"},
      {L"Übergabe \"SUCHRADIUS\" = 2000 abgelehnt"},
      {L"Übergabe \"SUCHRADIUS\" = nan abgelehnt (nicht endlich)"},
      {L"Übergabe \"LFAKTOR\" = \"doppelt\" abgelehnt (keine Zahl)"},
      {L"Übergabe \"HFAKTOR\" = 0.00050000000000000001 abgelehnt"},
      {L"Übergabe \"HK2RDPMAX\" = 40000 übernommen"},
      {L"Übergabe \"HK2RDPMIN\" = 200000 abgelehnt"},
      {L"Übergabe \"HK2RDPMIN\" = -3 abgelehnt"},
      {L"Übergabe \"ALLEBAUTEILE\" = 100000 abgelehnt (keine 16-Bit-Ganzzahl)"},
      {L"Übergabe \"suchradius\" = 3 abgelehnt (unbekannter Name)"},
      {L"Übergabe \"NNNNNNNNNN"},
  };
  for (const auto& l : logged) EXPECT_TRUE(logHas(l.line)) << CString(l.line).ToUtf8();

  // Consumed: a later load reads the stored variables; the saved drawing keeps them.
  ASSERT_TRUE(saveAndReopen("handover.dxf"));
  cad = CadInterface::Get();
  C again;
  again.load();
  EXPECT_EQ(again.searchRadius, 2.0999999046325684);
  EXPECT_EQ(again.thkvDpMax, 40000);
  EXPECT_EQ(JoinStringList(again.globalThermostaticValves), L"TV;Hersteller;Typ A;TV;Hersteller;Typ B");
  EXPECT_EQ(JoinStringList(again.strandNames), L"S1;S2");
}

// In cooling the point stays and nothing is taken; a point whose data break off after a name that
// is no text keeps the pairs before it.
TEST_F(HzHandOverTest, CoolingLeavesThePointAndBrokenDataKeepTheEarlierPairs) {
  initialise();
  const CString handle = addPoint([](vxResbufList& d) {
    Real(d, L"SUCHRADIUS", 5.0);
    d.AddShort(kXdShort, 7);
    Real(d, L"LFAKTOR", 2.0);
  });
  SetHzNetKind(1);
  C cooling;
  cooling.load();
  EXPECT_FALSE(cooling.takeOverHandedSettings());
  EXPECT_TRUE(cad->isValidObject(handle));
  EXPECT_EQ(cooling.searchRadius, 1.0);
  SetHzNetKind(0);
  C heating;
  heating.load();
  EXPECT_FALSE(cad->isValidObject(handle));
  EXPECT_EQ(heating.searchRadius, 5.0);
  EXPECT_EQ(heating.lengthFactor, 1.0);
  EXPECT_TRUE(logHas(L"nach einem ungültigen Namen"));
}

}  // namespace
