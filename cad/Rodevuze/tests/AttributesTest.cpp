// Block attributes of an inserted label block, and attribute data bound to an object.
#include <gtest/gtest.h>

#include "CadcommonTestDrawing.h"
#include "corebase/DataTree.h"
#include "corebase/vxAttribute.h"

namespace {

// A label block with attributes P+1, TEXT, VX_DN and DN, inserted once.
CString insertLabel(TestDrawing& d) {
  AcDbBlockTable* bt = nullptr;
  EXPECT_EQ(d.db().getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
  auto* block = new AcDbBlockTableRecord;
  block->setName(L"TW_LABEL");
  AcDbObjectId blockId;
  EXPECT_EQ(bt->add(blockId, block), Acad::eOk);
  bt->close();
  double y = 0;
  for (const wchar_t* tag : {L"P+1", L"TEXT", L"VX_DN", L"DN"}) {
    auto* def = new AcDbAttributeDefinition({0, y, 0}, L"", tag, tag);
    y += 5;
    EXPECT_EQ(block->appendAcDbEntity(def), Acad::eOk);
    def->close();
  }
  AcDbObjectIdArray defs = block->entityIds();
  block->close();
  auto* ref = new AcDbBlockReference({100, 200, 0}, blockId);
  CString h = d.add(ref);
  AcDbBlockReference* r = nullptr;
  EXPECT_EQ(acdbOpenObject(r, objIdFromHandleString(h), AcDb::kForWrite), Acad::eOk);
  for (const auto& id : defs) {
    AcDbAttributeDefinition* def = nullptr;
    EXPECT_EQ(acdbOpenObject(def, id, AcDb::kForRead), Acad::eOk);
    auto* att = new AcDbAttribute;
    att->setAttributeFromBlock(def, r->blockTransform());
    att->setTextString((L"alt " + def->tag()).c_str());
    EXPECT_EQ(r->appendAttribute(att), Acad::eOk);
    att->close();
    def->close();
  }
  r->close();
  return h;
}

vxAttribute text(const wchar_t* key, const wchar_t* value) {
  vxAttribute a;
  a.key = key;
  a.setText(value);
  return a;
}
vxAttribute number(const wchar_t* key, double value, int unit, int precision) {
  vxAttribute a;
  a.key = key;
  a.setDouble(value, unit, precision);
  return a;
}
vxAttribute integer(const wchar_t* key, int value) {
  vxAttribute a;
  a.key = key;
  a.setInt(value);
  return a;
}

CString storedData(CADWrapper& cad, const CString& h) {
  CString s;
  cad.getObjectStringVariable(CADWrapper::MODULE_NONE, L"VX_ATTR_DATA", s, 4, h);
  return s;
}

}  // namespace

TEST(Attributes, BlockAttributesReadAndWritten) {
  TestDrawing d;
  CADWrapper& cad = d.cad();
  CString h = insertLabel(d);
  vxAttributeArray list;
  list.Add(text(L"old", L"x"));
  ASSERT_TRUE(cad.getAttributes(h, list));
  ASSERT_EQ(list.GetSize(), 4);
  EXPECT_EQ(list[0].key, CString(L"P1"));  // '+' removed
  EXPECT_EQ(list[0].text, CString(L"alt P+1"));
  EXPECT_EQ(list[0].valueType, 0);
  EXPECT_EQ(list[0].unit, 1000001);
  EXPECT_EQ(list[3].key, CString(L"DN"));

  CString s = L"x";
  EXPECT_FALSE(cad.getAttributeText(h, L"P1", s));
  EXPECT_EQ(s, CString());
  EXPECT_TRUE(cad.getAttributeText(h, L"P+1", s));
  EXPECT_EQ(s, CString(L"alt P+1"));
  EXPECT_FALSE(cad.getAttributeText(h, L"text", s));  // tags compared exactly
  EXPECT_FALSE(cad.setAttributeText(h, L"P1", L"neu"));
  EXPECT_TRUE(cad.setAttributeText(h, L"TEXT", L"neu"));
  EXPECT_TRUE(cad.getAttributeText(h, L"TEXT", s));
  EXPECT_EQ(s, CString(L"neu"));

  // The list into the block: keys without regard to case, line breaks become
  // blanks, "VX_" tags get the number without its unit.
  vxAttributeArray values;
  values.Add(text(L"p1", L"Kaltwasser\r\nzweite\nZeile"));
  values.Add(number(L"vx_dn", 25.0, 1004, 1));
  values.Add(number(L"dn", 25.0, 1004, 1));
  values.Add(number(L"dn", 99.0, 1004, 1));  // a later entry of the same key is not looked at
  values.Add(integer(L"UNUSED", 3));
  ASSERT_TRUE(cad.setAttributes(CADWrapper::MODULE_TRINKWASSER, h, values, true));
  EXPECT_TRUE(cad.getAttributeText(h, L"P+1", s));
  EXPECT_EQ(s, CString(L"Kaltwasser zweite Zeile"));
  EXPECT_TRUE(cad.getAttributeText(h, L"VX_DN", s));
  EXPECT_EQ(s, CString(L"25.0"));
  EXPECT_TRUE(cad.getAttributeText(h, L"DN", s));
  EXPECT_EQ(s, CString(L"25.0 mm"));
  EXPECT_TRUE(cad.getAttributeText(h, L"TEXT", s));
  EXPECT_EQ(s, CString(L"neu"));
  EXPECT_EQ(storedData(cad, h), CString());  // the attribute data are not touched

  // Not a block reference, or no object.
  CString line = d.add(new AcDbLine({0, 0, 0}, {1, 0, 0}));
  for (const CString& bad : {line, CString(L""), CString(L"0"), CString(L"FFFFF")}) {
    EXPECT_FALSE(cad.getAttributes(bad, list));
    EXPECT_EQ(list.GetSize(), 0);
    EXPECT_FALSE(cad.getAttributeText(bad, L"DN", s));
    EXPECT_FALSE(cad.setAttributeText(bad, L"DN", L"x"));
    EXPECT_FALSE(cad.setAttributes(2, bad, values, true));
  }
  vxAttributeArray empty;
  EXPECT_FALSE(cad.setAttributes(2, h, empty, true));
  EXPECT_FALSE(cad.setAttributes(2, h, empty, false));
  EXPECT_EQ(d.db().numOpenObjects(), 0);
}

TEST(Attributes, AttributeDataBoundToTheObject) {
  CString h;
  std::unique_ptr<AcDbDatabase> back;
  {
    TestDrawing d;
    CADWrapper& cad = d.cad();
    h = insertLabel(d);
    int i = 42;
    EXPECT_FALSE(cad.getAttributeInt(h, L"VX_PW_DN", i));
    EXPECT_EQ(i, 42);

    vxAttributeArray values;
    values.Add(text(L"VX_PW_NAME", L"Strang 1: Bad"));
    values.Add(number(L"VX_PW_LENGTH", 2.75, 1001, 2));
    values.Add(integer(L"VX_PW_DN", 20));
    values.Add(vxAttribute());  // no value type: no node
    values[3].key = L"VX_PW_NONE";
    ASSERT_TRUE(cad.setAttributes(2, h, values, false));
    CString s;
    EXPECT_TRUE(cad.getAttributeText(h, L"DN", s));
    EXPECT_EQ(s, CString(L"alt DN"));  // the block attributes are not touched

    // A second list is merged with what is stored.
    vxAttributeArray more;
    more.Add(integer(L"VX_PW_DN", 25));
    more.Add(integer(L"VX_PW_FLAG", 1));
    ASSERT_TRUE(cad.setAttributes(2, h, more, false));
    back = d.roundTrip();
  }
  TestDrawing d(std::move(back));
  CADWrapper& cad = d.cad();
  CString s;
  double x = 0;
  int i = 0;
  bool b = false;
  EXPECT_TRUE(cad.getAttributeString(h, L"VX_PW_NAME", s));
  EXPECT_EQ(s, CString(L"Strang 1: Bad"));
  EXPECT_TRUE(cad.getAttributeDouble(h, L"VX_PW_LENGTH", 0, x));
  EXPECT_EQ(x, 2.75);
  EXPECT_TRUE(cad.getAttributeInt(h, L"VX_PW_DN", i));
  EXPECT_EQ(i, 25);
  EXPECT_TRUE(cad.getAttributeBool(h, L"VX_PW_FLAG", b));
  EXPECT_TRUE(b);
  EXPECT_TRUE(cad.getAttributeDouble(h, L"VX_PW_DN", 0, x));
  EXPECT_EQ(x, 25.0);
  EXPECT_FALSE(cad.getAttributeString(h, L"VX_PW_NONE", s));
  EXPECT_FALSE(cad.getAttributeString(h, L"vx_pw_name", s));
  std::unique_ptr<CNode> tree(TreeItems::ReadFromString(storedData(cad, h), 1));
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->NrOfChildren(), 4);

