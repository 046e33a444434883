// The scheme document: life cycle, storeys and risers through the host with
// their default names, copy and mirror of riser sides, symbol search, usage
// units, drawing links and the upgrade of old schemes.
#include "VexaroKDUI/SgFiler.h"

#include "VexaroKDUI/SgDrawing.h"

#include <algorithm>
#include <cwchar>
#include <utility>

#include "KdUiLibrary.h"
#include "VexaroKDUI/KdUiModule.h"
#include "VexaroKDUI/SgSymbolTypes.h"
#include "base3d/app/VxAppDbx.h"
#include "base3d/framework/FrameworkHelpers.h"
#include "corebase/Localizer.h"
#include "corebase/Translation.h"

using namespace SG;

namespace {

const wchar_t kNoHost[] = L"the scheme has no storage for storeys and risers";

// Shared records that accessors answer when there is nothing to give; the
// writable ones are made fresh for every such answer.
const tStorey& EmptyStorey() {
  // Built on first use and shared by every caller; being const, it cannot be changed through an
  // answer and stays blank.
  static const tStorey storey;
  return storey;
}
const tStrangData& EmptyStrangData() {
  static const tStrangData data;
  return data;
}
// Its address doubles as the sign for "not found": GetSymbolPtr compares against it, so every
// failed const lookup has to answer this one object, not a blank copy.
const tSymbol& EmptySymbol() {
  static const tSymbol symbol;
  return symbol;
}
// One record per type, blanked on each call. Whatever a caller writes into it is lost, and a
// reference kept from an earlier call sees its contents reset by the next one.
template <class T>
T& Scratch() {
  static T record;
  record = T();
  return record;
}

// Swaps 0 with 2 and 3 with 5, while 1 and 4 map to themselves, so mirroring twice gives the first
// mode back. Other values give -1, the mode that MirrorSide leaves alone.
int MirrorMode(int mode) {
  switch (mode) {
    case 0: return 2;
    case 2: return 0;
    case 1: return 1;
    case 3: return 5;
    case 5: return 3;
    case 4: return 4;
    default: return -1;
  }
}

// The name without its leading number ("2. Obergeschoss" -> "Obergeschoss").
CString WithoutNumber(const CString& name) {
  // The cut is made at the first blank, whatever stands before it; a name with no blank, such as
  // "Keller", comes back whole.
  const int blank = name.Find(L' ');
  return blank < 0 ? name : name.Mid(blank + 1);
}

}  // namespace

CSgFiler::CSgFiler() { Reset(); }

// The drawing is owned and deleted here; the host is only referred to, so its pointer is merely
// dropped.
CSgFiler::~CSgFiler() {
  delete m_drawing;
  m_drawing = nullptr;
  m_host = nullptr;
}

// The drawing is made on first use and kept for the net type it was made for. After a change of
// NetType the next call deletes it and makes another, so callers must not hold the pointer across
// such a change.
CSgDrawing* CSgFiler::GetDrawing() {
  if (m_drawing && m_drawingNet != NetType) {
    delete m_drawing;
    m_drawing = nullptr;
  }
  if (!m_drawing) {
    m_drawing = CSgDrawing::Create(this);
    m_drawingNet = NetType;
  }
  return m_drawing;
}

// Takes ownership of the drawing and deletes the previous one. Handing in the current drawing
// changes nothing, which keeps it from being deleted while still in use; after a null, GetDrawing
// creates a new one.
void CSgFiler::SetDrawing(CSgDrawing* drawing) {
  if (drawing == m_drawing) return;
  delete m_drawing;
  m_drawing = drawing;
  // Without this stamp GetDrawing could take the new drawing for one of another net type and
  // delete it.
  m_drawingNet = NetType;
  if (m_drawing) m_drawing->Init();
}

// Guard of the calls that need the host; a failure is logged under the caller's name. The const
// readers do without it, since a missing host gives them counts of 0.
bool CSgFiler::HasHost(const char* what) const {
  if (m_host) return true;
  kdui::LogFailure(what, kNoHost);
  return false;
}

// --- life cycle

void CSgFiler::Reset() {
  // ReadVersion replaces this with the number it parses, and UpdateScheme picks its conversions by
  // it. The host, its storeys and risers, and the drawing are not touched by a reset.
  VersionRead = FormatVersion;
  NetType = NetNone;
  Modified = 0;
  UsageUnits.RemoveAll();
  EditionName.Empty();
  Settings = tSchemeSettings();
}

