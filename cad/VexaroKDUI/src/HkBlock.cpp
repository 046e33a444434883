// The radiator block: its name, its front-view geometry from the connection
// code, the block definition with connection lines, fittings and connection
// points, the insertion, the radiator's extended data and its link to the
// heating module.
#include <cmath>
#include <cstring>
#include <vector>

#include "KdUiLibrary.h"
#include "SgEditorSupport.h"
#include "VexaroKDUI/App.h"
#include "afx/tchar.h"
#include "VexaroKDUI/DrawingUtils.h"
#include "VexaroKDUI/HkRadiator.h"
#include "VexaroKDUI/KdUiModule.h"
#include "VexaroKDUI/SgDrawing.h"
#include "SgDrawingSanitary.h"
#include "arx/db.h"
#include "arx/dbents.h"
#include "arx/dbsymtb.h"
#include "base3d/framework/FrameworkHelpers.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/Entities.h"
#include "cadcommon/Handles.h"
#include "cadcommon/Layers.h"
#include "cadcommon/VexaroVars.h"
#include "heatnet/KdNetHeizung2.h"

// Switches off the sanitizer's vptr check in functions that call through the heating module
// pointer, which comes from a static_cast after a test by class name.
#define KDUI_CALLS_HEAT_MODULE __attribute__((no_sanitize("vptr")))

namespace {

// The heating module object, only when the module of net type 1 is one.
KDUI_CALLS_HEAT_MODULE CKdNetHeizung2* HkHeatingModule(bool ready) {
  CKdUiModule* ui = CKdUiModule::GetImplPtr();
  if (!ui) return nullptr;
  // Saving passes true to have the module made ready first; the lookups pass false and take what
  // is there.
  if (ready) ui->EnsureNetModuleReady(SG::NetHeating, true);
  CKdRnModuleExports* module = ui->GetNetModule(SG::NetHeating);
  // static_cast checks nothing at run time, so the class test has to come first. The text is the
  // type name in Itanium ABI form, where 14 is the length of the class name.
  return IsNetModuleOfClass(module, "14CKdNetHeizung2") ? static_cast<CKdNetHeizung2*>(module) : nullptr;
}

CString g_hkCatalogApplication;
CString g_hkCatalogName;
// The position in this list is the meaning: older records store an index into it instead of a
// text.
std::vector<CString> g_hkLegacySystems;

}  // namespace

// Multiplies by 33 and adds each character, wrapping at 32 bits: "AB" gives 65 * 33 + 66 = 2211
// and an empty text 0. The value goes into block names, so another formula would no longer find
// the definitions in existing drawings.
uint32_t HkNameHash(const CString& text) {
  uint32_t h = 0;
  for (int i = 0; i < text.GetLength(); ++i) h = h * 33u + static_cast<uint32_t>(text[i]);
  return h;
}

// A doubled side letter would put supply and return on one point, so it becomes the pair for that
// side: "BBO" turns into "ABO" and "HH" into "HG". Other codes come back unchanged.
CString NormaliseHkCode(const CString& code) {
  if (code.GetLength() < 2) return code;
  CString pair = code.Left(2), rest = code.Mid(2);
  if (pair == L"AA" || pair == L"BB") pair = L"AB";
  if (pair == L"GG" || pair == L"HH") pair = L"HG";
  return pair + rest;
}

// An empty result means no usable file. HkInsertFittingOnLine then answers false, and the
// connection line is drawn without a fitting.
CString GetHkBlockFilePath(const wchar_t* variable) {
  const CString name = ToolString(variable);
  // Variable texts name a block file below the module's block folder only.
  if (name.IsEmpty() || !kdui::IsBareFileName(name)) return CString();
  return kdui::App().Get(7) + name + L".dwg";
}

// Searches the whole name, since the prefixes O_HK and V_HK put "HK_" behind the start.
bool IsHkBlockReference(const AcDbObjectId& ref) { return getBlockname(ref).Find(L"HK_") >= 0; }

// --- extended data

bool ReadHkRecordFromXData(const resbuf* chain, tHkRecord& rec) {
  // The total length of the binary data tells the record's layout; an unknown length is refused
  // before rec is touched.
  const int total = GetBinaryXDataLength(chain, L"VEXARO");
  int size = 0;
  switch (total) {
    case 1106:
    case 2114: size = tHkRecord::kSize; break;
    case 226:
    case 450:
    case 746: size = tHkRecord::kLegacySize226; break;
    case 143:
    case 367:
    case 663: size = tHkRecord::kLegacySize143; break;
    default: return false;
  }
  // Only the leading bytes that make up the record are asked for, however much more the total
  // holds.
  std::vector<unsigned char> bytes(size_t(size), 0);
  if (!GetBinaryXData(chain, unsigned(size), bytes.data(), L"VEXARO")) return false;
  return rec.FromBytes(bytes.data(), size);
}

