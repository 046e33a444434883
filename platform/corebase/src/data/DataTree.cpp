// Data trees: leaves with their separated values, nodes with their leaves and
// children, and the report data trees of the print engine.
#include "corebase/DataTree.h"

#include <array>
#include <cstdint>
#include <cstddef>
#include <cwchar>
#include <cwctype>
#include <new>
#include <string_view>
#include <unordered_set>

#include "afx/formatappend.h"
#include "corebase/CheckedNumber.h"
#include "corebase/RefusedValues.h"
#include "files/FileText.h"
#include "data/ValueText.h"

namespace {

// A null name counts as an empty one.
bool SameName(const CString& a, const wchar_t* b, bool ignoreCase) {
  if (!b) b = L"";
  return ignoreCase ? a.CompareNoCase(b) == 0 : a.Compare(b) == 0;
}

CString FormatInt(int v) {
  std::wstring s;
  afx::AppendInt(s, v);
  return CString(std::move(s));
}

// The precision of a format that is only "%f" or "%.<digits>f"; -1 for any other.
int FixedPrecision(const wchar_t* f) {
  if (f[0] != L'%') return -1;
  if (f[1] == L'f' && f[2] == 0) return 6;
  if (f[1] != L'.') return -1;
  int precision = 0, i = 2;
  // At most two digits are taken: "%.12f" gives 12, while in "%.123f" the loop stops at the 3,
  // which is not an f, and the result is -1. "%.f" has no digit and is refused too.
  for (; f[i] >= L'0' && f[i] <= L'9' && i < 4; ++i) precision = precision * 10 + (f[i] - L'0');
  return i > 2 && f[i] == L'f' && f[i + 1] == 0 ? precision : -1;
}

// Plain fixed formats go through AppendFixed; other formats take the printf route. The format must
// suit a double, as nothing checks it here.
CString FormatDbl(double v, const wchar_t* format) {
  if (!format || !*format) format = L"%f";
  if (const int precision = FixedPrecision(format); precision >= 0) {
    std::wstring s;
    afx::AppendFixed(s, v, precision);
    return CString(std::move(s));
  }
  CString s;
  s.Format(format, v);
  return s;
}

template <class T>
POSITION IndexToPos(size_t index) {
  // The index is stored plus one because a null POSITION means the end: index 0 becomes 1.
  return reinterpret_cast<POSITION>(static_cast<uintptr_t>(index + 1));
}
// Null must be ruled out by the caller, since it would wrap to the largest index.
size_t PosToIndex(POSITION pos) { return static_cast<size_t>(reinterpret_cast<uintptr_t>(pos)) - 1; }

// The node's names from the tree's top, "/" between them: where a refused value stands.
std::wstring PlaceOf(const CNode* node) {
  // Climbs from the node to the top and puts each parent's name in front, as in
  // "Root/Section/Row".
  std::wstring place;
  for (; node; node = node->GetParent())
    place = std::wstring(node->GetName().GetString()) + (place.empty() ? L"" : L"/") + place;
  return place;
}

// A leaf's value as a number: its whole text (vxNumber::Parse), for int a whole number within the
// type's range. A refused text leaves `out` as it was and is logged and noted, named with the
// node, the leaf and the text.
bool ReadNumber(const CString& text, const CNode* node, const CString& leaf, double& out) {
  // The place is passed as a function, so the climb through the parents happens only if it is
  // called.
  return vxNumber::ReadOrRefuse(
      std::wstring_view(text.GetString(), text.GetLength()), out, vxNumber::Rule::Any(),
      [node] { return PlaceOf(node); }, leaf.GetString());
}

// The text is read as a double and then narrowed: "2.5" is refused as not whole, "3000000000" as
// outside the range.
bool ReadNumber(const CString& text, const CNode* node, const CString& leaf, int& out) {
  double v = 0.0;
  if (!ReadNumber(text, node, leaf, v)) return false;
  if (vxNumber::ToInteger(v, out)) return true;
  vxNumber::Refuse(PlaceOf(node), leaf.GetString(), text.GetString(),
                   v == std::floor(v) ? L"outside the whole numbers' range" : L"not a whole number");
  return false;
}

}  // namespace

// ---------------------------------------------------------------- CLeaf

CLeaf::CLeaf(const wchar_t* name, const wchar_t* text, bool bRaw) : m_name(name) {
  // Raw text may already hold several values and escapes, so it is stored untouched. Other text
  // becomes one single value.
  if (bRaw)
    m_raw = text;
  else
    SetOnlyValue(text);
}

int CLeaf::GetValueCount(wchar_t sep) const { return static_cast<int>(cbval::Split(m_raw.str(), sep).size()); }

