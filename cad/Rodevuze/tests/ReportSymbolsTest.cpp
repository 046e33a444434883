// Report symbols, lines and points in the working drawing.
#include <functional>
#include <set>

#include "../src/RodevuzeGlobals.h"
#include "DrawingTestBase.h"
#include "afx/path.h"
#include "base3d/framework/vxFrameworkManager.h"
#include "cadcommon/VexaroVars.h"
#include "corebase/InstallRoot.h"

namespace {

struct ReportSymbols : DrawingTest {
  // Entities of model space that were not there before.
  AcDbObjectIdArray added(const AcDbObjectIdArray& before) {
    std::set<AcDbObjectId> old(before.begin(), before.end());
    AcDbObjectIdArray out;
    for (const auto& e : modelSpace())
      if (!old.count(e) && !e.isErased()) out.push_back(e);
    return out;
  }
};

// The drawing unit the bridge holds (units per mm), set for one test and put back.
class DrawingUnitScope {
 public:
  DrawingUnitScope(CADWrapper& cad, double unitsPerMm) : m_cad(cad), m_before(cad.getDrawingUnit(false)) {
    set(unitsPerMm);
  }
  ~DrawingUnitScope() { set(m_before); }
  DrawingUnitScope(const DrawingUnitScope&) = delete;
  DrawingUnitScope& operator=(const DrawingUnitScope&) = delete;
  void set(double unitsPerMm) {
    if (VEXAROVARS* vars = GetRodevuzeVars()) vars->make_set(L"ZEICHNUNGSEINHEIT", unitsPerMm, 0);
    m_cad.getDrawingUnit(true);
  }

