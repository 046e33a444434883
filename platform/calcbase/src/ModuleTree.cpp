// The project tree of the calculation modules.
#include "calcbase/ModuleTree.h"

#include "ModuleNodes.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <unordered_map>
#include <vector>
#include <cwchar>
#include <cwctype>

#include "corebase/CheckedNumber.h"
#include "corebase/InstallRoot.h"
#include "corebase/SubStr.h"
#include "matdb/ArtikelSet.h"
#include "matdb/matdb.h"
#include <corebase/CheckedNumber.h>

namespace {

constexpr const wchar_t* kTop = L"VexaroModulProjekt";
constexpr const wchar_t* kElement = L"Element";
constexpr const wchar_t* kType = L"TYP";
constexpr const wchar_t* kNumber = L"NR";
constexpr const wchar_t* kName = L"NAME";
constexpr const wchar_t* kFlags = L"FLAGS";
constexpr const wchar_t* kLower = L"EBENE_UNTEN";
constexpr const wchar_t* kUpper = L"EBENE_OBEN";
constexpr int kProjectType = 0;
constexpr int kStoreyType = 3;

// The pair of parent and child type identifies an entry. Factory, key and name are looked up by
// the child type alone, see classOf.
struct ChildClass {
  int parentType;
  int childType;
  CProElementFactory make;
  CString key;
  CString name;
  bool allowed;
};

struct Registry {
  std::vector<ChildClass> classes;
  std::multimap<int, CProElexFactory> elex;
  // Counts the registrations of extension classes.
  unsigned elexRegistrations = 0;
  CProElement* project = nullptr;
  CString dataRoot;
  int lock = 0;
  std::vector<CHtMessage> messages;
  CHtProtocolSink sink;
  CStringArray last[2];
};

Registry& reg() {
  static Registry r;
  return r;
}

// Counts a depth instead of setting a flag, so that scopes may nest: the tree stays locked until
// the outermost one ends, also on an early return.
struct LockScope {
  LockScope() { ++reg().lock; }
  ~LockScope() { --reg().lock; }
};

// The first entry with a factory wins, whatever its parent type. A child type declared below two
// parents is therefore made by the same factory under both.
const ChildClass* classOf(int type) {
  for (const ChildClass& c : reg().classes)
    if (c.childType == type && c.make) return &c;
  return nullptr;
}

// The whole text must be one decimal number, with blanks allowed around it: " 12 " gives 12, while
// "12a" and an empty text fail. On failure out keeps its value, which callers use for their
// defaults.
bool ParseInt(const CString& text, int& out) {
  const wchar_t* s = text.GetString();
  while (std::iswspace(*s)) ++s;
  wchar_t* end = nullptr;
  const long v = std::wcstol(s, &end, 10);
  if (end == s) return false;
  while (std::iswspace(*end)) ++end;
  if (*end || v < -2147483647L || v > 2147483647L) return false;
  out = static_cast<int>(v);
  return true;
}

bool ParseDouble(const CString& text, double& out) {
  return vxNumber::Parse(text.GetString(), out, vxNumber::Rule::Within(-1e12, 1e12));
}

// Calls f for the element first and then for everything below it, in child order.
void Walk(CProElement* e, const std::function<void(CProElement*)>& f) {
  f(e);
  for (int i = 0; i < e->GetChildCount(); ++i) Walk(e->GetChild(i), f);
}

// A missing or unreadable type gives -1, which differs from the project's type 0.
int TypeOf(const CProNodeBase& node) {
  int type = -1;
  if (const CProAttBase* a = node.findAttr(kType)) ParseInt(a->GetValue(), type);
  return type;
}

// Set while a project is read whole (htReadProjectTreeWhole): the first
// storey level that is no number, else empty.
thread_local CString* g_levelRefusal = nullptr;

// Reads one element node into the element (already in its place in the
// tree, so that its attributes can see its parents) and its children;
// numbers are made unique per type afterwards.
void ReadInto(CProElement& e, const CProNodeBase& node, std::map<int, std::set<int>>& used,
              std::vector<CProElement*>& unnumbered, int depth) {
  const int type = e.GetType();
  // This also attaches the extensions registered for the type, so they are there when the child
  // nodes are handed out below.
  CProModuleState& st = e.moduleState();
  bool numbered = false;
  for (int i = 0; i < node.NrOfAttrs(); ++i) {
    const CProAttBase& a = *node.GetAttr(i);
    const CString& name = a.GetName();
    if (name == kType) continue;
    if (name == kNumber) {
      int n = 0;
      // Storeys count from 0 (the ground floor); other elements from 1.
      const int lowest = type == kStoreyType ? 0 : 1;
      // The first element of a type to claim a number keeps it. A second riser with number 2, a
      // repeated attribute or a number below the lowest is passed over, and an element left
      // without a number gets one after the whole read.
      if (!numbered && ParseInt(a.GetValue(), n) && n >= lowest && used[type].insert(n).second) {
        e.SetNumber(n);
        numbered = true;
      }
      continue;
    }
    if (name == kName) {
      e.SetName(a.GetValue());
      continue;
    }
    if (name == kFlags) {
      int f = 0;
      if (ParseInt(a.GetValue(), f)) st.flags = static_cast<unsigned>(f);
      continue;
    }
    // Only storeys have levels; on another type these names go on to readAttribute like any other
    // attribute.
    if (type == kStoreyType && (name == kLower || name == kUpper)) {
      double v = 0;
      if (ParseDouble(a.GetValue(), v)) {
        st.hasLevels = true;
        (name == kLower ? st.lowerLevel : st.upperLevel) = v;
      } else if (g_levelRefusal && g_levelRefusal->IsEmpty()) {
        // Reached only during a whole read and only for the first bad level. The text is parsed a
        // second time because ParseDouble gives no reason.
        std::wstring why;
        double level = 0;
        if (vxNumber::Parse(a.GetValue().GetString(), level, vxNumber::Rule::Within(-1e12, 1e12), &why)) why.clear();
        const std::wstring where = L"storey \"" + std::wstring(e.GetName().GetString()) + L"\"";
        *g_levelRefusal = vxNumber::Refusal(where, name.GetString(), a.GetValue().GetString(),
                                            why.empty() ? L"no level in metres" : why)
                              .c_str();
      }
      continue;
    }
    // An attribute nobody takes is kept with its text, so that writeNode can put it back. On the
    // project element, lookupVariable searches these kept attributes.
    if (!e.readAttribute(a)) st.keptAttrs.emplace_back(name, a.GetValue());
  }
  // A new number can be chosen only when all numbers in use are known, so the caller does it after
  // the last element is read.
  if (!numbered) unnumbered.push_back(&e);
  for (int i = 0; i < node.NrOfChildren(); ++i) {
    const CProNodeBase& c = *node.GetChild(i);
    // The root is read at depth 0. Elements down to depth 64 are made; the child elements of those
    // at 64 are dropped with all they contain.
    if (c.GetName() == kElement) {
      // A hostile file cannot nest without end.
      if (depth >= 64) continue;
      CProElement* child = e.AdoptChild(htCreateElement(TypeOf(c)));
      ReadInto(*child, c, used, unnumbered, depth + 1);
      continue;
    }
    CProElex* owner = nullptr;
    for (auto& x : st.elex)
      if (x->getKey() == c.GetName()) owner = x.get();
    if (owner) {
      owner->readNode(c);
      continue;
    }
    // The way through CNode and back makes a copy of the node that the element can own, as the
    // tree being read is deleted after the read.
    std::unique_ptr<CNode> asNode(c.ToNode());
    if (CProNodeBase* copy = CProNodeBase::FromNode(asNode.get())) st.keptNodes.emplace_back(copy);
  }
}

// The counterpart of ReadInto: own attributes first, then what writeNode adds, then the children.
// Zero flags and missing levels are left out, which reads back as the same state.
void WriteElement(const CProElement& e, CProNodeBase& node) {
  node.AddAttr(kType, e.GetType());
  node.AddAttr(kNumber, e.GetNumber());
  // The name goes before the levels, because a refused level is reported with the name read up to
  // then.
  node.AddAttr(kName, e.GetName().GetString());
  const CProModuleState* st = e.moduleStateIfAny();
  if (st && st->flags) node.AddAttr(kFlags, static_cast<int>(st->flags));
  if (st && st->hasLevels) {
    node.AddAttr(kLower, st->lowerLevel);
    node.AddAttr(kUpper, st->upperLevel);
  }
  e.writeNode(node);
  for (int i = 0; i < e.GetChildCount(); ++i) WriteElement(*e.GetChild(i), *node.AddChild(kElement));
}

// Cuts a truncated text after its last complete entry and closes the open
// nodes.
CString Mended(const CString& text) {
  const std::wstring s = text.GetString();
  // cut is the length to keep and ends just after a semicolon or brace outside quotes. For "A {
  // B=1; C=" it ends after "B=1;" with depth 1, so the rest is dropped and one closing brace is
  // added.
  size_t cut = 0;
  int depth = 0, depthAtCut = 0;
  bool quoted = false;
  for (size_t i = 0; i < s.size(); ++i) {
    const wchar_t c = s[i];
    // Inside quotes, braces and semicolons are plain text. A backslash skips the next character,
    // so an escaped quote does not end the quoted text.
    if (quoted) {
      if (c == L'\\')
        ++i;
      else if (c == L'"')
        quoted = false;
      continue;
    }
    if (c == L'"') quoted = true;
    if (c == L'{') ++depth;
    if (c == L'}') --depth;
    if (c == L';' || c == L'{' || c == L'}') {
      cut = i + 1;
      depthAtCut = depth;
    }
  }
  // Either no entry is complete or more nodes were closed than opened; an empty text tells the
  // caller that nothing can be mended.
  if (cut == 0 || depthAtCut < 0) return CString();
  std::wstring out = s.substr(0, cut);
  for (; depthAtCut > 0; --depthAtCut) out += L"\n}";
  return CString(out.c_str());
}

}  // namespace

