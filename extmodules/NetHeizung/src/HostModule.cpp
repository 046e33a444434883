// The medium of the library, the element helpers over the project tree and
// the host module objects through which the scheme plug-in reaches the
// project and the network module.
#include <afx/path.h>
#include <calcbase/ModuleTree.h>
#include <calcbase/Structure.h>
#include <calcbase/calcbase.h>
#include <corebase/DataTree.h>
#include <corebase/ProNode.h>

#include <cwchar>
#include <memory>

#include "NetHeizung/NetModule.h"
#include "SgDrawingSanitary.h"
#include "heatnet/KdNetHeizung2.h"
#include "KdNetTrinkw.h"
#include "gaspipe/KdNetGas.h"
#include <corebase/CheckedNumber.h>

// The network module object's class lives in the network module's library:
// its run-time type is not this library's, so the calls are not type-checked.
#define NETMOD_FOREIGN __attribute__((no_sanitize("vptr")))

// The medium is fixed when the library is built: one macro selects its table, and without a macro
// it is heating. The lookups below, from the riser kind to the typed module accessors, follow this
// choice. Being a function-local static, the table is ready even for constructors of static
// objects in other files.
const CNetMedium& NetMedium() {
#if defined(NETMOD_POTABLE)
  // In the material text a bar separates the entries and # the parts of an entry; this medium has
  // two entries.
  static const CNetMedium medium{L"NetTrinkw",
                                 816,
                                 SG::NetSanitary,
                                 25,
                                 L"Trinkwasser",
                                 L"Rodevuze Trinkwasser",
                                 L"Benutzerdefiniert#DIN1988#Benutzerdefiniert#Kupfer, DIN EN 1057|"
                                 L"Benutzerdefiniert#DIN1988#Benutzerdefiniert#PE-X Rohr",
                                 false};
#elif defined(NETMOD_SEWERAGE)
  static const CNetMedium medium{L"NetAbwasser",
                                 832,
                                 SG::NetSewerage,
                                 27,
                                 L"Abwasser",
                                 L"Rodevuze Abwasser",
                                 L"Benutzerdefiniert#DIN1986#Benutzerdefiniert#Rohr aus PVC-U nach DIN 19531",
                                 false};
#elif defined(NETMOD_GAS)
  static const CNetMedium medium{L"NetGas",
                                 848,
                                 SG::NetGas,
                                 26,
                                 L"Gas",
                                 L"Rodevuze Gas",
                                 L"Benutzerdefiniert#Gas#Benutzerdefiniert#Gewinderohr, mittelschwer, DIN EN 10255",
                                 false};
#else
  static const CNetMedium medium{L"NetHeizung",
                                 800,
                                 SG::NetHeating,
                                 8,
                                 L"Heizung",
                                 L"Rodevuze Heizung",
                                 L"Benutzerdefiniert#Heizung#Benutzerdefiniert#Kupfer, DIN EN 1057|"
                                 L"Benutzerdefiniert#Heizung#Benutzerdefiniert#PE-X Rohr",
                                 true};
#endif
  return medium;
}

// ---- attributes

CString AttributeName(uint32_t code) {
  // The fifth element stays zero and ends the string when all four bytes are letters.
  wchar_t chars[5] = {};
  bool letters = true;
  for (int i = 0; i < 4; ++i) {
    // The lowest byte comes first, so 0x64636261 gives "abcd". If any byte is not a letter, the
    // name is "A" and eight hex digits: 0x63 gives "A00000063". The lengths differ, so the two
    // forms cannot collide.
    const unsigned c = (code >> (8 * i)) & 0xFF;
    letters = letters && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
    chars[i] = static_cast<wchar_t>(c);
  }
  if (letters) return CString(chars);
  CString name;
  name.Format(L"A%08X", code);
  return name;
}

