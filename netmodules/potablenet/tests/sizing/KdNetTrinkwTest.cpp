// The drinking-water module object in the real host on the house drawing:
// valve sections and the settings string (tables of texts worked by hand),
// the component operations on good, wrong and unknown elements, the
// calculation of the host without editor and the write-back with a failing
// write.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PotableHostFixture.h"
#include "afx/textfile.h"
#include "cadcommon/Handles.h"
#include "corebase/LogCapture.h"
#include "corebase/RefusedValues.h"
#include "corebase/SubStr.h"
#include "corebase/DllModule.h"
#include "corebase/PrintEngine.h"
#include "corebase/PrintInfoData.h"
#include "dialogs/demand/BedarfsVolstromDlg.h"
#include "demand/Nutzungseinheit.h"
#include "netframework/ModuleFunctions.h"
#include "netframework/ProjectTransaction.h"
#include "netframework/NetModule.h"
#include "netframework/PrintThemes.h"
#include "netframework/model/BauteilFactory.h"
#include "netframework/model/vxNetBauteilPool.h"
#include "netframework/vxDbXDataFiler.h"
#include "netframework/vxNetObject.h"
#include "netframework/vxReportUtil.h"
#include "netframework/vxResbufList.h"
#include "netmodel/TwHausanschluss.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/NetCapture.h"
#include "potablenet/TypeCodes.h"
#include "sizing/KdNetTrinkw.h"
#include "sizing/ResultWriteBack.h"

namespace {

// The records of one application at an element as text ("code=value;..."),
// "<none>" when it holds none.
std::string XDataText(CADWrapper* cad, const CString& handle, const CString& app) {
  vxResbufList list;
  if (!cad->getXData(handle, list, app)) return "<none>";
  std::string text;
  for (vxResbuf* n = list.Head(); n; n = n->rbnext) {
    text += std::to_string(n->restype) + "=";
    switch (ResbufKindOf(n->restype)) {
      case vxResbufKind::Text: text += CString(n->resval.rstring ? n->resval.rstring : L"").ToUtf8(); break;
      case vxResbufKind::Short: text += std::to_string(n->resval.rint); break;
      case vxResbufKind::Long: text += std::to_string(n->resval.rlong); break;
      case vxResbufKind::Real: text += std::to_string(n->resval.rreal); break;
      case vxResbufKind::Binary:
        for (short i = 0; i < n->resval.rbinary.clen; ++i) text += std::to_string(n->resval.rbinary.buf[i]) + ",";
        break;
      default: text += std::to_string(n->resval.rpoint[0]) + "," + std::to_string(n->resval.rpoint[1]); break;
    }
    text += ";";
  }
  return text;
}

// Every record a section writes at every element of the network, in one text per element.
std::vector<std::pair<CString, std::string>> NetworkXData(CADWrapper* cad) {
  std::vector<std::pair<CString, std::string>> out;
  vxNetTeilstreckeArray& sections = GetNetContainer()->getTeilstrecken();
  vxFilerTypeArray kinds = ComponentRecordKinds();
  kinds.Add(Vexaro::ftTeilstrecke);
  for (INT_PTR i = 0; i < sections.GetSize(); ++i)
    for (INT_PTR k = 0; k < sections[i]->getBauteilCount(); ++k) {
      const vxNetBauteil* c = sections[i]->getBauteilAt(k);
      if (c->getVirtualOrigin()) continue;
      std::string text;
      for (INT_PTR n = 0; n < kinds.GetSize(); ++n) text += XDataText(cad, c->getId(), GetXDataAppName(kinds[n])) + "|";
      out.emplace_back(c->getId(), text);
    }
  return out;
}

CString ModuleFile(const wchar_t* name) { return GetModuleDataFolder(GetModuleObject()) + name; }

// A report generator of three pages that counts its calls.
int g_generated = 0;
void ThreePages(CDC*, CPrintInfo*, const CStringArray&, int& pages) {
  ++g_generated;
  pages += 3;
}
CPrintEngine* GeneratorEngine() {
  static std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
  return engine.get();
}

}  // namespace