// ---- element hooks

namespace {

// Gives the element the extensions registered for its type that it has not
// got yet: all at first, later those of a module started after the element
// was made (a project opened before its modules). A node that was kept for
// want of its extension goes to the extension now.
void AttachExtensions(CProElement& e, CProModuleState& st) {
  // The count only goes up, even when the classes are reset, so an equal value means that nothing
  // was registered since the last look. That keeps the frequent calls of moduleState cheap.
  if (st.elexSeen == reg().elexRegistrations) return;
  // Noted before the extensions are made, so that one asking for the module state while it is
  // being set up does not start this again.
  st.elexSeen = reg().elexRegistrations;
  for (auto it = reg().elex.equal_range(e.GetType()); it.first != it.second; ++it.first) {
    const CProElexFactory make = it.first->second;
    // A change of the count brings the whole list for the type past again; elexMade holds back the
    // factories this element has already used.
    if (std::find(st.elexMade.begin(), st.elexMade.end(), make) != st.elexMade.end()) continue;
    // Entered before the call, so a factory that returns null is not tried again for this element.
    st.elexMade.push_back(make);
    std::unique_ptr<CProElex> x(make());
    if (!x) continue;
    // The owner is set first so that it is there while the extension reads its kept node.
    x->setOwner(&e);
    for (auto k = st.keptNodes.begin(); k != st.keptNodes.end(); ++k)
      if ((*k)->GetName() == x->getKey()) {
        x->readNode(**k);
        // The node now belongs to the extension. If it stayed in the list, it would be written
        // twice, once by the extension and once as a kept node.
        st.keptNodes.erase(k);
        break;
      }
    st.elex.push_back(std::move(x));
  }
}

}  // namespace

