// The drawing database: error texts, handles and ids, objects with their open
// state and extended data, the database and its default drawing, transactions.
#include <algorithm>
#include <atomic>
#include <iterator>
#include <cstdio>
#include <cwchar>
#include <tuple>

#include "arx/dbdim.h"
#include "arx/dbgroup.h"
#include "arx/dbimage.h"
#include "dbimpl.h"
#include "strutil.h"

using Acad::ErrorStatus;

// ---------------------------------------------------------------- errors

const wchar_t* Acad::errorStatusText(ErrorStatus es) {
  // A value without a case falls out of the switch and gets the general text below.
  switch (es) {
    case eOk: return L"eOk";
    case eNotImplementedYet: return L"eNotImplementedYet";
    case eNotApplicable: return L"eNotApplicable";
    case eInvalidInput: return L"eInvalidInput";
    case eAmbiguousInput: return L"eAmbiguousInput";
    case eNullObjectId: return L"eNullObjectId";
    case eNullHandle: return L"eNullHandle";
    case eUnknownHandle: return L"eUnknownHandle";
    case eNullObjectPointer: return L"eNullObjectPointer";
    case eInvalidIndex: return L"eInvalidIndex";
    case eKeyNotFound: return L"eKeyNotFound";
    case eDuplicateKey: return L"eDuplicateKey";
    case eDuplicateRecordName: return L"eDuplicateRecordName";
    case eWasErased: return L"eWasErased";
    case eWasOpenForRead: return L"eWasOpenForRead";
    case eWasOpenForWrite: return L"eWasOpenForWrite";
    case eNotOpenForWrite: return L"eNotOpenForWrite";
    case eNotThatKindOfClass: return L"eNotThatKindOfClass";
    case eNotInDatabase: return L"eNotInDatabase";
    case eAlreadyInDb: return L"eAlreadyInDb";
    case eWrongDatabase: return L"eWrongDatabase";
    case eNoDatabase: return L"eNoDatabase";
    case eHandleInUse: return L"eHandleInUse";
    case eRegappIdNotFound: return L"eRegappIdNotFound";
    case eInvalidDxfCode: return L"eInvalidDxfCode";
    case eBadDxfSequence: return L"eBadDxfSequence";
    case eDwgNeedsRecovery: return L"eDwgNeedsRecovery";
    case eFileAccessErr: return L"eFileAccessErr";
    case eFilerError: return L"eFilerError";
    case eNoActiveTransactions: return L"eNoActiveTransactions";
    case eInvalidExtents: return L"eInvalidExtents";
    case eDegenerateGeometry: return L"eDegenerateGeometry";
    case eOutOfRange: return L"eOutOfRange";
    case eInvalidOwnerObject: return L"eInvalidOwnerObject";
    case eSelfReference: return L"eSelfReference";
    case eNotAllowedForThisProxy: return L"eNotAllowedForThisProxy";
  }
  return L"unknown error";
}

// ---------------------------------------------------------------- handles and ids

AcDbHandle::AcDbHandle(const wchar_t* hex) {
  AcDbHandle h;
  // parse works on a local handle, so m_value is touched only when the whole text is valid.
  if (hex && parse(hex, h)) m_value = h.m_value;
}

bool AcDbHandle::parse(std::wstring_view hex, AcDbHandle& out) {
  // Sixteen digits fill the 64 bits exactly, so the shift below cannot push digits out. For "1F" v
  // becomes 1 and then 16 + 15 = 31. On failure out is left as it was.
  if (hex.empty() || hex.size() > 16) return false;
  std::uint64_t v = 0;
  for (wchar_t c : hex) {
    int d;
    if (c >= L'0' && c <= L'9')
      d = c - L'0';
    else if (c >= L'a' && c <= L'f')
      d = c - L'a' + 10;
    else if (c >= L'A' && c <= L'F')
      d = c - L'A' + 10;
    else
      return false;
    v = (v << 4) | static_cast<std::uint64_t>(d);
  }
  out = AcDbHandle(v);
  return true;
}

namespace {

// The handle's value in upper-case hexadecimal digits without leading zeros,
// written backwards from `end`; answers where the text starts.
wchar_t* HexDigits(std::uint64_t value, wchar_t* end) {
  // The test comes last so that a value of 0 still gives one digit. 31 writes F first and then 1
  // before it, which reads "1F". The buffer needs up to 16 places before end, and no terminator is
  // written.
  do {
    *--end = L"0123456789ABCDEF"[value & 15];
    value >>= 4;
  } while (value != 0);
  return end;
}

bool IsProxy(const AcDbObject* obj) { return AcDbProxyObject::cast(obj) || AcDbProxyEntity::cast(obj); }

}  // namespace

std::wstring AcDbHandle::ascii() const {
  wchar_t buf[16];
  return std::wstring(HexDigits(m_value, buf + 16), buf + 16);
}

void AcDbHandle::getIntoAsciiBuffer(wchar_t* buf, size_t len) const {
  if (!buf || len == 0) return;
  wchar_t digits[16];
  const wchar_t* first = HexDigits(m_value, digits + 16);
  // When the buffer is short, the leading digits are kept: with len 3, "1F4" is cut to "1F" and
  // the terminator. A buffer of length 1 receives the terminator alone.
  const size_t n = std::min(len - 1, static_cast<size_t>(digits + 16 - first));
  std::wmemcpy(buf, first, n);
  buf[n] = 0;
}

const AcDbObjectId AcDbObjectId::kNull;

bool AcDbObjectId::isValid() const {
  auto* impl = AcDbDatabaseImpl::of(m_db);
  // An erased object still counts as valid, because its entry stays in the table; isErased tells
  // the two apart.
  return impl && impl->find(m_handle) != nullptr;
}

bool AcDbObjectId::isErased() const {
  auto* impl = AcDbDatabaseImpl::of(m_db);
  AcDbObject* o = impl ? impl->find(m_handle) : nullptr;
  return o && o->isErased();
}

AcRxClass* AcDbObjectId::objectClass() const {
  auto* impl = AcDbDatabaseImpl::of(m_db);
  auto* e = impl && !m_handle.isNull() ? impl->entry(m_handle) : nullptr;
  if (!e) return nullptr;
  // A proxy may be replaced by an object of its real class here, so the class is asked from the
  // entry afterwards and not from a pointer taken before.
  impl->resolveProxy(*e);
  return e->obj->isA();
}

ErrorStatus AcCmColor::setColorIndex(std::uint16_t index) {
  if (index > 257) return Acad::eOutOfRange;
  m_index = index;
  return Acad::eOk;
}

// ---------------------------------------------------------------- objects

ARX_DEFINE_ABSTRACT_CLASS(AcDbObject, AcRxObject)

AcDbObject::AcDbObject() = default;
AcDbObject::~AcDbObject() = default;

AcDbObjectId AcDbObject::objectId() const { return AcDbObjectId(m_db, m_handle); }
AcDbObjectId AcDbObject::ownerId() const { return AcDbObjectId(m_db, m_owner); }