CString CLeaf::GetOnlyValue(wchar_t sep) const { return GetValue(1, sep); }

// Separators inside the text are escaped, so that it counts as one value. Readers must use the
// same separator.
void CLeaf::SetOnlyValue(const wchar_t* value, wchar_t sep) { m_raw = cbval::Escape(value ? value : L"", sep); }

// Values are counted from 1. The output is emptied even on failure, so the return value is what
// tells a missing value from an empty one.
bool CLeaf::GetValue(int index, CString& out, wchar_t sep) const {
  out.Empty();
  if (index < 1) return false;
  size_t pos = 0;
  std::wstring v;
  for (int i = 1; cbval::Next(m_raw.str(), pos, sep, v); ++i) {
    if (i == index) {
      out = v;
      return true;
    }
  }
  return false;
}

CString CLeaf::GetValue(int index, wchar_t sep) const {
  CString v;
  GetValue(index, v, sep);
  return v;
}

// The list is split, changed and joined again. Missing places before the index are filled with
// empty values: setting the third value of a leaf holding just "a" to "c" gives a, an empty value
// and c.
void CLeaf::SetValue(int index, const wchar_t* value, wchar_t sep) {
  if (index < 1) return;
  std::vector<std::wstring> values = cbval::Split(m_raw.str(), sep);
  if (values.size() < static_cast<size_t>(index)) values.resize(static_cast<size_t>(index));
  values[static_cast<size_t>(index) - 1] = value ? value : L"";
  m_raw = cbval::Join(values, sep);
}

// A missing or empty value gives the default silently; a text that is not a whole number also
// leaves the default but is reported by ReadNumber.
int CLeaf::GetIntLeafValue(int def, wchar_t sep) const {
  CString v = GetValue(1, sep);
  int out = def;
  if (!v.IsEmpty()) ReadNumber(v, m_parent, m_name, out);
  return out;
}

double CLeaf::GetDblLeafValue(double def, wchar_t sep) const {
  CString v = GetValue(1, sep);
  double out = def;
  if (!v.IsEmpty()) ReadNumber(v, m_parent, m_name, out);
  return out;
}

// Sets the reading position back to the start and remembers the separator for the GetNextValue
// calls that follow. The position is kept in the leaf itself, so two readings of one leaf cannot
// run at the same time.
bool CLeaf::GetFirstValue(CString& out, bool bSetIfEmpty, wchar_t sep) const {
  m_readSep = sep;
  m_readPos = 0;
  m_readDone = false;
  return GetNextValue(out, bSetIfEmpty);
}
bool CLeaf::GetFirstValue(int& out, bool bSetIfEmpty, wchar_t sep) const {
  m_readSep = sep;
  m_readPos = 0;
  m_readDone = false;
  return GetNextValue(out, bSetIfEmpty);
}
bool CLeaf::GetFirstValue(double& out, bool bSetIfEmpty, wchar_t sep) const {
  m_readSep = sep;
  m_readPos = 0;
  m_readDone = false;
  return GetNextValue(out, bSetIfEmpty);
}

bool CLeaf::GetNextValue(CString& out, bool bSetIfEmpty) const {
  std::wstring v;
  // Once the end is reached, further calls keep failing until GetFirstValue starts again.
  if (m_readDone || !cbval::Next(m_raw.str(), m_readPos, m_readSep, v)) {
    m_readDone = true;
    return false;
  }
  // An empty value still returns true so that the caller's loop goes on; without bSetIfEmpty the
  // output keeps its former content.
  if (!v.empty() || bSetIfEmpty) out = v;
  return true;
}

bool CLeaf::GetNextValue(int& out, bool bSetIfEmpty) const {
  CString v;
  // Read into a local text first, so that the caller's number changes only for a readable value,
  // or for an empty one when bSetIfEmpty asks for it.
  if (!GetNextValue(v, true)) return false;
  if (!v.IsEmpty())
    ReadNumber(v, m_parent, m_name, out);  // a refused value stays as it was
  else if (bSetIfEmpty)
    out = 0;
  return true;
}

bool CLeaf::GetNextValue(double& out, bool bSetIfEmpty) const {
  CString v;
  if (!GetNextValue(v, true)) return false;
  if (!v.IsEmpty())
    ReadNumber(v, m_parent, m_name, out);  // a refused value stays as it was
  else if (bSetIfEmpty)
    out = 0.0;
  return true;
}

// Starts a new list in m_building. The leaf's present values stay readable until ExitSetValues
// puts the new list in their place.
void CLeaf::InitSetValues(wchar_t sep) {
  m_setSep = sep;
  m_setting = true;
  m_building.clear();
  m_buildFirst = true;
}

