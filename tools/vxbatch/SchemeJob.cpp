// The riser-scheme step of the runner: the scheme of a ".scheme" file, or the
// one a drawing keeps, drawn by the scheme plug-in's engine into a scheme
// drawing; the drawing saved as DXF, its picture through the graphics view
// control, an A3 sheet of its model space through the 2D drawing interface,
// and a listing of the storeys' levels and the symbols drawn.
#include "SchemeJob.h"

#include <cerrno>
#include <afx.h>
#include <afx/encoding.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "BatchLog.h"
#include "Files.h"
#include "PotableJob.h"
#include "ProjectSchemeJob.h"
#include "HostBridge/HostBridgeInterface.h"
#include "VexaroKDUI/KdUiModule.h"
#include "netcommon/CadInterface.h"
#include "VexaroKDUI/SgDrawing.h"
#include "VexaroKDUI/SgFiler.h"
#include "corebase/CheckedNumber.h"
#include "VexaroPlanungUI/symbols/SymbolFileManager.h"
#include "arx/db.h"
#include "arx/dxf.h"
#include "cadcommon/Handles.h"
#include "cadcommon/Layers.h"
#include "cadcommon/VexaroVars.h"
#include "corebase/SubStr.h"
#include "corebase/DataTree.h"
#include "draw2d/Canvas.h"
#include "vxGsManager/vxGsCtrl.h"

namespace vxbatch {

namespace {

using namespace SG;

bool EndsWith(const CString& text, const wchar_t* end) {
  const int n = int(std::wcslen(end));
  return text.GetLength() >= n && text.Right(n).CompareNoCase(end) == 0;
}

CString BaseName(const CString& path) {
  int slash = std::max(path.ReverseFind(L'/'), path.ReverseFind(L'\\'));
  CString name = path.Mid(slash + 1);
  const int dot = name.ReverseFind(L'.');
  return dot > 0 ? name.Left(dot) : name;
}

std::string Utf8(const CString& text) { return afx::WideToNarrow(text.GetString()); }

// The scheme from the drawing's "SchemeDefinition" variables; with several
// stored the net type must be chosen.
CString ReadFromDrawing(CSgFiler& scheme, ENetType net) {
  VEXAROVARS vars;
  std::vector<ENetType> found;
  for (int n = NetSanitary; n <= NetSewerage; ++n) {
    CString text;
    if (vars.get(GetSchemeDefinitionKey(ENetType(n)), text, 0) && !text.IsEmpty()) found.push_back(ENetType(n));
  }
  if (found.empty()) return L"the drawing holds no riser scheme";
  if (net == NetNone) {
    if (found.size() > 1) return L"the drawing holds schemes of several net types: choose one with --net";
    net = found[0];
  } else if (std::find(found.begin(), found.end(), net) == found.end()) {
    return L"the drawing holds no scheme of that net type";
  }
  CString text;
  vars.get(GetSchemeDefinitionKey(net), text, 0);
  if (!scheme.ReadFromString(text, net)) return L"the drawing's scheme cannot be read: " + SgFilerLastError();
  return L"";
}

// A storey of a scheme file without its height would stack the next one on its floor.
CString CheckStoreyHeights(CSgFiler& scheme, const CString& path) {
  for (int s = 0; s < scheme.GetStoreyCount(); ++s)
    if (scheme.GetStorey(s).Height <= 0) {
      CString where;
      where.Format(L"%s: Storey %d", path.GetString(), s + 1);
      SgFilerLastErrorIsNumber() = true;
      return CString(
          vxNumber::Refusal(where.GetString(), L"Height", double(scheme.GetStorey(s).Height), L"missing or not above 0")
              .c_str());
    }
  return L"";
}

CString ReadSchemeFile(CSgFiler& scheme, const CString& path, ENetType net) {
  for (int n = NetSanitary; n <= NetSewerage; ++n) {
    if (net != NetNone && n != net) continue;
    if (scheme.ReadFromFile(path, ENetType(n))) return CheckStoreyHeights(scheme, path);
    if (SgFilerLastError().Find(L"unpassendes") < 0) break;  // a reason other than the net type
  }
  return path + L": " + (SgFilerLastError().IsEmpty() ? CString(L"not a riser scheme") : SgFilerLastError());
}

// The symbol files of the net type's generator page, whose symbol properties
// (heights, scale, layers) the drawing reads.
void RegisterGeneratorPage(const CSgFiler& scheme) {
  CSymbolFileManager* manager = CSymbolFileManager::GetInstance();
  CString standards, user;
  manager->GetSymbolDirsForTrade(CSgDrawing::PaletteTrade(scheme.GetNetType()), standards, user, 0);
  for (const CString& folder : {standards, user}) {
    const CString dir = folder + L"\\" + CSgDrawing::PaletteFile(scheme.GetNetType());
    CFileFind find;
    BOOL more = find.FindFile(dir + L"\\*.inf");
    while (more) {
      more = find.FindNextFile();
      if (!find.IsDirectory()) manager->AddFile(find.GetFilePath(), nullptr);
    }
  }
  CSgDrawing::ResetPropsTables();
}

// The storeys' levels and the symbols drawn, per storey.
bool WriteListing(CSgFiler& scheme, const CString& path) {
  CStringArray lines;
  for (int s = 0; s < scheme.GetStoreyCount(); ++s) {
    const tStorey& storey = scheme.GetStorey(s);
    CString line;
    line.Format(L"Geschoss %d \"%s\": Fussboden %.1f, Fussbodenaufbau %.1f, Deckenunterseite %.1f", s,
                storey.Name.GetString(), storey.Draw.Levels[0], storey.Draw.Levels[1], storey.Draw.Levels[2]);
    lines.Add(line);
    for (int r = 0; r < storey.GetStrangCount(); ++r)
      for (int side = 0; side < 2; ++side)
        for (const tSymbol& symbol : storey.GetStrang(r).Sides[side].Symbols) {
          if (symbol.Draw.ObjectId.isNull()) continue;
          line.Format(L"  Strang %d Seite %d: %s bei (%.1f, %.1f) auf %s", r, side, symbol.BlockName.GetString(),
                      symbol.Draw.InsertPoint.x, symbol.Draw.InsertPoint.y,
                      vxLayerUtil::getLayername(symbol.Draw.LayerId).GetString());
          lines.Add(line);
        }
  }
  return vxStrUtil::writeStringlistToFile(lines, path, 1200);
}

// The model space as vectors on A3 landscape, fitted with a margin: lines,
// light-weight polylines, texts and block references with their blocks' entities and visible
// attributes (nothing invisible). Every
// entity is black in a hairline: the lines go to the canvas in batches, each
// one path with one stroke, and a text's width is measured once per size.
class SheetWriter {
 public:
  explicit SheetWriter(draw2d::Canvas& canvas) : m_canvas(canvas) {}