// Looks only at state that already exists, so reading creates none. A missing attribute and an
// empty one both give an empty string.
CString GetNamedValue(const CProElement* element, const wchar_t* name) {
  const CProModuleState* st = element ? element->moduleStateIfAny() : nullptr;
  if (!st) return CString();
  for (const auto& a : st->keptAttrs)
    if (a.first == name) return a.second;
  return CString();
}

// Creates the module state when needed. Replacing the first match before appending keeps each name
// single in the list, which is what the lookup above relies on.
void SetNamedValue(CProElement* element, const wchar_t* name, const CString& value) {
  if (!element) return;
  auto& attrs = element->moduleState().keptAttrs;
  for (auto& a : attrs)
    if (a.first == name) {
      a.second = value;
      return;
    }
  attrs.emplace_back(name, value);
}

double GetNamedDouble(const CProElement* element, const wchar_t* name, double def) {
  const CString text = GetNamedValue(element, name);
  double v = 0.0;
  // Text that does not parse as a number gives the default, not an error.
  return vxNumber::Parse(text.GetString(), v) ? v : def;
}

void SetNamedDouble(CProElement* element, const wchar_t* name, double value) {
  CString text;
  // Keeps ten significant digits: 2.75 is stored as "2.75", a third as "0.3333333333".
  text.Format(L"%.10g", value);
  SetNamedValue(element, name, text);
}

int GetIntAttr(const CProElement* element, uint32_t code, int def) {
  const CString text = GetNamedValue(element, AttributeName(code));
  // Tested separately because wcstol would turn an empty text into 0 and the default would be
  // lost.
  if (text.IsEmpty()) return def;
  wchar_t* end = nullptr;
  const long v = std::wcstol(text.GetString(), &end, 10);
  // The whole text must be a number: "12" gives 12, "12a" gives the default.
  return end && *end == 0 ? static_cast<int>(v) : def;
}

void SetIntAttr(CProElement* element, uint32_t code, int value) {
  CString text;
  text.Format(L"%d", value);
  SetNamedValue(element, AttributeName(code), text);
}

CString GetTextAttr(const CProElement* element, uint32_t code) { return GetNamedValue(element, AttributeName(code)); }

void SetTextAttr(CProElement* element, uint32_t code, const CString& text) {
  SetNamedValue(element, AttributeName(code), text);
}

// On false both outputs are left alone, so a caller must not use them; PutScheme then continues
// from its own running level.
bool StoreyLevels(const CProElement* storey, double& lower, double& upper) {
  const CProModuleState* st = storey ? storey->moduleStateIfAny() : nullptr;
  if (!st || !st->hasLevels) return false;
  lower = st->lowerLevel;
  upper = st->upperLevel;
  return true;
}

// ---- the project tree

CProElement* ProjectElement() { return htGlobalData.getProjekt(); }

int CountBuildings() {
  CProElement* project = ProjectElement();
  int n = 0;
  // The usual walk over children of one kind: nextChild starts with null and goes on from the
  // element it returned last.
  for (CProElement* e = nextChild(project, kKindBuilding, nullptr); e; e = nextChild(project, kKindBuilding, e)) ++n;
  return n;
}

// No building and several buildings both give null, so callers cannot tell the two apart here.
CProElement* FindBuilding() {
  return CountBuildings() == 1 ? nextChild(ProjectElement(), kKindBuilding, nullptr) : nullptr;
}

// Looks below the project element first. The desktop's open project is asked only when there is no
// project element at all; a project element with several buildings gives null.
CProElement* FindConstructionSection() {
  if (CProElement* building = FindBuilding()) return nextChild(building, kKindSection, nullptr);
  // The desktop's open project holds its building apart from the root: its
  // first section, or the building itself while it holds its storeys
  // directly (sections off).
  if (CProjekt* project = htGlobalData.getProjekt() ? nullptr : htGlobalData.project) {
    CProElement* section = htFirstSection(*project);
    return section ? section : &project->GetBuildingRoot();
  }
  return nullptr;
}

