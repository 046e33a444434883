// Block insertion and label blocks.
#include <algorithm>

#include "DrawingHelpers.h"
#include "RodevuzeCADWrapper.h"
#include "afx/time.h"
#include "afx/ui/commdlg.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/Layers.h"

namespace {

AcGePoint3d ToPoint(const vxBasePoint3d& p) { return AcGePoint3d(p.x, p.y, p.z); }
AcGeVector3d ToVector(const vxBaseVector3d& v) { return AcGeVector3d(v.x, v.y, v.z); }
// The plane is built from its origin and two axes, so its normal is xAxis x yAxis; swapping the
// axes would turn the inserted block over.
AcGePlane ToPlane(const vxBasePlane3d& p) { return AcGePlane(ToPoint(p.origin), ToVector(p.xAxis), ToVector(p.yAxis)); }

// The reducer block between two nominal sizes, created when missing: a
// frustum of height max(a, b) / 2 from radius a / 2 to radius b / 2.
AcDbObjectId EnsureReducerBlock(int a, int b) {
  // The order of the sizes is part of the name: 100 to 50 and 50 to 100 are two blocks, each with
  // its wide end on its own side.
  CString name;
  name.Format(L"Reduzierung_DN%d_DN%d", a, b);
  AcDbObjectId id = getBlockDefId(name);
  AcDbDatabase* db = rdv::WorkingDb();
  // An existing block is returned as it stands and its solid is not rebuilt. Without a working
  // database the id is null, which callers must check.
  if (!id.isNull() || !db) return id;
  AcDbBlockTable* bt = nullptr;
  if (db->getBlockTable(bt, AcDb::kForWrite) != Acad::eOk) return id;
  auto* rec = new AcDbBlockTableRecord;
  rec->setName(name.GetString());
  // Until the table accepts the record it belongs to this function and must be deleted here.
  // Afterwards the database owns it and it may only be closed.
  if (bt->add(id, rec) != Acad::eOk) {
    delete rec;
    bt->close();
    return AcDbObjectId();
  }
  auto* solid = new AcDb3dSolid;
  // For a = 100 and b = 50 the height is 50, the base radius 50 and the top radius 25. The height
  // depends on the larger size only, so both directions give equally long bodies.
  solid->createFrustum(std::max(a, b) * 0.5, a * 0.5, a * 0.5, b * 0.5);
  // Colour 0 is ByBlock: the solid shows the colour of the reference, so one definition serves
  // every colour passed to insertAlignedBlock.
  solid->setColorIndex(0);
  if (rec->appendAcDbEntity(solid) == Acad::eOk)
    solid->close();
  else
    delete solid;
  rec->close();
  bt->close();
  return id;
}

// Horizontal alignment of a label line: 0 centred, 1 left, 2 right; any
// other kind runs away from the leader (left in a right label).
AcDb::TextHorzMode LabelAlignment(int kind, bool right) {
  switch (kind) {
    case 0: return AcDb::kTextCenter;
    case 1: return AcDb::kTextLeft;
    case 2: return AcDb::kTextRight;
    default: return right ? AcDb::kTextLeft : AcDb::kTextRight;
  }
}

// "RIGHTLABEL_2021_6_30_14_11_41_123" from the current UTC time; a name
// that the drawing holds already (two labels in one millisecond) gets a
// running number.
CString LabelBlockName(bool right, const AcDbBlockTable* table) {
  SYSTEMTIME t{};
  GetSystemTime(&t);
  CString name;
  name.Format(L"%sLABEL_%u_%u_%u_%u_%u_%u_%u", right ? L"RIGHT" : L"LEFT", unsigned(t.wYear), unsigned(t.wMonth),
              unsigned(t.wDay), unsigned(t.wHour), unsigned(t.wMinute), unsigned(t.wSecond), unsigned(t.wMilliseconds));
  CString unique = name;
  // The count starts at 2, so a second label in the same millisecond ends in "_123_2". Each try is
  // formatted from the unchanged base name, which keeps the suffixes from piling up.
  for (unsigned n = 2; table->has(unique.GetString()); ++n) unique.Format(L"%s_%u", name.GetString(), n);
  return unique;
}

}  // namespace

