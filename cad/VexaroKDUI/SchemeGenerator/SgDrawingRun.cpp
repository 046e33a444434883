// The drawing object of a riser scheme and its run: preparation, the erase
// of an earlier run, storey records, pipe layers, storey levels.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "KdNetTrinkw.h"
#include "KdUiLibrary.h"
#include "SgDrawingSanitary.h"
#include "VexaroKDUI/KdUiModule.h"
#include "VexaroKDUI/App.h"
#include "VexaroKDUI/HkRadiator.h"
#include "VexaroKDUI/MediaKeyTable.h"
#include "VexaroKDUI/SgChains.h"
#include "VexaroKDUI/SgDrawing.h"
#include "VexaroKDUI/SgFiler.h"
#include "VexaroKDUI/StoreySection.h"
#include "afx/exception.h"
#include "arx/dbtrans.h"
#include "base3d/framework/FrameworkHelpers.h"
#include "base3d/framework/vxLayerPartManagers.h"
#include "cadcommon/Blocks.h"
#include "corebase/BetaCode.h"
#include "cadcommon/Entities.h"
#include "cadcommon/VexaroVars.h"
#include "netcommon/LayerPartDefines.h"

using namespace SG;

// The drinking-water module is called through its virtual operations only.
#define KDUI_CALLS_NET_MODULE __attribute__((no_sanitize("vptr")))

namespace {

// The key goes into variable and application names: for heating, PrepareSections builds
// HZ_LABEL_TS_TOLER and VX_HZ_BT, and MarkApplication builds VX_HZ_SCHEMA. Changing a key would
// cut the link to marks already stored in drawings, because EraseDrawing finds earlier entities by
// that name.
const wchar_t* NetKey(ENetType net) {
  switch (net) {
    case NetSanitary: return L"TW";
    case NetHeating: return L"HZ";
    case NetGas: return L"GAS";
    case NetSewerage: return L"AW";
    default: return L"";
  }
}

// An entity that cannot be opened counts as one without data. xData hands over a list the caller
// has to release, which is why it is freed here even though only its presence matters.
bool HasXDataOf(const AcDbObjectId& id, const CString& app) {
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return false;
  resbuf* rb = e->xData(app);
  e->close();
  const bool has = rb != nullptr;
  if (rb) acutRelRb(rb);
  return has;
}

}  // namespace

BOOL CSgDrawing::HasXData(const AcDbObjectId& id, const wchar_t* application) {
  return HasXDataOf(id, CString(application)) ? TRUE : FALSE;
}