// Returns a chain that the caller must release with acutRelRb, or null. The record and the label's
// handle stand under VEXARO; the connection system follows under the catalogue application, if one
// is set.
resbuf* BuildHkXData(const tHkRecord& rec, const CString& connectionSystem, const AcDbObjectId& label) {
  CString maker = GetHkText(rec.manufacturer).Left(3);
  maker.MakeUpper();
  // Without a label an empty handle is written, which LabelIdIn passes over when reading.
  const CString handle = label.isNull() ? CString() : handleStringFromObjId(label);
  resbuf* chain =
      acutBuildList(1001, L"VEXARO", 1002, L"{", 1000, kdui::Tr(L"Heizkörper").GetString(), 1000, L"Standard Bauteile",
                    1000, maker.GetString(), 1002, L"}", 1005, handle.GetString(), 1070, 0, 0);
  if (!chain) return nullptr;
  // Has to happen before the second application is added: in extended data a group belongs to the
  // last 1001 before it.
  if (SetBinaryXData(chain, tHkRecord::kSize, rec.Bytes()) != RTNORM) {
    acutRelRb(chain);
    return nullptr;
  }
  // The catalogue application follows the record.
  resbuf* tail = chain;
  while (tail->rbnext) tail = tail->rbnext;
  const CString app = HkCatalogApplication();
  // Linked to the old tail, so the one acutRelRb of the caller releases both parts.
  if (!app.IsEmpty()) tail->rbnext = acutBuildList(1001, app.GetString(), 1000, connectionSystem.GetString(), 0);
  return chain;
}

bool WriteHkXData(const AcDbObjectId& block, const tHkRecord& rec, const CString& connectionSystem,
                  const AcDbObjectId& label) {
  // Opened for writing only to learn whether that is possible, and closed again because SetXData
  // works with the ID.
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, block, AcDb::kForWrite) != Acad::eOk || !e) return false;
  e->close();
  resbuf* chain = BuildHkXData(rec, connectionSystem, label);
  if (!chain) return false;
  const bool ok = XData::SetXData(block, chain);
  acutRelRb(chain);
  return ok;
}

// Returns 0 when no text is found, 1 for a stored text and 2 for an index from an older record.
// The caller needs the 2 to know that the text should be written back.
int ReadHkConnectionSystem(const resbuf* chain, CString& text, bool legacyRecord) {
  const resbuf* rb = chain;
  while (rb && rb->restype != 1001) rb = rb->rbnext;
  if (!rb) return 0;
  // The chain may begin with the VEXARO data; the search then moves on to the next application,
  // whose first 1000 group is the connection system.
  if (rb->resval.rstring && CString(rb->resval.rstring).CompareNoCase(L"VEXARO") == 0) {
    rb = rb->rbnext;
    while (rb && rb->restype != 1001) rb = rb->rbnext;
    if (!rb) return 0;
  }
  rb = rb->rbnext;
  while (rb && rb->restype != 1000) rb = rb->rbnext;
  if (!rb) return 0;
  const CString found = rb->resval.rstring ? CString(rb->resval.rstring) : CString();
  // Records of the older layouts kept an index into the drawing's list; a
  // current record's short text is a text.
  if (legacyRecord && found.GetLength() >= 1 && found.GetLength() <= 3) {
    // The list is needed for an index alone, so it is loaded here and not by each caller.
    LoadLegacyConnectionSystems(false);
    const int i = ::_wtoi(found);
    // With the list "X|Y|Z" the stored "1" gives "Y" and "7" an empty text; a negative number
    // leaves text as it was.
    if (i >= 0) text = i < int(g_hkLegacySystems.size()) ? g_hkLegacySystems[size_t(i)] : CString();
    return 2;
  }
  text = found;
  return 1;
}

std::vector<CString>& LegacyConnectionSystems() { return g_hkLegacySystems; }

// A list that is already filled is kept unless force is set, as after a change of drawing.
void LoadLegacyConnectionSystems(bool force) {
  if (!g_hkLegacySystems.empty() && !force) return;
  VEXAROVARS* vars = KdUiVars();
  CString text;
  // Tested before the clear below, so a missing variable leaves the old list in place.
  if (!vars || !vars->get(L"HERSTELLER_ANBINDESYSTEME", text, VST_ANY)) return;
  g_hkLegacySystems.clear();
  CStringArray parts;
  SplitText(text, L"|", parts);
  for (INT_PTR i = 0; i < parts.GetSize(); ++i) g_hkLegacySystems.push_back(parts[i]);
}