// Any call may make extensions: after a module registers its classes, the next call adds them to
// an element made earlier. Where nothing may change, moduleStateIfAny is the one to use.
CProModuleState& CProElement::moduleState() {
  if (!m_module) m_module = std::make_shared<CProModuleState>();
  AttachExtensions(*this, *m_module);
  return *m_module;
}

CString CProElement::getTypeKey() const { return htTypeKey(m_type); }

bool CProElement::readAttribute(const CProAttBase&) { return false; }

// An element class that overrides this must call it as well, or the extensions' data and the kept
// entries are lost on writing.
void CProElement::writeNode(CProNodeBase& node) const {
  const CProModuleState* st = moduleStateIfAny();
  if (!st) return;
  for (const auto& a : st->keptAttrs) node.AddAttr(a.first, a.second);
  for (const auto& x : st->elex) x->writeNode(node);
  for (const auto& n : st->keptNodes) {
    std::unique_ptr<CNode> copy(n->ToNode());
    node.AddChild(CProNodeBase::FromNode(copy.get()));
  }
}

// The extensions write into a temporary node, from which only the child nodes are passed on as
// CNode copies. Kept attributes are not written on this path.
void htWriteModuleNodes(const CProElement& e, CNode& node) {
  const CProModuleState* st = e.moduleStateIfAny();
  if (!st) return;
  CProNodeBase own(kElement);
  for (const auto& x : st->elex) x->writeNode(own);
  for (const auto& n : st->keptNodes) {
    std::unique_ptr<CNode> copy(n->ToNode());
    own.AddChild(CProNodeBase::FromNode(copy.get()));
  }
  for (int i = 0; i < own.NrOfChildren(); ++i) node.AddChild(own.GetChild(i)->ToNode());
}

void htReadModuleNode(CProElement& e, const CNode& node) {
  std::unique_ptr<CProNodeBase> read(CProNodeBase::FromNode(&node));
  if (!read) return;
  // moduleState comes before the search so that extensions registered by now are found. A node
  // without one waits in keptNodes until AttachExtensions can hand it over.
  CProModuleState& st = e.moduleState();
  for (auto& x : st.elex)
    if (x->getKey() == read->GetName()) {
      LockScope lock;
      x->readNode(*read);
      return;
    }
  st.keptNodes.emplace_back(read.release());
}

void htOwnModuleState(CProElement& e) {
  // Extensions taken over from another element still name that element as their owner, so each is
  // pointed to this one.
  for (auto& x : e.moduleState().elex) x->setOwner(&e);
}

bool CProElement::onNotify(int code) {
  Notify(code);
  // Code 3 ends a calculation, and the marks of all modules are dropped together, not only those
  // of the one that ran.
  if (code == 3 && m_module) m_module->recalc.clear();
  return true;
}

// Marks the module in the element's own set and in its matching extensions; calcPending looks at
// both. The bill of material is marked as out of date too, whatever the module.
void CProElement::NeedToCalc(unsigned module, bool flag) {
  moduleState().recalc.insert(module);
  for (auto& x : moduleState().elex)
    if (x->getModule() == module) x->setRecalc(true);
  if (flag)
    for (auto& c : m_children) c->NeedToCalc(module, true);
  CStListeManager::setNeedToRecalc();
}

void CProElement::defineChildClass(int parentType, int childType, CProElement* (*make)(), const wchar_t* typeKey,
                                   const wchar_t* displayName, bool allowed) {
  // A pair declared again is replaced where it stands. The order of the list therefore stays, and
  // classOf goes by that order.
  for (ChildClass& c : reg().classes)
    if (c.parentType == parentType && c.childType == childType) {
      c = {parentType, childType, make, typeKey, displayName, allowed};
      return;
    }
  reg().classes.push_back({parentType, childType, make, typeKey, displayName, allowed});
}

// ---- extensions