void CSgFiler::New(ENetType net) {
  // Has to come first, as it clears the net type and the settings filled in below. It also empties
  // EditionName, so the edition test further down asks the localizer.
  Reset();
  NetType = net;
  Settings.StrangLabel = GetDefaultStrangLabel();
  if (net == NetSanitary && IsTessaplanSmart()) Settings.ConnectToSupplyChain = 1;
}

// Copies the document's own values, then brings the host's storeys and risers in line with the
// other's. If the other document has no host it counts as empty, and all storeys and risers here
// are removed.
CSgFiler& CSgFiler::Copy(const CSgFiler& other) {
  if (&other == this) return *this;
  NetType = other.NetType;
  UsageUnits.Copy(other.UsageUnits);
  Modified = other.Modified;
  Settings = other.Settings;
  // A document without a host takes over the other's pointer. Both then share the same storeys and
  // risers, so there is nothing left to copy and the next line returns.
  if (!m_host) m_host = other.m_host;
  if (!m_host || m_host == other.m_host) return *this;
  const int n = GetStoreyCount(), m = other.GetStoreyCount();
  // Runs from the back so that a removal does not shift the indices still to come. With 4 storeys
  // here and 2 in the other, 3 and 2 are removed, then 1 and 0 are overwritten.
  for (int i = n - 1; i >= 0; --i) {
    if (i >= m) {
      m_host->RemoveStorey(i);
      continue;
    }
    // A host that keeps the names itself learns a changed one.
    const bool renamed = m_host->GetStorey(i).Name != other.GetStorey(i).Name;
    // This overwrites the old name, so the comparison above has to be made before it.
    m_host->GetStorey(i) = other.GetStorey(i);
    if (renamed) m_host->SetStoreyName(i, WithoutNumber(other.GetStorey(i).Name));
  }
  // Storeys that only the other document has are added, so that a copy
  // (and an undo through it) is whole.
  for (int i = n; i < m; ++i) {
    // Goes straight to the host, not through InsertStorey, because the whole record is assigned
    // next and default names would be wasted.
    m_host->InsertStorey(i);
    m_host->GetStorey(i) = other.GetStorey(i);
    m_host->SetStoreyName(i, WithoutNumber(other.GetStorey(i).Name));
  }
  // Risers follow the same scheme as the storeys: surplus ones go from the back, shared ones are
  // overwritten, lacking ones are appended.
  const int r = GetStrangCount(), s = other.GetStrangCount();
  for (int i = r - 1; i >= 0; --i) {
    if (i < s)
      m_host->GetStrangData(i) = other.GetStrangData(i);
    else
      m_host->RemoveStrang(i);
  }
  for (int i = r; i < s; ++i) {
    m_host->InsertStrang(i);
    m_host->GetStrangData(i) = other.GetStrangData(i);
  }
  return *this;
}

void CSgFiler::SetNetType(ENetType net) { NetType = net; }

// Text that does not start with a number gives 0, which UpdateScheme treats as the oldest format.
void CSgFiler::ReadVersion(const CString& text) { VersionRead = int(std::wcstol(text.GetString(), nullptr, 10)); }

// The host hears only of a change to modified; clearing the flag stays within this document.
void CSgFiler::SetModified(int modified) {
  Modified = modified;
  if (modified && m_host) m_host->SetModified(modified);
}

bool CSgFiler::IsTessaplanSmart() const {
  // An EditionName set on the document takes precedence over the localizer's edition.
  const CString edition = EditionName.IsEmpty() ? CLocalizer::instance()->GetEditionName() : EditionName;
  return edition == L"TessaplanSmart";
}

// --- storeys and risers

int CSgFiler::GetStoreyCount() const { return m_host ? m_host->GetStoreyCount() : 0; }
int CSgFiler::GetStrangCount() const { return m_host ? m_host->GetStrangCount() : 0; }

const tStorey& CSgFiler::GetStorey(int index) const {
  return IsValidStorey(index) ? m_host->GetStorey(index) : EmptyStorey();
}

const tStrangData& CSgFiler::GetStrangData(int index) const {
  return IsValidStrang(index) ? m_host->GetStrangData(index) : EmptyStrangData();
}