// Changes this object's link to its owner and nothing else: lists kept by the old or new owner are
// not updated. A null owner is accepted, one from another database is not.
ErrorStatus AcDbObject::setOwnerId(AcDbObjectId owner) {
  if (ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  if (m_db && !owner.isNull() && owner.database() != m_db) return Acad::eWrongDatabase;
  m_owner = owner.handle();
  return Acad::eOk;
}

bool AcDbObject::isReadEnabled() const {
  // The open state lives in the database entry. An object that is in no database has none and
  // counts as open for reading and writing, so it can be filled in before it is added.
  if (!m_db) return true;
  auto* e = m_db->impl()->entry(m_handle);
  return e && (e->readers > 0 || e->writer);
}

bool AcDbObject::isWriteEnabled() const {
  if (!m_db) return true;
  auto* e = m_db->impl()->entry(m_handle);
  return e && e->writer;
}

ErrorStatus AcDbObject::assertWriteEnabled() const { return isWriteEnabled() ? Acad::eOk : Acad::eNotOpenForWrite; }

ErrorStatus AcDbObject::close() {
  if (!m_db) return Acad::eNotInDatabase;
  return m_db->impl()->close(this);
}

ErrorStatus AcDbObject::upgradeOpen() {
  if (!m_db) return Acad::eOk;
  auto* e = m_db->impl()->entry(m_handle);
  if (!e) return Acad::eNotInDatabase;
  if (e->writer) return Acad::eWasOpenForWrite;
  // The single reader is taken to be the caller, so a second one blocks the upgrade. An object
  // that is not open at all gets the same status.
  if (e->readers != 1) return Acad::eWasOpenForRead;
  e->readers = 0;
  e->writer = true;
  // Must run before the caller changes anything, since the snapshot for a running transaction is
  // taken here.
  m_db->impl()->noteWrite(this);
  return Acad::eOk;
}

ErrorStatus AcDbObject::downgradeOpen() {
  if (!m_db) return Acad::eOk;
  auto* e = m_db->impl()->entry(m_handle);
  if (!e) return Acad::eNotInDatabase;
  if (!e->writer) return Acad::eNotOpenForWrite;
  e->writer = false;
  e->readers = 1;
  return Acad::eOk;
}

// What every drawing must keep: the symbol tables, the named-object
// dictionary, model and paper space, layer "0" and the standard linetypes.
static bool isFixedObject(AcDbDatabase* db, AcDbHandle h) {
  // Looked up anew on each call, partly by name. A drawing that lacks one of these yields a null
  // id, which is passed over below.
  const AcDbObjectId fixed[] = {db->blockTableId(),    db->layerTableId(),     db->linetypeTableId(),
                                db->regAppTableId(),   db->textStyleTableId(), db->namedObjectsDictionaryId(),
                                db->modelSpaceId(),    db->paperSpaceId(),     db->layerZero(),
                                db->byLayerLinetype(), db->byBlockLinetype(),  db->continuousLinetype()};
  for (const AcDbObjectId& id : fixed)
    if (!id.isNull() && id.handle() == h) return true;
  for (const wchar_t* table : {L"VIEW", L"UCS", L"VPORT", L"DIMSTYLE"}) {
    AcDbObjectId id = db->symbolTableId(table);
    if (!id.isNull() && id.handle() == h) return true;
  }
  return false;
}

ErrorStatus AcDbObject::erase(bool erasing) {
  if (ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  if (!m_db) return Acad::eNotInDatabase;
  // Erasing twice is reported, while restoring an object that is not erased counts as done.
  if (m_erased == erasing) return erasing ? Acad::eWasErased : Acad::eOk;
  // The fixed objects are guarded against erasing but not against restoring.
  if (erasing && isFixedObject(m_db, m_handle)) return Acad::eNotApplicable;
  m_db->impl()->setErased(this, erasing);
  return Acad::eOk;
}

void AcDbObject::ownedObjects(std::vector<AcDbHandle>& out) const {
  // setErased follows this list to carry an erasure on to what the object owns.
  if (!m_xdict.isNull()) out.push_back(m_xdict);
}

AcDbObjectId AcDbObject::extensionDictionary() const { return AcDbObjectId(m_db, m_xdict); }

ErrorStatus AcDbObject::createExtensionDictionary() {
  if (!m_db) return Acad::eNotInDatabase;
  if (ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  if (!m_xdict.isNull()) {
    AcDbObject* d = m_db->impl()->find(m_xdict);
    // A dictionary that is erased or gone does not count: a new one is made and its handle
    // replaces the old.
    if (d && !d->isErased()) return Acad::eAlreadyInDb;
  }
  auto* dict = new AcDbDictionary;
  dict->setTreatElementsAsHard(true);
  ErrorStatus es = m_db->impl()->add(dict, m_handle, AcDbHandle(), false);
  if (es != Acad::eOk) {
    // add takes ownership only on success, so a refused dictionary is still ours to delete.
    delete dict;
    return es;
  }
  m_xdict = dict->handle();
  return Acad::eOk;
}

ErrorStatus AcDbObject::releaseExtensionDictionary() {
  if (!m_db) return Acad::eNotInDatabase;
  if (ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  auto* dict = m_db->impl()->findAs<AcDbDictionary>(m_xdict);
  if (!dict) return Acad::eKeyNotFound;
  // A dictionary with entries is refused, because erasing it would take along the objects it owns.
  if (dict->numEntries() > 0) return Acad::eNotApplicable;
  m_db->impl()->setErased(dict, true);
  m_xdict = AcDbHandle();
  return Acad::eOk;
}

// Gives the data of one application, or of all when regappName is null, each part led by its 1001
// group. The result is null when there is none; otherwise the caller frees the chain with
// acutRelRb.
resbuf* AcDbObject::xData(const wchar_t* regappName) const {
  AcDbTypedValueArray all;
  for (const auto& app : m_xdata) {
    if (regappName && !arxi::iequals(app.app.str(), regappName)) continue;
    all.push_back(AcDbTypedValue::text(1001, app.app.str()));
    app.items.appendTo(all);
  }
  return all.empty() ? nullptr : acdbTypedValuesToRb(all, m_db);
}

std::vector<std::wstring> AcDbObject::xDataApplications() const {
  std::vector<std::wstring> r;
  for (const auto& a : m_xdata) r.push_back(a.app.str());
  return r;
}

AcDbTypedValueArray AcDbObject::xDataItems(const std::wstring& app) const {
  for (const auto& a : m_xdata)
    if (arxi::iequals(a.app.str(), app)) return a.items.values();
  return {};
}

ErrorStatus AcDbObject::setXData(const resbuf* xdata) {
  if (ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  AcDbTypedValueArray values;
  if (ErrorStatus es = acdbRbToTypedValues(xdata, values); es != Acad::eOk) return es;
  // Both the open state and the values are checked again in setXDataFrom; the first test here
  // spares the conversion for an object that cannot be changed.
  return setXData(std::move(values));
}

ErrorStatus AcDbObject::setXData(AcDbTypedValueArray values) { return setXDataFrom(values); }

// Sets the data of each application named in values and leaves those of others alone. A 1001 with
// nothing after it removes that application's data: 1001 "A", 1070 5, 1001 "B" gives A one value
// and clears B. An empty array changes nothing. The names are moved out of values, so the caller
// must not rely on its contents after success.
ErrorStatus AcDbObject::setXDataFrom(AcDbTypedValueArray& values) {
  if (ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  if (values.empty()) return Acad::eOk;
  if (values.front().code != 1001) return Acad::eInvalidInput;
  // Check everything first so that a refused chain changes nothing.
  for (const auto& v : values) {
    if (v.code < 1000 || v.code > 1071 || acdbDxfKindOf(v.code) == AcDbDxfKind::kInvalid) return Acad::eInvalidDxfCode;
    if (v.code == 1001 && v.str.empty()) return Acad::eInvalidInput;
    if (v.code == 1001) {
      // An object that is not in a database yet is checked against the working database; when
      // there is none either, the name is not looked up.
      AcDbDatabase* db = m_db ? m_db : acdbHostApplicationServices()->workingDatabase();
      if (db && db->impl()->findRecord(L"APPID", v.str).isNull()) return Acad::eRegappIdNotFound;
    }
  }
  size_t i = 0;
  while (i < values.size()) {
    std::wstring app = std::move(values[i].str);
    // i now stands at the first value after the 1001 and end moves to the next 1001 or the end of
    // the array, so the part packed below leaves the name itself out.
    size_t end = ++i;
    while (end < values.size() && values[end].code != 1001) ++end;
    // Held as long as the object: packed.
    AcDbPackedValues items(values.data() + i, end - i);
    i = end;
    auto it = std::find_if(m_xdata.begin(), m_xdata.end(),
                           [&](const XDataApp& a) { return arxi::iequals(a.app.str(), app); });
    // Names are compared without regard to case, so the data of "Acme" replaces that of "ACME" and
    // the spelling stored first is kept.
    if (items.empty()) {
      if (it != m_xdata.end()) m_xdata.erase(it);
    } else if (it != m_xdata.end()) {
      it->items = std::move(items);
    } else {
      m_xdata.reserve(m_xdata.size() + 1);  // held as long as the object: no room to spare
      m_xdata.push_back({AcDbSharedName(app), std::move(items)});
    }
  }
  return Acad::eOk;
}

std::wstring AcDbObject::dxfTypeName() const { return isA()->dxfName(); }

// ---------------------------------------------------------------- open / close

std::pair<AcDbDatabaseImpl::Entry*, bool> AcDbDatabaseImpl::ObjectTable::try_emplace(std::uint64_t h) {
  // Gives the entry of a handle, and true when it was made now. Entries lie in blocks by rising
  // handle, those that come too late for their place lie in m_other, and m_index finds both.
  if (Entry* e = m_index.find(h)) return {e, false};
  Item* item = nullptr;
  if (m_used == 0 || at(m_used - 1).first < h) {
    // Above every entry of the blocks: appended. A few handles skipped just below it keep gaps of
    // their own, so that their objects, when they come after it (a file's sequence end written
    // after the attribute above it), take their place in the blocks instead of the map beside.
    const std::uint64_t below = m_used == 0 ? h : std::max(at(m_used - 1).first + 1, h > kGapRun ? h - kGapRun : 0);
    // After a last handle of 10, handle 12 appends a gap for 11, if kGapRun allows one, and then
    // 12 itself; the last round leaves item at h. Gaps carry their handle but are not in the
    // index, so a lookup does not find them.
    for (std::uint64_t g = below; g <= h; ++g) {
      // A new block starts when the used places fill all the present ones. Blocks are not moved
      // when more are added, so pointers to their items, which the index holds, keep their target.
      if ((m_used >> kBlockBits) == m_blocks.size()) m_blocks.push_back(std::make_unique<Item[]>(1u << kBlockBits));
      item = &at(m_used++);
      item->first = g;
    }
  } else if (const std::size_t pos = placeOf(h); pos < m_used) {
    item = &at(pos);  // a gap of the same handle
  } else {
    item = &m_other.try_emplace(h).first->second;
    // The item needs its handle before it goes into the index, which reads it from there to find
    // the slot.
    item->first = h;
  }
  m_index.insert(item);
  ++m_live;
  return {&item->second, true};
}

void AcDbDatabaseImpl::ObjectTable::erase(std::uint64_t h) {
  if (!m_index.find(h)) return;
  m_index.erase(h);
  --m_live;
  if (auto it = m_other.find(h); it != m_other.end()) {
    m_other.erase(it);
    return;
  }
  // The place stays behind as a gap with the same handle. That keeps the handles in rising order
  // for placeOf, and the handle can take the place again later. Assigning an empty entry deletes
  // the object.
  if (const std::size_t pos = placeOf(h); pos < m_used) at(pos).second = Entry();
}

// Finds the place of a handle in the blocks, whether it is in use or a gap, and gives m_used when
// the blocks do not have it.
std::size_t AcDbDatabaseImpl::ObjectTable::placeOf(std::uint64_t h) const {
  // Most often one of the last few (a gap just left below a new handle).
  for (std::size_t back = 1; back <= kGapRun + 1 && back <= m_used; ++back) {
    const std::uint64_t there = at(m_used - back).first;
    if (there == h) return m_used - back;
    // The handles rise, so once a smaller one is met going backwards the handle cannot lie further
    // down.
    if (there < h) return m_used;
  }
  std::size_t lo = 0, hi = m_used;  // the blocks' handles rise with the place
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    if (at(mid).first < h)
      lo = mid + 1;
    else
      hi = mid;
  }
  // lo is the first place whose handle is not below h, which is a hit only if the handle is equal.
  return lo < m_used && at(lo).first == h ? lo : m_used;
}

void AcDbDatabaseImpl::ObjectTable::Index::insert(Item* item) {
  static_assert(sizeof(std::uintptr_t) == sizeof(std::uint64_t));
  if (!m_bare && (reinterpret_cast<std::uintptr_t>(item) & kTagMask)) {
    // No room for tags in this pointer: every slot bare from now on.
    for (std::uint64_t& slot : m_slots)
      if (slot) slot &= ~kTagMask;
    // Without tags the bits under kTagMask are part of the address. The older slots had to lose
    // theirs first, since from here on a slot is read as a plain pointer.
    m_bare = true;
  }
  // At most five slots in eight taken: a drawing of two million objects keeps 2^22 slots (32 MB)
  // where half would take twice as many.
  if (8 * (m_count + 1) > 5 * m_slots.size()) grow();
  // With 64 slots the 40th entry still fits, as 8 * 40 does not exceed 5 * 64, and the 41st makes
  // the table grow first. There is thus a free slot at which the probe in place can end. An index
  // without slots grows before its first entry.
  place(item);
}

void AcDbDatabaseImpl::ObjectTable::Index::place(Item* item) {
  const std::uint64_t h = item->first;
  std::size_t i = home(h);
  while (m_slots[i] && itemOf(m_slots[i])->first != h) i = (i + 1) & mask();
  // A slot that already holds this handle is overwritten and not counted again.
  if (!m_slots[i]) ++m_count;
  m_slots[i] = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(item)) | tagOf(h);
}

void AcDbDatabaseImpl::ObjectTable::Index::reserve(std::size_t entries) {
  std::size_t size = std::max<std::size_t>(64, m_slots.size());
  while (2 * entries > size) size *= 2;
  if (size > m_slots.size()) grow(size);
}

void AcDbDatabaseImpl::ObjectTable::Index::grow(std::size_t size) {
  std::vector<std::uint64_t> old;
  old.swap(m_slots);
  m_slots.assign(size ? size : std::max<std::size_t>(64, 2 * old.size()), 0);
  // place counts the entries again while it puts them back. They cannot stay at their old
  // positions, because the home of a handle depends on the number of slots. A size of 0 stands for
  // twice the present number, at least 64.
  m_count = 0;
  for (std::uint64_t slot : old)
    if (slot) place(itemOf(slot));
}

// Frees the slot; later entries of its probe run move up where their home allows.
void AcDbDatabaseImpl::ObjectTable::Index::erase(std::uint64_t h) {
  if (m_slots.empty()) return;
  std::size_t gap = home(h);
  while (m_slots[gap] && itemOf(m_slots[gap])->first != h) gap = (gap + 1) & mask();
  if (!m_slots[gap]) return;
  --m_count;
  // Simply clearing the slot would cut the probe run and hide the entries behind it. Say slots 3
  // and 4 hold entries whose home is 3, and slot 5 one at its own home. Removing slot 3 moves the
  // entry of 4 into it (1 >= 1), the one in 5 stays (0 < 1), and slot 4 is cleared at the end.
  for (std::size_t j = (gap + 1) & mask(); m_slots[j]; j = (j + 1) & mask()) {
    const std::size_t want = home(itemOf(m_slots[j])->first);
    // The entry at j may fill the gap unless its home lies cyclically in (gap, j].
    if (((j - want) & mask()) >= ((j - gap) & mask())) {
      m_slots[gap] = m_slots[j];
      gap = j;
    }
  }
  m_slots[gap] = 0;
}

AcDbDatabaseImpl::Entry* AcDbDatabaseImpl::entry(AcDbHandle h) { return objects.find(h.value()); }

// Finds erased objects too, so callers that want live ones test isErased. The pointer stays the
// database's own.
AcDbObject* AcDbDatabaseImpl::find(AcDbHandle h) const {
  if (h.isNull()) return nullptr;
  const Entry* e = objects.find(h.value());
  return e ? e->obj.get() : nullptr;
}

// Allows many readers or one writer. obj is set only on success and stays null with each refusal,
// and each successful open is to be matched by a close.
ErrorStatus AcDbDatabaseImpl::open(AcDbObject*& obj, AcDbHandle h, AcDb::OpenMode mode, bool openErased) {
  obj = nullptr;
  if (h.isNull()) return Acad::eNullObjectId;
  Entry* e = entry(h);
  if (!e) return Acad::eUnknownHandle;
  if (e->obj->isErased() && !openErased) return Acad::eWasErased;
  // Done before the object is counted as open, since resolveProxy leaves open objects alone.
  resolveProxy(*e);
  if (mode == AcDb::kForWrite) {
    if (e->writer) return Acad::eWasOpenForWrite;
    if (e->readers > 0) return Acad::eWasOpenForRead;
    e->writer = true;
    // The snapshot for a running transaction has to be taken before the caller gets the pointer
    // and can change the object.
    noteWrite(e->obj.get());
  } else {
    if (e->writer) return Acad::eWasOpenForWrite;
    ++e->readers;
  }
  obj = e->obj.get();
  return Acad::eOk;
}

void AcDbDatabaseImpl::resolveProxy(Entry& e) {
  // An open proxy is not replaced, because somebody holds a pointer to the object that would be
  // deleted. While a file is being read, proxies stay as they are too.
  if (!e.proxy || e.writer || e.readers > 0 || reading) return;
  AcDbObject* old = e.obj.get();
  auto* po = AcDbProxyObject::cast(old);
  auto* pe = AcDbProxyEntity::cast(old);
  if (!po && !pe) return;
  std::wstring type = po ? po->originalDxfName() : pe->originalDxfName();
  AcRxClass* cls = arxiClassByDxfName(type);
  // No class is known for this type, so the object stays a proxy; a later open tries again.
  if (!cls) return;
  // The reader's rules: entities from entities, other objects from objects.
  // Classes whose objects own sub-objects that the reader links up
  // (attributes, vertices, dictionary entries) are left as they are.
  bool entity = cls->isDerivedFrom(AcDbEntity::desc());
  if (pe ? !entity : (entity || cls->isDerivedFrom(AcDbSymbolTableRecord::desc()))) return;
  if (cls->isDerivedFrom(AcDbBlockReference::desc()) || cls->isDerivedFrom(AcDbPolylineWithVertices::desc()) ||
      cls->isDerivedFrom(AcDbDictionary::desc()))
    return;
  // A snapshot of the proxy could not be restored into the new object.
  for (const Frame& f : frames)
    if (f.snaps.count(old->m_handle.value())) return;
  std::unique_ptr<AcDbObject> obj(AcDbObject::cast(cls->create()));
  if (!obj) return;
  std::vector<AcDbDxfGroup> body;
  if (po) {
    body = po->groups();
  } else {
    // The entity's common data was taken by the proxy: its fields as
    // written, without the head (handle, extension dictionary, owner).
    AcDbDxfFiler all(self), head(self);
    pe->dxfOutFields(&all);
    pe->AcDbObject::dxfOutFields(&head);
    // Both filers begin with the same head, so its length is the number of groups to drop: with 3
    // groups in head and 20 in all, the body is the last 17.
    body.assign(all.groups().begin() + static_cast<std::ptrdiff_t>(head.groups().size()), all.groups().end());
  }
  AcDbDxfMessage error;
  // Up to here nothing in the database has changed, so a body that cannot be read leaves the proxy
  // in its place.
  if (!arxiReadBody(self, obj.get(), std::move(body), error)) return;
  // The new object takes over the identity of the proxy, so handles and ids that refer to it stay
  // good. A bare pointer to the proxy does not, since it is deleted when the entry takes the new
  // object.
  obj->m_db = self;
  obj->m_handle = old->m_handle;
  obj->m_owner = old->m_owner;
  obj->m_xdict = old->m_xdict;
  obj->m_erased = old->m_erased;
  obj->m_xdata = old->m_xdata;
  obj->subAddedToDatabase();
  // Asked before the move below, which leaves obj empty.
  e.proxy = IsProxy(obj.get());
  e.obj = std::move(obj);
  noteChange();
}

ErrorStatus AcDbDatabaseImpl::close(AcDbObject* obj) {
  Entry* e = entry(obj->m_handle);
  // The pointer must be the very object the entry holds; one that merely carries the same handle
  // is refused.
  if (!e || e->obj.get() != obj) return Acad::eNotInDatabase;
  if (e->writer) {
    e->writer = false;
    // What was changed while it was open counts from now.
    noteChange();
  } else if (e->readers > 0)
    --e->readers;
  else
    return Acad::eNotApplicable;
  return Acad::eOk;
}

// Puts an object under a handle and takes ownership of it on success; when it is refused, it stays
// with the caller. A wanted handle that is already in use is not an error: the object gets the
// next free one instead, so callers read the result from handle().
ErrorStatus AcDbDatabaseImpl::add(AcDbObject* obj, AcDbHandle owner, AcDbHandle wanted, bool openForWrite) {
  if (!obj) return Acad::eNullObjectPointer;
  if (obj->m_db) return Acad::eAlreadyInDb;
  AcDbHandle h = wanted;
  Entry* added = nullptr;
  if (!h.isNull()) {
    auto [e, isNew] = objects.try_emplace(h.value());
    if (isNew) added = e;
  }
  if (!added) {
    // handseed lies above every handle in use, so this entry is certain to be new.
    h = AcDbHandle(handseed);
    added = objects.try_emplace(h.value()).first;
  }
  // Keeps the seed above a wanted handle: with a seed of 0x20, wanting 0x50 moves it to 0x51.
  if (h.value() >= handseed) handseed = h.value() + 1;
  noteChange();
  obj->m_db = self;
  obj->m_handle = h;
  obj->m_owner = owner;
  Entry& e = *added;
  e.obj.reset(obj);
  e.proxy = IsProxy(obj);
  e.writer = openForWrite;
  // Noted in the innermost transaction, which removes the object again if it is aborted.
  if (!frames.empty()) frames.back().created.insert(h.value());
  // Last, so that the object finds its handle, owner and entry complete.
  obj->subAddedToDatabase();
  return Acad::eOk;
}

void AcDbDatabaseImpl::noteChange() {
  // One count for all databases: a stamp names one state of one database, also when another
  // database takes the place of a deleted one.
  static std::atomic<std::uint64_t> changes{0};
  // Relaxed order is enough, since the stamps need to be distinct and do not guard other data. The
  // first one handed out is 1.
  changed = changes.fetch_add(1, std::memory_order_relaxed) + 1;
}

void AcDbDatabaseImpl::noteWrite(AcDbObject* obj) {
  noteChange();
  if (frames.empty()) return;
  Frame& f = frames.back();
  std::uint64_t h = obj->m_handle.value();
  // One snapshot per object and frame, so the first one, the state before the transaction touched
  // it, is kept. An object created in this frame needs none, because an abort removes it.
  if (f.created.count(h) || f.snaps.count(h)) return;
  f.snaps[h].reset(obj->cloneObject());
}

AcDbHandle AcDbDatabaseImpl::makeSeqend(AcDbEntity* owner) {
  auto* s = new AcDbSequenceEnd;
  // The owner's records before it is added, so that adding it looks none up by name.
  s->m_layer = owner->m_layer;
  s->m_linetype = owner->m_linetype;
  add(s, owner->m_handle, AcDbHandle(), false);
  // Written once more because add runs subAddedToDatabase in between, after which the owner's
  // values must still hold.
  s->m_layer = owner->m_layer;
  s->m_linetype = owner->m_linetype;
  s->m_paperSpace = owner->m_paperSpace;
  return s->m_handle;
}

void AcDbDatabaseImpl::setErased(AcDbObject* obj, bool erased) {
  // Before the flag changes, so that the snapshot has the old one.
  noteWrite(obj);
  obj->m_erased = erased;
  std::vector<AcDbHandle> owned;
  obj->ownedObjects(owned);
  for (AcDbHandle h : owned) {
    AcDbObject* o = find(h);
    // Follows an object only if it names this one as its owner and its state differs. As the flag
    // of obj is set before, a ring of owners ends here. Restoring an owner therefore also restores
    // sub-objects that had been erased on their own before.
    if (o && o->m_owner == obj->m_handle && o->m_erased != erased) setErased(o, erased);
  }
}

void AcDbDatabaseImpl::clear() {
  noteChange();
  frames.clear();
  objects.clear();
  // Handle 0 is the null handle, so numbering starts at 1.
  handseed = 1;
  nod = modelSpace = paperSpace = clayer = AcDbHandle();
  tables.clear();
  // Makes the tables remembered by table() and the records in lastFound miss from now on.
  ++tablesChanged;
  header.clear();
  classes.clear();
  dxfVersion.clear();
  dxfCodePage.clear();
  dxfSections.clear();
  dxfHeadComments.clear();
}

std::uint64_t AcDbDatabaseImpl::nextSerial() {
  static std::atomic<std::uint64_t> next{1};
  // Numbers are not given out twice, so remembered results cannot be mistaken for those of another
  // database, as they could be with an address that is used again. 0 is left out because
  // FoundTable uses it for an empty slot.
  return next.fetch_add(1, std::memory_order_relaxed);
}

namespace {

// The tables found last on this thread, by the name asked and the database with its tables as
// they were then: the records are looked up in a few tables again and again.
struct FoundTable {
  std::uint64_t db = 0, tablesChanged = 0;
  std::wstring name;
  AcDbHandle table;
};
// One set per thread, so lookups on several threads share no slots and need no lock for them.
thread_local FoundTable t_foundTables[4];
thread_local size_t t_nextFoundTable = 0;

}  // namespace

AcDbHandle AcDbDatabaseImpl::table(std::wstring_view dxfName) const {
  for (const FoundTable& f : t_foundTables)
    if (f.db == serial && f.tablesChanged == tablesChanged && f.name == dxfName) return f.table;
  // Names come in upper case nearly always: no copy then.
  bool upper = std::none_of(dxfName.begin(), dxfName.end(), [](wchar_t c) { return arxi::upper(c) != c; });
  auto it = upper ? tables.find(dxfName) : tables.find(arxi::toUpper(std::wstring(dxfName)));
  const AcDbHandle found = it == tables.end() ? AcDbHandle() : it->second;
  // The slots are filled in turn, so the oldest result gives way. A table that was not found is
  // remembered too, as a null handle.
  FoundTable& slot = t_foundTables[t_nextFoundTable++ % std::size(t_foundTables)];
  slot.db = serial;
  slot.tablesChanged = tablesChanged;
  slot.name.assign(dxfName);
  slot.table = found;
  return found;
}

AcDbSymbolTable* AcDbDatabaseImpl::tableObj(std::wstring_view dxfName) const {
  return findAs<AcDbSymbolTable>(table(dxfName));
}

AcDbHandle AcDbDatabaseImpl::findRecord(std::wstring_view tableName, const std::wstring& name) const {
  // Looks in three places: the records found last, then an index by upper-case name for each
  // table, then the table's own list. The first two are used only while cacheRecords is set.
  if (cacheRecords)
    for (const FoundRecord& last : lastFound)
      if (last.found && last.tablesChanged == tablesChanged && last.name == name && last.tableName == tableName) {
        const AcDbSymbolTableRecord* r = last.found;
        // A remembered record counts only if its table still has as many records as then, and if
        // it is neither erased nor renamed.
        if (last.table->m_records.size() == last.records && !r->isErased() &&
            (r->m_name == name || arxi::iequals(r->m_name, name)))
          return last.record;
      }
  AcDbSymbolTable* t = tableObj(tableName);
  if (!t) return AcDbHandle();
  if (cacheRecords) {
    auto it = foundRecords.find(tableName);
    if (it == foundRecords.end()) it = foundRecords.emplace(std::wstring(tableName), RecordIndex()).first;
    RecordIndex& index = it->second;
    // A list shorter than what was indexed has lost records, so the index starts again from
    // nothing. Otherwise only the new ones are added: with 5 indexed and 8 in the table, places 5
    // to 7.
    if (index.indexed > t->m_records.size()) index = RecordIndex();
    for (; index.indexed < t->m_records.size(); ++index.indexed) {
      const AcDbHandle h = t->m_records[index.indexed];
      auto* r = findAs<AcDbSymbolTableRecord>(h);
      // emplace keeps the entry that is there, so of several records with one name the first in
      // the table wins, as it does in a search of the list.
      if (r && !r->isErased()) index.byName.emplace(arxi::toUpper(r->m_name), h);
    }
    auto found = index.byName.find(arxi::toUpper(name));
    if (found == index.byName.end()) return AcDbHandle();
    auto* r = findAs<AcDbSymbolTableRecord>(found->second);
    if (r && !r->isErased() && arxi::iequals(r->m_name, name)) {
      FoundRecord& last = lastFound[nextFound++ % std::size(lastFound)];
      last = {tablesChanged, std::wstring(tableName), name, t, t->m_records.size(), r, found->second};
      return found->second;
    }
    // Changed after it was indexed: the list decides.
  }
  return findNamedRecord(t, name);
}

// Searches the table's list and remembers hits twice: askedRecords by the spelling asked for,
// which saves the conversion to upper case, and knownRecords by the upper-case name. Misses are
// not remembered, so a record added later is found.
AcDbHandle AcDbDatabaseImpl::findNamedRecord(const AcDbSymbolTable* t, const std::wstring& name) const {
  // Nameless records (text styles of shape files) may be several: only named ones are known.
  std::wstring key;
  if (!name.empty()) {
    // A remembered handle is checked each time it is used: the record must still be there, live,
    // owned by this table and of this name.
    const auto valid = [&](AcDbHandle h) {
      auto* r = findAs<AcDbSymbolTableRecord>(h);
      return r && !r->isErased() && r->ownerId().handle() == t->handle() && arxi::iequals(r->m_name, name);
    };
    auto& asked = askedRecords[t];
    if (auto it = asked.find(name); it != asked.end() && valid(it->second)) return it->second;
    key = arxi::toUpper(name);
    auto& known = knownRecords[t];
    if (auto it = known.find(key); it != known.end()) {
      if (valid(it->second)) {
        asked[name] = it->second;
        return it->second;
      }
      known.erase(it);
      // Several spellings may lead to the record that no longer fits, so all of this table's are
      // dropped.
      asked.clear();
    }
  }
  for (AcDbHandle h : t->m_records) {
    auto* r = findAs<AcDbSymbolTableRecord>(h);
    if (!r || r->isErased()) continue;
    if (arxi::iequals(r->m_name, name)) {
      // The key is empty exactly for a nameless search, whose result is not remembered.
      if (!key.empty()) {
        knownRecords[t][key] = h;
        askedRecords[t][name] = h;
      }
      return h;
    }
  }
  return AcDbHandle();
}

std::wstring AcDbDatabaseImpl::recordName(AcDbHandle h) const { return recordNameText(h); }

namespace {

// The records' names found last on this thread, by handle, while its drawing is fixed.
struct FixedNames {
  const AcDbDatabaseImpl* db = nullptr;
  struct Slot {
    std::uint64_t handle = 0;
    // Points at the text inside the record and is no copy, so records must not be renamed or
    // deleted while the names are kept.
    const std::wstring* name = nullptr;
  };
  Slot slots[16];
};
thread_local FixedNames t_fixedNames;

}  // namespace

// Turns the remembered names on for one drawing on this thread. A scope inside another hides the
// outer one, and the destructor brings the outer drawing back with empty slots, which fill again
// as names are asked for. The drawing must stay unchanged while the scope lives.
AcDbDatabaseImpl::FixedNamesScope::FixedNamesScope(const AcDbDatabaseImpl& db) : m_before(t_fixedNames.db) {
  t_fixedNames = FixedNames();
  t_fixedNames.db = &db;
}

AcDbDatabaseImpl::FixedNamesScope::~FixedNamesScope() {
  t_fixedNames = FixedNames();
  t_fixedNames.db = m_before;
}

const std::wstring& AcDbDatabaseImpl::recordNameText(AcDbHandle h) const {
  // Static, so that the reference returned for a handle without a record stays good after the
  // call.
  static const std::wstring kNone;
  FixedNames::Slot* slot = nullptr;
  if (t_fixedNames.db == this) {
    // The slot follows from the handle: 0x15 and 0x25 both fall on 5 of the 16 and push each other
    // out, which is why the handle is compared as well.
    slot = &t_fixedNames.slots[h.value() % std::size(t_fixedNames.slots)];
    if (slot->name && slot->handle == h.value()) return *slot->name;
  }
  auto* r = findAs<AcDbSymbolTableRecord>(h);
  const std::wstring& name = r ? r->m_name : kNone;
  // The empty name is remembered too, so a handle without a record is not searched for again.
  if (slot) *slot = {h.value(), &name};
  return name;
}

// Takes over rec whatever happens: it is deleted if the table is missing or add refuses it.
// Callers must not touch rec after a null handle.
AcDbHandle AcDbDatabaseImpl::addRecord(const std::wstring& tableName, AcDbSymbolTableRecord* rec, AcDbHandle wanted) {
  AcDbSymbolTable* t = tableObj(tableName);
  if (!t || add(rec, t->m_handle, wanted, false) != Acad::eOk) {
    delete rec;
    return AcDbHandle();
  }
  // After add, which decides the handle. The table lists handles, while the object itself is owned
  // by the database.
  t->m_records.push_back(rec->m_handle);
  return rec->m_handle;
}

ErrorStatus acdbOpenObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased) {
  obj = nullptr;
  if (id.isNull()) return Acad::eNullObjectId;
  return id.database()->impl()->open(obj, id.handle(), mode, openErased);
}

ErrorStatus acdbOpenAcDbObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased) {
  return acdbOpenObject(obj, id, mode, openErased);
}

ErrorStatus acdbGetAdsName(ads_name& name, AcDbObjectId id) {
  if (id.isNull()) return Acad::eNullObjectId;
  // The name is the address of the database and the handle. It has a meaning only within this
  // process and as long as that database exists.
  name[0] = static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(id.database()));
  name[1] = static_cast<std::int64_t>(id.handle().value());
  return Acad::eOk;
}

ErrorStatus acdbGetObjectId(AcDbObjectId& id, const ads_name name) {
  id = AcDbObjectId();
  // Only zeros are refused. Another first value is used as the address of a database, so the name
  // must come from acdbGetAdsName and its database must still be there. The handle is not looked
  // up.
  if (!name || name[0] == 0 || name[1] == 0) return Acad::eNullObjectId;
  auto* db = reinterpret_cast<AcDbDatabase*>(static_cast<std::intptr_t>(name[0]));
  id = AcDbObjectId(db, AcDbHandle(static_cast<std::uint64_t>(name[1])));
  return Acad::eOk;
}

AcDbHostApplicationServices* acdbHostApplicationServices() {
  // Made on the first call and shared by all callers, and with it the working database.
  static AcDbHostApplicationServices services;
  return &services;
}

// ---------------------------------------------------------------- database

// The classes the DXF reader creates by name must be known before a file is read.
static void registerBuiltInClasses() {
  static const bool done = [] {
    // Asking for desc() is what registers a class, so building this list does the work, once per
    // process. A new class that is to be created by its DXF name has to be added here, unless
    // something else asks for its descriptor before a file is read.
    for (AcRxClass* c : {AcDbObject::desc(),
                         AcDbEntity::desc(),
                         AcDbCurve::desc(),
                         AcDbLine::desc(),
                         AcDbPolyline::desc(),
                         AcDbVertex::desc(),
                         AcDb2dVertex::desc(),
                         AcDb3dPolylineVertex::desc(),
                         AcDbSequenceEnd::desc(),
                         AcDbPolylineWithVertices::desc(),
                         AcDb2dPolyline::desc(),
                         AcDb3dPolyline::desc(),
                         AcDbCircle::desc(),
                         AcDbArc::desc(),
                         AcDbText::desc(),
                         AcDbMText::desc(),
                         AcDbAttributeDefinition::desc(),
                         AcDbAttribute::desc(),
                         AcDbPoint::desc(),
                         AcDbBlockReference::desc(),
                         AcDb3dSolid::desc(),
                         AcDbSymbolTable::desc(),
                         AcDbSymbolTableRecord::desc(),
                         AcDbBlockTable::desc(),
                         AcDbBlockTableRecord::desc(),
                         AcDbLayerTable::desc(),
                         AcDbLayerTableRecord::desc(),
                         AcDbLinetypeTable::desc(),
                         AcDbLinetypeTableRecord::desc(),
                         AcDbTextStyleTable::desc(),
                         AcDbTextStyleTableRecord::desc(),
                         AcDbRegAppTable::desc(),
                         AcDbRegAppTableRecord::desc(),
                         AcDbGenericTable::desc(),
                         AcDbGenericTableRecord::desc(),
                         AcDbBlockBegin::desc(),
                         AcDbBlockEnd::desc(),
                         AcDbDictionary::desc(),
                         AcDbXrecord::desc(),
                         AcDbProxyObject::desc(),
                         AcDbProxyEntity::desc(),
                         AcDbMeshVertex::desc(),
                         AcDbPolyFaceMesh::desc(),
                         AcDbPolygonMesh::desc(),
                         AcDbGroup::desc(),
                         AcDbAlignedDimension::desc(),
                         AcDbRasterImageDef::desc(),
                         AcDbRasterImage::desc(),
                         AcDbMaterial::desc()})
      (void)c;
    return true;
  }();
  (void)done;
}

AcDbDatabase::AcDbDatabase(bool buildDefaultDrawing, bool) : m_impl(new AcDbDatabaseImpl(this)) {
  registerBuiltInClasses();
  // Made once m_impl is set, and before buildDefault fills the drawing.
  m_impl->tm.reset(new AcDbTransactionManager(this));
  // Gives a database without a default drawing a stamp of its own as well.
  m_impl->noteChange();
  if (buildDefaultDrawing) m_impl->buildDefault();
}

AcDbDatabase::~AcDbDatabase() {
  // The working database must not be left pointing at a deleted one.
  if (acdbHostApplicationServices()->workingDatabase() == this)
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  // Transactions hold bare pointers to objects they opened, so they go first, then the snapshots
  // and the objects last.
  m_impl->tm.reset();
  m_impl->frames.clear();
  m_impl->objects.clear();
}

template <class T>
static ErrorStatus openTable(AcDbDatabaseImpl* impl, const wchar_t* name, T*& t, AcDb::OpenMode mode) {
  t = nullptr;
  return acdbOpenObject(t, impl->id(impl->table(name)), mode);
}

ErrorStatus AcDbDatabase::getBlockTable(AcDbBlockTable*& t, AcDb::OpenMode m) {
  return openTable(m_impl.get(), L"BLOCK_RECORD", t, m);
}
ErrorStatus AcDbDatabase::getLayerTable(AcDbLayerTable*& t, AcDb::OpenMode m) {
  return openTable(m_impl.get(), L"LAYER", t, m);
}
ErrorStatus AcDbDatabase::getLinetypeTable(AcDbLinetypeTable*& t, AcDb::OpenMode m) {
  return openTable(m_impl.get(), L"LTYPE", t, m);
}
ErrorStatus AcDbDatabase::getRegAppTable(AcDbRegAppTable*& t, AcDb::OpenMode m) {
  return openTable(m_impl.get(), L"APPID", t, m);
}
ErrorStatus AcDbDatabase::getTextStyleTable(AcDbTextStyleTable*& t, AcDb::OpenMode m) {
  return openTable(m_impl.get(), L"STYLE", t, m);
}
ErrorStatus AcDbDatabase::getNamedObjectsDictionary(AcDbDictionary*& d, AcDb::OpenMode m) {
  return acdbOpenObject(d, namedObjectsDictionaryId(), m);
}

AcDbObjectId AcDbDatabase::blockTableId() const { return symbolTableId(L"BLOCK_RECORD"); }
AcDbObjectId AcDbDatabase::layerTableId() const { return symbolTableId(L"LAYER"); }
AcDbObjectId AcDbDatabase::linetypeTableId() const { return symbolTableId(L"LTYPE"); }
AcDbObjectId AcDbDatabase::regAppTableId() const { return symbolTableId(L"APPID"); }
AcDbObjectId AcDbDatabase::textStyleTableId() const { return symbolTableId(L"STYLE"); }
AcDbObjectId AcDbDatabase::symbolTableId(const std::wstring& n) const { return m_impl->id(m_impl->table(n)); }
AcDbObjectId AcDbDatabase::namedObjectsDictionaryId() const { return m_impl->id(m_impl->nod); }
AcDbObjectId AcDbDatabase::modelSpaceId() const { return m_impl->id(m_impl->modelSpace); }
AcDbObjectId AcDbDatabase::paperSpaceId() const { return m_impl->id(m_impl->paperSpace); }
AcDbObjectId AcDbDatabase::layerZero() const { return m_impl->id(m_impl->findRecord(L"LAYER", L"0")); }
AcDbObjectId AcDbDatabase::byLayerLinetype() const { return m_impl->id(m_impl->findRecord(L"LTYPE", L"ByLayer")); }
AcDbObjectId AcDbDatabase::byBlockLinetype() const { return m_impl->id(m_impl->findRecord(L"LTYPE", L"ByBlock")); }
AcDbObjectId AcDbDatabase::continuousLinetype() const {
  return m_impl->id(m_impl->findRecord(L"LTYPE", L"Continuous"));
}

AcDbObjectId AcDbDatabase::textstyle() const {
  static const std::wstring kStandard = L"Standard";  // asked for every text read: made once
  AcDbHandle h = m_impl->findRecord(L"STYLE", kStandard);
  if (h.isNull())
    if (auto* t = m_impl->tableObj(L"STYLE"); t && !t->recordIds().empty()) h = t->recordIds().front().handle();
  return m_impl->id(h);
}

AcDbObjectId AcDbDatabase::clayer() const {
  AcDbObject* o = m_impl->find(m_impl->clayer);
  // A current layer that was erased or is gone gives way to layer "0" for the answer; the stored
  // handle is kept, so the layer is current again once it is restored.
  if (o && !o->isErased()) return m_impl->id(m_impl->clayer);
  return layerZero();
}

ErrorStatus AcDbDatabase::setClayer(AcDbObjectId layer) {
  if (layer.database() != this) return Acad::eWrongDatabase;
  // An erased layer passes this test, since find answers erased objects; clayer() then reports
  // layer "0".
  if (!AcDbLayerTableRecord::cast(m_impl->find(layer.handle()))) return Acad::eNotThatKindOfClass;
  m_impl->clayer = layer.handle();
  m_impl->noteChange();
  return Acad::eOk;
}

ErrorStatus AcDbDatabase::getAcDbObjectId(AcDbObjectId& id, bool createIfNotFound, const AcDbHandle& h,
                                          std::uint32_t) const {
  id = AcDbObjectId();
  if (h.isNull()) return Acad::eNullHandle;
  // With createIfNotFound no object is made: the id merely names a handle that has nothing behind
  // it yet.
  if (!m_impl->find(h) && !createIfNotFound) return Acad::eUnknownHandle;
  id = AcDbObjectId(const_cast<AcDbDatabase*>(this), h);
  return Acad::eOk;
}

ErrorStatus AcDbDatabase::addAcDbObject(AcDbObjectId& id, AcDbObject* obj) {
  // Added without an owner. When add refuses the object, the id is null and the object still
  // belongs to the caller.
  ErrorStatus es = m_impl->add(obj, AcDbHandle());
  id = es == Acad::eOk ? obj->objectId() : AcDbObjectId();
  return es;
}

ErrorStatus AcDbDatabase::addAcDbObject(AcDbObject* obj) {
  AcDbObjectId id;
  return addAcDbObject(id, obj);
}

AcDbHandle AcDbDatabase::handseed() const { return AcDbHandle(m_impl->handseed); }

std::uint64_t AcDbDatabase::changeStamp() const { return m_impl->changed; }

static bool isWriterVariable(const std::wstring& n) {
  // setHeaderVariable refuses these three, whatever their case; reading and removing them is not
  // restricted.
  return arxi::iequals(n, L"$ACADVER") || arxi::iequals(n, L"$HANDSEED") || arxi::iequals(n, L"$DWGCODEPAGE");
}

bool AcDbDatabase::getHeaderVariable(const std::wstring& name, AcDbTypedValueArray& values) const {
  // A plain search in the order of the list, without regard to case. values is left as it was when
  // the variable is not found.
  for (const auto& [n, v] : m_impl->header)
    if (arxi::iequals(n, name)) {
      values = v;
      return true;
    }
  return false;
}

ErrorStatus AcDbDatabase::setHeaderVariable(const std::wstring& name, const AcDbTypedValueArray& values) {
  if (name.size() < 2 || name[0] != L'$' || isWriterVariable(name) || values.empty()) return Acad::eInvalidInput;
  for (const auto& v : values)
    if (acdbDxfKindOf(v.code) == AcDbDxfKind::kInvalid || v.code == 0 || v.code == 9) return Acad::eInvalidDxfCode;
  m_impl->noteChange();
  for (auto& [n, v] : m_impl->header)
    if (arxi::iequals(n, name)) {
      // Replaces the values in place, so the variable keeps its position and the spelling of its
      // name; a new one goes to the end.
      v = values;
      return Acad::eOk;
    }
  m_impl->header.emplace_back(name, values);
  return Acad::eOk;
}

bool AcDbDatabase::removeHeaderVariable(const std::wstring& name) {
  auto& h = m_impl->header;
  auto it = std::find_if(h.begin(), h.end(), [&](const auto& p) { return arxi::iequals(p.first, name); });
  if (it == h.end()) return false;
  h.erase(it);
  m_impl->noteChange();
  return true;
}

std::vector<std::wstring> AcDbDatabase::headerVariableNames() const {
  std::vector<std::wstring> r;
  for (const auto& p : m_impl->header) r.push_back(p.first);
  return r;
}

const std::wstring& AcDbDatabase::fileName() const { return m_impl->fileName; }
void AcDbDatabase::setFileName(const std::wstring& fileName) { m_impl->fileName = fileName; }
AcDbTransactionManager* AcDbDatabase::transactionManager() { return m_impl->tm.get(); }

int AcDbDatabase::numOpenObjects() const {
  int n = 0;
  for (const auto& [h, e] : m_impl->objects)
    if (e.writer || e.readers > 0) ++n;
  return n;
}

AcDbObjectIdArray AcDbDatabase::allObjectIds() const {
  AcDbObjectIdArray r;
  // Erased objects are included, as they keep their entry.
  for (const auto& [h, e] : m_impl->objects) r.push_back(m_impl->id(AcDbHandle(h)));
  return r;
}

// ---------------------------------------------------------------- default drawing

static AcDbProxyObject* rawObject(const wchar_t* type, std::initializer_list<std::pair<int, std::wstring>> groups) {
  // Builds an object that exists only as DXF groups with their values as text, in the order given.
  // The caller still has to add it to the database.
  auto* o = new AcDbProxyObject(type);
  for (const auto& [c, v] : groups) o->groups().push_back({c, v, 0});
  return o;
}

static AcDbGenericTableRecord* rawRecord(const wchar_t* table, const wchar_t* sub, const wchar_t* name,
                                         std::initializer_list<std::pair<int, std::wstring>> groups) {
  auto* r = new AcDbGenericTableRecord(table, sub);
  r->setName(name);
  for (const auto& [c, v] : groups) r->groups().push_back({c, v, 0});
  return r;
}

// A new drawing's default objects: the symbol tables, the named-object dictionary with its groups,
// layouts, line styles and plot styles, the active viewport, linetypes, layer 0, text style, model and
// paper space.
void AcDbDatabaseImpl::buildDefault() {
  // Starts from an empty database, so the handles of the default objects follow from the order
  // below; the first table gets 1.
  clear();
  auto addTable = [&](AcDbSymbolTable* t) {
    add(t, AcDbHandle(), AcDbHandle(), false);
    // Entering the table under its name is what makes table() find it. The raised count drops a
    // remembered "not found" for that name. Tables must come before their records, as addRecord
    // deletes a record whose table is missing.
    tables[t->tableName()] = t->handle();
    ++tablesChanged;
  };
  addTable(new AcDbGenericTable(L"VPORT"));
  addTable(new AcDbLinetypeTable);
  addTable(new AcDbLayerTable);
  addTable(new AcDbTextStyleTable);
  addTable(new AcDbGenericTable(L"VIEW"));
  addTable(new AcDbGenericTable(L"UCS"));
  addTable(new AcDbRegAppTable);
  addTable(new AcDbGenericTable(L"DIMSTYLE"));
  addTable(new AcDbBlockTable);

  auto* nodObj = new AcDbDictionary;
  add(nodObj, AcDbHandle(), AcDbHandle(), false);
  nod = nodObj->handle();

  addRecord(L"VPORT",
            rawRecord(L"VPORT", L"AcDbViewportTableRecord", L"*ACTIVE",
                      {{10, L"0.0"},    {20, L"0.0"}, {11, L"1.0"},  {21, L"1.0"},  {12, L"0.0"},  {22, L"0.0"},
                       {13, L"0.0"},    {23, L"0.0"}, {14, L"10.0"}, {24, L"10.0"}, {15, L"10.0"}, {25, L"10.0"},
                       {16, L"0.0"},    {26, L"0.0"}, {36, L"1.0"},  {17, L"0.0"},  {27, L"0.0"},  {37, L"0.0"},
                       {40, L"1000.0"}, {41, L"1.5"}, {42, L"50.0"}, {43, L"0.0"},  {44, L"0.0"},  {50, L"0.0"},
                       {51, L"0.0"},    {71, L"0"},   {72, L"1000"}, {73, L"1"},    {74, L"3"},    {75, L"0"},
                       {76, L"0"},      {77, L"0"},   {78, L"0"}}));
  auto addLtype = [&](const wchar_t* name, const wchar_t* desc) {
    auto* r = new AcDbLinetypeTableRecord;
    r->setName(name);
    r->setComments(desc);
    return addRecord(L"LTYPE", r);
  };
  addLtype(L"ByBlock", L"");
  AcDbHandle byLayer = addLtype(L"ByLayer", L"");
  AcDbHandle continuous = addLtype(L"Continuous", L"Solid line");
  (void)byLayer;
  auto* layer0 = new AcDbLayerTableRecord;
  layer0->setName(L"0");
  // Layer "0" needs the handle of its linetype, so the linetypes are made before the layers.
  layer0->m_linetype = continuous;
  clayer = addRecord(L"LAYER", layer0);
  auto* standard = new AcDbTextStyleTableRecord;
  standard->setName(L"Standard");
  addRecord(L"STYLE", standard);
  auto* acad = new AcDbRegAppTableRecord;
  acad->setName(L"ACAD");
  addRecord(L"APPID", acad);
  addRecord(L"DIMSTYLE", rawRecord(L"DIMSTYLE", L"AcDbDimStyleTableRecord", L"Standard", {}));

  auto addSpace = [&](const wchar_t* name) {
    auto* r = new AcDbBlockTableRecord;
    r->setName(name);
    addRecord(L"BLOCK_RECORD", r);
    // The record stays owned by the database. The pointer is used below to link each space with
    // its layout.
    return r;
  };
  AcDbBlockTableRecord* ms = addSpace(L"*Model_Space");
  AcDbBlockTableRecord* ps = addSpace(L"*Paper_Space");
  modelSpace = ms->handle();
  paperSpace = ps->handle();

  auto addDict = [&](AcDbDictionary* owner, const wchar_t* name, AcDbObject* obj) {
    add(obj, owner->handle(), AcDbHandle(), false);
    // The entry stores the handle, which the object has only after add.
    owner->insertSorted(name, obj->handle());
    return obj;
  };
  addDict(nodObj, L"ACAD_GROUP", new AcDbDictionary);
  auto* layouts = static_cast<AcDbDictionary*>(addDict(nodObj, L"ACAD_LAYOUT", new AcDbDictionary));
  auto* mlstyles = static_cast<AcDbDictionary*>(addDict(nodObj, L"ACAD_MLINESTYLE", new AcDbDictionary));
  // The order of these groups carries meaning: 71 gives the number of lines, 2, and each run of
  // 49, 62 and 6 after it describes one, at offsets 0.5 and -0.5. Another line needs a run of its
  // own and a higher count.
  addDict(mlstyles, L"Standard",
          rawObject(L"MLINESTYLE", {{100, L"AcDbMlineStyle"},
                                    {2, L"Standard"},
                                    {70, L"0"},
                                    {3, L""},
                                    {62, L"256"},
                                    {51, L"90.0"},
                                    {52, L"90.0"},
                                    {71, L"2"},
                                    {49, L"0.5"},
                                    {62, L"256"},
                                    {6, L"BYLAYER"},
                                    {49, L"-0.5"},
                                    {62, L"256"},
                                    {6, L"BYLAYER"}}));

  // Plot style dictionary with its default entry "Normal".
  auto* plotStyles = rawObject(L"ACDBDICTIONARYWDFLT", {});
  add(plotStyles, nod, AcDbHandle(), false);
  nodObj->insertSorted(L"ACAD_PLOTSTYLENAME", plotStyles->handle());
  auto* normal = rawObject(L"ACDBPLACEHOLDER", {});
  add(normal, plotStyles->handle(), AcDbHandle(), false);
  std::wstring nh = normal->handle().ascii();
  // Filled in last because of a circle: the entry needs the handle of the "Normal" object, which
  // is added with this dictionary as its owner. Groups 350 and 340 hold the same handle, as
  // "Normal" is both the one entry and the default.
  plotStyles->groups() = {{100, L"AcDbDictionary", 0},
                          {281, L"1", 0},
                          {3, L"Normal", 0},
                          {350, nh, 0},
                          {100, L"AcDbDictionaryWithDefault", 0},
                          {340, nh, 0}};

  auto addLayout = [&](const wchar_t* name, int tab, AcDbBlockTableRecord* block) {
    // Some codes occur in both parts, such as 1 and 70, and are told apart by the 100 marker
    // before them, so a group must stay in its part.
    auto* lo = rawObject(L"LAYOUT", {{100, L"AcDbPlotSettings"},
                                     {1, L""},
                                     {2, L"none_device"},
                                     {4, L""},
                                     {6, L""},
                                     {40, L"0.0"},
                                     {41, L"0.0"},
                                     {42, L"0.0"},
                                     {43, L"0.0"},
                                     {44, L"210.0"},
                                     {45, L"297.0"},
                                     {46, L"0.0"},
                                     {47, L"0.0"},
                                     {48, L"0.0"},
                                     {49, L"0.0"},
                                     {140, L"0.0"},
                                     {141, L"0.0"},
                                     {142, L"1.0"},
                                     {143, L"1.0"},
                                     {70, L"688"},
                                     {72, L"1"},
                                     {73, L"0"},
                                     {74, L"5"},
                                     {7, L""},
                                     {75, L"16"},
                                     {147, L"1.0"},
                                     {148, L"0.0"},
                                     {149, L"0.0"},
                                     {100, L"AcDbLayout"},
                                     {1, name},
                                     {70, L"1"},
                                     {71, std::to_wstring(tab)},
                                     {10, L"0.0"},
                                     {20, L"0.0"},
                                     {11, L"420.0"},
                                     {21, L"297.0"},
                                     {12, L"0.0"},
                                     {22, L"0.0"},
                                     {32, L"0.0"},
                                     {14, L"0.0"},
                                     {24, L"0.0"},
                                     {34, L"0.0"},
                                     {15, L"0.0"},
                                     {25, L"0.0"},
                                     {35, L"0.0"},
                                     {146, L"0.0"},
                                     {13, L"0.0"},
                                     {23, L"0.0"},
                                     {33, L"0.0"},
                                     {16, L"1.0"},
                                     {26, L"0.0"},
                                     {36, L"0.0"},
                                     {17, L"0.0"},
                                     {27, L"1.0"},
                                     {37, L"0.0"},
                                     {76, L"0"},
                                     {330, block->handle().ascii()}});
    addDict(layouts, name, lo);
    // Layout and block point at each other: group 330 above names the block, and this names the
    // layout. The handle exists only after addDict has added the object.
    block->m_layout = lo->handle();
  };
  addLayout(L"Model", 0, ms);
  addLayout(L"Layout1", 1, ps);

  header.emplace_back(L"$INSBASE", AcDbTypedValueArray{AcDbTypedValue::point(10, AcGePoint3d())});
  header.emplace_back(L"$INSUNITS", AcDbTypedValueArray{AcDbTypedValue::integer(70, 4)});
  header.emplace_back(L"$MEASUREMENT", AcDbTypedValueArray{AcDbTypedValue::integer(70, 1)});
  header.emplace_back(L"$LUNITS", AcDbTypedValueArray{AcDbTypedValue::integer(70, 2)});
}

// ---------------------------------------------------------------- transactions

void AcDbDatabaseImpl::startFrame() {
  Frame f;
  // The header and the current layer are no objects and get no snapshot from noteWrite, so the
  // frame keeps full copies from its start.
  f.header = header;
  f.clayer = clayer;
  frames.push_back(std::move(f));
}

void AcDbDatabaseImpl::commitFrame() {
  if (frames.empty()) return;
  Frame top = std::move(frames.back());
  frames.pop_back();
  // With the outermost transaction the changes are final, and its snapshots go away with top.
  if (frames.empty()) return;
  Frame& parent = frames.back();
  // An outer transaction must still be able to undo what the inner one did. If it has its own
  // snapshot of A, that is older and stays; one of B that only the inner had moves up. Objects the
  // outer one created need none, since its abort removes them.
  for (auto& [h, snap] : top.snaps)
    if (!parent.created.count(h) && !parent.snaps.count(h)) parent.snaps[h] = std::move(snap);
  top.created.forEach([&parent](std::uint64_t h) { parent.created.insert(h); });
}

void AcDbDatabaseImpl::abortFrame() {
  if (frames.empty()) return;
  noteChange();
  Frame top = std::move(frames.back());
  frames.pop_back();
  // Objects made in the transaction are deleted outright, not marked as erased, so pointers to
  // them end here. handseed is not set back, so their handles are not handed out by it again.
  top.created.forEach([this](std::uint64_t h) { objects.erase(h); });
  for (auto& [h, snap] : top.snaps) {
    Entry* e = entry(AcDbHandle(h));
    if (!e) continue;
    // The old state is copied into the object that is there, so its address stays the same for
    // those who hold a pointer.
    e->obj->copyStateFrom(*snap);
    // The object ends up closed, whoever had it open.
    e->writer = false;
    e->readers = 0;
  }
  header = std::move(top.header);
  clayer = top.clayer;
}

void AcTransaction::closeAll() {
  // Backwards, so that what was opened last is closed first.
  for (auto it = m_opened.rbegin(); it != m_opened.rend(); ++it) {
    auto* impl = m_db->impl();
    // Closes only the object that the database still holds under this handle.
    if (impl->find((*it)->handle()) == *it) impl->close(*it);
  }
  m_opened.clear();
}

ErrorStatus AcTransaction::getObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased) {
  obj = nullptr;
  if (id.isNull()) return Acad::eNullObjectId;
  if (id.database() != m_db) return Acad::eWrongDatabase;
  // An object that this transaction already has is given out again without another open, so
  // closeAll closes it once however often it was asked for.
  for (AcDbObject* o : m_opened)
    if (o->handle() == id.handle()) {
      if (o->isErased() && !openErased) return Acad::eWasErased;
      if (mode == AcDb::kForWrite && !o->isWriteEnabled()) {
        auto* e = m_db->impl()->entry(o->handle());
        // The one reader is this transaction; any further one blocks the change to writing.
        // Otherwise the open is turned from reading to writing in place, with the snapshot taken
        // before the caller gets the object.
        if (e->readers > 1) return Acad::eWasOpenForRead;
        e->readers = 0;
        e->writer = true;
        m_db->impl()->noteWrite(o);
      }
      obj = o;
      return Acad::eOk;
    }
  ErrorStatus es = acdbOpenObject(obj, id, mode, openErased);
  // Noted so that the end of the transaction closes it; the caller need not.
  if (es == Acad::eOk) m_opened.push_back(obj);
  return es;
}

