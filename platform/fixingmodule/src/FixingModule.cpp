// The pipe-fixing module: its defaults, its spacing tables and the drawing of rails, brackets and
// fixpoints as blocks on the fixing layer.
#include "fixingmodule/FixingModule.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "afx/string.h"
#include "afx/textfile.h"
#include "arx/arx.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/Handles.h"
#include "cadcommon/VexaroVars.h"
#include "corebase/InstallRoot.h"

// Keeps the defaults and spacing tables of pipe fixings, draws rails, brackets and fixpoints as
// block references and later totals them into bill lines. The current defaults live in one static
// struct that editGlobals hands out by pointer, so what the caller writes there steers the later
// spacing, drawing and record texts. Drawing and billing meet only in the "Vexaro" record attached
// to each reference: Insert writes it and ReadFixing takes it apart by position, so both must
// change together. The spacing functions share the held tables, which editGlobals reads afresh.
#define FM_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr const wchar_t* kDefaultLayer = L"S____ZEICHNEN_FIX";
constexpr const wchar_t* kTableFile = L"Support\\Befestigung\\Befestigungsabstaende.txt";

template <size_t N>
void PutText(char16_t (&field)[N], const wchar_t* text) {
  // Clearing the whole field first pads the rest with zeros. A text that fills all N units has no
  // closing zero, so readers must stop at the field size as FromField does.
  std::memset(field, 0, sizeof field);
  for (size_t i = 0; i < N && text[i]; ++i) field[i] = static_cast<char16_t>(text[i]);
}

// A text of a field or of a zero-ended argument, at most `limit` code units.
CString FromUtf16(const char16_t* text, size_t limit) {
  CString result;
  for (size_t i = 0; text && i < limit && text[i]; ++i) result += static_cast<wchar_t>(text[i]);
  return result;
}
template <size_t N>
CString FromField(const char16_t (&field)[N]) {
  return FromUtf16(field, N);
}

// Built on the first call; catalogue, variant and flag start as zeros. The reference stays valid
// for the rest of the run, which lets editGlobals pass its address out.
FixingGlobals& Globals() {
  static FixingGlobals globals = [] {
    FixingGlobals g;
    std::memset(&g, 0, sizeof g);
    PutText(g.system, L"PE-HD");
    PutText(g.befestigung, L"RohrschellenSchiene");
    return g;
  }();
  return globals;
}

struct SpacingRow {
  int dn;
  double bracket, fixpoint;
};
struct SpacingTable {
  CString name;
  std::vector<SpacingRow> rows;
};

// The tables of the data file.
std::vector<SpacingTable> ReadTables() {
  // A missing or unreadable file gives no tables, so every spacing question is then answered with
  // 0.
  std::vector<SpacingTable> tables;
  CString text;
  if (!afx::ReadTextFile(vxInstall::GetInstallRoot() + kTableFile, text)) return tables;
  int start = 0;
  // The test is <= so that a last line without a line feed is still taken; start then becomes
  // length + 1 and ends the loop.
  while (start <= text.GetLength()) {
    int end = text.Find(L'\n', start);
    if (end < 0) end = text.GetLength();
    CString line = text.Mid(start, end - start);
    start = end + 1;
    line.Trim();
    if (line.IsEmpty() || line[0] == L'#') continue;
    if (line[0] == L'[') {
      const int close = line.Find(L']');
      // A name needs at least one character: "[PE-HD]" has its bracket at 6 and gives "PE-HD",
      // while "[]" has it at 1 and opens no table. An empty name would match every fixing in
      // FindRow.
      if (close > 1) tables.push_back({line.Mid(1, close - 1), {}});
      continue;
    }
    SpacingRow row{};
    // A row counts only with a table open above it, all three numbers present and a positive size.
    // For example "100 1100 4000" is kept as DN 100, bracket 1100, fixpoint 4000, while "100 1100"
    // is dropped.
    if (!tables.empty() && std::swscanf(line.GetString(), L"%d %lf %lf", &row.dn, &row.bracket, &row.fixpoint) == 3 &&
        row.dn > 0)
      tables.back().rows.push_back(row);
  }
  return tables;
}

// The tables of the current run: read when a run starts ("editGlobals") and on the first question
// before any run.
struct HeldTables {
  // Set even when the file gave nothing, so a missing file is not tried again at each question but
  // only when the next run starts.
  bool read = false;
  std::vector<SpacingTable> tables;
};
HeldTables& Held() {
  static HeldTables held;
  return held;
}
void ReadTablesForRun() {
  Held().tables = ReadTables();
  Held().read = true;
}
// The reference shows the new content after the next ReadTablesForRun, and pointers to rows do not
// survive that; FindRow therefore copies its row out.
const std::vector<SpacingTable>& Tables() {
  if (!Held().read) ReadTablesForRun();
  return Held().tables;
}

