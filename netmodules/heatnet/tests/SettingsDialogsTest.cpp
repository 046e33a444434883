// The heating settings dialogs as a user works them: the old valve notice with its extract
// ("Valves.txt", UTF-16LE with byte-order mark) and its choices in both network kinds, the
// components dialog's options, the configuration dialog in both layouts (ranges, "<Variiert>",
// the factors, the network state), the labelling in the plug-in host and the legend keys; a
// picture of each dialog for review.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <afx/textfile.h>
#include <corebase/InstallRoot.h>
#include <afx/ui/driver.h>
#include <matdb/ArtikelSetEditor.h>
#include <draw2d/CairoBackend.h>
#include <netframework/CatalogList.h>
#include <netframework/NetModule.h>
#include <netframework/ProjectTransaction.h>
#include <netframework/model/NetLabel.h>

#include "CatalogueFolder.h"
#include "HzEntryFixture.h"
#include "VariableStoreWrapper.h"
#include "heatnet/HzBauteileDialog.h"
#include "heatnet/HzCapture.h"
#include "heatnet/HzCommands.h"
#include "heatnet/HzDialogRun.h"
#include "heatnet/HzHerstellerDlg.h"
#include "heatnet/HzKonfigDialog.h"
#include "heatnet/HzLabelDialog.h"
#include "heatnet/HzOldVentilDlg.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzBauteilFrame.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/HzGleichzeitigkeitDlg.h"

namespace {

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A window's picture, kept for review in the temporary folder's "heatnet-pictures".
void SaveReviewPicture(CWnd& w, const char* name) {
  CString why;
  const std::filesystem::path review = std::filesystem::temp_directory_path() / "heatnet-pictures";
  std::filesystem::create_directories(review);
  const std::filesystem::path png = review / name;
  EXPECT_TRUE(AfxSaveWindowPicture(&w, CString(png.string().c_str()), &why)) << why.ToUtf8();
  EXPECT_TRUE(std::filesystem::exists(png) && std::filesystem::file_size(png) > 0) << name;
}

// The installation root mirrored under a folder of this process and test, entry by entry, with
// a module folder of its own: what a dialog writes there ("Valves.txt") stays with the test while
// other test processes run the same dialog beside it.
std::filesystem::path MirrorInstallRoot(const std::filesystem::path& mirror, const std::string& module) {
  const std::filesystem::path root(AfxNativePath(vxInstall::GetInstallRoot()));
  std::filesystem::create_directories(mirror / module);
  for (const auto& entry : std::filesystem::directory_iterator(root)) {
    if (entry.path().filename() == module) continue;
    std::filesystem::create_symlink(entry.path(), mirror / entry.path().filename());
  }
  if (std::filesystem::is_directory(root / module)) {
    for (const auto& entry : std::filesystem::directory_iterator(root / module))
      std::filesystem::create_symlink(entry.path(), mirror / module / entry.path().filename());
  }
  return mirror;
}

class HzSettingsDialogs : public HzEntryFixture {
 protected:
  void SetUp() override {
    root = ownTempFolder("hzsettings-root");
    vxInstall::SetInstallRoot(AfxWindowsPath(MirrorInstallRoot(root, "heatnet").string() + "/"));
    HzEntryFixture::SetUp();
    if (HasFatalFailure()) return;
    draw2d::InstallBackend();
    initialise();
    folder = ownTempFolder("hzsettings");
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    HzEntryFixture::TearDown();
    vxInstall::SetInstallRoot(L"");
    std::filesystem::remove_all(root, ignored);
  }
  void picture(CWnd& w, const char* name) { SaveReviewPicture(w, name); }
  std::filesystem::path folder;
  std::filesystem::path root;
};

}  // namespace