bool CProElex::readAttribute(const CProAttBase&) { return false; }
// Offers only the attributes and ignores whether they were taken. An extension with child nodes of
// its own has to override this to read them.
void CProElex::readNode(const CProNodeBase& node) {
  for (int j = 0; j < node.NrOfAttrs(); ++j) readAttribute(*node.GetAttr(j));
}
void CProElex::writeNode(CProNodeBase&) const {}
bool CProElex::onNotify(int code) {
  if (code == 3) m_recalc = false;
  return true;
}

void htRegisterElexClass(int type, CProElexFactory make) {
  if (!make) return;
  // A module initialised twice registers its classes once.
  for (auto it = reg().elex.equal_range(type); it.first != it.second; ++it.first)
    if (it.first->second == make) return;
  reg().elex.emplace(type, make);
  // The raised count makes an existing element look for new extensions at its next moduleState
  // call.
  ++reg().elexRegistrations;
}

// Without a factory, or when the factory returns null, a plain CProElement is made. An empty name
// leaves the one the factory gave. The element comes back with its extensions attached.
std::unique_ptr<CProElement> htCreateElement(int type, const wchar_t* name) {
  std::unique_ptr<CProElement> e;
  if (const ChildClass* c = classOf(type)) e.reset(c->make());
  if (!e) e = std::make_unique<CProElement>(type, name);
  if (name && *name) e->SetName(name);
  e->moduleState();
  return e;
}

CString htTypeKey(int type) {
  const ChildClass* c = classOf(type);
  return c ? c->key : CString();
}

CString htTypeDisplayName(int type) {
  const ChildClass* c = classOf(type);
  return c ? c->name : CString();
}

// A pair that was never declared counts as not allowed.
bool htMayHoldChild(int parentType, int childType) {
  for (const ChildClass& c : reg().classes)
    if (c.parentType == parentType && c.childType == childType) return c.allowed;
  return false;
}

CProElex* getModuleData(const CProElement* element, unsigned module) {
  if (!element) return nullptr;
  // The element's module state is its own to complete: made on demand, with
  // the extensions registered for its type.
  const CProModuleState* st = &const_cast<CProElement*>(element)->moduleState();
  for (const auto& x : st->elex)
    if (x->getModule() == module) return x.get();
  return nullptr;
}

// Elements that already exist keep their extensions. The registration count is left as it is,
// since AttachExtensions relies on it never going back.
void htResetElementClasses() {
  reg().classes.clear();
  reg().elex.clear();
}

// ---- the tree

CProElement* nextElement(const CProElement* root, int type, const CProElement* previous) {
  if (!root) return nullptr;
  // Each call walks from the start again and takes candidates only once previous was met. A
  // previous that is not below the root therefore gives null. The root itself is never returned.
  bool passed = previous == nullptr;
  CProElement* found = nullptr;
  std::function<bool(CProElement*)> walk = [&](CProElement* e) {
    for (int i = 0; i < e->GetChildCount(); ++i) {
      CProElement* c = e->GetChild(i);
      if (passed && c->GetType() == type) {
        found = c;
        return true;
      }
      // Set before the walk goes into c, so elements nested below previous come next, ahead of its
      // siblings.
      if (c == previous) passed = true;
      if (walk(c)) return true;
    }
    return false;
  };
  walk(const_cast<CProElement*>(root));
  return found;
}

namespace {

// The children of a parent by place and by type, made once for each state of
// its list of children, so that walking the children, counting them and
// finding the n-th of a type take constant time (a project of thousands of
// risers walks them once per riser).
struct ChildIndex {
  // The parent's ChildChanges value when the index was made; any other value now means it is
  // stale.
  unsigned changes = 0;
  std::unordered_map<const CProElement*, int> place;
  // Counts only children of the same type, while place counts all. With children of types 3, 5 and
  // 3, the last has place 2 but placeInType 1.
  std::unordered_map<const CProElement*, int> placeInType;
  std::unordered_map<int, std::vector<CProElement*>> byType;
};

const ChildIndex& IndexOfChildren(const CProElement* parent) {
  // By the element's id, never reused; per thread, as the tree is.
  thread_local std::unordered_map<unsigned, ChildIndex> cache;
  auto found = cache.find(parent->GetId());
  if (found != cache.end() && found->second.changes == parent->ChildChanges()) return found->second;
  // Emptying the cache at 256 parents bounds its memory and costs only rebuilding. It also ends
  // the references returned earlier, so a caller must not hold one while asking for another
  // parent.
  if (found == cache.end() && cache.size() >= 256) cache.clear();
  ChildIndex& index = cache[parent->GetId()];
  index.changes = parent->ChildChanges();
  index.place.clear();
  index.placeInType.clear();
  index.byType.clear();
  for (int i = 0; i < parent->GetChildCount(); ++i) {
    CProElement* c = parent->GetChild(i);
    std::vector<CProElement*>& ofType = index.byType[c->GetType()];
    index.place.emplace(c, i);
    index.placeInType.emplace(c, static_cast<int>(ofType.size()));
    ofType.push_back(c);
  }
  return index;
}

}  // namespace

CProElement* nextChild(const CProElement* parent, int type, const CProElement* previous) {
  return nextChildInRange(parent, type, type, previous);
}