// Inserts by definition name or by drawing file and returns the handle text of the reference. The
// owner's properties are used only when no layer is given; an explicit layer wins.
CString RodevuzeCADWrapper::insertBlock(int /*module*/, const CString& owner, const CString& block,
                                        const CString& layer, const vxBasePlane3d& plane, int /*first*/, double scale,
                                        int /*second*/) {
  rdv::EntityProps props;
  bool ownerProps = layer.IsEmpty() && rdv::OwnerTextLayerProps(owner, props);
  AcDbObjectId ref;
  AcDbDatabase* db = rdv::WorkingDb();
  // Only names of definitions in an open drawing take the path with kept records; a drawing file
  // name, or a missing database, goes to the overload that works from the text.
  if (db && !IsDrawingFileName(block)) {
    // The labels insert a block each, most of the same definition on the same layer: definition,
    // layer and model space are kept from the insertion before while they stand under their names.
    static rdv::KeptRecord<AcDbBlockTableRecord> keptBlock, keptSpace;
    // The kept records are static and outlive the call, so the database and name are passed to
    // each find, and the lambda does the full lookup when needed.
    static rdv::KeptRecord<AcDbLayerTableRecord> keptLayer;
    const AcDbObjectId def = keptBlock.find(db, block, [&] { return getBlockDefId(block, db); });
    if (def.isNull()) return rdv::HandleText(ref);
    const AcDbObjectId layerId =
        layer.IsEmpty() ? AcDbObjectId()
                        : keptLayer.find(db, layer, [&] { return vxLayerUtil::getLayerId(layer.GetString(), 7, db); });
    AcDbBlockTableRecord* space = nullptr;
    if (rdv::OpenKeptModelSpace(keptSpace, db, space) != Acad::eOk) return rdv::HandleText(ref);
    BlockRefEinfuegen(ref, def, layerId, ToPlane(plane), scale, space);
    // Model space was opened here for the insertion and is closed before the reference is opened
    // for writing below.
    space->close();
  } else {
    ref = BlockRefEinfuegen(block, layer, ToPlane(plane), scale);
  }
  AcDbEntity* ent = nullptr;
  // The order of the test matters: the reference is opened only when there are owner properties to
  // apply, so nothing is left open otherwise.
  if (ownerProps && acdbOpenObject(ent, ref, AcDb::kForWrite) == Acad::eOk) {
    rdv::ApplyProps(ent, props);
    ent->close();
  }
  return rdv::HandleText(ref);
}

CString RodevuzeCADWrapper::insertAlignedBlock(const CString& layer, const int& firstDn, const int& secondDn,
                                               const vxBasePlane3d& plane, const unsigned short& colorIndex,
                                               const double& scale) {
  vxLayerUtil::addLayer(layer.GetString(), nullptr, -3, 7, 0, 0);
  vxLayerUtil::modifyLayer(layer.GetString(), nullptr, -3, colorIndex, -1);
  AcDbObjectId block = EnsureReducerBlock(firstDn, secondDn);
  if (block.isNull()) return rdv::HandleText(AcDbObjectId());
  AcGeVector3d x = ToVector(plane.xAxis), y = ToVector(plane.yAxis);
  AcGeMatrix3d m;
  // The third axis is the cross product of the first two, which keeps the system right-handed. The
  // reference is created at the origin, so this matrix alone places and turns it.
  m.setCoordSystem(ToPoint(plane.origin), x, y, x.crossProduct(y));
  auto* ref = new AcDbBlockReference(AcGePoint3d(), block);
  if (!layer.IsEmpty()) ref->setLayer(layer.GetString());
  ref->transformBy(m);
  // Set after the transform, these factors are absolute and replace any scale that came from the
  // length of the plane's axes.
  ref->setScaleFactors(AcGeScale3d(scale));
  ref->setColorIndex(colorIndex);
  return rdv::HandleText(ObjektEinfuegen(ref));
}

CString RodevuzeCADWrapper::insertBlockAtPlane(const CString& block, const CString& layer, const vxBasePlane3d& plane,
                                               const double& scale) {
  return rdv::HandleText(BlockRefEinfuegen(block, layer, ToPlane(plane), scale));
}

