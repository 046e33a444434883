// Report symbols, lines and points.
#include <string>
#include <vector>

#include "DrawingHelpers.h"
#include "afx/ui/driver.h"
#include "RodevuzeCADWrapper.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/EditorServices.h"
#include "netcommon/DrawingScale.h"

namespace {

const wchar_t* const kReportLayer = L"Report";

// The host's lineweight for a width in millimetres.
AcDb::LineWeight LineWeightOf(double widthMm) {
  static const int kWeights[] = {15, 20, 25, 30, 35, 40, 50, 60, 70, 80, 90};
  double scaled = widthMm * 100.0;
  int w = scaled >= 1e6 ? 1000000 : (scaled <= -1e6 ? -1000000 : static_cast<int>(scaled));
  for (int weight : kWeights)
    if (weight >= w) return static_cast<AcDb::LineWeight>(weight);
  return AcDb::kLnWt100;
}

AcGePoint3d ToPoint(const vxBasePoint3d& p) { return AcGePoint3d(p.x, p.y, p.z); }

}  // namespace

void RodevuzeCADWrapper::eraseReportSymbols() {
  resbuf* filter = acutBuildList(8, L"REPORT*", 0);
  AcDbObjectIdArray ids;
  SelectModelSpaceObjects(L"_X", nullptr, nullptr, filter, ids);
  acutRelRb(filter);
  for (const auto& id : ids) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForWrite) != Acad::eOk) continue;
    ent->erase();
    ent->close();
  }
}

void RodevuzeCADWrapper::insertReportSymbol(const vxBasePoint3d& point, CString symbolName) {
  static rdv::KeptRecord<AcDbLayerTableRecord> keptLayer;
  static rdv::KeptRecord<AcDbBlockTableRecord> keptBlock;
  static rdv::KeptRecord<AcDbBlockTableRecord> keptSpace;
  static const CString layerKey(kReportLayer);
  AcDbDatabase* db = rdv::WorkingDb();
  AcDbObjectId layer = keptLayer.find(db, layerKey, [] { return rdv::EnsureLayer(kReportLayer, 7); });
  if (layer.isNull()) return;
  rdv::ShowLayer(layer);
  CString path = rdv::SymbolFolder() + symbolName + L".dwg";
  if (!rdv::DrawingFileExists(path)) return;
  // Into model space on the layer found above, which is not looked up a second time by its name.
  AcDbObjectId block = keptBlock.find(db, path, [&path] { return BlockDefFromNameOrFile(path); });
  if (block.isNull()) return;
  AcDbBlockTableRecord* space = nullptr;
  if (rdv::OpenKeptModelSpace(keptSpace, block.database(), space) != Acad::eOk) return;
  AcDbObjectId symbol;
  // The symbols are drawn at radius 1: a marker as large on paper as a label's text, at the plot scale.
  const double scale = PaperToDrawing(kReportMarkerPaperMm, ReadPlotScale(this), getDrawingUnit(false));
  VexaroInsert(symbol, block, layer, ToPoint(point), 0.0, AcGeScale3d(scale), AcGeVector3d::kZAxis, space);
  space->close();
}

bool RodevuzeCADWrapper::drawLine(const CString& owner, const vxBasePoint3dArray& points, const CString& layer,
                                  const unsigned short& colorIndex, const double& widthMm) {
  if (points.GetSize() < 2) return false;
  if (layer.IsEmpty() && owner.IsEmpty()) return false;
  // The labels draw a leader each on one layer: the layer, the linetype and model space are kept
  // from the line before while they are still the drawing's records of those names.
  static rdv::KeptRecord<AcDbLayerTableRecord> keptLayer;
  static rdv::KeptRecord<AcDbLinetypeTableRecord> keptLinetype;
  static rdv::KeptRecord<AcDbBlockTableRecord> keptSpace;
  static const CString linetypeKey(L"CONTINUOUS");
  AcDbDatabase* db = rdv::WorkingDb();
  rdv::EntityProps props;
  if (layer.IsEmpty()) {
    rdv::OwnerTextLayerProps(owner, props);
  } else {
    props.layer = keptLayer.find(db, layer, [&] { return rdv::EnsureLayer(layer, colorIndex); });
    props.color = colorIndex;
    props.lineWeight = LineWeightOf(widthMm);
  }
  rdv::ShowLayer(props.layer);
  const AcDbObjectId linetype = keptLinetype.find(db, linetypeKey, [] { return rdv::ContinuousLinetype(); });
  AcDbBlockTableRecord* space = nullptr;
  if (rdv::OpenKeptModelSpace(keptSpace, db, space) != Acad::eOk) return true;
  for (INT_PTR i = 0; i + 1 < points.GetSize(); ++i) {
    auto* line = new AcDbLine(ToPoint(points[i]), ToPoint(points[i + 1]));
    line->setColorIndex(props.color, true);
    line->setLineWeight(props.lineWeight, true);
    AcDbObjectId added;
    if (space->appendAcDbEntity(added, line) != Acad::eOk) {
      delete line;
      continue;
    }
    // Set by id once added (a new line would keep their names and find them again when added).
    if (!props.layer.isNull()) line->setLayer(props.layer, true);
    if (!linetype.isNull()) line->setLinetype(linetype, true);
    line->close();
  }
  space->close();
  return true;
}

// The user picks where the text goes; it is written there on the layer (made when missing), as
// high on paper as a label's text (a report marker's size) at the plot scale. A cancelled pick writes nothing.
void RodevuzeCADWrapper::placeTextOnLayer(const CString& text, const CString& layer) {
  if (text.IsEmpty()) return;
  double at[3] = {0, 0, 0};
  if (!AfxGetUserInteractionDriver()->PickPointInDrawing(L"Einf\u00fcgepunkt:", at)) return;
  const AcDbObjectId layerId = rdv::EnsureLayer(layer.IsEmpty() ? CString(L"0") : layer, 7);
  if (layerId.isNull()) return;
  rdv::ShowLayer(layerId);
  const double height = PaperToDrawing(kReportMarkerPaperMm, ReadPlotScale(this), getDrawingUnit(false));
  auto* placed = new AcDbText(AcGePoint3d(at[0], at[1], at[2]), text.GetString(), AcDbObjectId(), height);
  placed->setLayer(layerId);
  ObjektEinfuegen(placed);
}

bool RodevuzeCADWrapper::drawPoint(const vxBasePoint3d& point, const CString& layer, const unsigned short& colorIndex,
                                   bool prepareLayer) {
  if (layer.IsEmpty()) return false;
  if (prepareLayer) {
    AcDbObjectId id = rdv::FindLayer(layer);
    if (id.isNull())
      rdv::EnsureLayer(layer, colorIndex);
    else
      rdv::ShowLayer(id);
  }
  auto* pt = new AcDbPoint(ToPoint(point));
  pt->setColorIndex(colorIndex);
  pt->setLayer(L"0");
  return !ObjektEinfuegen(pt).isNull();
}
