// Reports of a module filed in the drawing's report dictionary, and the
// hand-over to the 3D pipe and duct modules.
#include <cfloat>
#include <cmath>
#include <memory>

#include "DrawingTestBase.h"
#include "afx/library.h"
#include "afx/ui/driver.h"
#include "base3d/objects/VxReportDict.h"
#include "netframework/vxReportUtil.h"

namespace {

// Stands for a network element; the bridge only asks whether one is set.
int g_element = 0;
vxNetBauteil* const kComponent = reinterpret_cast<vxNetBauteil*>(&g_element);
vxNetTeilstrecke* const kSection = reinterpret_cast<vxNetTeilstrecke*>(&g_element);

struct ReportList : DrawingTest {
  vxReportUtil reports;

  vxReportUtil::report* add(const wchar_t* title, int kind, std::vector<CString> handles = {}) {
    auto* r = new vxReportUtil::report;
    r->title = title;
    r->text = CString(title) + L" text\n";
    r->kind = kind;
    for (const auto& h : handles) r->elementIds.Add(h);
    reports.Add(r);
    return r;
  }
  CString line(double x) {
    auto* l = new AcDbLine(AcGePoint3d(x, 0, 0), AcGePoint3d(x + 1, 0, 0));
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId lid;
    EXPECT_EQ(ms->appendAcDbEntity(lid, l), Acad::eOk);
    l->close();
    ms->close();
    return handle(lid);
  }
  std::vector<VxReport> filed(const wchar_t* title, int group) {
    VxReportDict* dict = VxReportDict::getInstance(db.get(), AcDb::kForRead);
    if (!dict) return {};
    std::vector<VxReport> r = dict->getReports(VxReportKey{title, group});
    dict->close();
    return r;
  }
  std::vector<VxReportKey> keys() {
    VxReportDict* dict = VxReportDict::getInstance(db.get(), AcDb::kForRead);
    if (!dict) return {};
    std::vector<VxReportKey> k = dict->getKeys();
    dict->close();
    return k;
  }
};

TEST_F(ReportList, EntriesAreFiledWithTheirElementsOrTheirPosition) {
  CString a = line(0), b = line(10), c = line(20);
  add(L"nowhere", 0);  // no point, no element: not filed
  vxReportUtil::report* three = add(L"three", 0, {a, b, c});
  three->component = kComponent;
  vxReportUtil::report* placed = add(L"placed", 1);
  placed->point[0] = 100;
  placed->point[1] = -50;
  placed->point[2] = 0;
  vxReportUtil::report* both = add(L"both", 0, {L"", a, L"FFFFF"});
  both->section = kSection;
  both->point[0] = 1;
  both->point[1] = 2;
  both->point[2] = 3;
  vxReportUtil::report* idsWithoutElement = add(L"ids but no element", 1, {a});  // no element reference
  (void)idsWithoutElement;
  vxReportUtil::report* infinite = add(L"infinite", 1);
  infinite->point[0] = DBL_MAX * 2;  // overflows to infinity: no position
  infinite->point[1] = 1;
  infinite->point[2] = 1;

  cad->updateReportList(CADWrapper::MODULE_TRINKWASSER, 7, &reports);
  std::vector<VxReport> r = filed(L"Rodevuze Trinkwasser", 7);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].title, L"three");
  EXPECT_EQ(r[0].text, L"three text\n");
  EXPECT_EQ(r[0].kind, 0);
  ASSERT_EQ(r[0].ids.size(), 3u);
  EXPECT_EQ(r[0].ids[0], id(c));  // last handle first
  EXPECT_EQ(r[0].ids[2], id(a));
  EXPECT_TRUE(r[0].position.isEqualTo(VxReportDict::noPosition()));
  EXPECT_EQ(r[1].title, L"placed");
  EXPECT_EQ(r[1].kind, 1);
  EXPECT_TRUE(r[1].ids.empty());
  EXPECT_TRUE(r[1].position.isEqualTo(AcGePoint3d(100, -50, 0)));
  EXPECT_EQ(r[2].title, L"both");
  ASSERT_EQ(r[2].ids.size(), 2u);     // the empty text is skipped
  EXPECT_TRUE(r[2].ids[0].isNull());  // "FFFFF" names nothing
  EXPECT_EQ(r[2].ids[1], id(a));
  EXPECT_TRUE(r[2].position.isEqualTo(AcGePoint3d(1, 2, 3)));
}