// "Weiter" before an extract keeps the old lists (the choices are still off); after "Auszug
// erzeugen" the extract of a drawing with only balancing valves holds the three head lines, an empty
// line, "Strangregulierventile:" and the entries, is asked to be opened, and "Nicht mehr daran
// erinnern" empties the lists and the drawing's old valve variables.
TEST_F(HzSettingsDialogs, OldValveNoticeWritesTheExtractAndDropsTheOldChoice) {
  CHzKonfiguration& c = configuration();
  c.globalBalancingValves.AddTail(L"Hersteller A;STRV 20;15");
  c.globalBalancingValves.AddTail(L"Hersteller B;STRV 25;20");
  ASSERT_NE(cad->storeStringVariable(CADWrapper::MODULE_HEIZUNG, L"HZ_GLOBAL_STRV", L"x;y;z", 0), 0);
  using D = COldVentilDlg;
  driver.ExpectDialog(D::IDD)
      .Do([&](CWnd& w) {
        EXPECT_FALSE(w.GetDlgItem(D::IDC_FORGET)->IsWindowEnabled());
        EXPECT_EQ(w.IsDlgButtonChecked(D::IDC_REMIND), BST_CHECKED);
      })
      .Press(IDOK);
  EXPECT_EQ(RunOldValveNotice(), 1);
  EXPECT_EQ(c.globalBalancingValves.GetCount(), 2);

  const std::filesystem::path extract(AfxNativePath(GetModuleDataFolder(GetModuleObject()) + L"Valves.txt"));
  std::filesystem::remove(extract);
  driver.ExpectDialog(D::IDD)
      .Press(D::IDC_EXTRACT)
      .Do([&](CWnd& w) {
        EXPECT_TRUE(w.GetDlgItem(D::IDC_FORGET)->IsWindowEnabled());
        picture(w, "hinweis-armaturen.png");
      })
      .Check(D::IDC_FORGET)
      .Press(IDOK);
  EXPECT_EQ(RunOldValveNotice(), 2);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  const std::string bytes = FileBytes(extract);
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(0, 2), std::string("\xFF\xFE")) << "UTF-16LE with byte-order mark";
  std::wstring text;
  ASSERT_TRUE(afx::DecodeText(bytes, afx::TextEncoding::Utf16LE, text));
  EXPECT_EQ(
      CString(text.c_str()),
      CString(L"Diese Datei dient zur manuellen Rekonstruktion der bisher ausgewählten Armaturen.\r\n\r\n"
              L"Auswahl:\r\n\r\nStrangregulierventile:\r\nHersteller A;STRV 20;15\r\nHersteller B;STRV 25;20\r\n"));
  ASSERT_FALSE(driver.OpenedFiles().empty());
  EXPECT_EQ(driver.OpenedFiles().back().path, GetModuleDataFolder(GetModuleObject()) + L"Valves.txt");
  EXPECT_TRUE(c.globalBalancingValves.IsEmpty());
  EXPECT_EQ(textVar(L"HZ_GLOBAL_STRV"), CString());
  std::filesystem::remove(extract);
}

// In cooling the old lists are the cooling ones: "do not remind" empties the KA_ variables and
// leaves the heating ones.
TEST_F(HzSettingsDialogs, OldValveNoticeInCoolingEmptiesTheCoolingVariables) {
  ASSERT_NE(cad->storeStringVariable(CADWrapper::MODULE_HEIZUNG, L"HZ_GLOBAL_THKV", L"a;b;c", 0), 0);
  ASSERT_NE(cad->storeStringVariable(CADWrapper::MODULE_KUEHLUNG, L"KA_GLOBAL_THKV", L"d;e;f", 0), 0);
  ASSERT_EQ(start(L"HEIZHILFE", L"c"), 1);
  ASSERT_EQ(configuration().globalThermostaticValves.GetCount(), 1);
  const std::filesystem::path extract(AfxNativePath(GetModuleDataFolder(GetModuleObject()) + L"Valves.txt"));
  driver.ExpectDialog(COldVentilDlg::IDD)
      .Press(COldVentilDlg::IDC_EXTRACT)
      .Check(COldVentilDlg::IDC_FORGET)
      .Press(IDOK);
  EXPECT_EQ(RunOldValveNotice(), 2);
  CString cooling, heating;
  cad->getStringVariable(CADWrapper::MODULE_KUEHLUNG, L"KA_GLOBAL_THKV", cooling, 0);
  cad->getStringVariable(CADWrapper::MODULE_HEIZUNG, L"HZ_GLOBAL_THKV", heating, 0);
  EXPECT_EQ(cooling, CString());
  EXPECT_EQ(heating, CString(L"a;b;c"));
  std::filesystem::remove(extract);
}