// Starts the list over, dropping values gathered so far. It opens the building itself if
// InitSetValues was not called, using the separator set last.
void CLeaf::SetFirstValue(const wchar_t* value) {
  if (!m_setting) InitSetValues(m_setSep);
  m_building = cbval::Escape(value ? value : L"", m_setSep);
  m_buildFirst = false;
}
void CLeaf::SetFirstValue(int value) { SetFirstValue(FormatInt(value)); }
void CLeaf::SetFirstValue(double value, const wchar_t* format) { SetFirstValue(FormatDbl(value, format)); }

void CLeaf::SetNextValue(const wchar_t* value) {
  if (!m_setting) InitSetValues(m_setSep);
  // A flag is needed here: an empty m_building may also mean that the first value was an empty
  // text, after which a separator must follow.
  if (m_buildFirst) {
    SetFirstValue(value);
    return;
  }
  m_building += m_setSep;
  m_building += cbval::Escape(value ? value : L"", m_setSep);
}
void CLeaf::SetNextValue(int value) { SetNextValue(FormatInt(value)); }
void CLeaf::SetNextValue(double value, const wchar_t* format) { SetNextValue(FormatDbl(value, format)); }

void CLeaf::ExitSetValues() {
  // Without an open building the leaf stays as it is. InitSetValues followed directly by this call
  // empties it.
  if (!m_setting) return;
  m_raw = m_building;
  m_building.clear();
  m_setting = false;
  m_buildFirst = true;
}

// ---------------------------------------------------------------- CNode

CNode::CNode(const wchar_t* name) : m_name(name) {}
CNode::~CNode() = default;

// Copies the whole subtree; the caller owns the result, which is attached to no parent.
CNode* CNode::Clone() const {
  auto* copy = new CNode(m_name);
  copy->m_simpleXml = m_simpleXml;
  // The raw flag matters: the text is already escaped, and escaping it again would change its
  // values.
  for (const auto& leaf : m_leaves) copy->AddLeaf(new CLeaf(leaf->m_name, leaf->m_raw, true));
  for (const auto& child : m_children) copy->AddChild(child->Clone());
  return copy;
}

CNode* CNode::AddChild(const wchar_t* name) { return AddChild(new CNode(name)); }

// Takes ownership of the child. It is first released from its former parent, since otherwise two
// parents would delete it. Adding a node again to the same parent moves it to the end.
CNode* CNode::AddChild(CNode* child) {
  if (!child) return nullptr;
  if (child->m_parent) child->m_parent->DeleteChild(child, true);
  child->m_parent = this;
  m_children.emplace_back(child);
  return child;
}

// Passing the previous hit as startAfter walks through children of the same name. A startAfter
// that is not a child here gives null, not a search from the start.
CNode* CNode::FindChild(const wchar_t* name, const CNode* startAfter, bool bIgnoreCase) const {
  size_t i = 0;
  if (startAfter) {
    while (i < m_children.size() && m_children[i].get() != startAfter) ++i;
    if (i == m_children.size()) return nullptr;
    ++i;
  }
  for (; i < m_children.size(); ++i)
    if (SameName(m_children[i]->m_name, name, bIgnoreCase)) return m_children[i].get();
  return nullptr;
}

// Only the first leaf of that name in each child is looked at, and only its first value is
// compared, case included.
CNode* CNode::FindChildByAttributeValue(const wchar_t* childName, const wchar_t* leafName, const wchar_t* value) const {
  for (const auto& child : m_children) {
    if (!SameName(child->m_name, childName, false)) continue;
    CLeaf* leaf = child->FindLeaf(leafName);
    if (leaf && leaf->GetOnlyValue().Compare(value ? value : L"") == 0) return child.get();
  }
  return nullptr;
}

// With bKeep the child is detached and the caller becomes its owner; without it the child and
// everything below it are deleted.
bool CNode::DeleteChild(CNode* child, bool bKeep) {
  for (auto it = m_children.begin(); it != m_children.end(); ++it) {
    if (it->get() != child) continue;
    if (bKeep) {
      // Released before the erase, which would otherwise delete the node.
      it->release();
      child->m_parent = nullptr;
    }
    m_children.erase(it);
    return true;
  }
  return false;
}

CNode* CNode::GetFirstChild() const { return m_children.empty() ? nullptr : m_children[0].get(); }

POSITION CNode::GetFirstChildPos() const { return m_children.empty() ? nullptr : IndexToPos<CNode>(0); }

// Returns the child at the position and moves the position on; null marks the end. Two children
// give positions 1, 2 and then null. As a position is an index, removing a child during the walk
// shifts the ones after it.
CNode* CNode::GetNextChild(POSITION& pos) const {
  if (!pos) return nullptr;
  size_t i = PosToIndex(pos);
  // The list may have become shorter since the position was taken.
  if (i >= m_children.size()) {
    pos = nullptr;
    return nullptr;
  }
  pos = i + 1 < m_children.size() ? IndexToPos<CNode>(i + 1) : nullptr;
  return m_children[i].get();
}

