// Layer transparency in the layer's extended data.
#include <cmath>

#include "arx/dbtransparency.h"
#include "arx/resbuf.h"
#include "dbimpl.h"

namespace {
// A layer's transparency is kept as one 1071 integer under this application name in its extended
// data. The setter registers the name first if the drawing lacks it, and the getter accepts only
// an integer with the same marker in its top byte.
constexpr const wchar_t* kApp = L"AcCmTransparency";
constexpr std::int32_t kByAlpha = 0x02000000;
}  // namespace

Acad::ErrorStatus acdbSetLayerTransparency(AcDbLayerTableRecord* layer, double transparency) {
  if (!layer) return Acad::eNullObjectPointer;
  // NaN would pass both comparisons, so it needs the finite test.
  if (!std::isfinite(transparency) || transparency < 0.0 || transparency > 0.9) return Acad::eInvalidInput;
  AcDbDatabase* db = layer->database();
  if (!db) return Acad::eNotInDatabase;
  AcDbRegAppTable* apps = nullptr;
  if (Acad::ErrorStatus es = db->getRegAppTable(apps, AcDb::kForRead); es != Acad::eOk) return es;
  bool known = apps->has(kApp);
  apps->close();
  if (!known) {
    if (Acad::ErrorStatus es = db->getRegAppTable(apps, AcDb::kForWrite); es != Acad::eOk) return es;
    auto* rec = new AcDbRegAppTableRecord;
    Acad::ErrorStatus es = rec->setName(kApp);
    if (es == Acad::eOk) es = apps->add(rec);
    // Once added, the record belongs to the table and is only closed; a refused one is still owned
    // here and must be deleted.
    if (es == Acad::eOk)
      rec->close();
    else
      delete rec;
    apps->close();
    if (es != Acad::eOk) return es;
  }
  // Alpha counts opacity: 0.5 gives 127.5, rounded to 128 and stored as 0x02000080, which reads
  // back as about 0.498.
  const int alpha = static_cast<int>(std::lround((1.0 - transparency) * 255.0));
  resbuf* rb = acutBuildList(1001, kApp, 1071, static_cast<std::int32_t>(kByAlpha | alpha), 0);
  Acad::ErrorStatus es = layer->setXData(rb);
  acutRelRb(rb);
  return es;
}

bool acdbGetLayerTransparency(const AcDbLayerTableRecord* layer, double& transparency) {
  if (!layer) return false;
  const AcDbTypedValueArray items = layer->xDataItems(kApp);
  if (items.empty() || items.front().code != 1071) return false;
  const auto value = static_cast<std::int32_t>(items.front().i);
  if ((value & 0xFF000000) != kByAlpha) return false;
  transparency = 1.0 - static_cast<double>(value & 0xFF) / 255.0;
  return true;
}