class KdNetTrinkwTest : public PotableHostFixture {
 protected:
  void SetUp() override {
    PotableHostFixture::SetUp();
    if (HasFatalFailure()) return;
    usePrivateRoot();
    initialise();
  }
  void TearDown() override {
    vxInstall::SetInstallRoot(L"");
    PotableHostFixture::TearDown();
  }

  // The installation root seen through links, with a module data folder of
  // its own: what the module writes there stays in the test's folder.
  void usePrivateRoot() {
    namespace fs = std::filesystem;
    CString from = vxInstall::GetInstallRoot();
    from.Replace(L'\\', L'/');
    const fs::path source(from.ToUtf8()), root = tempDir() / "root";
    fs::create_directories(root / "potablenet");
    for (const fs::directory_entry& e : fs::directory_iterator(source)) {
      if (e.path().filename() != "potablenet") {
        fs::create_symlink(e.path(), root / e.path().filename());
        continue;
      }
      for (const fs::directory_entry& f : fs::directory_iterator(e.path()))
        if (f.path().extension() != ".txt") fs::create_symlink(f.path(), root / "potablenet" / f.path().filename());
    }
    vxInstall::SetInstallRoot(CString((root.string() + "/").c_str()));
  }

  CKdNetTrinkw& module() { return GetKdNetTrinkw(); }

  // The handle of the first pool component of the type after a capture.
  CString handleOf(int32_t type) {
    for (INT_PTR i = 0; i < ModuleComponentPool()->getBauteile().GetSize(); ++i) {
      const vxNetBauteil* c = ModuleComponentPool()->getBauteile()[i];
      if (c->getTypeCode() == type && !c->getVirtualOrigin()) return c->getId();
    }
    return CString();
  }

  bool captureInBatch() {
    CBatchDriver batch;
    CUserInteractionDriverScope scope(batch);
    return CaptureNetwork();
  }
};

TEST_F(KdNetTrinkwTest, PublishedUnderItsName) {
  EXPECT_EQ(namedreg::GetNamedPtr(L"KDNETTRINKW_PTR"), static_cast<void*>(&module()));
}

// Sections: header "[Armature]\r\nHeader:", body, end marker "\r\n[ENDE_Armature]".
TEST_F(KdNetTrinkwTest, ValveSectionTexts) {
  EXPECT_EQ(FormatArmaturSection(L"Armature", L"B"), CString(L"[Armature]\r\nHeader:B\r\n[ENDE_Armature]"));
  struct Case {
    const wchar_t* text;
    const wchar_t* body;
  };
  const Case cases[] = {
      {L"[Armature]\r\nHeader:B\r\n[ENDE_Armature]", L"B"},
      {L"[Armature]\r\nHeader:B\r\n[ENDE_Armature]\r\nmehr", L"B"},                              // cut at the marker
      {L"[Armature]X\r\n[ENDE_Armature]", L"[Armature]X"},                                       // no header to remove
      {L"[Ventil]\r\nHeader:B\r\n[ENDE_Armature]", L"[Ventil]\r\nHeader:B\r\n[ENDE_Armature]"},  // other name
      {L"x[Armature]\r\nHeader:B\r\n[ENDE_Armature]", L"x[Armature]\r\nHeader:B\r\n[ENDE_Armature]"},
      {L"[Armature]\r\nHeader:B\r\n[ENDE_Arm", L"[Armature]\r\nHeader:B\r\n[ENDE_Arm"},  // truncated
      {L"", L""},
  };
  for (const Case& c : cases) EXPECT_EQ(ExtractArmaturSection(c.text), CString(c.body)) << CString(c.text).ToUtf8();
}