// Both types are included, and children come in list order. A previous that is no child of the
// parent gives null, so a loop whose element was moved away ends instead of starting over.
CProElement* nextChildInRange(const CProElement* parent, int firstType, int lastType, const CProElement* previous) {
  if (!parent) return nullptr;
  if (firstType == lastType) {
    // One type: its children in order, the next after the place of `previous`.
    const ChildIndex& children = IndexOfChildren(parent);
    const auto ofType = children.byType.find(firstType);
    if (ofType == children.byType.end()) return nullptr;
    const std::vector<CProElement*>& list = ofType->second;
    // A list in byType is made together with its first entry, so it always has a front.
    if (!previous) return list.front();
    const auto place = children.place.find(previous);
    if (place == children.place.end()) return nullptr;
    size_t next = 0;
    if (previous->GetType() == firstType) {
      next = static_cast<size_t>(children.placeInType.at(previous)) + 1;
    } else {
      // previous is of another type, so the first listed child placed after it is wanted. With
      // types 3, 5, 3 and previous at place 1, the list holds places 0 and 2, and the search gives
      // index 1, the last child.
      const int after = place->second;
      next = static_cast<size_t>(
          std::upper_bound(list.begin(), list.end(), after,
                           [&](int at, const CProElement* c) { return at < children.place.at(c); }) -
          list.begin());
    }
    return next < list.size() ? list[next] : nullptr;
  }
  int i = previous ? indexOfChild(parent, previous) + 1 : 0;
  // With a previous, i can be 0 only when indexOfChild answered -1.
  if (previous && i == 0) return nullptr;
  for (; i < parent->GetChildCount(); ++i) {
    CProElement* c = parent->GetChild(i);
    if (c->GetType() >= firstType && c->GetType() <= lastType) return c;
  }
  return nullptr;
}

// index counts from 0 among the children of that type; one out of range gives null.
CProElement* nthChild(const CProElement* parent, int type, int index) {
  if (!parent || index < 0) return nullptr;
  const ChildIndex& children = IndexOfChildren(parent);
  const auto found = children.byType.find(type);
  if (found == children.byType.end() || index >= static_cast<int>(found->second.size())) return nullptr;
  return found->second[static_cast<size_t>(index)];
}

// The reverse of nthChild: the child it gives for index 2 answers 2 here. An element without a
// parent gives -1.
int indexAmongType(const CProElement* child) {
  const CProElement* parent = child ? child->GetParent() : nullptr;
  if (!parent) return -1;
  const ChildIndex& children = IndexOfChildren(parent);
  const auto found = children.placeInType.find(child);
  return found == children.placeInType.end() ? -1 : found->second;
}

int countChildren(const CProElement* parent, int type) {
  if (!parent) return 0;
  const ChildIndex& children = IndexOfChildren(parent);
  const auto found = children.byType.find(type);
  return found == children.byType.end() ? 0 : static_cast<int>(found->second.size());
}

// The search starts at the parent, so an element is never its own answer, even when its type fits.
CProElement* getParentOfType(const CProElement* element, int type) {
  for (CProElement* p = element ? element->GetParent() : nullptr; p; p = p->GetParent())
    if (p->GetType() == type) return p;
  return nullptr;
}

int indexOfChild(const CProElement* parent, const CProElement* child) {
  // Asking the child for its parent first avoids building an index just to miss.
  if (!parent || !child || child->GetParent() != parent) return -1;
  const ChildIndex& children = IndexOfChildren(parent);
  const auto found = children.place.find(child);
  return found == children.place.end() ? -1 : found->second;
}

bool htStoreyHeight(const CProElement* element, double& mm) {
  const CProElement* storey = getParentOfType(element, kStoreyType);
  const CProModuleState* st = storey ? storey->moduleStateIfAny() : nullptr;
  if (!st || !st->hasLevels) return false;
  // Levels are in metres and the result in millimetres: 2.5 and 5.25 give 2750. The storey is
  // looked for above the element, so a storey passed in does not give its own height.
  mm = (st->upperLevel - st->lowerLevel) * 1000.0;
  return true;
}

// Takes the levels as they come. Their order is tested only by CheckStoreyLevels, when a file is
// read whole.
void htSetStoreyLevels(CProElement* storey, double lower, double upper) {
  if (!storey) return;
  CProModuleState& st = storey->moduleState();
  st.hasLevels = true;
  st.lowerLevel = lower;
  st.upperLevel = upper;
}

// Looks only at the element's own marks, not at those of its extensions, and makes no module state
// by asking.
bool htNeedsCalc(const CProElement* element, unsigned module) {
  const CProModuleState* st = element ? element->moduleStateIfAny() : nullptr;
  return st && st->recalc.count(module) != 0;
}

void htClearCalc(CProElement* element, unsigned module) {
  if (element) element->moduleState().recalc.erase(module);
}

// The element is told before its extensions, and only its own answer is returned.
bool htNotify(CProElement* element, int code) {
  if (!element) return false;
  const bool answer = element->onNotify(code);
  for (auto& x : element->moduleState().elex) x->onNotify(code);
  return answer;
}

// ---- global data

void htSetProjekt(CProElement* project) { reg().project = project; }
void htSetDataRoot(const wchar_t* folder) { reg().dataRoot = folder ? folder : L""; }