// Extends each section from its main line to the full run of lines, folds sections that turn out
// to be the same pipe into one, cuts runs at split lines, then writes the component values and the
// label data. The pipes and fittings have to be in the drawing by then, since their lines are read
// back from it.
void CSgDrawing::PrepareSections() {
  const double u = m_drawingUnit;
  // The index the riser levels built holds still, unless a reducer was inserted since.
  if (m_pMediaKeys && !m_lineIndexCurrent) m_pMediaKeys->RebuildLineIndex();
  // The flag holds for a single call: a later call rebuilds the index unless the flag has been set
  // anew.
  m_lineIndexCurrent = false;
  // Maps each line to the index of the section that owns it. A later section whose main line is
  // already in here lies on a pipe that was handled before.
  std::map<AcDbObjectId, int> owner;
  for (int i = 0; i < int(m_sections.size()); ++i) {
    tSection& section = m_sections[size_t(i)];
    const auto known = owner.find(section.MainLine);
    if (!section.MainLine.isNull() && known != owner.end()) {
      // The same pipe as an earlier section: one section with both bends.
      m_sections[size_t(known->second)].MergeMaterial(section, true);
      // The slot is emptied rather than removed, because the indexes stored in owner and the loop
      // counter refer to positions in m_sections. The pipe type is kept, as the last loop still
      // passes this entry to WritePipeLabelData.
      tSection empty;
      empty.PipeType = section.PipeType;
      section = empty;
      continue;
    }
    // A section that cannot grow stays in the list, but its lines are not entered in owner, so no
    // later section is merged into it.
    if (!m_pMediaKeys || !m_pMediaKeys->GrowSection(section)) continue;
    AcDbObjectIdArray& lines = section.LineIds;
    for (auto split = m_splitLineIds.begin(); split != m_splitLineIds.end(); ++split) {
      const auto at = std::find(lines.begin(), lines.end(), *split);
      if (at == lines.end()) continue;
      const long k = long(at - lines.begin()), count = long(lines.size());
      const auto main = std::find(lines.begin(), lines.end(), section.MainLine);
      if (k > 0 && k < count - 1 && main != lines.end()) {
        if (main - lines.begin() < k)
          lines.erase(lines.begin() + k, lines.end());
        else
          lines.erase(lines.begin(), lines.begin() + k);
      }
      // A split line is used up by the first section that contains it, even if it lies at an end
      // and cuts nothing. The loop has to stop here, since the erased iterator must not be
      // advanced; a section is thus cut once at most.
      m_splitLineIds.erase(split);
      break;
    }
    // Lines are entered after the cut, so those cut off remain free for a later section. emplace
    // keeps an existing entry, which leaves a line with its first owner.
    for (const AcDbObjectId& id : lines) owner.emplace(id, i);
  }
  if (BetaCode::Check(L"BrowtackeMullifen")) ColourSections();
  const ENetType net = m_pFiler ? m_pFiler->GetNetType() : NetNone;
  CString name;
  name.Format(L"%s_LABEL_TS_TOLER", NetKey(net));
  // The tolerance is stored in metres and converted to drawing units: the default 0.2 becomes 200
  // at a unit of 1.
  const double tol = VEXAROVARS().getDouble(name, VST_ANY, 0.2) * 1000.0 * u;
  CString component;
  component.Format(L"VX_%s_BT", NetKey(net));
  // A stub carried the minimal length of a symbol's own lines; as the
  // connection pipe it now is, it counts as long as it is drawn.
  for (const auto& [pipeType, id] : m_stubPipes) {
    tLineSeg seg;
    // Only stubs that already carry component data are rewritten. The length is stored in metres:
    // 150 drawing units at a unit of 1 give 0.15.
    if (HasXDataOf(id, component) && seg.Read(id))
      WriteComponentValueData(pipeType, seg.Length() * m_metresPerUnit, id);
  }
  for (const tSection& section : m_sections) {
    if (section.LineIds.size() > 1) {
      // A line that cannot be read does not count as short, so it gets no minimal value.
      const auto isShort = [tol](const AcDbObjectId& id) {
        tLineSeg seg;
        return seg.Read(id) && seg.start.distanceTo(seg.end) < tol;
      };
      const bool anyShort = std::any_of(section.LineIds.begin(), section.LineIds.end(), isShort);
      // The minimal value is written only if some line of the section has component data already.
      // Short lines with data of their own are left alone, which also preserves the stub lengths
      // written above.
      const bool labelled = anyShort && std::any_of(section.LineIds.begin(), section.LineIds.end(),
                                                    [&](const AcDbObjectId& id) { return HasXDataOf(id, component); });
      if (labelled)
        for (const AcDbObjectId& id : section.LineIds)
          if (isShort(id) && !HasXDataOf(id, component)) WriteMinimalComponentValue(section.PipeType, id);
    }
    WritePipeLabelData(section);
  }
}

// Collects the ids first and closes the model space again, so that callers can erase or modify
// entities while walking the list. If the model space cannot be opened, the list is empty.
AcDbObjectIdArray ModelSpaceIds(AcDbDatabase* db) {
  AcDbObjectIdArray ids;
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return ids;
  AcDbBlockTableRecordIterator* it = nullptr;
  if (ms->newIterator(it) == Acad::eOk) {
    for (; !it->done(); it->step()) {
      AcDbObjectId id;
      if (it->getEntityId(id) == Acad::eOk) ids.push_back(id);
    }
    // newIterator passes ownership of the iterator to the caller.
    delete it;
  }
  ms->close();
  return ids;
}

// --- the drawing object

CSgDrawing* CSgDrawing::Create(CSgFiler* filer) {
  // Returns null for a missing filer and for a net type without a drawing class, so callers have
  // to test the result. Init runs only once the derived object is fully constructed.
  if (!filer) return nullptr;
  CSgDrawing* drawing = nullptr;
  switch (filer->GetNetType()) {
    case NetSanitary: drawing = new CSgDrawingSanitary(filer); break;
    case NetHeating: drawing = new CSgDrawingHeating(filer); break;
    case NetGas: drawing = new CSgDrawingGas(filer); break;
    case NetSewerage: drawing = new CSgDrawingSewerage(filer); break;
    default: return nullptr;
  }
  drawing->Init();
  return drawing;
}

CSgDrawing::CSgDrawing(CSgFiler* filer) : m_pMediaKeys(GetMediaKeyTable()), m_pFiler(filer) {}

CSgDrawing::~CSgDrawing() { ForgetCurrent(this); }

BOOL CSgDrawing::IsPlacementAllowed(const tSymbol*, int) { return TRUE; }

void CSgDrawing::Init() {
  InitPipeTypes();
  // The property table of the net type's generator page (loaded on first use).
  GetSymbolProps(m_pFiler->GetNetType(), tSymbol());
}

