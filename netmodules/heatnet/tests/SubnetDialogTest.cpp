// The sub-network inlet's and outlet's dialogs in the real host, scripted as a user works them: the
// inlet's two templates and "Lösen <"; the outlet's three templates, its mass-flow edit ("12,"
// kept, "12,5" taken) and heat rate by the spread, linking by picks ("Zuweisen <", a pick in its
// own sub-network refused) and unlinking; pictures of each for review.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <deque>
#include <memory>
#include <set>
#include <string>

#include <afx/ui/driver.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxNetAnschluss.h>

#include "HzWater.h"
#include "HeatHostFixture.h"
#include "ShellOutput.h"
#include "StubCadWrapper.h"
#include "heatnet/HeatModule.h"
#include "heatnet/HzKonfiguration.h"
#include "netmodel/CHzMediumManager.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzSpreizungDlg.h"
#include "netmodel/HzStrangausgang.h"
#include "netmodel/HzStrangausgangDlg.h"
#include "netmodel/HzStrangeingang.h"
#include "netmodel/HzStrangeingangDlg.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace fs = std::filesystem;

namespace {

CString Text(CWnd& w, UINT id) {
  CString t;
  if (CWnd* c = w.GetDlgItem(static_cast<int>(id))) c->GetWindowText(t);
  return t;
}

bool Visible(CWnd& w, UINT id) {
  CWnd* c = w.GetDlgItem(static_cast<int>(id));
  return c && (c->GetStyle() & WS_VISIBLE) != 0;
}

// A picture of the dialog for review in the temporary folder's "heatnet-pictures", read by PIL.
void Picture(CWnd& dlg, const char* name) {
  const fs::path folder = fs::temp_directory_path() / "heatnet-pictures";
  fs::create_directories(folder);
  const std::string png = (folder / name).string();
  CString why;
  EXPECT_TRUE(AfxSaveWindowPicture(&dlg, CString(png.c_str()), &why)) << why.ToUtf8();
  if (std::system("/usr/bin/python3 -c 'import PIL' 2>/dev/null") == 0) {
    const std::string check =
        "/usr/bin/python3 -c \"import sys\nfrom PIL import Image\na = Image.open(sys.argv[1])\n"
        "sys.exit(0 if a.format == 'PNG' and a.size[0] > 200 else 1)\" " +
        png;
    EXPECT_EQ(0, std::system(check.c_str())) << png;
  }
}

// Two sub-networks drawn in the host: the outlet with an inlet joined to it (its own sub-network)
// and an inlet of another sub-network; the pool holds the three.
class HeatSubnetDialogs : public HeatHostFixture {
 protected:
  void SetUp() override {
    HeatHostFixture::SetUp();
    if (HasFatalFailure()) return;
    m_scope = std::make_unique<CUserInteractionDriverScope>(driver);
    m_configBefore = GetHzKonfiguration();
    SetHzKonfiguration(&config);
    ASSERT_TRUE(LoadHzWater());
    m_hadPool = ModuleComponentPool() != nullptr;
    RenewModuleComponentPool();
    outlet = new HzStrangausgang(addLine(0.0));
    own = new HzStrangeingang(addLine(10.0));
    other = new HzStrangeingang(addLine(20.0));
    outlet->setSubType(HZ_AUSGANG_TEILNETZENDE);
    for (vxNetBauteil* c :
         {static_cast<vxNetBauteil*>(outlet), static_cast<vxNetBauteil*>(own), static_cast<vxNetBauteil*>(other)}) {
      c->addAnschluss(new vxNetAnschluss);
      c->addAnschluss(new vxNetAnschluss);
      ModuleComponentPool()->addBauteil(c);
    }
    outlet->getAnschlussAt(0)->connected = own;
    own->getAnschlussAt(0)->connected = outlet;
  }
  void TearDown() override {
    if (m_hadPool)
      RenewModuleComponentPool();
    else
      DeleteModuleComponentPool();
    CHzMediumManager::instance().clear();
    SetHzKonfiguration(m_configBefore);
    m_scope.reset();
    HeatHostFixture::TearDown();
  }

  CScriptedDriver driver;
  CHzKonfiguration config;
  HzStrangausgang* outlet = nullptr;
  HzStrangeingang* own = nullptr;
  HzStrangeingang* other = nullptr;

