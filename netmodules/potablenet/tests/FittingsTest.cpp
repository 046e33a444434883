// The house connection, sub-network inlet, tee, cross tee, fitting, wall plate and manifold in the
// real host: their technical data, values by standard worked by hand, the hand-over of zeta values
// to the sections, dimensions and texts, bad input, records and old blocks after saving, dialogs.
#include <gtest/gtest.h>

#include <functional>

#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "NetworkParts.h"
#include "PotableHostFixture.h"
#include "corebase/vxAttribute.h"
#include "netcommon/StListe.h"
#include "matdb/matdb.h"
#include "netframework/DrawingVariableList.h"
#include "netframework/model/BauteilFactory.h"
#include "netframework/vxNetTecManager.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/DoseDlg.h"
#include "netmodel/FittingDlgs.h"
#include "netmodel/FittingServices.h"
#include "netmodel/HausanschlussDlg.h"
#include "netmodel/TStueckDlg.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetContainer.h"
#include "potablenet/ModuleProfile.h"
#include "potablenet/Standards.h"
#include "potablenet/TypeCodes.h"
#include "potablenet/WaterProperties.h"
#include "sizing/ZetaReferenz.h"

namespace {

template <class T>
std::unique_ptr<T> Make(int type, const CString& id = CString()) {
  return std::unique_ptr<T>(
      dynamic_cast<T*>(CreateBauteilByType(GetBauteilFactoryMap(), static_cast<int16_t>(type), id)));
}

void AddConnections(vxNetBauteil& c, int n) {
  for (int i = 0; i < n; ++i) c.addAnschluss(new vxNetAnschluss);
}

void Link(vxNetBauteil& a, int ia, vxNetBauteil& b, int ib) {
  a.setConnectedBauteil(ia, &b);
  b.setConnectedBauteil(ib, &a);
}

// A neighbour with one dimension entry for every component it is linked with.
class DimPart : public TestPart {
 public:
  explicit DimPart(int dn = 0, double di = 0.0, int32_t type = BT_ROHR) : TestPart(type) {
    own.DN = dn;
    own.armatur = dn;
    own.di = di;
    own.da = di + 2.0;
    AddConnections(*this, 2);
  }
  bool isRohr() const override { return m_typeCode == BT_ROHR; }
  SDim* getConnectionDimension(vxNetBauteil* asker) override { return findAnschlussIndex(asker) < 0 ? nullptr : &own; }
  SDim own;
};

// A branch point with a pipe in its own section at each connection: pipes[i] at connection i.
struct Branch {
  TestNet net;
  std::vector<std::unique_ptr<DimPart>> pipes;
  std::vector<vxNetTeilstrecke*> sections;

  void build(vxNetBauteil& centre, std::initializer_list<int> dns, std::initializer_list<int> directions) {
    int i = 0;
    for (int dn : dns) {
      pipes.push_back(std::make_unique<DimPart>(dn, dn + 1.0));
      DimPart& p = *pipes.back();
      if (centre.getAnschlussCount() <= i) centre.addAnschluss(new vxNetAnschluss);
      Link(centre, i, p, 0);
      vxNetTeilstrecke* s = net.section({&p});
      s->getDimension().DN = dn;
      p.setOwner(s);
      sections.push_back(s);
      ++i;
    }
    i = 0;
    for (int d : directions) centre.getAnschlussAt(i++)->flowDirection = d;
    centre.assignDimension();
  }
  float zetaAt(int i) const { return sections[static_cast<size_t>(i)]->getExtraZeta(); }
};

// A dividing tee, owned by the section at 0: the run enters at DN 25 (0) and leaves at DN 32 (2),
// the branch leaves at DN 20 (1).
struct DividingTee {
  std::unique_ptr<TwTStueck> tee = Make<TwTStueck>(BT_TSTUECK);
  Branch t;

  DividingTee() {
    tee->setDefaults();
    t.build(*tee, {25, 20, 32}, {0, 1, 1});
    tee->setOwner(t.sections[0]);
  }
  ~DividingTee() { tee->setOwner(nullptr); }
};

void SetBytes(vxResbufList& list, const std::vector<unsigned char>& bytes) {
  list.AddString(kXdAppName, L"Vexaro_1988");
  for (size_t at = 0; at < bytes.size(); at += 127) {
    const size_t n = std::min<size_t>(127, bytes.size() - at);
    list.AddBinary(kXdBinary, bytes.data() + at, static_cast<short>(n));
  }
}

void AppendFloat(std::vector<unsigned char>& bytes, float v) {
  uint32_t bits = 0;
  std::memcpy(&bits, &v, 4);
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(bits >> (8 * i)));
}
void AppendInt(std::vector<unsigned char>& bytes, int32_t v) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(static_cast<uint32_t>(v) >> (8 * i)));
}

CString TextOf(CWnd& dlg, int id) {
  CString s;
  dlg.GetDlgItemText(id, s);
  return s;
}

bool Enabled(CWnd& dlg, int id) { return dlg.GetDlgItem(id) && dlg.GetDlgItem(id)->IsWindowEnabled(); }

}  // namespace

class FittingsTest : public EmptyDrawingFixture {
 protected:
  void SetUp() override {
    EmptyDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    initialise();
    const std::filesystem::path support = tempDir() / "support";
    std::filesystem::create_directories(support);
    std::ofstream tec(support / "1988.tec");
    tec << "#HER Test\n"
           "#NUM 1\n#BEZ HA mit Zaehler\n#TYP Hausanschluss\n#STP HAE\n#BLK H1_*\n#PVS 4\n#END\n"
           "#NUM 2\n#BEZ HA mit Druckverlust\n#TYP Hausanschluss\n#BLK H2_*\n#ZTA 0\n#DPP 5\n#END\n"
           "#NUM 3\n#BEZ Strangeingang\n#TYP Strangeingang\n#BLK S_*\n#PVS 3.5\n#HOE 2.5\n#END\n"
           "#NUM 4\n#BEZ T-Stueck\n#TYP T-Stück\n#BLK T_*\n#AAT 2.5\n#GAV 0\n#ADV abc\n#END\n"
           "#NUM 5\n#BEZ Bogen 90\n#TYP Formstück\n#STP W90\n#BLK F_*\n#END\n"
           "#NUM 6\n#BEZ Widerstand\n#TYP Formstück\n#STP RESISTANCE\n#BLK R_*\n#DPP 5\n#DMW 1\n#END\n"
           "#NUM 7\n#BEZ Verteiler\n#TYP Verteiler\n#BLK V_*\n#END\n";
    tec.close();
    vxNetTecManager::Setup setup;
    setup.supportFolder = AfxWindowsPath(support.string() + "/");
    setup.dataFolder = AfxWindowsPath((tempDir() / "data").string() + "/");
    setup.netCode = L"TW";
    setup.typeFromName = GetBauteilTypeFromName;
    SetTecManager(std::make_unique<vxNetTecManager>(setup));
    RenewNetContainer();
  }
  void TearDown() override {
    DeleteNetContainer();
    SetTecManager(nullptr);
    EmptyDrawingFixture::TearDown();
  }
  vxNetTecData* record(const wchar_t* number) { return GetTecManager()->findTecDataInFile(L"1988", number); }
  void useStandard(int standard) { settings().calculationStandard = standard; }
  int reportCount() const { return static_cast<int>(GetCurrentNetReports()->GetSize()); }

  // A tee on a fresh line whose connection record holds the values after its application name,
  // loaded; the reports it made are those from `before` on.
  std::unique_ptr<TwTStueck> teeWithConnectionRecord(const std::function<void(vxResbufList&)>& values, CString& handle,
                                                     INT_PTR& before) {
    handle = appendLine();
    vxResbufList record;
    record.AddString(kXdAppName, GetXDataAppName(Vexaro::ftAnschluss));
    values(record);
    EXPECT_TRUE(cad->setXData(handle, record));
    auto tee = Make<TwTStueck>(BT_TSTUECK, handle);
    tee->setDefaults();
    before = GetCurrentNetReports()->GetSize();
    vxFilerTypeArray kinds;
    kinds.Add(Vexaro::ftAnschluss);
    tee->loadXData(kinds);
    return tee;
  }

  CString appendLine() {
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, HostBridgeInterface::curDb()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0));
    EXPECT_EQ(ms->appendAcDbEntity(id, line), Acad::eOk);
    line->close();
    ms->close();
    return CString(id.handle().ascii().c_str());
  }
  // A reference of the block "FREMD_T" (a tee of another library) at the point; its handle.
  CString insertForeignTee(const AcGePoint3d& at) {
    AcDbDatabase* db = HostBridgeInterface::curDb();
    AcDbBlockTable* bt = nullptr;
    EXPECT_EQ(db->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId block;
    if (bt->getAt(L"FREMD_T", block) != Acad::eOk) {
      auto* record = new AcDbBlockTableRecord;
      record->setName(L"FREMD_T");
      bt->add(block, record);
      record->close();
    }
    bt->close();
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    auto* ref = new AcDbBlockReference(at, block);
    EXPECT_EQ(ms->appendAcDbEntity(id, ref), Acad::eOk);
    ref->close();
    ms->close();
    return CString(id.handle().ascii().c_str());
  }
  int reportsTitled(const wchar_t* title) const {
    int n = 0;
    vxReportUtil* list = GetCurrentNetReports();
    for (INT_PTR i = 0; list && i < list->GetSize(); ++i) n += list->GetAt(i)->title == title;
    return n;
  }
  // Writes an old block to a new element and reads it back after saving and reopening.
  template <class T>
  std::unique_ptr<T> fromOldBlock(int type, const std::vector<unsigned char>& bytes) {
    const CString handle = appendLine();
    vxResbufList list;
    SetBytes(list, bytes);
    EXPECT_TRUE(cad->setXData(handle, list));
    EXPECT_TRUE(saveAndReopen());
    auto back = Make<T>(type, handle);
    back->setDefaults();
    vxFilerTypeArray kinds;
    kinds.Add(Vexaro::ftBauteil);
    back->loadXData(kinds);
    return back;
  }
};

// ---- house connection

// Outlet pressure by subtype and reference, worked by hand: 400000 − 20000 − 65000 = 315000 Pa.
TEST_F(FittingsTest, HouseConnectionOutletPressure) {
  struct Case {
    int32_t subType;
    int32_t reference;
    double expected;  // Pa
  } const cases[] = {
      {TwHausanschluss::kOhneZaehler, 0, 400000.0},      {TwHausanschluss::kOhneZaehler, 1, 400000.0},
      {TwHausanschluss::kMitZaehler, 0, 315000.0},       {TwHausanschluss::kMitZaehler, 1, 400000.0},
      {TwHausanschluss::kMitDruckminderer, 0, 315000.0}, {TwHausanschluss::kMitDruckminderer, 1, 400000.0},
  };
  for (const Case& c : cases) {
    auto house = Make<TwHausanschluss>(BT_HAUSANSCHLUSS);
    house->setDefaults();
    house->setSubType(c.subType);
    house->druckbezug = c.reference;
    house->setOutletPressure(400000.0);
    EXPECT_DOUBLE_EQ(house->getOutletPressure(), c.expected) << c.subType << "/" << c.reference;
    EXPECT_DOUBLE_EQ(house->getFlowPressure(), c.expected);
    EXPECT_DOUBLE_EQ(house->getSetOutletPressure(), 400000.0);
  }
}