// The application name read here decides whether BuildHkXData adds a second application and
// whether ReadFromBlockXData writes a translated text back; while it is empty, neither happens.
void LoadHkCatalogSelection() {
  if (VEXAROVARS* vars = KdUiVars()) {
    vars->get(L"MMDCATALOGS_STLHEIZUNG", g_hkCatalogApplication, VST_ANY);
    vars->get(L"MMDCATALOGS_KATALOGNAME", g_hkCatalogName, VST_ANY);
  }
  if (!g_hkCatalogApplication.IsEmpty()) AddUniqueName(g_hkCatalogApplication.GetString());
}

const CString& HkCatalogApplication() { return g_hkCatalogApplication; }

// --- the link to the heating module

namespace {
// The label's handle in a radiator's own application's data (its first handle), from its 1001 on.
AcDbObjectId LabelIdIn(const resbuf* own) {
  // Starts behind the application's own 1001 and stops at the next one, so a handle stored by
  // another application is not taken for the label. A null chain gives a null ID.
  for (const resbuf* rb = own ? own->rbnext : nullptr; rb && rb->restype != 1001; rb = rb->rbnext)
    if (rb->restype == 1005 && rb->resval.rstring && *rb->resval.rstring)
      return objIdFromHandleString(rb->resval.rstring);
  return AcDbObjectId();
}
}  // namespace

// The chain from xData belongs to the caller. It stays readable after the object is closed and
// must be released here.
AcDbObjectId GetHkLabelIdFromXData(const AcDbObjectId& ref) {
  AcDbObject* o = nullptr;
  if (acdbOpenObject(o, ref, AcDb::kForRead) != Acad::eOk || !o) return AcDbObjectId();
  resbuf* chain = o->xData(L"VEXARO");
  o->close();
  const AcDbObjectId label = LabelIdIn(chain);
  if (chain) acutRelRb(chain);
  return label;
}

// The block's own data comes first; the heating module is asked when that holds no label, and it
// is not made ready for this.
KDUI_CALLS_HEAT_MODULE AcDbObjectId GetHkLabelId(const AcDbObjectId& ref) {
  AcDbObjectId label = GetHkLabelIdFromXData(ref);
  if (!label.isNull()) return label;
  if (CKdNetHeizung2* module = HkHeatingModule(false)) {
    CString handle;
    if (module->getLabelRef(ToHandle(ref), handle) && !handle.IsEmpty()) return ToObjectId(handle);
  }
  return AcDbObjectId();
}

// Sets the link in the module alone. The block's extended data stays as it is, and without a
// module the answer is false.
KDUI_CALLS_HEAT_MODULE bool SetHkLabelRef(const AcDbObjectId& radiator, const AcDbObjectId& label) {
  CKdNetHeizung2* module = HkHeatingModule(false);
  return module && module->setLabelRef(ToHandle(radiator), ToHandle(label));
}

// --- the radiator block

namespace {
// Each hold remembers the one before it, so nested holds form a stack; null means that new blocks
// read the tool variables.
const CHkBlock* g_heldSettings = nullptr;  // the innermost CHkSettingsHold's
}  // namespace

// m_settings is constructed before this body runs, while the pointer still names the outer hold.
// An inner hold therefore copies the outer one's settings, and the outermost reads the variables.
CHkSettingsHold::CHkSettingsHold() : m_previous(g_heldSettings) { g_heldSettings = &m_settings; }

// Holds must end in the reverse order of their creation, or the pointer would name settings that
// are already gone.
CHkSettingsHold::~CHkSettingsHold() { g_heldSettings = m_previous; }

// Takes the drawing settings from the innermost hold if there is one, otherwise from the tool
// variables. While a hold lives, a changed variable has no effect on new blocks.
CHkBlock::CHkBlock() {
  hydraulic.zetaDp1 = 2.5;
  hydraulic.zetaDp3 = 2;
  if (const CHkBlock* held = g_heldSettings) {
    drawingKind = held->drawingKind;
    returnTemperature = held->returnTemperature;
    supplyTemperature = held->supplyTemperature;
    drawingUnit = held->drawingUnit;
    drawFittings = held->drawFittings;
    fill = held->fill;
    equalSize = held->equalSize;
    fillColour = held->fillColour;
    return;
  }
  drawingKind = ToolInt(L"VX3D_ZEICHNUNGSTYP");
  // Rounded to tenths: 54.96 becomes 549.6, then 550, then 55.0.
  returnTemperature = std::round(ToolDouble(L"RLTEMP") * 10.0) / 10.0;
  supplyTemperature = std::round(ToolDouble(L"VLTEMP") * 10.0) / 10.0;
  drawingUnit = ToolDouble(L"ZEICHNUNGSEINHEIT");
  // Insert uses the unit as the block scale, so zero and negative values are replaced; the negated
  // test catches NaN as well.
  if (!(drawingUnit > 0.0)) drawingUnit = 1.0;
  drawFittings = ToolInt(L"HK_DRAW_VALVE");
  fill = ToolInt(L"HK_FUELLEN");
  equalSize = ToolInt(L"HK_EQUALSIZE");
  fillColour = ToolInt(L"HK_FILLCOLOR");
}

