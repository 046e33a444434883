// Operations of the scheme records: runs, positions, symbols and their
// lists by Id, references and groups, sides, riser entries and storeys.
#include "VexaroKDUI/SgTypes.h"

#include <algorithm>
#include <cfloat>
#include <string>

#include "VexaroKDUI/SgChains.h"
#include "VexaroKDUI/SgSymbolTypes.h"
#include "VexaroPlanungUI/symbols/SymbolFile.h"
#include "VexaroPlanungUI/symbols/SymbolFileManager.h"
#include "afx/encoding.h"

namespace SG {

// Holds the value operations of the scheme's records, from pipe sections up to storeys, and of the
// drawing data of a riser. Pipe kinds are reduced to slots of three-element arrays, which sections
// use to test and merge their dimensions. Symbols own their optional parts and clone them on copy,
// while symbol lists address their entries by Id, which is not the array index. The list
// operations rely on Ids ascending along the array, so code that edits entries directly must keep
// that order.
int MediumSlot(int pipeKind) {
  switch (pipeKind) {
    case 1:
    case 2:
    case 8:
    case 128:
    case 8192: return 0;
    case 16: return 1;
    case 32: return 2;
    default: return -1;
  }
}

// Bit 1024 is ignored, so 1026 is handled as 2 and gives slot 1. Unlike MediumSlot, kind 2 has a
// slot apart from kind 1, and an unknown kind falls back to slot 0 instead of -1.
int DrawRecordSlot(int pipeKind) {
  switch (pipeKind & ~1024) {
    case 2:
    case 16: return 1;
    case 32: return 2;
    default: return 0;
  }
}

// Swaps 0 with 2 and 3 with 5; other modes are their own opposite, so applying it twice restores
// the mode.
int OppositeConnMode(int mode) {
  switch (mode) {
    case 0: return 2;
    case 2: return 0;
    case 3: return 5;
    case 5: return 3;
    default: return mode;
  }
}

// --- tSection

bool tSection::IsSet(int pipeKind) const {
  // One entry of any sort is enough, even a section of zero length that only has extra bends.
  return Length > 0 || AddBend90Count > 0 || Sewerage[0] >= 1 || HasMaterial(pipeKind);
}

bool tSection::HasMaterial(int pipeKind) const {
  if (UseDefaultMat == 0 && MatInd >= 0) return true;
  // A known medium looks at its own dimension only; other kinds accept any of the three. With Dim
  // {20, 0, 0}, kind 16 uses slot 1 and yields false, while a kind without a slot yields true.
  const int slot = MediumSlot(pipeKind);
  if (slot >= 0) return Dim[slot] > 0;
  return Dim[0] >= 1 || Dim[1] >= 1 || Dim[2] >= 1;
}

void tSection::CopyMaterial(const tSection& other) {
  UseDefaultMat = other.UseDefaultMat;
  MatInd = other.MatInd;
  std::copy(other.Dim, other.Dim + 3, Dim);
}

void tSection::MergeMaterial(const tSection& other, bool addBends) {
  if (addBends) AddBend90Count += other.AddBend90Count;
  // An own material of the other section replaces only the default; one already set here stays.
  // Dimensions merge by maximum per slot: {20, 0, 16} and {16, 25, 0} give {20, 25, 16}.
  if (UseDefaultMat && !other.UseDefaultMat) {
    MatInd = other.MatInd;
    UseDefaultMat = 0;
  }
  for (int i = 0; i < 3; ++i) Dim[i] = std::max(Dim[i], other.Dim[i]);
}

void tSection::Add(const tSection& other) {
  Length += other.Length;
  // The four sewerage values are taken over as one set, not summed, and only when the first is
  // positive.
  if (other.Sewerage[0] > 0) std::copy(other.Sewerage, other.Sewerage + 4, Sewerage);
  MergeMaterial(other, true);
}

// --- positions

bool operator<(const tSymbolPos& a, const tSymbolPos& b) {
  if (a.StrangInd != b.StrangInd) return a.StrangInd < b.StrangInd;
  if (a.Side != b.Side) return a.Side < b.Side;
  // Ids run backwards on the left side: there Id 2 sorts before Id 1, elsewhere after it.
  return a.Side == SideLeft ? a.Id > b.Id : a.Id < b.Id;
}

bool operator<(const tSymbolPos& a, const tStrangPos& riser) {
  if (a.StrangInd != riser.StrangInd) return a.StrangInd < riser.StrangInd;
  // Together with the overload below, this puts a riser's left symbols before the riser and its
  // right symbols after it. Both must change together to keep the order consistent.
  return a.Side == SideLeft;
}

bool operator<(const tStrangPos& riser, const tSymbolPos& a) {
  if (a.StrangInd != riser.StrangInd) return riser.StrangInd < a.StrangInd;
  return a.Side == SideRight;
}

void tRange::Extend(int v) {
  // Two negative bounds mean an empty range, so the first value sets both: 3 gives 3..3, and then
  // 7 gives 3..7.
  if (Low < 0 && High < 0) {
    Low = High = v;
    return;
  }
  Low = std::min(Low, v);
  High = std::max(High, v);
}

// --- narrow texts

void SetFixedNarrow(char* dst, size_t size, const wchar_t* src) {
  // Zeroing the whole field leaves no stale bytes behind and supplies the terminator.
  std::fill(dst, dst + size, '\0');
  if (!src || size == 0) return;
  size_t used = 0;
  for (const wchar_t* p = src; *p; ++p) {
    char buf[8];
    const int n = WideCharToMultiByte(CP_THREAD_ACP, 0, p, 1, buf, sizeof buf, nullptr, nullptr);
    // One byte is kept for the terminator: with size 4, "abcd" is stored as "abc". A multi-byte
    // character that does not fit is dropped entirely.
    if (n <= 0 || used + size_t(n) + 1 > size) break;  // whole characters only
    std::copy(buf, buf + n, dst + used);
    used += size_t(n);
  }
}

// The field need not be terminated; reading stops at the first zero byte or after size bytes.
CString GetFixedNarrow(const char* src, size_t size) {
  size_t n = 0;
  while (n < size && src[n]) ++n;
  if (n == 0) return CString();
  std::wstring out(n, L'\0');
  const int len = MultiByteToWideChar(CP_THREAD_ACP, 0, src, int(n), out.data(), int(n));
  // Multi-byte characters yield fewer wide characters than bytes, so the surplus is cut; a failed
  // conversion gives an empty text.
  out.resize(len > 0 ? size_t(len) : 0);
  return CString(out);
}

// --- tSymbol

tSymbolDrawState::tSymbolDrawState() = default;
tSymbolDrawState::~tSymbolDrawState() = default;
tSymbolDrawState& tSymbolDrawState::operator=(tSymbolDrawState&& other) noexcept = default;

tAttrConnList& tSymbolDrawState::GetConnList() {
  // Created on first request. The reference ends with the draw state's list, for instance at
  // ClearDrawingState.
  if (!Conn) Conn = std::make_unique<tAttrConnList>();
  return *Conn;
}

tSymbol::tSymbol() = default;
tSymbol::~tSymbol() = default;

tSymbol::tSymbol(const tSymbol& other) { *this = other; }

tSymbol& tSymbol::operator=(const tSymbol& other) {
  if (this == &other) return *this;
  Id = other.Id;
  AssignKeepId(other);
  return *this;
}

// Copies the content but leaves Id alone, so an entry can be overwritten without losing its place
// in a list.
void tSymbol::AssignKeepId(const tSymbol& other) {
  if (this == &other) return;
  BlockName = other.BlockName;
  xData = other.xData;
  ConnMode = other.ConnMode;
  Type = other.Type;
  ConsumUnitId = other.ConsumUnitId;
  LoopMode[0] = other.LoopMode[0];
  LoopMode[1] = other.LoopMode[1];
  ConnSetName = other.ConnSetName;
  Hdl2d = other.Hdl2d;
  Pin = other.Pin;
  ValveType = other.ValveType;
  Mode = other.Mode;
  // Owned parts are cloned, so later changes to one symbol do not reach the other; a part the
  // source lacks is dropped here.
  TypeData = other.TypeData ? std::make_unique<tSymbolTypeData>(*other.TypeData) : nullptr;
  SubElements = other.SubElements ? std::make_unique<tStrangSide>(*other.SubElements) : nullptr;
  Props = other.Props ? std::make_unique<tSymbolProps>(*other.Props) : nullptr;
  Section0 = other.Section0;
  Section1 = other.Section1;
  // Only the object id is taken from the drawing state; the target's connection list stays as it
  // was.
  Draw.ObjectId = other.Draw.ObjectId;
}

void tSymbol::Reset() {
  tSymbol fresh;
  Id = -1;
  AssignKeepId(fresh);
  // Needed because AssignKeepId replaces no more than the object id of Draw.
  ClearDrawingState();
}

// The type list must end with -1; a null list matches nothing.
BOOL tSymbol::Is(const int* types) const {
  for (; types && *types != -1; ++types)
    if (Type == *types) return TRUE;
  return FALSE;
}

void tSymbol::SetBlockName(const wchar_t* name) {
  BlockName = name ? name : L"";
  // Keeps the kind in step with the name; assigning BlockName directly would leave Type stale.
  Type = GetSymbolType(BlockName);
}

// One common bit suffices: mask 3 accepts a symbol that has only flag 1.
bool tSymbol::HasFlag(int mask) const { return (GetSymbolFlags(BlockName) & mask) != 0; }

CString tSymbol::DisplayName() const {
  const CNode* node = CSymbolFileManager::GetInstance()->LookupSymbol(BlockName);
  const CString name = Symbols::GetSymbolValue(node, L"DisplayName");
  return name.IsEmpty() ? BlockName : name;
}

void tSymbol::SetConnMode(int mode) {
  if (Type == SymRadiator || Type == SymTee) {
    // For these two kinds the block name ends in the mode. Trailing characters found in the old
    // mode's digits are stripped before the new one is appended: "Radiator2" going from mode 2 to
    // 3 becomes "Radiator3". This must happen before ConnMode changes.
    CString old;
    old.Format(L"%d", ConnMode);
    while (!BlockName.IsEmpty() && old.Find(BlockName[BlockName.GetLength() - 1]) >= 0)
      BlockName.Truncate(BlockName.GetLength() - 1);
    CString now;
    now.Format(L"%d", mode);
    BlockName += now;
  }
  ConnMode = mode;
}

// Finds the sub-element drawn as the same object as the symbol itself. Without sub-elements that
// is the symbol; an undrawn symbol or a missing match gives null.
const tSymbol* tSymbol::GetMainSubElem() const {
  if (Draw.ObjectId.isNull()) return nullptr;
  if (!SubElements || SubElements->Symbols.IsEmpty()) return this;
  for (const tSymbol& sub : SubElements->Symbols)
    if (sub.Draw.ObjectId == Draw.ObjectId) return &sub;
  return nullptr;
}

void tSymbol::AddSubElement(const tSymbol& symbol) {
  if (!SubElements) SubElements = std::make_unique<tStrangSide>();
  // Numbered like the symbols of a side: a sub-element without an Id would
  // not be written.
  SubElements->Symbols.Append(symbol);
}

void tSymbol::ClearDrawingState() { Draw = tSymbolDrawState(); }

tSymbolProps& tSymbol::GetProps() {
  if (!Props) Props = std::make_unique<tSymbolProps>();
  return *Props;
}

// --- tSymbolList

int tSymbolList::FindIndex(int id) const {
  for (int i = 0; i < int(GetSize()); ++i)
    if (m_data[size_t(i)].Id == id) return i;
  return -1;
}

// Never fails: a missing Id is inserted as an empty symbol before the first larger Id. The
// reference is good only until the list changes.
tSymbol& tSymbolList::GetById(int id) {
  const int at = FindIndex(id);
  if (at >= 0) return ElementAt(at);
  int pos = 0;
  while (pos < int(GetSize()) && m_data[size_t(pos)].Id < id) ++pos;
  tSymbol symbol;
  symbol.Id = id;
  CArray<tSymbol>::InsertAt(pos, symbol);
  return ElementAt(pos);
}

tSymbol& tSymbolList::InsertAt(int id) {
  int pos = 0;
  while (pos < int(GetSize()) && m_data[size_t(pos)].Id < id) ++pos;
  // Ids move up only when the wanted one is taken. Inserting 1 into 0, 1, 2 gives 0, 1, 2, 3;
  // inserting 1 into 0, 2 shifts nothing.
  if (pos < int(GetSize()) && m_data[size_t(pos)].Id == id)
    for (int i = pos; i < int(GetSize()); ++i) ++m_data[size_t(i)].Id;
  tSymbol symbol;
  symbol.Id = id;
  CArray<tSymbol>::InsertAt(pos, symbol);
  return ElementAt(pos);
}

int tSymbolList::Append(const tSymbol& symbol) {
  // Taking the last Id plus one is unique only while Ids ascend; the Id of the passed symbol is
  // ignored.
  const int id = IsEmpty() ? 0 : m_data.back().Id + 1;
  const int at = int(Add(symbol));
  m_data[size_t(at)].Id = id;
  return at;
}

void tSymbolList::Remove(int id, bool renumber) {
  const int at = FindIndex(id);
  if (at < 0) return;
  m_data[size_t(at)].Reset();
  RemoveAt(at);
  // Closes the gap: removing 1 from 0, 1, 2, 3 leaves 0, 1, 2, or 0, 2, 3 without renumbering.
  if (renumber)
    for (int i = at; i < int(GetSize()); ++i) --m_data[size_t(i)].Id;
}

void tSymbolList::SwapIds(int id1, int id2) {
  const int a = FindIndex(id1), b = FindIndex(id2);
  if (a < 0 || b < 0 || a == b) return;
  std::swap(m_data[size_t(a)], m_data[size_t(b)]);
  // Swapping the Ids back leaves each Id at its position, so only the contents trade places and
  // the order holds.
  std::swap(m_data[size_t(a)].Id, m_data[size_t(b)].Id);
}

int tSymbolList::FindByType(int type, int afterIndex) const {
  // Pass -1 to start at the front, or the last hit to continue behind it.
  for (int i = std::max(afterIndex + 1, 0); i < int(GetSize()); ++i)
    if (m_data[size_t(i)].Type == type) return i;
  return -1;
}

int tSymbolList::FindByName(const wchar_t* blockName) const {
  for (int i = 0; i < int(GetSize()); ++i)
    if (m_data[size_t(i)].BlockName == blockName) return i;
  return -1;
}

int tSymbolList::CountOfType(int type) const {
  return int(std::count_if(m_data.begin(), m_data.end(), [&](const tSymbol& s) { return s.Type == type; }));
}

int tSymbolList::CountWithConnMode(int mode) const {
  return int(std::count_if(m_data.begin(), m_data.end(), [&](const tSymbol& s) { return s.ConnMode == mode; }));
}

// --- references and groups

tSymbolRef::tSymbolRef(int index) : SymbolInd(index) {}
tSymbolRef::~tSymbolRef() { SymbolInd = -1; }
tSymbolRef::tSymbolRef(const tSymbolRef& other)
    : SymbolInd(other.SymbolInd),
      SubGroup(other.SubGroup ? std::make_unique<tSymbolGroup>(*other.SubGroup) : nullptr) {}

tSymbolRef& tSymbolRef::operator=(const tSymbolRef& other) {
  if (this != &other) {
    SymbolInd = other.SymbolInd;
    SubGroup = other.SubGroup ? std::make_unique<tSymbolGroup>(*other.SubGroup) : nullptr;
  }
  return *this;
}

void tSymbolGroup::Split(int symbolInd, tSymbolGroup& lower, tSymbolGroup& upper) const {
  // Both outputs are emptied first, so neither may be this group. The reference equal to symbolInd
  // goes to upper, and a reference takes its subgroup along undivided.
  lower.RemoveAll();
  upper.RemoveAll();
  for (const tSymbolRef& ref : *this) (ref.SymbolInd < symbolInd ? lower : upper).Add(ref);
}

// --- sides, riser entries, storeys

tStrangSide::tStrangSide(const tStrangSide& other)
    : Side(other.Side), Symbols(other.Symbols), Direction(other.Direction) {}

void tStrangSide::RemoveSymbols() {
  Symbols.RemoveAll();
  // Groups refer to symbols by index, so they cannot outlive the list.
  Groups.RemoveAll();
}

tSymbol* tStrang::FindSymbolOfType(int type) {
  for (tStrangSide& side : Sides) {
    const int at = side.Symbols.FindByType(type);
    if (at >= 0) return &side.Symbols[at];
  }
  return nullptr;
}

void tStrang::SetPipesPos(int v) {
  PipesPos[0] = v;
  // The second position follows only values from -1 to 1; setting 5 changes the first and leaves
  // the second.
  if (v >= -1 && v <= 1) PipesPos[1] = v;
}

void tStorey::SetStrangCount(int n) { Strangs.SetSize(std::max(n, 0)); }

void tStorey::InsertStrang(int i) {
  // Inserting past the end first fills up with empty risers: position 4 in a storey of 2 gives 5
  // entries.
  if (i > int(Strangs.GetSize())) Strangs.SetSize(i);
  Strangs.InsertAt(i, tStrang());
}

// --- drawing records of a riser

tExtentItem::tExtentItem() : Box{DBL_MAX, DBL_MAX, DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX} {}

// Starts with one empty extent, so that AddLevel has a last item to raise.
tMediumDrawRecord::tMediumDrawRecord() { Extents.Add(tExtentItem()); }

void tMediumDrawRecord::AddLevel(double y) {
  // The lowest level goes into the record's own box, the highest into the last extent.
  if (y < Box[1]) Box[1] = y;
  if (!Extents.IsEmpty()) {
    tExtentItem& last = Extents[Extents.GetSize() - 1];
    if (y > last.Box[4]) last.Box[4] = y;
  }
  // Levels stay ascending and free of exact duplicates.
  int at = 0;
  while (at < int(Levels.GetSize()) && Levels[at] < y) ++at;
  if (at < int(Levels.GetSize()) && Levels[at] == y) return;
  Levels.InsertAt(at, y);
}

void tMediumDrawRecord::SplitAt(double y1, double y2) {
  const double lo = std::min(y1, y2), hi = std::max(y1, y2), mid = (lo + hi) / 2;
  for (int i = 0; i < int(Extents.GetSize()); ++i) {
    tExtentItem& item = Extents[i];
    // The extent containing the midpoint is cut: 0..10 split at 4 and 6 becomes 0..4 and 6..10,
    // the upper part directly after the lower. If none contains it, nothing changes.
    if (item.Box[1] <= mid && mid <= item.Box[4]) {
      tExtentItem upper = item;
      item.Box[4] = lo;
      upper.Box[1] = hi;
      Extents.InsertAt(i + 1, upper);
      return;
    }
  }
}

}  // namespace SG
