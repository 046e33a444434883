// Rooms and storeys of the CAD wrapper.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "arx/arx.h"
#include "base3d/framework/vxLayerPartManagers.h"
#include "base3d/objects/vxDbContourArea.h"
#include "cadcommon/Handles.h"
#include "corebase/DataTree.h"
#include "corebase/LogCapture.h"
#include "netcommon/CADWrapper.h"

extern "C" CADWrapper* getCADInstance();

namespace {

class Rooms : public ::testing::Test {
 protected:
  void SetUp() override {
    m_previous = acdbHostApplicationServices()->workingDatabase();
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    cad = getCADInstance();
  }
  void TearDown() override {
    for (POSITION pos = rooms.GetStartPosition(); pos;) {
      CString key;
      CNode* node = nullptr;
      rooms.GetNextAssoc(pos, key, node);
      delete node;
    }
    for (CNode* n : keep) delete n;
    EXPECT_EQ(db.numOpenObjects(), 0);
    acdbHostApplicationServices()->setWorkingDatabase(m_previous);
  }

  static void addStorey(const wchar_t* key, const wchar_t* name, const wchar_t* layerKey, int height) {
    auto* rec = new vxGeschossRecord;
    rec->set(name, layerKey, height, 100, 0, 200, 1);
    ASSERT_EQ(vxGeschossManager::instance()->add(key, rec), Acad::eOk);
  }

  AcDbObjectId append(AcDbEntity* ent, const wchar_t* layer) {
    if (layer) {
      AcDbLayerTable* t = nullptr;
      EXPECT_EQ(db.getLayerTable(t, AcDb::kForWrite), Acad::eOk);
      if (!t->has(layer)) {
        auto* r = new AcDbLayerTableRecord;
        r->setName(layer);
        t->add(r);
        r->close();
      }
      t->close();
      ent->setLayer(layer);
    }
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, ent), Acad::eOk);
    ent->close();
    ms->close();
    return id;
  }

  // A room label with attributes (tag, text).
  AcDbObjectId addLabel(const wchar_t* layer, std::vector<std::pair<const wchar_t*, const wchar_t*>> atts) {
    AcDbBlockTable* bt = nullptr;
    EXPECT_EQ(db.getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId block;
    if (bt->getAt(L"RAUMSTEMPEL", block) != Acad::eOk) {
      auto* rec = new AcDbBlockTableRecord;
      rec->setName(L"RAUMSTEMPEL");
      bt->add(block, rec);
      rec->close();
    }
    bt->close();
    AcDbObjectId id = append(new AcDbBlockReference(AcGePoint3d(100, 100, 0), block), layer);
    AcDbBlockReference* ref = nullptr;
    EXPECT_EQ(acdbOpenObject(ref, id, AcDb::kForWrite), Acad::eOk);
    for (auto [tag, text] : atts) {
      auto* att = new AcDbAttribute(AcGePoint3d(100, 100, 0), text, tag);
      EXPECT_EQ(ref->appendAttribute(att), Acad::eOk);
      att->close();
    }
    ref->close();
    return id;
  }

  AcDbObjectId addContour(const wchar_t* layer, std::vector<AcGePoint3d> pts, AcDbObjectId label = AcDbObjectId()) {
    auto* area = new vxDbContourArea;
    area->setKontur(pts);
    if (!label.isNull()) area->setRaumstempelId(label);
    return append(area, layer);
  }

  std::wstring attributeText(AcDbObjectId ref, const wchar_t* tag) {
    AcDbBlockReference* r = nullptr;
    std::wstring out = L"<none>";
    if (acdbOpenObject(r, ref, AcDb::kForRead) != Acad::eOk) return out;
    for (AcDbObjectId id : r->attributeIds()) {
      AcDbAttribute* a = nullptr;
      if (acdbOpenObject(a, id, AcDb::kForRead) != Acad::eOk) continue;
      if (a->tag() == tag) out = a->textString();
      a->close();
    }
    r->close();
    return out;
  }

  static CString leaf(CNode* node, const wchar_t* name) {
    CLeaf* l = node->FindLeaf(name);
    return l ? l->GetValue(1, L':') : CString(L"<none>");
  }

  AcDbDatabase db;
  CADWrapper* cad = nullptr;
  vxRoomNodeMap rooms;
  std::vector<CNode*> keep;

 private:
  AcDbDatabase* m_previous = nullptr;
};