// The name is the key under which Insert and BuildBlock reuse a definition, so what changes the
// drawn block has to show in it. Kind 1, height 600, length 1200, depth 100 and code "AB" without
// fill or fittings give "V_HK_0600_1200_100_AB".
CString CHkBlock::GetBlockName(bool withCode, bool withSecondCode) const {
  const wchar_t* prefix = drawingKind == 0                         ? L"O_HK"
                          : (drawingKind == 1 || drawingKind == 4) ? L"V_HK"
                          : drawingKind == 2                       ? L"HK"
                                                                   : L"";
  int h = record.height, l = record.length;
  // Must match the fixed size in GetGeometry: with equalSize, radiators of different sizes share
  // one definition.
  if ((drawingKind == 1 || drawingKind == 4) && equalSize) {
    h = 700;
    l = 1000;
  }
  CString name;
  name.Format(L"%s_%04d_%04d_%03d", prefix, h, l, record.depth);
  const CString code = GetHkText(record.connectionCode);
  const CString second = GetHkText(secondConnectionCode);
  if (withCode) name += L"_" + code;
  // A second code whose first two letters equal those of the first is left out of the name.
  if (withSecondCode && second.GetLength() >= 2 && second.Left(2) != code.Left(2)) name += L"_" + second;
  CString part;
  if (fill) {
    part.Format(L"_F%i", fillColour);
    name += part;
  }
  // The numbers depend on the names of the fitting blocks, so choosing another valve or pump leads
  // to a new definition instead of the one with the old fitting.
  if (drawFittings) {
    if (pumpReference)
      part.Format(L"_P%u",
                  (HkNameHash(ToolString(L"HK_PUMP_BLOCK")) + HkNameHash(ToolString(L"HK_PREVENTER_BLOCK"))) % 937u);
    else
      part.Format(L"_V%u", HkNameHash(ToolString(L"HK_VALVE_BLOCK")) % 937u);
    name += part;
  }
  return name;
}

namespace {

enum HkEStubSide { HkKLeft, HkKRight, HkKBottom, HkKTop };

// Turns a letter into a point on the outline, with y = 0 at the bottom edge. A to L run
// counter-clockwise from the top left; M to P sit 35 either side of the middle. With x0 = -500, L
// = 1000 and H = 700, A is (-500, 660), E is (390, 0) and M is (-35, 0).
bool HkLetterPosition(wchar_t c, double x0, double L, double H, tHkPoint& p, HkEStubSide& side) {
  const double half = std::floor(L / 2.0);
  switch (c) {
    case L'A': p = {x0, H - 40}, side = HkKLeft; return true;
    case L'B': p = {x0, 40}, side = HkKLeft; return true;
    case L'C': p = {x0 + 40, 0}, side = HkKBottom; return true;
    case L'D': p = {x0 + 110, 0}, side = HkKBottom; return true;
    case L'E': p = {x0 + L - 110, 0}, side = HkKBottom; return true;
    case L'F': p = {x0 + L - 40, 0}, side = HkKBottom; return true;
    case L'G': p = {x0 + L, 40}, side = HkKRight; return true;
    case L'H': p = {x0 + L, H - 40}, side = HkKRight; return true;
    case L'I': p = {x0 + L - 40, H}, side = HkKTop; return true;
    case L'J': p = {x0 + L - 110, H}, side = HkKTop; return true;
    case L'K': p = {x0 + 110, H}, side = HkKTop; return true;
    case L'L': p = {x0 + 40, H}, side = HkKTop; return true;
    case L'M': p = {x0 + half - 35, 0}, side = HkKBottom; return true;
    case L'N': p = {x0 + half + 35, 0}, side = HkKBottom; return true;
    case L'O': p = {x0 + half + 35, H}, side = HkKTop; return true;
    case L'P': p = {x0 + half - 35, H}, side = HkKTop; return true;
    // Other characters, lower-case letters included, have no position and make GetGeometry fail.
    default: return false;
  }
}

// Leads straight out from the edge. sideLength counts at the left and right edges; at top and
// bottom the stub is 30 long.
tHkPoint HkStubEnd(const tHkPoint& p, HkEStubSide side, double sideLength) {
  switch (side) {
    case HkKLeft: return {p.x - sideLength, p.y};
    case HkKRight: return {p.x + sideLength, p.y};
    case HkKBottom: return {p.x, p.y - 30};
    default: return {p.x, p.y + 30};
  }
}

AcGePoint3d HkP3(const tHkPoint& p) { return AcGePoint3d(p.x, p.y, 0.0); }

}  // namespace