// Not a plain reader: an index equal to the count appends a storey. With 3 storeys, GetStorey(3)
// creates the fourth. A larger index goes to the host unchecked, so callers must stay within the
// count.
tStorey& CSgFiler::GetStorey(int index) {
  if (!HasHost("GetStorey")) return Scratch<tStorey>();
  if (index == GetStoreyCount()) InsertStorey(index);
  return m_host->GetStorey(index);
}

tStrangData& CSgFiler::GetStrangData(int index) {
  if (!HasHost("GetStrangData")) return Scratch<tStrangData>();
  // As with storeys, the index one past the end adds a riser, complete with default name and an
  // entry in each storey.
  if (index == GetStrangCount()) InsertStrang(index);
  return m_host->GetStrangData(index);
}

CString CSgFiler::GetDefaultStoreyName(int index) const {
  const tStorey& first = GetStorey(0);
  // b is the index of the ground floor: 1 when storey 0 is a cellar, known by its layer key or its
  // name, otherwise 0. With a cellar, indices 0, 1 and 2 give "Keller", "Erdgeschoss" and "1.
  // Obergeschoss"; without one, index 2 gives "2. Obergeschoss".
  const int b = (first.LayerKey == kdui::TrKey(L"@Keller@KG") || first.Name == kdui::Tr(L"Keller")) ? 1 : 0;
  CString name;
  if (index == b - 1) return kdui::Tr(L"Keller");
  if (CTranslationManager::GetInstance().GetActualLanguage() == L"RU") {
    // Here the ground floor itself is number 1, so no separate name is needed for it; index 2
    // above a cellar becomes number 2.
    name.Format(L"%i. %s", index - b + 1, kdui::Tr(L"Geschoss").GetString());
  } else if (index == b) {
    name = kdui::Tr(L"Erdgeschoss");
  } else {
    name.Format(kdui::Tr(L"%i. Obergeschoss"), index - b);
  }
  return name;
}

CString CSgFiler::GetDefaultStoreyKey(int index) const {
  const tStorey& first = GetStorey(0);
  // Must find the ground floor just as GetDefaultStoreyName does, or the names and layer keys of
  // the storeys would count differently.
  const int b = (first.LayerKey == kdui::TrKey(L"@Keller@KG") || first.Name == kdui::Tr(L"Keller")) ? 1 : 0;
  CString key;
  if (index == b - 1) return kdui::TrKey(L"@Keller@KG");
  if (CTranslationManager::GetInstance().GetActualLanguage() == L"RU") {
    CString storey = kdui::Tr(L"@Geschoss@G");
    key.Format(L"%i%s", index - b + 1, storey.MakeLower().GetString());
  } else if (index == b) {
    key = kdui::TrKey(L"@Erdgeschoss@EG");
  } else {
    // The key with the shorter stem is used when the length limit for layer keys is below 3; the
    // storey number is appended either way.
    const bool shortKeys = FrameworkHelpers::GetMaxLayerKeyLength(L'E') < 3;
    key.Format(L"%s%i", kdui::TrKey(shortKeys ? L"@Geschoss@G" : L"@Obergeschoss@OG").GetString(), index - b);
  }
  return key;
}

bool CSgFiler::InsertStorey(int index) {
  if (!HasHost("InsertStorey")) return false;
  m_host->InsertStorey(index);
  tStorey& storey = m_host->GetStorey(index);
  // Gives the new storey an entry for each riser, so that riser indices hold in it as in the
  // others.
  storey.SetStrangCount(GetStrangCount());
  // Name and key both depend on storey 0, which may be the storey just inserted, so both are
  // worked out before either is stored.
  const CString name = GetDefaultStoreyName(index);
  const CString key = GetDefaultStoreyKey(index);
  tStorey& fresh = m_host->GetStorey(index);
  fresh.Name = name;
  fresh.LayerKey = key;
  // The storey record is given the full name, the host only the part after the number: "2.
  // Obergeschoss" is passed on as "Obergeschoss".
  m_host->SetStoreyName(index, WithoutNumber(name));
  m_host->GetStorey(index).Bodenaufbau = 150;
  return true;
}

bool CSgFiler::RemoveStorey(int index) {
  if (!IsValidStorey(index)) return false;
  m_host->RemoveStorey(index);
  return true;
}