CProElement* HT_GLOBAL_DATA::getProjekt() const { return reg().project; }

CString HT_GLOBAL_DATA::getDataRoot() const {
  CString root = reg().dataRoot.IsEmpty() ? vxInstall::GetInstallRoot() : reg().dataRoot;
  // Callers can append a file name directly. A folder already ending in a slash of either kind is
  // left alone, and an empty one does not become a lone backslash.
  if (!root.IsEmpty() && root.Right(1) != L"\\" && root.Right(1) != L"/") root += L"\\";
  return root;
}

bool HT_GLOBAL_DATA::hasElements(int type) const { return nextElement(reg().project, type, nullptr) != nullptr; }

bool HT_GLOBAL_DATA::lookupVariable(const wchar_t* name, double& value) const {
  const CProModuleState* st = reg().project ? reg().project->moduleStateIfAny() : nullptr;
  if (!st || !name) return false;
  // The variables are attributes of the project element that nobody took when it was read. The
  // name must match exactly, and value is changed only on success.
  for (const auto& a : st->keptAttrs) {
    if (a.first != name) continue;
    double v = 0;
    if (!ParseDouble(a.second, v)) return false;
    value = v;
    return true;
  }
  return false;
}

bool HT_GLOBAL_DATA::isLocked() const { return reg().lock > 0; }

bool HT_GLOBAL_DATA::calcPending(bool) {
  CProElement* project = reg().project;
  if (!project) return false;
  // The due elements are gathered before the first one is told, so marks set during the
  // calculations do not lengthen this run.
  std::vector<CProElement*> due;
  Walk(project, [&](CProElement* e) {
    const CProModuleState* st = e->moduleStateIfAny();
    bool marked = st && !st->recalc.empty();
    if (st)
      for (const auto& x : st->elex) marked = marked || x->needsRecalc();
    if (marked) due.push_back(e);
  });
  for (CProElement* e : due) {
    // Module 0 removes the element's messages of every module. This comes before the
    // notifications, so that messages added by the new calculation remain.
    htClearMessages(e, 0);
    htNotify(e, 0);
    htNotify(e, 2);
    htNotify(e, 3);
    // Clears the marks also for an element class whose onNotify does not pass code 3 to the base.
    if (e->moduleStateIfAny()) e->moduleState().recalc.clear();
  }
  return !due.empty();
}

void HT_GLOBAL_DATA::recalculateAll(bool flag) {
  CProElement* project = reg().project;
  if (!project) return;
  std::set<unsigned> modules;
  Walk(project, [&](CProElement* e) {
    // moduleState attaches missing extensions on the way, so a module started after the project
    // was read is counted too.
    for (const auto& x : e->moduleState().elex) modules.insert(x->getModule());
  });
  // This adds the modules that have an item in the registry but no extension on any element.
  for (const CHtModuleItem* item : CHtModuleRegistry::instance().items()) modules.insert(item->key);
  for (unsigned m : modules) project->NeedToCalc(m, true);
  calcPending(flag);
}

// ---- messages

void htAddMessage(unsigned module, CProElement* element, int kind, const wchar_t* text, CAusPageInfo* userData,
                  int number) {
  CHtMessage m;
  m.module = module;
  // The id is stored instead of the pointer, so a message may outlive its element. A message
  // without an element gets 0, an id no element has, and htMessagesOf never returns it.
  m.elementId = element ? element->GetId() : 0;
  m.kind = kind;
  m.text = text ? text : L"";
  // The message takes ownership of userData.
  m.userData.reset(userData);
  m.number = number;
  reg().messages.push_back(std::move(m));
}

// The pointers lead into the message list itself, so adding or clearing messages makes them
// invalid. Module 0 asks for the messages of all modules.
std::vector<const CHtMessage*> htMessagesOf(const CProElement* element, unsigned module) {
  std::vector<const CHtMessage*> out;
  for (const CHtMessage& m : reg().messages)
    if (element && m.elementId == element->GetId() && (module == 0 || m.module == module)) out.push_back(&m);
  return out;
}

void htClearMessages(const CProElement* element, unsigned module) {
  if (!element) return;
  auto& list = reg().messages;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const CHtMessage& m) {
                              return m.elementId == element->GetId() && (module == 0 || m.module == module);
                            }),
             list.end());
}

void htClearAllMessages() { reg().messages.clear(); }

// ---- protocol

void htShowProtocol(const CStringArray& first, const CStringArray& second) {
  // The copies are made before the sink is called, so htLastProtocol gives the new lists inside
  // the sink and also when none is set.
  reg().last[0].Copy(first);
  reg().last[1].Copy(second);
  if (reg().sink) reg().sink(first, second);
}

void htSetProtocolSink(CHtProtocolSink sink) { reg().sink = std::move(sink); }

// 1 asks for the second list, any other number for the first.
const CStringArray& htLastProtocol(int list) { return reg().last[list == 1 ? 1 : 0]; }

// ---- article sets