  // setAttributeData renews stored keys and adds only entries marked new.
  CString before = storedData(cad, h);
  vxAttributeArray unknown;
  unknown.Add(integer(L"VX_PW_OTHER", 7));
  ASSERT_TRUE(cad.setAttributeData(2, h, unknown, 0, 0));
  EXPECT_EQ(storedData(cad, h), before);
  EXPECT_FALSE(cad.getAttributeInt(h, L"VX_PW_OTHER", i));

  vxAttributeArray update;
  update.Add(number(L"VX_PW_LENGTH", 3.5, 1001, 2));
  update.Add(integer(L"VX_PW_NEW", 9));
  update[1].storeNew = true;
  update.Add(vxAttribute());
  update[2].key = L"VX_PW_NAME";  // no value type: the stored value stays
  ASSERT_TRUE(cad.setAttributeData(2, h, update, 0, 0));
  EXPECT_TRUE(cad.getAttributeDouble(h, L"VX_PW_LENGTH", 0, x));
  EXPECT_EQ(x, 3.5);
  EXPECT_TRUE(cad.getAttributeInt(h, L"VX_PW_NEW", i));
  EXPECT_EQ(i, 9);
  EXPECT_TRUE(cad.getAttributeString(h, L"VX_PW_NAME", s));
  EXPECT_EQ(s, CString(L"Strang 1: Bad"));
  EXPECT_TRUE(cad.getAttributeInt(h, L"VX_PW_DN", i));
  EXPECT_EQ(i, 25);