// "#STP HAE" and "#PVS 4" (bar); "#ZTA 0" then "#DPP 5" (mbar) switch to pressure-loss mode.
TEST_F(FittingsTest, HouseConnectionTechnicalDataAndCalculate) {
  auto meter = Make<TwHausanschluss>(BT_HAUSANSCHLUSS);
  meter->setDefaults();
  meter->setTecData(record(L"1"));
  EXPECT_EQ(meter->getSubType(), TwHausanschluss::kMitZaehler);
  EXPECT_FLOAT_EQ(meter->versorgungsdruck, 400000.0f);
  EXPECT_FLOAT_EQ(meter->leitungsverlust, 20000.0f);
  EXPECT_FLOAT_EQ(meter->zaehlerverlust, 65000.0f);
  EXPECT_DOUBLE_EQ(meter->getOutletPressure(), 315000.0);

  auto loss = Make<TwHausanschluss>(BT_HAUSANSCHLUSS);
  loss->setDefaults();
  loss->setTecData(record(L"2"));
  EXPECT_EQ(loss->getSubType(), TwHausanschluss::kOhneZaehler);
  EXPECT_EQ(loss->modus, 1);
  EXPECT_FLOAT_EQ(loss->druckverlust, 500.0f);
  EXPECT_EQ(loss->calculate(), 99);
  EXPECT_FLOAT_EQ(loss->getDruckverlust().apparatusLoss1, 500.0f);
  EXPECT_FLOAT_EQ(loss->getDruckverlust().zeta, 0.0f);

  vxAttribute info;
  info.key = L"PINFO";
  ASSERT_TRUE(meter->fillLabelAttribute(info));
  EXPECT_EQ(info.text, L"Mindestversorgungsdruck an Anbohrschelle");
  meter->druckbezug = 1;
  ASSERT_TRUE(meter->fillLabelAttribute(info));
  EXPECT_EQ(info.text, L"Mindestversorgungsdruck nach Hauswasserzähler");
  vxAttribute name;
  name.key = L"VX_PW_SYSTEM_NAME";
  ASSERT_TRUE(meter->fillLabelAttribute(name));
  EXPECT_EQ(name.text, L"Unbenannte Anlage");
}

