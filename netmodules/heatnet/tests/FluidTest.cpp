// Heat-transfer fluids against hand-worked values: the friction factor (Colebrook-White solved
// independently), fluid properties of "Wasser.mdd" and the heat and mass flows derived from them,
// the fluids kept in the drawing (saved, reopened, read by ezdxf) and the fluid file lookup.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

#include "HzWater.h"
#include "ShellOutput.h"
#include "PipeTab/MediumDialog.h"
#include "afx/ui/driver.h"
#include "HeatHostFixture.h"
#include "netmodel/HzDesignTemperatures.h"
#include "netframework/ModuleFolders.h"
#include "netframework/NetModule.h"
#include "netmodel/CHzMediumManager.h"
#include "netmodel/HzFriction.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A fluid of two rows with the given density at 0 and 100 °C.
std::unique_ptr<MediumTabClass> Fluid(const wchar_t* name, double rho) {
  auto fluid = std::make_unique<MediumTabClass>();
  fluid->SetName(name);
  fluid->InsertRow(-1, {0, rho, 4000.0, 1000.0});
  fluid->InsertRow(-1, {100, rho - 50.0, 4100.0, 300.0});
  return fluid;
}

CString TextOf(MediumTabClass& fluid) {
  CString text;
  fluid.writeToString(text);
  return text;
}

}  // namespace

// Friction factors: the turbulent values solved for λ by bisection of the Colebrook-White
// equation (a method other than the fixed point), the laminar 64 / Re, and the inputs answered 0.
TEST(HzFriction, FrictionFactorAgainstHandValues) {
  const struct {
    double Re, d, k, lambda, tolerance;
  } cases[] = {
      {1e5, 1.0, 0.0, 0.01799, 5e-6},
      {1e5, 1.0, 0.001, 0.02217, 5e-6},
      {1e6, 1.0, 1e-4, 0.01344, 5e-6},
      {2000.0, 1.0, 0.0, 0.032, 1e-12},
      {2319.9, 1.0, 0.0, 64.0 / 2319.9, 1e-12},
      {32958.6, 27.2, 0.045, 0.027027, 2e-6},
      {0.0, 1.0, 0.0, 0.0, 0.0},
      {-5.0, 1.0, 0.0, 0.0, 0.0},
      {kNaN, 1.0, 0.0, 0.0, 0.0},
      {1e-11, 1.0, 0.0, 0.0, 0.0},
      {1e5, 0.0, 0.001, 0.0, 0.0},
      {1e5, -1.0, 0.001, 0.0, 0.0},
      {1e5, 1.0, kInf, 0.0, 0.0},
      {1e5, 1.0, kNaN, 0.0, 0.0},
      // A roughness above 3.71 d leaves no positive 1/√λ: 0, not the iterate before it.
      {1e5, 1.0, 10.0, 0.0, 0.0},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(CalcHzFrictionFactor(c.Re, c.d, c.k), c.lambda, c.tolerance) << c.Re << " " << c.d << " " << c.k;
}

// Re 2320 already iterates; the laminar range takes no Colebrook step; the loop settles in a
// few steps.
TEST(HzFriction, ColebrookStepsAreCountedAndBounded) {
  int steps = -1;
  CalcHzFrictionFactor(2000.0, 1.0, 0.0, &steps);
  EXPECT_EQ(steps, 0);
  const double atLimit = CalcHzFrictionFactor(2320.0, 1.0, 0.0, &steps);
  EXPECT_GT(steps, 0);
  EXPECT_NE(atLimit, 64.0 / 2320.0);
  CalcHzFrictionFactor(1e7, 1.0, 0.05, &steps);
  EXPECT_GT(steps, 0);
  EXPECT_LT(steps, 20);
}

class FluidPhysics : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(LoadHzWater()); }
  void TearDown() override { CHzMediumManager::instance().clear(); }
};