// Counted from 0, unlike a leaf's values, which count from 1.
CNode* CNode::GetChild(int index) const {
  return index >= 0 && static_cast<size_t>(index) < m_children.size() ? m_children[index].get() : nullptr;
}

// The text is taken as raw, so separators in it divide it into values. Without bReplace a second
// leaf of the same name is added, and FindLeaf goes on finding the earlier one first.
CLeaf* CNode::AddLeaf(const wchar_t* name, const wchar_t* text, bool bReplace) {
  if (bReplace) {
    if (CLeaf* leaf = FindLeaf(name)) {
      leaf->SetRawData(text ? text : L"");
      return leaf;
    }
  }
  return AddLeaf(new CLeaf(name, text ? text : L"", true));
}

CLeaf* CNode::AddLeaf(const wchar_t* name, int value, bool bReplace) {
  return AddLeaf(name, FormatInt(value), bReplace);
}

// Stored with six decimals: 0.1 becomes "0.100000", and finer digits are lost.
CLeaf* CNode::AddLeaf(const wchar_t* name, double value, bool bReplace) {
  return AddLeaf(name, FormatDbl(value, L"%f"), bReplace);
}

CLeaf* CNode::AddLeaf(const wchar_t* name, long value, bool bReplace) {
  CString s;
  s.Format(L"%ld", value);
  return AddLeaf(name, s.GetString(), bReplace);
}

CLeaf* CNode::AddLeaf(const wchar_t* name, unsigned value, bool bReplace) {
  CString s;
  s.Format(L"%u", value);
  return AddLeaf(name, s.GetString(), bReplace);
}

// Ownership moves as in AddChild: the former parent releases the leaf before this node takes it.
CLeaf* CNode::AddLeaf(CLeaf* leaf) {
  if (!leaf) return nullptr;
  if (leaf->m_parent) leaf->m_parent->DeleteLeaf(leaf, true);
  leaf->m_parent = this;
  m_leaves.emplace_back(leaf);
  return leaf;
}

// Works like FindChild, with startAfter for going through leaves of the same name.
CLeaf* CNode::FindLeaf(const wchar_t* name, const CLeaf* startAfter, bool bIgnoreCase) const {
  size_t i = 0;
  if (startAfter) {
    while (i < m_leaves.size() && m_leaves[i].get() != startAfter) ++i;
    if (i == m_leaves.size()) return nullptr;
    ++i;
  }
  for (; i < m_leaves.size(); ++i)
    if (SameName(m_leaves[i]->m_name, name, bIgnoreCase)) return m_leaves[i].get();
  return nullptr;
}

// With bKeep the caller must take over the leaf, which no longer has a parent to delete it.
bool CNode::DeleteLeaf(CLeaf* leaf, bool bKeep) {
  for (auto it = m_leaves.begin(); it != m_leaves.end(); ++it) {
    if (it->get() != leaf) continue;
    if (bKeep) {
      it->release();
      leaf->m_parent = nullptr;
    }
    m_leaves.erase(it);
    return true;
  }
  return false;
}

POSITION CNode::GetFirstLeafPos() const { return m_leaves.empty() ? nullptr : IndexToPos<CLeaf>(0); }

// The same walk as GetNextChild, with the same dependence on unchanged indexes.
CLeaf* CNode::GetNextLeaf(POSITION& pos) const {
  if (!pos) return nullptr;
  size_t i = PosToIndex(pos);
  if (i >= m_leaves.size()) {
    pos = nullptr;
    return nullptr;
  }
  pos = i + 1 < m_leaves.size() ? IndexToPos<CLeaf>(i + 1) : nullptr;
  return m_leaves[i].get();
}

CLeaf* CNode::GetLeaf(int index) const {
  return index >= 0 && static_cast<size_t>(index) < m_leaves.size() ? m_leaves[index].get() : nullptr;
}

// The cast does no harm to a const tree: with create false, the walk adds nothing.
const CNode* CNode::NodeAt(const wchar_t* path) const { return const_cast<CNode*>(this)->NodeAt(path, false); }