// Returns 0 on success, otherwise the error status of the failed open. The displacement is added
// to the present position, so repeated calls add up.
int RodevuzeCADWrapper::moveBlockReference(const CString& handle, const vxBaseVector3d& displacement) {
  AcDbBlockReference* ref = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(ref, rdv::ResolveHandle(handle), AcDb::kForWrite);
  if (es != Acad::eOk) return es;
  ref->transformBy(AcGeMatrix3d::translation(ToVector(displacement)));
  ref->close();
  return 0;
}

// Builds a block definition with one attribute definition per element, stacked downwards. Returns
// the block name or, with toFile, the path of the saved drawing; an empty text means no elements,
// a failure or a cancelled dialog. The definition stays in the working drawing even when it is
// written to a file.
CString RodevuzeCADWrapper::createLabelBlock(bool right, const LabelElementArray& elements, bool toFile,
                                             const wchar_t* defaultFile) {
  if (elements.GetSize() == 0) return CString();
  AcDbDatabase* db = rdv::WorkingDb();
  if (!db) return CString();
  rdv::ShowLayer(rdv::EnsureLayer(L"0", 7));

  AcDbBlockTable* bt = nullptr;
  if (db->getBlockTable(bt, AcDb::kForWrite) != Acad::eOk) return CString();
  // The name is chosen while the table is open for writing, and the record is added under the same
  // opening.
  CString name = LabelBlockName(right, bt);
  auto* rec = new AcDbBlockTableRecord;
  rec->setName(name.GetString());
  rec->setOrigin(AcGePoint3d::kOrigin);
  AcDbObjectId recId;
  Acad::ErrorStatus added = bt->add(recId, rec);
  bt->close();
  if (added != Acad::eOk) {
    delete rec;
    return CString();
  }

  // The stack is measured with the factor in single precision, the lines
  // are stepped with 1.3.
  const double f = static_cast<double>(1.3f);
  double total = 0.0;
  for (INT_PTR i = 0; i < elements.GetSize(); ++i) total += elements[i].height * f;
  // The first height is added here and taken off again in the first pass, so the first line lies
  // at half the total. Two lines of height 10 give a total of 26, a start of 26 and lines at 13
  // and 0.
  double y = elements[0].height * 1.3 + total * 0.5;
  for (INT_PTR i = 0; i < elements.GetSize(); ++i) {
    const LabelElement& e = elements[i];
    y -= e.height * 1.3;
    AcGePoint3d at(0.0, y, 0.0);
    auto* def = new AcDbAttributeDefinition(at, e.defaultText.GetString(), e.tag.GetString(), L"");
    def->setHeight(e.height);
    // Entities on layer 0 of a block take the layer of the reference, which is how "VONBLOCK" is
    // carried out.
    def->setLayer(e.layer == L"VONBLOCK" ? L"0" : e.layer.GetString());
    // The range runs from 0 (ByBlock) to 256 (ByLayer): -1 becomes 0 and 300 becomes 256. Clamping
    // comes before the cast, which would wrap a negative number.
    def->setColorIndex(static_cast<std::uint16_t>(std::clamp(e.colorIndex, 0, 256)));
    def->setHorizontalMode(LabelAlignment(e.alignment, right));
    // Centred and right-aligned text is placed by its alignment point, left-aligned text by its
    // position, so both get the same point.
    def->setAlignmentPoint(at);
    def->setWidthFactor(e.widthFactor);
    if (rec->appendAcDbEntity(def) == Acad::eOk)
      def->close();
    else
      delete def;
  }
  // The record must be closed before wblock reads the definition by its id.
  rec->close();
  if (!toFile) return name;

  AcDbDatabase* out = nullptr;
  if (db->wblock(out, recId) != Acad::eOk || !out) return CString();
  CString filter = rdv::Tr(L"Label-Dateien (*.dwg)|*.dwg|");
  CString title = rdv::Tr(L"Label erstellen");
  CFileDialog dlg(FALSE, nullptr, defaultFile, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR, filter,
                  nullptr);
  // The dialog keeps only a pointer into the title's buffer, so the title must live unchanged
  // until DoModal returns.
  dlg.m_ofn.lpstrTitle = title.GetString();
  CString result;
  if (dlg.DoModal() == IDOK) {
    CString path = dlg.GetPathName();
    if (rdv::SaveDrawing(*out, path)) result = path;
  }
  delete out;
  return result;
}

bool RodevuzeCADWrapper::hasBlockDefinition(const CString& name) { return !getBlockDefId(name).isNull(); }