CProElement* GetRiserContainer() {
  if (CProElement* project = ProjectElement()) return project;
  // The desktop's open project keeps its risers below its riser root.
  if (CProjekt* project = htGlobalData.project) return &project->GetRiserRoot();
  return nullptr;
}

int GetRiserKind() { return NetMedium().riserKind; }

int GetSiblingIndex(const CProElement* element) { return indexAmongType(element); }

namespace {
// By the tree's index of children: constant time, however many risers.
CProElement* NthChild(CProElement* parent, int kind, int index) { return nthChild(parent, kind, index); }
}  // namespace

// The index counts storeys only, from 0, in the order of the scheme's own storey indices.
CProElement* FindStoreyByIndex(int index) { return NthChild(FindConstructionSection(), kKindStorey, index); }

// Riser kinds differ by medium, so each library counts only its own risers.
CProElement* FindRiserByIndex(int index) { return NthChild(GetRiserContainer(), GetRiserKind(), index); }

// Storeys are refreshed before risers; elements without this module's extension are passed over.
void RefreshAllSchemeElements(int flag) {
  CProElement* section = FindConstructionSection();
  for (CProElement* s = nextChild(section, kKindStorey, nullptr); s; s = nextChild(section, kKindStorey, s))
    if (CElexGeschoss* x = StoreyExtension(s)) x->refreshFromProject(flag);
  CProElement* risers = GetRiserContainer();
  for (CProElement* r = nextChild(risers, GetRiserKind(), nullptr); r; r = nextChild(risers, GetRiserKind(), r))
    if (CElexStrang* x = RiserExtension(r)) x->refreshFromProject(flag);
}

// A negative index, or one at or past the end, appends. The index counts children of every kind,
// unlike the lookups by storey or riser index. The parent owns the new element; the returned
// pointer only refers to it.
CProElement* CreateChild(CProElement* parent, int kind, int index) {
  if (!parent) return nullptr;
  std::unique_ptr<CProElement> e = htCreateElement(kind);
  if (index < 0 || index >= parent->GetChildCount()) return parent->AdoptChild(std::move(e));
  return parent->InsertChild(index, std::move(e));
}

// ---- the host module objects

namespace {

// Zero and negative ids are refused before the cast, which would turn -1 into a huge valid-looking
// number.
CProElement* ElementOfId(int id) { return id > 0 ? htFindElement(static_cast<unsigned>(id)) : nullptr; }
CProElement* AsElement(void* element) {
  auto* e = static_cast<CProElement*>(element);
  // The pointer comes from the plug-in as void* and may be outdated, so it is checked against the
  // living elements before any member is used.
  return htElementLives(e) ? e : nullptr;
}

// The element's riser link (its kind-5002 child) gets the riser's id.
void LinkToRiser(CProElement* link, int strangIndex) {
  CProElement* riser = FindRiserByIndex(strangIndex);
  if (!link || !riser) return;
  // The riser's id is stored, not its index, so the link still names the same riser when the order
  // of the risers changes.
  SetNamedValue(link, L"Strang", CString(std::to_wstring(riser->GetId()).c_str()));
}

}  // namespace

COrNetHeizungHost::COrNetHeizungHost() { LinkPublishedNetModule(SG::NetHeating); }

void COrNetHeizungHost::notifySchemeChanged() { SchemeController().setModified(1); }
void COrNetHeizungHost::selectProjectElement(int elementId) {
  if (ElementOfId(elementId)) htGlobalData.currentElementId = static_cast<unsigned>(elementId);
}
void COrNetHeizungHost::getProjectPath(CString& path) { path = ProjectPath(); }

// Writes to the element's link child and does nothing without one, whereas setElementRiser writes
// to the given element itself.
void COrNetHeizungHost::setElementRiserLink(int elementId, int strangIndex) {
  CProElement* e = ElementOfId(elementId);
  LinkToRiser(e ? nextChild(e, kKindRiserLink, nullptr) : nullptr, strangIndex);
}

