// The pipe section's label table and values, the module's label list, and the results of the
// calculated drainage house written back into the drawing without the calculation dialog.
#include <optional>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <HostBridge/HostBridgeInterface.h>
#include <afx/ui/driver.h>
#include <draw2d/CairoBackend.h>
#include <corebase/vxAttribute.h>
#include <netframework/LabelInfo.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxReportUtil.h>
#include <netframework/vxResbufList.h>

#include "DrainHostFixture.h"
#include "arx/arx.h"
#include "drainnet/AwCapture.h"
#include "drainnet/AwColorDisplay.h"
#include "drainnet/AwLabel.h"
#include "drainnet/AwLabelDialog.h"
#include "drainnet/AwLabels.h"
#include "drainnet/DrainEntry.h"
#include "drainnet/DrainageDriver.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

bool HasKey(const LabelInfoArmatur& table, const wchar_t* key) {
  for (INT_PTR i = 0; i < table.items.GetSize(); ++i)
    if (table.items[i].key == key) return true;
  return false;
}

// The value of a key as a label shows it without unit; "false" when the section does not answer.
std::string Label(vxNetTeilstrecke& section, const wchar_t* key) {
  vxAttribute a;
  a.key = key;
  if (!section.fillLabelAttribute(a)) return "false";
  if (a.valueType == 0) return CStringA(a.text).GetString();
  if (a.valueType == 2) return std::to_string(a.intValue);
  char text[64];
  std::snprintf(text, sizeof text, "%g", a.dblValue);
  return text;
}

}  // namespace

// Rows 14 to 17 (persons, tapping points, alpha, probability) under SP 30.13330, the discharge
// units and K under the others; the switch is seen at the next request of the table.
TEST(DrainSectionLabels, TableFollowsTheStandard) {
  AwConfigScope settings;
  struct Case {
    int standard;
    size_t rows;
    bool sp30;
  };
  for (const Case c : {Case{0, 36, false}, Case{3, 37, true}, Case{1, 36, false}, Case{3, 37, true}}) {
    settings.config.verfahren = c.standard;
    const CLabelInfoArmaturList& list = GetTeilstreckeLabelInfoList();
    ASSERT_EQ(list.GetSize(), 1);
    const LabelInfoArmatur& table = *list.GetAt(0);
    EXPECT_EQ(static_cast<size_t>(table.items.GetSize()), c.rows) << c.standard;
    EXPECT_EQ(table.items[1].key, L"VX_WW_LEG_DN");
    EXPECT_EQ(table.items[13].key, c.sp30 ? L"VX_WW_NMBR_WATER_CONSUMERS" : L"VX_WW_DISCHARGE_UNIT") << c.standard;
    for (const wchar_t* key : {L"VX_WW_NMBR_TAPPING_POINTS", L"VX_WW_COEFF_ALPHA", L"VX_WW_COEFF_PROBABILITY"})
      EXPECT_EQ(HasKey(table, key), c.sp30) << c.standard;
    for (const wchar_t* key : {L"VX_WW_DISCHARGE_UNIT_MAXSINGLE", L"VX_WW_FREQUENCYFACTOR"})
      EXPECT_EQ(HasKey(table, key), !c.sp30) << c.standard;
    // The module's list follows, its section table first.
    const CLabelInfoArmaturList& all = GetBauteilLabelInfoList();
    ASSERT_GT(all.GetSize(), 1);
    EXPECT_EQ(all.GetAt(0), list.GetAt(0));
  }
  settings.config.verfahren = 0;
  GetTeilstreckeLabelInfoList();
  GetBauteilLabelInfoList();
}