  void Fit(const AcDbExtents& ext) {
    const double w = ext.maxPoint().x - ext.minPoint().x, h = ext.maxPoint().y - ext.minPoint().y;
    m_scale = std::min((420.0 - 20) / std::max(w, 1e-9), (297.0 - 20) / std::max(h, 1e-9));
    m_origin = ext.minPoint();
  }

  // The model space (depth 0) entity by entity; a block through what it holds, read at its
  // first reference.
  void Space(const AcDbObjectId& record, const AcGeMatrix3d& m, int depth) {
    if (depth > 8) return;  // a block that holds itself
    if (depth == 0) {
      for (const AcDbObjectId& id : EntityIds(record)) Entity(id, m, depth);
      return;
    }
    for (const Item& item : Items(record))
      if (item.other.isNull())
        Segment(item.a, item.b, m);
      else
        Entity(item.other, m, depth);
  }

  // The lines not yet handed to the canvas.
  void Flush() {
    if (m_ends.empty()) return;
    m_canvas.Lines(m_ends, draw2d::Stroke{});
    m_ends.clear();
  }

 private:
  draw2d::Point Map(const AcGePoint3d& p, const AcGeMatrix3d& m) const {
    AcGePoint3d q = p;
    q.transformBy(m);
    return {10 + (q.x - m_origin.x) * m_scale, 297.0 - 10 - (q.y - m_origin.y) * m_scale};
  }

