// The report list over drinking-water components in the real host (host kind
// 1): location lines of components numbered 0 and 12 and of no element,
// merging with the identifiers collected anew, "errlog.txt" byte for byte,
// and the zoom box of a component or a point.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "PotableHostFixture.h"
#include "netframework/vxNetAnschluss.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/vxNetBauteil.h"

namespace {

// A component of the base class alone: the report list asks only its name,
// number, section, identifier and connection points.
class ProbeBauteil : public vxNetBauteil {
 public:
  using vxNetBauteil::vxNetBauteil;
  CString getLabelElementKey() const override { return CString(); }
  void setDefaults() override {}
  INT_PTR showPropertiesDialog(CWnd*) override { return IDCANCEL; }
  SDim* getConnectionDimension(vxNetBauteil*) override { return nullptr; }
  int16_t assignDimension() override { return -1; }
  int32_t getDimensionText(CString&) const override { return -1; }
  bool fillLabelAttribute(vxAttribute&) override { return false; }
};

std::string Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

class ReportLocationTest : public PotableHostFixture {
 protected:
  void SetUp() override {
    PotableHostFixture::SetUp();
    if (HasFatalFailure()) return;
    initialise();
    ASSERT_EQ(1, cad->getHostType());
    // Two drawing elements of the house stand for the components.
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, HostBridgeInterface::curDb()->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    for (const AcDbObjectId& id : ms->entityIds()) {
      handles.push_back(CString(id.handle().ascii().c_str()));
      if (handles.size() == 2) break;
    }
    ms->close();
    ASSERT_EQ(2u, handles.size());
    pump = std::make_unique<ProbeBauteil>(handles[0], 103);
    pump->setName(L"Pumpe");
    pump->setNumber(12);
    filter = std::make_unique<ProbeBauteil>(handles[1], 114);
    filter->setName(L"Filter");
    filter->setNumber(0);
  }
  void TearDown() override {
    pump.reset();
    filter.reset();
    PotableHostFixture::TearDown();
  }