// Reports through one section share its run of handles; each is filed with its own handles and
// the run's, last first, as if every handle were its own, and the file keeps that order.
TEST_F(ReportList, SharedRunsAreFiledInTheOrderOfTheirHandles) {
  const CString a = line(0), b = line(10), c = line(20), d = line(30);
  CStringArray handles;
  handles.Add(a);
  handles.Add(L"");  // no handle: skipped
  handles.Add(b);
  const auto run = std::make_shared<const CStringArray>(handles);
  vxReportUtil::report* path = add(L"path", 0, {c});  // own handle, then the run, then another own
  path->elementIds.AddRun(run);
  path->elementIds.Add(d);
  path->section = kSection;
  vxReportUtil::report* section = add(L"section", 1);
  section->elementIds.AddRun(run);
  section->section = kSection;
  vxReportUtil::report* twice = add(L"twice", 1);
  twice->elementIds.AddRun(run);
  twice->elementIds.AddRun(run);
  twice->section = kSection;

  cad->updateReportList(CADWrapper::MODULE_TRINKWASSER, 4, &reports);
  saveAndReload();  // what the file holds
  const std::vector<VxReport> r = filed(L"Rodevuze Trinkwasser", 4);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].ids, (AcDbObjectIdArray{id(d), id(b), id(a), id(c)}));
  EXPECT_EQ(r[1].ids, (AcDbObjectIdArray{id(b), id(a)}));
  EXPECT_EQ(r[2].ids, (AcDbObjectIdArray{id(b), id(a), id(b), id(a)}));
}

TEST_F(ReportList, ARunReplacesTheReportsOfItsKeyOnly) {
  add(L"first", 0)->point[0] = 5;
  reports[0]->point[1] = reports[0]->point[2] = 0;
  cad->updateReportList(CADWrapper::MODULE_HEIZUNG, 1, &reports);
  cad->updateReportList(CADWrapper::MODULE_HEIZUNG, 2, &reports);
  cad->updateReportList(CADWrapper::MODULE_NONE, 1, &reports);  // an empty title
  EXPECT_EQ(filed(L"Rodevuze Heizung", 1).size(), 1u);
  EXPECT_EQ(filed(L"", 1).size(), 1u);

  reports[0]->title = L"second";
  add(L"third", 1)->point[2] = 1;
  reports[1]->point[0] = reports[1]->point[1] = 0;
  cad->updateReportList(CADWrapper::MODULE_HEIZUNG, 1, &reports);
  std::vector<VxReport> r = filed(L"Rodevuze Heizung", 1);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].title, L"second");
  EXPECT_EQ(r[1].title, L"third");
  EXPECT_EQ(filed(L"Rodevuze Heizung", 2).size(), 1u);

  // No list: the key is emptied.
  cad->updateReportList(CADWrapper::MODULE_HEIZUNG, 2, nullptr);
  EXPECT_TRUE(filed(L"Rodevuze Heizung", 2).empty());

  // The reports are kept in the drawing file.
  saveAndReload();
  EXPECT_EQ(filed(L"Rodevuze Heizung", 1).size(), 2u);
}

TEST_F(ReportList, TitlesOfTheModuleTypes) {
  add(L"r", 0)->point[0] = 1;
  reports[0]->point[1] = reports[0]->point[2] = 0;
  const std::pair<int, const wchar_t*> cases[] = {
      {1, L"Rodevuze Heizung"}, {2, L"Rodevuze Trinkwasser"}, {3, L"Rodevuze Abwasser"},
      {4, L"Rodevuze Kanal"},   {5, L"Rodevuze Gas"},         {6, L""},
      {7, L"Rodevuze Kühlung"}, {8, L"Rodevuze Sprinkler"},   {0, L""},
  };
  for (const auto& [type, title] : cases) {
    cad->updateReportList(type, 100 + type, &reports);
    EXPECT_EQ(filed(title, 100 + type).size(), 1u) << type;
  }
}

TEST(Report3d, PipesAreHandedToTheLoaded3DModule) {
  CADWrapper* cad = getCADInstance();
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  CStringArray one, two, third, fourth;
  vxIntArray sizes;
  one.Add(L"TW");
  two.Add(L"TW");
  two.Add(L"HZ");
  EXPECT_FALSE(cad->updatePipes3d(two, sizes, third, fourth));  // no message either
  EXPECT_TRUE(driver.Messages().empty());

  driver.Answer(IDOK, L"3D-Pipe-Module is not available!");
  EXPECT_FALSE(cad->updatePipes3d(one, sizes, third, fourth));
  driver.Answer(IDOK, L"3D-Luftkanal-Module is not available!");
  EXPECT_FALSE(cad->updateDucts3d(one, sizes, third, fourth));
  EXPECT_EQ(driver.Messages().size(), 2u);

  // The host loads the module later: the next call reaches it.
  HMODULE lib = LoadLibrary(L"pipe3dui_2k3x32.arx");
  ASSERT_NE(lib, nullptr) << AfxLastLoadError().ToUtf8();
  EXPECT_TRUE(cad->updatePipes3d(one, sizes, third, fourth));
  EXPECT_EQ(one[0], L"TW (3D)");
  EXPECT_TRUE(cad->updatePipes3d(one, sizes, third, fourth));
  EXPECT_EQ(one[0], L"TW (3D) (3D)");
  EXPECT_EQ(driver.Remaining(), 0u);
}

}  // namespace