CString CSgFiler::GetDefaultStrangName(int index) const {
  CTranslationManager& manager = CTranslationManager::GetInstance();
  const CString print = manager.GetActualPrintLanguage();
  // The name follows the print language where it differs from that of the interface. Code that
  // compares with this default therefore recognises only names made under the same language
  // setting; others count as the user's own.
  const CString format = print != manager.GetActualLanguage()
                             ? kdui::TranslationModule()->FindTranslation(L"%d. Strang", print)
                             : kdui::Tr(L"%d. Strang");
  CString name;
  name.Format(format, index + 1);
  return name;
}

// Expects the riser to be in the host already. At an index equal to the count, GetStrangData would
// insert one itself.
void CSgFiler::InitStrang(int index) {
  if (!HasHost("InitStrang")) return;
  GetStrangData(index).Name = GetDefaultStrangName(index);
  // The risers behind the new one have moved up by one, so a name that is still the default of the
  // old place gets that of the new. Inserting at index 1 of three turns the former "2. Strang"
  // into "3. Strang" and "3. Strang" into "4. Strang"; names given by the user stay.
  for (int j = index + 1; j < GetStrangCount(); ++j) {
    tStrangData& later = m_host->GetStrangData(j);
    if (later.Name == GetDefaultStrangName(j - 1)) later.Name = GetDefaultStrangName(j);
  }
  tStrangData& data = m_host->GetStrangData(index);
  // Only an unset value is filled in; one that is already there is kept.
  if (NetType == NetSanitary && data.MaxPipeType == 0) data.MaxPipeType = 32;
}

bool CSgFiler::InsertStrang(int index) {
  if (!HasHost("InsertStrang")) return false;
  // The host's riser comes first because InitStrang names it by index; then each storey gets an
  // entry at the same index to keep both in step.
  m_host->InsertStrang(index);
  InitStrang(index);
  for (int s = 0; s < GetStoreyCount(); ++s) m_host->GetStorey(s).InsertStrang(index);
  return true;
}

bool CSgFiler::RemoveStrang(int index) {
  if (!IsValidStrang(index)) return false;
  // Done before the removal, while index j still matches the old default name. Removing riser 0
  // turns "2. Strang" into "1. Strang".
  for (int j = index + 1; j < GetStrangCount(); ++j) {
    tStrangData& later = m_host->GetStrangData(j);
    if (later.Name == GetDefaultStrangName(j)) later.Name = GetDefaultStrangName(j - 1);
  }
  m_host->RemoveStrang(index);
  for (int s = 0; s < GetStoreyCount(); ++s) {
    tStorey& storey = m_host->GetStorey(s);
    // A storey may hold fewer entries than there are risers; then it has nothing to remove.
    if (index < storey.GetStrangCount()) storey.Strangs.RemoveAt(index);
  }
  return true;
}

bool CSgFiler::SwapStrangs(int a, int b) {
  if (!IsValidStrang(a) || !IsValidStrang(b)) return false;
  tStrangData& da = m_host->GetStrangData(a);
  tStrangData& db = m_host->GetStrangData(b);
  // Default names belong to the place, not the riser, so they are exchanged before the records.
  // Swapping 0 and 2, the first becomes "3. Strang" and then moves to index 2.
  if (da.Name == GetDefaultStrangName(a)) da.Name = GetDefaultStrangName(b);
  if (db.Name == GetDefaultStrangName(b)) db.Name = GetDefaultStrangName(a);
  std::swap(da, db);
  for (int s = 0; s < GetStoreyCount(); ++s) {
    tStorey& storey = m_host->GetStorey(s);
    if (a < storey.GetStrangCount() && b < storey.GetStrangCount()) std::swap(storey.Strangs[a], storey.Strangs[b]);
  }
  return true;
}

bool CSgFiler::CopyStrang(int src, int dst) {
  if (!IsValidStrang(src) || !IsValidStrang(dst)) return false;
  if (src == dst) return true;
  // The whole record is taken over, so the target riser also bears the source's name.
  m_host->GetStrangData(dst) = m_host->GetStrangData(src);
  // One map for all storeys: symbols that share a usage unit in the source riser, even on
  // different storeys, share one new unit in the copy.
  std::vector<std::pair<int, int>> unitMap;
  for (int s = 0; s < GetStoreyCount(); ++s) {
    CopyStrangEntry(s, src, s, dst, unitMap);
    tStorey& storey = m_host->GetStorey(s);
    // CopyStrangEntry carries over only the two sides and the section, so the pipe positions are
    // copied here.
    if (src < storey.GetStrangCount() && dst < storey.GetStrangCount())
      std::copy(storey.Strangs[src].PipesPos, storey.Strangs[src].PipesPos + 2, storey.Strangs[dst].PipesPos);
  }
  return true;
}

