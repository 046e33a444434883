// Connection records of drawn symbols and the symbol chains of a drawing run.
#include "VexaroKDUI/SgChains.h"

#include "VexaroKDUI/DrawingUtils.h"

#include <cfloat>

#include "afx/exception.h"

namespace SG {

// --- connections

tAttrConn::tAttrConn(const tAttrConn& other) { *this = other; }

// Sub is copied deeply: each half becomes a new record through the copy constructor, which comes
// back to this operator, so copy and source share no sub-record. A field added to the class must
// be added here too, since the copy constructor relies on this list.
tAttrConn& tAttrConn::operator=(const tAttrConn& other) {
  if (this == &other) return *this;
  Id = other.Id;
  PipeType = other.PipeType;
  AttrId = other.AttrId;
  Pos = other.Pos;
  Tag = other.Tag;
  Line = other.Line;
  Connected = other.Connected;
  NeedsLine = other.NeedsLine;
  HasStub = other.HasStub;
  StubVertical = other.StubVertical;
  StubLine = other.StubLine;
  std::copy(other.Values, other.Values + 6, Values);
  std::copy(other.Ints, other.Ints + 4, Ints);
  for (int i = 0; i < 2; ++i) Sub[i] = other.Sub[i] ? std::make_unique<tAttrConn>(*other.Sub[i]) : nullptr;
  return *this;
}

// Id, Line, Connected and the stub fields stay untouched, so a record can be refilled without
// losing what was drawn for it.
void tAttrConn::Fill(const ConnTypes::tAttrData& data) {
  PipeType = data.type;
  AttrId = data.id;
  Pos = data.position;
  Tag = data.tag;
  NeedsLine = data.isSocketPoint ? 0 : 1;
}

tAttrConn* tAttrConn::GetLine(const AcGePoint3d& p, int state) {
  // A record without halves answers for itself. Once it has halves only those are candidates, the
  // nearer one that passes InState wins, and the first keeps a tie.
  if (!Sub[0] && !Sub[1]) return InState(state) ? this : nullptr;
  tAttrConn* best = nullptr;
  for (auto& sub : Sub)
    if (sub && sub->InState(state) && (!best || sub->Pos.distanceTo(p) < best->Pos.distanceTo(p))) best = sub.get();
  return best;
}

tAttrConn* tAttrConnList::FindNearest(int pipeType, BOOL allowAny, const AcGePoint3d& p, int state) {
  tAttrConn* best = nullptr;
  for (auto& r : Records) {
    // A record with neither attribute id nor position is a placeholder, as GetRecord and FindById
    // create them; its default position at the origin must not win as the nearest.
    if (!r->InState(state) || (r->AttrId.isNull() && r->Pos == AcGePoint3d())) continue;
    const bool fits = MatchSymbolCategory(r->PipeType, pipeType, allowAny) != 0;
    if (fits && (!best || r->Pos.distanceTo(p) < best->Pos.distanceTo(p))) best = r.get();
  }
  return best;
}

tAttrConn* tAttrConnList::GetRecord(int pipeType, BOOL create) {
  for (auto& r : Records)
    if (r->PipeType == pipeType) return r.get();
  return create ? AddNew(pipeType) : nullptr;
}

tAttrConn* tAttrConnList::Add(const ConnTypes::tAttrData& data) {
  // A placeholder of the same type is used up first. With one unfilled record of type 16 and two
  // points of type 16 added, the first point fills it and the second gets a new record.
  for (auto& r : Records)
    if (r->PipeType == data.type && r->AttrId.isNull()) {
      r->Fill(data);
      return r.get();
    }
  tAttrConn* added = AddNew(data.type);
  added->Fill(data);
  return added;
}

tAttrConn* tAttrConnList::AddNew(int pipeType) {
  // Records are held by pointer, so addresses handed out earlier stay valid when the vector grows.
  Records.push_back(std::make_unique<tAttrConn>());
  Records.back()->PipeType = pipeType;
  return Records.back().get();
}

tAttrConn* tAttrConnList::FindByTag(const wchar_t* tag) {
  for (auto& r : Records)
    if (r->Tag == tag) return r.get();
  return nullptr;
}

tAttrConn* tAttrConnList::FindById(int id, bool create) {
  for (auto& r : Records)
    if (r->Id == id) return r.get();
  if (!create) return nullptr;
  tAttrConn* made = AddNew(0);
  made->Id = id;
  return made;
}

tAttrConn* tAttrConnList::FindByLine(const AcDbObjectId& line) {
  // Undrawn records have a null line id, so a null argument would match the first of them.
  if (line.isNull()) return nullptr;
  for (auto& r : Records)
    if (r->Line.id == line) return r.get();
  return nullptr;
}

tAttrConn* tAttrConnList::Merge(const tAttrConn& data) {
  // The order of the tests matters: a record with the same Id takes the data only while it has no
  // line, then a record owning the same line is returned unchanged, and only after that is a copy
  // appended.
  if (tAttrConn* same = FindById(data.Id, false); same && same->Line.id.isNull()) {
    *same = data;
    return same;
  }
  if (tAttrConn* drawn = FindByLine(data.Line.id)) return drawn;
  Records.push_back(std::make_unique<tAttrConn>(data));
  return Records.back().get();
}

// --- chain elements

tSymbolEntity& tSymbolEntity::operator=(const tSymbolEntity& other) {
  if (this != &other) {
    Kind = other.Kind;
    Symbol = other.Symbol;
    Riser = other.Riser;
    Inactive = other.Inactive;
    // Aux is dropped, not copied, while OwnSection is duplicated and Symbol and Riser go on
    // pointing at the same objects.
    Aux.reset();
    OwnSection = other.OwnSection ? std::make_unique<tSection>(*other.OwnSection) : nullptr;
  }
  return *this;
}

tStrangPos tSymbolEntity::GetPos() const {
  if (Kind == KindSymbol && Symbol) return tStrangPos(Symbol->Draw.Pos.StoreyInd, Symbol->Draw.Pos.StrangInd);
  if (Kind == KindRiser && Riser && Riser->Draw.Storey && Riser->Draw.Data)
    return tStrangPos(Riser->Draw.Storey->Draw.Index, Riser->Draw.Data->Draw.Index);
  return tStrangPos();
}

// --- chains

tSymbolChain::tSymbolChain(int pipeType) : PipeType(pipeType), FixedHeight(DBL_MAX) {}

void tSymbolChain::AddSymbol(const tSymbol* symbol, BOOL atEnd) {
  tSymbolEntity e;
  e.Kind = tSymbolEntity::KindSymbol;
  e.Symbol = symbol;
  Entities.InsertAt(atEnd ? Entities.GetSize() : 0, e);
}

void tSymbolChain::AddRiser(const tStrang* riser, BOOL atEnd) {
  tSymbolEntity e;
  e.Kind = tSymbolEntity::KindRiser;
  e.Riser = riser;
  Entities.InsertAt(atEnd ? Entities.GetSize() : 0, e);
}

int tSymbolChain::InsertIndex(const tSymbol* symbol) const {
  // Stops at the first entry lying after the symbol, so equal positions keep their order of
  // arrival: a symbol equal to entries 1 and 2 of four gets index 3. This relies on an ascending
  // chain, which AddSymbol and AddRiser do not enforce.
  int at = 0;
  for (; at < GetCount(); ++at) {
    const tSymbolEntity& e = Entities[at];
    if (e.Kind == tSymbolEntity::KindSymbol && e.Symbol && symbol->Draw.Pos < e.Symbol->Draw.Pos) break;
    if (e.Kind == tSymbolEntity::KindRiser && symbol->Draw.Pos < e.GetPos()) break;
  }
  return at;
}

void tSymbolChain::InsertSymbolInOrder(const tSymbol* symbol) {
  tSymbolEntity e;
  e.Kind = tSymbolEntity::KindSymbol;
  e.Symbol = symbol;
  Entities.InsertAt(InsertIndex(symbol), e);
}

namespace {
// The first index of a search and its step.
int StartOf(int count, int start, BOOL reverse) {
  // Start -1 means the last entry and is accepted in reverse only; on an empty chain it yields -1
  // and the caller's loop ends at once. A forward search on an empty chain throws, as even start 0
  // is out of range.
  if (reverse && start == -1) return count - 1;
  if (start < 0 || start >= count) AfxThrowInvalidArgException();
  return start;
}
}  // namespace

int tSymbolChain::FindEntity(BOOL inactiveValue, int kind, int start, BOOL reverse) const {
  const int step = reverse ? -1 : 1;
  for (int i = StartOf(GetCount(), start, reverse); i >= 0 && i < GetCount(); i += step) {
    const tSymbolEntity& e = Entities[i];
    if (bool(e.Inactive) == bool(inactiveValue) && (kind == 0 || e.Kind == kind)) return i;
  }
  return -1;
}

int tSymbolChain::IndexOfSymbol(const tSymbol* symbol) const {
  for (int i = 0; i < GetCount(); ++i)
    if (Entities[i].Symbol == symbol) return i;
  return -1;
}

int tSymbolChain::FindSymbolOfType(int type, BOOL negate, int start, int inactiveValue, BOOL reverse) const {
  const int step = reverse ? -1 : 1;
  for (int i = StartOf(GetCount(), start, reverse); i >= 0 && i < GetCount(); i += step) {
    const tSymbolEntity& e = Entities[i];
    if (e.Kind != tSymbolEntity::KindSymbol || !e.Symbol) continue;
    if (inactiveValue != -1 && bool(e.Inactive) != bool(inactiveValue)) continue;
    if (bool(e.Symbol->Is(type)) != bool(negate)) return i;
  }
  return -1;
}

const tSymbol* tSymbolChain::GetSymbolOfType(int type, int state) const {
  for (const tSymbolEntity& e : Entities) {
    if (e.Kind != tSymbolEntity::KindSymbol || !e.Symbol || !e.Symbol->Is(type)) continue;
    if (state == -1 || (state == 1) == e.IsActive()) return e.Symbol;
  }
  return nullptr;
}

// Types are tried in list order up to the closing -1, so an earlier type wins even if a symbol of
// a later type stands nearer the chain's start.
const tSymbol* tSymbolChain::GetFirstSymbolOfTypes(const int* types) const {
  for (; types && *types != -1; ++types)
    if (const tSymbol* s = GetSymbolOfType(*types, 1)) return s;
  return nullptr;
}

int tSymbolChain::GetDirection() const {
  const int a = FirstActiveSymbol();
  const int b = a < 0 ? -1 : NextActiveSymbol(a);
  // Fewer than two active symbols give 0; equal positions count as descending, -1.
  if (b < 0) return 0;
  return Entities[a].Symbol->Draw.Pos < Entities[b].Symbol->Draw.Pos ? 1 : -1;
}

void tSymbolChain::SetTypeActive(int type, bool active) {
  for (tSymbolEntity& e : Entities)
    if (e.Kind == tSymbolEntity::KindSymbol && e.Symbol && e.Symbol->Is(type)) e.SetActive(active);
}

void tSymbolChain::SetSymbolActive(const tSymbol* symbol, bool active) {
  const int at = IndexOfSymbol(symbol);
  if (at >= 0) Entities[at].SetActive(active);
}

// Switches one riser per call, the first whose state differs: with three active risers, two calls
// with false leave the third active.
void tSymbolChain::SetRiserActive(bool active) {
  for (tSymbolEntity& e : Entities)
    if (e.Kind == tSymbolEntity::KindRiser && e.IsActive() != active) {
      e.SetActive(active);
      return;
    }
}

int tSymbolChain::FindRiserEntity(int riserIndex, int start) const {
  for (int i = StartOf(GetCount(), start, FALSE); i < GetCount(); ++i) {
    const tSymbolEntity& e = Entities[i];
    if (e.Kind == tSymbolEntity::KindRiser && (riserIndex == -1 || e.GetPos().StrangInd == riserIndex)) return i;
  }
  return -1;
}

int tSymbolChain::NextActiveSymbol(int index) const {
  for (int i = index + 1; i < GetCount(); ++i)
    if (Entities[i].Kind == tSymbolEntity::KindSymbol && Entities[i].IsActive()) return i;
  return -1;
}

int tSymbolChain::PrevActiveSymbol(int index) const {
  // The clamp lets a caller pass GetCount() or more to start from the last entry.
  for (int i = std::min(index, GetCount()) - 1; i >= 0; --i)
    if (Entities[i].Kind == tSymbolEntity::KindSymbol && Entities[i].IsActive()) return i;
  return -1;
}

// Takes ownership of second: its entries are appended, the object is deleted and the caller's
// pointer is cleared. Without a first chain, second itself is returned and the caller's pointer
// stays set, so both then name one chain.
tSymbolChain* tSymbolChain::Join(tSymbolChain* first, tSymbolChain*& second) {
  if (!first) return second;
  if (!second) return first;
  first->Entities.Append(second->Entities);
  delete second;
  second = nullptr;
  return first;
}

}  // namespace SG