// A foul pipe section, a vent section and a stack, none with a pipe or fitting: the values by key
// and short code. Vent: no flows, counts or units, its type texts name the ventilation kind; the
// stack: no slope, ratio "-"; no component: no diameters, no TDM text, no layer medium.
TEST(DrainSectionLabels, ValuesOfFoulVentAndStackSections) {
  AwConfigScope settings;
  auto make = [](int medium, int type, int vent, float slope) {
    auto s = std::make_unique<vxNetTeilstrecke>();
    CTsDaten& d = s->getTsDaten();
    d.medium = static_cast<int16_t>(medium);
    d.leitungstyp = static_cast<int16_t>(type);
    d.lueftungsart = static_cast<int16_t>(vent);
    d.slope = slope;
    d.du = 5.5f;
    d.duMax = 2.0f;
    d.qww = 1.173f;
    d.qtot = 2.0f;
    d.wcs = 1;
    d.kitchenSinks = 1;
    d.bends[0] = 2;
    d.bends[4] = 1;
    d.velocity = 0.5f;
    d.fillingDegree = 0.472f;
    s->setNumber(13);
    return s;
  };
  auto foul = make(AW_MED_SCHMUTZ | AW_MED_ABWASSERLEITUNG, 2, 0, 0.02f);
  auto vent = make(AW_MED_LUEFTUNG | AW_MED_ABWASSERLEITUNG, 0, 1, 0.02f);
  auto stack = make(AW_MED_SCHMUTZ | AW_MED_ABWASSERLEITUNG, 3, 0, 0.02f);
  struct Case {
    vxNetTeilstrecke* section;
    const wchar_t* key;
    const char* value;
  };
  const Case cases[] = {
      {foul.get(), L"VX_WW_LEG_NUMBER", "13"},
      {foul.get(), L"NUM", "13"},
      {foul.get(), L"VX_WW_SLOPE", "0.02"},
      {foul.get(), L"KGF", "1:50"},
      {foul.get(), L"VX_WW_DISCHARGE_UNIT", "5.5"},
      {foul.get(), L"DUMAX", "2"},
      {foul.get(), L"QTOT", "2"},
      {foul.get(), L"VX_WW_QUANTITY_WC", "1"},
      {foul.get(), L"AKU", "1"},
      {foul.get(), L"ABO", "3"},
      {foul.get(), L"FUE", "47.2"},
      {foul.get(), L"VX_WW_FLOWRATE_RAIN", "0"},
      {foul.get(), L"VX_WW_TYPE_NAME", "Sammelanschlussleitung"},
      {foul.get(), L"SumDU_Qtot_KGF", "Nr.13 DU5.5 Qt2.0 1:50"},
      {foul.get(), L"VX_WW_NO_SUCH_KEY", "false"},
      {vent.get(), L"VX_WW_DISCHARGE_UNIT", "0"},
      {vent.get(), L"QWW", "0"},
      {vent.get(), L"QTOT", "0"},
      {vent.get(), L"QP", "0"},
      {vent.get(), L"AWC", "0"},
      {vent.get(), L"AKU", "0"},
      {vent.get(), L"VX_WW_SLOPE", "0"},
      {vent.get(), L"VX_WW_TYPE_NAME", "Hauptlüftung"},
      {vent.get(), L"TNU", "HL"},
      {vent.get(), L"SumDU_Qtot_KGF", ""},
      {stack.get(), L"GEF", "0"},
      {stack.get(), L"VX_WW_SLOPE_INVERS", "-"},
      {stack.get(), L"VX_WW_DIAMETER_OUTER", "0"},
      {stack.get(), L"RDI", "0"},
      {stack.get(), L"TDM", ""},
      {stack.get(), L"TSWDAL", ""},
      {stack.get(), L"VX_WW_FLUID_NAME2", "false"},
      {stack.get(), L"VX_WW_FLUID_NAME", "Schmutzwasser"},
      {vent.get(), L"VX_WW_FLUID_NAME", "Lüftung"},
  };
  for (const Case& c : cases) EXPECT_EQ(Label(*c.section, c.key), c.value) << CStringA(c.key).GetString();
  // The storey's number key answers its name, as the name key does.
  EXPECT_EQ(Label(*foul, L"VX_WW_SURROUNDING_STOREYNR"), Label(*foul, L"VX_WW_SURROUNDING_STOREYNAME"));
}