CString htArticleSetText(const CArtikelSet& set, const CStringArray* unknown) {
  CVxSubStr s;
  // The text is one flat list with key, quantity and flags for each article; htArticleSetFromText
  // takes it apart in the same threes.
  s.AddInit(L':');
  POSITION pos = set.GetHeadPosition();
  while (pos) {
    const CArtikelSetItem* item = set.GetNext(pos);
    CString key;
    if (!item || matdbGetKeyText(item->m_hArtikel, key) != 0 || key.IsEmpty()) continue;
    s.Add(key);
    s.Add(static_cast<double>(item->m_fMenge));
    s.Add(static_cast<int>(item->m_nFlags));
  }
  // Articles the database did not know follow with the texts they were read with, so they survive
  // a save. One or two texts left over at the end are not written.
  if (unknown)
    for (INT_PTR i = 0; i + 2 < unknown->GetSize(); i += 3) {
      s.Add(unknown->GetAt(i));
      s.Add(unknown->GetAt(i + 1));
      s.Add(unknown->GetAt(i + 2));
    }
  return s.AddEnd();
}

void htArticleSetFromText(const wchar_t* text, CArtikelSet& set, CStringArray* unknown) {
  // Both outputs are emptied before the text is looked at, so an unusable text leaves no old
  // articles behind.
  set.RemoveAll();
  if (unknown) unknown->RemoveAll();
  CVxSubStr s;
  if (!s.GetInit(text, L':')) return;
  CString key, quantity, flags;
  while (s.Get(key) && s.Get(quantity) && s.Get(flags)) {
    double q = 0;
    int f = 0;
    // All three parts were taken before this test, so skipping a bad article keeps the reading in
    // step with the next one.
    if (key.IsEmpty() || !ParseDouble(quantity, q) || !ParseInt(flags, f) || q <= 0) continue;
    const MATHANDLE h = matdbGetKeyHandle(key);
    if (h) {
      set.Add(static_cast<float>(q), h, f);
    } else if (unknown) {
      unknown->Add(key);
      unknown->Add(quantity);
      unknown->Add(flags);
    }
  }
}

// ---- project file

std::unique_ptr<CProElement> htReadProjectText(const wchar_t* text, CString& reason) {
  LockScope lock;
  std::unique_ptr<CProNodeBase> top(CProNodeBase::ReadFromString(text, 1));
  if (!top) {
    // A text cut off in the middle still opens with what is complete. htReadProjectTreeWhole rules
    // this out by parsing the text itself first.
    const CString mended = Mended(text ? text : L"");
    if (!mended.IsEmpty()) top.reset(CProNodeBase::ReadFromString(mended, 1));
  }
  if (!top) {
    reason = TreeItems::GetLastError();
    if (reason.IsEmpty()) reason = L"no project";
    return nullptr;
  }
  const CProNodeBase* root = top->GetName() == kTop ? top->findChild(kElement) : nullptr;
  int type = -1;
  if (root && root->findAttr(kType)) ParseInt(root->findAttr(kType)->GetValue(), type);
  // The top node must have the expected name and hold an element of type 0; a single element's
  // text is refused here.
  if (!root || type != kProjectType) {
    reason = L"no project";
    return nullptr;
  }
  std::map<int, std::set<int>> used;
  std::vector<CProElement*> unnumbered;
  std::unique_ptr<CProElement> project = htCreateElement(kProjectType);
  ReadInto(*project, *root, used, unnumbered, 0);
  // In reading order, each type on its own: with 1, 2 and 5 taken, the first element without a
  // number gets 6 and the next 7. Gaps are not filled.
  for (CProElement* e : unnumbered) {
    if (e == project.get()) continue;
    std::set<int>& taken = used[e->GetType()];
    // After the highest number taken; past the largest int, the first free one from 1.
    int n = taken.empty() || *taken.rbegin() == std::numeric_limits<int>::max() ? 1 : *taken.rbegin() + 1;
    while (taken.count(n)) ++n;
    taken.insert(n);
    e->SetNumber(n);
  }
  return project;
}

std::unique_ptr<CProElement> htReadProjectTree(const wchar_t* path, CString& reason) {
  CString text;
  if (!vxStrUtil::readStringBufferFromFile(path, text)) {
    reason = CString(L"cannot read ") + path;
    return nullptr;
  }
  return htReadProjectText(text, reason);
}

namespace {

// The storeys' levels: each storey's floor below its top, and the storeys of
// a section one above the other in their order.
CString CheckStoreyLevels(const CProElement& project) {
  CString why;
  std::function<void(const CProElement&)> walk = [&](const CProElement& e) {
    // Starts anew for each parent, so storeys of two sections are not compared with each other.
    // Storeys without levels are passed over.
    const CProModuleState* below = nullptr;
    for (int i = 0; i < e.GetChildCount() && why.IsEmpty(); ++i) {
      const CProElement& c = *e.GetChild(i);
      const CProModuleState* st = c.GetType() == kStoreyType ? c.moduleStateIfAny() : nullptr;
      if (st && st->hasLevels) {
        const std::wstring where = L"storey \"" + std::wstring(c.GetName().GetString()) + L"\"";
        // Equal levels, such as 3 and 3, are refused too. Against the storey before it, 1e-6 is
        // allowed for rounding: after a top of 3, a floor of 2.9999995 passes and 2.99 does not.
        if (!(st->lowerLevel < st->upperLevel))
          why = vxNumber::Refusal(where, kLower, st->lowerLevel,
                                  L"not below " + std::wstring(kUpper) + L" = " + vxNumber::Shown(st->upperLevel))
                    .c_str();
        else if (below && st->lowerLevel < below->upperLevel - 1e-6)
          why = vxNumber::Refusal(where, kLower, st->lowerLevel,
                                  L"below the top of the storey before it, " + vxNumber::Shown(below->upperLevel))
                    .c_str();
        below = st;
      }
      if (why.IsEmpty()) walk(c);
    }
  };
  walk(project);
  return why;
}

}  // namespace