// Three catalogue models as the preselection: unchanged sections answer false,
// one model fewer answers true and shrinks the array; setArmaturStrings takes
// the readable sections only, stores them and keeps them over the reload.
TEST_F(KdNetTrinkwTest, ValveSectionsOfThePreselection) {
  TwArmaturContainer& valves = TwArmaturContainer::instance();
  // The catalogue is read once per process; a test before may have replaced it.
  if (valves.getKatalogCount() < 3) valves.loadKatalog(vxInstall::GetInstallRoot() + L"Support\\Armaturen\\");
  ASSERT_GE(valves.getKatalogCount(), 3);
  valves.removeAll();
  for (int i = 0; i < 3; ++i) {
    auto* model = new vxVDIArmaturen::vxArmaturenModell;
    ASSERT_TRUE(model->readFromString(valves.getKatalogAt(i)->writeToString(L"TwArm"), L"TwArm"));
    valves.addLocal(model);
  }
  CStringArray sections;
  EXPECT_TRUE(WriteArmaturSections(sections));
  ASSERT_EQ(sections.GetSize(), 3);
  EXPECT_FALSE(WriteArmaturSections(sections));
  const CString second = sections[1];

  CStringArray input;
  input.Add(second);
  input.Add(second.Left(second.GetLength() - 5));  // truncated: not taken
  input.Add(L"kein Ventil");
  module().setArmaturStrings(input);
  ASSERT_EQ(valves.getCountGlobal(), 1);
  EXPECT_EQ(FormatArmaturSection(L"Armature", valves.getAtGlobal(0)->writeToString(L"TwArm")), second);
  EXPECT_EQ(textVar(L"TW_ARM_0"), ExtractArmaturSection(second));
  EXPECT_TRUE(WriteArmaturSections(sections));
  EXPECT_EQ(sections.GetSize(), 1);

  // Without a confirmed valve dialog nothing is read.
  driver.Answer(IDOK, L"Armaturenkatalog");
  EXPECT_FALSE(module().getArmaturStrings(sections));
}

// The settings string of hand-set values: sixteen fields, each followed by ':';
// the builder writes each number in its shortest form that reads back equal
// (500000 as "5e+05").
TEST_F(KdNetTrinkwTest, SettingsStringFields) {
  C1988Config& c = settings();
  c.buildingType = 2;
  c.coldWaterTemperature = 283.15;
  c.minFlowPressureTolerance = 0.0;
  c.maxStaticPressure = 500000.0;
  c.vmaxHouseConnection = 2.0;
  c.vmaxConsumerLowZeta = 5.0;
  c.vmaxConsumerHighZeta = 2.5;
  c.vmaxContinuousFlow = 2.0;
  c.vmaxFlexible = 4.5;
  c.alwaysDetermineMaterial = 1;
  c.alwaysSizeFalling = 0;
  c.pipeBillPerPipeType = 1;
  c.manufacturerZeta = 0;
  c.calculationStandard = kStdDin1988_300;
  c.maxHotVolumeWithoutCirculation = 3.0;
  c.maxColdVolume = 2.5;
  const CString text = BuildSettingsString(c);
  EXPECT_EQ(text.ToUtf8(), "2:283.15:0:5e+05:2:5:2.5:2:4.5:1:0:1:0:3:3:2.5:");

  struct Case {
    const wchar_t* text;
    int building, falling, standard;
    double vmaxFlex, maxCold;
  };
  // From the values above: a short text keeps the missing fields; an empty
  // field among 1 to 13 keeps its value, an empty field 14 to 16 reads 0.
  const Case cases[] = {
      {L"5:283.15:0:500000:2:5:2.5:2:3.5:1:1:1:0:4:3:1.5:", 5, 1, 4, 3.5, 1.5},
      {L"6:283.15:0:500000:2:5:2.5:2:3.5:1:1:1:0:4:", 6, 1, 4, 3.5, 2.5},
      {L":283.15:0:500000:2:5:2.5:2::1::1:0::3:2.5:", 2, 0, 0, 4.5, 2.5},
  };
  for (const Case& k : cases) {
    ASSERT_TRUE(ReadSettingsString(text, c));  // back to the values above
    module().setSettingsString(k.text);
    EXPECT_EQ(c.buildingType, k.building) << CString(k.text).ToUtf8();
    EXPECT_EQ(c.alwaysSizeFalling, k.falling) << CString(k.text).ToUtf8();
    EXPECT_EQ(c.calculationStandard, k.standard) << CString(k.text).ToUtf8();
    EXPECT_DOUBLE_EQ(c.vmaxFlexible, k.vmaxFlex) << CString(k.text).ToUtf8();
    EXPECT_DOUBLE_EQ(c.maxColdVolume, k.maxCold) << CString(k.text).ToUtf8();
  }
}