// The row for the size in the table of the fixing; false when none.
bool FindRow(const CString& fixing, int dn, SpacingRow& found) {
  if (fixing.IsEmpty() || dn <= 0) return false;
  CString upper = fixing;
  upper.MakeUpper();
  // Tables are tried in file order, and the first whose name begins the fixing text decides,
  // ignoring case: "pe-hd Schiene" finds "PE-HD". If one name begins with another, the longer must
  // stand first in the file.
  for (const SpacingTable& table : Tables()) {
    CString name = table.name;
    name.MakeUpper();
    if (upper.Left(name.GetLength()) != name) continue;
    // Takes the smallest size not below the one asked, whatever the order of the rows. With rows
    // 70 and 100, DN 90 gets the row for 100.
    const SpacingRow* best = nullptr;
    for (const SpacingRow& row : table.rows)
      if (row.dn >= dn && (!best || row.dn < best->dn)) best = &row;
    // A size beyond the largest row ends the search; later tables are not tried.
    if (!best) return false;
    found = *best;
    return true;
  }
  return false;
}

// The answer 0 can mean no size given, no matching row, or a 0 in the table itself, as for a
// system that has no fixpoint spacing.
double Spacing(const char16_t* system, const int32_t* dn, bool fixpoint) {
  if (!dn) return 0.0;
  CString fixing = FromUtf16(system, 128);
  if (fixing.IsEmpty()) fixing = FromField(Globals().system);
  SpacingRow row{};
  if (!FindRow(fixing, *dn, row)) return 0.0;
  return fixpoint ? row.fixpoint : row.bracket;
}

// Drawing units per millimetre ("ZEICHNUNGSEINHEIT", 1 when missing).
double DrawingUnit() {
  double u = 1.0;
  VEXAROVARS vars;
  // Written as !(u > 0.0) so that zero, negative values and NaN all fall back to 1;
  // autoBefestigung divides by the result.
  if (!vars.get(L"ZEICHNUNGSEINHEIT", u, 0) || !(u > 0.0)) u = 1.0;
  return u;
}

CString FixingLayer() {
  CString layer;
  VEXAROVARS vars;
  if (!vars.get(L"LAYER_AW_FIX", layer, 0) || layer.IsEmpty()) layer = kDefaultLayer;
  return layer;
}

// The block of that name, made when the drawing lacks it: a line of unit length along x for the
// rail, a circle of unit diameter for a bracket, a circle with a cross for a fixpoint.
AcDbObjectId EnsureBlock(const CString& name, int kind) {
  // A block already in the drawing is used as it is and its kind is not checked, so a drawing can
  // bring its own symbols under these names.
  AcDbObjectId id = getBlockDefId(name);
  if (!id.isNull()) return id;
  auto* definition = new AcDbBlockTableRecord;
  definition->setName(name.GetString());
  id = BlockDefEinfuegen(definition);
  AcDbBlockTableRecord* record = nullptr;
  if (id.isNull() || acdbOpenObject(record, id, AcDb::kForWrite) != Acad::eOk) return AcDbObjectId();
  // The shapes have unit size because the reference's scale gives the real one: the rail is
  // stretched along x by its length, the circles by the DN.
  std::vector<AcDbEntity*> parts;
  const AcGeVector3d up(0, 0, 1);
  if (kind == 0) {
    parts.push_back(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  } else {
    parts.push_back(new AcDbCircle(AcGePoint3d(0, 0, 0), up, 0.5));
    if (kind == 2) {
      parts.push_back(new AcDbLine(AcGePoint3d(-0.5, 0, 0), AcGePoint3d(0.5, 0, 0)));
      parts.push_back(new AcDbLine(AcGePoint3d(0, -0.5, 0), AcGePoint3d(0, 0.5, 0)));
    }
  }
  // An appended entity belongs to the block record and must only be closed; one that was refused
  // still belongs to this function and has to be deleted.
  for (AcDbEntity* part : parts) {
    if (record->appendAcDbEntity(part) == Acad::eOk)
      part->close();
    else
      delete part;
  }
  record->close();
  return id;
}

// The index is the kind number of the bill lines. These texts are stored in drawings and compared
// exactly by ReadFixing, so changing one makes the fixings already drawn drop out of the bill.
constexpr const wchar_t* kKinds[] = {L"Schiene", L"Schelle", L"Festpunkt"};

// One block reference with the record "Vexaro": the installation's start element (handle), the
// kind, the element the fixing belongs to, its DN, the catalogue, the fixing system and, for a
// rail, its length in metres.
bool Insert(const CString& block, int kind, const CString& layer, const AcGePoint3d& at, double rotation,
            const AcGeScale3d& scale, const AcGeVector3d& normal, const CString& startElement, const CString& element,
            int dn, double metres = 0.0) {
  const AcDbObjectId def = EnsureBlock(block, kind);
  if (def.isNull()) return false;
  // Catalogue and system are taken from the defaults at the moment of drawing; changing the
  // defaults later does not alter fixings already placed.
  const FixingGlobals& g = Globals();
  const CString katalog = FromField(g.katalog), system = FromField(g.system);
  // The order of the groups is a contract with ReadFixing, which finds them by index after the
  // application name. Brackets and fixpoints carry a length of 0 so that each record has the same
  // seven items.
  resbuf* data =
      acutBuildList(1001, L"Vexaro", 1005, startElement.GetString(), 1000, kKinds[kind], 1000, element.GetString(),
                    1070, dn, 1000, katalog.GetString(), 1000, system.GetString(), 1041, metres, 0);
  const AcDbObjectId id = VexaroInsert(def, layer, at, rotation, scale, normal, kModelSpaceName, data);
  // The list is released here whether or not the insertion succeeded.
  acutRelRb(data);
  return !id.isNull();
}

}  // namespace