// Both slashes divide the path, and empty parts are skipped, so "/a//b\" leads to a and then b. A
// null or empty path is this node itself. Where names repeat, the first child is followed.
CNode* CNode::NodeAt(const wchar_t* path, bool create) {
  CNode* node = this;
  if (!path) return node;
  std::wstring part;
  for (const wchar_t* p = path;; ++p) {
    // The terminating zero is handled like a slash, so that the last part is looked up too.
    if (*p == L'\\' || *p == L'/' || *p == 0) {
      if (!part.empty()) {
        CNode* next = node->FindChild(part.c_str());
        if (!next) {
          if (!create) return nullptr;
          next = node->AddChild(part.c_str());
        }
        node = next;
        part.clear();
      }
      if (*p == 0) break;
    } else {
      part += *p;
    }
  }
  return node;
}

// The default stands for a missing node, leaf or value. A value that is present but empty is
// returned empty, unlike in the number versions below, where it also gives the default.
CString CNode::GetStrLeafValue(const wchar_t* path, const wchar_t* leafName, int index, wchar_t sep,
                               const wchar_t* def) const {
  const CNode* node = NodeAt(path);
  const CLeaf* leaf = node ? node->FindLeaf(leafName) : nullptr;
  CString v;
  if (!leaf || !leaf->GetValue(index, v, sep)) return CString(def ? def : L"");
  return v;
}

int CNode::GetIntLeafValue(const wchar_t* path, const wchar_t* leafName, int index, wchar_t sep, int def) const {
  const CNode* node = NodeAt(path);
  const CLeaf* leaf = node ? node->FindLeaf(leafName) : nullptr;
  CString v;
  if (!leaf || !leaf->GetValue(index, v, sep) || v.IsEmpty()) return def;
  int out = def;
  // The leaf's own parent is passed, so that a refusal names the node at the end of the path.
  ReadNumber(v, leaf->GetParent(), leaf->GetName(), out);
  return out;
}

double CNode::GetDblLeafValue(const wchar_t* path, const wchar_t* leafName, int index, wchar_t sep, double def) const {
  const CNode* node = NodeAt(path);
  const CLeaf* leaf = node ? node->FindLeaf(leafName) : nullptr;
  CString v;
  if (!leaf || !leaf->GetValue(index, v, sep) || v.IsEmpty()) return def;
  double out = def;
  ReadNumber(v, leaf->GetParent(), leaf->GetName(), out);
  return out;
}

// Missing nodes on the path and a missing leaf are created, so writing needs no preparation. The
// leaf's other values are kept.
void CNode::SetStrLeafValue(const wchar_t* path, const wchar_t* leafName, const wchar_t* value, int index,
                            wchar_t sep) {
  CNode* node = NodeAt(path, true);
  CLeaf* leaf = node->FindLeaf(leafName);
  if (!leaf) leaf = node->AddLeaf(leafName, L"");
  leaf->SetValue(index, value, sep);
}

void CNode::SetIntLeafValue(const wchar_t* path, const wchar_t* leafName, int value, int index, wchar_t sep) {
  SetStrLeafValue(path, leafName, FormatInt(value), index, sep);
}

void CNode::SetDblLeafValue(const wchar_t* path, const wchar_t* leafName, double value, int index, wchar_t sep) {
  SetStrLeafValue(path, leafName, FormatDbl(value, L"%f"), index, sep);
}

// ---------------------------------------------------------------- CDataTree

// The room of a tree's nodes and lists. Nodes and short lists are cut from blocks small enough to be
// the heap's room used again (not pages mapped afresh for each tree); a short list's room let go of
// as it grew serves the next list of that size; a long list has room of its own, given back when
// the list lets go of it. Everything else goes back at once with the pool.
class CDataTree::Pool : public std::pmr::memory_resource {
 public:
  Pool() = default;
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;
  ~Pool() override { release(); }

  // Gives back bare memory and runs no destructors: the nodes and lists in it must be destroyed
  // beforehand.
  void release() {
    for (void* block : m_blocks) ::operator delete(block);
    m_blocks.clear();
    // A null m_next makes the next request fetch a new block.
    m_next = m_end = nullptr;
    m_freed.fill(nullptr);
    while (m_large.next != &m_large) drop(m_large.next);
  }

 private:
  static constexpr size_t kBlock = 32 * 1024 - 64;  // bytes, below the heap's threshold for mapping
  static constexpr size_t kLarge = 2 * 1024;        // bytes: longer lists have room of their own
  struct Large {
    Large* prev;
    Large* next;
  };
  // One full alignment unit is put before the room, so that the address handed out stays aligned
  // for any ordinary type.
  static constexpr size_t kLargeHead = alignof(std::max_align_t);  // the links before the room
  static_assert(sizeof(Large) <= kLargeHead);
  // A short list's room let go of as it grew, kept by its size for the next list of that size.
  struct Freed {
    Freed* next;
  };
  static constexpr size_t kStep = alignof(Freed);  // sizes kept: multiples of it