 private:
  std::unique_ptr<CUserInteractionDriverScope> m_scope;
  CHzKonfiguration* m_configBefore = nullptr;
  bool m_hadPool = false;
};

// A host of the full layout (kind 0): the elements it knows and the user's picks, in order (an
// empty handle cancels).
class LinkCad : public StubCadWrapper {
 public:
  int getHostType() override { return 0; }
  bool runHostTransaction(const CString&, int) override { return true; }
  bool isValidObject(const CString& handle) override { return elements.count(handle) != 0; }
  bool pickObject(const CString&, CString& handle) override {
    if (picks.empty()) return false;
    handle = picks.front();
    picks.pop_front();
    return !handle.IsEmpty();
  }
  std::set<CString> elements;
  std::deque<CString> picks;
};

// The same two sub-networks outside the plug-in host, where the outlet's dialog links.
class HeatSubnetLinking : public ::testing::Test {
 protected:
  void SetUp() override {
    m_cadBefore = CadInterface::Get();
    CadInterface::Set(&cad);
    m_scope = std::make_unique<CUserInteractionDriverScope>(driver);
    m_configBefore = GetHzKonfiguration();
    SetHzKonfiguration(&config);
    m_hadPool = ModuleComponentPool() != nullptr;
    RenewModuleComponentPool();
    outlet = new HzStrangausgang(L"A1");
    own = new HzStrangeingang(L"B1");
    other = new HzStrangeingang(L"C1");
    outlet->setSubType(HZ_AUSGANG_TEILNETZENDE);
    for (vxNetBauteil* c :
         {static_cast<vxNetBauteil*>(outlet), static_cast<vxNetBauteil*>(own), static_cast<vxNetBauteil*>(other)}) {
      c->addAnschluss(new vxNetAnschluss);
      c->addAnschluss(new vxNetAnschluss);
      ModuleComponentPool()->addBauteil(c);
      cad.elements.insert(c->getId());
    }
    outlet->getAnschlussAt(0)->connected = own;
    own->getAnschlussAt(0)->connected = outlet;
  }
  void TearDown() override {
    outlet->setTeilstrecke(nullptr);
    SetHzNetwork(nullptr);
    CHzMediumManager::instance().clear();
    if (m_hadPool)
      RenewModuleComponentPool();
    else
      DeleteModuleComponentPool();
    SetHzKonfiguration(m_configBefore);
    m_scope.reset();
    CadInterface::Set(m_cadBefore);
  }

  LinkCad cad;
  CScriptedDriver driver;
  CHzKonfiguration config;
  HzStrangausgang* outlet = nullptr;
  HzStrangeingang* own = nullptr;
  HzStrangeingang* other = nullptr;

 private:
  CADWrapper* m_cadBefore = nullptr;
  std::unique_ptr<CUserInteractionDriverScope> m_scope;
  CHzKonfiguration* m_configBefore = nullptr;
  bool m_hadPool = false;
};

}  // namespace