bool CSgFiler::CopyStoreyStrang(int srcStorey, int dstStorey, int strang) {
  if (!IsValidStorey(srcStorey) || !IsValidStorey(dstStorey) || !IsValidStrang(strang)) return false;
  std::vector<std::pair<int, int>> unitMap;
  CopyStrangEntry(srcStorey, strang, dstStorey, strang, unitMap);
  return true;
}

void CSgFiler::CopyStrangEntry(int srcStorey, int srcStrang, int dstStorey, int dstStrang,
                               std::vector<std::pair<int, int>>& unitMap) {
  if (srcStorey == dstStorey && srcStrang == dstStrang) return;
  // With no source entry the target is left as it is, not cleared.
  if (srcStrang >= m_host->GetStorey(srcStorey).GetStrangCount()) return;
  tStorey& target = m_host->GetStorey(dstStorey);
  if (dstStrang >= target.GetStrangCount()) target.SetStrangCount(dstStrang + 1);
  for (int side = 0; side < 2; ++side)
    CopySide(tSidePos(srcStorey, srcStrang, side), tSidePos(dstStorey, dstStrang, side), unitMap);
  m_host->GetStorey(dstStorey).Strangs[dstStrang].Section = m_host->GetStorey(srcStorey).Strangs[srcStrang].Section;
}

// For a single side: the unit map lives for this call only, so a second call creates usage units
// of its own.
bool CSgFiler::CopySide(const tSidePos& from, const tSidePos& to) {
  std::vector<std::pair<int, int>> unitMap;
  return CopySide(from, to, unitMap);
}

bool CSgFiler::CopySide(const tSidePos& from, const tSidePos& to, std::vector<std::pair<int, int>>& unitMap) {
  if (!from.IsValid() || !to.IsValid() || from == to) return false;
  if (!IsValidStorey(from.StoreyInd) || !IsValidStorey(to.StoreyInd)) return false;
  const tStorey& source = m_host->GetStorey(from.StoreyInd);
  if (from.StrangInd >= source.GetStrangCount()) return false;
  // Taken by value, since source and target may lie in the same storey, whose entries are resized,
  // cleared and filled below.
  const tSymbolList symbols = source.Strangs[from.StrangInd].Sides[from.Side].Symbols;
  if (to.StrangInd >= m_host->GetStorey(to.StoreyInd).GetStrangCount())
    m_host->GetStorey(to.StoreyInd).SetStrangCount(to.StrangInd + 1);
  ClearSide(to.StoreyInd, to.StrangInd, to.Side);
  for (const tSymbol& symbol : symbols) {
    if (!symbol.IsValid()) continue;
    tSymbolList& target = m_host->GetStorey(to.StoreyInd).Strangs[to.StrangInd].Sides[to.Side].Symbols;
    const int at = target.Append(symbol);
    tSymbol& copy = target[at];
    // A symbol with a pin is tied to an element of the host, which has to agree to the move. If it
    // refuses, the copy just appended is taken out again, and the call still returns true.
    if (symbol.Pin != 0) {
      const tSymbolPos source(from.StoreyInd, from.StrangInd, from.Side, symbol.Id);
      const tSymbolPos dest(to.StoreyInd, to.StrangInd, to.Side, copy.Id);
      if (!m_host->MoveSymbolElement(source, dest))
        m_host->GetStorey(to.StoreyInd).Strangs[to.StrangInd].Sides[to.Side].Symbols.RemoveAt(at);
    } else if (symbol.ConsumUnitId > 0) {
      // Each source unit gets one new, unnamed unit on first sight. If the last unit has Id 6,
      // symbols of units 3, 3 and 5 end up in 7, 7 and 8.
      auto it = std::find_if(unitMap.begin(), unitMap.end(),
                             [&](const std::pair<int, int>& p) { return p.first == symbol.ConsumUnitId; });
      if (it == unitMap.end()) {
        unitMap.emplace_back(symbol.ConsumUnitId, AddUsageUnit(CString()));
        // Appending can move the vector's storage, so the iterator is fetched again.
        it = unitMap.end() - 1;
      }
      copy.ConsumUnitId = it->second;
    }
  }
  return true;
}