  // A stored key marked new takes the new value, once, in its place; a second entry of the key
  // that is not marked new does not bring the stored value back.
  vxAttributeArray renew;
  renew.Add(integer(L"VX_PW_DN", 32));
  renew[0].storeNew = true;
  renew.Add(integer(L"VX_PW_DN", 40));
  ASSERT_TRUE(cad.setAttributeData(2, h, renew, 0, 0));
  EXPECT_TRUE(cad.getAttributeInt(h, L"VX_PW_DN", i));
  EXPECT_EQ(i, 32);
  tree.reset(TreeItems::ReadFromString(storedData(cad, h), 1));
  ASSERT_NE(tree, nullptr);
  int dnNodes = 0;
  for (int k = 0; k < tree->NrOfChildren(); ++k) dnNodes += tree->GetChild(k)->GetName() == L"VX_PW_DN";
  EXPECT_EQ(dnNodes, 1);
  EXPECT_EQ(tree->NrOfChildren(), 5);  // name, length, DN, flag and the new entry

  // Without stored data only the new entries are kept.
  CString line = d.add(new AcDbLine({0, 0, 0}, {1, 0, 0}));
  ASSERT_TRUE(cad.setAttributeData(2, line, update, 0, 0));
  EXPECT_FALSE(cad.getAttributeDouble(line, L"VX_PW_LENGTH", 0, x));
  EXPECT_TRUE(cad.getAttributeInt(line, L"VX_PW_NEW", i));

  // An element that is not in the drawing: both writes say they failed, nothing is stored.
  for (const wchar_t* missing : {L"FFFFF", L"", L"zz"}) {
    EXPECT_FALSE(cad.setAttributeData(2, missing, update, 0, 0)) << missing;
    EXPECT_FALSE(cad.setAttributes(2, missing, update, false)) << missing;
    EXPECT_FALSE(cad.getAttributeInt(missing, L"VX_PW_NEW", i)) << missing;
  }
  EXPECT_EQ(d.db().numOpenObjects(), 0);
}

// Data that would hold no attribute is not stored on an element that holds none (no empty tree
// and its dictionaries in the drawing); an element that holds data keeps it; a handle that names
// no element is a failure.
TEST(Attributes, NoDataStoredWhereNoAttributeWouldBeKept) {
  TestDrawing d;
  CADWrapper& cad = d.cad();
  const CString bare = d.add(new AcDbLine({0, 0, 0}, {1000, 0, 0}));
  const CString held = insertLabel(d);
  vxAttributeArray kept;
  kept.Add(integer(L"VX_PW_DN", 20));
  ASSERT_TRUE(cad.setAttributes(2, held, kept, false));
  const CString before = storedData(cad, held);
  ASSERT_FALSE(before.IsEmpty());

  // None of them marked new: nothing to keep on the bare element.
  vxAttributeArray unknown;
  unknown.Add(integer(L"VX_PW_OTHER", 7));
  EXPECT_TRUE(cad.setAttributeData(2, bare, unknown, 0, 0));
  CString text;
  EXPECT_FALSE(cad.getObjectStringVariable(CADWrapper::MODULE_NONE, L"VX_ATTR_DATA", text, 4, bare));
  EXPECT_TRUE(cad.setAttributeData(2, held, unknown, 0, 0));
  EXPECT_EQ(storedData(cad, held), before);
  EXPECT_FALSE(cad.setAttributeData(2, L"FFFFF", unknown, 0, 0));

  // The saved drawing holds no dictionary on the bare element.
  const std::string dxf = d.db().dxfOutToString();
  EXPECT_EQ(dxf.find("\"\" { }"), std::string::npos);
  int i = 0;
  EXPECT_TRUE(cad.getAttributeInt(held, L"VX_PW_DN", i));
  EXPECT_EQ(i, 20);
  EXPECT_FALSE(cad.getAttributeInt(bare, L"VX_PW_DN", i));
}