// Both sanitary lists hold the same three types; only the order of 16 and 32 differs. A net type
// not listed here ends up with an empty list.
void CSgDrawing::InitPipeTypes() {
  m_pipeTypes.clear();
  switch (m_pFiler->GetNetType()) {
    case NetSanitary: {
      const bool own =
          m_pFiler->IsTessaplanSmart() || m_pFiler->EditionName.Left(6) == L"Vexaro" || m_pFiler->EditionName.IsEmpty();
      m_pipeTypes = own ? std::vector<int>{16, 32, 8} : std::vector<int>{32, 16, 8};
      break;
    }
    case NetHeating: m_pipeTypes = {1, 2}; break;
    case NetGas: m_pipeTypes = {8192}; break;
    case NetSewerage: m_pipeTypes = {128}; break;
    default: break;
  }
}

// Drops what a run has gathered. m_madeStoreyKeys is deliberately absent from the list:
// SyncStoreyRecords needs the keys of earlier runs to tell its own storey records from those of
// the drawing.
void CSgDrawing::ClearRunData() {
  m_problems.clear();
  for (tRoutingState& r : m_routing) r = tRoutingState();
  m_pFiler->ClearDrawingState();
  m_extents.Reset();
  m_usedStrangs.clear();
  m_sections.clear();
  m_fittingIds.clear();
  m_splitLineIds.clear();
  m_lineIndexCurrent = false;
  m_stubPipes.clear();
  m_pageLines.clear();
  m_titleBlockId = AcDbObjectId();
  m_textLayerId = AcDbObjectId();
  m_drawnExtents = AcDbExtents();
  m_pipeRunIndex.clear();
  m_objectIndex2.clear();
  m_objectIndex3.clear();
  m_pipeRuns.clear();
  m_chains.clear();
  m_allSymbols.clear();
  m_pipeRunStarts.clear();
  for (auto& list : m_chainsByPipeType) list.clear();
}

// The list is built on first use and then reused until a refresh or ClearRunData. The reference
// points to the member itself, so its content changes with the next rebuild.
const std::vector<tSymbol*>& CSgDrawing::GetAllSymbols(BOOL refresh) {
  if (m_allSymbols.empty() || refresh) m_pFiler->BuildDrawingLinks(m_allSymbols);
  return m_allSymbols;
}

// Needs m_allSymbols to be filled. The result is ascending and free of duplicates: symbols on
// risers 2, 0 and 2 give 0 and 2. An index outside the scheme throws instead of reaching past the
// end of the array.
void CSgDrawing::CollectUsedStrangs() {
  const int risers = m_pFiler->GetStrangCount();
  std::vector<bool> used(size_t(std::max(risers, 0)), false);
  for (const tSymbol* symbol : m_allSymbols) {
    const int r = symbol->Draw.Pos.StrangInd;
    if (r < 0 || r >= risers) AfxThrowInvalidArgException();
    used[size_t(r)] = true;
  }
  m_usedStrangs.clear();
  for (int r = 0; r < risers; ++r)
    if (used[size_t(r)]) m_usedStrangs.push_back(r);
}

void CSgDrawing::LinkStrangParts() {
  // The document links every riser's storey parts while it collects the
  // symbols (BuildDrawingLinks).
  GetAllSymbols(TRUE);
}

BOOL CSgDrawing::BeginDrawPipes() {
  if (m_usedStrangs.empty()) return FALSE;
  if (m_pMediaKeys) m_pMediaKeys->Refresh();
  return TRUE;
}

// An empty value is ignored, so a text set earlier under the same key stays; a non-empty one
// replaces it.
void CSgDrawing::SetDrawingText(const wchar_t* key, const CString& value) {
  if (!key || value.IsEmpty()) return;
  m_drawingTexts[CString(key)] = value;
}

// --- preparation

CString CSgDrawing::MarkApplication(ENetType net) { return CString(L"VX_") + NetKey(net) + L"_SCHEMA"; }

