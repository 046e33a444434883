// Selection by layers and types on the house drawing, picks through the interaction driver, and the object
// queries: validity, deletion, layers and colours.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "afx/ui/driver.h"

#include "BridgeFixture.h"
#include "CadcommonTestDrawing.h"
#include "base3d/objects/vxDbConnectedObject.h"

namespace {

CStringList names(std::initializer_list<const wchar_t*> items) {
  CStringList l;
  for (const wchar_t* s : items) l.AddTail(s);
  return l;
}

// Counts of the house fixture's model space by layer, from its generator.
const std::map<std::wstring, int> kHouseLayers = {
    {L"EG__S__SYMBOLE_TWK", 11}, {L"OG__S__SYMBOLE_TWK", 7}, {L"EG__S__ROHRE_TWK", 11},
    {L"EG__S__ROHRE_TWW", 4},    {L"OG__S__ROHRE_TWK", 4},   {L"OG__S__ROHRE_TWW", 4},
    {L"EG__S__ROHRE_TWZ", 2},    {L"OG__S__ROHRE_TWZ", 1},   {L"0", 3}};

}  // namespace

class SelectionInHost : public BridgeFixture {};

TEST_F(SelectionInHost, ByLayersAndTypesOnTheHouse) {
  CADWrapper& cad = *this->cad;
  CStringArray handles;
  handles.Add(L"alt");
  ASSERT_TRUE(cad.selectObjects(L"_X", handles, names({L"EG__S__ROHRE_TWK", L"og__s__rohre_tww"}), names({}), L""));
  EXPECT_EQ(handles.GetSize(), 11 + 4);
  for (INT_PTR i = 0; i < handles.GetSize(); ++i) {
    CString layer = cad.getObjectLayer(handles[i]);
    EXPECT_TRUE(layer == L"EG__S__ROHRE_TWK" || layer == L"OG__S__ROHRE_TWW") << i;
  }
  // Every object, counted by layer.
  ASSERT_TRUE(cad.selectObjects(L"X", handles, names({}), names({}), L""));
  std::map<std::wstring, int> byLayer;
  for (INT_PTR i = 0; i < handles.GetSize(); ++i) ++byLayer[cad.getObjectLayer(handles[i]).str()];
  EXPECT_EQ(byLayer, kHouseLayers);

  struct Case {
    CStringList layers, types;
    int expected;
  } cases[] = {
      {names({L"OG__S__ROHRE_TWK"}), names({L"LWPOLYLINE"}), 2},
      {names({L"EG__S__ROHRE_TWK"}), names({L"LINE", L"LWPOLYLINE"}), 10},
      {names({L"*SYMBOLE*"}), names({L"INSERT"}), 18},
      {names({}), names({L"POLYLINE"}), 2},
      {names({L"EG__S__ROHRE_TWK"}), names({L"INSERT"}), 0},
  };
  for (const auto& c : cases) {
    bool any = cad.selectObjects(L"_X", handles, c.layers, c.types, L"");
    EXPECT_EQ(any, c.expected > 0);
    EXPECT_EQ(handles.GetSize(), c.expected);
  }
  ASSERT_TRUE(cad.selectObjectsOnLayers(L"_X", handles, names({L"OG*"}), L"Bauteile mit Fenster wählen:"));
  EXPECT_EQ(handles.GetSize(), 7 + 4 + 4 + 1);
  ASSERT_TRUE(cad.selectAnyObjects(L"X", handles, L""));
  EXPECT_EQ(handles.GetSize(), 47);
}

TEST(Selection, WithoutAnEditorNothingIsPicked) {
  TestDrawing d(TestDrawing::house());
  CADWrapper& cad = d.cad();
  CStringArray handles;
  handles.Add(L"alt");
  EXPECT_FALSE(cad.selectObjects(L"", handles, names({L"0"}), names({}), L"Bauteile mit Fenster wählen:"));
  EXPECT_EQ(handles.GetSize(), 0);
  handles.Add(L"alt");
  EXPECT_FALSE(cad.selectObjectsOnLayers(L"", handles, names({L"0"}), L""));
  EXPECT_EQ(handles.GetSize(), 0);
  EXPECT_FALSE(cad.selectAnyObjects(L"x", handles, L""));
  EXPECT_FALSE(cad.selectAnyObjects(L"_C", handles, L""));

  // Model-space objects on layers.
  handles.Add(L"alt");
  EXPECT_FALSE(cad.getModelSpaceObjectsOnLayers(names({}), handles));
  EXPECT_EQ(handles.GetSize(), 1);  // left as it was
  EXPECT_FALSE(cad.getModelSpaceObjectsOnLayers(names({L"REPORT*"}), handles));
  EXPECT_EQ(handles.GetSize(), 0);
  ASSERT_TRUE(cad.getModelSpaceObjectsOnLayers(names({L"EG__S__SYMBOLE_TWK", L"0"}), handles));
  EXPECT_EQ(handles.GetSize(), 11 + 3);
}