  void Entity(const AcDbObjectId& id, const AcGeMatrix3d& m, int depth) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return;
    // Invisible entities and attributes (connection points, hidden marks) stay off the sheet.
    const AcDbAttribute* attribute = AcDbAttribute::cast(e);
    if (e->visibility() == AcDb::kInvisible || (attribute && attribute->isInvisible())) {
      e->close();
      return;
    }
    if (auto* line = AcDbLine::cast(e)) {
      Segment(line->startPoint(), line->endPoint(), m);
    } else if (auto* poly = AcDbPolyline::cast(e)) {
      PolylineSegments(*poly, [&](const AcGePoint3d& a, const AcGePoint3d& b) { Segment(a, b, m); });
    } else if (AcDbAttributeDefinition::cast(e)) {
      // A block's attribute definitions show in its references' attributes.
    } else if (auto* text = AcDbText::cast(e)) {
      draw2d::Font font;
      font.size = std::max(text->height() * m_scale, 0.5);
      const std::string utf8 = Utf8(CString(text->textString().c_str()));
      const draw2d::Point at = Map(text->isDefaultAlignment() ? text->position() : text->alignmentPoint(), m);
      const double degrees = text->rotation() * 180.0 / M_PI;
      const double w = Width(font, utf8);
      // Centred texts: the cell's middle on the point, along the text's direction.
      const double r = text->rotation();
      const double x = at.x - std::cos(r) * w / 2, y = at.y + std::sin(r) * w / 2;
      // An unturned text through the canvas's plain text, which draws the glyphs it learnt.
      if (degrees == 0.0)
        m_canvas.Text(font, draw2d::Color{}, x, y, utf8);
      else
        m_canvas.Text(font, draw2d::Color{}, x, y, utf8, degrees);
    } else if (auto* ref = AcDbBlockReference::cast(e)) {
      const AcDbObjectId record = ref->blockTableRecord();
      const AcGeMatrix3d inner = m * ref->blockTransform();
      // The reference's attributes stand in world coordinates already.
      const AcDbObjectIdArray attributes = ref->attributeIds();
      e->close();
      Space(record, inner, depth + 1);
      for (const AcDbObjectId& a : attributes) Entity(a, m, depth + 1);
      return;
    }
    e->close();
  }

  void Segment(const AcGePoint3d& a, const AcGePoint3d& b, const AcGeMatrix3d& m) {
    m_ends.push_back(Map(a, m));
    m_ends.push_back(Map(b, m));
    if (m_ends.size() >= 2 * kBatch) Flush();
  }