// Checks the counts and the unit before Reset, so a refused call does not get as far as discarding
// the previous run. The steps after that depend on each other: the symbols are collected before
// the used risers, and the unit is set before the lengths derived from it.
BOOL CSgDrawing::PrepareDrawing() {
  m_storeyCount = m_pFiler->GetStoreyCount();
  if (m_storeyCount <= 0 || m_pFiler->GetStrangCount() <= 0) {
    m_lastError = kdui::Tr(L"Das Schema hat keine Geschosse oder keine Stränge.");
    return FALSE;
  }
  VEXAROVARS vars;
  double u = 1.0;
  vars.get(L"ZEICHNUNGSEINHEIT", u, VST_ANY);
  // The negated comparison also rejects NaN, which a test for u <= 0 would let through; isfinite
  // rejects infinity.
  if (!(u > 0.0) || !std::isfinite(u)) {
    // Every length is a multiple of the unit: a unit of 0 would divide by zero.
    m_lastError.Format(kdui::Tr(L"Die Zeichnungseinheit %g ist ungültig.").GetString(), u);
    return FALSE;
  }
  Reset();
  // What a routing of an earlier run or another drawing indexed is no
  // longer there to be found.
  m_buildPos = tStrangPos();
  if (m_pMediaKeys) {
    m_pMediaKeys->RefreshSettings();
    m_pMediaKeys->ClearIndexes();
  }
  GetAllSymbols(TRUE);
  CollectUsedStrangs();
  m_drawingUnit = u;
  m_unitScale = AcGeScale3d(u);
  m_symbolScale = AcGeScale3d(50 * u);
  m_halfSymbolScale = AcGeScale3d(25 * u);
  // One drawing unit in metres: 0.001 at a unit of 1, and 1 at a unit of 0.001. Dividing metres by
  // this value gives drawing units, as for the symbol distance below, where 0.3 becomes 300 at a
  // unit of 1.
  m_metresPerUnit = 0.001 / u;
  m_tol.setEqualPoint(0.1 * u);
  m_tol.setEqualVector(0.0017453292519943296);
  m_baseStep = 100 * u;
  m_symbolDist = m_pFiler->Settings.SymbolDist / m_metresPerUnit;
  m_symbolFolder = kdui::App().Get(6) + L"Symbol Toolbars\\" + m_pFiler->GetNetFolderName() + L"\\Symbols\\";
  m_labelFolder = kdui::App().Get(7) + L"Labels\\";
  m_fittingFolder = kdui::App().Get(6) + L"Fittings\\";
  m_sections.clear();
  m_sections.reserve(200);
  m_extentsVarName = GetSchemeExtentsKey(m_pFiler->GetNetType());
  const double labelHeight = vars.getDouble(L"RN_LABEL_TEXTHEIGHT", VST_DRAWING, 2.5);
  // At a unit of 1 the default text height of 2.5 gives a scale of 125.
  m_labelScale = AcGeScale3d(50 * u * labelHeight);
  LinkStrangParts();
  ResetMeasureCache();
  vars.make_set(L"MASSSTAB", 50.0, VST_DRAWING);
  return TRUE;
}

// Matches the drawing's storey records to the scheme by number. With 3 storeys and 5 records,
// numbers 0 to 2 are updated or created, and 3 and 4 are removed if an earlier run made them. A
// record that exists but cannot be opened is neither updated nor replaced.
void CSgDrawing::SyncStoreyRecords() {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  vxGeschossManager* manager = vxGeschossManager::instance();
  const int n = m_pFiler->GetStoreyCount(), c = manager->getCount(db);
  // Surplus records are only noted here and removed after the loop, when they are closed again and
  // the numbering is no longer being walked.
  std::vector<CString> surplus;
  for (int i = 0; i < std::max(n, c); ++i) {
    const AcDbObjectId id = manager->getAtNummer(i, db);
    vxGeschossRecord* rec = nullptr;
    if (!id.isNull() && acdbOpenObject(rec, id, AcDb::kForWrite) == Acad::eOk) {
      if (i < n) {
        const tStorey& storey = m_pFiler->GetStorey(i);
        // Empty scheme texts do not overwrite what the record holds, whereas the heights are
        // always taken over.
        if (!storey.LayerKey.IsEmpty()) rec->setLayerkuerzel(storey.LayerKey);
        if (!storey.Name.IsEmpty()) rec->setBezeichnung(storey.Name);
        if (rec->getFlag() == 0) rec->setFlag(1);
        rec->setHoehe(storey.Height);
        rec->setBodenaufbau(storey.Bodenaufbau);
        rec->setAbhangdecke(storey.Abhangdecke);
        rec->setDeckendicke(storey.Deckendicke);
      } else if (m_madeStoreyKeys.count(rec->getDictkuerzel())) {
        // Only records an earlier run made go again; the drawing's own stay.
        surplus.push_back(rec->getDictkuerzel());
      }
      rec->close();
    } else if (id.isNull() && i < n) {
      const tStorey& storey = m_pFiler->GetStorey(i);
      CString key = storey.LayerKey;
      key.Replace(L' ', L'_');
      // A key needs at least two characters and must not be in use. For storey 2 with the layer
      // key E, the loop tries 00_02, then 01_02, and so on until a key is free.
      for (int k = 0; key.GetLength() < 2 || !manager->getAtDictkuerzel(key, db).isNull(); ++k)
        key.Format(L"%.2d_%.2d", k, i);
      auto* made = new vxGeschossRecord();
      made->setLayerkuerzel(storey.LayerKey);
      made->setBezeichnung(storey.Name);
      made->setFlag(1);
      made->setFlag2(1);
      made->setHoehe(storey.Height);
      made->setBodenaufbau(storey.Bodenaufbau);
      made->setAbhangdecke(storey.Abhangdecke);
      made->setDeckendicke(storey.Deckendicke);
      // Only keys that were really appended are remembered, because being in this set is what
      // permits a later run to remove a record.
      if (manager->appendRec(key, made, i, db) == Acad::eOk) m_madeStoreyKeys.insert(key);
    }
  }
  for (const CString& key : surplus) {
    manager->remove(key, db);
    m_madeStoreyKeys.erase(key);
  }
}