TEST(Selection, ValidityDeletionLayersAndColours) {
  TestDrawing d;
  CADWrapper& cad = d.cad();
  AcDbLayerTable* lt = nullptr;
  ASSERT_EQ(d.db().getLayerTable(lt, AcDb::kForWrite), Acad::eOk);
  auto* rec = new AcDbLayerTableRecord;
  rec->setName(L"Report");
  rec->setColor(AcCmColor(3));
  ASSERT_EQ(lt->add(rec), Acad::eOk);
  rec->close();
  lt->close();
  auto* line = new AcDbLine({0, 0, 0}, {1, 0, 0});
  line->setLayer(L"Report");
  CString h = d.add(line);
  auto* text = new AcDbText({0, 0, 0}, L"Fehler");
  text->setLayer(L"Report");
  CString t = d.add(text);

  for (const wchar_t* bad : {L"", L"0", L"FFFFF", L"xyz"}) {
    SCOPED_TRACE(testing::Message() << "handle " << std::wstring(bad).size());
    EXPECT_FALSE(cad.isValidObject(bad));
    EXPECT_EQ(cad.getObjectLayer(bad), CString());
    EXPECT_FALSE(cad.isNetworkObject(bad));
    int index = -1;
    EXPECT_FALSE(cad.getColorIndex(bad, index));
    EXPECT_EQ(index, -1);
    EXPECT_EQ(cad.getDisplayColorIndex(bad), 256);  // the default colour: by layer
    unsigned short five = 5;
    EXPECT_FALSE(cad.setColorIndex(bad, five));
    EXPECT_NE(cad.highlightObject(bad, 1), 0);
    EXPECT_NE(cad.unhighlightObject(bad), 0);
    EXPECT_FALSE(cad.deleteObject(bad));
  }
  EXPECT_TRUE(cad.isValidObject(h));
  EXPECT_FALSE(cad.isNetworkObject(h));
  CString pipe = d.add(vxDbRohr::create({0, 0, 0}, {1000, 0, 0}, 18.0, 15.0));
  EXPECT_TRUE(cad.isNetworkObject(pipe));
  EXPECT_EQ(cad.getObjectLayer(pipe), CString(L"0"));
  EXPECT_EQ(cad.getObjectLayer(h), CString(L"Report"));
  EXPECT_EQ(cad.getObjectLayer(t), CString(L"Report"));  // a text has its layer too
  EXPECT_EQ(cad.getDisplayColorIndex(h), 3);
  int index = 0;
  ASSERT_TRUE(cad.getColorIndex(h, index));
  EXPECT_EQ(index, 256);
  unsigned short five = 5;
  ASSERT_TRUE(cad.setColorIndex(h, five));
  EXPECT_EQ(cad.getDisplayColorIndex(h), 5);
  ASSERT_TRUE(cad.getColorIndex(h, index));
  EXPECT_EQ(index, 5);
  EXPECT_EQ(cad.highlightObject(h, 1), 0);
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenObject(e, objIdFromHandleString(h), AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(e->isHighlighted());
  e->close();
  EXPECT_EQ(cad.unhighlightObject(h), 0);

  ASSERT_TRUE(cad.deleteObject(h));
  EXPECT_FALSE(cad.isValidObject(h));
  EXPECT_FALSE(cad.deleteObject(h));
  EXPECT_EQ(cad.getObjectLayer(h), CString());
  EXPECT_EQ(d.db().numOpenObjects(), 0);
}

// Picks go to the user-interaction driver: a test's script answers them,
// a batch run cancels them.
TEST(Selection, PicksAskTheInteractionDriver) {
  TestDrawing d(TestDrawing::house());
  CADWrapper& cad = d.cad();
  CStringArray pipes, symbols;
  ASSERT_TRUE(cad.selectObjects(L"_X", pipes, names({L"EG__S__ROHRE_TWK"}), names({}), L""));
  ASSERT_TRUE(cad.selectObjects(L"_X", symbols, names({L"OG__S__SYMBOLE_TWK"}), names({}), L""));

  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  driver.PickObject(pipes[2]).CancelPick().PickObject(L"FFFFF");
  driver.PickObjects({symbols[0], pipes[1], pipes[0], pipes[1]}).CancelPick();
  CString handle = L"alt";
  ASSERT_TRUE(cad.pickObject(L"Bauteil wählen", handle));
  EXPECT_EQ(handle, pipes[2]);
  EXPECT_FALSE(cad.pickObject(L"Bauteil wählen", handle));
  EXPECT_FALSE(cad.pickObject(L"Bauteil wählen", handle));  // no object of the drawing
  EXPECT_EQ(handle, pipes[2]);

  // The filter keeps the picked pipes of the layer, in pick order, once each.
  CStringArray handles;
  ASSERT_TRUE(cad.selectObjectsOnLayers(L"", handles, names({L"EG__S__ROHRE_TWK"}), L"Bauteile mit Fenster wählen:"));
  ASSERT_EQ(handles.GetSize(), 2);
  EXPECT_EQ(handles[0], pipes[1]);
  EXPECT_EQ(handles[1], pipes[0]);
  EXPECT_FALSE(cad.selectObjects(L"", handles, names({}), names({L"LINE"}), L"Rohre wählen"));
  EXPECT_EQ(handles.GetSize(), 0);
  EXPECT_EQ(driver.Remaining(), 0u);
  EXPECT_EQ(driver.Log().front(), L"pick in the drawing \"Bauteil wählen\"");
}

TEST(Selection, ABatchRunCancelsPicks) {
  TestDrawing d(TestDrawing::house());
  CADWrapper& cad = d.cad();
  std::vector<CString> log;
  AfxSetBatchLogSink([&](const CString& line) { log.push_back(line); });
  CBatchDriver batch;
  CUserInteractionDriverScope scope(batch);
  CString handle;
  EXPECT_FALSE(cad.pickObject(L"Bauteil wählen", handle));
  CStringArray handles;
  EXPECT_FALSE(cad.selectAnyObjects(L"", handles, L"Objekte wählen"));
  AfxSetBatchLogSink(nullptr);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], L"Pick in the drawing cancelled: Bauteil wählen");
  EXPECT_EQ(log[1], L"Pick in the drawing cancelled: Objekte wählen");
}