// Water at 70 °C from the table; cp at 62.5 °C interpolated: 4184.6 + 0.25 × 5.3 = 4185.925.
TEST_F(FluidPhysics, PropertiesAndFlowsOfWater) {
  EXPECT_NEAR(GetFluidDensity(-1, 343.15), 977.76, 1e-9);
  EXPECT_NEAR(GetFluidViscosity(-1, 343.15), 412.677958e-9, 1e-15);
  EXPECT_NEAR(GetFluidHeatCapacity(-1, 335.65), 4185.925, 1e-9);
  // A pin no fluid has is the global fluid.
  EXPECT_NEAR(GetFluidDensity(7, 343.15), 977.76, 1e-9);

  EXPECT_NEAR(CalcMassFlowFromHeat(-1, 1800.0, 343.15, 328.15), 0.0286675, 1e-7);
  EXPECT_NEAR(CalcMassFlowFromHeat(-1, 1800.0, 328.15, 343.15), -0.0286675, 1e-7);
  EXPECT_EQ(CalcMassFlowFromHeat(-1, 1800.0, 343.15, 343.15), 0.0);
  EXPECT_NEAR(CalcHeatFromMassFlow(-1, 0.0286675, 343.15, 328.15), 1800.0, 1e-2);
  // Spread 15 K with cp at 70 °C: 1800 / (15 × 4189.9).
  EXPECT_NEAR(CalcMassFlowFromSpread(-1, 1800.0, 15.0, 343.15), 1800.0 / (15.0 * 4189.9), 1e-12);
  EXPECT_EQ(CalcMassFlowFromSpread(-1, 1800.0, -5.0, 343.15), 0.0);
  EXPECT_EQ(CalcMassFlowFromSpread(-1, 1800.0, 0.0, 343.15), 0.0);
}

// 1800 W given off by 1800 / (15 × 4185.925) kg/s entering at 70 °C leaves at 55 °C; the pipe's
// outlet temperature: 20 °C + exp(−10 × 0.5 / (0.01 × 4200)) × 50 K = 337.538 K.
TEST_F(FluidPhysics, OutletTemperatures) {
  double T = 0.0;
  ASSERT_TRUE(CalcOutletTemperature(-1, 1800.0, 1800.0 / (15.0 * 4185.925), 343.15, T));
  EXPECT_NEAR(T, 328.15, 1e-3);
  T = 1.0;
  EXPECT_FALSE(CalcOutletTemperature(-1, 1800.0, 0.0, 343.15, T));
  EXPECT_FALSE(CalcOutletTemperature(-1, kNaN, 0.1, 343.15, T));
  EXPECT_EQ(T, 1.0);

  EXPECT_NEAR(CalcPipeOutletTemperature(10.0, 293.15, 343.15, 0.01, 0.5, 4200.0), 337.538276, 1e-6);
  EXPECT_EQ(CalcPipeOutletTemperature(0.0, 293.15, 343.15, 0.01, 0.5, 4200.0), 343.15);
  EXPECT_EQ(CalcPipeOutletTemperature(10.0, 293.15, 343.15, 0.0, 0.5, 4200.0), 293.15);
}

// Without rows (or with values of 0 and NaN) the properties fall back to 1000, 1e-6 and 4200.
TEST(FluidFallbacks, EmptyOrZeroTablesGiveTheFallbacks) {
  CHzMediumManager& manager = CHzMediumManager::instance();
  manager.clear();
  EXPECT_EQ(GetFluidDensity(-1, 343.15), 1000.0);
  EXPECT_EQ(GetFluidViscosity(-1, 343.15), 1e-6);
  EXPECT_EQ(GetFluidHeatCapacity(-1, 343.15), 4200.0);
  manager.getGlobalMedium().InsertRow(-1, {20, 0.0, kNaN, -1.0});
  EXPECT_EQ(GetFluidDensity(-1, 293.15), 1000.0);
  EXPECT_EQ(GetFluidViscosity(-1, 293.15), 1e-6);
  EXPECT_EQ(GetFluidHeatCapacity(-1, 293.15), 4200.0);
  manager.clear();
}