// The order of the module's label tables: the section's first and never before itself, the others
// by caption, equal captions neither before the other (so the sort keeps their order).
TEST(DrainLabelList, CompareKeepsTheSectionTableFirst) {
  LabelInfoArmatur section, bend, tee, tee2;
  section.caption = TranslateModuleText(L"@Label-Element@Teilstrecke");
  bend.caption = L"Fitting: Bogen";
  tee.caption = tee2.caption = L"Fitting: Abzweig";
  struct Case {
    const LabelInfoArmatur* a;
    const LabelInfoArmatur* b;
    bool less;
  };
  for (const Case& c :
       {Case{&section, &section, false}, Case{&section, &bend, true}, Case{&bend, &section, false},
        Case{&tee, &bend, true}, Case{&bend, &tee, false}, Case{&tee, &tee2, false}, Case{&tee2, &tee, false}})
    EXPECT_EQ(CompareLabelInfoArmatur(c.a, c.b), c.less)
        << CStringA(c.a->caption).GetString() << " < " << CStringA(c.b->caption).GetString();
  const CLabelInfoArmaturList& all = GetBauteilLabelInfoList();
  EXPECT_EQ(all.ownsEntries, 0);
  for (INT_PTR i = 1; i < all.GetSize(); ++i) EXPECT_FALSE(CompareLabelInfoArmatur(all.GetAt(i), all.GetAt(i - 1)));
}

namespace {

// The module started on a copy of the drainage house (its neutral catalogue), captured and
// calculated as the calculation command prepares it.
class DrainWriteBack : public DrainHostFixture {
 protected:
  void SetUp() override {
    ShutdownModule();
    DrainHostFixture::SetUp();
    if (HasFatalFailure()) return;
    auto module = ::GetModuleHandle(L"drainnet_100x32.dll");
    ASSERT_NE(module, nullptr);
    auto start = reinterpret_cast<int (*)(const wchar_t*)>(::GetProcAddress(module, "startCommand"));
    ASSERT_NE(start, nullptr);
    ASSERT_EQ(start(L"12056HILFE"), 1);
    const char* root = std::getenv("VX_INSTALL_ROOT");
    ASSERT_NE(root, nullptr);
    const std::string copy = tempFile("drainage_house.dxf");
    std::filesystem::copy_file(std::string(root) + "/../tests/fixtures/drainage_house.dxf", copy);
    ASSERT_TRUE(HostBridgeInterface::deleteDb(L"fixture"));
    ASSERT_TRUE(HostBridgeInterface::openDwg(L"fixture", AfxWindowsPath(copy)));
    // The drawing's catalogue taken, as on switching to it.
    OnDrawingActivated(nullptr);
    ASSERT_NE(GetAwConfig(), nullptr);
    GetAwConfig()->takeAll = 1;
    GetAwConfig()->netState = 0;
    ASSERT_TRUE(PrepareNetworkForCalculation());
    ASSERT_EQ(GetAwConfig()->netState, 2);
    for (vxNetTeilstrecke* s : GetNetContainer()->getTeilstrecken())
      for (vxNetBauteil* c : s->getBauteile())
        if (c->isRohr()) pipes.push_back({c->getId(), s->getNennweite()});
    ASSERT_EQ(pipes.size(), 25u);
  }
  void TearDown() override {
    ShutdownModule();
    DrainHostFixture::TearDown();
  }
  bool hasSectionRecord(const CString& id) {
    vxResbufList data;
    return cad->getXData(id, data, L"VX_AW_TS");
  }
  struct Pipe {
    CString id;
    int dn;
  };
  std::vector<Pipe> pipes;
};

CString g_refuse;
struct RefusingWriter : AwLabelWriter {
  int write(vxNetBauteil& component, bool shown, int first, int second) override {
    if (component.getId() == g_refuse) return -1;
    return AwLabelWriter::write(component, shown, first, second);
  }
};

}  // namespace

