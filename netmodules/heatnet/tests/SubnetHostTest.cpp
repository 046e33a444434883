// Two sub-networks drawn in one drawing (tests/fixtures/heating_subnets.dxf): the house network
// of a boiler at 70/55 °C with a radiator of 1800 W and a sub-network outlet, and a sub-network
// that starts at an inlet and feeds a radiator of 850 W. Linked in the real host with
// HEIZBAZUWEISEN (from the outlet; from the inlet it is refused), the calculation joins the
// sub-network to the outlet; unlinked, the sub-network has no source of its own.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <netframework/ModuleFunctions.h>
#include <netframework/model/BauteilFactory.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxReportUtil.h>

#include "HzEntryFixture.h"
#include "heatnet/HeatModule.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzRodevuze.h"
#include "heatnet/HzCalculationDlg.h"
#include "netmodel/HzStrangausgang.h"
#include "netmodel/HzStrangausgangDlg.h"
#include "netmodel/HzStrangeingang.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetTeilstrecke.h"

extern "C" int HzSubnetListingForBatch(const wchar_t* folder);

namespace {

// The drawing's elements: the boiler's first supply pipe, the outlet, the inlet, the inlet's
// supply pipe and the two radiators.
constexpr const wchar_t* kBoilerPipe = L"6E";
constexpr const wchar_t* kOutlet = L"80";
constexpr const wchar_t* kInlet = L"8B";
constexpr const wchar_t* kSubnetPipe = L"8F";
constexpr const wchar_t* kOutletSupplyPipe = L"7F";
constexpr const wchar_t* kHouseRadiator = L"7A";
constexpr const wchar_t* kSubnetRadiator = L"90";

// Mass flows at 70/55 °C with the module's cp of 4186 J/(kg K): m = Q · 3600 / (4186 · 15) kg/h.
double MassFlow(double watts) { return watts * 3600.0 / (4186.0 * 15.0); }

class HzSubnetHost : public HzEntryFixture {
 protected:
  void SetUp() override {
    HzEntryFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(HostBridgeInterface::deleteDb(L"fixture"));
    const std::string path = std::string(VX_FIXTURES_DIR) + "/heating_subnets.dxf";
    ASSERT_TRUE(HostBridgeInterface::openDwg(L"fixture", AfxWindowsPath(path))) << path;
    cad = CadInterface::Get();
    ASSERT_NE(cad, nullptr);
    initialise();
  }
  void TearDown() override {
    SetHzNetwork(nullptr);
    RenewModuleComponentPool();
    HzEntryFixture::TearDown();
  }

  // Links the two picks with HEIZBAZUWEISEN, the command ending at the next (cancelled) pick.
  void link(const wchar_t* first, const wchar_t* second) {
    driver.PickObject(first).PickObject(second).CancelPick();
    ASSERT_EQ(start(L"HEIZBAZUWEISEN", nullptr), 1);
    ASSERT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  }

  // The captured component of a drawn element, and the section that holds it.
  vxNetBauteil* component(const wchar_t* handle) {
    for (vxNetAnlage* a : GetHzNetwork()->getAnlagen())
      for (vxNetTeilstrecke* s : a->getTeilstrecken())
        for (vxNetBauteil* c : s->getBauteile())
          if (c->getId() == handle) return c;
    return nullptr;
  }
  vxNetTeilstrecke* section(const wchar_t* handle) {
    vxNetBauteil* c = component(handle);
    return c ? c->getTeilstrecke() : nullptr;
  }
  bool reported(const wchar_t* part) {
    const vxReportUtil& reports = *GetHzNetwork()->getReports();
    for (INT_PTR i = 0; i < reports.GetSize(); ++i)
      if (reports[i]->getFullText().Find(part) >= 0) return true;
    return false;
  }
  double stored(const wchar_t* handle, const wchar_t* key) {
    double value = -1.0;
    return cad->getAttributeDouble(handle, key, 0, value) ? value : -1.0;
  }

  // The calculated network after the link: both records name each other; the capture joined the
  // sub-network's pipes to the outlet's, so neither the outlet nor the inlet stands in a section:
  // the outlet's supply pipe and the sub-network's supply pipe lie in one section with the
  // sub-network's radiator. The boiler carries both radiators: 1800 W → 103.20 kg/h, 850 W →
  // 48.73 kg/h, together 2650 W → 151.93 kg/h (the section flows in kg/s).
  void expectJoined() {
    ASSERT_EQ(start(L"HEIZBERECHNUNG", nullptr), 1);
    EXPECT_EQ(configuration().netState, 3);
    std::unique_ptr<vxNetBauteil> outletRecord(CreateBauteilFromElement(GetBauteilFactoryMap(), kOutlet, true));
    std::unique_ptr<vxNetBauteil> inletRecord(CreateBauteilFromElement(GetBauteilFactoryMap(), kInlet, true));
    auto* outlet = dynamic_cast<HzStrangausgang*>(outletRecord.get());
    auto* inlet = dynamic_cast<HzStrangeingang*>(inletRecord.get());
    ASSERT_NE(outlet, nullptr);
    ASSERT_NE(inlet, nullptr);
    EXPECT_EQ(outlet->getLinkedHandle(), CString(kInlet));
    EXPECT_EQ(inlet->getLinkedOutletKey(), CString(kOutlet));
    EXPECT_EQ(component(kOutlet), nullptr);
    EXPECT_EQ(component(kInlet), nullptr);
    ASSERT_NE(section(kBoilerPipe), nullptr);
    ASSERT_NE(section(kSubnetPipe), nullptr);
    EXPECT_EQ(section(kOutletSupplyPipe), section(kSubnetPipe));
    EXPECT_EQ(section(kSubnetRadiator), section(kSubnetPipe));
    EXPECT_NEAR(section(kBoilerPipe)->getFlux().getMassFlow100() * 3600.0, MassFlow(2650.0), 0.05);
    EXPECT_NEAR(section(kSubnetPipe)->getFlux().getMassFlow100() * 3600.0, MassFlow(850.0), 0.05);
    EXPECT_NEAR(stored(kHouseRadiator, L"VX_HT_MASSFLOWRATE"), MassFlow(1800.0), 0.01);
    EXPECT_NEAR(stored(kSubnetRadiator, L"VX_HT_MASSFLOWRATE"), MassFlow(850.0), 0.01);
    EXPECT_GT(stored(kSubnetPipe, L"VX_HT_LEG_DN"), 0.0);
  }