BOOL CSgDrawing::SetLinesErased(BOOL erase) {
  if (m_pageLines.empty()) return !erase;
  BOOL result = FALSE;
  for (const tLineSeg& line : m_pageLines) {
    AcDbEntity* e = nullptr;
    // Restoring needs the last argument to be true, since an erased object can be opened only when
    // erased ones are asked for.
    if (acdbOpenObject(e, line.id, AcDb::kForWrite, !erase) != Acad::eOk) continue;
    result = e->erase(erase ? true : false) == Acad::eOk;
    e->close();
  }
  return result;
}

// --- the run

int CSgDrawing::EraseDrawing() {
  // Entities are recognised by the mark Draw attaches at the end of a run, so unmarked content
  // stays. The stored extents are emptied as well, so that they no longer describe a scheme that
  // is gone.
  const CString mark = MarkApplication(m_pFiler->GetNetType());
  AcDbObjectIdArray marked;
  if (AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase())
    for (const AcDbObjectId& id : ModelSpaceIds(db))
      if (HasXDataOf(id, mark)) marked.push_back(id);
  ElementeLoeschen(marked);
  m_extents.extents = AcDbExtents();
  m_extents.text.Empty();
  StoreSchemeExtents(m_pFiler->GetNetType(), m_extents);
  return 1;
}

// The loop relies on the net types forming an unbroken range from NetSanitary to NetSewerage.
// Stored extents that can be loaded count as a drawn scheme.
BOOL IsOtherNetSchemeDrawn(ENetType net) {
  for (int other = NetSanitary; other <= NetSewerage; ++other) {
    if (other == net) continue;
    tSchemeExtents probe;
    probe.SetName(GetSchemeExtentsKey(ENetType(other)));
    if (probe.Load()) return TRUE;
  }
  return FALSE;
}