void COrNetHeizungHost::setElementBuilt(int elementId, int built) {
  CProElement* e = ElementOfId(elementId);
  if (!e) return;
  // Happens whatever value is being set; with kAttr99 missing, 0 or 1 the split attribute is left
  // alone.
  if (GetIntAttr(e, kAttr99, 0) > 1) SetIntAttr(e, kAttrSplit, -1);
  SetIntAttr(e, kAttrBuilt, built);
}

// Gives 0 also for a dead pointer or an element of another kind, so 0 does not prove an unbuilt
// module element.
int COrNetHeizungHost::isElementBuilt(void* element) {
  CProElement* e = AsElement(element);
  return e && e->GetType() == kKindModuleElement ? GetIntAttr(e, kAttrBuilt, 0) : 0;
}

int COrNetHeizungHost::isElementOnManifold(void* element) {
  CProElement* e = AsElement(element);
  if (!e || e->GetType() != kKindModuleElement) return 0;
  // The pin attribute holds an element id; missing, it reads as 0, which finds no element and so
  // gives 0.
  CProElement* pin = ElementOfId(GetIntAttr(e, kAttrPin, 0));
  return pin && pin->GetType() == kKindManifold ? 1 : 0;
}

CNode* COrNetHeizungHost::getRadiatorNode(void* element) {
  CProElement* e = AsElement(element);
  if (!e || e->GetType() != kKindModuleElement) return nullptr;
  // Allocated here and returned as a raw pointer; nothing on this side keeps or frees it.
  auto* node = new CNode(L"Element");
  e->WriteTo(*node);
  CProElement* room = e->GetParent();
  if (room && room->GetType() == kKindRoom) {
    CString text;
    // Number, name and area in that order: room 12 "Bad" with 8.5 gives "12:Bad:8.500000". The
    // leaf is left out when the direct parent is not a room.
    text.Format(L"%i:%s:%f", room->GetNumber(), room->GetName().GetString(), GetNamedDouble(room, L"Flaeche"));
    node->AddLeaf(L"Room", text);
  }
  return node;
}

CNode* COrNetHeizungHost::getManifoldNode(void* element) {
  CProElement* e = AsElement(element);
  if (!e || e->GetType() != kKindManifold) return nullptr;
  auto* node = new CNode(L"Element");
  e->WriteTo(*node);
  return node;
}

int COrNetHeizungHost::getElementNode(void* element, CNode** node) {
  CProElement* e = AsElement(element);
  // Answers for the project element only; on 0 the caller's pointer is unchanged.
  if (!e || e->GetType() != kKindProject || !node) return 0;
  *node = new CNode(L"Element");
  e->WriteTo(**node);
  return 1;
}

int COrNetHeizungHost::getElementStoreyIndex(void* element, int* storey) {
  CProElement* e = AsElement(element);
  if (!e || e->GetType() != kKindModuleElement || !storey) return 0;
  const CProElement* up = e;
  // Three steps lead from the element over room and apartment to the storey, the same nesting
  // createDefaultRadiator builds.
  for (int i = 0; i < 3 && up; ++i) up = up->GetParent();
  *storey = GetSiblingIndex(up);
  return 1;
}

int COrNetHeizungHost::queryElement(int elementId) {
  if (CProElement* e = ElementOfId(elementId)) (void)GetIntAttr(e, kAttrB2, 0);
  return 1;
}