// Works out connection points and stub ends for the front view, so kinds other than 1 and 4 are
// refused. g may be partly filled when the answer is false and should be used after true only.
bool CHkBlock::GetGeometry(const CString& rawCode, tHkGeometry& g) const {
  if (drawingKind != 1 && drawingKind != 4) return false;
  const CString code = NormaliseHkCode(rawCode);
  if (code.GetLength() < 2) return false;
  // The third letter is optional; an O there swaps which of two stubs on one side is the long one.
  const wchar_t s = code[0], r = code[1], t = code.GetLength() > 2 ? code[2] : L'\0';
  double L = record.length, H = record.height;
  if (equalSize) {
    L = 1000;
    H = 700;
  }
  g.length = L;
  g.height = H;
  // Centres the block on its origin in whole units: a length of 1005 starts at -502 and ends at
  // 503.
  g.x0 = equalSize ? -500 : -std::floor(L / 2.0);
  HkEStubSide ss, rs;
  if (!HkLetterPosition(s, g.x0, L, H, g.supply, ss) || !HkLetterPosition(r, g.x0, L, H, g.ret, rs)) return false;
  auto pair = [&](wchar_t a, wchar_t b, wchar_t c, wchar_t d) { return (s == a && r == b) || (s == c && r == d); };
  const bool over = t == L'O';
  // For two connections on one side, the upper stub is the long one, or the lower one with O. "AB"
  // gives supply 100 and return 70, "ABO" supply 30 and return 100.
  const bool supplyLong = over ? pair(L'B', L'A', L'G', L'H') : pair(L'A', L'B', L'H', L'G');
  const bool returnLong = !supplyLong && (over ? pair(L'A', L'B', L'H', L'G') : pair(L'B', L'A', L'G', L'H'));
  g.supplyEnd = HkStubEnd(g.supply, ss, supplyLong ? 100 : 30);
  g.retEnd = HkStubEnd(g.ret, rs, returnLong ? 100 : 70);
  if (radiatorKind == 9 || (radiatorKind >= 100 && radiatorKind <= 105)) {
    // For these kinds a stub at the bottom or top ends half the height further in: with H = 700 a
    // bottom end moves from -30 to 320, and a top end from 730 to 380.
    const double half = std::floor(H / 2.0);
    for (auto [end, side] : {std::pair<tHkPoint*, HkEStubSide>{&g.supplyEnd, ss}, {&g.retEnd, rs}}) {
      if (side == HkKBottom)
        end->y += half;
      else if (side == HkKTop)
        end->y -= half;
      else
        break;
    }
  }
  return true;
}

namespace {

// Takes over the entity: once appended it belongs to the database and is closed, otherwise it is
// deleted. The caller must not use e afterwards.
void HkAppendTo(AcDbBlockTableRecord* rec, AcDbEntity* e) {
  if (rec->appendAcDbEntity(e) == Acad::eOk)
    e->close();
  else
    delete e;
}

// An invisible attribute definition that serves as a named point. Its tag matters, because
// MergeCoolingConnections finds connections by the first two letters.
AcDbAttributeDefinition* HkConnectionPoint(const AcGePoint3d& at, const wchar_t* tag, const CString& prompt) {
  auto* def = new AcDbAttributeDefinition(at, prompt.GetString(), tag, prompt.GetString());
  def->setHeight(1.0);
  def->setInvisible(true);
  def->setPreset(true);
  return def;
}

// A fitting block's copy on the segment from its start (its left edge on
// the start, its x axis along the segment); the point where the line goes
// on, or false when the fitting cannot be had.
bool HkInsertFittingOnLine(AcDbBlockTableRecord* target, const CString& file, const AcGePoint3d& a,
                           const AcGePoint3d& b, int colour, AcGePoint3d& out) {
  if (file.IsEmpty()) return false;
  const AcDbObjectId def = BlockDefLoad(file, CString());
  AcDbExtents ext;
  // On failure out is not touched, so the caller's start value, the beginning of the stub, remains
  // valid.
  if (def.isNull() || !GetBlockDefExtents(def, ext)) return false;
  AcGeVector3d x = b - a;
  // A segment without length has no direction and could not be normalised.
  if (x.length() <= 0.0) return false;
  x.normalize();
  AcGeVector3d y(-x.y, x.x, 0.0);
  // Keeps the fitting upright: on a stub leading left, x = (-1,0) gives y = (0,-1), which is
  // flipped to (0,1), and z then points to the back.
  if (y.y < 0.0) y = -y;
  const AcGeVector3d z = x.crossProduct(y);
  // Shifts the insertion point so that the block's left edge, not its origin, falls on a. With
  // extents from -2 to 8 the base lies 2 beyond a, and out 10 beyond it.
  const AcGePoint3d base = a - x * ext.minPoint().x;
  auto* ref = new AcDbBlockReference(base, def);
  AcGeMatrix3d m;
  m.setCoordSystem(base, x, y, z);
  ref->setBlockTransform(m);
  ref->setColorIndex(std::uint16_t(colour));
  // Entities on layer 0 inside a block take on the layer of the block's reference.
  ref->setLayer(L"0");
  HkAppendTo(target, ref);
  out = a + x * (ext.maxPoint().x - ext.minPoint().x);
  return true;
}

}  // namespace