// A text that cannot be read resets the settings but keeps the pipe systems,
// the deactivated pipes, the insulation and the zeta tables; through
// normalizeSettingsString it changes nothing and the text is rebuilt.
TEST_F(KdNetTrinkwTest, UnreadableSettingsString) {
  for (const wchar_t* bad : {L"", L"1:warm:0:"}) {
    C1988Config& c = settings();
    c.defaultRigidPipeSystem = L"Starr";
    c.defaultFlexiblePipeSystem = L"Flex";
    c.deactivatedPipeSystems = L"Alt";
    c.setDefaultIsoText(L"Iso");
    c.zetaTablesText = L"Zeta";
    c.buildingType = 7;
    c.vmaxFlexible = 9.0;

    CString text = bad;
    // The configuration dialog opens over the read settings; cancelled, they stay.
    driver.ExpectDialog(CadInterface::Get()->getHostKind() == HostKind::Editorless ? 30077u : 26127u).Press(IDCANCEL);
    EXPECT_TRUE(module().normalizeSettingsString(text));
    EXPECT_EQ(c.buildingType, 7);
    EXPECT_EQ(text, BuildSettingsString(c));

    module().setSettingsString(bad);
    EXPECT_EQ(c.buildingType, C1988Config().buildingType);
    EXPECT_DOUBLE_EQ(c.vmaxFlexible, C1988Config().vmaxFlexible);
    EXPECT_EQ(c.defaultRigidPipeSystem, CString(L"Starr"));
    EXPECT_EQ(c.defaultFlexiblePipeSystem, CString(L"Flex"));
    EXPECT_EQ(c.deactivatedPipeSystems, CString(L"Alt"));
    EXPECT_EQ(c.getDefaultIsoText(), CString(L"Iso"));
    EXPECT_EQ(c.zetaTablesText, CString(L"Zeta"));
  }
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// Fields of the settings string that are numbers but outside their field's range keep the value and
// are named with the field's drawing variable; a field that is no number makes the whole text
// unreadable (the reset above) and is named too. Before, both went without a word.
TEST_F(KdNetTrinkwTest, SettingsStringNamesRefusedFields) {
  const CString good = L"2:283.15:0:500000:2:5:2.5:2:4.5:1:0:1:0:3:3:2.5:";
  const struct {
    int field;  // from 1
    const wchar_t* value;
    bool readable;
    const char* refusal;
  } cases[] = {
      {2, L"-1", true, "Einstellungen: TW_TEMPERATUR_K = \"-1\" refused (must be above 0)"},
      {4, L"0", true, "Einstellungen: MAXRUHEDRUCK = \"0\" refused (must be above 0)"},
      {9, L"-2", true, "Einstellungen: TW_VMAXFLEX = \"-2\" refused (must be above 0)"},
      {16, L"-1", true, "Einstellungen: TW_MAXVOLKALT = \"-1\" refused (must be at least 0)"},
      {1, L"2.5", true, "Einstellungen: GEBAEUDE = \"2.5\" refused (not a whole number)"},
      {9, L"abc", false, "Einstellungen: TW_VMAXFLEX = \"abc\" refused (not a number)"},
      {9, L"0.5abc", false, "Einstellungen: TW_VMAXFLEX = \"0.5abc\" refused (not a number)"},
      {9, L"1,5", false, "Einstellungen: TW_VMAXFLEX = \"1,5\" refused (a decimal comma"},
      {9, L"nan", false, "Einstellungen: TW_VMAXFLEX = \"nan\" refused (not a finite number)"},
      {9, L"inf", false, "Einstellungen: TW_VMAXFLEX = \"inf\" refused (not a finite number)"},
  };
  for (const auto& k : cases) {
    C1988Config c;
    ASSERT_TRUE(ReadSettingsString(good, c));
    CVxSubStr fields;
    fields.GetInit(good, L':');
    CString text;
    CString f;
    for (int n = 1; fields.Get(f); ++n) text += (n == k.field ? CString(k.value) : f) + L":";
    const std::string shown = text.ToUtf8();
    CLogCapture log;
    vxNumber::TakeRefused();
    EXPECT_EQ(k.readable, ReadSettingsString(text, c)) << shown;
    EXPECT_NE(log.Text().find(k.refusal), std::string::npos) << k.refusal << "\n" << log.Text();
    // The refusal is noted for the run too (a batch run ends with errors).
    const std::vector<std::wstring> noted = vxNumber::TakeRefused();
    ASSERT_EQ(noted.size(), 1u) << shown;
    EXPECT_EQ(CString(noted[0].c_str()).ToUtf8().find(k.refusal), 0u) << CString(noted[0].c_str()).ToUtf8();
    // The values of the good text stay where the field was refused.
    EXPECT_DOUBLE_EQ(283.15, c.coldWaterTemperature) << shown;
    EXPECT_DOUBLE_EQ(500000.0, c.maxStaticPressure) << shown;
    EXPECT_DOUBLE_EQ(4.5, c.vmaxFlexible) << shown;
    EXPECT_DOUBLE_EQ(2.5, c.maxColdVolume) << shown;
    EXPECT_EQ(2, c.buildingType) << shown;
  }
}

// The component operations on the house connection, a consumer, an element
// that is no component and an unknown handle; the temporary components go.
TEST_F(KdNetTrinkwTest, ComponentOperationsByElement) {
  ASSERT_TRUE(captureInBatch());
  const CString connection = handleOf(BT_HAUSANSCHLUSS);
  const CString consumer = handleOf(BT_VERBRAUCHER);
  ASSERT_FALSE(connection.IsEmpty());
  ASSERT_FALSE(consumer.IsEmpty());
  const CString layerTable = handleStringFromObjId(HostBridgeInterface::curDb()->layerTableId());

  EXPECT_TRUE(module().setHausanschlussDaten(connection, 1, 450000.0, 15000.0, 30000.0));
  std::unique_ptr<vxNetBauteil> back(CreateBauteilFromElement(GetBauteilFactoryMap(), connection, true));
  auto* read = dynamic_cast<TwHausanschluss*>(back.get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->druckbezug, 1);
  EXPECT_FLOAT_EQ(read->versorgungsdruck, 450000.0f);
  EXPECT_FLOAT_EQ(read->leitungsverlust, 15000.0f);
  EXPECT_FLOAT_EQ(read->zaehlerverlust, 30000.0f);

  CString name;
  double cold = -1, warm = -1;
  EXPECT_TRUE(module().getVerbraucherName(consumer, name));
  EXPECT_FALSE(name.IsEmpty());
  EXPECT_TRUE(module().getVerbraucherDurchfluss(consumer, cold, warm));
  EXPECT_GE(cold + warm, 0.0);
  for (const CString& wrong : {consumer, layerTable, CString(L"FFFFFF"), CString()}) {
    EXPECT_FALSE(module().setHausanschlussDaten(wrong, 0, 1.0, 1.0, 1.0)) << wrong.ToUtf8();
    EXPECT_FALSE(module().setDruckminderDruck(wrong, 1.0)) << wrong.ToUtf8();
    EXPECT_FALSE(module().setPumpenDruck(wrong, 1.0)) << wrong.ToUtf8();
  }
  for (const CString& wrong : {connection, layerTable, CString(L"FFFFFF")}) {
    EXPECT_FALSE(module().getVerbraucherName(wrong, name)) << wrong.ToUtf8();
    EXPECT_FALSE(module().getVerbraucherDurchfluss(wrong, cold, warm)) << wrong.ToUtf8();
  }
}

TEST_F(KdNetTrinkwTest, UsageUnitsAndStandards) {
  CStringArray ids;
  module().addNutzungseinheit(L"A", ids, true);
  EXPECT_EQ(settings().getNutzungseinheiten().GetSize(), 0);
  ids.Add(L"1A");
  ids.Add(L"1B");
  module().addNutzungseinheit(L"Wohnung 1", ids, false);
  module().addNutzungseinheit(L"Wohnung 2", ids, false);
  ASSERT_EQ(settings().getNutzungseinheiten().GetSize(), 2);
  EXPECT_EQ(settings().getNutzungseinheiten()[1]->ids.GetSize(), 2);
  module().addNutzungseinheit(L"-", CStringArray(), true);
  EXPECT_EQ(settings().getNutzungseinheiten().GetSize(), 0);

  // Above 2: every standard but DIN 1988-3, Vewin and SNiP; SVGW W3 is 4.
  const bool above[] = {false, false, false, true, true, true, true, true, true, true};
  for (int standard = 0; standard < 10; ++standard) {
    settings().calculationStandard = standard;
    EXPECT_EQ(module().isNormAbove2(), above[standard]) << standard;
    EXPECT_EQ(module().isSvgwNorm(), standard == 4) << standard;
  }
}

// The host without editor: the calculation runs without its dialog, the
// reports reach the module's list, the result files are written.
TEST_F(KdNetTrinkwTest, CalculationWithoutDialog) {
  DeleteFile(ModuleFile(L"errlog.txt"));
  DeleteFile(ModuleFile(L"results.txt"));
  {
    CBatchDriver batch;
    CUserInteractionDriverScope scope(batch);
    module().runCalculation();
  }
  ASSERT_NE(GetNetContainer(), nullptr);
  EXPECT_GE(settings().networkState, 1);
  EXPECT_EQ(module().reports().GetSize(), GetNetContainer()->getReports().GetSize());
  CString errors, results;
  EXPECT_TRUE(afx::ReadTextFile(ModuleFile(L"errlog.txt"), errors));
  EXPECT_TRUE(afx::ReadTextFile(ModuleFile(L"results.txt"), results));
  // One block per installation in the results.
  EXPECT_GE(results.Find(GetNetContainer()->getAnlagen()[0]->getDisplayName()), 0);
  EXPECT_EQ(CProjectTransaction::plainDepth(), 0);
}

// Every section's DN changed in memory; the write-back puts it into every
// element. With one element gone the write fails: every other element keeps
// exactly the records it had, and the failure is reported.
TEST_F(KdNetTrinkwTest, WriteBackIsAllOrNothing) {
  ASSERT_TRUE(captureInBatch());
  vxNetTeilstreckeArray& sections = GetNetContainer()->getTeilstrecken();
  ASSERT_GT(sections.GetSize(), 2);
  const auto before = NetworkXData(cad);
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) sections[i]->getSectionValues().apparatusLoss = 1234.5f;

  // The element of the first section's first component is erased: it is written last.
  const CString gone = sections[0]->getBauteilAt(0)->getId();
  AcDbEntity* entity = nullptr;
  ASSERT_EQ(acdbOpenObject(entity, objIdFromHandleString(gone), AcDb::kForWrite), Acad::eOk);
  entity->erase();
  entity->close();
  EXPECT_FALSE(WriteBackResults());
  const auto failed = NetworkXData(cad);
  ASSERT_EQ(failed.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    if (before[i].first == gone) continue;
    EXPECT_EQ(failed[i].second, before[i].second) << before[i].first.ToUtf8();
  }
  bool reported = false;
  vxReportUtil& reports = GetNetContainer()->getReports();
  for (INT_PTR i = 0; i < reports.GetSize(); ++i)
    reported |= reports.GetAt(i)->title == CString(L"Rückschreiben fehlgeschlagen");
  EXPECT_TRUE(reported);

  // Back in place, the same write-back changes every element.
  ASSERT_EQ(acdbOpenObject(entity, objIdFromHandleString(gone), AcDb::kForWrite, true), Acad::eOk);
  entity->erase(false);
  entity->close();
  EXPECT_TRUE(WriteBackResults());
  const auto written = NetworkXData(cad);
  for (size_t i = 0; i < before.size(); ++i) EXPECT_NE(written[i].second, before[i].second) << before[i].first.ToUtf8();
}