  static std::vector<AcDbObjectId> EntityIds(const AcDbObjectId& record) {
    std::vector<AcDbObjectId> ids;
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, record, AcDb::kForRead) != Acad::eOk) return ids;
    AcDbBlockTableRecordIterator* it = nullptr;
    if (block->newIterator(it) == Acad::eOk) {
      for (; !it->done(); it->step()) {
        AcDbObjectId id;
        if (it->getEntityId(id) == Acad::eOk) ids.push_back(id);
      }
      delete it;
    }
    block->close();
    return ids;
  }

  // What a block draws, in its order: its visible lines and polylines as segments in its own
  // coordinates, its other entities (texts, references) by id.
  struct Item {
    AcGePoint3d a, b;
    AcDbObjectId other;
  };
  const std::vector<Item>& Items(const AcDbObjectId& record) {
    const auto [found, added] = m_blocks.try_emplace(record);
    std::vector<Item>& items = found->second;
    if (!added) return items;
    for (const AcDbObjectId& id : EntityIds(record)) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
      if (e->visibility() == AcDb::kInvisible || AcDbAttributeDefinition::cast(e)) {
        // Invisible, or shown in the references' attributes.
      } else if (auto* line = AcDbLine::cast(e)) {
        items.push_back({line->startPoint(), line->endPoint(), AcDbObjectId()});
      } else if (auto* poly = AcDbPolyline::cast(e)) {
        PolylineSegments(*poly, [&](const AcGePoint3d& a, const AcGePoint3d& b) {
          items.push_back({a, b, AcDbObjectId()});
        });
      } else {
        items.push_back({AcGePoint3d(), AcGePoint3d(), id});
      }
      e->close();
    }
    return items;
  }

  // A light-weight polyline (a radiator's body): its straight segments, an arc segment (bulge =
  // tan of a quarter of its angle) as chords of at most 11.25 degrees.
  template <class Emit>
  static void PolylineSegments(const AcDbPolyline& poly, Emit emit) {
    const unsigned n = poly.numVerts();
    if (n < 2) return;
    const AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(poly.normal());
    auto world = [&](double x, double y) {
      AcGePoint3d p(x, y, poly.elevation());
      p.transformBy(toWorld);
      return p;
    };
    for (unsigned i = 0; i + 1 < n || (poly.isClosed() && i < n); ++i) {
      AcGePoint2d a, b;
      double bulge = 0;
      poly.getPointAt(i, a);
      poly.getPointAt((i + 1) % n, b);
      poly.getBulgeAt(i, bulge);
      if (std::fabs(bulge) < 1e-12) {
        emit(world(a.x, a.y), world(b.x, b.y));
        continue;
      }
      const double angle = 4 * std::atan(bulge), dx = b.x - a.x, dy = b.y - a.y;
      const double chord = std::hypot(dx, dy);
      if (chord == 0) continue;
      // The centre on the chord's normal, left of a to b for a positive bulge.
      const double radius = chord / (2 * std::sin(std::fabs(angle) / 2));
      const double toCentre = (bulge > 0 ? 1 : -1) * std::sqrt(std::max(radius * radius - chord * chord / 4, 0.0));
      const double sign = std::fabs(bulge) > 1 ? -1 : 1;  // beyond a half circle the centre lies on the other side
      const double cx = (a.x + b.x) / 2 - sign * toCentre * dy / chord,
                   cy = (a.y + b.y) / 2 + sign * toCentre * dx / chord;
      const double start = std::atan2(a.y - cy, a.x - cx);
      const int steps = std::max(1, int(std::ceil(std::fabs(angle) / (M_PI / 16))));
      AcGePoint3d from = world(a.x, a.y);
      for (int k = 1; k <= steps; ++k) {
        const double t = start + angle * k / steps;
        const AcGePoint3d to =
            k == steps ? world(b.x, b.y) : world(cx + radius * std::cos(t), cy + radius * std::sin(t));
        emit(from, to);
        from = to;
      }
    }
  }

  double Width(const draw2d::Font& font, const std::string& utf8) {
    std::string key(reinterpret_cast<const char*>(&font.size), sizeof font.size);
    key += utf8;
    const auto [it, added] = m_widths.try_emplace(std::move(key), 0.0);
    if (added) it->second = m_canvas.Measure(font, utf8).width;
    return it->second;
  }

  static constexpr size_t kBatch = 8192;  // segments a stroke
  draw2d::Canvas& m_canvas;
  double m_scale = 1.0;
  AcGePoint3d m_origin;
  std::vector<draw2d::Point> m_ends;
  std::unordered_map<std::string, double> m_widths;
  std::map<AcDbObjectId, std::vector<Item>> m_blocks;
};

CString WriteSheet(AcDbDatabase* db, const AcDbExtents& ext, const CString& path) {
  // One page of texts and hairlines: written without cairo's surface, and drawn again on it when
  // the page holds what that writer cannot write.
  for (const bool direct : {true, false}) {
    std::string why;
    auto canvas = draw2d::Canvas::Open(draw2d::Format::Pdf, Utf8(path), 420, 297, 25.4, &why);
    if (!canvas) return CString(afx::NarrowToWide(why).c_str());
    if (direct) canvas->SetDirectPages();
    SheetWriter sheet(*canvas);
    sheet.Fit(ext);
    sheet.Space(db->modelSpaceId(), AcGeMatrix3d(), 0);
    sheet.Flush();
    if (canvas->Finish()) return L"";
    if (!canvas->DirectRefused()) return CString(afx::NarrowToWide(canvas->Error()).c_str());
  }
  return L"";
}

CString WritePicture(AcDbDatabase* db, const CString& path) {
  const RECT rc{0, 0, 800, 600};
  std::unique_ptr<vxGsCtrl, void (*)(vxGsCtrl*)> ctrl(vxGsCtrl::createInstance(L"", 0, rc, nullptr, 0xFFFF),
                                                      vxGsCtrl::destroyInstance);
  ctrl->setModelHasChanged(db, false);
  ctrl->setViewpoint(-1, vxGsCtrl::kTop, false);
  ctrl->setViewStyle(-1, vxGsCtrl::kWireframe, false);
  if (!ctrl->applyViews()) return L"cannot draw the scheme drawing";
  errno = 0;
  if (!ctrl->createBMP(-1, path, 1600, 1200, false, 96, false)) return L"cannot write " + path + L": " + Reason(errno);
  return L"";
}