// Runs preparation, symbol check and drawing, and returns 1 on success and 0 otherwise. m_lastStop
// tells where it ended: 1 in preparation, 2 in the symbol check, 3 while drawing, 0 when complete.
// Changes to the drawing start only after the check and run inside one transaction, so a failure
// can be rolled back as a whole.
int CSgDrawing::Draw(const tSchemeDrawParams& params) {
  CScopeTimer timer("Draw");
  m_lastError.Empty();
  m_lastStop = 1;
  m_symbolLayers.clear();
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db) {
    m_lastError = kdui::Tr(L"Keine Zeichnung geöffnet.");
    return 0;
  }
  if (!Prepare()) {
    if (m_lastError.IsEmpty()) m_lastError = kdui::Tr(L"Das Schema hat keine Geschosse oder keine Stränge.");
    return 0;
  }
  CString message;
  tSymbolPos errorPos;
  if (!CheckSymbols(message, errorPos)) {
    m_errorPos = errorPos;
    m_lastError = message.IsEmpty() ? kdui::Tr(L"Diese Kombination der Symbole wird nicht unterstützt.") : message;
    if (!params.Mode) kdui::LogFailure("Draw", m_lastError);
    m_lastStop = 2;
    return 0;
  }
  const ENetType net = m_pFiler->GetNetType();
  const AcDbObjectIdArray before = ModelSpaceIds(db);
  // Snapshot of the model space before the run. Whatever is there at the end and not in this set
  // was added by the run and gets the mark, so nothing else may add entities in between.
  const std::set<AcDbObjectId> old(before.begin(), before.end());
  AcDbTransactionManager* tm = db->transactionManager();
  tm->startTransaction();
  const CCurrentScope current(this);
  const CHkSettingsHold radiatorSettings;
  // Heaters on the right side mirror their texts; the user's setting returns.
  struct MirrtextKeeper {
    AcDbDatabase* db;
    bool value;
    // Runs on both the success and the failure return, after the transaction has been ended or
    // aborted.
    ~MirrtextKeeper() { db->setMirrtext(value); }
  } mirrtext{db, db->mirrtext()};
  CString failure;
  try {
    // An earlier run of this net type is erased (only what it marked); a
    // scheme of another net type, or content of the user's, stays beside.
    if (LoadSchemeExtents(net, m_extents) || !IsOtherNetSchemeDrawn(net)) EraseDrawing();
    // The order matters from here on: storey records and pipe layers come before the drawing,
    // PrepareSections follows the fittings because an inserted reducer changes the lines, and the
    // symbol texts come after the sections.
    SyncStoreyRecords();
    AssignStrangPipeLayers();
    LayoutScheme();
    DrawSymbols();
    DrawPipes();
    InsertFittings();
    PrepareSections();
    if (params.DrawLabels) DrawSymbolTexts();
    DrawStoreyLevels();
    DrawErrorMarks();
    // The sheet, unless the run is quiet or the scheme draws none.
    if (m_pFiler->Settings.DrawSheetFormat && !params.Mode) DrawTitleBlock(params);
    PublishUsageUnits();
    StoreSchemeExtents(net, m_extents);
    // Everything the run added carries the net type's mark.
    const CString mark = MarkApplication(net);
    // Group code 1001 names the application and 1070 holds a 16-bit integer, here the net type;
    // the 0 ends the argument list. EraseDrawing looks only for the application name.
    resbuf* chain = acutBuildList(1001, mark.GetString(), 1070, int(net), 0);
    // The first one registers the mark's application; the others take its values as they are.
    AcDbTypedValueArray values;
    acdbRbToTypedValues(chain, values);
    bool registered = false;
    for (const AcDbObjectId& id : ModelSpaceIds(db)) {
      if (old.count(id)) continue;
      AcDbObject* obj = nullptr;
      // The flag turns true only when SetXData succeeds, so registration is tried again with the
      // next entity after a failure.
      if (!registered)
        registered = XData::SetXData(id, chain);
      else if (acdbOpenObject(obj, id, AcDb::kForWrite) == Acad::eOk) {
        obj->setXData(values);
        obj->close();
      }
    }
    acutRelRb(chain);
  } catch (CException* e) {
    wchar_t text[256] = {};
    e->GetErrorMessage(text, 256);
    // An MFC exception caught by pointer has to be released with Delete, and only after its
    // message has been read. An empty message gets a fallback, because an empty failure text would
    // be taken for success below.
    e->Delete();
    failure = text[0] ? text : L"invalid argument";
  } catch (const std::exception& e) {
    failure = CString(e.what());
  }
  if (!failure.IsEmpty()) {
    // Undoes the drawing changes made since startTransaction, including the erase of the earlier
    // scheme, which is thus back after a failed run.
    tm->abortTransaction();
    m_lastError = kdui::Tr(L"Das Schema konnte nicht gezeichnet werden: ") + failure;
    // Where the chains were being built when it failed.
    if (m_buildPos.IsValid() && m_buildPos.StoreyInd < m_pFiler->GetStoreyCount() &&
        m_buildPos.StrangInd < m_pFiler->GetStrangCount()) {
      CString where;
      where.Format(kdui::Tr(L" (Strang %s, Geschoss %s)").GetString(),
                   m_pFiler->GetStrangData(m_buildPos.StrangInd).Name.GetString(),
                   m_pFiler->GetStorey(m_buildPos.StoreyInd).Name.GetString());
      m_lastError += where;
    }
    kdui::LogFailure("Draw", m_lastError);
    m_lastStop = 3;
    return 0;
  }
  tm->endTransaction();
  m_lastStop = 0;
  return 1;
}

void CSgDrawing::AssignStrangPipeLayers() {
  const ENetType net = m_pFiler->GetNetType();
  for (int r = 0; r < m_pFiler->GetStrangCount(); ++r) {
    tStrangData& data = m_pFiler->GetStrangData(r);
    int* types = data.Draw.PipeType;
    switch (net) {
      case NetSanitary:
        // The thresholds add up: a maximum of 16 fills the first two slots with 8 and 16 and
        // leaves the third as it was. Each type keeps its fixed slot, and PipeLayer uses the same
        // index.
        if (data.MaxPipeType >= 8) types[0] = 8;
        if (data.MaxPipeType >= 16) types[1] = 16;
        if (data.MaxPipeType >= 32) types[2] = 32;
        break;
      case NetHeating:
        types[0] = 1;
        types[1] = 2;
        break;
      case NetGas: types[0] = 8192; break;
      case NetSewerage: types[0] = 128; break;
      default: break;
    }
    for (int i = 0; i < 3; ++i)
      if (types[i]) GetMediumLayerId(data.Draw.PipeLayer[i], types[i], 0, true);
  }
}