// The print callback answers through the generator registered for its engine:
// 0 for an unknown engine and, without queries, before the network is sized;
// with a query the generator's pages. The current installation comes back.
TEST_F(KdNetTrinkwTest, PrintCallbackAsksTheEnginesGenerator) {
  PRINTINFO_DATA record;
  record.mainThemeKey = L"Probe";
  record.mainThemeTitle = L"Probe";
  record.name = L"Drei Seiten";
  record.begin = ThreePages;
  record.engineFactory = GeneratorEngine;
  GetPrintThemeRegistry().AddMainTheme(L"Probe");
  GetPrintThemeRegistry().AddSubTheme(record);
  CMainThemeArray themes;
  module().getPrintThemes(themes);
  CPrintEngine* engine = GeneratorEngine();

  EXPECT_EQ(ReportPrintCallback(0, 0, engine), 0);  // no network yet
  ASSERT_TRUE(captureInBatch());
  vxNetAnlage* current = GetNetContainer()->getAnlagen()[0];
  GetNetContainer()->setCurrentAnlage(current);
  g_generated = 0;
  EXPECT_EQ(ReportPrintCallback(0, 0, nullptr), 0);
  EXPECT_EQ(ReportPrintCallback(0, 0, engine), 0);  // captured, not sized (state 1)
  EXPECT_EQ(ReportPrintCallback(1, 0, engine), 3);
  settings().networkState = 2;
  EXPECT_EQ(ReportPrintCallback(0, 0, engine), 3);
  EXPECT_EQ(g_generated, 2);
  EXPECT_EQ(GetNetContainer()->getCurrentAnlage(), current);
}