  std::vector<CString> handles;
  std::unique_ptr<ProbeBauteil> pump, filter;
  vxReportUtil reports;
};

TEST_F(ReportLocationTest, LocationLinesOfComponentsAndOfNoElement) {
  struct Case {
    const char* what;
    vxNetBauteil* component;
    const wchar_t* title;
    const wchar_t* text;
    const wchar_t* expectedTitle;
    const wchar_t* expectedText;
  };
  const Case cases[] = {
      {"component numbered 12, no section", pump.get(), L"F\u00f6rderh\u00f6he", L"Zu gering",
       L"Pumpe: F\u00f6rderh\u00f6he", L"Zu gering\n(Bauteil 12 \"Pumpe\")"},
      {"component numbered 0", filter.get(), L"", L"Verstopft", L"Filter: Verstopft",
       L"Filter: Verstopft\n(Bauteil \"Filter\")"},
      {"no element", nullptr, L"Hinweis", L"Netz erfasst", L"Hinweis", L"Netz erfasst\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reports.addReport(0, 0, c.title, c.text, nullptr, nullptr, nullptr, c.component, kUnsetReportPoint, false);
    const vxReportUtil::report* r = reports[reports.GetSize() - 1];
    EXPECT_EQ(CString(c.expectedTitle), r->title);
    EXPECT_EQ(CString(c.expectedText), r->text);
    EXPECT_EQ(1, r->level);
    EXPECT_EQ(c.component, r->component);
    // The identifier of the component's drawing element.
    ASSERT_EQ(c.component ? 1 : 0, r->elementIds.GetSize());
    if (c.component) {
      EXPECT_EQ(c.component->getId(), r->elementIds[0]);
    }
  }
}

TEST_F(ReportLocationTest, MergedReportsTakeTheHigherLevelsComponent) {
  // Equal texts name the same component: "Bauteil" lines must agree, so the
  // second report names the same element at a higher level.
  reports.addReport(0, 1, L"Nicht verbundenes Bauteil gefunden", L"", nullptr, nullptr, nullptr, filter.get(),
                    kUnsetReportPoint, true);
  reports.addReport(0, 1, L"Nicht verbundenes Bauteil gefunden", L"", nullptr, nullptr, nullptr, filter.get(),
                    {1, 2, 3}, true);
  ASSERT_EQ(1, reports.GetSize());
  EXPECT_TRUE(reports[0]->IsPointUnset());  // equal level: the first stays

  reports[0]->elementIds.RemoveAll();
  reports.addReport(0, 4, L"Nicht verbundenes Bauteil gefunden", L"", nullptr, nullptr, nullptr, filter.get(),
                    {1, 2, 3}, true);
  ASSERT_EQ(1, reports.GetSize());
  EXPECT_EQ(4, reports[0]->level);
  EXPECT_EQ((vxBasePoint3d{1, 2, 3}), reports[0]->getPoint());
  ASSERT_EQ(1, reports[0]->elementIds.GetSize());  // collected anew
  EXPECT_EQ(filter->getId(), reports[0]->elementIds[0]);

  reports.addReport(0, 4, L"Nicht verbundenes Bauteil gefunden", L"", nullptr, nullptr, nullptr, pump.get(),
                    kUnsetReportPoint, true);
  EXPECT_EQ(2, reports.GetSize());
}

// Each report of a component ends with the line naming its drawing element by its handle and
// where the drawing has it: the pump stands for the house connection block 78 inserted at
// (500, 1000, 300), the filter for the line 7B from (650, 1000, 300) to (1000, 1000, 300), whose
// middle is (825, 1000, 300).
TEST_F(ReportLocationTest, ErrorLogOfTheHostMatchesTheHandMadeFile) {
  reports.addReport(1, 1, L"Geschwindigkeit", L"v = 2.1 m/s", nullptr, nullptr, nullptr, pump.get(), kUnsetReportPoint,
                    false);
  reports.addReport(0, 3, L"Verstopft", L"", nullptr, nullptr, nullptr, filter.get(), kUnsetReportPoint, false);
  reports.addReport(2, 1, L"Hinweis", L"Netz erfasst", nullptr, nullptr, nullptr, nullptr, kUnsetReportPoint, false);
  reports.sortReports();

  const CString path = tempFile("errlog.txt");
  EXPECT_EQ(3, reports.writeErrorLogTo(path, nullptr));
  const std::string expected = Bytes(std::filesystem::path(VX_TEST_DATA_DIR) / "errlog_host.txt");
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(expected, Bytes(std::filesystem::path(AfxNativePath(path))));
}

// A log longer than the pieces it is written in, after the file's earlier content: the file holds
// that content, then each report's log text followed by an empty line, in UTF-16LE after the
// byte-order mark; U+1F600 at the end of each long text is the surrogate pair D83D DE00. A folder
// that is not there answers -1 and leaves no file.
TEST_F(ReportLocationTest, LongErrorLogFollowsTheEarlierContent) {
  const std::wstring body = std::wstring(150000, L'x') + L"\U0001F600";
  for (int i = 0; i < 4; ++i)
    reports.addReport(0, i + 1, L"Lang", CString(body.c_str()), nullptr, nullptr, nullptr, i % 2 ? pump.get() : nullptr,
                      kUnsetReportPoint, false);
  // Short ones after the long: the file ends with a piece shorter than the others.
  reports.addReport(1, 1, L"Kurz", L"v = 2.1 m/s", nullptr, nullptr, nullptr, filter.get(), kUnsetReportPoint, false);
  reports.addReport(2, 1, L"Hinweis", L"Netz erfasst", nullptr, nullptr, nullptr, nullptr, kUnsetReportPoint, false);
  const CString before = L"Bauteile\r\nä\r\n";
  std::wstring text = before.str();
  for (INT_PTR i = 0; i < reports.GetSize(); ++i) text += reports[i]->getLogText().str() + L"\r\n\r\n";
  ASSERT_GT(text.size(), 600000u);
  std::string expected = "\xFF\xFE";
  for (wchar_t w : text) {
    const auto put = [&](uint32_t unit) {
      expected += char(unit & 0xFF);
      expected += char(unit >> 8);
    };
    if (uint32_t(w) == 0x1F600) {
      put(0xD83D);
      put(0xDE00);
    } else {
      ASSERT_LT(uint32_t(w), 0x10000u);
      put(uint32_t(w));
    }
  }

  const CString path = tempFile("errlog_long.txt");
  EXPECT_EQ(6, reports.writeErrorLogTo(path, nullptr, before));
  const std::string written = Bytes(std::filesystem::path(AfxNativePath(path)));
  ASSERT_EQ(expected.size(), written.size());
  EXPECT_TRUE(expected == written);

  const CString nowhere = tempFile("missing/errlog.txt");
  EXPECT_EQ(-1, reports.writeErrorLogTo(nowhere, nullptr, before));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(AfxNativePath(nowhere))));
}

TEST_F(ReportLocationTest, ZoomBoxOfAComponentOrAPoint) {
  // A component whose connections span 20 x 10 drawing units in the plan: a
  // flat box, widened in a top view by 1000 units along (sin 15°, cos 15°, 0).
  ProbeBauteil valve(CString(), 121);
  ASSERT_EQ(0, valve.getAnschlussCount());
  for (vxBasePoint3d at : {vxBasePoint3d{100, 200, 0}, vxBasePoint3d{120, 210, 0}}) {
    auto* a = new vxNetAnschluss;
    a->position = at;
    valve.addAnschluss(a);
  }
  const double s15 = 258.8190451, c15 = 965.9258263;
  vxBaseExtents box;
  GetReportLocationExtents(nullptr, nullptr, &valve, kUnsetReportPoint, box);
  EXPECT_NEAR(100 - s15, box.minPoint.x, 1e-6);
  EXPECT_NEAR(200 - c15, box.minPoint.y, 1e-6);
  EXPECT_NEAR(120 + s15, box.maxPoint.x, 1e-6);
  EXPECT_NEAR(210 + c15, box.maxPoint.y, 1e-6);

  // A set point wins over the component.
  vxBaseExtents atPoint;
  GetReportLocationExtents(nullptr, nullptr, &valve, {5, 5, 0}, atPoint);
  EXPECT_NEAR(5 - s15, atPoint.minPoint.x, 1e-6);
  EXPECT_NEAR(5 + c15, atPoint.maxPoint.y, 1e-6);

  // Nothing named: the box stays as it was.
  vxBaseExtents untouched({1, 1, 1}, {2, 2, 2});
  GetReportLocationExtents(nullptr, nullptr, nullptr, kUnsetReportPoint, untouched);
  EXPECT_EQ((vxBaseExtents({1, 1, 1}, {2, 2, 2})), untouched);
}