// Replaces the content of the opposite side with a copy of this one, then turns the connection
// modes, for example 3 into 5. Mode -1 stays as it is.
bool CSgFiler::MirrorSide(int storey, int strang, int side) {
  if (side != 0 && side != 1) return false;
  const int other = 1 - side;
  if (!CopySide(tSidePos(storey, strang, side), tSidePos(storey, strang, other))) return false;
  for (tSymbol& symbol : m_host->GetStorey(storey).Strangs[strang].Sides[other].Symbols)
    if (symbol.ConnMode != -1) symbol.SetConnMode(MirrorMode(symbol.ConnMode));
  return true;
}

bool CSgFiler::ClearSide(int storey, int strang, int side) {
  if (!IsValidStorey(storey) || side < 0 || side > 1) return false;
  tStorey& s = m_host->GetStorey(storey);
  // Checked against this storey's own entries, which can be fewer than the host's risers.
  if (strang < 0 || strang >= s.GetStrangCount()) return false;
  tStrangSide& cleared = s.Strangs[strang].Sides[side];
  // The heating project's radiators on the side are released.
  if (auto* heating = dynamic_cast<COrNetHeizung*>(CKdUiModule::GetImplPtr()->GetHostModule(NetType)))
    for (const tSymbol& symbol : cleared.Symbols)
      if (symbol.Is(SymRadiator) && symbol.Pin > 0) heating->setElementBuilt(symbol.Pin, 0);
  // Only now, because the release above reads the pins from these very symbols.
  cleared.RemoveSymbols();
  return true;
}

bool CSgFiler::ClearStrangEntry(int storey, int strang) {
  if (!IsValidStorey(storey) || !IsValidStrang(strang)) return false;
  return ClearSide(storey, strang, 0) && ClearSide(storey, strang, 1);
}

// --- symbols

tSymbol& CSgFiler::GetSymbol(const tSymbolPos& pos) {
  // The storey index may equal the count, as GetStorey then appends one; beyond that a scratch
  // record is answered. Missing riser entries are created too, so use the const version or
  // GetSymbolPtr for a mere look.
  if (!pos.IsValid() || !HasHost("GetSymbol") || pos.StoreyInd > GetStoreyCount()) return Scratch<tSymbol>();
  tStorey& storey = GetStorey(pos.StoreyInd);
  if (pos.StrangInd >= storey.GetStrangCount()) storey.SetStrangCount(pos.StrangInd + 1);
  return storey.Strangs[pos.StrangInd].Sides[pos.Side].Symbols.GetById(pos.Id);
}

const tSymbol& CSgFiler::GetSymbol(const tSymbolPos& pos) const {
  if (!pos.IsValid() || !IsValidStorey(pos.StoreyInd)) return EmptySymbol();
  const tStorey& storey = m_host->GetStorey(pos.StoreyInd);
  if (pos.StrangInd >= storey.GetStrangCount()) return EmptySymbol();
  const tSymbolList& list = storey.Strangs[pos.StrangInd].Sides[pos.Side].Symbols;
  const int at = list.FindIndex(pos.Id);
  return at < 0 ? EmptySymbol() : list[at];
}

// Goes through the const lookup so that asking for a symbol does not enlarge the scheme, and turns
// the shared empty symbol into null. Casting const away is sound because a found symbol lives in
// the host's writable storeys.
tSymbol* CSgFiler::GetSymbolPtr(const tSymbolPos& pos) {
  const tSymbol& symbol = static_cast<const CSgFiler*>(this)->GetSymbol(pos);
  return &symbol == &EmptySymbol() ? nullptr : const_cast<tSymbol*>(&symbol);
}

// The first match wins, in the order storey, riser, side, list. UpdateScheme relies on storey 0
// being searched first. Elements nested in a symbol are not searched, and without a match pos is
// left at its default.
int CSgFiler::FindSymbolOfType(int type, tSymbolPos& pos) const {
  pos = tSymbolPos();
  for (int s = 0; s < GetStoreyCount(); ++s) {
    const tStorey& storey = m_host->GetStorey(s);
    for (int r = 0; r < storey.GetStrangCount(); ++r)
      for (int side = 0; side < 2; ++side)
        for (const tSymbol& symbol : storey.Strangs[r].Sides[side].Symbols)
          if (symbol.Type == type) {
            pos = tSymbolPos(s, r, side, symbol.Id);
            return 1;
          }
  }
  return 0;
}