// The house copied into the test's folder: the text export goes beside the drawing.
class KdNetTrinkwTextOutputTest : public KdNetTrinkwTest {
 protected:
  std::string fixtureDrawing() const override { return fixtureCopy(KdNetTrinkwTest::fixtureDrawing()); }
};

// "_UNITTEST_TEXTOUT_PW": capture and calculation of the house; once sized the
// network is discarded and the state is 0 again.
TEST_F(KdNetTrinkwTextOutputTest, UnitTestTextOutputSizesAndDiscards) {
  CBatchDriver batch;
  CUserInteractionDriverScope scope(batch);
  ASSERT_TRUE(RunUnitTestTextOutput());
  // The calculation report went into the text export beside the copied drawing.
  bool exported = false;
  for (const CString& line : log)
    exported =
        exported || (line.Find(L"Textdatei-Export: ") >= 0 && line.Find(tempDir().filename().wstring().c_str()) > 0);
  EXPECT_TRUE(exported);
  EXPECT_EQ(settings().networkState, 0);
  ASSERT_NE(GetNetContainer(), nullptr);
  EXPECT_EQ(GetNetContainer()->getTeilstrecken().GetSize(), 0);
}

namespace {

// The demand-flow service opens the demand dialog: on the VDI 6003 tab 4 taps of 30 l/min at comfort
// level 2 in an office give ΣV = 2 l/s, Vs = 0.91 · 2^0.31 − 0.38 = 0.748134 l/s, 44.888 l/min, rounded
// to 45; Cancel answers false and leaves the value.
TEST_F(KdNetTrinkwTest, DemandFlowThroughTheDemandDialog) {
  initialise();
  const int savedTab = BedarfsVolstromMainDlg::SelectedTab();
  double value = -1.0;
  driver.ExpectDialog(BedarfsVolstromMainDlg::IDD)
      .Choose(BedarfsVolstromMainDlg::IDC_TAB, 1)
      .Do([](CWnd& dlg) {
        VDI6003DatenDlg& page = dynamic_cast<BedarfsVolstromMainDlg&>(dlg).vdiPage();
        for (Zapfstelle& tap : page.data().getZapfstellen()) tap.anzahl = -1;
        page.data().getZapfstellen().front().anzahl = 4;
        page.data().getZapfstellen().front().stufe2 = 30.0;
      })
      .Choose(VDI6003DatenDlg::IDC_KOMFORT, 1)
      .Press(IDOK);
  EXPECT_TRUE(module().calculateBedarfsVolumenstrom(nullptr, value));
  EXPECT_EQ(value, 45.0);
  driver.ExpectDialog(BedarfsVolstromMainDlg::IDD).Press(IDCANCEL);
  EXPECT_FALSE(module().calculateBedarfsVolumenstrom(nullptr, value));
  EXPECT_EQ(value, 45.0);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  BedarfsVolstromMainDlg::SelectedTab() = savedTab;
}

}  // namespace

