// The copy of a component's data onto a window selection and the reset of a selection, on the
// drainage house of the fixtures: only components of the source's type and block are overwritten,
// the message counts the whole selection, ezdxf reads the copied DU in the targets' records; the
// classification, data editing, the components dialog and the names of picked sections.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <afx/ui/driver.h>
#include <netframework/model/BauteilFactory.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxNetObject.h>

#include "DrainHostFixture.h"
#include "afx/path.h"
#include "drainnet/AwCapture.h"
#include "drainnet/AwComponentCommands.h"
#include "drainnet/AwMainDialogs.h"
#include "drainnet/AwParameterCopy.h"
#include "drainnet/DrainEntry.h"
#include "drainnet/TypeCodes.h"
#include "drainnet/Verbraucher.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

class ParameterCopyInHouse : public DrainHostFixture {
 protected:
  void SetUp() override {
    ShutdownModule();
    DrainHostFixture::SetUp();
    if (HasFatalFailure()) return;
    auto module = ::GetModuleHandle(L"drainnet_100x32.dll");
    ASSERT_NE(module, nullptr);
    start = reinterpret_cast<int (*)(const wchar_t*)>(::GetProcAddress(module, "startCommand"));
    ASSERT_NE(start, nullptr);
    ASSERT_EQ(start(L"12056HILFE"), 1);
    const char* root = std::getenv("VX_INSTALL_ROOT");
    ASSERT_NE(root, nullptr);
    const std::string copy = tempFile("drainage_house.dxf");
    std::filesystem::copy_file(std::string(root) + "/../tests/fixtures/drainage_house.dxf", copy);
    ASSERT_TRUE(HostBridgeInterface::deleteDb(L"fixture"));
    ASSERT_TRUE(HostBridgeInterface::openDwg(L"fixture", AfxWindowsPath(copy)));
    RegisterXDataAppNames();
    for (const wchar_t* name : {L"Vexaro", L"Vexaro_12056", L"VX_AW_OLDMAT"}) cad->registerAppName(name);
    config = GetAwConfig();
    ASSERT_NE(config, nullptr);
    scope.emplace(driver);
    // Every object of the drawing's network layers by kind.
    CStringList layers;
    config->getNetLayers(layers);
    CStringArray all;
    ASSERT_TRUE(cad->selectObjectsOnLayers(L"X", all, layers, CString()));
    for (INT_PTR i = 0; i < all.GetSize(); ++i) {
      const CString block = cad->getBlockName(all[i]);
      if (block == L"AW_WC6") wcs.push_back(all[i]);
      if (block == L"AW_WASCHTISCH") basins.push_back(all[i]);
      if (cad->getObjectType(all[i]) == L"LINE") lines.push_back(all[i]);
    }
    ASSERT_EQ(wcs.size(), 2u);
    ASSERT_FALSE(basins.empty());
    ASSERT_GE(lines.size(), 3u);
  }
  void TearDown() override {
    scope.reset();
    ShutdownModule();
    DrainHostFixture::TearDown();
  }

  // A further insert of the WC's block beside the first one.
  CString insertWc(double dx) {
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(HostBridgeInterface::curDb()->getBlockTable(table, AcDb::kForRead), Acad::eOk);
    AcDbObjectId block;
    EXPECT_EQ(table->getAt(L"AW_WC6", block), Acad::eOk);
    table->close();
    vxBasePoint3d at;
    double rotation = 0;
    cad->getInsertionPoint(wcs[0], at, rotation);
    auto* ref = new AcDbBlockReference(AcGePoint3d(at.x + dx, at.y + 2.0, at.z), block);
    ref->setLayer(L"EG__S__SYMBOLE_SW");
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, HostBridgeInterface::curDb()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, ref), Acad::eOk);
    ms->close();
    ref->close();
    return CString(id.handle().ascii().c_str());
  }

  // The appliance of an element as the drawing holds it.
  std::unique_ptr<Verbraucher> appliance(const CString& id) {
    std::unique_ptr<vxNetBauteil> made(CreateBauteilFromElement(GetBauteilFactoryMap(), id, false));
    auto* v = dynamic_cast<Verbraucher*>(made.get());
    if (!v) return nullptr;
    made.release();
    v->loadXData(ComponentRecordKinds());
    return std::unique_ptr<Verbraucher>(v);
  }

  int (*start)(const wchar_t*) = nullptr;
  C12056Config* config = nullptr;
  CScriptedDriver driver;
  std::optional<CUserInteractionDriverScope> scope;
  std::vector<CString> wcs, basins, lines;
};

}  // namespace