class FluidsInHost : public HeatHostFixture {
 protected:
  void TearDown() override {
    CHzMediumManager::instance().clear();
    HeatHostFixture::TearDown();
  }
  CADWrapper::enModuletype module() const { return static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()); }
  void store(const CString& name, const CString& value) { cad->storeStringVariable(module(), name, value, 0); }
  CString read(const CString& name) {
    CString value = L"<missing>";
    cad->getStringVariable(module(), name, value, 0);
    return value;
  }
};

// The fluid manager's edge cases: pins −1 and unknown, five fluids saved then three, a gap
// at number 1, and texts that hold no usable fluid.
TEST_F(FluidsInHost, InstallationFluidsSavedAndLoaded) {
  CHzMediumManager& manager = CHzMediumManager::instance();
  ASSERT_TRUE(manager.reload());
  ASSERT_EQ(manager.getMediumCount(), 0);
  EXPECT_EQ(manager.getLastUsedPin(), 0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(manager.addMedium(Fluid(L"Sole", 1000.0 + i)), i + 1);
  manager.saveMedia();
  manager.removeMedium(4);
  manager.removeMedium(5);
  manager.saveMedia();
  EXPECT_EQ(read(L"HZ_FLUID_3"), L"");
  EXPECT_EQ(read(L"HZ_FLUID_4"), L"");
  EXPECT_EQ(read(L"HZ_FLUID_5"), L"<missing>");

  ASSERT_TRUE(manager.reload());
  ASSERT_EQ(manager.getMediumCount(), 3);
  EXPECT_EQ(manager.getLastUsedPin(), 5);
  EXPECT_EQ(manager.addMedium(Fluid(L"Neu", 900.0)), 6);
  EXPECT_EQ(&manager.getMedium(-1), &manager.getGlobalMedium());
  EXPECT_EQ(&manager.getMedium(4), &manager.getGlobalMedium());
  EXPECT_EQ(manager.findMedium(4), nullptr);
  ASSERT_NE(manager.findMedium(2), nullptr);
  EXPECT_NEAR(GetFluidDensity(2, 273.15), 1001.0, 1e-9);
  EXPECT_EQ(manager.getMediumDisplayName(2), L"Sole");
  EXPECT_EQ(manager.getMediumDisplayName(4), L"Unbekanntes Medium");
  EXPECT_EQ(manager.getMediumDisplayName(-1), L"Wasser (von Global)");
}

// A gap at number 1 ends the list; a text without rows, with a NaN row or of no fluid at all is
// dropped whole, the fluids after it are still read.
TEST_F(FluidsInHost, GapsAndBadTextsLoadNothingHalfRead) {
  CHzMediumManager& manager = CHzMediumManager::instance();
  store(L"HZ_FLUID_0", TextOf(*Fluid(L"Erstes", 1010.0)));
  store(L"HZ_FLUID_2", TextOf(*Fluid(L"Drittes", 1030.0)));
  ASSERT_TRUE(manager.reload());
  ASSERT_EQ(manager.getMediumCount(), 1);
  EXPECT_STREQ(manager.getMediumAt(0)->GetName(), L"Erstes");

  auto nanFluid = Fluid(L"Kaputt", 1000.0);
  nanFluid->SetRho(1, kNaN);
  store(L"HZ_FLUID_1", TextOf(*nanFluid));
  store(L"HZ_FLUID_3", L"FLUIDDATEN { VERSION = \"2\"; DISPLAYNAME = \"Leer\"; FLUIDDATA { } }");
  store(L"HZ_FLUID_4", L"kein Medium");
  store(L"HZ_FLUID_5", TextOf(*Fluid(L"Sechstes", 1060.0)));
  ASSERT_TRUE(manager.reload());
  ASSERT_EQ(manager.getMediumCount(), 3);
  EXPECT_STREQ(manager.getMediumAt(0)->GetName(), L"Erstes");
  EXPECT_STREQ(manager.getMediumAt(1)->GetName(), L"Drittes");
  EXPECT_STREQ(manager.getMediumAt(2)->GetName(), L"Sechstes");
}

// The global fluid: its text in HZ_FLUID first; else the file the old variable names (a bare name
// or a path inside the fluid folder), emptied afterwards; a name of any other folder is not read,
// "Wasser.mdd" is; in cooling mode the KA_ names.
TEST_F(FluidsInHost, GlobalFluidFromTextOrFile) {
  CHzMediumManager& manager = CHzMediumManager::instance();
  const CString calc = CHzMediumManager::getCalculationFolder();
  ASSERT_FALSE(calc.IsEmpty());
  EXPECT_EQ(calc, GetModuleLayoutFolder() + L"Calculation\\");

  const std::string outside = tempFile("Fremd.mdd");
  {
    auto foreign = Fluid(L"Fremd", 1111.0);
    ASSERT_TRUE(foreign->SaveMedium(AfxWindowsPath(outside)));
  }
  const struct {
    CString oldVariable;
    double density;  // at 0 °C
    CString name;
  } cases[] = {
      {L"", 999.84, L"Wasser"},
      {L"Ethylenglykol30.mdd", 0.0, L""},
      {calc + L"Propylenglykol30.mdd", 0.0, L""},
      {AfxWindowsPath(outside), 999.84, L"Wasser"},
      {calc + L"..\\..\\Calculation\\Ethylenglykol30.mdd", 999.84, L"Wasser"},
      {L"Fehlt.mdd", 999.84, L"Wasser"},
  };
  for (const auto& c : cases) {
    store(L"HZ_FLUID", L"");
    store(L"MEDIUM_HEIZUNG", c.oldVariable);
    ASSERT_TRUE(manager.loadGlobalMedium()) << c.oldVariable.GetString();
    if (c.density > 0) {
      EXPECT_NEAR(GetFluidDensity(-1, 273.15), c.density, 1e-9) << c.oldVariable.GetString();
      EXPECT_STREQ(manager.getGlobalMedium().GetName(), c.name.GetString());
    } else {
      EXPECT_STRNE(manager.getGlobalMedium().GetName(), L"Wasser") << c.oldVariable.GetString();
    }
    EXPECT_EQ(read(L"MEDIUM_HEIZUNG"), L"");
  }

  store(L"HZ_FLUID", TextOf(*Fluid(L"Aus der Zeichnung", 1050.0)));
  ASSERT_TRUE(manager.loadGlobalMedium());
  EXPECT_NEAR(GetFluidDensity(-1, 273.15), 1050.0, 1e-9);

  SetHzNetKind(1);
  store(L"KA_FLUID", TextOf(*Fluid(L"Kälte", 1060.0)));
  ASSERT_TRUE(manager.loadGlobalMedium());
  EXPECT_NEAR(GetFluidDensity(-1, 273.15), 1060.0, 1e-9);
  manager.addMedium(Fluid(L"Kältesole", 1070.0));
  manager.saveMedia();
  EXPECT_NE(read(L"KA_FLUID_0"), L"<missing>");
  EXPECT_EQ(read(L"HZ_FLUID_0"), L"<missing>");
  SetHzNetKind(0);
}

// The fluids stored in the drawing, saved as DXF and opened again, read back equal; ezdxf finds
// the variables in the drawing's dictionary.
TEST_F(FluidsInHost, FluidsSurviveSavingAndEzdxfFindsThem) {
  CHzMediumManager& manager = CHzMediumManager::instance();
  ASSERT_TRUE(manager.reload());
  manager.saveGlobalMedium();
  manager.addMedium(Fluid(L"Sole", 1040.0));
  manager.saveMedia();
  const CString global = TextOf(manager.getGlobalMedium());
  ASSERT_TRUE(saveAndReopen("fluids.dxf"));

  manager.clear();
  ASSERT_TRUE(manager.reload());
  EXPECT_EQ(TextOf(manager.getGlobalMedium()), global);
  ASSERT_EQ(manager.getMediumCount(), 1);
  // A drawing without fluids starts the pins at 0: the first fluid has pin 1.
  EXPECT_EQ(manager.getMediumAt(0)->GetID(), 1);
  EXPECT_EQ(manager.getLastUsedPin(), 1);
  EXPECT_NEAR(GetFluidDensity(1, 323.15), 1015.0, 1e-9);

  if (std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") != 0)
    GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not read by ezdxf";
  const std::string names = Output(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "v = d.rootdict['Vexaro']\n"
      "print(' '.join(sorted(k for k in v.keys() if 'FLUID' in k)))\n"
      "\" " +
      tempFile("fluids.dxf"));
  EXPECT_EQ(names, "HZ_FLUID HZ_FLUID_0 HZ_LASTUSED_FLUID_PIN\n");
}

// The installation fluid editor: a new fluid given a row is added under the next pin and saved;
// cancel discards a new fluid; emptying a fluid that is (while no network is captured) shared
// keeps it and sets the number to -1. The global editor stores the global fluid.
TEST_F(FluidsInHost, EditorsAddStoreAndDiscard) {
  constexpr int kGrid = CMediumDialog::IDC_GRID;
  CHzMediumManager& manager = CHzMediumManager::instance();
  ASSERT_TRUE(manager.reload());
  int number = -1;
  {
    CScriptedDriver user;
    CUserInteractionDriverScope scope(user);
    user.KeyTo(kGrid, VK_F5)
        .EditCell(kGrid, 0, 0, L"20")
        .EditCell(kGrid, 0, 1, L"1040")
        .EditCell(kGrid, 0, 2, L"3800")
        .EditCell(kGrid, 0, 3, L"2500")
        .Press(IDOK);
    manager.editInstallationMedium(nullptr, number);
    EXPECT_EQ(user.Remaining(), 0u);
  }
  EXPECT_EQ(number, 1);
  ASSERT_EQ(manager.getMediumCount(), 1);
  EXPECT_NEAR(GetFluidDensity(number, 293.15), 1040.0, 1e-9);
  EXPECT_STREQ(manager.getMediumAt(0)->GetName(), L"Anlagenbezogenes Medium");
  EXPECT_NE(read(L"HZ_FLUID_0"), L"<missing>");

  int untouched = -1;
  {
    CScriptedDriver user;
    CUserInteractionDriverScope scope(user);
    user.Press(IDCANCEL);
    manager.editInstallationMedium(nullptr, untouched);
  }
  EXPECT_EQ(untouched, -1);
  EXPECT_EQ(manager.getMediumCount(), 1);

  {
    CScriptedDriver user;
    CUserInteractionDriverScope scope(user);
    user.Press(CMediumDialog::IDC_RESET).Press(IDOK);
    manager.editInstallationMedium(nullptr, number);
  }
  EXPECT_EQ(number, -1);
  EXPECT_EQ(manager.getMediumCount(), 1);

  HzKonfigurationScope configuration;
  configuration.configuration.netState = 2;
  {
    CScriptedDriver user;
    CUserInteractionDriverScope scope(user);
    user.Press(IDOK);
    manager.editGlobalMedium(nullptr);
  }
  MediumTabClass stored;
  EXPECT_TRUE(stored.readFromString(read(L"HZ_FLUID")));
  EXPECT_STREQ(stored.GetName(), L"Globales Medium");
  EXPECT_EQ(configuration.configuration.netState, 2);  // unchanged fluid: still calculated
}

// A name typed for the global fluid stays: stored with it at OK, shown again at the next opening
// (also after the drawing's fluids are read anew), where OK keeps it; a fluid read from its file
// is the "Globales Medium".
TEST_F(FluidsInHost, GlobalFluidKeepsTheTypedName) {
  CHzMediumManager& manager = CHzMediumManager::instance();
  ASSERT_TRUE(manager.reload());
  HzKonfigurationScope configuration;
  {
    CScriptedDriver user;
    CUserInteractionDriverScope scope(user);
    user.SetText(CMediumDialog::IDC_NAME, L"Heizwasser Haus 2").Press(IDOK);
    user.ExpectDialog(CTemperaturDialog::IDD).Press(IDCANCEL);  // a changed name asks how it acts
    manager.editGlobalMedium(nullptr);
    EXPECT_EQ(user.Remaining(), 0u);
  }
  MediumTabClass stored;
  ASSERT_TRUE(stored.readFromString(read(L"HZ_FLUID")));
  EXPECT_STREQ(stored.GetName(), L"Heizwasser Haus 2");
  for (const bool reread : {false, true}) {
    SCOPED_TRACE(reread);
    if (reread) {
      ASSERT_TRUE(manager.reload());
    }
    CScriptedDriver user;
    CUserInteractionDriverScope scope(user);
    user.Press(IDOK);  // unchanged: no question
    manager.editGlobalMedium(nullptr);
    EXPECT_EQ(user.Remaining(), 0u);
    EXPECT_STREQ(manager.getGlobalMedium().GetName(), L"Heizwasser Haus 2");
    ASSERT_TRUE(stored.readFromString(read(L"HZ_FLUID")));
    EXPECT_STREQ(stored.GetName(), L"Heizwasser Haus 2");
  }
  store(L"HZ_FLUID", L"");
  ASSERT_TRUE(manager.reload());
  {
    CScriptedDriver user;
    CUserInteractionDriverScope scope(user);
    user.Press(IDOK);
    manager.editGlobalMedium(nullptr);
  }
  EXPECT_STREQ(manager.getGlobalMedium().GetName(), L"Globales Medium");
}

// A changed global fluid lowers a calculated network to captured (state 1) and leaves lower
// states; cancel changes nothing.
TEST_F(FluidsInHost, ChangedGlobalFluidLowersTheNetworkState) {
  constexpr int kGrid = CMediumDialog::IDC_GRID;
  CHzMediumManager& manager = CHzMediumManager::instance();
  ASSERT_TRUE(manager.reload());
  HzKonfigurationScope configuration;
  // A changed fluid asks how it acts on the consumers; the answer becomes the design mode.
  struct Case {
    int before;
    bool ok;
    int answer;  // IDYES, IDNO: the mode question's "Sind Sie sicher?"
    int after, mode;
  };
  for (const Case& c : {Case{3, true, IDYES, 1, 2}, Case{2, false, 0, 2, 0}, Case{1, true, IDYES, 1, 2},
                        Case{0, true, IDYES, 0, 2}, Case{3, true, IDNO, 3, 0}}) {
    configuration.configuration.netState = c.before;
    configuration.configuration.designMode = 0;
    const int rows = manager.getGlobalMedium().GetTablen();
    CScriptedDriver user;
    CUserInteractionDriverScope scope(user);
    user.Click(kGrid, 0, 0).KeyTo(kGrid, VK_F6).Press(c.ok ? IDOK : IDCANCEL);  // one row deleted
    if (c.ok)
      user.ExpectDialog(CTemperaturDialog::IDD)
          .Check(CTemperaturDialog::IDC_MODUS2)
          .Press(IDOK)
          .Answer(c.answer, L"Sind Sie sicher?");
    manager.editGlobalMedium(nullptr);
    EXPECT_EQ(user.Remaining(), 0u) << c.before;
    EXPECT_EQ(manager.getGlobalMedium().GetTablen(), c.ok ? rows - 1 : rows) << c.before;
    EXPECT_EQ(configuration.configuration.netState, c.after) << c.before;
    EXPECT_EQ(configuration.configuration.designMode, c.mode) << c.before;
  }
}
