// The consumer's US dialog, scripted: minimum flows kept in m³/s and shown in l/s, inherited values
// that stay inherited, the mode radios by code and flush valve, the fixture grid by kind with
// user-defined units typed in, and the property slot that opens it under a US code.
#include <gtest/gtest.h>

#include <memory>

#include "../PotableHostFixture.h"
#include "dialogs/demand/VerbraucherUsDlg.h"
#include "netframework/model/BauteilFactory.h"
#include "netmodel/TwVerbraucher.h"
#include "potablenet/Standards.h"
#include "potablenet/TypeCodes.h"

namespace {

using UsD = CVerbraucher_USDlg;

CString UsTextOf(CWnd& dlg, UINT id) {
  CString s;
  dlg.GetDlgItemText(static_cast<int>(id), s);
  return s;
}
bool UsEnabled(CWnd& dlg, UINT id) { return dlg.GetDlgItem(static_cast<int>(id))->IsWindowEnabled() != FALSE; }
CString UsGrid(CWnd& dlg) { return static_cast<CVxGridCtrl*>(dlg.GetDlgItem(UsD::IDC_GRID))->DumpText(TRUE); }

CFUData UsUnits(int32_t kind, double cold, double hot, double total) {
  CFUData d;
  d.kind = kind;
  d.coldUnits = cold;
  d.hotUnits = hot;
  d.totalUnits = total;
  return d;
}

class VerbraucherUsDialogTest : public EmptyDrawingFixture {
 protected:
  void SetUp() override {
    EmptyDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    initialise();
    m_standard = settings().calculationStandard;
    settings().calculationStandard = kStdUpc2015;
    consumer.reset(dynamic_cast<TwVerbraucher*>(
        CreateBauteilByType(GetBauteilFactoryMap(), static_cast<int16_t>(BT_VERBRAUCHER), CString())));
    ASSERT_NE(consumer, nullptr);
    consumer->setDefaults();
  }
  void TearDown() override {
    consumer.reset();
    if (GetModuleSettings()) settings().calculationStandard = m_standard;
    EmptyDrawingFixture::TearDown();
  }
  INT_PTR run() {
    const INT_PTR result = ShowVerbraucherUsDialog(nullptr, *consumer);
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
    return result;
  }
  std::unique_ptr<TwVerbraucher> consumer;
  int m_standard = 0;
};

}  // namespace

// 0.0002 m³/s is shown as 0.20 l/s and kept as it was on OK; 0.3 l/s typed becomes 0.0003 m³/s. The
// minimum flow pressure, not entered, shows the table's (none: 0) and stays not entered.
TEST_F(VerbraucherUsDialogTest, FlowsInLitresPerSecondAndInheritedValuesStay) {
  consumer->durchflussKalt = 0.0002f;
  consumer->durchflussWarm = 0.0f;
  driver.ExpectDialog(UsD::IDD)
      .Do([](CWnd& dlg) {
        EXPECT_EQ(CString(L"0.20"), UsTextOf(dlg, UsD::IDC_FLOW_COLD));
        EXPECT_TRUE(UsEnabled(dlg, UsD::IDC_FLOW_COLD));
        EXPECT_FALSE(UsEnabled(dlg, UsD::IDC_FLOW_HOT));  // 0: nothing to edit
      })
      .Press(IDOK);
  ASSERT_EQ(IDOK, run());
  EXPECT_FLOAT_EQ(0.0002f, consumer->durchflussKalt);
  EXPECT_FLOAT_EQ(-1.0f, consumer->mindestfliessdruck);
  EXPECT_EQ(-1, consumer->nennweite);

  driver.ExpectDialog(UsD::IDD).SetText(UsD::IDC_FLOW_COLD, L"0.3").Press(IDOK);
  ASSERT_EQ(IDOK, run());
  EXPECT_NEAR(0.0003, consumer->durchflussKalt, 1e-9);
  driver.ExpectDialog(UsD::IDD).SetText(UsD::IDC_FLOW_COLD, L"0.5").Press(IDCANCEL);
  ASSERT_EQ(IDCANCEL, run());
  EXPECT_NEAR(0.0003, consumer->durchflussKalt, 1e-9);
}

// The mode radios: open under UPC without flush valve and series, closed with a flush valve and
// under IPC.
TEST_F(VerbraucherUsDialogTest, ModeRadiosByCodeAndFlushValve) {
  struct Case {
    int standard;
    bool flushValve;
    bool open;
  };
  const Case cases[] = {{kStdUpc2015, false, true}, {kStdUpc2018, true, false}, {kStdIpc2015, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.standard);
    settings().calculationStandard = c.standard;
    consumer->druckspueler = c.flushValve;
    bool open = !c.open;
    driver.ExpectDialog(UsD::IDD).Do([&](CWnd& dlg) { open = UsEnabled(dlg, UsD::IDC_MODE_SERIES); }).Press(IDCANCEL);
    run();
    EXPECT_EQ(c.open, open);
  }
}

// Global units follow the list's entry of the project's occupancy (public: kind 2) and cannot be
// typed over; user-defined units can, and OK keeps them with their kind.
TEST_F(VerbraucherUsDialogTest, FixtureGridByKindAndUserDefinedUnits) {
  const int occupancy = settings().occupancy;
  settings().occupancy = 0;  // public
  consumer->fuListe = {UsUnits(1, 4, 5, 6), UsUnits(2, 1.5, 2.5, 3.5)};
  consumer->fu = UsUnits(4, 0, 0, 0);
  driver.ExpectDialog(UsD::IDD)
      .Do([](CWnd& dlg) {
        const CString grid = UsGrid(dlg);
        EXPECT_NE(-1, grid.Find(L"1.5")) << grid.GetString();
        EXPECT_NE(-1, grid.Find(L"3.5")) << grid.GetString();
        EXPECT_EQ(-1, grid.Find(L"4.0")) << grid.GetString();
      })
      .Choose(UsD::IDC_CHOICE, L"benutzerdefiniert")
      .EditCell(UsD::IDC_GRID, 0, 1, L"7.5")
      .Press(IDOK);
  ASSERT_EQ(IDOK, run());
  EXPECT_EQ(0, consumer->fu.kind);
  EXPECT_DOUBLE_EQ(7.5, consumer->fu.coldUnits);
  EXPECT_EQ(0, consumer->fuAusTabelle);
  settings().occupancy = occupancy;
}

// Under a US code the consumer's property slot opens this dialog.
TEST_F(VerbraucherUsDialogTest, PropertySlotOpensItUnderAUsCode) {
  driver.ExpectDialog(UsD::IDD).Press(IDCANCEL);
  EXPECT_EQ(IDCANCEL, consumer->showPropertiesDialog(nullptr));
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}
