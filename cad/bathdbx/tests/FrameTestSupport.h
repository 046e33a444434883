// Shared pieces of the frame tests: a working drawing with the plug-in's
// application names, a storey, the cladding and the simple-drawing switch,
// a report list, and the block references of model space.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "BathTestSupport.h"
#include "arx/arx.h"
#include "arx/dbents.h"
#include "base3d/framework/vxLayerPartManagers.h"
#include "cadcommon/EditorServices.h"
#include "cadcommon/Entities.h"
#include "cadcommon/VexaroVars.h"
#include "construction/VwKonstruktion.h"
#include "interface/IfIwand.h"
#include "parts/IwKonsParts.h"

namespace frametest {
inline const AcGeVector3d kX = AcGeVector3d::kXAxis, kY = AcGeVector3d::kYAxis, kZ = AcGeVector3d::kZAxis;
inline constexpr double kHalfTurn = 3.14159265358979323846;
}  // namespace frametest

class FrameDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    m_previous = acdbHostApplicationServices()->workingDatabase();
    acdbHostApplicationServices()->setWorkingDatabase(&m_db);
    for (const wchar_t* app : kBathAppNames) RegisterApplicationName(app);
    bathVars()->make_set(L"IW_VERKLEIDUNGSDICKE", 20.0, 0);
    bathVars()->make_set(L"IW_USE_SIMPLE_DRAWINGS", 0, 2);
    m_scope = std::make_unique<CIwandReportScope>(m_reports);
    auto* rec = new vxGeschossRecord;
    rec->set(L"Erdgeschoss", L"EG", 2800, 100, 0, 200, 1);
    ASSERT_EQ(vxGeschossManager::instance()->appendRec(L"00", rec, -1), Acad::eOk);
    m_blocks = partBlocks();
  }
  void TearDown() override {
    m_walls.clear();
    CWallRegistry::instance().clear();
    partBlocks() = m_blocks;
    releaseBathVars();
    m_scope.reset();
    while (!m_reports.IsEmpty()) delete m_reports.RemoveHead();
    acdbHostApplicationServices()->setWorkingDatabase(m_previous);
  }

  // The kinds of the reports so far with their texts.
  std::vector<std::wstring> reports() const {
    std::vector<std::wstring> out;
    for (POSITION p = m_reports.GetHeadPosition(); p;) {
      const CIfIwandReport* r = m_reports.GetNext(p);
      out.push_back(std::to_wstring(r->kind) + L":" + std::wstring(r->text.GetString()));
    }
    return out;
  }

  // A pre-wall made from a description as the planning call makes a single
  // wall (no partner), numbered 1, not yet drawn. The test owns it.
  CRidarud* wallFrom(const CIfIwand& d, int preAssembly = 0, const AcGePoint3d& start = AcGePoint3d::kOrigin) {
    CIfIwandSettings settings;
    settings.preAssembly = preAssembly;
    std::unique_ptr<CRidarud> w(newInterfacePrewall(d, &settings, static_cast<int>(m_walls.size()) + 1));
    w->m_startPoint = start;
    w->m_endPoint = start + AcGeVector3d::kXAxis * w->m_length;
    m_walls.push_back(std::move(w));
    return m_walls.back().get();
  }

  static CIfIwand description(int type, int mounting, double length, double depth, double height) {
    CIfIwand d;
    d.type = type;
    d.mounting = mounting;
    d.number = 1;
    d.length1 = length;
    d.depth = depth;
    d.height1 = d.height2 = d.height3 = d.height4 = height;
    return d;
  }

  AcDbDatabase m_db;
  CIfIwandReportList m_reports;
  std::vector<std::unique_ptr<CRidarud>> m_walls;

 private:
  AcDbDatabase* m_previous = nullptr;
  std::unique_ptr<CIwandReportScope> m_scope;
  IwPartBlocks m_blocks;
};

// One block reference of model space.
struct InsertSeen {
  std::wstring block;
  AcGePoint3d position;
  AcGeScale3d scale;
  CString handle;  // of the wall it belongs to
};

inline std::vector<InsertSeen> modelSpaceInserts() {
  std::vector<InsertSeen> out;
  AcDbObjectIdArray ids;
  CollectObjectsOfClass(ids, AcDbBlockReference::desc());
  for (const auto& id : ids) {
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk) continue;
    InsertSeen s{getBlockname(id).GetString(), ref->position(), ref->scaleFactors(), CString()};
    RESBUFCLASS data;
    if (resbuf* rb = ref->xData(kWallObjectApp)) data.AddChain(rb);
    s.handle = getHandleText(data);
    ref->close();
    out.push_back(s);
  }
  return out;
}

inline int countInserts(const std::vector<InsertSeen>& all, const wchar_t* block, const CString& handle = CString()) {
  int n = 0;
  for (const auto& s : all)
    if (s.block == block && (handle.IsEmpty() || s.handle == handle)) ++n;
  return n;
}
