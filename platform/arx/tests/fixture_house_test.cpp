// The fixture drawing of the drinking-water installation of a two-storey
// house: its pipes and the connection points of its components.
#include <map>

#include "testutil.h"

namespace {

const std::string kHouse = std::string(VX_FIXTURES_DIR) + "/house_drinking_water.dxf";

struct House : ::testing::Test {
  void SetUp() override {
    std::string path = kHouse;
    ASSERT_EQ(db.dxfIn(std::wstring(path.begin(), path.end()).c_str(), &report), Acad::eOk) << narrow(report.error);
  }
  // Entities of model space on layers matching the pattern.
  AcDbObjectIdArray onLayers(const wchar_t* pattern) {
    AcDbObjectIdArray r;
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead), Acad::eOk);
    for (const auto& id : ms->entityIds()) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
      if (acutWcMatchEx(e->layer().c_str(), pattern, true)) r.push_back(id);
      e->close();
    }
    ms->close();
    return r;
  }
  std::vector<AcGePoint3d> vertices(AcDbObjectId id) {
    std::vector<AcGePoint3d> pts;
    AcDbEntity* e = nullptr;
    EXPECT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
    if (auto* l = AcDbLine::cast(e)) {
      pts = {l->startPoint(), l->endPoint()};
    } else if (auto* lw = AcDbPolyline::cast(e)) {
      for (unsigned i = 0; i < lw->numVerts(); ++i) {
        AcGePoint3d p;
        lw->getPointAt(i, p);
        pts.push_back(p);
      }
    } else if (auto* p2 = AcDb2dPolyline::cast(e)) {
      for (const auto& vid : p2->vertexIds()) {
        AcDb2dVertex* v = nullptr;
        EXPECT_EQ(acdbOpenObject(v, vid, AcDb::kForRead), Acad::eOk);
        pts.push_back(p2->vertexPosition(*v));
        v->close();
      }
    } else if (auto* p3 = AcDb3dPolyline::cast(e)) {
      for (const auto& vid : p3->vertexIds()) {
        AcDb3dPolylineVertex* v = nullptr;
        EXPECT_EQ(acdbOpenObject(v, vid, AcDb::kForRead), Acad::eOk);
        pts.push_back(v->position());
        v->close();
      }
    }
    e->close();
    return pts;
  }
  // World positions of the connection sub-blocks (nested references of
  // blocks named "P<n>") of a block reference, by sub-block name.
  std::map<std::wstring, AcGePoint3d> connectionBlocks(AcDbBlockReference* ref) {
    std::map<std::wstring, AcGePoint3d> r;
    AcDbBlockTableRecord* def = nullptr;
    EXPECT_EQ(acdbOpenObject(def, ref->blockTableRecord(), AcDb::kForRead), Acad::eOk);
    for (const auto& id : def->entityIds()) {
      AcDbBlockReference* sub = nullptr;
      if (acdbOpenObject(sub, id, AcDb::kForRead) != Acad::eOk) continue;
      AcDbBlockTableRecord* subDef = nullptr;
      EXPECT_EQ(acdbOpenObject(subDef, sub->blockTableRecord(), AcDb::kForRead), Acad::eOk);
      std::wstring name = subDef->getName();
      subDef->close();
      if (acutWcMatch(name.c_str(), L"P[1-9]*,X*,K*,W*,Z*,M**,SW*,RW*,LU*,DL*,H*,R*,V*,X*")) {
        AcGePoint3d p = sub->position();
        r[name] = p.transformBy(ref->blockTransform());
      }
      sub->close();
    }
    def->close();
    return r;
  }

  AcDbDatabase db{false};
  AcDbDxfReadReport report;
};

}  // namespace

TEST_F(House, ReadsWithoutWarnings) {
  EXPECT_TRUE(report.warnings.empty()) << warningsText(report);
  AcDbTypedValueArray units;
  ASSERT_TRUE(db.getHeaderVariable(L"$INSUNITS", units));
  EXPECT_EQ(units[0].i, 4);  // millimetres
}

TEST_F(House, PipesAndTheirVertices) {
  AcDbObjectIdArray pipes = onLayers(L"*__ROHRE_TW?");
  EXPECT_EQ(pipes.size(), 26u);  // the cold main in three pieces around the two valves
  // Hot: EG 4; OG 4, the shower branch cut at the circulation tee T8.
  EXPECT_EQ(onLayers(L"*__ROHRE_TWW").size(), 8u);
  EXPECT_EQ(onLayers(L"*__ROHRE_TWZ").size(), 3u);  // circulation back to the heater
  // Vertices of some pipes, as laid out in the house (mm).
  std::map<std::wstring, std::vector<AcGePoint3d>> expected = {
      {L"guest WC branch (2D polyline)", {{6050, 1050, 300}, {6050, 2000, 300}, {6500, 2000, 300}}},
      {L"shower cold (polyline)", {{7000, 2600, 3300}, {7000, 4000, 3300}, {7450, 4000, 3300}}},
      {L"hot riser (3D polyline)", {{7200, 1600, 300}, {7200, 1600, 3300}}},
      {L"cold riser (line)", {{7000, 1000, 300}, {7000, 1000, 3300}}},
      {L"circulation riser (line)", {{7400, 3550, 3300}, {7400, 3550, 300}}},
      {L"circulation to the heater (polyline)",
       {{7400, 3550, 300}, {7400, 3800, 300}, {2450, 3800, 300}, {2450, 2000, 300}}},
  };
  for (const auto& [what, pts] : expected) {
    bool found = false;
    for (const auto& id : pipes) {
      auto v = vertices(id);
      if (v.size() == pts.size() && v.front().isEqualTo(pts.front()) && v.back().isEqualTo(pts.back())) {
        for (size_t i = 0; i < v.size(); ++i) EXPECT_TRUE(v[i].isEqualTo(pts[i])) << narrow(what);
        found = true;
      }
    }
    EXPECT_TRUE(found) << narrow(what);
  }
}