 private:
  CADWrapper& m_cad;
  double m_before;
};

TEST_F(ReportSymbols, ErrorSymbolIsInsertedOnTheReportLayerAndSurvivesSaving) {
  DrawingUnitScope millimetres(*cad, 1.0);
  cad->insertReportSymbol(vxBasePoint3d(1000, 2000, 300), L"error");
  AcDbObjectIdArray ids = modelSpace();
  ASSERT_EQ(ids.size(), 1u);
  AcDbBlockReference* ref = nullptr;
  ASSERT_EQ(acdbOpenObject(ref, ids[0], AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(ref->layer(), L"Report");
  // 2.5 mm on paper at the default plot scale 1:50 in a millimetre drawing.
  EXPECT_DOUBLE_EQ(ref->scaleFactors().sx, 125.0);
  EXPECT_DOUBLE_EQ(ref->scaleFactors().sz, 125.0);
  EXPECT_DOUBLE_EQ(ref->rotation(), 0.0);
  EXPECT_TRUE(ref->position().isEqualTo(AcGePoint3d(1000, 2000, 300)));
  EXPECT_EQ(blockName(ref->blockTableRecord()), L"error");
  AcDbExtents ext;
  EXPECT_EQ(ref->getGeomExtents(ext), Acad::eOk);
  ref->close();
  // The symbol's circle of radius 1 becomes 125 drawing units.
  EXPECT_NEAR(ext.maxPoint().x - ext.minPoint().x, 250.0, 1e-6);

  // A second symbol reuses the block.
  cad->insertReportSymbol(vxBasePoint3d(0, 0, 0), L"error");
  saveAndReload();
  int found = 0;
  for (const auto& e : modelSpace()) {
    CString h = handle(e);
    if (cad->getObjectType(h) != L"INSERT" || cad->getBlockName(h) != L"error") continue;
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(acdbOpenObject(ent, e, AcDb::kForRead), Acad::eOk);
    if (ent->layer() == L"Report") ++found;
    ent->close();
  }
  EXPECT_EQ(found, 2);
}

// A marker is 2.5 mm on paper at the drawing's plot scale, in its units: 1:100 in a metre drawing
// gives a radius of 0.25 m; a plot scale that is none (0, 1e9) is taken as 1:50.
TEST_F(ReportSymbols, MarkerSizeFollowsThePlotScaleInTheDrawingsUnit) {
  DrawingUnitScope metres(*cad, 0.001);
  const struct { double stored, scale; } cases[] = {{100.0, 0.25}, {0.0, 0.125}, {1e9, 0.125}, {50.0, 0.125}};
  for (const auto& c : cases) {
    ASSERT_NE(cad->storeDoubleVariable(static_cast<CADWrapper::enModuletype>(0), L"MASSSTAB", c.stored, 0), 0);
    const AcDbObjectIdArray before = modelSpace();
    cad->insertReportSymbol(vxBasePoint3d(0, 0, 0), L"error");
    const AcDbObjectIdArray ids = added(before);
    ASSERT_EQ(ids.size(), 1u) << c.stored;
    AcDbBlockReference* ref = nullptr;
    ASSERT_EQ(acdbOpenObject(ref, ids[0], AcDb::kForRead), Acad::eOk);
    EXPECT_DOUBLE_EQ(ref->scaleFactors().sx, c.scale) << c.stored;
    ref->close();
  }
}

// The library's name is looked up once; every symbol takes the symbol folder
// below the installation root of the moment and the file's presence there.
TEST_F(ReportSymbols, EverySymbolLooksInTheFolderOfTheRootOfTheMoment) {
  cad->insertReportSymbol(vxBasePoint3d(0, 0, 0), L"error");
  ASSERT_EQ(modelSpace().size(), 1u);
  // A root without symbols: nothing, although the drawing holds the block.
  vxInstall::SetInstallRoot(AfxWindowsPath(dir.string() + "/"));
  cad->insertReportSymbol(vxBasePoint3d(1, 0, 0), L"error");
  vxInstall::SetInstallRoot(L"");
  EXPECT_EQ(modelSpace().size(), 1u);
  cad->insertReportSymbol(vxBasePoint3d(2, 0, 0), L"error");
  EXPECT_EQ(modelSpace().size(), 2u);
}

// The layer, block and model space of the last symbol are taken again only while they still stand
// under their names in the working drawing.
TEST_F(ReportSymbols, RenamedLayerOrBlockAndAnotherDrawingAreFoundAfresh) {
  // The symbol's layer and block record of the newest model-space entity.
  const auto placed = [this](AcDbObjectId& layerId, AcDbObjectId& block) {
    const AcDbObjectIdArray ids = modelSpace();
    ASSERT_FALSE(ids.empty());
    AcDbBlockReference* ref = nullptr;
    ASSERT_EQ(acdbOpenObject(ref, ids.back(), AcDb::kForRead), Acad::eOk);
    layerId = ref->layerId();
    block = ref->blockTableRecord();
    ref->close();
  };
  AcDbObjectId firstLayer, firstBlock, layerId, block;
  cad->insertReportSymbol(vxBasePoint3d(0, 0, 0), L"error");
  placed(firstLayer, firstBlock);
  cad->insertReportSymbol(vxBasePoint3d(1, 0, 0), L"error");
  placed(layerId, block);
  EXPECT_EQ(layerId, firstLayer);
  EXPECT_EQ(block, firstBlock);

  // A renamed layer keeps its symbols; the next one goes on a new "Report" layer.
  rename(firstLayer, L"Alt");
  cad->insertReportSymbol(vxBasePoint3d(2, 0, 0), L"error");
  placed(layerId, block);
  EXPECT_NE(layerId, firstLayer);
  EXPECT_EQ(layerId, layer(L"Report"));
  EXPECT_EQ(block, firstBlock);

  // A renamed block: the symbol's block is read from its file again.
  rename(firstBlock, L"error_alt");
  cad->insertReportSymbol(vxBasePoint3d(3, 0, 0), L"error");
  placed(layerId, block);
  EXPECT_NE(block, firstBlock);
  EXPECT_EQ(blockName(block), L"error");
  EXPECT_EQ(modelSpace().size(), 4u);

  // Another working drawing gets layer, block and symbol of its own.
  load((std::string(VX_FIXTURES_DIR) + "/house_drinking_water.dxf"));
  const size_t before = modelSpace().size();
  cad->insertReportSymbol(vxBasePoint3d(4, 0, 0), L"error");
  ASSERT_EQ(modelSpace().size(), before + 1);
  placed(layerId, block);
  EXPECT_EQ(layerId, layer(L"Report"));
  EXPECT_EQ(layerId.database(), db.get());
  EXPECT_EQ(block.database(), db.get());
  EXPECT_EQ(blockName(block), L"error");
}

// Lines on a named layer: the layer, the linetype and model space of the line before are taken
// again only while they still stand under their names in the working drawing.
TEST_F(ReportSymbols, LinesOfARenamedLayerOrLinetypeOrAnotherDrawingFindThemAfresh) {
  vxBasePoint3dArray pts;
  pts.Add(vxBasePoint3d(0, 0, 0));
  pts.Add(vxBasePoint3d(10, 0, 0));
  // Layer and linetype of the newest model-space line.
  const auto drawn = [&](AcDbObjectId& layerId, AcDbObjectId& linetype) {
    const AcDbObjectIdArray before = modelSpace();
    ASSERT_TRUE(cad->drawLine(L"", pts, L"LEADER", 5, 0.25));
    const AcDbObjectIdArray lines = added(before);
    ASSERT_EQ(lines.size(), 1u);
    AcDbLine* l = nullptr;
    ASSERT_EQ(acdbOpenObject(l, lines[0], AcDb::kForRead), Acad::eOk);
    layerId = l->layerId();
    linetype = l->linetypeId();
    EXPECT_EQ(l->layer(), L"LEADER");
    l->close();
  };
  AcDbObjectId firstLayer, firstLinetype, layerId, linetype;
  drawn(firstLayer, firstLinetype);
  {
    AcDbLinetypeTableRecord* rec = nullptr;
    ASSERT_EQ(acdbOpenObject(rec, firstLinetype, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(rec->getName(), L"Continuous");
    rec->close();
  }
  drawn(layerId, linetype);
  EXPECT_EQ(layerId, firstLayer);
  EXPECT_EQ(linetype, firstLinetype);

  // A renamed layer keeps its line; the next goes on a new "LEADER" layer.
  rename(firstLayer, L"LEADER_OLD");
  drawn(layerId, linetype);
  EXPECT_NE(layerId, firstLayer);
  EXPECT_EQ(layerId, layer(L"LEADER"));
  EXPECT_EQ(linetype, firstLinetype);

  // A renamed linetype is not taken again under the old name.
  rename(firstLinetype, L"Continuous_old");
  drawn(layerId, linetype);
  EXPECT_NE(linetype, firstLinetype);

  // Another working drawing: its own layer, linetype and model space.
  load((std::string(VX_FIXTURES_DIR) + "/house_drinking_water.dxf"));
  const size_t before = modelSpace().size();
  drawn(layerId, linetype);
  EXPECT_EQ(modelSpace().size(), before + 1);
  EXPECT_EQ(layerId.database(), db.get());
  EXPECT_EQ(linetype.database(), db.get());
}

// A line's layer, drawn on after it was switched off, frozen or hidden between two lines, is shown
// again at the next line; one shown already stays as it is (locked stays locked).
TEST_F(ReportSymbols, EachLineShowsItsLayerAgain) {
  vxBasePoint3dArray pts;
  pts.Add(vxBasePoint3d(0, 0, 0));
  pts.Add(vxBasePoint3d(10, 0, 0));
  ASSERT_TRUE(cad->drawLine(L"", pts, L"LEADER", 5, 0.25));
  const AcDbObjectId lid = layer(L"LEADER");
  ASSERT_FALSE(lid.isNull());
  const struct {
    const char* what;
    bool off, frozen, hidden, locked;
  } cases[] = {
      {"shown", false, false, false, false},           {"off", true, false, false, false},
      {"frozen", false, true, false, false},           {"hidden", false, false, true, false},
      {"all at once, locked", true, true, true, true}, {"shown, locked", false, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AcDbLayerTableRecord* rec = nullptr;
    ASSERT_EQ(acdbOpenObject(rec, lid, AcDb::kForWrite), Acad::eOk);
    rec->setIsOff(c.off);
    rec->setIsFrozen(c.frozen);
    rec->setIsHidden(c.hidden);
    rec->setIsLocked(c.locked);
    rec->close();
    const size_t before = modelSpace().size();
    ASSERT_TRUE(cad->drawLine(L"", pts, L"LEADER", 5, 0.25));
    EXPECT_EQ(modelSpace().size(), before + 1);
    ASSERT_EQ(acdbOpenObject(rec, lid, AcDb::kForRead), Acad::eOk);
    EXPECT_FALSE(rec->isOff());
    EXPECT_FALSE(rec->isFrozen());
    EXPECT_FALSE(rec->isHidden());
    EXPECT_EQ(rec->isLocked(), c.locked);
    rec->close();
  }
  EXPECT_EQ(db->numOpenObjects(), 0);
}

TEST_F(ReportSymbols, MissingSymbolStillPreparesTheLayer) {
  AcDbObjectId lid;
  {
    // A frozen, switched-off "Report" layer is made visible.
    AcDbLayerTable* lt = nullptr;
    ASSERT_EQ(db->getLayerTable(lt, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbLayerTableRecord;
    rec->setName(L"REPORT");
    rec->setIsOff(true);
    rec->setIsFrozen(true);
    ASSERT_EQ(lt->add(lid, rec), Acad::eOk);
    rec->close();
    lt->close();
  }
  cad->insertReportSymbol(vxBasePoint3d(1, 2, 3), L"no_such_symbol");
  EXPECT_TRUE(modelSpace().empty());
  EXPECT_EQ(layer(L"Report"), lid);
  AcDbLayerTableRecord* rec = nullptr;
  ASSERT_EQ(acdbOpenObject(rec, lid, AcDb::kForRead), Acad::eOk);
  EXPECT_FALSE(rec->isOff());
  EXPECT_FALSE(rec->isFrozen());
  rec->close();

  // Without any layer of that name it is added.
  load((std::string(VX_FIXTURES_DIR) + "/house_drinking_water.dxf"));
  EXPECT_TRUE(layer(L"Report").isNull());
  cad->insertReportSymbol(vxBasePoint3d(), L"no_such_symbol");
  EXPECT_FALSE(layer(L"Report").isNull());
}

TEST_F(ReportSymbols, EraseTakesEveryLayerBeginningWithReport) {
  vxBasePoint3dArray pts;
  pts.Add(vxBasePoint3d(0, 0, 0));
  pts.Add(vxBasePoint3d(10, 0, 0));
  ASSERT_TRUE(cad->drawLine(L"", pts, L"REPORT", 4, 0.25));
  ASSERT_TRUE(cad->drawLine(L"", pts, L"Report_Labels", 4, 0.25));
  ASSERT_TRUE(cad->drawLine(L"", pts, L"EG__S__ROHRE_TWK", 3, 0.25));
  ASSERT_TRUE(cad->drawLine(L"", pts, L"MYREPORT", 3, 0.25));
  cad->insertReportSymbol(vxBasePoint3d(5, 5, 0), L"error");
  ASSERT_EQ(modelSpace().size(), 5u);
  cad->eraseReportSymbols();
  std::set<std::wstring> left;
  for (const auto& e : modelSpace()) {
    if (e.isErased()) continue;
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(acdbOpenObject(ent, e, AcDb::kForRead), Acad::eOk);
    left.insert(ent->layer());
    ent->close();
  }
  EXPECT_EQ(left, (std::set<std::wstring>{L"EG__S__ROHRE_TWK", L"MYREPORT"}));
}

TEST_F(ReportSymbols, LinesBetweenConsecutivePointsWithTheLineweightOfTheWidth) {
  struct Case {
    double widthMm;
    AcDb::LineWeight weight;
  } cases[] = {
      {0.0, AcDb::kLnWt015},  {0.13, AcDb::kLnWt015}, {0.15, AcDb::kLnWt015},
      {0.18, AcDb::kLnWt020}, {0.25, AcDb::kLnWt025}, {0.29, AcDb::kLnWt030},
      {0.5, AcDb::kLnWt050},  {0.91, AcDb::kLnWt100}, {1.2, AcDb::kLnWt100},
  };
  vxBasePoint3dArray pts;
  pts.Add(vxBasePoint3d(0, 0, 0));
  pts.Add(vxBasePoint3d(10, 0, 0));
  pts.Add(vxBasePoint3d(10, 5, 2));
  for (const auto& c : cases) {
    AcDbObjectIdArray before = modelSpace();
    ASSERT_TRUE(cad->drawLine(L"", pts, L"LEADER", 5, c.widthMm));
    AcDbObjectIdArray lines = added(before);
    ASSERT_EQ(lines.size(), 2u);
    for (size_t i = 0; i < lines.size(); ++i) {
      AcDbLine* l = nullptr;
      ASSERT_EQ(acdbOpenObject(l, lines[i], AcDb::kForRead), Acad::eOk);
      EXPECT_EQ(l->lineWeight(), c.weight) << c.widthMm;
      EXPECT_EQ(l->colorIndex(), 5);
      EXPECT_EQ(l->layer(), L"LEADER");
      EXPECT_EQ(l->linetype(), L"Continuous");
      EXPECT_TRUE(l->startPoint().isEqualTo(AcGePoint3d(pts[i].x, pts[i].y, pts[i].z)));
      EXPECT_TRUE(l->endPoint().isEqualTo(AcGePoint3d(pts[i + 1].x, pts[i + 1].y, pts[i + 1].z)));
      l->close();
    }
  }
  // The layer is made with the colour of the first call.
  AcDbLayerTableRecord* rec = nullptr;
  ASSERT_EQ(acdbOpenObject(rec, layer(L"LEADER"), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(rec->color().colorIndex(), 5);
  rec->close();

  vxBasePoint3dArray one;
  one.Add(vxBasePoint3d(1, 1, 1));
  AcDbObjectIdArray before = modelSpace();
  EXPECT_FALSE(cad->drawLine(L"", one, L"LEADER", 5, 0.25));
  EXPECT_FALSE(cad->drawLine(L"", pts, L"", 5, 0.25));
  EXPECT_TRUE(added(before).empty());
}

TEST_F(ReportSymbols, LeaderOfAnOwnerTakesItsTextLayer) {
  load((std::string(VX_FIXTURES_DIR) + "/house_drinking_water.dxf"));
  ASSERT_TRUE(vxFrameworkManager::ensureFramework(db.get()));
  // The first pipe of the house lies on "EG__S__ROHRE_TWK".
  CString pipe;
  for (const auto& e : modelSpace()) {
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(acdbOpenObject(ent, e, AcDb::kForRead), Acad::eOk);
    if (pipe.IsEmpty() && ent->layer() == L"EG__S__ROHRE_TWK") pipe = handle(e);
    ent->close();
  }
  ASSERT_FALSE(pipe.IsEmpty());
  vxBasePoint3dArray pts;
  pts.Add(vxBasePoint3d(0, 0, 0));
  pts.Add(vxBasePoint3d(10, 10, 0));
  AcDbObjectIdArray before = modelSpace();
  ASSERT_TRUE(cad->drawLine(pipe, pts, L"", 1, 0.5));
  AcDbObjectIdArray lines = added(before);
  ASSERT_EQ(lines.size(), 1u);
  AcDbLine* l = nullptr;
  ASSERT_EQ(acdbOpenObject(l, lines[0], AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(l->layer(), L"EG__S__TEXTE_TWK");
  EXPECT_TRUE(l->color().isByLayer());         // the text component's colour, not the caller's
  EXPECT_EQ(l->lineWeight(), AcDb::kLnWt005);  // nor the width's 0.50 mm
  l->close();
  EXPECT_FALSE(layer(L"EG__S__TEXTE_TWK").isNull());
}

TEST_F(ReportSymbols, PointsLandOnLayerZero) {
  ASSERT_TRUE(cad->drawPoint(vxBasePoint3d(1, 2, 3), L"MARKS", 2, false));
  EXPECT_TRUE(layer(L"MARKS").isNull());  // not prepared
  ASSERT_TRUE(cad->drawPoint(vxBasePoint3d(4, 5, 6), L"MARKS", 2, true));
  AcDbObjectId marks = layer(L"MARKS");
  ASSERT_FALSE(marks.isNull());
  AcDbLayerTableRecord* rec = nullptr;
  ASSERT_EQ(acdbOpenObject(rec, marks, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(rec->color().colorIndex(), 2);
  rec->close();
  EXPECT_FALSE(cad->drawPoint(vxBasePoint3d(), L"", 2, true));
  AcDbObjectIdArray ids = modelSpace();
  ASSERT_EQ(ids.size(), 2u);
  for (const auto& e : ids) {
    AcDbPoint* p = nullptr;
    ASSERT_EQ(acdbOpenObject(p, e, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(p->layer(), L"0");
    EXPECT_EQ(p->colorIndex(), 2);
    p->close();
  }
}

// An existing hidden layer is shown by the operations that prepare it, and
// left as it is by a point that does not prepare its layer.
TEST_F(ReportSymbols, HiddenLayersAreShownOnlyWhenPrepared) {
  const struct {
    const char* what;
    bool shown;
    std::function<bool(CADWrapper&)> draw;
  } cases[] = {
      {"point, prepared", true, [](CADWrapper& c) { return c.drawPoint(vxBasePoint3d(1, 2, 3), L"HIDDEN", 2, true); }},
      {"point, not prepared", false,
       [](CADWrapper& c) { return c.drawPoint(vxBasePoint3d(1, 2, 3), L"HIDDEN", 2, false); }},
      {"line", true,
       [](CADWrapper& c) {
         vxBasePoint3dArray pts;
         pts.Add(vxBasePoint3d(0, 0, 0));
         pts.Add(vxBasePoint3d(1, 0, 0));
         return c.drawLine(L"", pts, L"HIDDEN", 2, 0.25);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    load((std::string(VX_FIXTURES_DIR) + "/house_drinking_water.dxf"));
    AcDbObjectId lid;
    {
      AcDbLayerTable* lt = nullptr;
      ASSERT_EQ(db->getLayerTable(lt, AcDb::kForWrite), Acad::eOk);
      auto* rec = new AcDbLayerTableRecord;
      rec->setName(L"HIDDEN");
      rec->setColor(AcCmColor(6));
      rec->setIsOff(true);
      rec->setIsFrozen(true);
      ASSERT_EQ(lt->add(lid, rec), Acad::eOk);
      rec->close();
      lt->close();
    }
    ASSERT_TRUE(c.draw(*cad));
    EXPECT_EQ(layer(L"HIDDEN"), lid);
    AcDbLayerTableRecord* rec = nullptr;
    ASSERT_EQ(acdbOpenObject(rec, lid, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(rec->isOff(), !c.shown);
    EXPECT_EQ(rec->isFrozen(), !c.shown);
    EXPECT_EQ(rec->color().colorIndex(), 6);  // an existing layer keeps its colour
    rec->close();
    EXPECT_EQ(db->numOpenObjects(), 0);
  }
}

}  // namespace