FM_EXPORT int startBefestModuleFunc(const wchar_t* caller, const wchar_t* topic) {
  return caller && topic && *caller && *topic ? 1 : 0;
}

FM_EXPORT int editGlobals(FixingGlobals** globals) {
  if (!globals) return 0;
  // Starts a new run, so edits to the table file take effect from here. A null argument is refused
  // before anything is read.
  ReadTablesForRun();
  *globals = &Globals();
  return 1;
}

FM_EXPORT double getSystemSchellenabstand(const char16_t*, const char16_t* system, const char16_t*, const int32_t* dn) {
  return Spacing(system, dn, false);
}

FM_EXPORT double getSystemFestpunktabstand(const char16_t*, const char16_t* system, const char16_t*,
                                           const int32_t* dn) {
  return Spacing(system, dn, true);
}

FM_EXPORT int autoBefestigung(const char16_t* options, const char16_t* startElement, const double* start,
                              const double* end, const double* direction, const FixingPoint* points, int32_t count) {
  static_cast<void>(options);
  if (!startElement || !start || !end || !direction || !points || count <= 0) return 0;
  if (!acdbHostApplicationServices()->workingDatabase()) return 0;
  const CString key = FromUtf16(startElement, 64);
  if (key.IsEmpty()) return 0;
  const FixingGlobals& g = Globals();
  const CString kind = FromField(g.befestigung);
  const CString variant = FromField(g.variante);
  const CString layer = FixingLayer();
  // Only this block kind gets a rail; with any other kind just the blocks at the points are drawn.
  const bool rail = kind.CompareNoCase(L"RohrschellenSchiene") == 0;
  int drawn = 0;
  const double dx = end[0] - start[0], dy = end[1] - start[1], dz = end[2] - start[2];
  const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
  if (rail && length > 1e-10) {
    const double h = std::hypot(dx, dy);
    // A horizontal or oblique rail lies in its plan direction; a vertical one in the plane whose
    // normal is x, where the block's x axis points down (turned up for a rising run).
    const bool vertical = h <= 1e-10;
    const AcGeVector3d normal = vertical ? AcGeVector3d(1, 0, 0) : AcGeVector3d(0, 0, 1);
    const double rotation = vertical ? (dz > 0 ? M_PI : 0.0) : std::atan2(dy, dx);
    // The rail takes element and DN from the first point, which exists because count is above 0.
    // An oblique rail is drawn with its plan length but recorded with its true one: a run of 3000
    // in x and 4000 in z is drawn 3000 long and, at one unit per millimetre, billed as 5 m.
    drawn += Insert(L"Schiene" + variant, 0, layer, AcGePoint3d(start[0], start[1], start[2]), rotation,
                    AcGeScale3d(vertical ? length : h, 1, 1), normal, key, FromUtf16(points[0].element, 64),
                    points[0].dn, length / DrawingUnit() / 1000.0)
                 ? 1
                 : 0;
  }
  for (int32_t i = 0; i < count; ++i) {
    const FixingPoint& p = points[i];
    const int blockKind = p.festpunkt ? 2 : 1;
    // A fixpoint has its own block name whatever the default kind is; the variant suffix is added
    // to both.
    const CString block = (p.festpunkt ? CString(L"Festpunkt") : kind) + variant;
    // Without a DN the block keeps its unit size, since a scale of 0 would leave nothing to see.
    const double size = p.dn > 0 ? p.dn : 1.0;
    drawn += Insert(block, blockKind, layer, AcGePoint3d(p.position[0], p.position[1], p.position[2]), 0.0,
                    AcGeScale3d(size), AcGeVector3d(0, 0, 1), key, FromUtf16(p.element, 64), p.dn)
                 ? 1
                 : 0;
  }
  return drawn;
}