// Draws outline, fittings, connection lines and connection points into a new definition.
// BuildBlock checks beforehand that the name is still free.
AcDbObjectId CHkBlock::CreateBlockRecord(const CString& name, const tHkGeometry& g) {
  auto* rec = new AcDbBlockTableRecord;
  rec->setName(name.GetString());
  rec->setOrigin(AcGePoint3d::kOrigin);
  const AcDbObjectId id = BlockDefEinfuegen(rec);
  if (id.isNull()) return id;
  // The definition is filled through a second opening by ID, once it has its place in the block
  // table.
  AcDbBlockTableRecord* open = nullptr;
  if (acdbOpenObject(open, id, AcDb::kForWrite) != Acad::eOk || !open) return AcDbObjectId();
  const double x0 = g.x0, x1 = g.x0 + g.length, H = g.height;
  auto* outline = new AcDbPolyline;
  outline->addVertexAt(0, AcGePoint2d(x0, 0));
  outline->addVertexAt(1, AcGePoint2d(x1, 0));
  outline->addVertexAt(2, AcGePoint2d(x1, H));
  outline->addVertexAt(3, AcGePoint2d(x0, H));
  outline->setClosed(true);
  // Colour 0 is ByBlock, so the outline takes the colour of the reference.
  outline->setColorIndex(0);
  HkAppendTo(open, outline);

  const AcGePoint3d S = HkP3(g.supply), S1 = HkP3(g.supplyEnd), R = HkP3(g.ret), R1 = HkP3(g.retEnd);
  // Start values for a line without fitting: the fitting's length then counts as 0 below.
  AcGePoint3d endS = S, endR = R;
  bool fitS = false, fitR = false;
  if (drawFittings) {
    // With a pump both lines carry a fitting, the preventer in the supply and the pump in the
    // return; without one the supply alone gets the valve.
    if (pumpReference) {
      fitS = HkInsertFittingOnLine(open, GetHkBlockFilePath(L"HK_PREVENTER_BLOCK"), S, S1, supplyColour, endS);
      fitR = HkInsertFittingOnLine(open, GetHkBlockFilePath(L"HK_PUMP_BLOCK"), R, R1, returnColour, endR);
    } else {
      fitS = HkInsertFittingOnLine(open, GetHkBlockFilePath(L"HK_VALVE_BLOCK"), S, S1, supplyColour, endS);
    }
  }
  // Working segments: to the stub ends, levelled where both run one way.
  AcGePoint3d workS = S1, workR = R1;
  AcGeVector3d dirS = S1 - S, dirR = R1 - R;
  const double lenS = dirS.length(), lenR = dirR.length();
  // Both stubs need a length and must lead the same way. For a code such as "AG", with connections
  // on opposite sides, the stub ends stay as they are.
  if (lenS > 0 && lenR > 0 && dirS.isParallelTo(dirR) && dirS.dotProduct(dirR) > 0.0) {
    dirS.normalize();
    dirR.normalize();
    const double dS = lenS - lenR, dF = (endS - S).length() - (endR - R).length();
    if (lenR < lenS && dS > dF)
      workS = S + dirS * ((endS - S).length() + dS - dF);
    else if (lenR >= lenS && dS < dF)
      workR = R + dirR * ((endR - R).length() + dF - dS);
  }
  const AcGePoint3d fromS = fitS ? endS : S, fromR = fitR ? endR : R;
  // A fitting longer than its stub pushes the connection point out to its own end: stub 30 and
  // valve 45 give 45. The line then has no length and is skipped below.
  if (fitS && (workS - S).length() < (endS - S).length()) workS = endS;
  if (fitR && (workR - R).length() < (endR - R).length()) workR = endR;
  for (auto [a, b, colour] : {std::tuple{fromS, workS, supplyColour}, std::tuple{fromR, workR, returnColour}}) {
    if ((b - a).length() <= 0.0) continue;
    auto* line = new AcDbLine(a, b);
    line->setColorIndex(std::uint16_t(colour));
    HkAppendTo(open, line);
  }
  // Placed at the ends of the working segments, after all shifts, so that pipes connect where the
  // drawn line stops.
  HkAppendTo(open, HkConnectionPoint(workS, L"VL_____K", kdui::Tr(L"Vorlauf")));
  HkAppendTo(open, HkConnectionPoint(workR, L"RL_____K", kdui::Tr(L"Rücklauf")));
  open->close();
  return id;
}

