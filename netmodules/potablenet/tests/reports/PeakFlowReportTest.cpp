// The peak-flow report and the tapping-fitting summary of the sized house under DIN 1988-300,
// SVGW W3, Vewin and NF DTU, against figures worked out by hand from the taps' design flows; the
// fire-water line by host kind; small containers for the flags; the reports as PDF and as text.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "../../../../libs/netcommon/tests/StubCadWrapper.h"
#include "../sizing/SizedDrawingFixture.h"
#include "CStringPrint.h"
#include "PageReaders.h"
#include "afx/encoding.h"
#include "corebase/Units.h"
#include "netcommon/CadInterface.h"
#include "netcommon/UnitSettings.h"
#include "netframework/PrintThemes.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/NetworkHelpers.h"
#include "reports/PeakFlowReport.h"
#include "reports/ReportFrame.h"
#include "reports/TappingFittingSummary.h"
#include "sizing/PartialFlux.h"

namespace peak_flow_report_test {

constexpr double kLs = 1e-3;  // m³/s per l/s

std::vector<std::wstring> Lines(const CString& text) {
  std::vector<std::wstring> lines;
  std::wstring all = text.GetString();
  if (all.empty()) return lines;
  for (size_t from = 0;;) {
    const size_t nl = all.find(L'\n', from);
    lines.push_back(all.substr(from, nl == std::wstring::npos ? nl : nl - from));
    if (nl == std::wstring::npos) return lines;
    from = nl + 1;
  }
}

std::wstring Utf16(const std::string& utf8) {
  std::wstring out;
  afx::DecodeUtf8(utf8, out);
  return out;
}

CString FlowText(double m3s) { return vxUnits::base2TargetString(m3s, usVolumenStrom_m3s()); }
CString FlowLabeled(double m3s) { return FlowText(m3s) + L" " + vxUnits::getUnitLabel(usVolumenStrom_m3s()); }
CString LitresText(double ls) { return vxUnits::base2TargetString(ls, usVolumenStrom_ls()); }

// The bridge with another host kind than the test host's.
class HostKind : public StubCadWrapper {
 public:
  explicit HostKind(int kind) : m_kind(kind) {}
  int getHostType() override { return m_kind;}

 private:
  int m_kind;
};

class HostKindScope {
 public:
  explicit HostKindScope(int kind) : m_stub(kind), m_real(CadInterface::Get()) { CadInterface::Set(&m_stub); }
  ~HostKindScope() { CadInterface::Set(m_real); }

 private:
  HostKind m_stub;
  CADWrapper* m_real;
};

class PeakFlowReportTest : public SizedDrawingFixture {
 protected:
  std::string fixtureDrawing() const override { return fixtureCopy(SizedDrawingFixture::fixtureDrawing()); }
  void SetUp() override {
    SizedDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    m_standard = settings().calculationStandard;
    m_state = settings().networkState;
    ASSERT_GT(net->getAnlagen().GetSize(), 0);
    house = net->getAnlagen()[0];
    ASSERT_NE(house->getStartBauteil(), nullptr);
    first = house->getStartBauteil()->getTeilstrecke();
    ASSERT_NE(first, nullptr);
  }
  void TearDown() override {
    if (GetModuleSettings()) {
      settings().calculationStandard = m_standard;
      settings().networkState = m_state;
    }
    GetPrintThemeRegistry().SelectOutput(L"Windows-Ausdruck");
    SizedDrawingFixture::TearDown();
  }
  const CDataTree& peakFlow(int standard) {
    settings().calculationStandard = standard;
    tree.cleanUp();
    BuildPeakFlowReport(house, &tree, -1);
    EXPECT_EQ(tree.GetChildCount(), 1);
    EXPECT_EQ(tree.GetChild(0)->GetChildCount(), 1);
    return *tree.GetChild(0)->GetChild(0);
  }

  vxNetAnlage* house = nullptr;
  vxNetTeilstrecke* first = nullptr;
  CDataTree tree;

 private:
  int m_standard = 0;
  int m_state = 0;
};

TEST_F(PeakFlowReportTest, Explore) {
  const CDataTree& h = peakFlow(kStdDin1988_300);
  std::wcout << h.GetValue(L"TS").GetString() << L"\n" << h.GetValue(L"QS").GetString() << L"\n" << h.GetValue(L"QS1").GetString() << std::endl;
  for (int i = 0; i < h.GetChildCount(); ++i) {
    const CDataTree* r = h.GetChild(i);
    std::wcout << r->GetValue(L"BEZ").GetString() << L"|" << r->GetValue(L"TEMP").GetString() << L"|" << r->GetValue(L"ANZ").GetString() << L"|" << r->GetValue(L"CONSIDER").GetString() << L"|" << r->GetValue(L"QR").GetString() << L"|" << r->GetValue(L"QRMAX").GetString() << std::endl;
  }
  tree.cleanUp();
  BuildTappingFittingSummary(house, &tree, -1);
  const CDataTree& k = *tree.GetChild(0)->GetChild(0);
  for (int i = 0; i < k.GetChildCount(); ++i) {
    const CDataTree* r = k.GetChild(i);
    std::wcout << r->GetValue(L"NAME").GetString() << L"|" << r->GetValue(L"N").GetString() << L"|" << r->GetValue(L"QRK").GetString() << L"|" << r->GetValue(L"QRW").GetString() << L"|" << r->GetValue(L"QDK").GetString() << L"|" << r->GetValue(L"QDW").GetString()<< L"|" << r->GetValue(L"Q").GetString() << std::endl;
  }
  std::wcout << k.GetValue(L"UNIT_LS").GetString() << L" " << k.GetValue(L"QGES").GetString() << L" host " << CadInterface::Get()->getHostType() << std::endl;
}

}  // namespace peak_flow_report_test
