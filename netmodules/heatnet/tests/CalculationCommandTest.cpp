// The calculation word in the host without editor: the two-circuit drawing captured, calculated
// and its results written into the drawing at once; an element that refuses its data leaves every
// element as it was and the report names it. The module object's runCalculation takes the same
// road and hands the reports on.
#include <map>
#include <string>
#include <vector>

#include <netframework/KdRnModuleExports.h>
#include <netframework/vxReportUtil.h>

#include "HzEntryFixture.h"
#include "heatnet/HzCapture.h"
#include "heatnet/HzCommands.h"
#include "heatnet/KdNetHeizung2.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzCalculation.h"
#include "netmodel/HzFittingMaterial.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetTeilstrecke.h"
#include <netcommon/StListe.h>

namespace {

// The drawn elements of the two-circuit drawing: its seven pipes and two radiators.
const wchar_t* const kCmdPipes[] = {L"5E", L"63", L"64", L"69", L"6A", L"6F", L"75"};
const wchar_t* const kCmdRadiators[] = {L"65", L"6B"};

class HzCalculationCommandTest : public HzEntryFixture {
 protected:
  void SetUp() override {
    HzEntryFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(HostBridgeInterface::deleteDb(L"fixture"));
    const std::string path = std::string(VX_FIXTURES_DIR) + "/heating_two_circuits.dxf";
    ASSERT_TRUE(HostBridgeInterface::openDwg(L"fixture", AfxWindowsPath(path))) << path;
    cad = CadInterface::Get();
    ASSERT_NE(cad, nullptr);
  }
  void TearDown() override {
    SetHzLabelAttributeWriter(nullptr);
    SetHzNetwork(nullptr);
    RenewModuleComponentPool();
    HzEntryFixture::TearDown();
  }