tSymbol* CSgFiler::GetSymbolOfType(int type) {
  tSymbolPos pos;
  return FindSymbolOfType(type, pos) ? GetSymbolPtr(pos) : nullptr;
}

const tSymbol* CSgFiler::GetSymbolOfType(int type) const {
  tSymbolPos pos;
  return FindSymbolOfType(type, pos) ? &GetSymbol(pos) : nullptr;
}

int CSgFiler::IsEmpty() const {
  const int risers = GetStrangCount();
  for (int s = 0; s < GetStoreyCount(); ++s) {
    const tStorey& storey = m_host->GetStorey(s);
    // Entries beyond the host's riser count are ignored, so symbols in them do not make the scheme
    // count as filled.
    for (int r = 0; r < std::min(risers, storey.GetStrangCount()); ++r)
      for (const tStrangSide& side : storey.Strangs[r].Sides)
        if (side.GetSymbolCount() > 0) return 0;
  }
  return 1;
}

// --- usage units

int CSgFiler::FindUsageUnitIndex(int id) const {
  for (int i = 0; i < int(UsageUnits.GetSize()); ++i)
    if (UsageUnits[i].Id == id) return i;
  return -1;
}

int CSgFiler::AddUsageUnit(const CString& name) {
  tUsageUnit unit;
  // One more than the last Id, which is unique because units are appended in rising order and
  // removals keep that order. The Id of a removed last unit can be given out again, so no symbol
  // may still carry it.
  unit.Id = UsageUnits.IsEmpty() ? 1 : UsageUnits[UsageUnits.GetSize() - 1].Id + 1;
  unit.Name = name;
  UsageUnits.Add(unit);
  return unit.Id;
}

void CSgFiler::DeleteUsageUnit(int id) {
  std::vector<tSymbol*> symbols;
  // Used to gather the symbols, but it also renews the drawing links on the way.
  BuildDrawingLinks(symbols);
  for (tSymbol* symbol : symbols)
    if (symbol->ConsumUnitId == id) symbol->ConsumUnitId = 0;
  // Removes every unit that no symbol refers to, so besides the given one other unused units go as
  // well. Backwards, so that removals do not shift the indices to come.
  for (int i = int(UsageUnits.GetSize()) - 1; i >= 0; --i) {
    const int unit = UsageUnits[i].Id;
    if (std::none_of(symbols.begin(), symbols.end(), [&](const tSymbol* s) { return s->ConsumUnitId == unit; }))
      UsageUnits.RemoveAt(i);
  }
}

// --- drawing support

void CSgFiler::ClearDrawingState() {
  // No host check is needed: without one both counts are 0 and the loops do not run.
  for (int s = 0; s < GetStoreyCount(); ++s) {
    tStorey& storey = m_host->GetStorey(s);
    storey.Draw = tStoreyDrawState();
    for (tStrang& entry : storey.Strangs) {
      entry.Draw = tStrangDrawState();
      for (tStrangSide& side : entry.Sides) {
        side.Draw = tSideDrawState();
        for (tSymbol& symbol : side.Symbols) {
          symbol.ClearDrawingState();
          if (symbol.SubElements)
            for (tSymbol& sub : symbol.SubElements->Symbols) sub.ClearDrawingState();
        }
      }
    }
  }
  for (int r = 0; r < GetStrangCount(); ++r) m_host->GetStrangData(r).Draw = tStrangDataDrawState();
  Settings.LastInt = 0;
}