TEST_F(House, ConnectionSubBlocksInWorldCoordinates) {
  // Hand-worked positions: insertion point + connection offset turned by
  // the rotation of the reference.
  struct Case {
    const wchar_t* block;
    AcGePoint3d at;
    std::vector<AcGePoint3d> conns;
  };
  std::vector<Case> cases = {
      {L"TW_HAUSANSCHLUSS", {500, 1000, 300}, {{650, 1000, 300}}},
      {L"TW_SPEICHER", {2450, 1600, 300}, {{2050, 1600, 300}, {2850, 1600, 300}, {2450, 2000, 300}}},
      {L"TW_WC", {5600, 1050, 3300}, {{5950, 1050, 3300}}},  // turned 90 degrees: (0,-350) -> (350,0)
      // T4 turned 90 degrees: (x, y) -> (-y, x); run in, branch, run out.
      {L"FIT_T90", {7000, 1050, 3300}, {{7000, 1000, 3300}, {6950, 1050, 3300}, {7000, 1100, 3300}}},
      {L"TW_DUSCHE", {7500, 4470, 3300}, {{7450, 4000, 3300}, {7550, 4000, 3300}}},
      {L"TW_RUECKFLUSSVERHINDERER", {1500, 1000, 300}, {{1400, 1000, 300}, {1600, 1000, 300}}},
      {L"TW_ABSPERRVENTIL", {1800, 1000, 300}, {{1700, 1000, 300}, {1900, 1000, 300}}},
      // T8 turned 270 degrees: (x, y) -> (y, -x).
      {L"FIT_T90", {7200, 3550, 3300}, {{7200, 3600, 3300}, {7250, 3550, 3300}, {7200, 3500, 3300}}},
  };
  AcDbObjectIdArray symbols = onLayers(L"*__SYMBOLE_*");
  EXPECT_EQ(symbols.size(), 18u);
  for (const auto& c : cases) {
    bool found = false;
    for (const auto& id : symbols) {
      AcDbBlockReference* ref = nullptr;
      ASSERT_EQ(acdbOpenObject(ref, id, AcDb::kForRead), Acad::eOk);
      AcDbBlockTableRecord* def = nullptr;
      ASSERT_EQ(acdbOpenObject(def, ref->blockTableRecord(), AcDb::kForRead), Acad::eOk);
      bool match = def->getName() == c.block && ref->position().isEqualTo(c.at);
      def->close();
      if (match) {
        found = true;
        auto conns = connectionBlocks(ref);
        ASSERT_EQ(conns.size(), c.conns.size()) << narrow(c.block);
        for (size_t i = 0; i < c.conns.size(); ++i) {
          std::wstring tag = L"P" + std::to_wstring(i + 1);
          EXPECT_TRUE(conns[tag].isEqualTo(c.conns[i], AcGeTol())) << narrow(c.block) << " " << narrow(tag);
        }
        // The attributes of the reference carry the same points.
        for (const auto& aid : ref->attributeIds()) {
          AcDbAttribute* a = nullptr;
          ASSERT_EQ(acdbOpenObject(a, aid, AcDb::kForRead), Acad::eOk);
          EXPECT_TRUE(a->position().isEqualTo(conns[a->tag()], AcGeTol())) << narrow(a->tag());
          a->close();
        }
      }
      ref->close();
    }
    EXPECT_TRUE(found) << narrow(c.block);
  }
}

// Every connection point of a component meets the end of a pipe: the
// network is drawn closed.
TEST_F(House, EveryConnectionMeetsAPipeEnd) {
  std::vector<AcGePoint3d> ends;
  for (const auto& id : onLayers(L"*__ROHRE_*")) {
    auto v = vertices(id);
    ends.push_back(v.front());
    ends.push_back(v.back());
  }
  int connections = 0;
  for (const auto& id : onLayers(L"*__SYMBOLE_*")) {
    AcDbBlockReference* ref = nullptr;
    ASSERT_EQ(acdbOpenObject(ref, id, AcDb::kForRead), Acad::eOk);
    for (const auto& [tag, p] : connectionBlocks(ref)) {
      ++connections;
      bool met = false;
      for (const auto& e : ends) met = met || e.isEqualTo(p, AcGeTol());
      EXPECT_TRUE(met) << narrow(tag) << " at " << p.x << "," << p.y << "," << p.z;
    }
    ref->close();
  }
  // House connection, meter, heater, sink, WC, basin, WC, shower, 8 tees, backflow preventer and
  // shut-off valve.
  EXPECT_EQ(connections, 1 + 2 + 3 + 2 + 1 + 2 + 1 + 2 + 8 * 3 + 2 + 2);
  EXPECT_EQ(db.numOpenObjects(), 0);
}