// The strict form of htReadProjectTree: nothing is mended, and the storey levels must be numbers
// in rising order. numberRefused tells a refused level from a file that could not be read.
std::unique_ptr<CProElement> htReadProjectTreeWhole(const wchar_t* path, CString& reason, bool* numberRefused) {
  if (numberRefused) *numberRefused = false;
  CString text;
  if (!vxStrUtil::readStringBufferFromFile(path, text)) {
    reason = CString(L"cannot read ") + path;
    return nullptr;
  }
  {
    // A tree that does not parse whole (cut off, damaged) is refused, not mended.
    LockScope lock;
    // Parsed only as a test, since htReadProjectText would mend a broken text without saying so.
    // That function then parses the text again.
    std::unique_ptr<CProNodeBase> whole(CProNodeBase::ReadFromString(text, 1));
    if (!whole) {
      reason = L"the project tree is incomplete or damaged";
      if (!TreeItems::GetLastError().IsEmpty()) reason += L" (" + TreeItems::GetLastError() + L")";
      return nullptr;
    }
  }
  CString refusal;
  // ReadInto reports through this pointer to a local text, so it has to be taken back as soon as
  // the read returns.
  g_levelRefusal = &refusal;
  std::unique_ptr<CProElement> project = htReadProjectText(text, reason);
  g_levelRefusal = nullptr;
  // The order of the levels is checked only when each of them was a number; the first refusal is
  // the one reported.
  if (project && refusal.IsEmpty()) refusal = CheckStoreyLevels(*project);
  if (project && !refusal.IsEmpty()) {
    reason = refusal;
    if (numberRefused) *numberRefused = true;
    return nullptr;
  }
  return project;
}

namespace {
// The file's top node with the project below it.
std::unique_ptr<CProNodeBase> ProjectNode(const CProElement& project) {
  auto top = std::make_unique<CProNodeBase>(kTop);
  top->AddAttr(L"VERSION", 1);
  WriteElement(project, *top->AddChild(kElement));
  return top;
}
}  // namespace

CString htProjectText(const CProElement& project) {
  LockScope lock;
  return ProjectNode(project)->WriteToString();
}

bool htWriteProjectTree(const CProElement& project, const wchar_t* path) {
  LockScope lock;
  return ProjectNode(project)->WriteToFile(path);
}

// Gives the element and everything below it without the project's top node. htLoadElementText
// accepts this form.
CString htElementText(const CProElement& element) {
  LockScope lock;
  CProNodeBase node(kElement);
  WriteElement(element, node);
  CString text;
  node.WriteToString(text, false, false);
  return text;
}

bool htLoadElementText(CProElement& element, const wchar_t* text) {
  LockScope lock;
  std::unique_ptr<CProNodeBase> node(CProNodeBase::ReadFromString(text ? text : L"", 1));
  // The type must be the same, as the entries mean something only to that type. Up to here the
  // element is unchanged.
  if (!node || node->GetName() != kElement || TypeOf(*node) != element.GetType()) return false;
  // Only the element's own entries: its children and number stay.
  CProNodeBase own(kElement);
  for (int i = 0; i < node->NrOfAttrs(); ++i) {
    const CProAttBase& a = *node->GetAttr(i);
    if (a.GetName() != kNumber) own.AddAttr(a.GetName(), a.GetValue().GetString());
  }
  for (int i = 0; i < node->NrOfChildren(); ++i) {
    const CProNodeBase& c = *node->GetChild(i);
    if (c.GetName() == kElement) continue;
    std::unique_ptr<CNode> asNode(c.ToNode());
    if (CProNodeBase* copy = CProNodeBase::FromNode(asNode.get())) own.AddChild(copy);
  }
  // What nobody took is the text's now, not added to the old.
  CProModuleState& st = element.moduleState();
  st.keptAttrs.clear();
  st.keptNodes.clear();
  std::map<int, std::set<int>> used;
  std::vector<CProElement*> unnumbered;
  // The number was left out of own, so the element ends up in unnumbered, which is ignored here,
  // and its present number stays.
  ReadInto(element, own, used, unnumbered, 64);
  return true;
}

// ---- module registry

CHtModuleRegistry& CHtModuleRegistry::instance() {
  static CHtModuleRegistry r;
  return r;
}

// An item with a known key takes the place of the earlier one, so no key occurs twice and the
// order of the modules stays.
void CHtModuleRegistry::add(CHtModuleItem* item) {
  if (!item) return;
  for (CHtModuleItem*& known : m_items)
    if (known->key == item->key) {
      known = item;
      return;
    }
  m_items.push_back(item);
}

CHtModuleItem* CHtModuleRegistry::find(unsigned module) const {
  for (CHtModuleItem* i : m_items)
    if (i->key == module) return i;
  return nullptr;
}
