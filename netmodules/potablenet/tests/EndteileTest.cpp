// Mixing valve, expansion vessel and end part in the real host: the mixer's zeta and dimension, the
// vessel's sizing in both modes and only in the sizing's second phase, the safety valve's DN from
// its heater under each kind of standard, and their scripted dialogs.
#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <string>

#include "PotableHostFixture.h"
#include "TecStore.h"
#include "corebase/vxAttribute.h"
#include "netcommon/StListe.h"
#include "netframework/RodeVuzeSystem.h"
#include "netframework/vxNetTecManager.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/Standards.h"
#include "potablenet/WaterProperties.h"

namespace {

CString ShownText(CWnd& dlg, int id) {
  CString text;
  dlg.GetDlgItemText(id, text);
  return text;
}

// Sets both directions, since each component keeps its own pointer to its neighbour. The tests add
// the connections before linking, so both indices exist.
void Link(vxNetBauteil& a, int ia, vxNetBauteil& b, int ib) {
  a.setConnectedBauteil(ia, &b);
  b.setConnectedBauteil(ib, &a);
}

void AddConnections(vxNetBauteil& c, int n) {
  // The new connections are handed over to the component; nothing here frees them.
  for (int i = 0; i < n; ++i) c.addAnschluss(new vxNetAnschluss);
}

// A control's EN_KILLFOCUS as the edit sends it.
void KillFocus(CWnd& dlg, int id) {
  // SendMessage returns only after the dialog's handler has run, so the result text and the state
  // of the OK button can be read straight afterwards.
  dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS),
                  reinterpret_cast<LPARAM>(dlg.GetDlgItem(id)->GetSafeHwnd()));
}

int ReportsContaining(const wchar_t* title) {
  vxReportUtil* reports = GetCurrentNetReports();
  // Without a report list the result is -1, which matches neither the expected 0 nor the expected
  // 1, so a missing list cannot pass for "no warnings".
  if (!reports) return -1;
  int n = 0;
  for (INT_PTR i = 0; i < reports->GetSize(); ++i)
    if (reports->GetAt(i)->title.Find(title) >= 0) ++n;
  return n;
}

}  // namespace

class EndteileTest : public EmptyDrawingFixture {
 protected:
  void SetUp() override {
    EmptyDrawingFixture::SetUp();
    // A fatal failure in the base SetUp only leaves that function, so it has to be asked for here
    // before the host is used.
    if (HasFatalFailure()) return;
    initialise();
    // 283.15 K is 10 °C and 333.15 K is 60 °C; the mixer's limits and the expansion in the vessel
    // tests rest on these two values.
    settings().coldWaterTemperature = 283.15;
    settings().hotWaterTemperature = 333.15;
  }
  void TearDown() override {
    // Drops the manager that some tests install from their temporary folder, before the base class
    // tears down the drawing.
    SetTecManager(nullptr);
    EmptyDrawingFixture::TearDown();
  }
};