// The user's catalogue has no connection data: the button is off; the options go into the
// configuration and the drawing on OK.
TEST_F(HzSettingsDialogs, ComponentsDialogKeepsItsOptions) {
  configuration().catalogueFile = L"USER";
  using D = CBauteileDialog;
  driver.ExpectDialog(D::IDD)
      .Do([&](CWnd& w) {
        EXPECT_FALSE(w.GetDlgItem(D::IDC_CONNECTIONS)->IsWindowEnabled());
        EXPECT_EQ(w.IsDlgButtonChecked(D::IDC_COPY_LENGTHS), BST_CHECKED);
        picture(w, "bauteile.png");
      })
      .Uncheck(D::IDC_COPY_LENGTHS)
      .Press(IDOK);
  EXPECT_EQ(start(L"HEIZBAUTEILE", nullptr), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(configuration().parameterCopy.copyLengths, 0);
  EXPECT_EQ(intVar(L"HZ_BTPARAMETER_COPYPAR2", 1), 0);
}

// The plug-in host (kind 1) shows the short layout with "Wohnungsstation" (the compact
// simultaneity dialog); a value outside its range keeps the dialog open with the validation
// message; a good one is saved.
TEST_F(HzSettingsDialogs, ConfigurationShortLayoutInThePluginHost) {
  ASSERT_EQ(cad->getHostType(), 1);
  using D = CKonfigDialog;
  driver.ExpectDialog(D::IDD_SHORT)
      .Do([&](CWnd& w) {
        EXPECT_TRUE(static_cast<CKonfigDialog&>(w).shortLayout());
        EXPECT_TRUE(w.GetDlgItem(D::IDC_STATION)->IsWindowVisible());
        EXPECT_EQ(w.GetDlgItem(D::IDC_SEARCH_RADIUS), nullptr);
        picture(w, "konfiguration-kurz.png");
      })
      // "Wohnungsstation" opens the compact simultaneity dialog here.
      .Press(D::IDC_STATION)
      .ExpectDialog(HzGleichzeitigkeitDlg::IDD_COMPACT)
      .Do([&](CWnd& w) { EXPECT_TRUE(static_cast<HzGleichzeitigkeitDlg&>(w).IsCompact()); })
      .Press(IDCANCEL)
      .In(D::IDD_SHORT)
      .SetText(D::IDC_THKV_LOSS, L"200000")
      .Press(IDOK)
      .Answer(IDOK)
      .In(D::IDD_SHORT)
      .SetText(D::IDC_THKV_LOSS, L"30000")
      .SetText(D::IDC_VOLUME_SURCHARGE, L"15")
      .Press(IDOK);
  EXPECT_EQ(start(L"HEIZKONFIG", nullptr), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_DOUBLE_EQ(configuration().maxThermostaticValveLoss, 30000.0);
  EXPECT_DOUBLE_EQ(doubleVar(L"HZ_DPMAX_THKV"), 30000.0);
  EXPECT_EQ(configuration().volumeSurcharge, 15);
}

// A value outside a field's range read from the drawing is refused and the default kept, as the
// dialog's range refuses it.
TEST_F(HzSettingsDialogs, DrawingValuesOutsideTheDialogRangesKeepTheDefaults) {
  ASSERT_NE(cad->storeDoubleVariable(CADWrapper::MODULE_HEIZUNG, L"HZ_DPMAX_THKV", 250000.0, 0), 0);
  ASSERT_NE(cad->storeDoubleVariable(CADWrapper::MODULE_HEIZUNG, L"HZ_TOLERANZ_ABGL", -5.0, 0), 0);
  ASSERT_NE(cad->storeDoubleVariable(CADWrapper::MODULE_HEIZUNG, L"HZ_UMGTEMPERATUR", 20.0, 0), 0);  // °C, not K
  ASSERT_TRUE(configuration().load());
  EXPECT_DOUBLE_EQ(configuration().maxThermostaticValveLoss, 25000.0);
  EXPECT_DOUBLE_EQ(configuration().balancingTolerance, 100.0);
  EXPECT_DOUBLE_EQ(configuration().ambientTemperature, 293.15);
}

namespace {

// A host of the full layout (kind 0) whose variables live in memory.
class FullHostCad : public VariableStoreWrapper {
 public:
  int getHostType() override { return 0; }
  int getDrawingType() override { return 1; }
  bool runHostTransaction(const CString&, int) override { return true; }
};

class FullHostScope {
 public:
  FullHostScope() : m_cad(CadInterface::Get()), m_config(GetHzKonfiguration()) {
    CadInterface::Set(&cad);
    SetHzKonfiguration(&config);
  }
  ~FullHostScope() {
    SetHzKonfiguration(m_config);
    CadInterface::Set(m_cad);
  }
  FullHostCad cad;
  CHzKonfiguration config;

 private:
  CADWrapper* m_cad;
  CHzKonfiguration* m_config;
};

}  // namespace

// The full layout elsewhere: "Wohnungsstation" hidden, the layer texts ("<Automatische Auswahl>",
// one layer, "<Variiert>" for two), a switched-off height factor shown as 1; changing only the
// search radius puts the network state to 0 on OK; reopened, the factor shows 1.
TEST_F(HzSettingsDialogs, ConfigurationFullLayoutOutsideThePluginHost) {
  FullHostScope host;
  const auto module = CADWrapper::MODULE_HEIZUNG;
  host.cad.storeStringVariable(module, L"LAYER_HE_VL", L"HZ_VL", 2);
  host.cad.storeStringVariable(module, L"LAYER_HE_RL", L"HZ_RL1;HZ_RL2", 2);
  CString many;  // a text layer variable of thousands of layers
  for (int i = 0; i < 5000; ++i) many += (i ? L";T" : L"T") + CString(std::to_wstring(i).c_str());
  host.cad.storeStringVariable(module, L"LAYER_HEIZUNG_TEXT", many, 2);
  host.config.netState = 2;
  host.config.heightFactor = 2.5;
  using D = CKonfigDialog;
  auto text = [](CWnd& w, UINT id) {
    CString t;
    w.GetDlgItemText(id, t);
    return t;
  };
  driver.ExpectDialog(D::IDD)
      .Do([&](CWnd& w) {
        EXPECT_FALSE(static_cast<CKonfigDialog&>(w).shortLayout());
        EXPECT_FALSE(w.GetDlgItem(D::IDC_STATION)->IsWindowVisible());
        EXPECT_EQ(text(w, D::IDC_TEXT_SYMBOLS), CString(L"<Automatische Auswahl>"));
        EXPECT_EQ(text(w, D::IDC_TEXT_SUPPLY), CString(L"HZ_VL"));
        EXPECT_EQ(text(w, D::IDC_TEXT_RETURN), CString(L"<Variiert>"));
        EXPECT_EQ(text(w, D::IDC_TEXT_TEXTS), CString(L"<Variiert>"));
        EXPECT_EQ(text(w, D::IDC_CAPTURE_ALL), CString(L"Alle Bauteile erfassen: 0 Elemente"));
        EXPECT_EQ(text(w, D::IDC_HEIGHT_FACTOR), CString(L"2.5"));
        picture(w, "konfiguration.png");
      })
      .Uncheck(D::IDC_USE_HEIGHT)
      .Do([&](CWnd& w) {
        EXPECT_EQ(text(w, D::IDC_HEIGHT_FACTOR), CString(L"1"));
        EXPECT_FALSE(w.GetDlgItem(D::IDC_HEIGHT_FACTOR)->IsWindowEnabled());
      })
      .SetText(D::IDC_SEARCH_RADIUS, L"1001")
      .Press(IDOK)
      .Answer(IDOK)
      .In(D::IDD)
      .SetText(D::IDC_SEARCH_RADIUS, L"5")
      .Press(IDOK);
  EXPECT_EQ(RunHzConfiguration(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(host.config.netState, 0);
  EXPECT_DOUBLE_EQ(host.config.searchRadius, 5.0);
  EXPECT_EQ(host.config.useHeightFactor, 0);
  EXPECT_DOUBLE_EQ(host.config.heightFactor, 1.0);

  host.config.netState = 2;
  driver.ExpectDialog(D::IDD).Do([&](CWnd& w) { EXPECT_EQ(text(w, D::IDC_HEIGHT_FACTOR), CString(L"1")); }).Press(IDOK);
  EXPECT_EQ(RunHzConfiguration(nullptr), IDOK);
  EXPECT_EQ(host.config.netState, 1) << "unchanged capture settings: results only to be calculated again";
}

// The default legend keys of the kinds.
TEST_F(HzSettingsDialogs, LegendKeysOfBothKinds) {
  vxNetLabel& label = GetNetLabel();
  EXPECT_EQ(label.getDefaultLegendKeyLeft(), CString(L"VX_HT_LEG_DEFAULT_L"));
  EXPECT_EQ(label.getDefaultLegendKeyRight(), CString(L"VX_HT_LEG_DEFAULT_R"));
  ASSERT_EQ(start(L"HEIZHILFE", L"c"), 1);
  EXPECT_EQ(label.getDefaultLegendKeyLeft(), CString(L"VX_CO_LEG_DEFAULT_L"));
  EXPECT_EQ(label.getDefaultLegendKeyRight(), CString(L"VX_CO_LEG_DEFAULT_R"));
}

// In the plug-in host the labelling opens no dialog: the options are set for the supply sections
// and saved.
TEST_F(HzSettingsDialogs, LabellingInThePluginHostOpensNoDialog) {
  driver.SetStrict();
  EXPECT_EQ(RunHzLabelling(nullptr), 1);
  EXPECT_EQ(GetNetLabel().options.labelLayer, CString(L"TEXTE_HZ"));
  EXPECT_EQ(GetNetLabel().options.leaderLine, 1);
  EXPECT_EQ(textVar(L"HZ_LABEL_LASTSELLAYER"), CString(L"TEXTE_HZ")) << "the options are in the drawing";
  EXPECT_EQ(intVar(L"HZ_LABEL_BEZUGSLINIE"), 1);
}

namespace {

// A consumer that counts its label refreshes and the kinds asked.
class LabelCountingPart : public HzBauteilFrame {
 public:
  LabelCountingPart() : HzBauteilFrame(CString(), HZ_HEIZKOERPER) {}
  bool updateLabels(const CString& kind) override {
    kinds.push_back(kind);
    return true;
  }
  std::vector<CString> kinds;
};

}  // namespace

// In the plug-in host each flow path's first component (its consumer) has its labels refreshed
// with an empty kind before the supply sections are labelled; the other components are left.
TEST_F(HzSettingsDialogs, LabellingInThePluginHostRefreshesEachConsumer) {
  driver.SetStrict();
  LabelCountingPart first, second, middle;
  {
    auto network = std::make_unique<CHzRodevuze>();
    auto* installation = new vxNetAnlage;
    network->addAnlage(installation);
    for (LabelCountingPart* consumer : {&first, &second}) {
      auto* path = new vxNetFliessweg;
      path->getEndBauteile().Add(consumer);
      path->getEndBauteile().Add(&middle);
      installation->addFliessweg(path);
    }
    SetHzNetwork(std::move(network));
  }
  EXPECT_EQ(RunHzLabelling(nullptr), 1);
  SetHzNetwork(nullptr);
  EXPECT_EQ(first.kinds, std::vector<CString>{CString()});
  EXPECT_EQ(second.kinds, std::vector<CString>{CString()});
  EXPECT_TRUE(middle.kinds.empty());
}

namespace {

class HzWordsInBatch : public HzCapturingFixture {};

}  // namespace

// Every word of the heating entry on the bundled example house with the batch driver (every
// message answered with its default, every dialog cancelled): each word runs (answer 1), none
// says it is not available, no transaction group is left open.
TEST_F(HzWordsInBatch, EveryWordRunsOnTheExampleDrawing) {
  ASSERT_TRUE(HostBridgeInterface::deleteDb(L"fixture"));
  const std::string path = std::string(VX_DATA_DIR) + "/../examples/Haus_Heizung.dxf";
  ASSERT_TRUE(HostBridgeInterface::openDwg(L"fixture", AfxWindowsPath(path))) << path;
  cad = CadInterface::Get();
  initialise();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(CaptureHzNetwork());
  CBatchDriver batch;
  CUserInteractionDriverScope scope(batch);
  for (const wchar_t* word : HzCommandWords()) {
    log.clear();
    EXPECT_EQ(start(word, nullptr), 1) << CString(word).GetString();
    EXPECT_EQ(CProjectTransaction::groupDepth(), 0) << CString(word).GetString();
    const bool notAvailable = logHas(L"nicht verfügbar");
    EXPECT_FALSE(notAvailable) << CString(word).GetString();
  }
}

// What the product data take from a catalogue's string table: the heating bill key, else the
// catalogue with "HEIZSTL", the edition's key for "USER"; a logo name without ending gets ".bmp",
// one ending so in any case of letters is kept.
TEST(HzProductTexts, BillKeyAndLogoFromTheStringTable) {
  CatalogueFolder folder{"hzproducttexts",
                         {std::filesystem::path(HZ_FIXTURE_CATALOGUES) / "HZPIPE.mmd",
                          std::filesystem::path(HZ_FIXTURE_CATALOGUES) / "PELMO.mmd"}};
  ASSERT_TRUE(folder.ok());
  struct Case {
    const wchar_t* catalogue;
    const wchar_t* bomKey;
    const wchar_t* logo;
  };
  const Case cases[] = {{L"HZPIPE", L"HPHEIZSTL", L"hzlogo.bmp"},
                        {L"PELMO", L"PELMOHEIZSTL", L"pelmo.BmP"},
                        {L"USER", L"EDITIONSTL", L""}};
  for (const Case& c : cases) {
    const CatalogueStringTexts texts =
        ReadCatalogueStringTexts(c.catalogue, L"ACAD_STLKUERZEL_HEIZUNG", L"HEIZSTL", L"EDITIONSTL");
    EXPECT_EQ(texts.billOfMaterialKey, CString(c.bomKey)) << CString(c.catalogue).GetString();
    EXPECT_EQ(texts.logoFile, CString(c.logo)) << CString(c.catalogue).GetString();
  }
}

// The user's catalogue: the product-standard buttons are off; choosing the manufacturer that is
// configured changes nothing and keeps the network state.
TEST_F(HzSettingsDialogs, ProductDataWithTheUserCatalogue) {
  configuration().netState = 2;
  const CString key = configuration().catalogueKey;
  using D = HzHerstellerDlg;
  driver.ExpectDialog(D::IDD)
      .Do([&](CWnd& w) {
        auto* combo = static_cast<CComboBox*>(w.GetDlgItem(D::IDC_MANUFACTURER));
        ASSERT_GE(combo->GetCurSel(), 0);
        CString shown;
        combo->GetLBText(combo->GetCurSel(), shown);
        EXPECT_EQ(shown, CString(L"Benutzerdefiniert"));
        for (UINT id : {D::IDC_CONNECTION_SETS, D::IDC_MANIFOLDS, D::IDC_ACCESSORIES})
          EXPECT_FALSE(w.GetDlgItem(id)->IsWindowEnabled()) << id;
        picture(w, "produktdaten.png");
      })
      .Choose(D::IDC_MANUFACTURER, L"Benutzerdefiniert")
      .Press(IDOK);
  EXPECT_EQ(start(L"HEIZPRODUKTE", nullptr), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(configuration().netState, 2);
  EXPECT_EQ(configuration().catalogueKey, key);
}

// Outside the plug-in host the label dialog opens: its commands say "Das Netz ist noch nicht
// erfasst." without a captured network, the type update says so on a network not yet calculated,
// and Cancel puts back the drawing scale changed while it was open.
TEST_F(HzSettingsDialogs, LabelDialogGuardsAndCancelRestoresTheScale) {
  FullHostScope host;
  const auto scaleModule = static_cast<CADWrapper::enModuletype>(0);
  host.cad.storeDoubleVariable(scaleModule, L"MASSSTAB", 50.0, 2);
  struct NetworkGone {
    ~NetworkGone() {
      SetHzNetwork(nullptr);
      RenewModuleComponentPool();
    }
  } gone;
  SetHzNetwork(nullptr);
  host.config.netState = 1;
  driver.ExpectDialog(vxLabelExDialog::IDD)
      .Do([&](CWnd& w) { picture(w, "beschriftung.png"); })
      .Press(vxLabelExDialog::IDC_LABEL)
      .Answer(IDOK, L"Das Netz ist noch nicht erfasst.")
      .In(vxLabelExDialog::IDD)
      .Do([&](CWnd&) {
        SetHzNetwork(std::make_unique<CHzRodevuze>());
        RenewModuleComponentPool();
      })
      .Do([](CWnd& w) { w.SendMessage(vxLabelExDialog::WM_CREATE_PARAMETERS, 0, 0); })
      .Answer(IDOK, L"Das Netz ist noch nicht erfasst.")
      .In(vxLabelExDialog::IDD)
      .Do([&](CWnd&) { host.cad.storeDoubleVariable(scaleModule, L"MASSSTAB", 100.0, 2); })
      .Press(IDCANCEL);
  EXPECT_EQ(RunHzLabelling(nullptr), IDCANCEL);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  double scale = 0.0;
  host.cad.getDoubleVariable(scaleModule, L"MASSSTAB", scale, 2);
  EXPECT_DOUBLE_EQ(scale, 50.0);
}

namespace {

class HzProductDataOnANetwork : public HzCapturingFixture {};

}  // namespace

// On a captured network the installation box lists the installations with the current one chosen,
// and the accessory text says that it has none.
TEST_F(HzProductDataOnANetwork, InstallationsAndTheirAccessoryText) {
  openCaptured();
  if (HasFatalFailure()) return;
  CHzRodevuze* net = GetHzNetwork();
  ASSERT_GT(net->getAnlagen().GetSize(), 0);
  net->setCurrentAnlage(net->getAnlagen()[0]);
  using D = HzHerstellerDlg;
  driver.ExpectDialog(D::IDD)
      .Do([&](CWnd& w) {
        auto* installations = static_cast<CComboBox*>(w.GetDlgItem(D::IDC_INSTALLATION));
        EXPECT_EQ(installations->GetCount(), static_cast<int>(net->getAnlagen().GetSize()));
        EXPECT_EQ(installations->GetCurSel(), 0);
        CString accessories;
        w.GetDlgItemText(D::IDC_ACCESSORY_TEXT, accessories);
        EXPECT_EQ(accessories, CString(L"Kein Material gewählt"));
      })
      .Press(IDOK);
  EXPECT_EQ(start(L"HEIZPRODUKTE", nullptr), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// "Anlagenzubehör" edits the current installation's accessory articles of the configured
// catalogue in the material database's set editor: an article added by its number with its
// quantity is kept at the installation and shown in the accessory text; Cancel keeps them as they
// were; a catalogue without a heating table has none ("In diesem Katalog ist kein Material
// enthalten").
TEST_F(HzProductDataOnANetwork, AccessoryArticlesEditedInTheSetEditor) {
  openCaptured();
  if (HasFatalFailure()) return;
  draw2d::InstallBackend();
  // The installation's catalogues beside the test catalogue.
  const std::filesystem::path built =
      std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "data" / "Matdb";
  std::vector<std::filesystem::path> catalogues{std::filesystem::path(HZ_FIXTURE_CATALOGUES) / "HZPIPE.mmd"};
  for (const auto& f : std::filesystem::directory_iterator(built))
    if (f.path().extension() == ".mmd") catalogues.push_back(f.path());
  CatalogueFolder folder{"hzaccessories", catalogues};
  ASSERT_TRUE(folder.ok());
  CHzRodevuze* net = GetHzNetwork();
  ASSERT_GT(net->getAnlagen().GetSize(), 0);
  vxNetAnlage* installation = net->getAnlagen()[0];
  net->setCurrentAnlage(installation);
  struct Restore {
    CHzKonfiguration& c;
    CString key, name, file;
    ~Restore() {
      c.catalogueKey = key;
      c.catalogueName = name;
      c.catalogueFile = file;
    }
  } restore{configuration(), configuration().catalogueKey, configuration().catalogueName,
            configuration().catalogueFile};
  using D = HzHerstellerDlg;
  const auto run = [&](const wchar_t* key, auto&& script) {
    // The fixture's catalogue list offers only the user's catalogue: the test catalogue is set as
    // the configured one once the dialog is open, and the values shown again.
    driver.ExpectDialog(D::IDD).Do([&](CWnd& w) {
      configuration().catalogueKey = key;
      configuration().catalogueName = L"Rohrwerk Probe";
      configuration().catalogueFile = key;
      w.UpdateData(FALSE);
    });
    script();
    // Back to the listed catalogue before OK: the next opening finds the manufacturer unchanged.
    driver.In(D::IDD)
        .Do([&](CWnd&) {
          configuration().catalogueKey = restore.key;
          configuration().catalogueName = restore.name;
          configuration().catalogueFile = restore.file;
        })
        .Press(IDOK);
    EXPECT_EQ(RunHzSettingsDialog<HzHerstellerDlg>(nullptr, false), IDOK);
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  };
  CString text;
  run(L"HZPIPE", [&] {
    driver.In(D::IDD)
        .Press(D::IDC_ACCESSORIES)
        .ExpectDialog(MATDB_IDD_SETEDITOR)
        .In(MATDB_IDD_SETEDITOR)
        .SetText(MATDB_IDC_SETEDITOR_NUMMER, L"HP-2022")
        .SetText(MATDB_IDC_SETEDITOR_MENGE, L"3")
        .Press(MATDB_IDC_SETEDITOR_NEU)
        .Press(IDOK)
        .In(D::IDD)
        .Do([&](CWnd& w) {
          w.GetDlgItemText(D::IDC_ACCESSORY_TEXT, text);
          SaveReviewPicture(w, "produktdaten_zubehoer.png");
        });
  });
  EXPECT_EQ(text, CString(L"1 Artikel (Rohrwerk Probe)"));
  const auto articles = [&] {
    std::vector<std::pair<CString, double>> out;
    const AnlagenZubehoerListe& list = installation->getAdditionalMaterial();
    for (int i = 0; i < list.GetSize(); ++i)
      for (const auto& a : list.GetAt(i)->articles)
        out.emplace_back(list.GetAt(i)->catalogueKey + L":" + a->articleKey, a->quantity);
    return out;
  };
  const std::vector<std::pair<CString, double>> one{{L"HZPIPE:HP-M22", 3.0}};
  EXPECT_EQ(articles(), one);
  // Kept in the drawing: read back from the installation's heat source.
  installation->getAdditionalMaterial().clear();
  installation->loadAdditionalMaterial();
  EXPECT_EQ(articles(), one);
  run(L"HZPIPE", [&] {
    driver.In(D::IDD)
        .Press(D::IDC_ACCESSORIES)
        .ExpectDialog(MATDB_IDD_SETEDITOR)
        .In(MATDB_IDD_SETEDITOR)
        .Choose(MATDB_IDC_SETEDITOR_LISTE, 0)
        .Press(MATDB_IDC_SETEDITOR_LOESCHEN)
        .Press(IDCANCEL);
  });
  EXPECT_EQ(articles(), one);
  run(L"AQUAVIA", [&] {
    driver.In(D::IDD).Press(D::IDC_ACCESSORIES).Answer(IDOK, L"In diesem Katalog ist kein Material enthalten");
  });
  EXPECT_EQ(articles(), one);
}