  // A freed room must be big enough to hold the link and aligned for it, and its size must be a
  // multiple of kStep to have a slot of its own.
  static bool Kept(size_t bytes, size_t alignment) {
    return bytes >= sizeof(Freed) && bytes % kStep == 0 && alignment <= kStep;
  }

  void* do_allocate(size_t bytes, size_t alignment) override {
    // do_deallocate repeats this test, because nothing in the memory itself tells which kind it
    // is. The two conditions must stay the same.
    if (bytes > kLarge || alignment > alignof(std::max_align_t)) {
      auto* head = static_cast<Large*>(::operator new(bytes + kLargeHead));
      head->prev = &m_large;
      head->next = m_large.next;
      m_large.next->prev = head;
      m_large.next = head;
      return reinterpret_cast<char*>(head) + kLargeHead;
    }
    if (Kept(bytes, alignment)) {
      // Takes the room freed last for exactly this size. With a step of 8, a request for 96 bytes
      // looks in slot 12.
      if (Freed* room = m_freed[bytes / kStep]) {
        m_freed[bytes / kStep] = room->next;
        return room;
      }
    }
    // Rounds the address up to the alignment: 1003 with alignment 8 becomes 1010, and clearing the
    // low bits gives 1008.
    auto at = (reinterpret_cast<uintptr_t>(m_next) + alignment - 1) & ~(uintptr_t(alignment) - 1);
    // The rest of the old block stays unused. A request that gets here is at most kLarge bytes and
    // so fits into a fresh block.
    if (!m_next || at + bytes > reinterpret_cast<uintptr_t>(m_end)) {
      char* block = static_cast<char*>(::operator new(kBlock));
      m_blocks.push_back(block);
      m_end = block + kBlock;
      at = (reinterpret_cast<uintptr_t>(block) + alignment - 1) & ~(uintptr_t(alignment) - 1);
    }
    m_next = reinterpret_cast<char*>(at + bytes);
    return reinterpret_cast<void*>(at);
  }
  // The size and alignment must be those of the request, since they choose the way back. A short
  // room that is not kept simply waits for release().
  void do_deallocate(void* p, size_t bytes, size_t alignment) override {
    if (bytes > kLarge || alignment > alignof(std::max_align_t)) {
      drop(reinterpret_cast<Large*>(static_cast<char*>(p) - kLargeHead));
    } else if (Kept(bytes, alignment)) {
      auto* room = static_cast<Freed*>(p);
      // The link is written into the freed room itself, so keeping it costs no further memory.
      room->next = m_freed[bytes / kStep];
      m_freed[bytes / kStep] = room;
    }
  }
  // Room can only go back to the pool it came from, so two pools are never equal.
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

  // The ring has no null ends, so the first and last rooms need no special case.
  void drop(Large* head) {
    head->prev->next = head->next;
    head->next->prev = head->prev;
    ::operator delete(head);
  }

  std::vector<void*> m_blocks;
  char* m_next = nullptr;
  char* m_end = nullptr;
  // Pointing to itself means an empty ring. The rooms link to this member's address, which is one
  // reason the pool cannot be copied.
  Large m_large{&m_large, &m_large};  // the long lists' rooms, in a ring
  // One slot more than the quotient, because a room of exactly kLarge bytes is still kept.
  std::array<Freed*, kLarge / kStep + 1> m_freed{};
};

// Held by a tree's root and shared by all its nodes: one copy of each name, key and format, and
// the room for nodes and lists. References to the texts hold until the root is cleaned up or
// destroyed.
struct CDataTree::Texts {
  struct Hash {
    using is_transparent = void;
    // Both overloads hash the same characters, so a text can be looked up without first building a
    // CString.
    size_t operator()(std::wstring_view s) const { return std::hash<std::wstring_view>()(s); }
    size_t operator()(const CString& s) const { return (*this)(View(s)); }
  };
  struct Same {
    using is_transparent = void;
    bool operator()(const CString& a, const CString& b) const { return View(a) == View(b); }
    bool operator()(std::wstring_view a, const CString& b) const { return a == View(b); }
    bool operator()(const CString& a, std::wstring_view b) const { return View(a) == b; }
  };
  static std::wstring_view View(const CString& s) {
    return std::wstring_view(s.GetString(), static_cast<size_t>(s.GetLength()));
  }
  std::unordered_set<CString, Hash, Same> kept;  // nodes: a text stays where it is
  Pool pool;
  // The texts asked for last by the caller's pointer: a row's keys are the same literals row after
  // row. A hit is only taken when the caller's text still reads the same.
  struct Recent {
    const wchar_t* asked = nullptr;
    const CString* kept = nullptr;
  };
  // Room for a report's keys and formats (two dozen to a row, their literals anywhere in the
  // program) with few of them on one place.
  static constexpr size_t kRecent = 512;
  std::array<Recent, kRecent> recent{};
};