// True means that a definition of this name exists, whether found or newly built. With both flags
// set the first code is the one drawn.
bool CHkBlock::BuildBlock(const CString& name, bool useCode, bool useSecondCode) {
  if (!useCode && !useSecondCode) return false;
  if (!getBlockDefId(name).isNull()) return true;
  const CString code = useCode ? GetHkText(record.connectionCode) : GetHkText(secondConnectionCode);
  tHkGeometry g;
  if (!GetGeometry(code, g)) return false;
  return !CreateBlockRecord(name, g).isNull();
}

AcDbObjectId CHkBlock::Insert(const AcGePoint3d& position, double rotation, const CString& catalogue,
                              AcDbObjectId layerSource) {
  // The source may be a layer record or any entity; an entity lends its layer. Without a source
  // the layer is chosen by the kind of radiator.
  if (!layerSource.isNull()) {
    AcDbObject* o = nullptr;
    if (acdbOpenObject(o, layerSource, AcDb::kForRead) == Acad::eOk && o) {
      if (auto* layer = AcDbLayerTableRecord::cast(o)) {
        blockLayer = layer->getName().c_str();
      } else if (auto* e = AcDbEntity::cast(o)) {
        blockLayer = e->layer();
      }
      o->close();
    }
  } else {
    blockLayer = vxLayerUtil::getLayername(
        FrameworkHelpers::GetLayerId(radiatorKind == 8 ? L"K" : L"H", L"HEIZKP", L"$OHNE$", true));
  }
  supplyLayer = returnLayer = blockLayer;
  // Has to come before GetBlockName, which puts the depth into the name; the changed depth is also
  // what SaveData stores.
  if (record.depth == 0 && (drawingKind == 1 || drawingKind == 4)) record.depth = 100;
  const CString name = GetBlockName(true, true);
  // Noted before the block is built, because cooling connections are merged into a new definition
  // only. A second merge would add them to an existing block again.
  const bool existed = !getBlockDefId(name).isNull();
  if (!existed && !BuildBlock(name, true, false)) return AcDbObjectId();
  const CString second = GetHkText(secondConnectionCode);
  if (second.GetLength() >= 2 && !existed && pipeCount == 4) {
    // A four-pipe radiator: the cooling connections from their own block beside the heating ones.
    const CString name2 = GetBlockName(false, true);
    // The block for the second code serves as the source of the connections; no reference to it is
    // inserted here.
    if (BuildBlock(name2, false, true)) {
      const CString code = GetHkText(record.connectionCode);
      AcGeVector3d offset(0, 0, 0);
      // Equal letter pairs on the side edges would put heating and cooling on the same points. The
      // merge moves both by this offset, in opposite directions: at -15 they end up 30 apart.
      if (code.Left(2) == second.Left(2) && CString(L"ABGH").Find(second[0]) >= 0)
        offset = AcGeVector3d(0, drawingKind == 1 || drawingKind == 4 ? -15 : -50, 0);
      MergeCoolingConnections(getBlockDefId(name2), getBlockDefId(name), offset);
    }
  }
  blockReference = VexaroInsert(name, blockLayer, position, rotation, AcGeScale3d(drawingUnit), AcGeVector3d::kZAxis);
  if (blockReference.isNull()) return blockReference;
  catalogueText = catalogue;
  // Needs blockReference and catalogueText, so it follows the insertion.
  SaveData();
  if (pumpReference)
    if (VEXAROVARS* vars = KdUiVars()) vars->make_set(L"RedrawPump", pumpReference, VST_OBJECT, blockReference);
  return blockReference;
}