// Zeta by the media connected; the DN and diameters of the largest connection (20, 20 and 15 give
// DN 20, where the mixer once got DN 0).
TEST_F(EndteileTest, MixerZetaAndDimension) {
  struct Case {
    const char* what;
    // The medium at each of the mixer's three connections, by index; it is set on the neighbour
    // and not on the mixer.
    uint16_t media[3];
    float zeta;
  };
  const Case cases[] = {
      {"cold only", {MEDIUM_KALT, MEDIUM_KALT, MEDIUM_NONE}, 4.0f},
      {"hot only", {MEDIUM_WARM, MEDIUM_NONE, MEDIUM_NONE}, 2.0f},
      {"both: the mean", {MEDIUM_KALT, MEDIUM_WARM, MEDIUM_MISCH}, 3.0f},
      {"neither: unchanged", {MEDIUM_MISCH, MEDIUM_NONE, MEDIUM_NONE}, 9.0f},
  };
  for (const Case& c : cases) {
    // Braces are needed: with parentheses the line would declare a function taking a function that
    // returns CString.
    TwMischer mixer{CString()};
    AddConnections(mixer, 3);
    mixer.zetaKalt = 4.0f;
    mixer.zetaWarm = 2.0f;
    // 9 is neither input nor their mean, so a zeta that was left alone can be told from one that
    // was computed: (4 + 2) / 2 = 3 for both media.
    mixer.getDruckverlust().zeta = 9.0f;
    std::unique_ptr<TwAbschluss> ends[3];
    for (int i = 0; i < 3; ++i) {
      ends[i] = std::make_unique<TwAbschluss>(CString());
      AddConnections(*ends[i], 1);
      ends[i]->setMedium(c.media[i]);
      // The neighbour's medium is set before linking and calculating, because the mixer finds its
      // media through its connections.
      Link(mixer, i, *ends[i], 0);
    }
    // The preparation goes before the calculation, as calculate() is checked here on a mixer whose
    // neighbours are already linked.
    mixer.prepareCalculation();
    EXPECT_EQ(mixer.calculate(), 99);
    EXPECT_FLOAT_EQ(mixer.getDruckverlust().zeta, c.zeta) << c.what;
  }

  TwMischer mixer{CString()};
  AddConnections(mixer, 3);
  // The smaller size stands last, so neither the last connection nor a minimum gives the expected
  // DN 20.
  const int dns[3] = {20, 20, 15};
  const double di[3] = {16.0, 16.0, 12.0};
  std::unique_ptr<TwAbschluss> ends[3];
  for (int i = 0; i < 3; ++i) {
    ends[i] = std::make_unique<TwAbschluss>(CString());
    AddConnections(*ends[i], 1);
    ends[i]->anschluss.DN = dns[i];
    ends[i]->anschluss.di = di[i];
    // Two millimetres of wall on each side: outer diameters of 20, 20 and 16 for inner ones of 16,
    // 16 and 12.
    ends[i]->anschluss.da = di[i] + 4.0;
    Link(mixer, i, *ends[i], 0);
  }
  EXPECT_EQ(mixer.assignDimension(), 20);
  EXPECT_EQ(mixer.getDimension().DN, 20);
  // The connections hold millimetres and the dimension metres, so 16.0 arrives as 0.016.
  EXPECT_DOUBLE_EQ(mixer.getDimension().innerDiameter, 0.016);
  CString text;
  // Returns the largest DN, while the text names all three in the order of the connections.
  EXPECT_EQ(mixer.getDimensionText(text), 20);
  EXPECT_EQ(text, L"DN 20x20x15");
}