// The batch runner's capture kept for the calculation that follows it. On the house drawing the
// upper storey's WC (B9) hangs on pipe B8 from (6950, 1050) to (5950, 1050): 1,000 mm, the whole
// section from the tee B3 to the WC. With nothing changed the calculation takes the kept network
// (the same objects) and the section stays 1.0 m. With the WC and the pipe's end moved 500 mm
// further along the pipe between the capture and the calculation, the calculation captures again
// and sizes the longer pipe: 1,000 + 500 = 1,500 mm, 1.5 m. Changed settings or a pipe only opened
// for write capture again too (the drawing's change stamp moves with every write).
TEST_F(KdNetTrinkwTest, KeptCaptureStandsOnlyForAnUnchangedDrawing) {
  enum class Between { Nothing, MovedWc, OpenedForWrite, Settings };
  const struct {
    Between between;
    bool keptTaken;
    double sectionMetres;
  } cases[] = {
      {Between::Nothing, true, 1.0},
      {Between::MovedWc, false, 1.5},
      {Between::OpenedForWrite, false, 1.0},
      {Between::Settings, false, 1.0},
  };
  const auto entity = [](const wchar_t* handle) {
    AcDbEntity* e = nullptr;
    EXPECT_EQ(acdbOpenObject(e, objIdFromHandleString(handle), AcDb::kForWrite), Acad::eOk) << handle;
    return e;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.between));
    // Each case on the drawing as the file holds it.
    ASSERT_TRUE(HostBridgeInterface::deleteDb(L"fixture"));
    ASSERT_TRUE(HostBridgeInterface::openDwg(L"fixture", fixturePath(fixtureDrawing())));
    // One batch run, as the runner's: capture, kept, the edit, the calculation.
    CBatchDriver batch;
    CUserInteractionDriverScope scope(batch);
    ASSERT_TRUE(CaptureNetwork());
    AcDbDatabase* db = HostBridgeInterface::curDb();
    const std::uint64_t stamp = db->changeStamp();
    ASSERT_TRUE(KeepCaptureForCalculation(
        [db, stamp] { return HostBridgeInterface::curDb() == db && db->changeStamp() == stamp; }));
    const unsigned long long captured = GetNetworkGeneration();
    const double vmax = settings().vmaxHouseConnection;
    switch (c.between) {
      case Between::Nothing: break;
      case Between::MovedWc: {
        AcDbEntity* pipe = entity(L"B8");
        ASSERT_NE(pipe, nullptr);
        ASSERT_EQ(AcDbLine::cast(pipe)->setEndPoint(AcGePoint3d(5450.0, 1050.0, 3300.0)), Acad::eOk);
        pipe->close();
        AcDbEntity* wc = entity(L"B9");
        ASSERT_NE(wc, nullptr);
        ASSERT_EQ(wc->transformBy(AcGeMatrix3d::translation(AcGeVector3d(-500.0, 0.0, 0.0))), Acad::eOk);
        wc->close();
        break;
      }
      case Between::OpenedForWrite: entity(L"B8")->close(); break;
      case Between::Settings: settings().vmaxHouseConnection = vmax + 0.5; break;
    }
    module().runCalculation();
    settings().vmaxHouseConnection = vmax;
    ASSERT_NE(GetNetContainer(), nullptr);
    EXPECT_GE(settings().networkState, 3);
    EXPECT_EQ(GetNetworkGeneration() == captured, c.keptTaken);
    const vxNetBauteil* pipe = nullptr;
    for (INT_PTR i = 0; i < ModuleComponentPool()->getBauteile().GetSize(); ++i)
      if (ModuleComponentPool()->getBauteile()[i]->getId() == L"B8") pipe = ModuleComponentPool()->getBauteile()[i];
    ASSERT_NE(pipe, nullptr);
    ASSERT_NE(pipe->getTeilstrecke(), nullptr);
    EXPECT_NEAR(pipe->getTeilstrecke()->getLength(), c.sectionMetres, 1e-4);
    // Kept once: the next calculation captures again.
    EXPECT_FALSE(TakeKeptCapture());
  }
}