struct Run {
  CString input, out;
  ENetType net = NetNone;
  bool quiet = false;
  CString project;
};

// The title block's texts from the project data: a leaf of the text's own
// name first, else the project-data field that holds it.
CString SetProjectTexts(CSgDrawing& drawing, const CString& file) {
  if (file.IsEmpty()) return CString();
  if (CString error = CheckInputFile(file); !error.IsEmpty()) return error;
  std::unique_ptr<CNode> tree(TreeItems::ReadFromFile(file, 1));
  if (!tree) return L"cannot read the project data " + file + L": " + TreeItems::GetLastError();
  const wchar_t* const fields[][2] = {{L"PROJEKT", L"PR_1"},    {L"GEWERK", L"PR_2"},
                                      {L"FIRMA", L"PL_1"},      {L"GEZ_NAME", L"PR_SB"},
                                      {L"GEZ_DAT", L"GEZ_DAT"}, {L"BEMERKUNGEN", L"PR_VORBEM"}};
  for (const auto& f : fields) {
    CLeaf* leaf = tree->FindLeaf(f[0]);
    if (!leaf) leaf = tree->FindLeaf(f[1]);
    if (leaf) drawing.SetDrawingText(f[0], leaf->GetOnlyValue());
  }
  return CString();
}

// The drinking-water module's host beside a drinking-water scheme: the run asks the module for
// its standard and hands it the scheme's usage units, which it keeps in the drawing.
class PotableSchemeHost : public COrNetModuleExports {
 public:
  void notifySchemeChanged() override {}
  void selectProjectElement(int) override {}
  void getProjectPath(CString& path) override { path.Empty(); }
};

// Starts the host with the drinking-water module and the CAD bridge on the working drawing and
// links the module for the scheme's run; a warning and a run without it when it does not start.
class PotableSchemeLink {
 public:
  PotableSchemeLink() {
    CString why;
    AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
    if (!HostBridgeInterface::initHostBridge(true, CString()))
      why = L"the CAD host does not start";
    else if (why = LoadPotableModule(); why.IsEmpty() && (why = LoadCadBridge()).IsEmpty()) {
      // The module starts on the scheme's drawing.
      acdbHostApplicationServices()->setWorkingDatabase(working);
      if (CADWrapper* cad = CadInterface::Get())
        why = StartPotableModule(*cad);
      else
        why = L"the CAD bridge did not register its wrapper";
    }
    if (why.IsEmpty() && !m_host.LinkPublishedNetModule(NetSanitary)) why = L"the module published no module object";
    if (!why.IsEmpty()) {
      Warn(L"drawn without the drinking-water module (" + why + L"): the usage units stay in the scheme");
      return;
    }
    CKdUiModule::GetImplPtr()->SetHostModule(&m_host, NetSanitary);
    m_linked = true;
  }
  ~PotableSchemeLink() {
    if (m_linked) CKdUiModule::GetImplPtr()->SetHostModule(nullptr, NetSanitary);
  }
  bool Linked() const { return m_linked; }
  PotableSchemeLink(const PotableSchemeLink&) = delete;
  PotableSchemeLink& operator=(const PotableSchemeLink&) = delete;

 private:
  PotableSchemeHost m_host;
  bool m_linked = false;
  HostSession m_session;
};