// The outlet (5000 W, 215.1 kg/h, no installation: the spread from them at the default mean
// temperature) in 27167: "12," in the mass-flow edit is left alone, "12,5" is taken and the heat
// rate follows at the same spread: 5000 × 12.5 / 215.1 = 290.6 W; saved on OK.
TEST_F(HeatSubnetDialogs, OutletMassFlowEditAndSpread) {
  using D = CHeizungsstrangausgangDlg;
  outlet->setDesignHeatRate(5000.0);
  outlet->setMassFlow(215.1);
  outlet->setValueMode(CHzAuslegungswerte::kMassenstrom);
  driver.SetStrict()
      .ExpectDialog(D::IDD_TEILNETZENDE)
      .Do([](CWnd& w) {
        EXPECT_EQ(Text(w, D::IDC_MASSENSTROM), CString(L"215.1"));
        EXPECT_EQ(Text(w, D::IDC_LEISTUNG), CString(L"5"));
        EXPECT_EQ(Text(w, D::IDC_LEISTUNG_EINHEIT), CString(L"kW"));
        EXPECT_NE(Text(w, D::IDC_SPREIZUNG_TEXT).Find(L"Spreizung 20"), -1) << Text(w, D::IDC_SPREIZUNG_TEXT).ToUtf8();
        EXPECT_FALSE(Visible(w, D::IDC_LOESEN));
        EXPECT_FALSE(Visible(w, D::IDC_ZUWEISEN));  // the plug-in host links by its command only
        w.GetDlgItem(D::IDC_MASSENSTROM)->SetFocus();
      })
      .SetText(D::IDC_MASSENSTROM, L"12,")
      .Do([](CWnd& w) {
        w.GetDlgItem(D::IDC_WASSERVOLUMEN)->SetFocus();
        EXPECT_EQ(Text(w, D::IDC_LEISTUNG), CString(L"5"));  // not evaluated yet
        w.GetDlgItem(D::IDC_MASSENSTROM)->SetFocus();
      })
      .SetText(D::IDC_MASSENSTROM, L"12,5")
      .Do([](CWnd& w) {
        w.GetDlgItem(D::IDC_WASSERVOLUMEN)->SetFocus();
        EXPECT_EQ(Text(w, D::IDC_MASSENSTROM), CString(L"12.5"));
        EXPECT_NEAR(_wtof(Text(w, D::IDC_LEISTUNG).GetString()), 0.2906, 0.2906 * 0.01);
        Picture(w, "outlet-27167.png");
      })
      .Press(IDOK);
  EXPECT_EQ(outlet->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_DOUBLE_EQ(outlet->getMassFlow(), 12.5);
  EXPECT_NEAR(outlet->getDesignHeatRate(), 290.6, 290.6 * 0.01);
  EXPECT_EQ(outlet->getValueMode(), CHzAuslegungswerte::kMassenstrom);
}

// Linking from the outlet: the inlet of its own sub-network is refused with a message and the
// picking goes on; the other inlet is taken, both keep each other's identifier and the dialog
// opens again in 30013 with the link's text. Unlinked there ("Lösen"): both keys go, the dialog
// opens in 27167 again and the network must be captured anew.
TEST_F(HeatSubnetLinking, OutletLinksAndUnlinks) {
  using D = CHeizungsstrangausgangDlg;
  other->setAnlagenName(L"Haus B");
  config.netState = 2;
  cad.picks = {own->getId(), other->getId()};
  driver.SetStrict()
      .ExpectDialog(D::IDD_TEILNETZENDE)
      .Do([](CWnd& w) { Picture(w, "outlet-27167-link.png"); })
      .Press(D::IDC_ZUWEISEN)
      .Answer(IDOK, L"Bauteil ist im gleichen Teilnetz.")
      .ExpectDialog(D::IDD_VERKNUEPFT)
      .Do([](CWnd& w) {
        EXPECT_EQ(Text(w, D::IDC_ANBINDUNG_TEXT), CString(L"Verbunden mit: Haus B"));
        EXPECT_TRUE(Visible(w, D::IDC_LOESEN));
        Picture(w, "outlet-30013.png");
      })
      .Press(IDOK);
  EXPECT_EQ(outlet->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(outlet->anbindungsKey, other->getId());
  EXPECT_EQ(other->getLinkedOutletKey(), outlet->getId());
  EXPECT_TRUE(own->getLinkedOutletKey().IsEmpty());
  EXPECT_EQ(outlet->angebundenerEingang, other);
  EXPECT_FALSE(outlet->hasOwnDemand());
  EXPECT_EQ(config.netState, 0);

  driver.SetStrict()
      .ExpectDialog(D::IDD_VERKNUEPFT)
      .Press(D::IDC_LOESEN)
      .Answer(IDOK, L"Wollen Sie die bestehende Anbindung wirklich trennen?")
      .ExpectDialog(D::IDD_TEILNETZENDE)
      .Do([](CWnd& w) { EXPECT_EQ(Text(w, D::IDC_ANBINDUNG_TEXT), CString()); })
      .Press(IDCANCEL);
  EXPECT_EQ(outlet->showPropertiesDialog(nullptr), IDCANCEL);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_TRUE(outlet->anbindungsKey.IsEmpty());
  EXPECT_TRUE(other->getLinkedOutletKey().IsEmpty());
  EXPECT_EQ(outlet->angebundenerEingang, nullptr);
  EXPECT_TRUE(outlet->hasOwnDemand());
}

// Any other kind opens 30006 with its heating circuits, the link controls hidden.
TEST_F(HeatSubnetDialogs, ConsumerTemplate) {
  using D = CHeizungsstrangausgangDlg;
  outlet->setSubType(HZ_AUSGANG_FBH_VERTEILER);
  outlet->anzahlHeizkreise = 4;
  driver.SetStrict()
      .ExpectDialog(D::IDD_VERBRAUCHER)
      .Do([](CWnd& w) {
        EXPECT_EQ(Text(w, D::IDC_HEIZKREISE), CString(L"4"));
        EXPECT_FALSE(Visible(w, D::IDC_ZUWEISEN));
        EXPECT_FALSE(Visible(w, D::IDC_ANBINDUNG_TEXT));
        Picture(w, "outlet-30006.png");
      })
      .SetText(D::IDC_HEIZKREISE, L"6")
      .Press(IDOK);
  EXPECT_EQ(outlet->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(outlet->anzahlHeizkreise, 6);
  EXPECT_EQ(outlet->anzahlAnschluesse, 12);
}

// The inlet: linked it opens in 30007 (a sound link shows no status); "Lösen <" ends the link on
// both sides and opens 27168 with its own data; a key of another drawing and an outlet of its own
// sub-network show their status texts.
TEST_F(HeatSubnetDialogs, InletTemplatesAndUnlinking) {
  using D = CHeizungsstrangeingangDlg;
  outlet->setLinkedHandle(other->getId());
  other->setLinkedHandle(outlet->getId());
  config.netState = 2;
  driver.SetStrict()
      .ExpectDialog(D::IDD_LINKED)
      .Do([](CWnd& w) {
        EXPECT_EQ(Text(w, D::IDC_ANBINDUNG_STATUS), CString());
        Picture(w, "inlet-30007.png");
      })
      .Press(D::IDC_LOESEN)
      .Answer(IDOK, L"Wollen Sie die bestehende Anbindung wirklich trennen?")
      .ExpectDialog(D::IDD_UNLINKED)
      .Do([](CWnd& w) {
        EXPECT_NE(Text(w, D::IDC_ANSCHLUSS_HINWEIS).Find(L"Anschlussleistungen"), -1);
        Picture(w, "inlet-27168.png");
      })
      .SetText(D::IDC_WASSERVOLUMEN, L"12")
      .Press(IDOK);
  EXPECT_EQ(other->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_TRUE(other->getLinkedOutletKey().IsEmpty());
  EXPECT_TRUE(outlet->anbindungsKey.IsEmpty());
  EXPECT_EQ(other->wasservolumen, 12.0);
  EXPECT_EQ(config.netState, 0);

  struct Case {
    const char* what;
    HzStrangeingang* inlet;
    CString key;
    const wchar_t* status;
  } cases[] = {
      {"another drawing", other, L"FFFFF", L"Fehler: Teilnetzende nicht in dieser Zeichnung."},
      {"own sub-network", own, outlet->getId(), L"Fehler: Teilnetzende ist im gleichen Teilnetz."},
      {"no outlet", own, other->getId(), L"Fehler: Anbindebauteil ist kein Teilnetzende."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.inlet->anbindungsKey = c.key;
    const wchar_t* status = c.status;
    driver.SetStrict()
        .ExpectDialog(D::IDD_LINKED)
        .Do([status](CWnd& w) { EXPECT_EQ(Text(w, D::IDC_ANBINDUNG_STATUS), CString(status)); })
        .Press(IDCANCEL);
    EXPECT_EQ(c.inlet->showPropertiesDialog(nullptr), IDCANCEL);
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
    EXPECT_EQ(c.inlet->anbindungsKey, c.key);  // unchanged
    c.inlet->anbindungsKey.Empty();
  }
}

// The link through a saved drawing: the outlet keeps the inlet's handle (its groups 1005, read by
// ezdxf as that handle), the inlet the outlet's as text with its own values; both read back equal.
TEST_F(HeatSubnetDialogs, LinkSurvivesSaving) {
  vxFilerTypeArray kinds;
  kinds.Add(Vexaro::ftBauteil);
  const CString outletId = outlet->getId(), inletId = other->getId();
  outlet->setLinkedHandle(inletId);
  outlet->setDesignHeatRate(5000.0);
  other->setLinkedHandle(outletId);
  other->anlagenName = L"Haus B";
  other->wasservolumen = 12.5;
  other->vorlauftemperatur = 328.15;
  other->erzeugerAnteil = 40.0;
  other->fluidIndex = 2;
  ASSERT_TRUE(outlet->saveXData(kinds));
  ASSERT_TRUE(other->saveXData(kinds));
  ASSERT_TRUE(saveAndReopen("link.dxf"));
  HzStrangausgang outletBack(outletId);
  HzStrangeingang inletBack(inletId);
  ASSERT_TRUE(outletBack.loadXData(kinds));
  ASSERT_TRUE(inletBack.loadXData(kinds));
  EXPECT_EQ(outletBack.anbindungsKey, inletId);
  EXPECT_EQ(outletBack.heizwerte.auslegungsleistung, 5000.0);
  EXPECT_EQ(inletBack.getLinkedOutletKey(), outletId);
  EXPECT_EQ(inletBack.anlagenName, CString(L"Haus B"));
  EXPECT_EQ(inletBack.wasservolumen, 12.5);
  EXPECT_EQ(inletBack.vorlauftemperatur, 328.15);
  EXPECT_EQ(inletBack.erzeugerAnteil, 40.0);
  EXPECT_EQ(inletBack.fluidIndex, 2);
  if (std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") != 0)
    GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not read by ezdxf";
  const std::string facts = Output(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "o = d.entitydb[sys.argv[2]].get_xdata('VX_HZ_BT')\n"
      "i = d.entitydb[sys.argv[3]].get_xdata('VX_HZ_BT')\n"
      "print({t.value for t in o if t.code == 1005} == {sys.argv[3]}, sys.argv[2] in [t.value for t in i if t.code == "
      "1000],"
      " 'Haus B' in [t.value for t in i if t.code == 1000])\n"
      "\" " +
      tempFile("link.dxf") + " " + std::string(CStringA(outletId).GetString()) + " " +
      std::string(CStringA(inletId).GetString()));
  EXPECT_EQ(facts, "True True True\n");
}

// The spread button with the outlet's installation and its section's 70 °C supply: 5000 W at
// 215.1 kg/h is a spread of 20 K; given 25 K with the mass flow given, the heat rate follows at
// 5000 × 25 / 20 = 6250 W, stored on OK.
TEST_F(HeatSubnetLinking, SpreadChangedWithTheInstallation) {
  using D = CHeizungsstrangausgangDlg;
  ASSERT_TRUE(LoadHzWater());
  SetHzNetwork(std::make_unique<CHzRodevuze>());
  auto* installation = new vxNetAnlage;
  installation->getConsumers().Add(outlet);
  GetHzNetwork()->addAnlage(installation);
  vxNetTeilstrecke section;
  section.getFlux().designSupplyTemperature = 343.15;
  outlet->setTeilstrecke(&section);
  outlet->setSubType(HZ_AUSGANG_UEBERTRAGER);
  outlet->setDesignHeatRate(5000.0);
  outlet->setMassFlow(215.1);
  outlet->setValueMode(CHzAuslegungswerte::kMassenstrom);
  driver.SetStrict()
      .ExpectDialog(D::IDD_VERBRAUCHER)
      .Do([](CWnd& w) {
        EXPECT_NE(Text(w, D::IDC_SPREIZUNG_TEXT).Find(L"Vorlauf 70 \u00b0C, Spreizung 20 K"), -1)
            << Text(w, D::IDC_SPREIZUNG_TEXT).ToUtf8();
      })
      .Press(D::IDC_SPREIZUNG)
      .ExpectDialog(CSpreizungDlg::IDD)
      .Do([](CWnd& w) { EXPECT_EQ(Text(w, CSpreizungDlg::IDC_SPREIZUNG), CString(L"20")); })
      .SetText(CSpreizungDlg::IDC_SPREIZUNG, L"25")
      .Press(IDOK)
      .In(D::IDD_VERBRAUCHER)
      .Do([](CWnd& w) {
        EXPECT_NEAR(_wtof(Text(w, D::IDC_LEISTUNG).GetString()), 6.25, 6.25 * 0.01);
        EXPECT_NE(Text(w, D::IDC_SPREIZUNG_TEXT).Find(L"Spreizung 25 K"), -1);
      })
      .Press(IDOK);
  EXPECT_EQ(outlet->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_NEAR(outlet->getDesignHeatRate(), 6250.0, 6250.0 * 0.01);
  EXPECT_DOUBLE_EQ(outlet->getMassFlow(), 215.1);
}