  // The element's stored DN (pipes) or mass flow (radiators); -1 without attribute data.
  double stored(const wchar_t* handle, const wchar_t* key) {
    double value = -1.0;
    if (!cad->getAttributeDouble(handle, key, 0, value)) return -1.0;
    return value;
  }
  bool hasSectionRecord(const wchar_t* handle) {
    vxResbufList data;
    return cad->getXData(handle, data, L"VX_HZ_TS");
  }
  CADWrapper* cad = nullptr;
};

// The word calculates and writes: every pipe holds its section's DN and its section record, every
// radiator its mass flow (1800 W and 850 W at 70/55 °C, cp 4186: 103.20 and 48.73 kg/h).
TEST_F(HzCalculationCommandTest, WordCalculatesAndWritesTheResultsBack) {
  initialise();
  for (const wchar_t* pipe : kCmdPipes) {
    EXPECT_EQ(stored(pipe, L"VX_HT_LEG_DN"), -1.0) << CString(pipe).ToUtf8();
    EXPECT_FALSE(hasSectionRecord(pipe)) << CString(pipe).ToUtf8();
  }
  ASSERT_EQ(start(L"HEIZBERECHNUNG", nullptr), 1);
  EXPECT_EQ(configuration().netState, 3);
  for (const wchar_t* pipe : kCmdPipes) {
    const double dn = stored(pipe, L"VX_HT_LEG_DN");
    EXPECT_TRUE(dn == 12.0 || dn == 15.0) << CString(pipe).ToUtf8() << " " << dn;
    EXPECT_TRUE(hasSectionRecord(pipe)) << CString(pipe).ToUtf8();
  }
  EXPECT_NEAR(stored(L"65", L"VX_HT_MASSFLOWRATE"), 1800.0 / (4186.0 * 15.0) * 3600.0, 0.01);
  EXPECT_NEAR(stored(L"6B", L"VX_HT_MASSFLOWRATE"), 850.0 / (4186.0 * 15.0) * 3600.0, 0.01);
  const vxReportUtil& reports = *GetHzNetwork()->getReports();
  for (INT_PTR i = 0; i < reports.GetSize(); ++i)
    EXPECT_NE(reports[i]->title, CString(L"Ergebnisse nicht geschrieben"));
}

// The fourth element refuses its data: no element keeps anything of the write-back (neither
// attribute data nor section records), and one report names the element. The module object's
// runCalculation hands that report on.
TEST_F(HzCalculationCommandTest, RefusedElementLeavesEveryElementAsItWas) {
  initialise();
  static int writes = 0;
  static CString refused;
  writes = 0;
  refused.Empty();
  SetHzLabelAttributeWriter([](vxNetBauteil& c, bool markShown, int first, int second) {
    if (++writes == 4) {
      refused = c.getId();
      return -1;
    }
    return HzWriteLabelAttributeData(c, markShown, first, second);
  });
  GetKdNetHeizung2().runCalculation();
  ASSERT_FALSE(refused.IsEmpty());
  EXPECT_EQ(configuration().netState, 3);
  for (const wchar_t* element : kCmdPipes) {
    EXPECT_EQ(stored(element, L"VX_HT_LEG_DN"), -1.0) << CString(element).ToUtf8();
    EXPECT_FALSE(hasSectionRecord(element)) << CString(element).ToUtf8();
  }
  for (const wchar_t* element : kCmdRadiators)
    EXPECT_EQ(stored(element, L"VX_HT_MASSFLOWRATE"), -1.0) << CString(element).ToUtf8();
  int named = 0;
  const vxReportUtil& reports = *GetHzNetwork()->getReports();
  for (INT_PTR i = 0; i < reports.GetSize(); ++i)
    if (reports[i]->title == L"Ergebnisse nicht geschrieben" &&
        reports[i]->text.Find(L"(Element " + refused + L")") >= 0)
      ++named;
  EXPECT_EQ(named, 1);
  bool handedOn = false;
  for (INT_PTR i = 0; i < GetKdNetHeizung2().reports().GetSize(); ++i)
    if (GetKdNetHeizung2().reports()[i].text.Find(L"(Element " + refused + L")") >= 0) handedOn = true;
  EXPECT_TRUE(handedOn);
}

// The bill of the calculated drawing: each drawn pipe's length once per pipe system (the first line
// of its text), summed from the drawing by hand (copper 0.80 + 1.90 + 1.90 = 4.60 m; multilayer
// 2.10 + 3.60 + 1.55 + 2.70 = 9.95 m), the boiler and the pump once with their technical data's
// numbers and placeholders; the two radiators (valves wanted, none in the preselection) with their
// own lines, equal and so merged into one of 2; the drawn tee once (the tee at the pipe joint
// stands for its pipe and writes none).
TEST_F(HzCalculationCommandTest, BillOfTheCalculatedDrawing) {
  initialise();
  ASSERT_EQ(start(L"HEIZBERECHNUNG", nullptr), 1);
  StListeClass list;
  ASSERT_TRUE(CollectHzBillOfMaterials(list));
  std::map<std::string, double> metres;
  std::vector<std::string> pieces;
  for (StLEntry* e = list.Start(); e; e = list.Step()) {
    const int lineEnd = e->shortText.Find(L'\n');
    if (e->unit == L"m")
      metres[(lineEnd < 0 ? e->shortText : e->shortText.Left(lineEnd)).ToUtf8()] += e->quantity;
    else if (e->articleKey.Left(2) == L"ZZ")
      pieces.push_back((e->articleNumber + L" " + e->articleKey.Left(4)).ToUtf8() + " x" +
                       std::to_string(static_cast<int>(e->quantity)));
  }
  ASSERT_EQ(metres.size(), 2u);
  EXPECT_NEAR(metres["Cu-Rohr"], 4.60, 0.005);
  EXPECT_NEAR(metres["MV-Rohr PE-RT/Al/PE-RT"], 9.95, 0.005);
  EXPECT_EQ(pieces, (std::vector<std::string>{"101 ZZ02 x1", "401 ZZ03 x1", " ZZ05 x2", "701 ZZ55 x1"}));
  SetHzNetwork(nullptr);
  StListeClass none;
  EXPECT_FALSE(CollectHzBillOfMaterials(none));
}

// The pipe tables over the calculated drawing: Cancel keeps the network state (3, material
// determined); OK lowers it to captured (1) and keeps the defaults the dialog showed.
TEST_F(HzCalculationCommandTest, PipeTablesOkLowersTheStateCancelKeepsIt) {
  initialise();
  ASSERT_EQ(start(L"HEIZBERECHNUNG", nullptr), 1);
  ASSERT_EQ(configuration().netState, 3);
  const CString rigid = configuration().defaultRigidPipeSystem;
  driver.ExpectDialog(220).Press(IDCANCEL);
  ASSERT_EQ(start(L"HEIZPIPETAB", nullptr), 1);
  EXPECT_EQ(configuration().netState, 3);
  driver.ExpectDialog(220).Press(IDOK);
  ASSERT_EQ(start(L"HEIZPIPETAB", nullptr), 1);
  EXPECT_EQ(configuration().netState, 1);
  EXPECT_EQ(configuration().defaultRigidPipeSystem, rigid);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// The note on missing joining fittings only in the drawing's master mode: a warning of level 50
// naming the component and both connection articles, merged with an equal one; nothing without the
// mode or without a component.
TEST_F(HzCalculationCommandTest, MissingFittingNoteOnlyInMasterMode) {
  initialise();
  ASSERT_EQ(start(L"HEIZBERECHNUNG", nullptr), 1);
  vxNetBauteil* pump = nullptr;
  for (vxNetAnlage* a : GetHzNetwork()->getAnlagen())
    for (vxNetTeilstrecke* s : a->getTeilstrecken())
      for (vxNetBauteil* c : s->getBauteile())
        if (c->getTypeCode() == 201) pump = c;
  ASSERT_NE(pump, nullptr);
  vxReportUtil& reports = *GetHzNetwork()->getReports();
  const INT_PTR before = reports.GetSize();
  EXPECT_EQ(ReportMissingFittingMaterial(pump, 0, 0), 0);
  ASSERT_NE(cad->storeIntVariable(CADWrapper::MODULE_HEIZUNG, L"VX3D_RIDAZOMODE", 1, 2), 0);
  EXPECT_EQ(ReportMissingFittingMaterial(nullptr, 0, 0), 0);
  EXPECT_EQ(ReportMissingFittingMaterial(pump, 0, 0), 1);
  EXPECT_EQ(ReportMissingFittingMaterial(pump, 0, 0), 1);
  ASSERT_EQ(reports.GetSize(), before + 1);
  const auto* note = reports[before];
  EXPECT_NE(note->getFullText().Find(L"DEBUG Hinweis Material"), -1) << note->getFullText().GetString();
  EXPECT_EQ(note->kind, 1);
  EXPECT_EQ(note->level, 50);
  EXPECT_NE(note->text.Find(pump->getDisplayName() + L" Nr. "), -1) << note->text.GetString();
  EXPECT_NE(note->text.Find(L"Es konnten nicht alle notwendigen Reduzierungen/ \u00dcberg\u00e4nge/ Formteile"), -1);
  cad->storeIntVariable(CADWrapper::MODULE_HEIZUNG, L"VX3D_RIDAZOMODE", 0, 2);
}

}  // namespace