// Scripted: 5 mbar is refused with the unit named, the edit keeps the focus; 4 bar is taken.
TEST_F(FittingsTest, HouseConnectionDialogRefusesALowPressure) {
  auto house = Make<TwHausanschluss>(BT_HAUSANSCHLUSS);
  house->setDefaults();
  house->setTecData(record(L"1"));
  house->setOutletPressure(500.0);  // 5 mbar: plainly entered in the wrong unit
  driver.ExpectDialog(CHausanschlussDlg::IDD)
      .Do([](CWnd& dlg) {
        EXPECT_TRUE(Enabled(dlg, CHausanschlussDlg::IDC_BEZUG_ZAEHLER));  // with a meter
        EXPECT_TRUE(Enabled(dlg, CHausanschlussDlg::IDC_LEITUNGSVERLUST));
        EXPECT_TRUE(Enabled(dlg, CHausanschlussDlg::IDC_ZETA));
        EXPECT_FALSE(Enabled(dlg, CHausanschlussDlg::IDC_DRUCKVERLUST));
        EXPECT_FALSE(dlg.GetDlgItem(CHausanschlussDlg::IDC_HOEHE)->IsWindowVisible());
      })
      .Press(IDOK)
      .Answer(IDOK, L"Versorgungsdruck bitte in")
      .Do([](CWnd& dlg) { EXPECT_TRUE(dlg.IsWindowVisible()); })  // still open
      .Check(CHausanschlussDlg::IDC_MODUS_DRUCKVERLUST)
      .Do([](CWnd& dlg) {
        EXPECT_FALSE(Enabled(dlg, CHausanschlussDlg::IDC_ZETA));
        EXPECT_TRUE(Enabled(dlg, CHausanschlussDlg::IDC_DRUCKVERLUST));
      })
      .Check(CHausanschlussDlg::IDC_BEZUG_ZAEHLER)
      .Do([](CWnd& dlg) { EXPECT_FALSE(Enabled(dlg, CHausanschlussDlg::IDC_LEITUNGSVERLUST)); })
      .SetText(CHausanschlussDlg::IDC_VERSORGUNGSDRUCK, L"4000")  // hPa, the setting's unit
      .SetText(CHausanschlussDlg::IDC_SYSTEMNAME, L"Haus A")
      .Press(IDOK);
  EXPECT_EQ(house->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_FLOAT_EQ(house->versorgungsdruck, 400000.0f);
  EXPECT_EQ(house->modus, 1);
  EXPECT_EQ(house->druckbezug, 1);
  EXPECT_EQ(house->getAnlagenName(), L"Haus A");
}

// A stored negative supply pressure fails the dialog's check on every change of the system name;
// filling the controls again sets that name, so its handler must not come back into itself.
TEST_F(FittingsTest, HouseConnectionDialogWithANegativePressureEnds) {
  auto house = Make<TwHausanschluss>(BT_HAUSANSCHLUSS);
  house->setDefaults();
  house->setTecData(record(L"1"));
  house->setOutletPressure(-5000.0);
  CBatchDriver batch;
  CUserInteractionDriverScope scope(batch);
  EXPECT_NE(house->showPropertiesDialog(nullptr), IDOK);
  EXPECT_FLOAT_EQ(house->versorgungsdruck, -5000.0f);  // nothing taken from a cancelled dialog
}

// A connection record without its version group (only the application name) is not read, and is
// not kept silently: a warning names the element and the record.
TEST_F(FittingsTest, RecordWithoutItsVersionIsReported) {
  CString handle;
  INT_PTR before = 0;
  auto tee = teeWithConnectionRecord(
      [](vxResbufList& list) { list.AddString(kXdText, L"DN 20"); },  // a value, but no version group
      handle, before);
  vxReportUtil& reports = *GetCurrentNetReports();
  ASSERT_EQ(reports.GetSize(), before + 1);
  EXPECT_EQ(reports[before]->component, tee.get());
  EXPECT_GE(reports[before]->text.Find(GetXDataAppName(Vexaro::ftAnschluss)), 0)
      << reports[before]->text.str().GetString();
}

// A connection record written without its version (DN 20, the set flag, the connections): its DN is
// read, a warning names the element and the record, and it is not taken as a newer record: the next
// save writes it whole, with the version and the DN the component then has.
TEST_F(FittingsTest, ConnectionRecordWithoutItsVersionKeepsItsDnAndIsWrittenAgain) {
  CString handle;
  INT_PTR before = 0;
  auto tee = teeWithConnectionRecord(
      [](vxResbufList& list) {
        list.AddLong(kXdLong, 20);
        list.AddShort(kXdShort, 1);
        list.AddLong(kXdLong, 0);
      },
      handle, before);
  EXPECT_EQ(tee->getDimension().DN, 20);
  EXPECT_TRUE(tee->getDimension().set);
  vxReportUtil& reports = *GetCurrentNetReports();
  ASSERT_EQ(reports.GetSize(), before + 1);
  EXPECT_EQ(reports[before]->component, tee.get());
  EXPECT_EQ(reports[before]->kind, 1);  // a warning: nothing of the record was lost
  EXPECT_GE(reports[before]->text.Find(L"VX_TW_ANS hat keine Versionsangabe"), 0)
      << reports[before]->text.str().GetString();
  EXPECT_LT(reports[before]->text.Find(L"aktuellerer"), 0);

  tee->getDimension().DN = 32;  // as the sizing sets it
  vxFilerTypeArray kinds;
  kinds.Add(Vexaro::ftAnschluss);
  ASSERT_TRUE(tee->saveXData(kinds));
  vxResbufList saved;
  ASSERT_TRUE(cad->getXData(handle, saved, GetXDataAppName(Vexaro::ftAnschluss)));
  vxDbXDataFiler filer(Vexaro::ftAnschluss, &saved);
  int32_t version = 0, dn = 0;
  ASSERT_TRUE(filer.readInt32(version));
  ASSERT_TRUE(filer.readInt32(dn));
  EXPECT_EQ(version, 7);
  EXPECT_EQ(dn, 32);
}

// ---- sub-network inlet

TEST_F(FittingsTest, InletTechnicalDataPressureModeAndNetworkStart) {
  auto inlet = Make<TwStrangeingang>(BT_STRANGEINGANG);
  inlet->setDefaults();
  EXPECT_TRUE(inlet->isDruckBerechnet());
  inlet->setTecData(record(L"3"));
  EXPECT_FLOAT_EQ(inlet->versorgungsdruck, 350000.0f);  // 3.5 bar
  EXPECT_FALSE(inlet->isDruckBerechnet());
  EXPECT_FLOAT_EQ(inlet->hoehe, 2.5f);
  inlet->prepareCalculation();
  EXPECT_FLOAT_EQ(inlet->versorgungsdruck, 350000.0f);  // given: kept
  EXPECT_EQ(inlet->queryValue(35, nullptr, 0), 0);

  inlet->druckmodus = 1;
  inlet->spitzendurchfluss = 0.002f;
  inlet->prepareCalculation();
  EXPECT_FLOAT_EQ(inlet->versorgungsdruck, 0.0f);  // calculated: cleared
  EXPECT_FLOAT_EQ(inlet->spitzendurchfluss, 0.0f);
  EXPECT_EQ(inlet->queryValue(35, nullptr, 0), 1);

  AddConnections(*inlet, 1);
  EXPECT_TRUE(inlet->isNetStart());
  AddConnections(*inlet, 1);
  EXPECT_FALSE(inlet->isNetStart());
}

// Under a US code the calculation keeps the design flow of the inlet's medium in m³/s.
TEST_F(FittingsTest, InletFlowsStayInCubicMetresPerSecond) {
  useStandard(kStdUpc2018);
  TestNet net;
  auto inlet = Make<TwStrangeingang>(BT_STRANGEINGANG);
  inlet->setDefaults();
  vxNetTeilstrecke* section = net.section({inlet.get()});
  section->setMedium(MEDIUM_KALT);
  inlet->setOwner(section);
  inlet->getDruckverlust().flow = 0.0015;
  EXPECT_EQ(inlet->calculate(), 99);
  EXPECT_FLOAT_EQ(inlet->spitzendurchfluss, 0.0015f);
  EXPECT_FLOAT_EQ(inlet->durchflussKalt, 0.0015f);
  vxAttribute q;
  q.key = L"QKW";
  ASSERT_TRUE(inlet->fillLabelAttribute(q));
  EXPECT_DOUBLE_EQ(q.dblValue, static_cast<double>(0.0015f));
  EXPECT_EQ(inlet->getLabelElementKey(), L"VX_PW_INLET_US");
  inlet->setOwner(nullptr);
}

// ---- tee

// Flow cases from the directions (1 leaves, 0 enters) of connections 0, 2 and the branch 1, and
// the sections that receive the DIN 1988-3 values (1.3, 0.3, 0.9, 0.3, 1.5, 3.0 as floats).
TEST_F(FittingsTest, TeeHandsItsZetaToTheSectionsByFlowCase) {
  useStandard(kStdDin1988_3);
  struct Case {
    const char* what;
    int d0, d1, d2;
    TeeFlowCase flowCase;
    float z0, z1, z2;  // what the sections at connections 0, 1, 2 receive; -1 nothing
  } const cases[] = {
      {"dividing, flow leaves at 2", 0, 1, 1, TeeFlowCase::kDividing, -1.0f, 1.3f, 0.3f},
      {"dividing, flow leaves at 0", 1, 1, 0, TeeFlowCase::kDividing, 0.3f, 1.3f, -1.0f},
      {"combining, flow enters at 0", 0, 0, 1, TeeFlowCase::kCombining, 0.3f, 0.9f, -1.0f},
      {"combining, flow enters at 2", 1, 0, 0, TeeFlowCase::kCombining, -1.0f, 0.9f, 0.3f},
      {"dividing counterflow", 1, 0, 1, TeeFlowCase::kDividingCounter, 1.5f, -1.0f, 1.5f},
      {"combining counterflow", 0, 1, 0, TeeFlowCase::kCombiningCounter, 3.0f, -1.0f, 3.0f},
      {"branch direction 2", 0, 2, 1, TeeFlowCase::kUnknown, -1.0f, -1.0f, -1.0f},
      {"branch direction not set", 0, -1, 1, TeeFlowCase::kUnknown, -1.0f, -1.0f, -1.0f},
  };
  for (const Case& c : cases) {
    auto tee = Make<TwTStueck>(BT_TSTUECK);
    tee->setDefaults();
    Branch b;
    b.build(*tee, {25, 20, 25}, {c.d0, c.d1, c.d2});
    for (vxNetTeilstrecke* s : b.sections) s->setExtraZeta(-1.0f);
    EXPECT_EQ(GetTeeFlowCase(*tee), c.flowCase) << c.what;
    tee->prepareCalculation();
    EXPECT_FLOAT_EQ(b.zetaAt(0), c.z0) << c.what;
    EXPECT_FLOAT_EQ(b.zetaAt(1), c.z1) << c.what;
    EXPECT_FLOAT_EQ(b.zetaAt(2), c.z2) << c.what;
    EXPECT_FALSE(std::isnan(tee->zetaDisjunctBranch.getZeta())) << c.what;
  }
}

// A tee drawn at (1000, 1000) with its run west to east and its branch to the north, the flow
// entering in the west and leaving at the other two, under DIN 1988-3 (branch 1.3, transit 0.3):
// whatever order the block lists its connections in, the branch section gets 1.3 and the eastern run
// 0.3, the western inlet nothing. Where the order is not the usual one (branch second), one hint
// names the tee.
TEST_F(FittingsTest, TeeFindsItsBranchFromTheDrawingInEveryOrder) {
  useStandard(kStdDin1988_3);
  const vxBasePoint3d west{950, 1000, 0}, north{1000, 1050, 0}, east{1050, 1000, 0};
  const int orders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  for (const auto& order : orders) {
    // order[k]: the block's connection at the west, north and east point.
    const CString handle = insertForeignTee(AcGePoint3d(1000, 1000, 0));
    auto tee = Make<TwTStueck>(BT_TSTUECK, handle);
    tee->setDefaults();
    int directions[3] = {};
    directions[order[0]] = 0;
    directions[order[1]] = 1;
    directions[order[2]] = 1;
    Branch b;
    b.build(*tee, {25, 25, 25}, {directions[0], directions[1], directions[2]});
    const vxBasePoint3d at[3] = {west, north, east};
    for (int k = 0; k < 3; ++k) tee->getAnschlussAt(order[k])->position = at[k];
    for (vxNetTeilstrecke* s : b.sections) s->setExtraZeta(-1.0f);
    const int hints = reportsTitled(L"T-Stück: Abzweig aus der Geometrie bestimmt");
    tee->prepareCalculation();
    const std::string what = std::to_string(order[0]) + std::to_string(order[1]) + std::to_string(order[2]);
    EXPECT_EQ(tee->getRoles().branch, order[1]) << what;
    EXPECT_EQ(GetTeeFlowCase(*tee), TeeFlowCase::kDividing) << what;
    EXPECT_FLOAT_EQ(b.zetaAt(order[0]), -1.0f) << what;
    EXPECT_FLOAT_EQ(b.zetaAt(order[1]), 1.3f) << what;
    EXPECT_FLOAT_EQ(b.zetaAt(order[2]), 0.3f) << what;
    EXPECT_EQ(reportsTitled(L"T-Stück: Abzweig aus der Geometrie bestimmt") - hints, order[1] == 1 ? 0 : 1) << what;
  }
}

// Geometry that names no branch: three collinear connections, two run directions 10° off opposite,
// a connection on the insertion point. The block's order stays (branch = connection 2) with a
// warning; a tee of two or four connections reports and gives a finite result.
TEST_F(FittingsTest, TeeWithUnclearGeometryKeepsTheBlocksOrder) {
  useStandard(kStdDin1988_3);
  const double off = 50.0 * std::tan(10.0 * 3.14159265358979323846 / 180.0);
  const struct {
    const char* what;
    vxBasePoint3d p[3];
  } cases[] = {
      {"collinear", {{950, 1000, 0}, {1100, 1000, 0}, {1050, 1000, 0}}},
      {"10 degrees off", {{950, 1000, 0}, {1000, 1050, 0}, {1050, 1000 + off, 0}}},
      {"on the insertion point", {{950, 1000, 0}, {1000, 1000, 0}, {1050, 1000, 0}}},
  };
  for (const auto& c : cases) {
    auto tee = Make<TwTStueck>(BT_TSTUECK, insertForeignTee(AcGePoint3d(1000, 1000, 0)));
    tee->setDefaults();
    Branch b;
    b.build(*tee, {25, 20, 25}, {0, 1, 1});
    for (int k = 0; k < 3; ++k) tee->getAnschlussAt(k)->position = c.p[k];
    const int warnings = reportsTitled(L"T-Stück: Abzweig nicht aus der Geometrie bestimmbar");
    tee->prepareCalculation();
    EXPECT_EQ(tee->getRoles().branch, 1) << c.what;
    EXPECT_FLOAT_EQ(b.zetaAt(1), 1.3f) << c.what;
    EXPECT_EQ(reportsTitled(L"T-Stück: Abzweig nicht aus der Geometrie bestimmbar") - warnings, 1) << c.what;
  }
  // The pure geometry: the one opposite pair names the branch, a second pair or none names none.
  EXPECT_EQ(TeeBranchByGeometry({0, 0, 0}, {{-1, 0, 0}, {1, 0, 0}, {0, 1, 0}}), 2);
  EXPECT_EQ(TeeBranchByGeometry({0, 0, 0}, {{0, 0, 5}, {1, 0, 0}, {0, 0, -3}}), 1);
  EXPECT_EQ(TeeBranchByGeometry({0, 0, 0}, {{-1, 0, 0}, {1, 0, 0}, {2, 0, 0}}), -1);
  EXPECT_EQ(TeeBranchByGeometry({0, 0, 0}, {{-1, 0, 0}, {1e300, 0, 0}, {0, 1e300, 0}}), -1);  // overflows
  EXPECT_EQ(TeeBranchByGeometry({0, 0, 0}, {{-1, 0, 0}, {std::nan(""), 0, 0}, {0, 1, 0}}), -1);

  for (int n : {2, 4}) {
    auto tee = Make<TwTStueck>(BT_TSTUECK, insertForeignTee(AcGePoint3d(0, 0, 0)));
    tee->setDefaults();
    Branch b;
    if (n == 2)
      b.build(*tee, {25, 20}, {0, 1});
    else
      b.build(*tee, {25, 20, 25, 20}, {0, 1, 1, 1});
    const int before = reportsTitled(L"T-Stück: Anschlüsse");
    tee->prepareCalculation();
    EXPECT_EQ(reportsTitled(L"T-Stück: Anschlüsse") - before, 1) << n;
    EXPECT_TRUE(std::isfinite(tee->zetaDisjunctBranch.getZeta())) << n;
  }
}

// Values by standard: DIN 1988-3 the fixed values (as single-precision numbers held in doubles),
// NF DTU 60.11 none, an entry wins over both; a connection without neighbour assigns nothing.
TEST_F(FittingsTest, TeeValuesByStandardAndMissingConnection) {
  struct Case {
    int standard;
    double disjunctBranch, disjunctTransit, conjunctCounter;
  } const cases[] = {
      {kStdDin1988_3, 1.2999999523162842, 0.30000001192092896, 3.0},
      {kStdVewin, 1.2999999523162842, 0.30000001192092896, 3.0},
      {kStdNfDtu, 0.0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    useStandard(c.standard);
    auto tee = Make<TwTStueck>(BT_TSTUECK);
    tee->setDefaults();
    Branch b;
    b.build(*tee, {25, 20, 25}, {0, 1, 1});
    tee->determineZetaValues();
    EXPECT_DOUBLE_EQ(tee->zetaDisjunctBranch.getZeta(), c.disjunctBranch) << c.standard;
    EXPECT_DOUBLE_EQ(tee->zetaDisjunctTransit.getZeta(), c.disjunctTransit) << c.standard;
    EXPECT_DOUBLE_EQ(tee->zetaConjunctCounterflow.getZeta(), c.conjunctCounter) << c.standard;
    tee->zetaDisjunctBranch.setEingegeben(2.0);
    tee->determineZetaValues();
    EXPECT_DOUBLE_EQ(tee->zetaDisjunctBranch.getZeta(), 2.0) << c.standard;
    EXPECT_FLOAT_EQ(b.zetaAt(1), 2.0f) << c.standard;
  }

  useStandard(kStdDin1988_3);
  auto open = Make<TwTStueck>(BT_TSTUECK);
  open->setDefaults();
  Branch b;
  b.build(*open, {25, 20}, {0, 1});
  open->addAnschluss(new vxNetAnschluss);  // connection 2 without neighbour
  open->getAnschlussAt(2)->flowDirection = 1;
  for (vxNetTeilstrecke* s : b.sections) s->setExtraZeta(-1.0f);
  open->prepareCalculation();
  EXPECT_FLOAT_EQ(b.zetaAt(1), -1.0f);
  EXPECT_EQ(open->assignDimension(), -4);
}

// Technical data: "#AAT 2.5" entered, "#GAV 0" and a non-number enter nothing; "INL" is no
// subtype without "#STP".
TEST_F(FittingsTest, TeeTechnicalData) {
  auto tee = Make<TwTStueck>(BT_TSTUECK);
  tee->setDefaults();
  tee->setTecData(record(L"4"));
  EXPECT_TRUE(tee->zetaDisjunctBranch.isEingegeben());
  EXPECT_DOUBLE_EQ(tee->zetaDisjunctBranch.getZeta(), 2.5);
  EXPECT_DOUBLE_EQ(tee->zetaConjunctCounterflow.entered, -1.0);
  EXPECT_DOUBLE_EQ(tee->zetaConjunctTransit.entered, -1.0);
  EXPECT_EQ(tee->getSubType(), -1);
  EXPECT_EQ(tee->getLabelElementKey(), L"VX_PW_FITTING_TEE");
}

// Dimension texts and numbers: the larger run end first, the branch in the middle.
TEST_F(FittingsTest, TeeDimensionTexts) {
  struct Case {
    int dn0, dn1, dn2;
    const wchar_t* text;
    int32_t number;
  } const cases[] = {
      {32, 25, 40, L"DN 40x25x32", 40 * 100 + 25 * 10 + 32},
      {40, 25, 32, L"DN 40x25x32", 40 * 100 + 25 * 10 + 32},
      {25, 25, 25, L"DN 25", 900000 + 25},
      {20, 15, 20, L"DN 20x15x20", 20 * 100 + 15 * 10 + 20},
  };
  for (const Case& c : cases) {
    auto tee = Make<TwTStueck>(BT_TSTUECK);
    tee->setDefaults();
    Branch b;
    b.build(*tee, {c.dn0, c.dn1, c.dn2}, {0, 1, 1});
    CString text;
    EXPECT_EQ(tee->getDimensionText(text), c.number) << c.text;
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(GetListingValues(*tee), c.text);  // the network listing's column
    EXPECT_EQ(tee->getDimension().DN, std::max({c.dn0, c.dn1, c.dn2}));
    EXPECT_DOUBLE_EQ(tee->getDimension().innerDiameter, (std::max({c.dn0, c.dn1, c.dn2}) + 1.0) * 0.001);
  }
}

// Tees of DN 25x15x20 and DN 20x65x20 share the number 2670 and its article number; their
// lines stay apart because the dimension text is part of a line's identity. Equal tees merge.
TEST_F(FittingsTest, TeeLinesOfDifferentSizesNeverMerge) {
  StListeClass list;
  for (auto dns : {std::vector<int>{25, 15, 20}, std::vector<int>{20, 65, 20}, std::vector<int>{25, 15, 20}}) {
    auto tee = Make<TwTStueck>(BT_TSTUECK);
    tee->setDefaults();
    tee->setTecData(record(L"4"));
    Branch b;
    b.build(*tee, {dns[0], dns[1], dns[2]}, {0, 1, 1});
    ASSERT_TRUE(tee->addBillOfMaterials(list, nullptr, 1.0));
  }
  ASSERT_EQ(list.GetSize(), 2);
  EXPECT_EQ(list[0]->articleKey, L"ZZ19002670");
  EXPECT_EQ(list[1]->articleKey, L"ZZ19002670");
  EXPECT_EQ(list[0]->dimensionText, L"DN 25x15x20");
  EXPECT_EQ(list[1]->dimensionText, L"DN 20x65x20");
  EXPECT_FLOAT_EQ(list[0]->quantity, 2.0f);
  EXPECT_FLOAT_EQ(list[1]->quantity, 1.0f);
}

// Tee, cross tee and fitting with article sets: the first set's articles are lines of the line
// list, the second set's of the material list, each of its quantity times factor and piece count
// (2 × 3); a hidden article gives none; a fitting's lines carry its identifier as text 1. No
// generic line then.
TEST_F(FittingsTest, ArticleSetLinesOfTeesAndFittings) {
  settings().catalogueKey = L"AQUAVIA";
  ASSERT_EQ(matdbSelectCatalog(L"AQUAVIA"), MATDB_OK);
  struct Case {
    int type;
    const wchar_t* record;
    const wchar_t* id;
    const wchar_t* text1;
  } const cases[] = {
      {BT_TSTUECK, L"4", L"1A", L""}, {BT_TSTUECKKREUZ, L"4", L"1B", L""}, {BT_FORMSTUECK, L"5", L"1C", L"1C"}};
  for (const Case& c : cases) {
    auto part = Make<vxNetBauteil>(c.type, c.id);
    part->setDefaults();
    part->setTecData(record(c.record));
    part->setPieceCount(3);
    part->getArtikelSet(0).Add(1.0f, matdbGetKeyHandle(L"AQV-T20"), 0);
    part->getArtikelSet(0).Add(4.0f, matdbGetKeyHandle(L"AQV-K20"), 0x1000);  // hidden
    part->getArtikelSet(1).Add(2.0f, matdbGetKeyHandle(L"AQV-U2016"), 0x1);   // an alternative
    StListeClass lines, material;
    ASSERT_TRUE(part->addBillOfMaterials(lines, &material, 2.0)) << c.type;
    ASSERT_EQ(lines.GetSize(), 1) << c.type;
    EXPECT_FLOAT_EQ(lines[0]->quantity, 6.0f) << c.type;
    EXPECT_EQ(lines[0]->unit, L"Stck") << c.type;
    EXPECT_EQ(lines[0]->manufacturer, c.text1) << c.type;
    EXPECT_EQ(lines[0]->catalog, L"AQUAVIA") << c.type;
    EXPECT_EQ(lines[0]->articleNumber, L"Press-T-Stück 20") << c.type;
    EXPECT_EQ(lines[0]->shortText, L"AQV-T20") << c.type;
    EXPECT_EQ(lines[0]->articleKey, L"Press-T-Stück 20_1") << c.type;
    ASSERT_EQ(material.GetSize(), 1) << c.type;
    EXPECT_FLOAT_EQ(material[0]->quantity, 12.0f) << c.type;
    EXPECT_EQ(material[0]->shortText, L"AQV-U2016") << c.type;
    EXPECT_EQ(material[0]->alternative, 1) << c.type;
  }
}

// A calculation run switches the material zeta tables on when the edition offers manufacturers'
// values and the settings ask for them, else off, so that tees and fittings of the network look
// their values up there.
TEST_F(FittingsTest, CalculationRunSwitchesTheMaterialZetaTables) {
  CMaterialZetaTabellen* tables = GetMaterialZetaTabellen();
  ASSERT_NE(tables, nullptr);
  struct Case {
    unsigned char edition;
    int setting;
    int mode;
  } const cases[] = {{1, 1, 1}, {1, 0, 0}, {0, 1, 0}};
  for (const Case& c : cases) {
    GetModuleProfile().manufacturerZeta = c.edition;
    settings().manufacturerZeta = c.setting;
    tables->setMode(2);
    GetNetContainer()->runCalculation();
    EXPECT_EQ(tables->getMode(), c.mode) << int(c.edition) << c.setting;
  }
  tables->setMode(0);
}

// Scripted: only the values of the tee's flow case can be edited; a typed value within 0.001 of
// the shown one stays a table value; a changed one comes back entered.
TEST_F(FittingsTest, TeeDialogEnablesTheValuesOfTheFlowCase) {
  useStandard(kStdDin1988_3);
  using D = CTStueckDlg;
  struct Case {
    const char* what;
    int d0, d1, d2;
    std::vector<UINT> enabled;
  } const cases[] = {
      {"dividing", 0, 1, 1, {D::IDC_DISJUNCT_BRANCH, D::IDC_DISJUNCT_TRANSIT}},
      {"combining", 0, 0, 1, {D::IDC_CONJUNCT_BRANCH, D::IDC_CONJUNCT_TRANSIT}},
      {"dividing counterflow", 1, 0, 1, {D::IDC_DISJUNCT_COUNTER}},
      {"combining counterflow", 0, 1, 0, {D::IDC_CONJUNCT_COUNTER}},
      {"branch direction 2", 0, 2, 1, {D::kEdits, D::kEdits + D::kValues}},
  };
  for (const Case& c : cases) {
    auto tee = Make<TwTStueck>(BT_TSTUECK);
    tee->setDefaults();
    Branch b;
    b.build(*tee, {25, 20, 25}, {c.d0, c.d1, c.d2});
    tee->prepareCalculation();
    const UINT typed = c.enabled.front();  // the first value of the case gets a new value
    const UINT kept = c.enabled.back();    // the last one (when another) the shown value + 0.0005
    driver.ExpectDialog(D::IDD)
        .Do([&c](CWnd& dlg) {
          for (UINT id : D::kEdits) {
            const bool expected = std::find(c.enabled.begin(), c.enabled.end(), id) != c.enabled.end();
            EXPECT_EQ(Enabled(dlg, static_cast<int>(id)), expected) << c.what << " " << id;
          }
          EXPECT_FALSE(Enabled(dlg, D::IDC_REF_BRANCH)) << c.what;
          EXPECT_EQ(TextOf(dlg, D::IDC_DISJUNCT_BRANCH), L"1.3") << c.what;
          EXPECT_EQ(TextOf(dlg, D::IDC_DISJUNCT_COUNTER), L"1.5") << c.what;
        })
        .SetText(static_cast<int>(typed), L"1.7")
        .Do([kept, typed](CWnd& dlg) {
          if (kept == typed) return;
          CString text;
          text.Format(L"%.4f", _wtof(TextOf(dlg, static_cast<int>(kept))) + 0.0005);
          dlg.SetDlgItemText(static_cast<int>(kept), text);
        })
        .Press(IDOK);
    EXPECT_EQ(tee->showPropertiesDialog(nullptr), IDOK) << c.what;
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
    for (int i = 0; i < D::kValues; ++i) {
      CZetaWert* values[] = {&tee->zetaDisjunctBranch,  &tee->zetaDisjunctTransit,     &tee->zetaConjunctBranch,
                             &tee->zetaConjunctTransit, &tee->zetaDisjunctCounterflow, &tee->zetaConjunctCounterflow};
      EXPECT_EQ(values[i]->isEingegeben(), D::kEdits[i] == typed) << c.what << " " << i;
      if (D::kEdits[i] == typed) {
        EXPECT_DOUBLE_EQ(values[i]->getZeta(), 1.7) << c.what;
      }
    }
  }
}

// A tee beside a non-pipe reports once, and goes on.
TEST_F(FittingsTest, TeeAtANonPipeReports) {
  auto tee = Make<TwTStueck>(BT_TSTUECK);
  tee->setDefaults();
  Branch b;
  b.build(*tee, {25, 20, 25}, {0, 1, 1});
  DimPart valve(20, 21.0, BT_ABSPERRVENTIL);
  Link(*tee, 1, valve, 0);
  const int before = reportCount();
  tee->prepareCalculation();
  EXPECT_EQ(reportCount(), before + 1);
}

// ---- flow directions and the third section

TEST_F(FittingsTest, FlowDirectionsAndThirdSection) {
  auto tee = Make<TwTStueck>(BT_TSTUECK);
  tee->setDefaults();
  Branch b;
  b.build(*tee, {25, 20, 25}, {-1, -1, -1});
  tee->setFlowDirections(b.sections[0], b.sections[1]);
  EXPECT_EQ(tee->getAnschlussAt(0)->flowDirection, 0);
  EXPECT_EQ(tee->getAnschlussAt(1)->flowDirection, 1);
  EXPECT_EQ(tee->getAnschlussAt(2)->flowDirection, -1);  // kept
  tee->setFlowDirections(b.sections[0], b.sections[2]);
  EXPECT_EQ(tee->getAnschlussAt(2)->flowDirection, 1);
  EXPECT_EQ(GetTeeFlowCase(*tee), TeeFlowCase::kDividing);
  EXPECT_EQ(tee->getThirdTeilstrecke(b.sections[0], b.sections[2]), b.sections[1]);
  EXPECT_EQ(tee->getThirdTeilstrecke(b.sections[1], b.sections[2]), b.sections[0]);
  EXPECT_EQ(tee->getThirdTeilstrecke(b.sections[1], b.sections[1]), b.sections[0]);
  DeleteNetContainer();  // without a network nothing changes
  tee->setFlowDirections(b.sections[2], b.sections[0]);
  EXPECT_EQ(tee->getAnschlussAt(2)->flowDirection, 1);
  RenewNetContainer();
}

// ---- cross tee

// The entry of connection 2 follows connection 0; the branch direction decides the hand-over; no
// counterflow values and, under a US code, no reference values.
TEST_F(FittingsTest, CrossTeeDimensionAndHandOver) {
  useStandard(kStdDin1988_3);
  auto cross = Make<TwTStueckKreuz>(BT_TSTUECKKREUZ);
  cross->setDefaults();
  Branch b;
  b.build(*cross, {32, 20, 25, 15}, {1, 1, 1, 1});  // both run ends leave
  CString text;
  cross->getDimensionText(text);
  EXPECT_EQ(text, L"DN 32x20x32");
  EXPECT_EQ(cross->getConnectionDimension(b.pipes[2].get())->DN, 32);
  for (vxNetTeilstrecke* s : b.sections) s->setExtraZeta(-1.0f);
  cross->prepareCalculation();
  EXPECT_FLOAT_EQ(b.zetaAt(1), 1.3f);  // branch leaves: dividing
  EXPECT_FLOAT_EQ(b.zetaAt(0), 0.3f);  // the first run end the flow leaves through
  EXPECT_FLOAT_EQ(b.zetaAt(2), -1.0f);

  cross->getAnschlussAt(1)->flowDirection = 3;  // neither: nothing handed over
  for (vxNetTeilstrecke* s : b.sections) s->setExtraZeta(-1.0f);
  cross->prepareCalculation();
  EXPECT_FLOAT_EQ(b.zetaAt(1), -1.0f);

  useStandard(kStdIpc2018);
  cross->determineZetaValues();
  EXPECT_DOUBLE_EQ(cross->zetaDisjunctBranch.getZeta(), 0.0);
  EXPECT_EQ(cross->getLabelElementKey(), L"VX_PW_FITTING_CROSS");
}

// ---- fitting

// The mode in effect by standard: US codes calculate a zeta fitting by reference length, the
// others a stored reference-length fitting by zeta; given losses and kvs values stand.
TEST_F(FittingsTest, FittingModesByStandard) {
  struct Case {
    int standard;
    int32_t stored, effective;
    int index;
  } const cases[] = {
      {kStdDin1988_300, TwFormstueck::kModeDefault, TwFormstueck::kModeZeta, 0},
      {kStdDin1988_300, TwFormstueck::kModeRefLength, TwFormstueck::kModeZeta, 0},
      {kStdDin1988_300, TwFormstueck::kModeKvs, TwFormstueck::kModeKvs, 2},
      {kStdUpc2015, TwFormstueck::kModeZeta, TwFormstueck::kModeRefLength, 3},
      {kStdUpc2015, TwFormstueck::kModeDefault, TwFormstueck::kModeRefLength, 3},
      {kStdUpc2015, TwFormstueck::kModeDruckverlust, TwFormstueck::kModeDruckverlust, 1},
  };
  for (const Case& c : cases) {
    useStandard(c.standard);
    auto fitting = Make<TwFormstueck>(BT_FORMSTUECK);
    fitting->setDefaults();
    fitting->mode = c.stored;
    EXPECT_EQ(fitting->getEffectiveMode(), c.effective) << c.standard << "/" << c.stored;
    EXPECT_EQ(fitting->getModeIndex(), c.index) << c.standard << "/" << c.stored;
  }
  CZetaWert none, entered;
  entered.setEingegeben(1.2);
  EXPECT_EQ(TwFormstueck::modeFromIndex(0, none, 0.0), TwFormstueck::kModeDefault);  // default by standard
  EXPECT_EQ(TwFormstueck::modeFromIndex(0, entered, 0.0), TwFormstueck::kModeZeta);
  EXPECT_EQ(TwFormstueck::modeFromIndex(3, none, 0.0), TwFormstueck::kModeDefault);
  EXPECT_EQ(TwFormstueck::modeFromIndex(3, none, 1.5), TwFormstueck::kModeRefLength);
}

// Elbows by standard (0.7 under DIN 1988-3, nothing under NF DTU 60.11); a given pressure loss;
// a kvs value worked by hand: 1 m³/h at 0.0002 m³/s (0.72 m³/h) of water at 10 °C
// (999.7 kg/m³) gives 100000 · 0.72² · 0.9997 ≈ 51824 Pa.
TEST_F(FittingsTest, FittingLossesByMode) {
  useStandard(kStdDin1988_3);
  auto elbow = Make<TwFormstueck>(BT_FORMSTUECK);
  elbow->setDefaults();
  elbow->setTecData(record(L"5"));
  EXPECT_TRUE(elbow->isBogen());
  EXPECT_EQ(elbow->getLabelElementKey(), L"VX_PW_FITTING_ELBOW");
  elbow->calculate();
  EXPECT_FLOAT_EQ(elbow->getDruckverlust().zeta, 0.7f);
  useStandard(kStdNfDtu);
  elbow->calculate();
  EXPECT_FLOAT_EQ(elbow->getDruckverlust().zeta, 0.0f);

  auto resistance = Make<TwFormstueck>(BT_FORMSTUECK);
  resistance->setDefaults();
  resistance->setTecData(record(L"6"));
  EXPECT_EQ(resistance->getSubType(), TwFormstueck::kWiderstand);
  EXPECT_EQ(resistance->mode, TwFormstueck::kModeDruckverlust);
  EXPECT_FLOAT_EQ(resistance->pressureLoss, 500.0f);
  EXPECT_TRUE(resistance->hasDiameterChange());
  resistance->calculate();
  EXPECT_FLOAT_EQ(resistance->getDruckverlust().apparatusLoss1, 500.0f);

  resistance->mode = TwFormstueck::kModeKvs;
  resistance->kvsValue = 1.0;
  resistance->getDruckverlust().flow = 0.0002;
  resistance->calculate();
  const double expected = 100000.0 * 0.72 * 0.72 * GetWasserDichte(283.15) / 1000.0;
  EXPECT_NEAR(resistance->getDruckverlust().apparatusLoss1, expected, 1.0);
  EXPECT_NEAR(expected, 51824.0, 60.0);
}

// A reducer between a DN 32 and a DN 20 section: in the DN 32 section it hands its zeta to the
// DN 20 one and keeps none; in the DN 20 section it keeps it.
TEST_F(FittingsTest, ReducerHandsItsZetaToTheSmallerSection) {
  useStandard(kStdDin1988_3);
  for (bool inLarger : {true, false}) {
    TestNet net;
    auto reducer = Make<TwFormstueck>(BT_FORMSTUECK);
    reducer->setDefaults();
    reducer->setSubType(TwFormstueck::kReduzierung);
    AddConnections(*reducer, 2);
    DimPart p32(32, 33.0), p20(20, 21.0);
    Link(*reducer, 0, p32, 1);
    Link(*reducer, 1, p20, 0);
    vxNetTeilstrecke* s32 = net.section({&p32});
    vxNetTeilstrecke* s20 = net.section({&p20});
    s32->getDimension().DN = 32;
    s20->getDimension().DN = 20;
    p32.setOwner(s32);
    p20.setOwner(s20);
    reducer->setOwner(inLarger ? s32 : s20);
    s20->setExtraZeta(-1.0f);
    reducer->determineZeta();
    if (inLarger) {
      EXPECT_FLOAT_EQ(s20->getExtraZeta(), 0.4f);
      EXPECT_FLOAT_EQ(reducer->getDruckverlust().zeta, 0.0f);
    } else {
      EXPECT_FLOAT_EQ(s20->getExtraZeta(), -1.0f);
      EXPECT_FLOAT_EQ(reducer->getDruckverlust().zeta, 0.4f);
    }
    reducer->setOwner(nullptr);
  }
}

// Dimension texts of the two entries.
TEST_F(FittingsTest, FittingDimensionTexts) {
  struct Case {
    int dn0, dn1;
    const wchar_t* text;
  } const cases[] = {{25, 25, L"DN 25"}, {32, 25, L"DN 32xDN 25"}, {0, 25, L"xDN 25"}, {0, 0, L""}};
  for (const Case& c : cases) {
    auto fitting = Make<TwFormstueck>(BT_FORMSTUECK);
    fitting->setDefaults();
    fitting->connectionDims[0].DN = c.dn0;
    fitting->connectionDims[1].DN = c.dn1;
    CString text = L"alt";
    EXPECT_EQ(fitting->getDimensionText(text), c.dn0);
    EXPECT_EQ(text, c.text);
  }
}

// Without a diameter change the fitting passes its neighbours' entries through; with both ends
// on one neighbour it reports the drawing fault and answers nothing instead of asking in a loop.
TEST_F(FittingsTest, FittingWithBothEndsOnOneNeighbour) {
  auto fitting = Make<TwFormstueck>(BT_FORMSTUECK);
  fitting->setDefaults();
  AddConnections(*fitting, 2);
  DimPart a(25, 26.0), b(20, 21.0);
  Link(*fitting, 0, a, 1);
  Link(*fitting, 1, b, 0);
  EXPECT_EQ(fitting->getConnectionDimension(&b)->DN, 25);  // what the other side offers
  EXPECT_EQ(fitting->getConnectionDimension(&a)->DN, 20);

  // Two fittings joined at both ends: each answers nothing for the other, once reported.
  auto other = Make<TwFormstueck>(BT_FORMSTUECK);
  other->setDefaults();
  AddConnections(*other, 2);
  Link(*fitting, 0, *other, 0);
  Link(*fitting, 1, *other, 1);
  const int before = reportCount();
  EXPECT_EQ(fitting->getConnectionDimension(other.get()), nullptr);
  EXPECT_EQ(reportCount(), before + 1);
  EXPECT_EQ(fitting->assignDimension(), 0);  // nothing offered, nothing taken, no loop
  EXPECT_EQ(other->assignDimension(), 0);
}

// ---- wall plate

// Under DIN 1988-3 the branch zeta is 4.5, the transit 0 and goes to the through-going section;
// connections of DN 15, 15 and 20 give the text 15x15x20 and DN 20 (the largest pipe).
TEST_F(FittingsTest, WallPlateZetaAndDimension) {
  useStandard(kStdDin1988_3);
  auto plate = Make<TwDose>(BT_DOSE);
  plate->setDefaults();
  EXPECT_TRUE(plate->hasDiameterChange());
  Branch b;
  b.build(*plate, {15, 15, 20}, {0, 1, 1});
  CString text;
  EXPECT_EQ(plate->getDimensionText(text), 15);
  EXPECT_EQ(text, L"15x15x20");
  EXPECT_EQ(plate->getDimension().DN, 20);
  plate->setOwner(b.sections[0]);
  b.sections[1]->setExtraZeta(-1.0f);
  EXPECT_EQ(plate->calculate(), 99);
  EXPECT_FLOAT_EQ(plate->getDruckverlust().zeta, 4.5f);
  EXPECT_FLOAT_EQ(b.zetaAt(1), 0.0f);  // the first neighbour's section that is not the plate's own
  plate->setOwner(nullptr);

  auto end = Make<TwDose>(BT_DOSE);
  end->setDefaults();
  Branch e;
  e.build(*end, {15, 15}, {0, 1});
  end->getDimensionText(text);
  EXPECT_EQ(text, L"15");
  end->calculate();
  EXPECT_FLOAT_EQ(end->getDruckverlust().zeta, 4.5f);
  end->zetaAbzweig.setEingegeben(2.0);
  end->calculate();
  EXPECT_FLOAT_EQ(end->getDruckverlust().zeta, 2.0f);
}

// ---- manifold

// Under DIN 1988-3 every section at the manifold but its own gets 0.5; an entry towards another
// manifold gets the manifold's inner diameter in millimetres like every other entry.
TEST_F(FittingsTest, ManifoldZetaAndEntries) {
  useStandard(kStdDin1988_3);
  auto manifold = Make<TwVerteiler>(BT_VERTEILER);
  manifold->setDefaults();
  Branch b;
  b.build(*manifold, {32, 20, 20}, {0, 1, 1});
  manifold->setOwner(b.sections[0]);
  for (vxNetTeilstrecke* s : b.sections) s->setExtraZeta(-1.0f);
  manifold->calculate();
  EXPECT_FLOAT_EQ(b.zetaAt(0), -1.0f);
  EXPECT_FLOAT_EQ(b.zetaAt(1), 0.5f);
  EXPECT_FLOAT_EQ(b.zetaAt(2), 0.5f);
  manifold->setOwner(nullptr);
  EXPECT_EQ(manifold->getDimension().DN, 32);  // from the inlet
  CString text;
  EXPECT_EQ(manifold->getDimensionText(text), 32);
  EXPECT_EQ(text, L"DN 32");

  auto other = Make<TwVerteiler>(BT_VERTEILER);
  other->setDefaults();
  AddConnections(*other, 1);
  manifold->addAnschluss(new vxNetAnschluss);
  Link(*manifold, 3, *other, 0);
  manifold->assignDimension();
  const SDim* towardsOther = manifold->getConnectionDimension(other.get());
  ASSERT_NE(towardsOther, nullptr);
  EXPECT_EQ(towardsOther->DN, 32);
  EXPECT_DOUBLE_EQ(towardsOther->di, 33.0);  // mm, as the inlet's entry
}

// ---- reference tables (DIN 1988-300 and SVGW W3)

// Both standards look the fittings' zeta values up in the reference family of the section's pipe
// table; these pipes have none, so the metal family serves ("RefZeta_Metall", its rows DN 12, 15,
// 20, 25, 32, 40, 50 ...). Each value below is read by hand from that family's row of the key at
// the DN the lookup asks for; the DNs are chosen so that a lookup at another DN gives another value.
TEST_F(FittingsTest, ReferenceTablesGiveEachLookupItsKeyAndDn) {
  for (int standard : {kStdDin1988_300, kStdSvgwW3}) {
    SCOPED_TRACE(standard);
    useStandard(standard);

    // Tee, run DN 25 at 0 and DN 32 at 2, branch DN 20: branch values at the branch DN, run values
    // at the DN of connection 2, the counterflow TG the larger of both run ends.
    DividingTee d;
    TwTStueck* tee = d.tee.get();
    const Branch& t = d.t;
    for (vxNetTeilstrecke* s : t.sections) s->setExtraZeta(-1.0f);
    tee->determineZetaValues();
    struct TeeValue {
      const char* what;
      const CZetaWert& value;
      double zeta;
    } const teeValues[] = {
        {"TA at DN 20 (25: 2.0, 32: 1.6)", tee->zetaDisjunctBranch, 1.2},
        {"TVA at DN 20 (32: 1.4)", tee->zetaConjunctBranch, 1.5},
        {"TVG at DN 20 (25: 1.8, 32: 1.3)", tee->zetaConjunctCounterflow, 2.0},
        {"TD at DN 32 (20, 25: 0.7)", tee->zetaDisjunctTransit, 0.5},
        {"TVD at DN 32 (20, 25: 2.8)", tee->zetaConjunctTransit, 2.6},
        {"TG the larger of DN 25 (0.3) and DN 32 (0.6)", tee->zetaDisjunctCounterflow, 0.6},
    };
    for (const TeeValue& v : teeValues) {
      EXPECT_NEAR(v.value.getZeta(), v.zeta, 1e-6) << v.what;
      EXPECT_EQ(v.value.source, CZetaWert::kReference) << v.what;
    }
    EXPECT_FLOAT_EQ(t.zetaAt(1), 1.2f);  // dividing: the branch section TA
    EXPECT_FLOAT_EQ(t.zetaAt(2), 0.5f);  // the run end the flow leaves through TD

    // Cross tee of DN 32, 20, 25, 15: every value at the cross's own DN 32.
    auto cross = Make<TwTStueckKreuz>(BT_TSTUECKKREUZ);
    cross->setDefaults();
    Branch c;
    c.build(*cross, {32, 20, 25, 15}, {1, 1, 1, 1});
    cross->setOwner(c.sections[0]);
    cross->determineZetaValues();
    EXPECT_EQ(cross->getDimension().DN, 32);
    EXPECT_NEAR(cross->zetaDisjunctBranch.getZeta(), 1.6, 1e-6);   // TA (20: 1.2)
    EXPECT_NEAR(cross->zetaConjunctBranch.getZeta(), 1.4, 1e-6);   // TVA (20: 1.5)
    EXPECT_NEAR(cross->zetaDisjunctTransit.getZeta(), 0.5, 1e-6);  // TD (20: 0.7)
    EXPECT_NEAR(cross->zetaConjunctTransit.getZeta(), 2.6, 1e-6);  // TVD (20: 2.8)
    cross->setOwner(nullptr);

    // Fittings: elbows at their own DN, a reducer at the smaller DN of both sections (handed to
    // the smaller section when it lies in the larger one), a coupling between equal DNs K.
    struct FittingCase {
      const char* what;
      int32_t subType;
      int dn0, dn1;
      int ownIndex;  // the pipe whose section holds the fitting
      float own;     // the fitting's own zeta
      float handed;  // what the section of pipe 1 receives (-1: nothing)
    } const fittings[] = {
        {"W90 at DN 25 (20: 1.0, 32: 1.6)", TwFormstueck::kBogen90, 25, 25, 0, 1.7f, -1.0f},
        {"W45 at DN 40 (32: 0.4)", TwFormstueck::kBogen45, 40, 40, 0, 0.3f, -1.0f},
        {"RED at DN 25 of 32/25, in the DN 32 section (32: 0.1)", TwFormstueck::kReduzierung, 32, 25, 0, 0.0f, 1.6f},
        {"RED at DN 25 of 32/25, in the DN 25 section", TwFormstueck::kReduzierung, 32, 25, 1, 1.6f, -1.0f},
        {"K at DN 32 (25: 0.6)", TwFormstueck::kKupplung, 32, 32, 0, 0.8f, -1.0f},
    };
    for (const FittingCase& f : fittings) {
      auto fitting = Make<TwFormstueck>(BT_FORMSTUECK);
      fitting->setDefaults();
      fitting->setSubType(f.subType);
      Branch b;
      b.build(*fitting, {f.dn0, f.dn1}, {0, 1});
      fitting->setOwner(b.sections[static_cast<size_t>(f.ownIndex)]);
      b.sections[1]->setExtraZeta(-1.0f);
      fitting->determineZeta();
      EXPECT_FLOAT_EQ(fitting->getDruckverlust().zeta, f.own) << f.what;
      EXPECT_FLOAT_EQ(b.zetaAt(1), f.handed) << f.what;
      fitting->setOwner(nullptr);
    }

    // Wall plates: at a run WSA at the plate's DN 20 (15: 3.5) and WSD at the through-going
    // section's DN 15 (20: 2.4), handed to it; at a run's end WS at its DN 15 (20: 5.7).
    auto plate = Make<TwDose>(BT_DOSE);
    plate->setDefaults();
    Branch p;
    p.build(*plate, {15, 15, 20}, {0, 1, 1});
    plate->setOwner(p.sections[0]);
    p.sections[1]->setExtraZeta(-1.0f);
    plate->calculate();
    EXPECT_FLOAT_EQ(plate->getDruckverlust().zeta, 5.5f);
    EXPECT_NEAR(plate->zetaDurchgang.getZeta(), 3.0, 1e-6);
    EXPECT_FLOAT_EQ(p.zetaAt(1), 3.0f);
    plate->setOwner(nullptr);
    auto end = Make<TwDose>(BT_DOSE);
    end->setDefaults();
    Branch e;
    e.build(*end, {15, 15}, {0, 1});
    end->calculate();
    EXPECT_FLOAT_EQ(end->getDruckverlust().zeta, 3.2f);

    // Manifold fed at DN 32: each outlet section STV at its own DN, 20: 1.2 and 15: 2.3.
    auto manifold = Make<TwVerteiler>(BT_VERTEILER);
    manifold->setDefaults();
    Branch m;
    m.build(*manifold, {32, 20, 15}, {0, 1, 1});
    manifold->setOwner(m.sections[0]);
    for (vxNetTeilstrecke* s : m.sections) s->setExtraZeta(-1.0f);
    manifold->calculate();
    EXPECT_FLOAT_EQ(m.zetaAt(0), -1.0f);
    EXPECT_FLOAT_EQ(m.zetaAt(1), 1.2f);
    EXPECT_FLOAT_EQ(m.zetaAt(2), 2.3f);
    manifold->setOwner(nullptr);
  }
}

// The reference values are remembered by everything they are read with: the same tee asked again
// after its branch DN or an entered value changed reads the tables again (values as above: TA at
// DN 20 1.2, at DN 25 2.0; TVG at DN 20 2.0, at DN 25 1.8).
TEST_F(FittingsTest, RememberedReferenceValuesFollowTheirInputs) {
  useStandard(kStdDin1988_300);
  DividingTee d;
  TwTStueck* tee = d.tee.get();
  struct Step {
    const char* what;
    int branchDn;
    double entered;  // TA entered before the step; 0 enters nothing
    double ta, tvg;
  } const steps[] = {
      {"branch DN 20", 20, 0.0, 1.2, 2.0},          {"branch DN 25", 25, 0.0, 2.0, 1.8},
      {"branch DN 20 again", 20, 0.0, 1.2, 2.0},    {"TA entered", 20, 2.5, 2.5, 2.0},
      {"TA no longer entered", 20, -1.0, 1.2, 2.0},
  };
  for (const Step& step : steps) {
    tee->connectionDims[1].DN = static_cast<int16_t>(step.branchDn);
    if (step.entered != 0.0) tee->zetaDisjunctBranch.setEingegeben(step.entered);
    tee->determineZetaValues();
    EXPECT_NEAR(tee->zetaDisjunctBranch.getZeta(), step.ta, 1e-6) << step.what;
    EXPECT_NEAR(tee->zetaConjunctCounterflow.getZeta(), step.tvg, 1e-6) << step.what;
    EXPECT_EQ(tee->zetaDisjunctBranch.source, step.entered > 0.0 ? CZetaWert::kEntered : CZetaWert::kReference)
        << step.what;
  }
}

// More combinations than the remembered values have room for, asked forwards and then backwards:
// each one still gets its own values (the metal family: TA at DN 20 1.2, 25 2.0, 32 1.6; TD at DN
// 20 and 25 0.7, 32 0.5). The DN at connection 0 (read only for TG) makes 3,000 combinations.
TEST_F(FittingsTest, RememberedReferenceValuesBeyondTheirRoom) {
  useStandard(kStdDin1988_300);
  DividingTee d;
  TwTStueck* tee = d.tee.get();
  struct Pair {
    int branchDn, runDn;
    double ta, td;
  } const pairs[] = {{20, 32, 1.2, 0.5}, {25, 20, 2.0, 0.7}, {32, 25, 1.6, 0.7}};
  constexpr int kCombinations = 3000;
  for (bool backwards : {false, true})
    for (int n = 0; n < kCombinations; ++n) {
      const int k = backwards ? kCombinations - 1 - n : n;
      const Pair& p = pairs[k % 3];
      tee->connectionDims[0].DN = static_cast<int16_t>(10 + k);
      tee->connectionDims[1].DN = static_cast<int16_t>(p.branchDn);
      tee->connectionDims[2].DN = static_cast<int16_t>(p.runDn);
      tee->determineZetaValues();
      ASSERT_NEAR(tee->zetaDisjunctBranch.getZeta(), p.ta, 1e-6) << k << (backwards ? " backwards" : "");
      ASSERT_NEAR(tee->zetaDisjunctTransit.getZeta(), p.td, 1e-6) << k << (backwards ? " backwards" : "");
    }
}

// Pairs by radius: within 200 drawing units a cold and a hot manifold pair; with a radius of 0
// none; the pair's set goes into the bill of materials once.
TEST_F(FittingsTest, ManifoldPairsByRadius) {
  TestNet net;
  auto cold = Make<TwVerteiler>(BT_VERTEILER);
  auto hot = Make<TwVerteiler>(BT_VERTEILER);
  auto far = Make<TwVerteiler>(BT_VERTEILER);
  for (auto* m : {cold.get(), hot.get(), far.get()}) {
    m->setDefaults();
    AddConnections(*m, 2);
  }
  cold->setMedium(MEDIUM_KALT);
  hot->setMedium(MEDIUM_WARM);
  far->setMedium(MEDIUM_WARM);
  const double xs[] = {0.0, 150.0, 5000.0};
  TwVerteiler* all[] = {cold.get(), hot.get(), far.get()};
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 2; ++k) all[i]->getAnschlussAt(k)->position = vxBasePoint3d{xs[i] + k, 0.0, 0.0};
  vxNetTeilstrecke* s = net.section({far.get(), hot.get(), cold.get()});
  GetNetContainer()->getTeilstrecken().Add(s);
  const double unit = cad->getDrawingUnit(false);
  struct Case {
    double radius;
    bool paired;
  } const cases[] = {{200.0 / unit, true}, {0.0, false}};
  for (const Case& c : cases) {
    settings().manifoldSearchRadius = c.radius;
    for (auto* m : all) {
      m->partnerManifold = nullptr;
      m->setVisited(false);
    }
    TwVerteiler *first = nullptr, *second = nullptr;
    cold->findPartnerManifold(first, second);
    EXPECT_EQ(first, cold.get()) << c.radius;
    EXPECT_EQ(second, c.paired ? hot.get() : nullptr) << c.radius;
    EXPECT_EQ(hot->partnerManifold, c.paired ? cold.get() : nullptr) << c.radius;
    EXPECT_EQ(far->partnerManifold, nullptr) << c.radius;
  }
  GetNetContainer()->getTeilstrecken().RemoveAll();
}

// Scripted: the manifold set is chosen from the system's set table of the manufacturer catalogue;
// the chosen table's name joins the module's list, whose index the manifold keeps and which is
// written to the drawing; the set's articles become the manifold's article strings and its bill
// of materials. A cancelled selection changes nothing. The hot manifold of a pair
// hands over to the cold one, two hot ones do not call each other for ever; a crossing and the
// user catalogue choose nothing.
TEST_F(FittingsTest, ManifoldSetSelection) {
  settings().catalogueKey = L"AQUAVIA";
  ASSERT_EQ(matdbSelectCatalog(L"AQUAVIA"), MATDB_OK);
  auto cold = Make<TwVerteiler>(BT_VERTEILER, appendLine());
  auto hot = Make<TwVerteiler>(BT_VERTEILER);
  for (auto* m : {cold.get(), hot.get()}) {
    m->setDefaults();
    AddConnections(*m, 4);
  }
  cold->setMedium(MEDIUM_KALT);
  hot->setMedium(MEDIUM_WARM);
  const CString table = L"DIN1988.Systeme.AQUAVIA_MV.VerteilerSchrankSets";
  EXPECT_EQ(cold->getSetTableName(), table);

  CString caption;
  driver.ExpectDialog(MATDB_IDD_SETAUSWAHL)
      .Do([&](CWnd& dlg) { dlg.GetWindowText(caption); })
      .Choose(MATDB_IDC_SETLISTE, L"VS_3_3")
      .Press(IDOK);
  EXPECT_EQ(cold->showConnectionDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(caption, L"Verteiler-Set auswählen");
  ASSERT_GE(cold->setIndex, 0);
  EXPECT_EQ(GetManufacturerSystems().GetAt(cold->setIndex), table);
  EXPECT_GE(textVar(L"HERSTELLER_SYSTEME_1988").Find(table), 0);
  std::vector<CString> articles;
  POSITION pos = cold->getArtikelSet(0).GetHeadPosition();
  while (pos) {
    CString key;
    matdbGetKeyText(cold->getArtikelSet(0).GetNext(pos)->m_hArtikel, key);
    articles.push_back(key);
  }
  EXPECT_EQ(articles, (std::vector<CString>{L"AQV-VD33", L"AQV-VK"}));
  EXPECT_EQ(cold->getPartsListTexts().GetSize(), 2);
  {
    // The element's records carry the index and the chosen articles.
    auto back = Make<TwVerteiler>(BT_VERTEILER, cold->getId());
    back->setDefaults();
    vxFilerTypeArray kinds;
    kinds.Add(Vexaro::ftBauteil);
    kinds.Add(Vexaro::ftMaterial);
    back->loadXData(kinds);
    EXPECT_EQ(back->setIndex, cold->setIndex);
    EXPECT_EQ(back->getPartsListTexts().GetSize(), 2);
  }

  // The chosen set is the manifold's bill of materials: one line per article, quantity times the
  // factor, designation and key text, no generic line.
  cold->setTecData(record(L"7"));
  StListeClass lines, material;
  ASSERT_TRUE(cold->addBillOfMaterials(lines, &material, 2.0));
  ASSERT_EQ(lines.GetSize(), 2);
  EXPECT_FLOAT_EQ(lines[0]->quantity, 2.0f);
  EXPECT_EQ(lines[0]->catalog, L"AQUAVIA");
  EXPECT_EQ(lines[0]->articleNumber, L"Verteiler 3/3");
  EXPECT_EQ(lines[0]->shortText, L"AQV-VD33");
  EXPECT_EQ(lines[0]->articleKey, L"Verteiler 3/3_1");
  EXPECT_EQ(lines[1]->shortText, L"AQV-VK");
  EXPECT_EQ(material.GetSize(), 0);

  const int32_t chosen = cold->setIndex;
  const INT_PTR texts = cold->getPartsListTexts().GetSize();
  driver.ExpectDialog(MATDB_IDD_SETAUSWAHL).Choose(MATDB_IDC_SETLISTE, L"VS_4_4").Press(IDCANCEL);
  EXPECT_EQ(cold->showConnectionDialog(nullptr), IDCANCEL);
  EXPECT_EQ(cold->setIndex, chosen);
  EXPECT_EQ(cold->getPartsListTexts().GetSize(), texts);

  // The hot manifold of the pair opens the cold one's selection.
  hot->partnerManifold = cold.get();
  cold->partnerManifold = hot.get();
  driver.ExpectDialog(MATDB_IDD_SETAUSWAHL).Choose(MATDB_IDC_SETLISTE, L"VS_2_2").Press(IDOK);
  EXPECT_EQ(hot->showConnectionDialog(nullptr), IDOK);
  EXPECT_EQ(cold->getArtikelSet(0).GetCount(), 2);
  EXPECT_EQ(hot->getArtikelSet(0).GetCount(), 0);
  cold->setMedium(MEDIUM_WARM);
  driver.ExpectDialog(MATDB_IDD_SETAUSWAHL).Press(IDCANCEL);
  EXPECT_EQ(hot->showConnectionDialog(nullptr), IDCANCEL);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  hot->partnerManifold = cold->partnerManifold = nullptr;

  cold->setName(L"Kreuzung EG");
  driver.Answer(IDOK, L"keine besondere Materialzuordnung");
  EXPECT_EQ(cold->showConnectionDialog(nullptr), IDCANCEL);
  cold->setName(L"");
  settings().catalogueKey = L"USER";
  EXPECT_EQ(cold->getSetTableName(), L"");
  EXPECT_EQ(cold->showConnectionDialog(nullptr), IDCANCEL);  // no dialog opens
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// ---- records and old blocks

// The component record of every class written to an element, the drawing saved and reopened, the
// record read back into a fresh component.
TEST_F(FittingsTest, RecordsOfEveryClassAfterSaveAndReopen) {
  vxFilerTypeArray kinds;
  kinds.Add(Vexaro::ftBauteil);
  std::vector<CString> handles;
  for (int i = 0; i < 7; ++i) handles.push_back(appendLine());
  {
    auto house = Make<TwHausanschluss>(BT_HAUSANSCHLUSS, handles[0]);
    house->setDefaults();
    house->versorgungsdruck = 420000.0f;
    house->zeta = 1.5f;
    house->druckverlust = 1200.0f;
    house->modus = 1;
    house->zaehlerverlust = 30000.0f;
    house->druckbezug = 1;
    house->setAnlagenName(L"Haus Süd");
    house->zweiterText = L"zweiter";
    auto inlet = Make<TwStrangeingang>(BT_STRANGEINGANG, handles[1]);
    inlet->setDefaults();
    inlet->versorgungsdruck = 250000.0f;
    inlet->durchflussWarm = 0.0007f;
    inlet->druckmodus = 0;
    inlet->spitzendurchfluss = 0.0011f;
    inlet->setAnlagenName(L"Strang 3");
    inlet->fu.kind = 2;
    inlet->fu.totalUnits = 12.5;
    auto tee = Make<TwTStueck>(BT_TSTUECK, handles[2]);
    tee->setDefaults();
    tee->zetaConjunctTransit.setEingegeben(0.8);
    tee->zetaDisjunctCounterflow.setEingegeben(1.9);
    tee->refLengthTransit = 0.6;
    auto cross = Make<TwTStueckKreuz>(BT_TSTUECKKREUZ, handles[3]);
    cross->setDefaults();
    cross->zetaConjunctBranch.setEingegeben(1.1);
    auto fitting = Make<TwFormstueck>(BT_FORMSTUECK, handles[4]);
    fitting->setDefaults();
    fitting->zeta.setEingegeben(0.9);
    fitting->pressureLoss = 300.0f;
    fitting->mode = TwFormstueck::kModeKvs;
    fitting->kvsValue = 2.5;
    auto plate = Make<TwDose>(BT_DOSE, handles[5]);
    plate->setDefaults();
    plate->zetaDurchgang.setEingegeben(0.4);
    auto manifold = Make<TwVerteiler>(BT_VERTEILER, handles[6]);
    manifold->setDefaults();
    manifold->zetaEin.setEingegeben(1.0);
    manifold->setIndex = 3;
    manifold->legacyValue = 7.5f;
    for (vxNetBauteil* c : std::initializer_list<vxNetBauteil*>{house.get(), inlet.get(), tee.get(), cross.get(),
                                                                fitting.get(), plate.get(), manifold.get()})
      ASSERT_TRUE(c->saveXData(kinds)) << c->getTypeCode();
  }
  ASSERT_TRUE(saveAndReopen());

  auto house = Make<TwHausanschluss>(BT_HAUSANSCHLUSS, handles[0]);
  house->setDefaults();
  ASSERT_TRUE(house->loadXData(kinds));
  EXPECT_FLOAT_EQ(house->versorgungsdruck, 420000.0f);
  EXPECT_FLOAT_EQ(house->zeta, 1.5f);
  EXPECT_FLOAT_EQ(house->druckverlust, 1200.0f);
  EXPECT_EQ(house->modus, 1);
  EXPECT_FLOAT_EQ(house->zaehlerverlust, 30000.0f);
  EXPECT_FLOAT_EQ(house->leitungsverlust, 20000.0f);
  EXPECT_EQ(house->druckbezug, 1);
  EXPECT_EQ(house->getAnlagenName(), L"Haus Süd");
  EXPECT_EQ(house->zweiterText, L"zweiter");

  auto inlet = Make<TwStrangeingang>(BT_STRANGEINGANG, handles[1]);
  inlet->setDefaults();
  ASSERT_TRUE(inlet->loadXData(kinds));
  EXPECT_FLOAT_EQ(inlet->versorgungsdruck, 250000.0f);
  EXPECT_FLOAT_EQ(inlet->durchflussWarm, 0.0007f);
  EXPECT_FALSE(inlet->isDruckBerechnet());
  EXPECT_FLOAT_EQ(inlet->spitzendurchfluss, 0.0011f);
  EXPECT_EQ(inlet->getAnlagenName(), L"Strang 3");
  EXPECT_EQ(inlet->fu.kind, 2);
  EXPECT_DOUBLE_EQ(inlet->fu.totalUnits, 12.5);

  auto tee = Make<TwTStueck>(BT_TSTUECK, handles[2]);
  tee->setDefaults();
  ASSERT_TRUE(tee->loadXData(kinds));
  EXPECT_TRUE(tee->zetaConjunctTransit.isEingegeben());
  EXPECT_DOUBLE_EQ(tee->zetaConjunctTransit.getZeta(), 0.8);
  EXPECT_DOUBLE_EQ(tee->zetaDisjunctCounterflow.getZeta(), 1.9);
  EXPECT_FALSE(tee->zetaDisjunctBranch.isEingegeben());
  EXPECT_DOUBLE_EQ(tee->refLengthTransit, 0.6);
  EXPECT_DOUBLE_EQ(tee->refLengthBranch, -1.0);

  auto cross = Make<TwTStueckKreuz>(BT_TSTUECKKREUZ, handles[3]);
  cross->setDefaults();
  ASSERT_TRUE(cross->loadXData(kinds));
  EXPECT_TRUE(cross->zetaConjunctBranch.isEingegeben());
  EXPECT_DOUBLE_EQ(cross->zetaConjunctBranch.getZeta(), 1.1);
  useStandard(kStdDin1988_3);  // a read value stays entered through the next determination
  cross->determineZetaValues();
  EXPECT_DOUBLE_EQ(cross->zetaConjunctBranch.getZeta(), 1.1);

  auto fitting = Make<TwFormstueck>(BT_FORMSTUECK, handles[4]);
  fitting->setDefaults();
  ASSERT_TRUE(fitting->loadXData(kinds));
  EXPECT_DOUBLE_EQ(fitting->zeta.getZeta(), 0.9);
  EXPECT_FLOAT_EQ(fitting->pressureLoss, 300.0f);
  EXPECT_EQ(fitting->mode, TwFormstueck::kModeKvs);
  EXPECT_DOUBLE_EQ(fitting->kvsValue, 2.5);

  auto plate = Make<TwDose>(BT_DOSE, handles[5]);
  plate->setDefaults();
  ASSERT_TRUE(plate->loadXData(kinds));
  EXPECT_DOUBLE_EQ(plate->zetaDurchgang.getZeta(), 0.4);
  EXPECT_FALSE(plate->zetaAbzweig.isEingegeben());

  auto manifold = Make<TwVerteiler>(BT_VERTEILER, handles[6]);
  manifold->setDefaults();
  ASSERT_TRUE(manifold->loadXData(kinds));
  EXPECT_DOUBLE_EQ(manifold->zetaEin.getZeta(), 1.0);
  EXPECT_EQ(manifold->setIndex, 3);
  EXPECT_FLOAT_EQ(manifold->legacyValue, 7.5f);
}

// Old blocks of each length the classes know, and one cut short: what the block holds is read,
// the rest stays zero; a length a class does not know reads nothing.
TEST_F(FittingsTest, OldBlocksOfEachLength) {
  std::vector<unsigned char> house;
  AppendFloat(house, 380000.0f);
  AppendFloat(house, 2.0f);
  AppendFloat(house, 900.0f);
  AppendInt(house, 1);
  std::vector<unsigned char> house20 = house;
  AppendFloat(house20, 1.2f);
  auto h20 = fromOldBlock<TwHausanschluss>(BT_HAUSANSCHLUSS, house20);
  EXPECT_FLOAT_EQ(h20->versorgungsdruck, 380000.0f);
  EXPECT_EQ(h20->modus, 1);
  EXPECT_FLOAT_EQ(h20->hoehe, 1.2f);
  auto h16 = fromOldBlock<TwHausanschluss>(BT_HAUSANSCHLUSS, house);
  EXPECT_FLOAT_EQ(h16->druckverlust, 900.0f);
  EXPECT_FLOAT_EQ(h16->hoehe, 0.0f);
  auto h8 =
      fromOldBlock<TwHausanschluss>(BT_HAUSANSCHLUSS, std::vector<unsigned char>(house.begin(), house.begin() + 8));
  EXPECT_FLOAT_EQ(h8->versorgungsdruck, 0.0f);  // no layout of 8 bytes

  std::vector<unsigned char> inlet;
  for (float v : {300000.0f, 0.001f, 0.0005f, 0.0002f, 0.0001f}) AppendFloat(inlet, v);
  inlet.push_back(0);  // pressure given
  auto i21 = fromOldBlock<TwStrangeingang>(BT_STRANGEINGANG, inlet);
  EXPECT_FLOAT_EQ(i21->versorgungsdruck, 300000.0f);
  EXPECT_FLOAT_EQ(i21->dauerdurchflussWarm, 0.0001f);
  EXPECT_FALSE(i21->isDruckBerechnet());
  std::vector<unsigned char> inlet76 = inlet;
  inlet76.back() = 1;
  const char name[] =
      "Steigstrang K\xfc"
      "che";  // Windows-1252
  inlet76.insert(inlet76.end(), name, name + sizeof name - 1);
  inlet76.resize(72, 0);
  AppendFloat(inlet76, 3.5f);
  auto i76 = fromOldBlock<TwStrangeingang>(BT_STRANGEINGANG, inlet76);
  EXPECT_TRUE(i76->isDruckBerechnet());
  EXPECT_EQ(i76->alterName, L"Steigstrang Küche");
  EXPECT_EQ(i76->getAnlagenName(), L"Steigstrang Küche");
  EXPECT_FLOAT_EQ(i76->hoehe, 3.5f);

  std::vector<unsigned char> fitting;
  AppendFloat(fitting, 9.0f);
  AppendFloat(fitting, 700.0f);
  AppendInt(fitting, TwFormstueck::kModeDruckverlust);
  auto f12 = fromOldBlock<TwFormstueck>(BT_FORMSTUECK, fitting);
  EXPECT_FLOAT_EQ(f12->legacyValue, 9.0f);
  EXPECT_FLOAT_EQ(f12->pressureLoss, 700.0f);
  EXPECT_EQ(f12->mode, TwFormstueck::kModeDruckverlust);
  auto f4 = fromOldBlock<TwFormstueck>(BT_FORMSTUECK, std::vector<unsigned char>(fitting.begin(), fitting.begin() + 4));
  EXPECT_FLOAT_EQ(f4->legacyValue, 9.0f);
  EXPECT_FLOAT_EQ(f4->pressureLoss, 0.0f);
  EXPECT_EQ(f4->mode, 0);

  std::vector<unsigned char> manifold;
  for (float v : {1.0f, 0.5f, 4.0f}) AppendFloat(manifold, v);
  auto m12 = fromOldBlock<TwVerteiler>(BT_VERTEILER, manifold);
  EXPECT_FLOAT_EQ(m12->legacyValue, 4.0f);
  EXPECT_EQ(m12->setIndex, -1);
  AppendInt(manifold, 2);
  auto m16 = fromOldBlock<TwVerteiler>(BT_VERTEILER, manifold);
  EXPECT_EQ(m16->setIndex, 2);

  std::vector<unsigned char> plate;
  AppendInt(plate, 11);
  AppendInt(plate, 12);
  auto p8 = fromOldBlock<TwDose>(BT_DOSE, plate);
  EXPECT_EQ(p8->legacyValues[1], 12);

  std::vector<unsigned char> tee(40);
  tee[0] = 7;
  tee[39] = 9;
  auto t40 = fromOldBlock<TwTStueck>(BT_TSTUECK, tee);
  EXPECT_EQ(t40->legacyData[0], 7);
  EXPECT_EQ(t40->legacyData[39], 9);
  auto t10 = fromOldBlock<TwTStueck>(BT_TSTUECK, std::vector<unsigned char>(tee.begin(), tee.begin() + 10));
  EXPECT_EQ(t10->legacyData[0], 7);  // read as far as it goes, the rest zero
  EXPECT_EQ(t10->legacyData[39], 0);
}

// ---- installation types

// Scripted: the type chosen in the list goes to the picked wall plates ("DOSE" in the block name,
// any case), a block without it is skipped; "Löschen <" clears the attribute.
TEST_F(FittingsTest, InstallationTypeDialogAssignsToWallPlates) {
  const auto insert = [](const wchar_t* blockName) {
    AcDbBlockTable* bt = nullptr;
    EXPECT_EQ(HostBridgeInterface::curDb()->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId block;
    if (bt->getAt(blockName, block) != Acad::eOk) {
      auto* rec = new AcDbBlockTableRecord;
      rec->setName(blockName);
      bt->add(block, rec);
      rec->close();
    }
    bt->close();
    auto* ref = new AcDbBlockReference(AcGePoint3d(10, 10, 0), block);
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, HostBridgeInterface::curDb()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, ref), Acad::eOk);
    auto* att = new AcDbAttribute(AcGePoint3d(10, 10, 0), L"", L"TYP");
    EXPECT_EQ(ref->appendAttribute(att), Acad::eOk);
    att->close();
    ref->close();
    ms->close();
    return CString(id.handle().ascii().c_str());
  };
  const CString plateA = insert(L"TW_DOSE_UP");
  const CString plateB = insert(L"tw_dose_wand");
  const CString valve = insert(L"TW_VENTIL");
  GetEinbauarten() = {{L"Vorwand", L"VW"}, {L"Unterputz", L"UP"}};

  driver.ExpectDialog(CEinbauartDlg::IDD)
      .Do([](CWnd& dlg) { EXPECT_TRUE(Enabled(dlg, CEinbauartDlg::IDC_ASSIGN)); })
      .Choose(CEinbauartDlg::IDC_LIST, L"Unterputz")
      .Press(CEinbauartDlg::IDC_ASSIGN)
      .PickObjects({plateA, plateB, valve})
      .Answer(IDOK, L"Zuweisung wurde an 2 Elementen durchgeführt")
      .Press(IDOK);
  settings().networkState = 5;
  RunEinbauartDialog(nullptr);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  const auto typ = [this](const CString& h) {
    CString v = L"<none>";
    cad->getAttributeText(h, L"TYP", v);
    return v;
  };
  EXPECT_EQ(typ(plateA), L"UP");
  EXPECT_EQ(typ(plateB), L"UP");
  EXPECT_EQ(typ(valve), L"");
  EXPECT_EQ(settings().networkState, 0);

  auto plate = Make<TwDose>(BT_DOSE, plateB);
  EXPECT_EQ(plate->leseEinbauart(), 1);
  EXPECT_EQ(plate->einbauartKey, L"UP");

  driver.ExpectDialog(CEinbauartDlg::IDD)
      .Press(CEinbauartDlg::IDC_CLEAR)
      .PickObjects({plateA})
      .Answer(IDOK, L"Zuweisung wurde an 1 Elementen durchgeführt")
      .Press(IDOK);
  RunEinbauartDialog(nullptr);
  EXPECT_EQ(typ(plateA), L"");
  EXPECT_EQ(typ(plateB), L"UP");
  GetEinbauarten().clear();
}

// Scripted: choosing "Zeta-Wert" without entering a value stores mode 0 (the standard decides);
// a given pressure loss in its mode is taken, the other edits follow the radio.
TEST_F(FittingsTest, FittingDialogModes) {
  useStandard(kStdDin1988_3);
  auto fitting = Make<TwFormstueck>(BT_FORMSTUECK);
  fitting->setDefaults();
  fitting->setTecData(record(L"6"));  // a given pressure loss
  using D = CFormstueckDlg;
  driver.ExpectDialog(D::IDD)
      .Do([](CWnd& dlg) {
        EXPECT_EQ(dlg.IsDlgButtonChecked(D::IDC_MODE_LOSS), static_cast<UINT>(BST_CHECKED));
        EXPECT_TRUE(Enabled(dlg, D::IDC_LOSS));
        EXPECT_FALSE(Enabled(dlg, D::IDC_ZETA));
        EXPECT_FALSE(Enabled(dlg, D::IDC_REFLENGTH));
      })
      .Check(D::IDC_MODE_ZETA)
      .Do([](CWnd& dlg) {
        EXPECT_TRUE(Enabled(dlg, D::IDC_ZETA));
        EXPECT_FALSE(Enabled(dlg, D::IDC_LOSS));
      })
      .Press(IDOK);
  EXPECT_EQ(fitting->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(fitting->mode, TwFormstueck::kModeDefault);

  driver.ExpectDialog(D::IDD).SetText(D::IDC_ZETA, L"1.25").Press(IDOK);
  EXPECT_EQ(fitting->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(fitting->mode, TwFormstueck::kModeZeta);
  EXPECT_DOUBLE_EQ(fitting->zeta.getZeta(), 1.25);
}

// Scripted: with one connection in a section the pressure can be given; a negative one is refused
// with the unit named; with two connections the pressure controls stay disabled.
TEST_F(FittingsTest, InletDialogPressureControls) {
  using D = CStrangeingangDlg;
  TestNet net;
  auto inlet = Make<TwStrangeingang>(BT_STRANGEINGANG);
  inlet->setDefaults();
  AddConnections(*inlet, 1);
  vxNetTeilstrecke* section = net.section({inlet.get()});
  inlet->setOwner(section);
  inlet->durchflussKalt = 0.0012f;
  driver.ExpectDialog(D::IDD)
      .Do([](CWnd& dlg) {
        EXPECT_TRUE(Enabled(dlg, D::IDC_VORGABE));
        EXPECT_FALSE(Enabled(dlg, D::IDC_DRUCK));                   // calculated
        EXPECT_EQ(TextOf(dlg, D::IDC_SUMME_KALT).Left(3), L"1.2");  // l/s
      })
      .Check(D::IDC_VORGABE)
      .Do([](CWnd& dlg) { EXPECT_TRUE(Enabled(dlg, D::IDC_DRUCK)); })
      .SetText(D::IDC_DRUCK, L"-5")
      .Press(IDOK)
      .Answer(IDOK, L"Versorgungsdruck kleiner 0")
      .SetText(D::IDC_DRUCK, L"3500")  // hPa
      .SetText(D::IDC_SYSTEMNAME, L"Steigstrang 2")
      .Press(IDOK);
  EXPECT_EQ(inlet->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_FALSE(inlet->isDruckBerechnet());
  EXPECT_FLOAT_EQ(inlet->versorgungsdruck, 350000.0f);
  EXPECT_EQ(inlet->getAnlagenName(), L"Steigstrang 2");

  AddConnections(*inlet, 1);
  driver.ExpectDialog(D::IDD)
      .Do([](CWnd& dlg) {
        EXPECT_FALSE(Enabled(dlg, D::IDC_VORGABE));
        EXPECT_FALSE(Enabled(dlg, D::IDC_BERECHNEN));
        EXPECT_FALSE(Enabled(dlg, D::IDC_DRUCK));
      })
      .Press(IDCANCEL);
  EXPECT_EQ(inlet->showPropertiesDialog(nullptr), IDCANCEL);
  inlet->setOwner(nullptr);
}

// Scripted: a circulation inlet shows its circulation mass flow in kg/h (0.05 kg/s = 180 kg/h) and
// takes only the system name back; cancelling keeps the name.
TEST_F(FittingsTest, CirculationInletDialog) {
  using D = CZStrangeingangDlg;
  auto inlet = Make<TwStrangeingang>(BT_STRANGEINGANG);
  inlet->setDefaults();
  AddConnections(*inlet, 1);
  inlet->setMedium(MEDIUM_ZIRK);
  auto* results = new CZirkErgebnis;
  results->normal.massFlow = results->disinfection.massFlow = 0.05;
  inlet->setZirkErgebnis(results);
  ASSERT_TRUE(inlet->isZirkulationseingang());
  EXPECT_EQ(inlet->getLabelElementKey(), L"VX_PW_INLET_CIRC");
  driver.ExpectDialog(D::IDD)
      .Do([](CWnd& dlg) {
        EXPECT_EQ(TextOf(dlg, D::IDC_MASSENSTROM), L"180.00");
        EXPECT_EQ(TextOf(dlg, D::IDC_MASSENSTROM_UNIT), L"kg/h");
      })
      .SetText(D::IDC_SYSTEMNAME, L"Zirkulation Haus B")
      .Press(IDOK);
  EXPECT_EQ(inlet->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(inlet->getAnlagenName(), L"Zirkulation Haus B");

  driver.ExpectDialog(D::IDD).SetText(D::IDC_SYSTEMNAME, L"verworfen").Press(IDCANCEL);
  EXPECT_EQ(inlet->showPropertiesDialog(nullptr), IDCANCEL);
  EXPECT_EQ(inlet->getAnlagenName(), L"Zirkulation Haus B");
}