TEST_F(Rooms, StoreyNamesInTheirOrder) {
  CStringArray names;
  names.Add(L"alt");
  EXPECT_FALSE(cad->getStoreyNames(names));
  EXPECT_EQ(names.GetSize(), 0);
  addStorey(L"00", L"Erdgeschoss", L"EG", 3000);
  addStorey(L"01", L"Obergeschoss", L"OG", 3000);
  ASSERT_TRUE(cad->getStoreyNames(names));
  ASSERT_EQ(names.GetSize(), 2);
  EXPECT_EQ(names[0], CString(L"Erdgeschoss"));
  EXPECT_EQ(names[1], CString(L"Obergeschoss"));
}

TEST_F(Rooms, ContourAreasBecomeRooms) {
  addStorey(L"00", L"Erdgeschoss", L"EG", 3000);
  addStorey(L"01", L"Obergeschoss", L"OG", 3000);
  AcDbObjectId label = addLabel(L"OG__B__RAUMNR_", {{L"rname", L"Bad"}, {L"RNR", L"1.04"}, {L"RHEATLOAD", L"1.2"}});
  // 5 m by 4 m in millimetres; an L shape; a triangle whose box is 0.5 m² more than its area.
  AcDbObjectId rect =
      addContour(L"OG__B__RAUMKONT_", {{0, 0, 3000}, {5000, 0, 3000}, {5000, 4000, 3000}, {0, 4000, 3000}}, label);
  AcDbObjectId ell = addContour(
      L"EG__B__RAUMKONT_",
      {{10000, 0, 0}, {14000, 0, 0}, {14000, 2000, 0}, {12000, 2000, 0}, {12000, 4000, 0}, {10000, 4000, 0}});
  AcDbObjectId tri = addContour(nullptr, {{20000, 0, 0}, {21000, 0, 0}, {20000, 1000, 0}});
  // Air terminals: one inside the bath, one above the bath's top, one in the L.
  AcDbObjectId inBath = append(new AcDbPoint(AcGePoint3d(1000, 1000, 5500)), nullptr);
  AcDbObjectId aboveBath = append(new AcDbPoint(AcGePoint3d(2000, 1000, 6500)), nullptr);
  AcDbObjectId inL = append(new AcDbPoint(AcGePoint3d(11000, 3000, 2500)), nullptr);
  vxPositionMap terminals;
  for (AcDbObjectId id : {inBath, aboveBath, inL}) {
    AcDbPoint* p = nullptr;
    ASSERT_EQ(acdbOpenObject(p, id, AcDb::kForRead), Acad::eOk);
    vxBasePoint3d pos;
    pos.x = p->position().x;
    pos.y = p->position().y;
    pos.z = p->position().z;
    p->close();
    terminals.SetAt(handleStringFromObjId(id), pos);
  }

  ASSERT_EQ(cad->getRooms(terminals, rooms), 3);
  CNode* bath = nullptr;
  ASSERT_TRUE(rooms.Lookup(handleStringFromObjId(rect), bath));
  EXPECT_EQ(bath->GetName(), CString(L"room"));
  EXPECT_EQ(leaf(bath, L"roomFromContour"), CString(L"1"));
  EXPECT_EQ(leaf(bath, L"elementId"), handleStringFromObjId(rect));
  EXPECT_DOUBLE_EQ(bath->GetDblLeafValue(L"", L"roomArea"), 20.0);
  EXPECT_DOUBLE_EQ(bath->GetDblLeafValue(L"", L"roomLength"), 5.0);
  EXPECT_DOUBLE_EQ(bath->GetDblLeafValue(L"", L"roomWidth"), 4.0);
  EXPECT_EQ(leaf(bath, L"airTerminalIds"), handleStringFromObjId(inBath));
  // The label's data.
  EXPECT_EQ(leaf(bath, L"roomName"), CString(L"Bad"));
  EXPECT_EQ(leaf(bath, L"roomNumber"), CString(L"1.04"));
  EXPECT_EQ(leaf(bath, L"roomHeatingLoad"), CString(L"1200"));
  EXPECT_EQ(leaf(bath, L"floorName"), CString(L"Obergeschoss"));
  EXPECT_EQ(leaf(bath, L"floorNr"), CString(L"1"));
  EXPECT_DOUBLE_EQ(bath->GetDblLeafValue(L"", L"roomHeight"), 3000.0);

  CNode* lroom = nullptr;
  ASSERT_TRUE(rooms.Lookup(handleStringFromObjId(ell), lroom));
  EXPECT_DOUBLE_EQ(lroom->GetDblLeafValue(L"", L"roomArea"), 12.0);
  EXPECT_EQ(leaf(lroom, L"roomLength"), CString(L"<none>"));
  EXPECT_EQ(leaf(lroom, L"airTerminalIds"), handleStringFromObjId(inL));
  EXPECT_EQ(leaf(lroom, L"roomName"), CString(L"<none>"));

  CNode* triangle = nullptr;
  ASSERT_TRUE(rooms.Lookup(handleStringFromObjId(tri), triangle));
  EXPECT_DOUBLE_EQ(triangle->GetDblLeafValue(L"", L"roomArea"), 0.5);
  EXPECT_DOUBLE_EQ(triangle->GetDblLeafValue(L"", L"roomLength"), 1.0);
  EXPECT_EQ(leaf(triangle, L"airTerminalIds"), CString());

  // The terminal above the room's top stays unassigned.
  EXPECT_EQ(terminals.GetCount(), 1);
  vxBasePoint3d rest;
  EXPECT_TRUE(terminals.Lookup(handleStringFromObjId(aboveBath), rest));

  // A second call empties the map without deleting the first call's nodes.
  for (POSITION pos = rooms.GetStartPosition(); pos;) {
    CString key;
    CNode* node = nullptr;
    rooms.GetNextAssoc(pos, key, node);
    keep.push_back(node);
  }
  ASSERT_EQ(cad->getRooms(terminals, rooms), 3);
  EXPECT_EQ(terminals.GetCount(), 1);
}