// Places the start of the storey section at the left edge of the drawn extents, on the level of
// the first storey with a height; storeys without one are passed over. Both points get the same y,
// so their distance is the width: x from 100 to 5100 gives 5000.
void CSgDrawing::DrawStoreyLevels() {
  AcGePoint3d lo = m_drawnExtents.minPoint(), hi = m_drawnExtents.maxPoint();
  for (int s = 0; s < m_storeyCount; ++s) {
    const tStorey& storey = m_pFiler->GetStorey(s);
    if (storey.Height > 0) {
      lo.y = hi.y = storey.Draw.Levels[0];
      break;
    }
  }
  DrawStoreySection(lo, lo.distanceTo(hi));
}

KDUI_CALLS_NET_MODULE void CSgDrawing::PublishUsageUnits() {
  if (m_pFiler->GetNetType() != NetSanitary) return;
  CKdNetTrinkw* module = GetDrinkingWaterModule();
  if (!module) return;
  // Has to precede the loop below, which reads the object lists of the units.
  CKdUiModule::GetImplPtr()->UpdateUsageUnitObjects(m_pFiler);
  module->addNutzungseinheit(CString(), CStringArray(), true);
  for (const tUsageUnit& unit : m_pFiler->UsageUnits) {
    AcDbObjectIdArray ids(unit.Objects.begin(), unit.Objects.end());
    // The module adds no unit without objects.
    module->addNutzungseinheit(unit.Name, ObjectIdsToHandles(ids), false);
  }
  module->saveNutzungseinheiten();
  if (auto* sanitary = dynamic_cast<CSgDrawingSanitary*>(this)) sanitary->PublishHouseConnections(module);
}

// Splits the text at CR LF into at most 8 lines and drops the rest; a lone line feed does not
// split. A text ending in CR LF yields a further empty line. If all lines are empty the result is
// FALSE, and width and factor are left unset.
BOOL CSgDrawing::FitRemarkText(const CString& text, CStringArray& lines, double& width, double& factor) const {
  lines.RemoveAll();
  int start = 0, longest = 0;
  while (lines.GetSize() < 8 && start <= text.GetLength()) {
    int end = text.Find(L"\r\n", start);
    if (end < 0) end = text.GetLength();
    lines.Add(text.Mid(start, end - start));
    longest = std::max(longest, end - start);
    start = end + 2;
  }
  if (longest == 0) return FALSE;
  const double u = m_drawingUnit;
  factor = 0.8;
  // The width follows the character count of the longest line. At a unit of 1, 40 characters give
  // 3518.88 and keep the factor 0.8; 100 characters give 8527.2, which is limited to 7000 with a
  // factor of about 0.657. From 166 characters on, the lower limit of 0.4 applies.
  width = longest * 83.472 * u + 180 * u;
  if (width > 7000 * u) {
    factor *= 7000 * u / width;
    width = 7000 * u;
  }
  factor = std::max(factor, 0.4);
  return TRUE;
}

BOOL CSgDrawingPlain::DrawSymbol(tSymbol* symbol, int measure) {
  if (symbol->Is(SymStation) && m_pFiler->GetNetType() == NetHeating) return InsertCatalogSymbol(symbol, measure);
  return DrawPlainSymbol(symbol, measure);
}

// The counterpart of SyncStoreyRecords: here the drawing's records overwrite the scheme. It stops
// at the first number without a usable record, so earlier storeys are already updated and later
// ones keep their values. The result lists the indexes whose name changed.
std::vector<int> TakeStoreyRecords(CSgFiler& scheme) {
  std::vector<int> renamed;
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db) return renamed;
  for (int i = 0; i < scheme.GetStoreyCount(); ++i) {
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, vxGeschossManager::instance()->getAtNummer(i, db), AcDb::kForRead) != Acad::eOk) break;
    auto* record = vxGeschossRecord::cast(object);
    if (!record) {
      object->close();
      break;
    }
    tStorey& storey = scheme.GetStorey(i);
    // The comparison has to come before the assignment, or no change of name would be noticed.
    if (storey.Name != record->getBezeichnung()) renamed.push_back(i);
    storey.Name = record->getBezeichnung();
    storey.LayerKey = record->getLayerkuerzel();
    storey.Height = record->getHoehe();
    storey.Bodenaufbau = record->getBodenaufbau();
    storey.Abhangdecke = record->getAbhangdecke();
    storey.Deckendicke = record->getDeckendicke();
    record->close();
  }
  return renamed;
}

// --- the setup of a scheme drawing