namespace {

// What the bill takes of one fixing block.
struct BillKey {
  int kind;
  std::wstring block, katalog, system;
  int dn;
  // Kind comes first, which gives the bill its order of rails, brackets, fixpoints. Fixings that
  // agree in all five fields fall into one line, so a field left out here would merge different
  // articles.
  bool operator<(const BillKey& o) const {
    return std::tie(kind, block, katalog, system, dn) < std::tie(o.kind, o.block, o.katalog, o.system, o.dn);
  }
};

// The block reference of the handle with this module's "Vexaro" record; false for anything else.
bool ReadFixing(const CString& handle, BillKey& key, double& metres) {
  const AcDbObjectId id = objIdFromHandleString(handle);
  if (id.isNull()) return false;
  AcDbBlockReference* ref = nullptr;
  if (acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk || !ref) return false;
  const AcDbTypedValueArray items = ref->xDataItems(L"Vexaro");
  // The definition's id is fetched while the reference is open; its name is read only after the
  // reference is closed.
  const AcDbObjectId def = ref->blockTableRecord();
  ref->close();
  // 1005 start, 1000 kind, 1000 element, 1070 DN, 1000 catalogue, 1000 system, 1041 length.
  if (items.size() < 7 || items[0].code != 1005 || items[1].code != 1000 || items[3].code != 1070) return false;
  key.kind = -1;
  for (int k = 0; k < 3; ++k)
    if (items[1].str == kKinds[k]) key.kind = k;
  if (key.kind < 0) return false;
  key.dn = static_cast<int>(items[3].i);
  key.katalog = items[4].str;
  key.system = items[5].str;
  metres = items[6].code == 1041 ? items[6].dbl : 0.0;
  AcDbBlockTableRecord* record = nullptr;
  if (acdbOpenObject(record, def, AcDb::kForRead) != Acad::eOk || !record) return false;
  key.block = record->getName();
  record->close();
  return true;
}

template <size_t N>
void PutField(char16_t (&field)[N], const CString& text) {
  PutText(field, text.GetString());
}

}  // namespace

FM_EXPORT int32_t getStueckListeDaten_DLL(const FixingHandle* handles, int32_t count, FixingBillLine* lines,
                                          int32_t capacity) {
  // Null arrays are allowed with a size of 0, so a caller can pass capacity 0 and no lines to
  // learn how many it needs.
  if (count < 0 || capacity < 0 || (count > 0 && !handles) || (capacity > 0 && !lines)) return -1;
  if (!acdbHostApplicationServices()->workingDatabase()) return 0;
  std::map<BillKey, double> amounts;
  for (int32_t i = 0; i < count; ++i) {
    BillKey key{};
    double metres = 0.0;
    if (!ReadFixing(FromField(handles[i].handle), key, metres)) continue;
    // A new key starts at 0. Two rails of 2.5 m and 1.5 m with the same key give 4.0, three equal
    // brackets give 3.0.
    amounts[key] += key.kind == 0 ? metres : 1.0;
  }
  static const wchar_t* const kTexts[] = {L"Montageschiene", L"Rohrschelle", L"Festpunktschelle"};
  int32_t n = 0;
  for (const auto& [key, amount] : amounts) {
    // Counting goes on past the capacity: with 5 keys and room for 3, three lines are written and
    // 5 is answered.
    if (n < capacity) {
      FixingBillLine& line = lines[n];
      std::memset(&line, 0, sizeof line);
      line.quantity = amount;
      PutText(line.unit, key.kind == 0 ? L"m" : L"Stck");
      PutText(line.manufacturer, key.katalog.c_str());
      PutText(line.articleNumber, key.block.c_str());
      // Gives for example "Rohrschelle PE-HD", or the bare word when the record names no system.
      CString text = kTexts[key.kind];
      if (!key.system.empty()) text += CString(L" ") + key.system.c_str();
      PutField(line.shortText, text);
      CString dimension;
      // Without a positive DN the dimension text stays empty.
      if (key.dn > 0) dimension.Format(L"DN %d", key.dn);
      PutField(line.dimensionText, dimension);
      line.dn = key.dn;
      line.kind = key.kind;
    }
    ++n;
  }
  return n;
}