TEST_F(Rooms, LabelDataBothWays) {
  addStorey(L"00", L"Erdgeschoss", L"EG", 2750);
  struct Case {
    const wchar_t* tag;
    const wchar_t* text;
    const wchar_t* leaf;
    const wchar_t* value;
  } cases[] = {
      {L"RHEATLOAD", L"1.2", L"roomHeatingLoad", L"1200"},
      {L"RHEATLOAD", L"49.9", L"roomHeatingLoad", L"49900"},
      {L"RHEATLOAD", L"50", L"roomHeatingLoad", L"50"},
      {L"RHEATLOAD", L"", L"roomHeatingLoad", L"0"},
      {L"RHEATLOAD", L"2.5e1 kW", L"roomHeatingLoad", L"25000"},
      {L"RHEATLOAD_W", L"1234 W", L"roomHeatingLoad", L"1234 W"},
      {L"RCOOLLOAD+", L"2.5 kW", L"roomCoolingLoad", L"2500"},
      {L"rname", L"K\u00fcche", L"roomName", L"K\u00fcche"},
      {L"TK", L"26", L"roomCoolingTemperature", L"26"},
      {L"APARTNAME", L"Whg 3", L"apartmentName", L"Whg 3"},
      {L"RSUPAIR+", L"120", L"roomDesignSupplyAir", L"120"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::wstring(c.tag) + L" " + c.text);
    AcDbObjectId label = addLabel(L"EG__B__RAUMNR_", {{c.tag, c.text}, {L"ANDERES", L"x"}});
    auto* node = new CNode(L"room");
    keep.push_back(node);
    EXPECT_TRUE(cad->getRoomData(handleStringFromObjId(label), &node));
    EXPECT_EQ(leaf(node, c.leaf), CString(c.value));
    EXPECT_EQ(leaf(node, L"floorName"), CString(L"Erdgeschoss"));
    EXPECT_EQ(leaf(node, L"floorNr"), CString(L"0"));
    EXPECT_EQ(node->FindLeaf(L"ANDERES"), nullptr);
  }
  // A load that is no number is refused, named in the log with its label, and the room keeps no
  // load; before, "1,5" was read as 1000 W, "kein Wert" as 0 W and 2e308 as "inf". The other
  // values of the label are read.
  {
    CLogCapture log;
    const std::wstring huge = L"2" + std::wstring(308, L'0');
    const struct {
      const wchar_t* tag;
      std::wstring text;
      const char* why;
    } refused[] = {{L"RHEATLOAD", L"1,5", "a decimal comma"},
                   {L"RCOOLLOAD+", L"kein Wert", "not a number"},
                   {L"RHEATLOAD", huge, "not a finite number"}};
    std::vector<std::string> expected;
    for (const auto& r : refused) {
      SCOPED_TRACE(r.text);
      AcDbObjectId label = addLabel(L"EG__B__RAUMNR_", {{r.tag, r.text.c_str()}, {L"RNR", L"1"}});
      auto* node = new CNode(L"room");
      keep.push_back(node);
      bool ok = false;
      EXPECT_NO_THROW(ok = cad->getRoomData(handleStringFromObjId(label), &node));
      EXPECT_TRUE(ok);
      EXPECT_EQ(leaf(node, L"roomNumber"), CString(L"1"));
      EXPECT_EQ(node->FindLeaf(L"roomHeatingLoad"), nullptr);
      EXPECT_EQ(node->FindLeaf(L"roomCoolingLoad"), nullptr);
      expected.push_back("Raumstempel " + CString(handleStringFromObjId(label)).ToUtf8() + ": " +
                         CString(r.tag).ToUtf8() + " = \"" + CString(r.text.c_str()).ToUtf8() + "\" refused (" + r.why);
    }
    const std::string text = log.Text();
    for (const std::string& line : expected) EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  }
  // Not a label: nothing is written.
  auto* node = new CNode(L"room");
  keep.push_back(node);
  AcDbObjectId line = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), nullptr);
  EXPECT_FALSE(cad->getRoomData(handleStringFromObjId(line), &node));
  EXPECT_FALSE(cad->getRoomData(L"0", &node));
  EXPECT_EQ(node->NrOfLeaves(), 0);

  // Writing through the contour area into its label.
  AcDbObjectId label =
      addLabel(L"EG__B__RAUMNR_",
               {{L"TI", L"18\u00b0C"}, {L"RNAME", L"alt"}, {L"RHEATLOAD", L"1"}, {L"REXAIR+", L"0"}, {L"RNR", L"9"}});
  AcDbObjectId area = addContour(L"EG__B__RAUMKONT_", {{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}}, label);
  node->SetStrLeafValue(L"", L"roomHeatingTemperature", L"20");
  node->SetStrLeafValue(L"", L"roomName", L"Bad");
  node->SetStrLeafValue(L"", L"roomHeatingLoad", L"1.5");
  node->SetStrLeafValue(L"", L"roomDesignExhaustAir", L"60");
  EXPECT_TRUE(cad->setRoomData(handleStringFromObjId(area), node));
  EXPECT_EQ(attributeText(label, L"TI"), L"20\u00b0C");
  EXPECT_EQ(attributeText(label, L"RNAME"), L"Bad");
  EXPECT_EQ(attributeText(label, L"RHEATLOAD"), L"1.5 kW");
  EXPECT_EQ(attributeText(label, L"REXAIR+"), L"60 m\u00b3/h");
  EXPECT_EQ(attributeText(label, L"RNR"), L"9");  // no leaf: unchanged
  EXPECT_FALSE(cad->setRoomData(L"", node));
  EXPECT_FALSE(cad->setRoomData(handleStringFromObjId(line), node));
}

}  // namespace