int COrNetHeizungHost::createDefaultRadiator(int storeyIndex, int strangIndex, int a, int b, int c, int d, double e) {
  CProElement* storey = FindStoreyByIndex(storeyIndex);
  if (!storey) return 0;
  CProElement* apartment = nextChild(storey, kKindApartment, nullptr);
  // The first apartment and the first room are used and made when missing, because the new
  // radiator needs a room to stand in.
  if (!apartment) apartment = CreateChild(storey, kKindApartment);
  CProElement* room = nextChild(apartment, kKindRoom, nullptr);
  if (!room) room = CreateChild(apartment, kKindRoom);
  CProElement* riser = FindRiserByIndex(strangIndex);
  if (!riser) return 0;
  // The action's tree: its name, then a node without name holding one leaf
  // without name with the values.
  CNode action(L"CreateDefHk");
  CString values;
  // The order differs from the parameter list: after the room and riser ids come d, b, a, c, e.
  // With a to d as 1 to 4 and e as 0.5 the tail is "4:2:1:3:0.500000".
  values.Format(L"%i:%i:%i:%i:%i:%i:%f", int(room->GetId()), int(riser->GetId()), d, b, a, c, e);
  action.AddChild(L"")->AddLeaf(L"", values);
  CString text, result;
  action.WriteToString(text);
  if (!CHtExtensionModule::callAction(text, result) || result.IsEmpty()) return 0;
  std::unique_ptr<CNode> answer(TreeItems::ReadFromString(result, 1));
  // The answer may carry its leaf on the root or on the first child, and both are accepted.
  const CNode* first = answer ? (answer->NrOfLeaves() > 0 ? answer.get() : answer->GetFirstChild()) : nullptr;
  const CLeaf* leaf = first && first->NrOfLeaves() > 0 ? first->GetLeaf(0) : nullptr;
  // The leaf's value is read as a number and returned; 0 stands for failure, as on the earlier
  // exits.
  return leaf ? static_cast<int>(std::wcstol(leaf->GetValue(1).GetString(), nullptr, 10)) : 0;
}

int COrNetHeizungHost::getRiserManifoldNodes(int strangIndex, CArray<CNode*, CNode*>& nodes) {
  CProElement* riser = FindRiserByIndex(strangIndex);
  for (CProElement* m = nextChild(riser, kKindManifold, nullptr); m; m = nextChild(riser, kKindManifold, m)) {
    // Manifolds whose "Anzahl" is missing or not above 0 are passed over.
    if (GetNamedDouble(m, L"Anzahl") <= 0) continue;
    auto* node = new CNode(L"Element");
    m->WriteTo(*node);
    nodes.Add(node);
  }
  // This is the size of the array, so nodes the caller had put in before are counted too.
  return static_cast<int>(nodes.GetSize());
}

void COrNetHeizungHost::setElementName(int elementId, const CString& name) {
  if (CProElement* e = ElementOfId(elementId)) e->SetName(name);
}

void COrNetHeizungHost::setElementRiser(int elementId, int strangIndex) {
  LinkToRiser(ElementOfId(elementId), strangIndex);
}

void COrNetHeizungHost::getElementDisplayName(int elementId, CString& text) {
  // Emptied first, so an unknown id gives an empty text and not the caller's old one.
  text.Empty();
  if (CProElement* e = ElementOfId(elementId))
    text.Format(L"%s, %s", e->GetShortText().GetString(), e->GetName().GetString());
}

// Each host class links with its own net type and otherwise forwards to the same controller and
// project path.
COrNetTrinkw::COrNetTrinkw() { LinkPublishedNetModule(SG::NetSanitary); }
void COrNetTrinkw::notifySchemeChanged() { SchemeController().setModified(1); }
void COrNetTrinkw::selectProjectElement(int elementId) {
  if (ElementOfId(elementId)) htGlobalData.currentElementId = static_cast<unsigned>(elementId);
}
void COrNetTrinkw::getProjectPath(CString& path) { path = ProjectPath(); }

COrNetAbwasser::COrNetAbwasser() { LinkPublishedNetModule(SG::NetSewerage); }
void COrNetAbwasser::notifySchemeChanged() { SchemeController().setModified(1); }
void COrNetAbwasser::selectProjectElement(int elementId) {
  if (ElementOfId(elementId)) htGlobalData.currentElementId = static_cast<unsigned>(elementId);
}
void COrNetAbwasser::getProjectPath(CString& path) { path = ProjectPath(); }