namespace {
// Stands for every empty text, in all trees, without an entry in their sets.
const CString kEmpty;

// Whether `text` reads as `kept` (a key of a few characters: compared in place).
bool SameText(const wchar_t* text, const CString& kept) {
  const wchar_t* k = kept.GetString();
  const size_t n = static_cast<size_t>(kept.GetLength());
  // A shorter text ends the loop at its terminating zero, so nothing is read beyond it.
  for (size_t i = 0; i < n; ++i)
    if (text[i] != k[i]) return false;
  return text[n] == 0;
}
}  // namespace

// The root's own lists use the ordinary heap, since the pool is made later and cleanUp drops it
// while these lists live on.
CDataTree::CDataTree(const wchar_t* name)
    : m_ownName(name), m_values(std::pmr::new_delete_resource()), m_children(std::pmr::new_delete_resource()) {}

// The name is kept as an address, not copied, so it must come from Shared(). The lists draw on the
// root's pool.
CDataTree::CDataTree(CDataTree* parent, const CString& name)
    : m_name(&name), m_parent(parent), m_root(parent->m_root), m_values(&parent->pool()), m_children(&parent->pool()) {}

// The children go before the members do, while the root's pool with their memory still exists.
CDataTree::~CDataTree() { DestroyChildren(); }

void CDataTree::DestroyChildren() {
  // The destructor is called directly because the memory belongs to the pool; delete would hand it
  // to the wrong owner.
  for (CDataTree* child : m_children) child->~CDataTree();
  m_children.clear();
}

// Made at the first need, so a tree without children or values has no pool.
CDataTree::Pool& CDataTree::pool() {
  CDataTree& root = *m_root;
  if (!root.m_texts) root.m_texts = std::make_unique<Texts>();
  return root.m_texts->pool;
}

// Equal texts give the same object within one tree, so nodes can refer to it and FindValueOfKey
// can compare addresses.
const CString& CDataTree::Shared(const wchar_t* text) {
  if (!text || !*text) return kEmpty;
  CDataTree& root = *m_root;
  if (!root.m_texts) root.m_texts = std::make_unique<Texts>();
  Texts& texts = *root.m_texts;
  // The address picks the slot: with two-byte characters 0x2010 becomes 0x1008, and its remainder
  // by 512 is 8. Texts on one slot replace each other, which costs a lookup but changes no result.
  Texts::Recent& recent = texts.recent[(reinterpret_cast<uintptr_t>(text) / sizeof(wchar_t)) % Texts::kRecent];
  // The address alone is not enough, since a caller's buffer may hold another text by now.
  if (recent.asked == text && SameText(text, *recent.kept)) return *recent.kept;
  const std::wstring_view wanted(text);
  auto it = texts.kept.find(wanted);
  if (it == texts.kept.end()) it = texts.kept.emplace(CString(wanted)).first;
  recent = {text, &*it};
  return *it;
}

// The order counts: children and values refer to the shared texts and lie in the pool, so they
// must go before m_texts is reset.
void CDataTree::cleanUp() {
  DestroyChildren();
  m_values.clear();
  m_same = nullptr;
  m_bHeader = true;
  // Texts and room serve the whole tree, so a node below the root leaves them alone.
  if (m_root != this) return;
  m_entries = 0;
  m_texts.reset();  // nothing below refers to them or lives in their room any more
  m_linksOut = false;
}

// Adds a child that shows another node's values and children without copying them. Only the
// target's address is kept, so the target must outlive the link and must not be cleaned away with
// its parent.
CDataTree* CDataTree::AddLink(const CDataTree* same) {
  if (!same) return nullptr;
  const CDataTree& target = same->shown();
  CDataTree* link = AddChild(target.m_name->GetString());
  link->m_same = &target;
  // Keys seen through this link are in another tree's set; MayHoldKey has to know.
  if (target.m_root != m_root) m_root->m_linksOut = true;
  link->m_bHeader = target.m_bHeader;
  return link;
}

CDataTree* CDataTree::AddChild(const wchar_t* name) {
  // Built in the pool's room, which is why DestroyChildren must run the destructor by hand.
  void* room = pool().allocate(sizeof(CDataTree), alignof(CDataTree));
  auto* child = new (room) CDataTree(this, Shared(name));  // rows of one name share it
  // Rows of a table take as many values as the row before: room for them at once.
  if (!m_children.empty()) child->m_values.reserve(m_children.back()->m_values.size());
  m_children.emplace_back(child);
  ++m_root->m_entries;
  return child;
}