  CADWrapper* cad = nullptr;
};

// Without the link the sub-network's inlet has nothing to drive it: the capture refuses the
// network and nothing is calculated or written.
TEST_F(HzSubnetHost, UnlinkedSubNetworkIsNotCalculated) {
  EXPECT_EQ(start(L"HEIZBERECHNUNG", nullptr), 1);
  EXPECT_EQ(configuration().netState, 0);
  EXPECT_EQ(stored(kHouseRadiator, L"VX_HT_MASSFLOWRATE"), -1.0);
  EXPECT_EQ(stored(kSubnetRadiator, L"VX_HT_MASSFLOWRATE"), -1.0);
}

// Linked from the outlet: the calculation joins the sub-network, and the sub-network listing of
// the runner names the link with what passes the outlet.
TEST_F(HzSubnetHost, LinkedFromTheOutletTheCalculationJoinsTheSubNetwork) {
  link(kOutlet, kInlet);
  expectJoined();
  const std::string folder = tempFile("listing");
  std::filesystem::create_directories(folder);
  ASSERT_EQ(HzSubnetListingForBatch(CString(folder.c_str()).GetString()), 1);
  // Read by Python as UTF-16: the joined outlet has no demand of its own and hands on the
  // sub-network's 850 W, 48.73 kg/h; the inlet names it.
  const std::string script =
      "import re, sys\n"
      "t = open(sys.argv[1], encoding='utf-16').read()\n"
      "assert 'Teilnetzende 80 Teilnetzende: Teilnetzende, Anbindung 8B (verbunden), Phi 0 W, m 0.00 kg/h' in t, t\n"
      "m = re.search(r'Teilnetzende 80 .*Strecke Phi ([0-9.]+) W, m ([0-9.]+) kg/h', t)\n"
      "assert m and abs(float(m.group(1)) - 850) < 1 and abs(float(m.group(2)) - 48.73) < 0.01, t\n"
      "assert 'Teilnetzstart 8B Teilnetzeingang: verkn\\u00fcpft mit 80' in t, t\n";
  const std::string command =
      "/usr/bin/python3 -c \"$(cat <<'PY'\n" + script + "PY\n)\" " + folder + "/Teilnetze_Heizung.txt";
  EXPECT_EQ(std::system(command.c_str()), 0);
}

// The calculation dialog's "Editieren <" finds the linked outlet, which stands in no section of
// the joined network, and opens its dialog (the linked outlet's) where it said "Kein
// Rodevuzebauteil gewählt!".
TEST_F(HzSubnetHost, LinkedOutletEditedFromTheCalculationDialog) {
  link(kOutlet, kInlet);
  ASSERT_EQ(start(L"HEIZBERECHNUNG", nullptr), 1);
  ASSERT_EQ(component(kOutlet), nullptr);
  vxHzCalculationDlg dlg(nullptr);
  driver.ExpectDialog(vxHzCalculationDlg::IDD)
      .Press(vxHzCalculationDlg::IDC_BT_EDIT_DRAWING)
      .PickObject(kOutlet)
      .ExpectDialog(CHeizungsstrangausgangDlg::IDD_VERKNUEPFT)
      .Press(IDCANCEL)
      .CancelPick()
      .Press(IDCANCEL);
  dlg.DoModal();
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// Picked from the inlet first, the link is refused with the message and the command ends; the
// network stays apart until the user picks from the outlet.
TEST_F(HzSubnetHost, LinkFromTheInletIsRefused) {
  driver.PickObject(kInlet).PickObject(kOutlet).Answer(IDOK, L"Verknüpfungen können nur von Teilnetzenden aus");
  ASSERT_EQ(start(L"HEIZBAZUWEISEN", nullptr), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  std::unique_ptr<vxNetBauteil> outlet(CreateBauteilFromElement(GetBauteilFactoryMap(), kOutlet, true));
  ASSERT_NE(outlet, nullptr);
  EXPECT_TRUE(outlet->getLinkedHandle().IsEmpty());
  EXPECT_EQ(start(L"HEIZBERECHNUNG", nullptr), 1);
  EXPECT_EQ(configuration().netState, 0);
  link(kOutlet, kInlet);
  expectJoined();
}

}  // namespace