COrNetGas::COrNetGas() { LinkPublishedNetModule(SG::NetGas); }
void COrNetGas::notifySchemeChanged() { SchemeController().setModified(1); }
void COrNetGas::selectProjectElement(int elementId) {
  if (ElementOfId(elementId)) htGlobalData.currentElementId = static_cast<unsigned>(elementId);
}
void COrNetGas::getProjectPath(CString& path) { path = ProjectPath(); }
void COrNetGas::setGeneralProjectValue(double value) {
  CProElement* project = ProjectElement();
  // A value of 0 is ignored, and the entry is only replaced, not created, in a project without it.
  if (!project || value == 0.0 || !HasGeneralProjectData(project)) return;
  CString text;
  // The fraction is cut off, so 250.9 is stored as "250", a form GeneralProjectValue can read
  // back.
  text.Format(L"%d", static_cast<int>(value));
  SetNamedValue(project, kGeneralProjectData, text);
}

bool HasGeneralProjectData(const CProElement* project) {
  // The presence of text decides, so a stored "0" counts as data.
  return !GetNamedValue(project, kGeneralProjectData).IsEmpty();
}

int GeneralProjectValue(const CProElement* project) {
  const CString text = GetNamedValue(project, kGeneralProjectData);
  wchar_t* end = nullptr;
  const long v = std::wcstol(text.GetString(), &end, 10);
  // Gives 0 for an empty or malformed text such as "250m"; HasGeneralProjectData is needed to tell
  // a missing value from a stored 0.
  return end && *end == 0 ? static_cast<int>(v) : 0;
}

namespace {
// Built with the library's static objects: the network module's object is
// read from the registry of named values then, once.
#if defined(NETMOD_POTABLE)
COrNetTrinkw g_host;
#elif defined(NETMOD_SEWERAGE)
COrNetAbwasser g_host;
#elif defined(NETMOD_GAS)
COrNetGas g_host;
#else
// These branches repeat the selection in NetMedium(), so the host's net type and the medium agree.
// A further medium needs an entry in both places.
COrNetHeizungHost g_host;
#endif
}  // namespace

COrNetModuleExports& HostModule() { return g_host; }

// May be null when no network module is linked, which is why callers test the result.
CKdRnModuleExports* NetModule() { return HostModule().GetNetModulePtr(); }

// Only the medium's own class answers the medium's operations: a module
// object of another medium counts as none.
NETMOD_FOREIGN CKdNetHeizung2* HeatingModule() {
  CKdRnModuleExports* m = NetModule();
  // The string is the class's type name as the platform's C++ ABI encodes it, its length of 14 in
  // front, so renaming the class means changing the string. The static_cast rests on this
  // comparison.
  return NetMedium().heating && IsNetModuleOfClass(m, "14CKdNetHeizung2") ? static_cast<CKdNetHeizung2*>(m) : nullptr;
}

NETMOD_FOREIGN CKdNetTrinkw* PotableModule() {
  CKdRnModuleExports* m = NetModule();
  // Tests medium and class name as above; a null answer is normal in the other builds, and
  // ApplySchemeSettingsToModule relies on it to skip the call.
  return NetMedium().net == SG::NetSanitary && IsNetModuleOfClass(m, "12CKdNetTrinkw") ? static_cast<CKdNetTrinkw*>(m)
                                                                                       : nullptr;
}

NETMOD_FOREIGN CKdNetGas* GasModule() {
  CKdRnModuleExports* m = NetModule();
  return NetMedium().net == SG::NetGas && IsNetModuleOfClass(m, "9CKdNetGas") ? static_cast<CKdNetGas*>(m) : nullptr;
}

// Returns a reference to the one shared string: assigning through it changes the path that the
// host classes and the save dialog read afterwards.
CString& ProjectPath() {
  static CString path;
  return path;
}
