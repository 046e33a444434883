// The listed results checked in a drawing database: each listed element's value in its attribute
// data, within the kind's tolerance, in the database the drawing was written from and in that
// drawing's file read into a database of its own; each fault named by its element.
#include <gtest/gtest.h>

#include <afx/textfile.h>
#include <arx/arx.h>
#include <cadcommon/VexaroVars.h>
#include <corebase/DataTree.h>
#include <corebase/vxAttribute.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <iterator>
#include <string>
#include <vector>

#include "BatchLog.h"
#include "SavedResults.h"

namespace fs = std::filesystem;

namespace {

const std::initializer_list<vxbatch::SavedResultKind> kKinds = {
    {L"Rohr ", L"DN ", L"VX_HT_LEG_DN", 0.0, L"Rohre"},
    {L"Heizkörper ", L"", L"VX_HT_MASSFLOWRATE", 0.005, L"Heizkörper"}};

// A line in model space with attribute data as the write-back stores it (compressed).
CString AddElement(AcDbDatabase& db, double x, const std::vector<vxAttribute>& attributes) {
  AcDbBlockTableRecord* space = nullptr;
  EXPECT_EQ(acdbOpenObject(space, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  auto* line = new AcDbLine({x, 0, 0}, {x, 1000, 0});
  EXPECT_EQ(space->appendAcDbEntity(id, line), Acad::eOk);
  line->close();
  space->close();
  if (!attributes.empty()) {
    std::unique_ptr<CNode> tree(new CNode(L""));
    for (const vxAttribute& a : attributes) tree->AddChild(vxAttrHelper::createNode(a));
    vxAttrHelper::compressRootNode(tree.get());
    CString text;
    tree->WriteToString(text, false, false, false, 0, L':');
    VEXAROVARS vars(&db);
    EXPECT_NE(vars.make_set(L"VX_ATTR_DATA", text.GetString(), VST_OBJECT, id), 0);
  }
  return CString(id.handle().ascii().c_str());
}

vxAttribute Integer(const wchar_t* key, int value) {
  vxAttribute a;
  a.key = key;
  a.setInt(value);
  return a;
}

vxAttribute Number(const wchar_t* key, double value) {
  vxAttribute a;
  a.key = key;
  a.setDouble(value, 16001, 2);
  return a;
}

vxAttribute Text(const wchar_t* key, const wchar_t* value) {
  vxAttribute a;
  a.key = key;
  a.setText(value);
  return a;
}

class SavedResults : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = fs::temp_directory_path() / ("vx_savedresults_" + std::to_string(::getpid()));
    fs::create_directories(m_dir);
    m_failures = vxbatch::g_failures.GetSize();
  }
  void TearDown() override {
    vxbatch::g_failures.SetSize(m_failures);
    fs::remove_all(m_dir);
  }
  CString listing(const CString& text) {
    const CString path((m_dir / ("Bemessung_" + std::to_string(++m_listings) + ".txt")).wstring().c_str());
    EXPECT_TRUE(afx::WriteTextFile(path, text));
    return path;
  }
  CString lastFailure() const {
    return vxbatch::g_failures.GetSize() > m_failures ? vxbatch::g_failures[vxbatch::g_failures.GetSize() - 1]
                                                      : CString();
  }
  fs::path m_dir;
  INT_PTR m_failures = 0;
  int m_listings = 0;
};

// A pipe of DN 20 and a radiator of 85.126 kg/h: the listing prints the flow to two places (85.13),
// within 0.005 of the stored value; a DN must match exactly.
TEST_F(SavedResults, ListedValuesAgainstTheDatabaseAndTheFileReadBack) {
  AcDbDatabase db(true);
  const CString p = AddElement(db, 0, {Integer(L"VX_HT_LEG_DN", 20)});
  const CString r = AddElement(db, 100, {Number(L"VX_HT_MASSFLOWRATE", 85.126)});
  const CString bare = AddElement(db, 200, {});
  // A text before the DN that reads like the DN's node after a closing brace: the DN is its own
  // node's, 20.
  const CString noted = AddElement(
      db, 300, {Text(L"VX_NOTE", L"} VX_HT_LEG_DN { value = \"25:2\"; } { \\"), Integer(L"VX_HT_LEG_DN", 20)});
  const CString good = listing(L"Anlage 1\r\n  Rohr " + p + L": DN 20\r\n  Heizkörper " + r +
                               L": 85.13 kg/h\r\n  Rohr " + noted + L": DN 20\r\n");
  EXPECT_EQ(vxbatch::CheckSavedResults(good, &db, L"drawing.dxf", kKinds), 0) << vxbatch::Shown(lastFailure());
  // The values as they come through the file: its database read back holds the same handles.
  const CString file((m_dir / "drawing.dxf").wstring().c_str());
  ASSERT_EQ(db.dxfOut(file.GetString()), Acad::eOk);
  AcDbDatabase back(false);
  ASSERT_EQ(back.dxfIn(file.GetString()), Acad::eOk);
  EXPECT_EQ(vxbatch::CheckSavedResults(good, &back, file, kKinds), 0) << vxbatch::Shown(lastFailure());

  struct Case {
    CString rows;
    CString failure;
  };
  const Case cases[] = {
      {L"Rohr " + p + L": DN 25\r\n", L"VX_HT_LEG_DN at " + p + L": 20 in the saved drawing, 25 in the listing"},
      // 85.126 against 85.12: 0.006 apart.
      {L"Heizkörper " + r + L": 85.12 kg/h\r\n",
       L"VX_HT_MASSFLOWRATE at " + r + L": 85.126 in the saved drawing, 85.12 in the listing"},
      {L"Rohr " + r + L": DN 20\r\n", L"the saved drawing lacks VX_HT_LEG_DN at " + r},
      {L"Rohr " + bare + L": DN 20\r\n", L"the saved drawing holds no attribute data at " + bare},
      {L"Rohr " + noted + L": DN 25\r\n",
       L"VX_HT_LEG_DN at " + noted + L": 20 in the saved drawing, 25 in the listing"},
      {L"Rohr FFFFFF: DN 20\r\n", L"the saved drawing holds no attribute data at FFFFFF"},
      {L"Anlage 1\r\n", L"the sizing listing holds no element to check"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const CString path = listing(c.rows);
    EXPECT_EQ(vxbatch::CheckSavedResults(path, &db, L"drawing.dxf", kKinds), 1) << "case " << i;
    EXPECT_EQ(lastFailure(), c.failure) << "case " << i;
    EXPECT_EQ(vxbatch::CheckSavedResults(path, &back, file, kKinds), 1) << "case " << i;
    EXPECT_EQ(lastFailure(), c.failure) << "case " << i;
  }
  // No database: named by the drawing.
  EXPECT_EQ(vxbatch::CheckSavedResults(good, nullptr, L"drawing.dxf", kKinds), 1);
  EXPECT_EQ(lastFailure(), CString(L"cannot read the saved drawing back: drawing.dxf"));
}

}  // namespace