AcDbTransactionManager::~AcDbTransactionManager() {
  // Transactions that are still running are just freed here, with neither commitFrame nor
  // abortFrame.
  for (AcTransaction* t : m_stack) delete t;
}

AcTransaction* AcDbTransactionManager::startTransaction() {
  // Each transaction has its frame, pushed and popped together, so the two stacks keep the same
  // depth. The manager owns the transaction it returns and deletes it when it ends or is aborted.
  m_db->impl()->startFrame();
  m_stack.push_back(new AcTransaction(m_db));
  return m_stack.back();
}

ErrorStatus AcDbTransactionManager::endTransaction() {
  if (m_stack.empty()) return Acad::eNoActiveTransactions;
  AcTransaction* t = m_stack.back();
  // Closing comes before the frame is merged, so the objects are closed while this transaction is
  // still the innermost.
  t->closeAll();
  m_stack.pop_back();
  delete t;
  m_db->impl()->commitFrame();
  return Acad::eOk;
}

ErrorStatus AcDbTransactionManager::abortTransaction() {
  if (m_stack.empty()) return Acad::eNoActiveTransactions;
  AcTransaction* t = m_stack.back();
  // Must come before abortFrame, which deletes the objects created in the transaction: closeAll
  // still reads the handles of those it has opened.
  t->closeAll();
  m_stack.pop_back();
  delete t;
  m_db->impl()->abortFrame();
  return Acad::eOk;
}

ErrorStatus AcDbTransactionManager::getObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased) {
  obj = nullptr;
  if (m_stack.empty()) return Acad::eNoActiveTransactions;
  // Goes to the innermost transaction. An object that an outer one holds is not in its list and is
  // opened through the database, so the usual rules for readers and writers apply between the two.
  return m_stack.back()->getObject(obj, id, mode, openErased);
}