// An element that refuses its attribute data: the write says which, every element is as before
// (no section record, no attribute data: the fixture has none), a report says so. Written again
// with the module's writer: every pipe holds its section record and its section's DN.
TEST_F(DrainWriteBack, RefusedElementPutsEveryElementBack) {
  for (const Pipe& p : pipes) ASSERT_FALSE(hasSectionRecord(p.id)) << CStringA(p.id).GetString();
  g_refuse = pipes[pipes.size() / 2].id;
  RefusingWriter refusing;
  std::optional<AwLabelWriterScope> scope(std::in_place, refusing);
  CString failed;
  EXPECT_FALSE(WriteAwResultsToDrawing(&failed));
  EXPECT_EQ(failed, g_refuse);

  for (const Pipe& p : pipes) {
    EXPECT_FALSE(hasSectionRecord(p.id)) << CStringA(p.id).GetString();
    int dn = -1;
    EXPECT_FALSE(cad->getAttributeInt(p.id, L"VX_WW_LEG_DN", dn)) << CStringA(p.id).GetString();
  }
  bool reported = false;
  vxReportUtil* reports = GetNetContainer()->getReports();
  for (INT_PTR i = 0; i < reports->GetSize(); ++i)
    reported = reported || (reports->GetAt(i)->title == L"Ergebnisse nicht geschrieben" &&
                            reports->GetAt(i)->text.Find(g_refuse) >= 0);
  EXPECT_TRUE(reported);

  scope.reset();
  EXPECT_TRUE(WriteAwResultsToDrawing(&failed));
  EXPECT_TRUE(failed.IsEmpty());
  for (const Pipe& p : pipes) {
    EXPECT_TRUE(hasSectionRecord(p.id)) << CStringA(p.id).GetString();
    int dn = -1;
    EXPECT_TRUE(cad->getAttributeInt(p.id, L"VX_WW_LEG_DN", dn)) << CStringA(p.id).GetString();
    EXPECT_EQ(dn, p.dn) << CStringA(p.id).GetString();
    EXPECT_GT(p.dn, 0);
  }
}

// The medium name of a section's pipe layer (VX_WW_FLUID_NAME2): the medium record of the layer's
// medium key. The house's pipes lie on EG__S__ROHRE_SW (key SW: "Schmutzwasser" of the default
// framework); a pipe moved to EG__S__ROHRE_SWL (key SWL: "SW-Lüftung") answers that one, under the
// write-back's memo (kept by layer) as without it, and so does an inner memo and the pipe of another
// section on the first layer.
TEST_F(DrainWriteBack, MediumNameOfThePipesLayerWithAndWithoutTheMemo) {
  std::vector<vxNetTeilstrecke*> sections;
  for (vxNetTeilstrecke* s : GetNetContainer()->getTeilstrecken())
    if (s->getRohrOrFormteil() && s->getRohrOrFormteil()->isRohr()) sections.push_back(s);
  ASSERT_GE(sections.size(), 2u);
  vxNetTeilstrecke& moved = *sections[0];
  vxNetTeilstrecke& kept = *sections[1];
  const auto moveTo = [&](const wchar_t* layer) {
    AcDbObjectId id;
    ASSERT_EQ(HostBridgeInterface::curDb()->getAcDbObjectId(id, false, AcDbHandle(moved.getRohrOrFormteil()->getId())),
              Acad::eOk);
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
    entity->setLayer(layer);
    entity->close();
  };
  EXPECT_EQ(Label(moved, L"VX_WW_FLUID_NAME2"), "Schmutzwasser");
  {
    const AwLayerMediumMemo memo;
    EXPECT_EQ(Label(moved, L"VX_WW_FLUID_NAME2"), "Schmutzwasser");
    EXPECT_EQ(Label(kept, L"VX_WW_FLUID_NAME2"), "Schmutzwasser");
    moveTo(L"EG__S__ROHRE_SWL");
    EXPECT_EQ(Label(moved, L"VX_WW_FLUID_NAME2"), "SW-Lüftung");
    {
      const AwLayerMediumMemo inner;
      EXPECT_EQ(Label(moved, L"VX_WW_FLUID_NAME2"), "SW-Lüftung");
    }
    EXPECT_EQ(Label(kept, L"VX_WW_FLUID_NAME2"), "Schmutzwasser");
    EXPECT_EQ(Label(moved, L"VX_WW_FLUID_NAME2"), "SW-Lüftung");
  }
  EXPECT_EQ(Label(moved, L"VX_WW_FLUID_NAME2"), "SW-Lüftung");
  moveTo(L"EG__S__ROHRE_SW");
  EXPECT_EQ(Label(moved, L"VX_WW_FLUID_NAME2"), "Schmutzwasser");
}