// Copies the connection points and lines from source to target with the offset, then moves the
// target's own ones the opposite way. Outline and fittings are not copied. With offset -15, a
// connection at height 660 gives cooling at 645 and heating at 675.
void CHkBlock::MergeCoolingConnections(const AcDbObjectId& source, const AcDbObjectId& target,
                                       const AcGeVector3d& offset) {
  AcDbBlockTableRecord* from = nullptr;
  if (acdbOpenObject(from, source, AcDb::kForRead) != Acad::eOk || !from) return;
  AcDbBlockTableRecord* to = nullptr;
  if (acdbOpenObject(to, target, AcDb::kForWrite) != Acad::eOk || !to) {
    from->close();
    return;
  }
  const auto connectionTag = [](const std::wstring& tag) {
    return tag.rfind(L"VL", 0) == 0 || tag.rfind(L"RL", 0) == 0;
  };
  // The target's own connection entities, before the copies join them.
  const AcDbObjectIdArray own = to->entityIds();
  const AcGeMatrix3d there = AcGeMatrix3d::translation(offset);
  for (const AcDbObjectId& id : from->entityIds()) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk || !e) continue;
    if (auto* def = AcDbAttributeDefinition::cast(e); def && connectionTag(def->tag())) {
      std::wstring tag = def->tag();
      // VL_____K becomes VK_____K and RL_____K becomes RK_____K, which tells cooling from heating
      // within one block.
      tag[1] = L'K';
      const CString prompt = kdui::Tr(tag[0] == L'V' ? L"Kälte Vorlauf" : L"Kälte Rücklauf");
      HkAppendTo(to, HkConnectionPoint(def->position() + offset, tag.c_str(), prompt));
    } else if (auto* line = AcDbLine::cast(e)) {
      const int colour = line->colorIndex();
      // Connection lines are recognised by their colour, which is how CreateBlockRecord draws
      // them.
      if (colour == supplyColour || colour == returnColour) {
        auto* copy = new AcDbLine(line->startPoint(), line->endPoint());
        copy->transformBy(there);
        // Colour index 5 is blue, for the cooling supply, and 4 is cyan, for its return.
        copy->setColorIndex(colour == supplyColour ? 5 : 4);
        HkAppendTo(to, copy);
      }
    }
    e->close();
  }
  from->close();
  if (!offset.isZeroLength()) {
    const AcGeMatrix3d back = AcGeMatrix3d::translation(-offset);
    // Goes through the IDs listed before copying, so the cooling entities keep the place they were
    // given.
    for (const AcDbObjectId& id : own) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk || !e) continue;
      const auto* def = AcDbAttributeDefinition::cast(e);
      const auto* line = AcDbLine::cast(e);
      if ((def && connectionTag(def->tag())) ||
          (line && (line->colorIndex() == supplyColour || line->colorIndex() == returnColour)))
        e->transformBy(back);
      e->close();
    }
  }
  to->close();
}

// Expects blockReference to be set, since the module files the data under its handle. The block's
// extended data is written when there is no module or when it refuses.
KDUI_CALLS_HEAT_MODULE bool CHkBlock::SaveData() {
  // A heating module that does not take the record leaves it with the block.
  if (CKdNetHeizung2* module = HkHeatingModule(true))
    if (module->setHeizkoerperDaten(ToHandle(blockReference), &record, &hydraulic, &cooling, catalogueText))
      return true;
  return WriteHkXData(blockReference, record, catalogueText, label);
}

// Fills record, label and catalogueText from the block itself. All applications' data is fetched,
// because the connection system stands under the catalogue application and not under VEXARO.
bool CHkBlock::ReadFromBlockXData() {
  AcDbObject* o = nullptr;
  if (acdbOpenObject(o, blockReference, AcDb::kForRead) != Acad::eOk || !o) return false;
  resbuf* chain = o->xData(nullptr);
  o->close();
  if (!chain) return false;
  resbuf* own = nullptr;
  for (resbuf* rb = chain; rb; rb = rb->rbnext)
    if (rb->restype == 1001 && rb->resval.rstring && CString(rb->resval.rstring).CompareNoCase(L"VEXARO") == 0) {
      own = rb;
      break;
    }
  const bool read = own && ReadHkRecordFromXData(own, record);
  if (read) {
    const int size = GetBinaryXDataLength(own, L"VEXARO");
    label = LabelIdIn(own);
    // Called first in the condition because it fills catalogueText in any case. If the text came
    // from an index, it is written back in place of the number, so that later readings need not
    // depend on the drawing's list.
    if (ReadHkConnectionSystem(own, catalogueText, size != 1106 && size != 2114) == 2 &&
        !HkCatalogApplication().IsEmpty()) {
      resbuf* app = acutBuildList(1001, HkCatalogApplication().GetString(), 1000, catalogueText.GetString(), 0);
      XData::SetXData(blockReference, app);
      acutRelRb(app);
    }
  }
  // own points into this chain, so it is released after the last use.
  acutRelRb(chain);
  return read;
}

// The block's extended data comes first, the module second and only with askModule. Text and label
// are cleared beforehand so that nothing of an earlier radiator remains in them; record is
// overwritten by a successful read.
KDUI_CALLS_HEAT_MODULE bool CHkBlock::LoadFromBlockReference(const AcDbObjectId& ref, bool askModule) {
  blockReference = ref;
  catalogueText.Empty();
  label = AcDbObjectId();
  if (!IsHkBlockReference(ref)) return false;
  if (ReadFromBlockXData()) return true;
  if (!askModule) return false;
  CKdNetHeizung2* module = HkHeatingModule(false);
  if (!module) return false;
  CString handle;
  if (module->getLabelRef(ToHandle(ref), handle) && !handle.IsEmpty()) label = ToObjectId(handle);
  return module->getHeizkoerperDaten(ToHandle(ref), &record, &hydraulic, &cooling, catalogueText);
}
