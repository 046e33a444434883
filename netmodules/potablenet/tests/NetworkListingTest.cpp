// The network listing's pipe rows made beside the factory's lines: a pipe's records, read after its
// making found a table entry, give the row their size, as the pipe listing on its own gives it.
#include <string>
#include <tuple>

#include <PipeTab/DimTab.h>
#include <afx/collections.h>
#include <netframework/vxNetObject.h>

#include "PipeTables.h"
#include "PotableHostFixture.h"
#include "netmodel/TwRohr.h"
#include "potablenet/ProjectData.h"

extern "C" int vxNetworkComponentLines(const CStringArray* handles, INT_PTR pipes, const wchar_t* catalogue,
                                       CStringArray* lines, CStringArray* pipeLines);
extern "C" int vxPipeListingLines(const CStringArray* handles, const wchar_t* catalogue, CStringArray* lines);

namespace {

class NetworkListing : public EmptyDrawingFixture {
 protected:
  void SetUp() override {
    EmptyDrawingFixture::SetUp();
    initialise();
  }

  // A line of the drawing from (0, y) to (1000, y); its handle.
  CString line(double y) { return appendToModelSpace(new AcDbLine(AcGePoint3d(0, y, 0), AcGePoint3d(1000, y, 0))); }

  // The row of a handle among the lines, without its length.
  static std::wstring rowOf(const CStringArray& lines, const CString& handle) {
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
      const std::wstring row = lines[i].GetString();
      if (row.rfind(std::wstring(handle.GetString()) + L"\t", 0) == 0) return row.substr(0, row.rfind(L'\t'));
    }
    return L"<none>";
  }
};

// The copper table of the test tables and a steel table named by a pipe's own system: a pipe
// without records takes copper's first standard size (DN 15, 18 x 1, d_i 16 mm, roughness
// 0.0015 mm); a pipe whose records name the steel system takes steel's (DN 20, 26,9 x 2,6, d_i
// 21.7 mm, roughness 0.046 mm); the pipe listing on its own gives the same rows.
TEST_F(NetworkListing, APipesRecordsGiveItsRowTheirSystem) {
  TestPipeTables tables;
  auto* steel = new DimTabClass;
  steel->m_sName = L"Stahl";
  steel->m_fRauhigkeit = 0.046f;
  steel->m_nUsage = tables.table().m_nUsage;
  for (const auto& [dn, da, di, name] : {std::tuple{20, 26.9, 21.7, L"26,9 x 2,6"}, {25, 33.7, 27.3, L"33,7 x 3,2"}}) {
    auto* dim = new SDim;
    dim->DN = dn;
    dim->da = da;
    dim->di = di;
    dim->flags = 0x2u;
    dim->name = name;
    steel->Add(dim);
  }
  GetPipeTableBuffer()->Add(steel);
  const CString plain = line(0.0), stored = line(500.0);
  {
    TwRohr pipe(stored);
    pipe.setRohrsystemIndex(AddRohrsystemName(L"Stahl"));
    ASSERT_EQ(pipe.applyLeitungsMaterial(), 20);
    ASSERT_TRUE(pipe.saveXData(ComponentRecordKinds()));
  }
  CStringArray handles;
  handles.Add(plain);
  handles.Add(stored);
  CStringArray lines, pipeLines;
  ASSERT_EQ(vxNetworkComponentLines(&handles, 2, L"", &lines, &pipeLines), 2);
  EXPECT_EQ(rowOf(pipeLines, plain), std::wstring(plain.GetString()) + L"\tKupfer\t15\t16.0\t0.0015");
  EXPECT_EQ(rowOf(pipeLines, stored), std::wstring(stored.GetString()) + L"\tStahl\t20\t21.7\t0.0460");

  CStringArray alone;
  ASSERT_EQ(vxPipeListingLines(&handles, L"", &alone), 2);  // the two pipes
  ASSERT_EQ(alone.GetSize(), pipeLines.GetSize());
  for (INT_PTR i = 0; i < alone.GetSize(); ++i) EXPECT_EQ(alone[i], pipeLines[i]) << i;
}

}  // namespace