TEST_F(ParameterCopyInHouse, EnteredDuOfOneWcOverwritesTheWcsOfItsBlockInTheSelection) {
  auto source = appliance(wcs[0]);
  ASSERT_NE(source, nullptr);
  source->setEnteredDU(2.5f);
  ASSERT_TRUE(source->saveXData(ComponentRecordKinds()));
  const CString extra1 = insertWc(1.0), extra2 = insertWc(2.0);
  const std::vector<CString> targets = {wcs[1], extra1, extra2};
  const std::vector<CString> selection = {wcs[1], extra1, basins[0], lines[0], extra2, lines[1], lines[2]};
  for (const CString& id : targets) ASSERT_FLOAT_EQ(appliance(id)->getEnteredDU(), -1.0f);
  config->netState = 2;
  config->parameterCopy2 = 0;
  driver.PickObject(wcs[0]).PickObjects(selection).Answer(
      IDOK, L"3 Bauteile von 7 gewählten Bauteilen wurden überschrieben.");
  EXPECT_EQ(start(L"12056BACOPYSEL"), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(config->netState, 0);  // the records changed: captured again
  for (const CString& id : targets) EXPECT_FLOAT_EQ(appliance(id)->getEnteredDU(), 2.5f) << id.ToUtf8();
  EXPECT_FLOAT_EQ(appliance(basins[0])->getEnteredDU(), -1.0f);

  // A copy between the WC and a wash basin (another type) overwrites nothing.
  driver.PickObject(wcs[0]).PickObjects({basins[0]}).Answer(IDOK, L"0 Bauteile von 1 gewählten Bauteilen");
  AwParameterOptions options;
  EXPECT_EQ(CopyBauteilParameter(options), 0);
  // A cancelled pick ends without a message.
  driver.CancelPick();
  EXPECT_EQ(CopyBauteilParameter(options), 0);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();

  ASSERT_TRUE(saveAndReopen("copied.dxf"));
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not read by ezdxf";
  for (const CString& id : targets) {
    const std::string reals = Output(
        "/usr/bin/python3 -c \"import sys, ezdxf\n"
        "d = ezdxf.readfile(sys.argv[1])\n"
        "tags = d.entitydb[sys.argv[2]].get_xdata('VX_AW_BT')\n"
        "print('%.2f' % [t.value for t in tags if t.code == 1040][3])\n"
        "\" " +
        tempFile("copied.dxf") + " " + id.ToUtf8());
    // Default DU, default Qc, default flush volume, then the entered DU.
    EXPECT_EQ(reals, "2.50\n") << id.ToUtf8();
  }
}

// Without the data option a reset rewrites the records from the block's technical data and keeps
// the name and the entered values; with it both go.
TEST_F(ParameterCopyInHouse, ResetKeepsTheNameAndTheEnteredValuesUnlessTheDataOptionIsSet) {
  struct Case {
    int data;
    const wchar_t* name;
    float du;
  } cases[] = {{0, L"WC Gast", 1.8f}, {1, L"", -1.0f}};
  for (const Case& c : cases) {
    auto wc = appliance(wcs[1]);
    ASSERT_NE(wc, nullptr);
    wc->setEnteredDU(1.8f);
    wc->setName(L"WC Gast");
    ASSERT_TRUE(wc->saveXData(ComponentRecordKinds()));
    driver.PickObjects({wcs[1], lines[0]}).Answer(IDOK, L"2 Bauteile von 2 gewählten Bauteilen wurden zurückgesetzt.");
    AwParameterOptions options;
    options.data = c.data;
    EXPECT_EQ(ResetBauteilParameter(options), 2) << c.data;
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
    auto back = appliance(wcs[1]);
    EXPECT_FLOAT_EQ(back->getEnteredDU(), c.du) << c.data;
    EXPECT_EQ(back->getName(), c.name) << c.data;
  }
}

// Plain lines and a block without connection attributes classify nothing: the message, then the
// next selection (cancelled). Data editing of a picked line off the network layers names its layer.
TEST_F(ParameterCopyInHouse, ClassifyingLinesSaysSoAndAsksAgain) {
  config->netState = 2;
  driver.PickObjects({lines[0], lines[1]})
      .Answer(IDOK, L"Keines der gewählten Bauteile konnte klassifiziert werden.")
      .CancelPick();
  EXPECT_EQ(start(L"12056BAKLASSIFIZIEREN"), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(config->netState, 2);  // nothing mapped: the network stays

  CStringList layers;
  config->getNetLayers(layers);
  auto* line = new AcDbLine(AcGePoint3d(0, -50, 0), AcGePoint3d(1, -50, 0));
  line->setLayer(L"0");
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, HostBridgeInterface::curDb()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  ASSERT_EQ(ms->appendAcDbEntity(id, line), Acad::eOk);
  ms->close();
  line->close();
  driver.PickObject(CString(id.handle().ascii().c_str()))
      .Answer(IDOK, L"Element liegt auf keinem zulässigen Layer!\n0");
  EXPECT_EQ(start(L"12056BAEDIT"), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(config->netState, 2);
}

// The components dialog: its check boxes show and store the options at once; "Auswahl <" in
// "Kopieren" copies with them and forces a new capture; OK keeps the options.
TEST_F(ParameterCopyInHouse, ComponentsDialogCopiesWithItsOptions) {
  ASSERT_NE(cad->storeIntVariable(CADWrapper::MODULE_ABWASSER, L"AW_BTPARAMETER_COPYPAR", 0, 1), 0);
  ASSERT_NE(cad->storeIntVariable(CADWrapper::MODULE_ABWASSER, L"AW_BTPARAMETER_COPYPAR2", 1, 1), 0);
  auto source = appliance(wcs[0]);
  ASSERT_NE(source, nullptr);
  source->setEnteredDU(3.0f);
  ASSERT_TRUE(source->saveXData(ComponentRecordKinds()));
  config->netState = 2;
  using D = CBauteileDialog;
  int dataShown = -1, lengthsShown = -1, storedData = -1;
  bool connectionsHidden = false;
  driver.ExpectDialog(D::IDD)
      .Do([&](CWnd& w) {
        dataShown = static_cast<CButton*>(w.GetDlgItem(D::IDC_WITH_DATA))->GetCheck();
        lengthsShown = static_cast<CButton*>(w.GetDlgItem(D::IDC_WITH_LENGTHS))->GetCheck();
        connectionsHidden = !w.GetDlgItem(D::IDC_CONNECTIONS)->IsWindowVisible();
      })
      .Check(D::IDC_WITH_DATA)
      .Do([&](CWnd&) { cad->getIntVariable(CADWrapper::MODULE_ABWASSER, L"AW_BTPARAMETER_COPYPAR", storedData, 1); })
      .Press(D::IDC_COPY_SELECTION)
      .PickObject(wcs[0])
      .PickObjects({wcs[1], lines[0]})
      .Answer(IDOK, L"1 Bauteile von 2 gewählten Bauteilen wurden überschrieben.")
      .Press(IDOK);
  EXPECT_EQ(start(L"12056BAUTEILE"), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(dataShown, BST_UNCHECKED);
  EXPECT_EQ(lengthsShown, BST_CHECKED);
  EXPECT_TRUE(connectionsHidden);
  EXPECT_EQ(storedData, 1);
  EXPECT_EQ(config->netState, 0);
  EXPECT_FLOAT_EQ(appliance(wcs[1])->getEnteredDU(), 3.0f);
  int all = -1;
  ASSERT_TRUE(cad->getIntVariable(CADWrapper::MODULE_ABWASSER, L"AW_BTPARAMETER_ALL", all, 1));
  EXPECT_EQ(all, 0);
}

// On the captured house: a storey assigned to a picked pipe's section is shown by "Abfragen <" and
// written to the pipe's section record; removing the storey that the section uses asks
// first, and the section keeps its number in its stored record.
TEST_F(ParameterCopyInHouse, StoreyAssignedToAPickedSectionIsShownAndItsRemovalAsked) {
  config->takeAll = 1;
  ASSERT_TRUE(CaptureNetwork());
  ASSERT_GE(config->netState, 1);
  const baseDataElement* storey = AddBenennungName(config->namingLists, 1, L"1. OG");
  ASSERT_NE(storey, nullptr);
  const int number = storey->number;
  ASSERT_NE(GetNetContainer()->findTeilstreckeByBauteilId(lines[0]), nullptr);
  using D = CStraengeDialog;
  CString shownStorey, shownStack = L"?";
  driver.ExpectDialog(D::IDD)
      .Choose(D::IDC_TABS, 1)
      .Choose(D::IDC_NAMES, 0)
      .Press(D::IDC_ASSIGN)
      .PickObjects({lines[0]})
      .Press(D::IDC_QUERY)
      .PickObject(lines[0])
      .ExpectDialog(CTsBenennungDialog::IDD)
      .Do([&](CWnd& w) {
        w.GetDlgItemText(CTsBenennungDialog::IDC_STOREY, shownStorey);
        w.GetDlgItemText(CTsBenennungDialog::IDC_STACK, shownStack);
      })
      .Press(IDOK)
      .CancelPick()
      .In(D::IDD)
      .Choose(D::IDC_NAMES, 0)
      .Press(D::IDC_REMOVE)
      .Answer(IDNO, L"Dieser Eintrag ist noch in Verwendung. Trotzdem löschen?")
      .Press(D::IDC_REMOVE)
      .Answer(IDYES, L"Dieser Eintrag ist noch in Verwendung. Trotzdem löschen?")
      .Press(IDOK);
  EXPECT_EQ(EditStraenge(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(shownStorey, CString(L"1. OG"));
  EXPECT_EQ(shownStack, CString());
  EXPECT_TRUE(config->namingLists.list(1).empty());
  const vxNetTeilstrecke* section = GetNetContainer()->findTeilstreckeByBauteilId(lines[0]);
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(section->getSettings().geschoss, number);
  // The pipe's stored section record holds the storey and no stack.
  vxNetBauteil* pipe = ModuleComponentPool()->findBauteil(lines[0]);
  ASSERT_NE(pipe, nullptr);
  AwSectionSettings read;
  pipe->setSectionSettings(&read);
  vxFilerTypeArray ts;
  ts.Add(Vexaro::ftTeilstrecke);
  const bool loaded = pipe->loadXData(ts);
  pipe->setSectionSettings(nullptr);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(read.geschoss, number);
  EXPECT_EQ(read.strang, 0);
}