// Refuses a null or empty key, and refuses a link, whose values are those of its target. The other
// overloads keep to the same rule.
bool CDataTree::AddValue(const wchar_t* key, const wchar_t* text) {
  if (!key || !*key || m_same) return false;
  m_values.emplace_back(Shared(key), CString(text ? text : L""), kEmpty);
  ++m_root->m_entries;
  return true;
}

bool CDataTree::AddValue(const wchar_t* key, CString&& text) {
  if (!key || !*key || m_same) return false;
  // The caller's text is moved in, not copied.
  m_values.emplace_back(Shared(key), std::move(text), kEmpty);
  ++m_root->m_entries;
  return true;
}

bool CDataTree::AddValue(const wchar_t* key, const CString& text) {
  if (!key || !*key || m_same) return false;
  m_values.emplace_back(Shared(key), text, kEmpty);
  ++m_root->m_entries;
  return true;
}

bool CDataTree::AddValue(const wchar_t* key, int value) {
  if (!key || !*key || m_same) return false;
  // The number is stored beside its text, so it need not be parsed again.
  m_values.emplace_back(Shared(key), FormatInt(value), Shared(L"%i"), true, value);
  ++m_root->m_entries;
  return true;
}

bool CDataTree::AddValue(const wchar_t* key, double value, const wchar_t* format) {
  if (!key || !*key || m_same) return false;
  const CString& f = Shared(format && *format ? format : L"%f");
  // A format that is not for a number ("%s") shows the number as "%g".
  bool numeric = FixedPrecision(f.GetString()) >= 0;
  // Looks from the first % for the first conversion letter: "%8.3e" reaches e and is used as it
  // is, "%s" stops at s and falls back to "%g". A format without % falls back as well.
  for (int i = numeric ? -1 : f.Find(L'%'); i >= 0 && i < f.GetLength(); ++i) {
    wchar_t c = f[i];
    if (wcschr(L"eEfFgG", c)) {
      numeric = true;
      break;
    }
    if (wcschr(L"sSdicxXouap", c)) break;
  }
  // The caller's format is stored even when the text was written with "%g".
  m_values.emplace_back(Shared(key), FormatDbl(value, numeric ? f.GetString() : L"%g"), f, true, value);
  ++m_root->m_entries;
  return true;
}

// The result is stored as plain text; neither the format nor a number is kept with it.
bool CDataTree::AddValue(const wchar_t* key, const wchar_t* text, const wchar_t* format) {
  CString s;
  s.Format(format && *format ? format : L"%s", text ? text : L"");
  return AddValue(key, std::move(s));
}

// For a link this gives the target's children. An index outside the list gives null.
CDataTree* CDataTree::GetChild(int index) const {
  const auto& children = shown().m_children;
  return index >= 0 && static_cast<size_t>(index) < children.size() ? children[index] : nullptr;
}

const CDataTree::Value* CDataTree::GetValueAt(int index) const {
  const auto& values = shown().m_values;
  return index >= 0 && static_cast<size_t>(index) < values.size() ? &values[index] : nullptr;
}

// A null key is looked up as an empty one, which AddValue does not accept, so nothing is found.
const CDataTree::Value* CDataTree::FindValue(const wchar_t* key) const {
  return FindValueOf(std::wstring_view(key ? key : L""));
}

// Compares the text, so the key may come from anywhere; of repeated keys the first is returned.
const CDataTree::Value* CDataTree::FindValueOf(std::wstring_view key) const {
  // The first characters told apart before the keys are compared (a row holds a dozen keys).
  for (const auto& v : shown().m_values) {
    const std::wstring& k = v.key.str();
    if (k.size() == key.size() && (key.empty() || k[0] == key[0]) && k == key) return &v;
  }
  return nullptr;
}

// Compares addresses alone, so the key must be a reference handed out by the same tree's Shared().
// An equal text held elsewhere is not found.
const CDataTree::Value* CDataTree::FindValueOfKey(const CString& key) const {
  for (const auto& v : shown().m_values)
    if (&v.key == &key) return &v;
  return nullptr;
}

// A quick test before searching many nodes. False means that no node of the tree has the key. True
// is only a maybe, since the set also holds names and formats, and keys of nodes removed since.
bool CDataTree::MayHoldKey(std::wstring_view key) const {
  const CDataTree& root = *shown().m_root;
  // With links into other trees this tree's set is incomplete, so the answer has to be maybe.
  if (root.m_linksOut) return true;
  return root.m_texts && root.m_texts->kept.find(key) != root.m_texts->kept.end();
}

// The default is for a missing key; a value that is present but empty is returned empty.
CString CDataTree::GetValue(const wchar_t* key, const wchar_t* def) const {
  const Value* v = FindValue(key);
  return v ? v->text : CString(def ? def : L"");
}