int Scheme(const Run& run, OutputStage& stage) {
  const bool fromDrawing = EndsWith(run.input, L".dxf");
  std::unique_ptr<AcDbDatabase> db = std::make_unique<AcDbDatabase>(!fromDrawing, true);
  if (fromDrawing) {
    AcDbDxfReadReport report;
    if (db->dxfIn(run.input, &report) != Acad::eOk) return Fail(DxfReadFailure(run.input, report));
    WarnOfReadNotes(run.input, report);
  }
  AcDbDatabase* previous = acdbHostApplicationServices()->workingDatabase();
  acdbHostApplicationServices()->setWorkingDatabase(db.get());
  struct Restore {
    AcDbDatabase* db;
    ~Restore() { acdbHostApplicationServices()->setWorkingDatabase(db); }
  } restore{previous};

  CSgMemoryRecords records;
  CSgFiler scheme;
  scheme.SetOrImplPtr(&records);
  const CString error = fromDrawing ? ReadFromDrawing(scheme, run.net) : ReadSchemeFile(scheme, run.input, run.net);
  if (!error.IsEmpty() && SgFilerLastErrorIsNumber()) {
    // A number of the scheme refused: named in the report, nothing drawn.
    CStringArray lines;
    lines.Add(error);
    vxStrUtil::writeStringlistToFile(lines, stage.File(L"errlog.txt"), 1200);
    Warn(L"refused: " + error);
    return 3;
  }
  if (!error.IsEmpty()) return Fail(error);
  Say(L"Schema gelesen");
  // The drawing's storeys are what its scheme's storeys were drawn with.
  if (fromDrawing) TakeStoreyRecords(scheme);
  RegisterGeneratorPage(scheme);
  // A fresh scheme drawing in millimetres, or the drawing's own settings.
  InitSchemeDrawing();
  CSgDrawing* drawing = scheme.GetDrawing();
  if (!drawing) return Fail(L"the scheme has no net type");
  tSchemeDrawParams params;
  // Quiet: no title block (the batch driver answers any message box).
  params.Mode = run.quiet ? 1 : 0;
  if (CString error = SetProjectTexts(*drawing, run.project); !error.IsEmpty()) return Fail(error);
  // The symbol labels as the generator dialog asks for them.
  params.DrawLabels = scheme.GetNetType() == NetHeating ? scheme.Settings.DrawSymbolLabels != 0 : 0;
  if (!drawing->Draw(params)) {
    if (drawing->LastStop() == 2) {
      CStringArray lines;
      lines.Add(drawing->LastError());
      vxStrUtil::writeStringlistToFile(lines, stage.File(L"errlog.txt"), 1200);
      Warn(L"refused: " + drawing->LastError());
      return 3;
    }
    return Fail(drawing->LastError());
  }
  for (const CString& problem : drawing->Problems()) Warn(problem);
  Say(L"Schema gezeichnet");
  // The drinking-water module, started on the drawn scheme (its start reloads what the run draws
  // with), takes the usage units with their drawn objects and keeps them in the drawing.
  std::unique_ptr<PotableSchemeLink> potable;
  if (scheme.GetNetType() == NetSanitary) potable = std::make_unique<PotableSchemeLink>();
  if (potable && potable->Linked()) drawing->PublishUsageUnits();
  // The drawing keeps its scheme, so that a later run draws it again in place.
  CString text;
  if (scheme.WriteToString(text)) VEXAROVARS().make_set(GetSchemeDefinitionKey(scheme.GetNetType()), text, 0);

  const CString dxf = stage.File((BaseName(run.input) + L"_Strangschema.dxf").GetString());
  std::wstring why;
  errno = 0;
  if (db->dxfOut(dxf, &why) != Acad::eOk)
    return Fail(L"cannot write " + dxf + L": " + (why.empty() ? Reason(errno) : CString(why.c_str())));
  Say(L"Zeichnung: " + dxf);
  CString failed = WritePicture(db.get(), stage.File(L"Strangschema.png"));
  if (failed.IsEmpty()) Say(L"Bild: " + stage.File(L"Strangschema.png"));
  // The sheet with its title block and frame, else the drawn scheme.
  AcDbExtents sheetExtents = drawing->m_drawnExtents;
  if (!drawing->m_titleBlockId.isNull()) sheetExtents.addExt(drawing->m_extents.extents);
  if (failed.IsEmpty() && (failed = WriteSheet(db.get(), sheetExtents, stage.File(L"Strangschema.pdf"))).IsEmpty())
    Say(L"Blatt: " + stage.File(L"Strangschema.pdf"));
  errno = 0;
  if (failed.IsEmpty() && !WriteListing(scheme, stage.File(L"Strangschema.txt")))
    failed = L"cannot write " + stage.File(L"Strangschema.txt") + L": " + Reason(errno);
  if (!failed.IsEmpty()) return Fail(failed);
  return 0;
}

}  // namespace