// Links storeys, risers, sides and symbols to each other and lists the symbols. The pointers lead
// into the host's own records, so they must be built anew after anything is inserted or removed.
void CSgFiler::BuildDrawingLinks(std::vector<tSymbol*>& symbols) {
  symbols.clear();
  const int storeys = GetStoreyCount(), risers = GetStrangCount();
  // The riser records go first, because the second pass writes into StoreyParts by storey index.
  // Emptying before sizing keeps pointers of an earlier pass from surviving.
  for (int r = 0; r < risers; ++r) {
    tStrangData& data = m_host->GetStrangData(r);
    data.Draw.Index = r;
    data.Draw.StoreyParts.RemoveAll();
    data.Draw.StoreyParts.SetSize(storeys);
  }
  for (int s = 0; s < storeys; ++s) {
    tStorey& storey = m_host->GetStorey(s);
    storey.Draw.Index = s;
    for (int r = 0; r < storey.GetStrangCount(); ++r) {
      tStrang& entry = storey.Strangs[r];
      entry.Draw.Storey = &storey;
      // An entry beyond the host's risers has no riser record, hence the null, which users of the
      // link must expect.
      entry.Draw.Data = r < risers ? &m_host->GetStrangData(r) : nullptr;
      if (entry.Draw.Data) entry.Draw.Data->Draw.StoreyParts[s] = &entry;
      for (int side = 0; side < 2; ++side) {
        entry.Sides[side].Draw.Strang = &entry;
        for (tSymbol& symbol : entry.Sides[side].Symbols) {
          symbol.Draw.Pos = tSymbolPos(s, r, side, symbol.Id);
          symbols.push_back(&symbol);
        }
      }
    }
  }
}

CString CSgFiler::LabelBlockFile() const {
  const CString label = Settings.StrangLabel.IsEmpty() ? GetDefaultStrangLabel() : Settings.StrangLabel;
  return CLocalizer::instance()->GetLocalizedFile(kdui::App().Get(7) + L"Labels\\" + label + L".dwg");
}

// --- upgrade of old schemes

void CSgFiler::UpdateScheme() {
  // Call this once after reading. VersionRead is not advanced here, so a second call on a version
  // 0 scheme would scale its lengths again.
  if (!HasHost("UpdateScheme")) return;
  if (VersionRead == 0 && NetType == NetSanitary) {
    bool placed = false;
    for (int s = 0; s < GetStoreyCount(); ++s) {
      tStorey& storey = m_host->GetStorey(s);
      for (tStrang& entry : storey.Strangs)
        for (tStrangSide& side : entry.Sides) {
          for (int i = 0; i < side.GetSymbolCount(); ++i) {
            // Only the lowest storey gets the connection, placed right behind the water heater;
            // the heater's Id serves as its position.
            if (s == 0 && side.Symbols[i].Is(SymWaterHeater)) {
              side.Symbols.InsertAt(side.Symbols[i].Id + 1).SetBlockName(L"HouseConnection");
              placed = true;
            }
            // Lengths of version 0 are a thousand times larger: 2500 becomes 2.5. The riser
            // sections are scaled likewise below.
            side.Symbols[i].Section0.Length *= 0.001;
          }
        }
    }
    // Without a water heater in the lowest storey, the connection goes to the head of the first
    // riser's left side, for which an entry is created if need be.
    if (!placed && GetStoreyCount() > 0) {
      tStorey& first = m_host->GetStorey(0);
      if (first.GetStrangCount() == 0) first.SetStrangCount(1);
      first.Strangs[0].Sides[SideLeft].Symbols.InsertAt(0).SetBlockName(L"HouseConnection");
    }
    for (int r = 0; r < GetStrangCount(); ++r) m_host->GetStrangData(r).Section.Length *= 0.001;
  }
  if (VersionRead < 2 && NetType == NetHeating) {
    tSymbolPos tank;
    // Inserting at the tank's own Id puts the manifold before it, unlike the house connection
    // above, which goes behind its heater.
    if (FindSymbolOfType(SymHotWaterTank, tank) && tank.StoreyInd == 0)
      m_host->GetStorey(0).Strangs[tank.StrangInd].Sides[tank.Side].Symbols.InsertAt(tank.Id).SetBlockName(
          L"H_MainManifold");
    for (int s = 0; s < GetStoreyCount(); ++s)
      for (tStrang& entry : m_host->GetStorey(s).Strangs)
        for (int side = 0; side < 2; ++side) {
          tSymbolList& symbols = entry.Sides[side].Symbols;
          // A tee is added only where there is none yet and at least two symbols have the side's
          // mode, 0 on side 0 and 2 on side 1. A side with a single such symbol stays unchanged.
          if (symbols.CountOfType(SymTee) > 0 || symbols.CountWithConnMode(side == 0 ? 0 : 2) <= 1) continue;
          tSymbol& tee = symbols.InsertAt(0);
          tee.SetBlockName(L"TPeace");
          // Modes 3 and 5 are mirror images in MirrorMode, so the tees of the two sides match.
          tee.SetConnMode(side == 0 ? 3 : 5);
        }
  }
}
