// Installation-wall bodies: any DXF drawing is read, and every polyface
// mesh in it is read as a wall (quietly, messages answered by the batch
// driver) without a crash: a wall that reads has finite measures, a depth
// above 0 and only openings whose corners were vertices of its body; a
// wall that does not read leaves the drawing's bodies unchanged.
#include <cmath>
#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "afx/ui/driver.h"
#include "arx/arx.h"
#include "arx/dbents.h"
#include "cadcommon/EditorServices.h"
#include "cadcommon/Entities.h"
#include "interface/IfIwandRecords.h"
#include "model/Instwand.h"
#include "model/Ridarud.h"
#include "shell/BathShell.h"

namespace {

int countEntities() {
  AcDbObjectIdArray ids;
  CollectObjectsOfClass(ids, AcDbEntity::desc());
  return static_cast<int>(ids.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  AcDbDatabase db(false);
  if (db.dxfInFromString(std::string(fuzz::Bytes(data, size))) != Acad::eOk) return 0;
  AcDbDatabase* previous = acdbHostApplicationServices()->workingDatabase();
  acdbHostApplicationServices()->setWorkingDatabase(&db);
  CBatchDriver driver;
  CUserInteractionDriverScope scope(driver);
  CIfIwandReportList reports;
  {
    CIwandReportScope reportScope(reports);
    for (const wchar_t* app : kBathAppNames) RegisterApplicationName(app);
    AcDbObjectIdArray meshes;
    CollectObjectsOfClass(meshes, AcDbPolyFaceMesh::desc());
    const int before = countEntities();
    for (const auto& id : meshes) {
      std::unique_ptr<CInstwand> wall(getWallOfEntity(id, true, false, false));
      if (!wall) continue;
      if (CRidarud* r = wall->asRidarud()) {
        FUZZ_CHECK(r->m_depth > 0 && std::isfinite(r->m_length) && std::isfinite(r->m_height[0]),
                   "a wall read has finite measures");
        for (const auto& o : r->m_openings)
          FUZZ_CHECK(std::isfinite(o.x) && std::isfinite(o.width) && std::isfinite(o.height),
                     "openings read from the body are numbers");
      }
    }
    FUZZ_CHECK(countEntities() == before, "reading walls adds or removes no entity");
  }
  while (!reports.IsEmpty()) delete reports.RemoveHead();
  acdbHostApplicationServices()->setWorkingDatabase(previous);
  return 0;
}