namespace {

// The block references in a block (all of them when `names` is empty, else those of the named blocks).
std::vector<AcDbObjectId> ReferencesOf(AcDbDatabase* db, const AcDbObjectId& owner, const std::vector<CString>& names) {
  std::vector<AcDbObjectId> found;
  AcDbBlockTableRecord* space = nullptr;
  if (!db || owner.isNull() || acdbOpenObject(space, owner, AcDb::kForRead) != Acad::eOk) return found;
  AcDbBlockTableRecordIterator* it = nullptr;
  if (space->newIterator(it) == Acad::eOk) {
    for (; !it->done(); it->step()) {
      AcDbEntity* e = nullptr;
      if (it->getEntity(e, AcDb::kForRead) != Acad::eOk) continue;
      if (auto* ref = AcDbBlockReference::cast(e)) {
        AcDbBlockTableRecord* block = nullptr;
        if (acdbOpenObject(block, ref->blockTableRecord(), AcDb::kForRead) == Acad::eOk) {
          const CString name(block->getName().c_str());
          if (names.empty() ||
              std::any_of(names.begin(), names.end(), [&](const CString& n) { return n.CompareNoCase(name) == 0; }))
            found.push_back(e->objectId());
          block->close();
        }
      }
      e->close();
    }
    delete it;
  }
  space->close();
  return found;
}

// The tags of a block's attribute definitions, upper case.
std::set<std::wstring> AttributeTags(const AcDbObjectId& blockId) {
  std::set<std::wstring> tags;
  AcDbBlockTableRecord* block = nullptr;
  if (blockId.isNull() || acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk) return tags;
  AcDbBlockTableRecordIterator* it = nullptr;
  if (block->newIterator(it) == Acad::eOk) {
    for (; !it->done(); it->step()) {
      AcDbEntity* e = nullptr;
      if (it->getEntity(e, AcDb::kForRead) != Acad::eOk) continue;
      if (auto* def = AcDbAttributeDefinition::cast(e)) {
        CString tag(def->tag().c_str());
        tag.MakeUpper();
        tags.insert(tag.GetString());
      }
      e->close();
    }
    delete it;
  }
  block->close();
  return tags;
}

}  // namespace

void RegisterSchemeGeneratorPage(const CSgFiler& scheme) { RegisterGeneratorPage(scheme); }

bool ReadHeatingSchemeHandOver(HeatingSchemeHandOver& out) {
  out = HeatingSchemeHandOver();
  CString text;
  if (!VEXAROVARS().get(GetSchemeDefinitionKey(NetHeating), text, 0) || text.IsEmpty()) return false;
  CSgMemoryRecords records;
  CSgFiler scheme;
  scheme.SetOrImplPtr(&records);
  if (!scheme.ReadFromString(text, NetHeating)) {
    out.problem = L"the drawing's heating scheme cannot be read: " + SgFilerLastError();
    return true;
  }
  out.catalogueKey = scheme.Settings.CatId;
  out.catalogueText = scheme.Settings.CatManufacturer;
  out.settings = scheme.Settings.ModuleConfig;
  // The heat source: a boiler plant, else a gas heater; its riser's temperatures.
  tSymbolPos pos;
  if (!scheme.FindSymbolOfType(SymHeatGenerator, pos) && !scheme.FindSymbolOfType(SymGasWaterHeater, pos)) {
    out.problem = L"the heating scheme has no heat generator";
    return true;
  }
  const tSymbol& source = scheme.GetSymbol(pos);
  // The riser temperatures are the scheme's own values, which only a whole scheme text holds.
  if (std::unique_ptr<CNode> root(TreeItems::ReadFromString(text, 1)); root) {
    const CNode* riser = root->FindChild(L"StrangData");
    for (int i = 0; riser && i < pos.StrangInd; ++i) riser = root->FindChild(L"StrangData", riser);
    const CLeaf* supply = riser ? riser->FindLeaf(L"VLTemp") : nullptr;
    const CLeaf* ret = riser ? riser->FindLeaf(L"RLTemp") : nullptr;
    if (supply) supply->GetFirstValue(out.supply);
    if (ret) ret->GetFirstValue(out.returnTemperature);
  }
  // Its drawn element: the one reference of its block in the model space; a generator drawn in its
  // parts is the part that carries the symbol's own flow and return points.
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  std::vector<AcDbObjectId> found = ReferencesOf(db, db ? db->modelSpaceId() : AcDbObjectId(), {source.BlockName});
  if (found.empty() && db) {
    AcDbBlockTable* table = nullptr;
    AcDbObjectId symbolId;
    if (db->getBlockTable(table, AcDb::kForRead) == Acad::eOk) {
      table->getAt(source.BlockName.GetString(), symbolId);
      table->close();
    }
    const std::set<std::wstring> points = AttributeTags(symbolId);
    std::vector<CString> parts;
    for (const AcDbObjectId& part : ReferencesOf(db, symbolId, {})) {
      AcDbBlockReference* ref = nullptr;
      if (acdbOpenObject(ref, part, AcDb::kForRead) != Acad::eOk) continue;
      const AcDbObjectId block = ref->blockTableRecord();
      ref->close();
      const std::set<std::wstring> carried = AttributeTags(block);
      if (points.empty() || !std::includes(carried.begin(), carried.end(), points.begin(), points.end())) continue;
      AcDbBlockTableRecord* record = nullptr;
      if (acdbOpenObject(record, block, AcDb::kForRead) == Acad::eOk) {
        parts.push_back(CString(record->getName().c_str()));
        record->close();
      }
    }
    if (!parts.empty()) found = ReferencesOf(db, db->modelSpaceId(), parts);
  }
  if (found.size() == 1)
    out.generator = handleStringFromObjId(found[0]);
  else
    out.problem.Format(L"the heat generator \"%s\" is drawn %d times, not once", source.BlockName.GetString(),
                       int(found.size()));
  return true;
}