// Defaults 308.1 K (34.95 °C shown), technical data 308.15 K (35.00 °C); the temperature check by
// network state, section and the two temperatures; OK takes the values back.
TEST_F(EndteileTest, MixerDialog) {
  InstallTecStore(tempDir(), "#HER Test\n#NUM 1\n#BEZ Mischer\n#TYP Mischventil\n#BLK M_*\n#ZTK 1.5\n#END\n");
  TwMischer mixer{CString()};
  mixer.setDefaults();
  // 308.1 - 273.15 = 34.95, a little below the 35.00 °C that the technical data set further down.
  EXPECT_NEAR(mixer.mischtemperatur, 308.1f, 1e-4);
  settings().networkState = 0;
  driver.ExpectDialog(CMischerDlg::IDD)
      .Do([](CWnd& dlg) {
        // The tolerance of 0.051 accepts the value cut or rounded to one decimal, 34.9 or 35.0, as
        // well as 34.95 itself.
        EXPECT_NEAR(_wtof(ShownText(dlg, CMischerDlg::IDC_TEMPERATUR)), 34.95, 0.051);
        EXPECT_EQ(std::wstring(ShownText(dlg, CMischerDlg::IDC_ERGEBNIS).GetString()),
                  L"Das Netz ist noch nicht erfasst.\nDie eingegebenen Daten können nicht überprüft werden.");
      })
      .Press(IDCANCEL);
  EXPECT_EQ(mixer.showPropertiesDialog(nullptr), IDCANCEL);

  // The record has #ZTK but no temperature: the zeta of 1.5 comes from the file, and setTecData
  // itself moves the temperature to 308.15 K.
  ASSERT_TRUE(mixer.setTecData(GetTecManager()->findTecDataInFile(L"1988", L"1")));
  EXPECT_FLOAT_EQ(mixer.zetaKalt, 1.5f);
  EXPECT_FLOAT_EQ(mixer.mischtemperatur, 308.15f);
  // The network now counts as captured, so the check gets past its first message and stops at the
  // missing section.
  settings().networkState = 2;
  driver.ExpectDialog(CMischerDlg::IDD)
      .Do([](CWnd& dlg) {
        EXPECT_NEAR(_wtof(ShownText(dlg, CMischerDlg::IDC_TEMPERATUR)), 35.0, 0.001);
        EXPECT_EQ(std::wstring(ShownText(dlg, CMischerDlg::IDC_ERGEBNIS).GetString()),
                  L"Mischer ist an keine gültige Teilstrecke angeschlossen.");
      })
      .Press(IDCANCEL);
  EXPECT_EQ(mixer.showPropertiesDialog(nullptr), IDCANCEL);

  // In a hot-water section (60 °C) with cold water of 10 °C.
  vxNetTeilstrecke section;
  section.setMedium(MEDIUM_WARM);
  // The section's medium and the temperatures in the settings are what the dialog compares with:
  // between 10 °C and 60 °C.
  mixer.setOwner(&section);
  driver.ExpectDialog(CMischerDlg::IDD)
      .SetText(CMischerDlg::IDC_TEMPERATUR, L"5")
      .Do([](CWnd& dlg) {
        // The check runs when the field loses the focus. 5 °C lies below the cold water, so OK is
        // blocked until a later value passes.
        KillFocus(dlg, CMischerDlg::IDC_TEMPERATUR);
        EXPECT_EQ(std::wstring(ShownText(dlg, CMischerDlg::IDC_ERGEBNIS).GetString()),
                  L"Mischtemperatur (5.0 °C) ist niedriger\nals die Kaltwassertemperatur (10.0 °C).");
        EXPECT_FALSE(dlg.GetDlgItem(IDOK)->IsWindowEnabled());
      })
      .SetText(CMischerDlg::IDC_TEMPERATUR, L"70")
      .Do([](CWnd& dlg) {
        KillFocus(dlg, CMischerDlg::IDC_TEMPERATUR);
        EXPECT_EQ(std::wstring(ShownText(dlg, CMischerDlg::IDC_ERGEBNIS).GetString()),
                  L"Mischtemperatur (70.0 °C) ist höher\nals die Warmwassertemperatur (60.0 °C).");
      })
      .SetText(CMischerDlg::IDC_TEMPERATUR, L"10")  // exactly the cold water passes
      .Do([](CWnd& dlg) {
        // Equality with the cold water is allowed: 10 °C gives a result text beginning
        // "Mischwasser" and OK is enabled again.
        KillFocus(dlg, CMischerDlg::IDC_TEMPERATUR);
        EXPECT_EQ(ShownText(dlg, CMischerDlg::IDC_ERGEBNIS).Left(11), L"Mischwasser");
        EXPECT_TRUE(dlg.GetDlgItem(IDOK)->IsWindowEnabled());
      })
      .SetText(CMischerDlg::IDC_TEMPERATUR, L"40")
      .SetText(CMischerDlg::IDC_ZETA_WARM, L"2.5")
      .Press(IDOK);
  EXPECT_EQ(mixer.showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  // The dialog takes Celsius and the mixer stores Kelvin: 40 + 273.15 = 313.15.
  EXPECT_NEAR(mixer.mischtemperatur, 313.15f, 1e-3);
  EXPECT_FLOAT_EQ(mixer.zetaWarm, 2.5f);
  // The section was declared after the mixer and is destroyed first; without this the mixer would
  // be left pointing at it.
  mixer.setOwner(nullptr);
}

// psv 10 bar, pa 4 bar (p0 3.8, pe 8), Vsp 300 l, 10 °C to 60 °C:
// D = (8 − 3.8)/9 + 4.8/5 − 1 = 0.42667; n = ρ(283.15)/ρ(333.15) − 1 ≈ 0.0175; Vn = n · 300 / D ≈ 12.3 l.
TEST_F(EndteileTest, VesselSizingInBothModes) {
  // The expected values are built from the water densities instead of rounded constants, which
  // allows the tight tolerance of 1e-9 in the table.
  const double n = GetWasserDichte(283.15) / GetWasserDichte(333.15) - 1.0;
  // With pe 8, p0 3.8 and pa 4 the parts are pe - p0 = 4.2, pe + 1 = 9, p0 + 1 = 4.8 and pa + 1 =
  // 5; the added 1 turns gauge into absolute pressure.
  const double d = 4.2 / 9.0 + 4.8 / 5.0 - 1.0;
  EXPECT_NEAR(GetAusdehnungskoeffizient(333.15), n, 1e-12);
  struct Case {
    const char* what;
    double psv, pa, storage, nominal;
    // 1 computes the nominal volume, 0 checks the one given.
    int determine;
    double temperature;
    bool ok;
    // A failed determination sets the volume to 0, even where 50 was given; a failed check leaves
    // the given volume as it is.
    double nominalAfter;
    // Only a part of the message, searched for within the whole text.
    const wchar_t* message;
  };
  const Case cases[] = {
      {"determine", 10.0, 4.0, 300.0, 0.0, 1, 333.15, true, n * 300.0 / d, L"Ergebnis: Mindest-Nennvolumen"},
      {"end pressure below the pre-pressure", 4.0, 4.0, 300.0, 50.0, 1, 333.15, false, 0.0,
       L"Der Enddruck muss größer als der Vordruck sein."},
      {"no storage volume", 10.0, 4.0, 0.0, 0.0, 1, 333.15, false, 0.0, L"Für die Bemessung des Gefäßes"},
      // coverable 0.42667 · 8 / 0.0175 ≈ 195 l < 300 l
      {"check 8 l", 10.0, 4.0, 300.0, 8.0, 0, 333.15, false, 8.0, L"Es ist ein größeres Nennvolumen erforderlich."},
      // 0.42667 · 18 / 0.0175 ≈ 438 l
      {"check 18 l", 10.0, 4.0, 300.0, 18.0, 0, 333.15, true, 18.0, L"Das ausgewählte Nennvolumen ist hinreichend"},
      {"no expansion", 10.0, 4.0, 300.0, 18.0, 0, 283.15, false, 18.0, L"führen zu keinem Ausdehnungsvolumen"},
  };
  for (const Case& c : cases) {
    CGefaessBemessung b;
    b.safetyValvePressure = c.psv;
    b.initialPressure = c.pa;
    b.storageVolume = c.storage;
    b.nominalVolume = c.nominal;
    b.determineVolume = c.determine;
    CString message;
    // The water temperature is an argument, not a field. With 283.15 K it equals the cold water,
    // the expansion is 0, and even the 18 l that passed before are refused.
    EXPECT_EQ(b.bemessen(c.temperature, message), c.ok) << c.what;
    EXPECT_NEAR(b.nominalVolume, c.nominalAfter, 1e-9) << c.what;
    EXPECT_GE(message.Find(c.message), 0) << c.what << ": " << CStringA(message).GetString();
  }
  // Ties the formulas above to figures worked out by hand, so an error shared by both sides of the
  // table would still show.
  EXPECT_NEAR(n * 300.0 / d, 12.3, 0.1);
  EXPECT_NEAR(d * 8.0 / n, 194.8, 1.0);
}

// The sizing runs only in the sizing's second phase: it takes the heater's storage volume, the psv of
// its safety valve (10 bar without one) and pa from the section; a failure is a warning.
TEST_F(EndteileTest, VesselSizingOnlyInPhaseTwo) {
  settings().networkState = 2;
  // Starts from a fresh container, so the vessel's path is the only one added to it in this test.
  vxNetContainer* net = RenewNetContainer();
  ASSERT_NE(net, nullptr);
  vxNetAnlage installation;
  net->setCurrentAnlage(&installation);
  TwWassererwaermer heater(L"H1");
  heater.speichervolumen = 300.0;
  TwAusdehnungsgefaess vessel(L"V1");
  vessel.zetaValue = 1.5;
  // An arbitrary mark: if it is still 77 after a calculation, the sizing did not run.
  vessel.bemessung.storageVolume = 77.0;
  auto* path = new vxNetFliessweg;
  smallbuffer first, second;
  // One buffer for each section puts the heater in the first and the vessel in the second, so the
  // vessel finds its heater along the flow path and not in its own section.
  first.insert(&heater);
  second.insert(&vessel);
  // The flow path does not own its sections.
  std::unique_ptr<vxNetTeilstrecke> heaterSection(path->addTeilstrecke(first));
  std::unique_ptr<vxNetTeilstrecke> vesselSectionOwned(path->addTeilstrecke(second));
  vxNetTeilstrecke* vesselSection = vesselSectionOwned.get();
  net->addFliessweg(path);
  vessel.setOwner(vesselSection);

  // Outside the second phase the zeta value is still passed on to the pressure loss; only the
  // sizing is held back.
  EXPECT_EQ(vessel.calculate(), 99);
  EXPECT_FLOAT_EQ(vessel.getDruckverlust().zeta, 1.5f);
  EXPECT_DOUBLE_EQ(vessel.bemessung.storageVolume, 77.0);  // phase 0: untouched

  // From here calculate() replaces the stored inputs, 77 l included, with values taken from the
  // network.
  installation.setCalculationPhase(2);
  vessel.calculate();
  EXPECT_DOUBLE_EQ(vessel.bemessung.storageVolume, 300.0);
  EXPECT_DOUBLE_EQ(vessel.bemessung.safetyValvePressure, 10.0);
  // The section gives pascals and the sizing works in bar, hence the factor 0.00001.
  const double pa = vesselSection->getOutletPressureWithoutLosses() * 0.00001;
  EXPECT_DOUBLE_EQ(vessel.bemessung.initialPressure, pa);
  // pe 8 belongs to the assumed 10 bar, and p0 lies 0.2 bar below pa. Since pa comes from the
  // section, the expected volume is worked out here instead of written as a number.
  const double pe = 8.0, p0 = pa - 0.2;
  const double d = (pe - p0) / (pe + 1.0) + (p0 + 1.0) / (pa + 1.0) - 1.0;
  EXPECT_NEAR(vessel.bemessung.nominalVolume, GetAusdehnungskoeffizient(333.15) * 300.0 / d, 1e-9);
  EXPECT_EQ(ReportsContaining(L"Fehlerhafte Auslegung Ausdehnungsgefäß"), 0);

  // The heater's safety valve gives psv; without a storage volume the sizing fails with a warning.
  TwAbschluss valve{CString()};
  valve.setSubType(TwAbschluss::kSicherheitsventil);
  valve.nennDruck = 6.0;
  // The link is made from the valve's side, yet the vessel reaches the valve through the heater.
  valve.setWassererwaermer(&heater);
  vessel.calculate();
  EXPECT_DOUBLE_EQ(vessel.bemessung.safetyValvePressure, 6.0);
  EXPECT_GT(vessel.bemessung.nominalVolume, 0.0);
  // Without a storage volume the nominal volume of the previous run must not survive: it falls to
  // 0, and this single failing run adds exactly one report.
  heater.speichervolumen = 0.0;
  vessel.calculate();
  EXPECT_EQ(vessel.bemessung.nominalVolume, 0.0);
  EXPECT_EQ(ReportsContaining(L"Fehlerhafte Auslegung Ausdehnungsgefäß"), 1);
  // The links are undone while all objects still exist. The container is renewed last but before
  // the function ends, when the sections, owned by this test, are destroyed.
  valve.setWassererwaermer(nullptr);
  net->setCurrentAnlage(nullptr);
  vessel.setOwner(nullptr);
  RenewNetContainer();
}

// Scripted: a standard size switches to check mode; psv above 50 bar and zeta above 100 are refused.
TEST_F(EndteileTest, VesselDialog) {
  TwAusdehnungsgefaess vessel{CString()};
  vessel.bemessung.storageVolume = 300.0;
  vessel.bemessung.initialPressure = 4.0;
  // After each refused value the script gives two IDOK answers with the limit, 50 or 100. The
  // dialog has to stay open, since the following steps correct the field in it.
  driver.ExpectDialog(CAusdehnungsgefaessDlg::IDD)
      .Do([](CWnd& dlg) {
        // Sizes are offered only for checking a given vessel; the dialog opens in the mode that
        // determines the volume.
        EXPECT_FALSE(dlg.GetDlgItem(CAusdehnungsgefaessDlg::IDC_GROESSEN)->IsWindowEnabled());
        EXPECT_GE(ShownText(dlg, CAusdehnungsgefaessDlg::IDC_HINWEIS).Find(L"Mindest-Nennvolumen"), 0);
        // The pre-pressure shown is 0.2 bar below the initial pressure: 4.0 - 0.2 = 3.8.
        EXPECT_EQ(ShownText(dlg, CAusdehnungsgefaessDlg::IDC_P0_TEXT).Left(3), L"3.8");
        // The vessel picture of the module's picture folder (240 × 180 pixels), centred, proportional.
        const CvxImageWnd& picture = static_cast<CAusdehnungsgefaessDlg&>(dlg).getBild();
        EXPECT_EQ(picture.GetImagePath().Right(7), L"Mag.bmp");
        EXPECT_EQ(picture.GetImageSize(), CSize(240, 180));
        EXPECT_EQ(picture.GetAlignment(), 8);
        EXPECT_EQ(picture.GetStretchMode(), 4);
      })
      .SetText(CAusdehnungsgefaessDlg::IDC_PSV, L"60")
      .Press(IDOK)
      .Answer(IDOK, L"50")
      .Answer(IDOK, L"50")
      .SetText(CAusdehnungsgefaessDlg::IDC_PSV, L"10")
      .SetText(CAusdehnungsgefaessDlg::IDC_ZETA, L"150")
      .Press(IDOK)
      .Answer(IDOK, L"100")
      .Answer(IDOK, L"100")
      .SetText(CAusdehnungsgefaessDlg::IDC_ZETA, L"2")
      .Press(CAusdehnungsgefaessDlg::IDC_NENNVOLUMEN_CHECK)  // check mode: the sizes are offered
      .Choose(CAusdehnungsgefaessDlg::IDC_GROESSEN, L"8")
      .Do([](CWnd& dlg) {
        EXPECT_EQ(dlg.IsDlgButtonChecked(CAusdehnungsgefaessDlg::IDC_NENNVOLUMEN_CHECK), BST_UNCHECKED);
        EXPECT_TRUE(dlg.GetDlgItem(CAusdehnungsgefaessDlg::IDC_GROESSEN)->IsWindowEnabled());
        // 300 l at psv 10 bar and pa 4 bar need about 12.3 l, so the chosen 8 l give the hint that
        // a larger vessel is required.
        EXPECT_GE(ShownText(dlg, CAusdehnungsgefaessDlg::IDC_HINWEIS).Find(L"größeres Nennvolumen"), 0);
      })
      .Press(IDOK);
  EXPECT_EQ(vessel.showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  // The hint does not block OK: the mode and the insufficient 8 l are both stored.
  EXPECT_EQ(vessel.bemessung.determineVolume, 0);
  EXPECT_DOUBLE_EQ(vessel.bemessung.nominalVolume, 8.0);
  EXPECT_DOUBLE_EQ(vessel.zetaValue, 2.0);
}

// The safety valve's DN from the storage volume of its heater, under SVGW W3 and every other
// standard; a plain end part takes no heater; #BDN only raises the DN.
TEST_F(EndteileTest, SafetyValveDnTable) {
  struct Case {
    double litres;
    int svgw, other;
  };
  // The steps lie at 200, 1000 and 5000 l, and 200.4 still counts as 200. Only above 5000 l do the
  // standards differ: DN 25 under SVGW W3, DN 32 under the others.
  const Case cases[] = {{200.0, 15, 15},  {200.4, 15, 15},  {201.0, 20, 20},  {1000.0, 20, 20},
                        {1001.0, 25, 25}, {5000.0, 25, 25}, {5001.0, 25, 32}, {0.0, 17, 17}};
  for (int standard : {kStdSvgwW3, kStdDin1988_300, kStdDin1988_3, kStdNfDtu}) {
    settings().calculationStandard = standard;
    for (const Case& c : cases) {
      TwWassererwaermer heater{CString()};
      heater.speichervolumen = c.litres;
      TwAbschluss valve{CString()};
      // The subtype is set before the heater, because an end part that is no safety valve refuses
      // the link.
      valve.setSubType(TwAbschluss::kSicherheitsventil);
      valve.dn = 17;  // kept without a volume
      valve.setWassererwaermer(&heater);
      EXPECT_EQ(heater.getSicherheitsventil(), &valve);
      valve.calculate();
      EXPECT_EQ(valve.dn, standard == kStdSvgwW3 ? c.svgw : c.other) << standard << " " << c.litres;
      // The connection's DN has to follow the valve's own, also when it was kept at 17.
      EXPECT_EQ(valve.anschluss.DN, valve.dn);
    }
  }
  // 800 l would give a safety valve DN 20. The plain end part stays at DN 10, and neither side
  // holds a link.
  TwWassererwaermer heater{CString()};
  heater.speichervolumen = 800.0;
  TwAbschluss plain{CString()};
  plain.setWassererwaermer(&heater);
  plain.calculate();
  EXPECT_EQ(plain.dn, 10);
  EXPECT_EQ(plain.getWassererwaermer(), nullptr);
  EXPECT_EQ(heater.getSicherheitsventil(), nullptr);

  // Record 1 raises the DN from 10 to 12; record 2 asks for 8 and the 10 stays; record 3 turns the
  // part into a safety valve, which starts at DN 15.
  InstallTecStore(tempDir(),
                  "#HER Test\n"
                  "#NUM 1\n#BEZ Kappe\n#TYP Abschluss\n#BLK A_*\n#BDN 12\n#END\n"
                  "#NUM 2\n#BEZ Kappe klein\n#TYP Abschluss\n#BLK B_*\n#BDN 8\n#END\n"
                  "#NUM 3\n#BEZ SV\n#TYP Abschluss\n#STP SICHERHEITSVENTIL\n#BLK S_*\n#END\n");
  TwAbschluss a{CString()}, b{CString()}, sv{CString()};
  a.setTecData(GetTecManager()->findTecDataInFile(L"1988", L"1"));
  b.setTecData(GetTecManager()->findTecDataInFile(L"1988", L"2"));
  sv.setTecData(GetTecManager()->findTecDataInFile(L"1988", L"3"));
  EXPECT_EQ(a.dn, 12);
  EXPECT_EQ(b.dn, 10);
  EXPECT_EQ(sv.dn, 15);
  EXPECT_TRUE(sv.isSicherheitsventil());
  // A safety valve without a given pressure responds at 10 bar, a plain end part reports 0.
  EXPECT_DOUBLE_EQ(sv.getAnsprechdruck(), 10.0);
  EXPECT_DOUBLE_EQ(a.getAnsprechdruck(), 0.0);
}

// Records: a stored mode 2 reads as 0; the label "ND" of a plain end part is 0.
TEST_F(EndteileTest, EndPartRecordsAndLabels) {
  vxResbufList list;
  // The application name goes in front of the data, as extended entity data requires.
  list.AddString(kXdAppName, L"VX_TW_BT");
  TwAbschluss writer{CString()};
  writer.hoehenDifferenz = 2.5f;
  writer.hoehenModus = 2;
  writer.dn = 25;
  writer.nennDruck = 6.0;
  vxDbXDataFiler out(Vexaro::ftBauteil, &list);
  ASSERT_TRUE(writer.writeBauteilXData(out));
  // A second filer on the same list reads the values just written.
  vxDbXDataFiler in(Vexaro::ftBauteil, &list);
  TwAbschluss back{CString()};
  ASSERT_TRUE(back.readXData(in));
  EXPECT_FLOAT_EQ(back.hoehenDifferenz, 2.5f);
  EXPECT_EQ(back.hoehenModus, 0);
  EXPECT_EQ(back.dn, 25);
  EXPECT_DOUBLE_EQ(back.nennDruck, 6.0);
  vxAttribute a;
  a.key = L"ND";
  // The stored 6 bar were read back correctly above; the label shows 0 because the part is no
  // safety valve.
  ASSERT_TRUE(back.fillLabelAttribute(a));
  EXPECT_DOUBLE_EQ(a.dblValue, 0.0);
}

// A stored height mode that is no mode (65538 once became 2 in 16 bits, then 0 on the next load)
// is not taken; a warning names the end part, the field and the value.
TEST_F(EndteileTest, EndPartHeightModeOutOfRangeIsReported) {
  vxResbufList list;
  list.AddString(kXdAppName, L"VX_TW_BT");
  TwAbschluss writer{CString()};
  writer.hoehenDifferenz = 2.5f;
  writer.hoehenModus = 1;
  vxDbXDataFiler out(Vexaro::ftBauteil, &list);
  ASSERT_TRUE(writer.writeBauteilXData(out));
  bool changed = false;
  // Finds the mode as the long right after the height difference. Comparing reals with == works
  // because 2.5 is exact in binary.
  for (vxResbuf* n = list.Head(); n && n->rbnext && !changed; n = n->rbnext)
    if (n->restype == kXdReal && n->resval.rreal == 2.5 && n->rbnext->restype == kXdLong) {
      n->rbnext->resval.rlong = 65538;
      changed = true;
    }
  // If the order of the stored fields changes, the test stops here instead of passing on a record
  // that was not altered.
  ASSERT_TRUE(changed);
  vxReportUtil* reports = GetCurrentNetReports();
  ASSERT_NE(reports, nullptr);
  // Other reports may already be present, so the increase is counted and not the total.
  const INT_PTR before = reports->GetSize();
  vxDbXDataFiler in(Vexaro::ftBauteil, &list);
  TwAbschluss back{CString()};
  // One bad field does not make the whole record fail: reading succeeds and the mode stays at 0.
  ASSERT_TRUE(back.readXData(in));
  EXPECT_EQ(back.hoehenModus, 0);
  ASSERT_EQ(reports->GetSize(), before + 1);
  const auto* r = (*reports)[reports->GetSize() - 1];
  EXPECT_EQ(r->component, &back);
  EXPECT_GE(r->text.Find(L"Höhenmodus = 65538"), 0) << r->text.str().GetString();
}

// Scripted: OK keeps the height difference (it once reset it to 0), takes DN and nominal pressure.
TEST_F(EndteileTest, EndPartDialog) {
  TwAbschluss valve{CString()};
  valve.setSubType(TwAbschluss::kSicherheitsventil);
  valve.setHeightDifference(1.75);
  // Mode 1 is what makes isHeightDifferenceGiven() true at the end; the dialog has to leave both
  // the mode and the 1.75 alone.
  valve.setHeightDifferenceMode(1);
  valve.nennDruck = 10.0;
  valve.dn = 15;
  // The pressure field is visible for the safety valve and hidden for the plain end part below.
  driver.ExpectDialog(CAbschlussDlg::IDD)
      .Do([](CWnd& dlg) { EXPECT_TRUE(dlg.GetDlgItem(CAbschlussDlg::IDC_DRUCK)->IsWindowVisible()); })
      .Choose(CAbschlussDlg::IDC_DN, L"25")
      .Choose(CAbschlussDlg::IDC_DRUCK, L"6")
      .SetText(CAbschlussDlg::IDC_HERSTELLER, L"Neutral")
      .Press(IDOK);
  EXPECT_EQ(valve.showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(valve.dn, 25);
  EXPECT_NEAR(valve.nennDruck, 6.0, 1e-9);
  // The text in the manufacturer field becomes the data-set name of the component.
  EXPECT_EQ(valve.getDataSetName(), L"Neutral");
  EXPECT_DOUBLE_EQ(valve.getHeightDifference(), 1.75);
  EXPECT_TRUE(valve.isHeightDifferenceGiven());

  TwAbschluss plain{CString()};
  driver.ExpectDialog(CAbschlussDlg::IDD)
      .Do([](CWnd& dlg) { EXPECT_FALSE(dlg.GetDlgItem(CAbschlussDlg::IDC_DRUCK)->IsWindowVisible()); })
      .Press(IDCANCEL);
  EXPECT_EQ(plain.showPropertiesDialog(nullptr), IDCANCEL);
}

// Without article sets the end part and the vessel list the generic line and keep their data-set name
// (the line once set it to "1988" for good); without pipe system there is no line.
TEST_F(EndteileTest, GenericLinesKeepTheDataSetName) {
  InstallTecStore(tempDir(),
                  "#HER Neutral\n"
                  "#NUM 7\n#BEZ Sicherheitsventil\n#TYP Abschluss\n#STP SICHERHEITSVENTIL\n#BLK S_*\n#END\n"
                  "#NUM 8\n#BEZ Gefäß\n#TYP vxAusdehnungsgefaess\n#BLK G_*\n#END\n");
  CRodeVuzeSystem system(L"Kupfer");
  TwAbschluss valve{CString()};
  TwAusdehnungsgefaess vessel{CString()};
  valve.setTecData(GetTecManager()->findTecDataInFile(L"1988", L"7"));
  vessel.setTecData(GetTecManager()->findTecDataInFile(L"1988", L"8"));
  // Gives the vessel its size directly; the safety valve already has DN 15 from its record. The
  // expected article keys end in 15 and 20.
  vessel.getDimension().DN = 20;
  struct Case {
    vxNetBauteil* component;
    const wchar_t* article;
  };
  const Case cases[] = {{&valve, L"ZZ16000015"}, {&vessel, L"ZZ20000020"}};
  for (const Case& c : cases) {
    // Remembered before the calls, so that a name changed while the line is built is noticed.
    const CString name = c.component->getDataSetName();
    StListeClass list;
    // Fails without a pipe system. The same list is passed again below, and its size of 1 shows
    // that this call added nothing.
    EXPECT_FALSE(c.component->addBillOfMaterials(list, nullptr, 1.0)) << c.article;
    c.component->setRohrSystem(&system);
    ASSERT_TRUE(c.component->addBillOfMaterials(list, nullptr, 2.0)) << c.article;
    ASSERT_EQ(list.GetSize(), 1);
    EXPECT_EQ(list[0]->articleKey, c.article);
    EXPECT_FLOAT_EQ(list[0]->quantity, 2.0f);
    EXPECT_EQ(c.component->getDataSetName(), name) << c.article;
    // Guards the comparison above: had the name been "1988" from the start, overwriting it would
    // go unnoticed.
    EXPECT_NE(name, L"1988");
    c.component->setRohrSystem(nullptr);
  }
}