// "Parameter in Netzbauteilen anlegen" in the label dialog on the calculated house: No leaves every
// pipe without attribute data, Yes writes each pipe its section's DN; captured but not calculated
// the button says so (not "nicht erfasst"). A picture of the dialog for review (VX_PICTURE_DIR when
// set), read back by PIL.
TEST_F(DrainWriteBack, LabelDialogWritesTheParametersAfterAsking) {
  draw2d::InstallBackend();
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  const char* pictures = std::getenv("VX_PICTURE_DIR");
  const std::string picture = pictures ? std::string(pictures) + "/drainage_label.png" : tempFile("drainage_label.png");
  const auto noDn = [&] {
    for (const Pipe& p : pipes) {
      int dn = -1;
      if (cad->getAttributeInt(p.id, L"VX_WW_LEG_DN", dn)) return false;
    }
    return true;
  };
  ASSERT_TRUE(noDn());
  driver.ExpectDialog(AwLabelDialog::IDD)
      .Do([&](CWnd& w) {
        CString why;
        EXPECT_TRUE(AfxSaveWindowPicture(&w, CString(picture.c_str()), &why)) << CStringA(why).GetString();
      })
      .Press(AwLabelDialog::IDC_CREATE_PARAMETERS)
      .Answer(IDNO, L"Dieser Vorgang kann einige Minuten beanspruchen.")
      .Do([&](CWnd&) { EXPECT_TRUE(noDn()); })
      .Press(AwLabelDialog::IDC_CREATE_PARAMETERS)
      .Answer(IDYES, L"Dieser Vorgang kann einige Minuten beanspruchen.")
      .Press(IDCANCEL);
  CStringList filters;
  GetAwLabelFilters(filters);
  EXPECT_EQ(RunAwLabelDialogWindow(nullptr, filters), IDCANCEL);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  for (const Pipe& p : pipes) {
    int dn = -1;
    EXPECT_TRUE(cad->getAttributeInt(p.id, L"VX_WW_LEG_DN", dn)) << CStringA(p.id).GetString();
    EXPECT_EQ(dn, p.dn) << CStringA(p.id).GetString();
  }
  GetAwConfig()->netState = 1;
  AwLabelDialog dialog;
  driver.Answer(IDOK, L"Das Netz ist noch nicht berechnet.");
  EXPECT_FALSE(dialog.writeParameters(0));
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  GetAwConfig()->netState = 2;
  EXPECT_EQ(
      Output("/usr/bin/python3 -c 'import sys; from PIL import Image; print(Image.open(sys.argv[1]).size[0] > 100)' " +
             picture + " 2>&1"),
      "True\n");
}

// The colour-data dialog on the calculated house: the nominal size chosen in its grid (row 12 of the
// gravity entries) and OK collect the pipes in three classes, DN 100 first; a picture for review.
TEST_F(DrainWriteBack, ColourDataDialogByNominalSize) {
  draw2d::InstallBackend();
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  const char* pictures = std::getenv("VX_PICTURE_DIR");
  const std::string picture =
      pictures ? std::string(pictures) + "/drainage_colours.png" : tempFile("drainage_colours.png");
  vxDisplayColor& display = GetDisplayColor();
  display.netKind.Empty();
  display.initColorData();
  ASSERT_EQ(display.getColorData(12)->dataKey, CString(L"CLR_DN"));
  driver.ExpectDialog(vxColorDataDlg::IDD)
      .Do([&](CWnd& w) {
        CString why;
        EXPECT_TRUE(AfxSaveWindowPicture(&w, CString(picture.c_str()), &why)) << CStringA(why).GetString();
      })
      .Click(vxColorDataDlg::IDC_GRID, 12, 0)
      .Press(IDOK);
  vxAwColorDataDlg dialog(nullptr);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(display.current.dataKey, CString(L"CLR_DN"));
  CArray<CDiskreteData*, CDiskreteData*> classes;
  display.getDistinctDiskreteData(classes);
  ASSERT_EQ(classes.GetSize(), 3);
  EXPECT_EQ(classes[0]->text, CString(L"DN 100"));
  EXPECT_EQ(classes[1]->text, CString(L"DN 50"));
  EXPECT_EQ(classes[2]->text, CString(L"DN 40"));
  display.clearObjectData();
  EXPECT_EQ(
      Output("/usr/bin/python3 -c 'import sys; from PIL import Image; print(Image.open(sys.argv[1]).size[0] > 100)' " +
             picture + " 2>&1"),
      "True\n");
}