void InitSchemeDrawing() {
  if (AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase()) db->setLtscale(20.0);
  VEXAROVARS vars;
  vars.make(L"VX3D_ZEICHNUNGSTYP", 1, VST_DRAWING);
  vars.make(L"ZEICHNUNGSEINHEIT", 1.0, VST_DRAWING);
  vars.make(L"MASSSTAB", 50.0, VST_DRAWING);
  vars.make(L"LAYERVERWALTUNG", 1, VST_DRAWING);
  vars.make(L"VX3D_LAYERMASKE", L"<<GG>>_<<KKKKKKKK>>_<<MMM>>", VST_DRAWING);
  // Falls back to the key itself when no display string exists, so no null pointer reaches
  // CString.
  auto disp = [](const wchar_t* key) {
    const wchar_t* text = LayerPartDefines::GetDisplayString(key);
    return CString(text ? text : key);
  };
  using FH = FrameworkHelpers;
  // The second argument is a fixed key, independent of the interface language, while the display
  // name and the layer abbreviation are translated here.
  FH::appendKomponente(kdui::Tr(L"@Komponente@Geschossschnitt"), L"GSCHNITT",
                       kdui::Tr(L"@LKzl Komp 'Geschossschnitt'@GSCHNITT"), 7, 25);
  FH::appendKomponente(kdui::Tr(L"@Komponente@Symbole"), L"SYMBOLE", kdui::Tr(L"@LKzl Komp 'Symbole'@SYMBOLE"), 7, 25);
  FH::appendKomponente(kdui::Tr(L"@Komponente@Heizkörper"), L"HEIZKP", kdui::Tr(L"@LKzl Komp 'Heizkörper'@HEIZKP"), 7,
                       25);
  FH::appendKomponente(disp(L"KOMPONENTE_TEXTE"), L"TEXTE", disp(L"KOMPONENTE_TEXTE_LKRZ"), 256, 5);
  FH::appendKomponente(disp(L"KOMPONENTE_ZEICHNEN"), L"ZEICHNEN", disp(L"KOMPONENTE_ZEICHNEN_LKRZ"), 256, -1);
  FH::appendKomponente(disp(L"KOMPONENTE_FORMATE"), L"@FORMAT", disp(L"KOMPONENTE_FORMATE_LKRZ"), 256, -1);
  FH::appendMedium(disp(L"MEDIUM_OHNE"), L"$OHNE$", L"", 7, -1, L"Continuous");
  FH::appendMedium(kdui::Tr(L"@MEDIUM@ohne Berechnung"), L"OB", kdui::Tr(L"@LKzl Medium 'ohne Berechnung'@OB"), 7, 35,
                   L"Continuous");
  FH::appendGewerk(disp(L"GEWERK_ARCHITEKTUR"), L"A", disp(L"GEWERK_ARCHITEKTUR_LKRZ"), L"Architektur 2D");
  FH::appendGewerk(disp(L"GEWERK_SANITAER"), L"S", disp(L"GEWERK_SANITAER_LKRZ"), L"Planung Sanitaer 2D");
  // The pipe media from here on use the same literal as key and abbreviation, so their
  // abbreviations do not vary with the language.
  FH::appendMedium(kdui::Tr(L"Kaltwasser"), L"TWK", L"TWK", 90, 35, L"Continuous");
  FH::appendMedium(kdui::Tr(L"Warmwasser"), L"TWW", L"TWW", 10, 35, L"TWW");
  FH::appendMedium(kdui::Tr(L"Zirkulation"), L"TWZ", L"TWZ", 40, 35, L"TWZ");
  FH::appendMedium(kdui::Tr(L"Ringleitung"), L"TWR", L"TWR", 90, 35, L"TWR");
  FH::appendMedium(kdui::Tr(L"Schmutzwasser"), L"SW", L"SW", 35, 35, L"Continuous");
  FH::appendMedium(kdui::Tr(L"SW-Lüftung"), L"SWL", L"SWL", 35, 25, L"SWL");
  FH::appendGewerk(disp(L"GEWERK_HEIZUNG"), L"H", disp(L"GEWERK_HEIZUNG_LKRZ"), L"Planung Heizung 2D");
  FH::appendMedium(disp(L"MEDIUM_VORLAUF"), L"VL", L"VL", 10, 35, L"VL");
  FH::appendMedium(disp(L"MEDIUM_RUECKLAUF"), L"RL", L"RL", 172, 35, L"RL");
  FH::appendGewerk(disp(L"GEWERK_GAS"), L"G", disp(L"GEWERK_GAS_LKRZ"), L"Planung Gas 2D");
  FH::appendMedium(L"Gas", L"GAS", L"GAS", 52, 35, L"Continuous");
}