int RunSchemeCommand(int argc, char** argv) {
  for (int i = 2; i < argc; ++i)
    if (std::strcmp(argv[i], "--workflow") == 0) return RunProjectSchemeCommand(argc, argv);
  Run run;
  std::vector<std::string> args;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--net") {
      if (++i >= argc) {
        std::fprintf(stderr, "vxbatch: --net takes heating, potable, gas or sewerage\n");
        return 2;
      }
      const std::string v = argv[i];
      run.net = v == "heating"    ? NetHeating
                : v == "potable"  ? NetSanitary
                : v == "gas"      ? NetGas
                : v == "sewerage" ? NetSewerage
                                  : NetNone;
      if (run.net == NetNone) {
        std::fprintf(stderr, "vxbatch: --net takes heating, potable, gas or sewerage, not %s\n", argv[i]);
        return 2;
      }
      continue;
    }
    if (arg == "--quiet") {
      run.quiet = true;
      continue;
    }
    if (arg == "--project") {
      if (++i >= argc) {
        std::fprintf(stderr, "vxbatch: --project takes a project-data file (.tree)\n");
        return 2;
      }
      run.project = CString(afx::NarrowToWide(argv[i]).c_str());
      continue;
    }
    if (arg.size() > 1 && arg[0] == '-') {
      std::fprintf(stderr, "vxbatch: unknown option of scheme: %s\n", arg.c_str());
      return 2;
    }
    args.push_back(arg);
  }
  if (args.size() != 2) {
    std::fprintf(stderr, "vxbatch: scheme takes a .scheme file or a drawing and an output folder\n");
    return 2;
  }
  run.input = CString(afx::NarrowToWide(args[0].c_str()).c_str());
  run.out = CString(afx::NarrowToWide(args[1].c_str()).c_str());
  CString error = CheckInputAndOutput(run.input, run.out);
  if (error.IsEmpty()) error = EndsWith(run.input, L".dxf") ? CheckDrawingFile(run.input) : CheckInputFile(run.input);
  if (!error.IsEmpty()) return Fail(error);
  OutputStage stage;
  error = stage.Begin(run.out);
  if (!error.IsEmpty()) return Fail(error);
  RemoveStageOnStopSignal(stage);
  g_shown = {stage.Folder(), run.out};
  const int drawn = Scheme(run, stage);
  g_shown = {};
  const int rc = ShowRefused(drawn);
  if (rc == 1) return Fail(L"nothing written into " + run.out);
  error = stage.Commit();
  if (!error.IsEmpty()) return Fail(error + L"; nothing written into " + run.out);
  Say(drawn == 0 ? L"fertig: " + run.out : L"abgelehnt, Meldung in " + run.out + L"/errlog.txt");
  return rc;
}

}  // namespace vxbatch
