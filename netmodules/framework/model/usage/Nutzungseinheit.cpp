// Usage units and their list: highlighting, existence of the tapping points, and the text form of the
// list in the drawing variable "TW_NUTZEINH".
#include "netframework/model/Nutzungseinheit.h"

#include <cwchar>
#include <limits>
#include <memory>
#include <vector>

#include <corebase/DataTree.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/PfeilSettings.h>

namespace {

// The list belongs to the drinking-water module's variables; earlier drainage builds stored it under
// the drainage module's number, which is still read where the other is missing.
constexpr CADWrapper::enModuletype kListModule = CADWrapper::MODULE_TRINKWASSER;
constexpr CADWrapper::enModuletype kOlderDrainageModule = CADWrapper::MODULE_ABWASSER;
constexpr const wchar_t* kVariable = L"TW_NUTZEINH";
constexpr const wchar_t* kRoot = L"NECON";
// Closes the stored text. As it is the last thing written, a text that was cut off lacks it and is
// rejected by readText.
constexpr const wchar_t* kEndMarker = L"[ENDE_NECON]";
// Applies to a stored unit that has no user count; a count that is present but unreadable is an
// error instead.
constexpr int16_t kDefaultUsers = 2;
constexpr double kMarkerSize = 45.0;

// An object counts as existing if the CAD can give a position for it; the position itself is not
// used. Without a CAD nothing exists.
bool ObjectPosition(CADWrapper* cad, const CString& handle) {
  vxBasePoint3d point;
  return cad && cad->getObjectPosition(handle, point);
}

// A whole number that fits the users' 16 bits; false for anything else.
bool ParseUsers(const CString& text, int16_t& users) {
  const wchar_t* begin = text.GetString();
  wchar_t* end = nullptr;
  const long value = std::wcstol(begin, &end, 10);
  // The first test catches text without digits, the second anything after them: "12" passes, while
  // "" and "12x" do not. On failure users keeps its value.
  if (end == begin || *end != L'\0') return false;
  // 40000 is a proper number but would change its value in 16 bits, so it is refused. Zero and
  // negative numbers are accepted here.
  if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max()) return false;
  users = static_cast<int16_t>(value);
  return true;
}

}  // namespace

vxNetNutzungseinheit::vxNetNutzungseinheit(const CString& unitName, int16_t users)
    : nutzerAnzahl(users), name(unitName) {}

// Sets the flag even without a CAD, so it tells what was asked for and not what is visible. Each
// call should be matched by unhighlight().
void vxNetNutzungseinheit::highlight() {
  highlighted = true;
  if (CADWrapper* cad = CadInterface::Get())
    for (INT_PTR i = ids.GetSize() - 1; i >= 0; --i) cad->highlightObject(ids[i], 0);
}

void vxNetNutzungseinheit::unhighlight() {
  highlighted = false;
  if (CADWrapper* cad = CadInterface::Get())
    for (INT_PTR i = ids.GetSize() - 1; i >= 0; --i) cad->unhighlightObject(ids[i]);
}

// Puts an arrow at each tapping point the CAD can still locate and passes over the others.
void vxNetNutzungseinheit::showMarkers() {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  for (INT_PTR i = ids.GetSize() - 1; i >= 0; --i) {
    vxBasePoint3d point;
    if (cad->getObjectPosition(ids[i], point)) GetPfeilSettings().ShowAt(point, kMarkerSize, 1);
  }
}

// Stops at the first object found, so it is cheaper than getExistenceState. The two differ for a
// unit without handles: here the answer is false, there it is 2.
bool vxNetNutzungseinheit::hasExistingTappingPoint() const {
  CADWrapper* cad = CadInterface::Get();
  for (INT_PTR i = 0; i < ids.GetSize(); ++i)
    if (ObjectPosition(cad, ids[i])) return true;
  return false;
}

// Returns 2 if the handles are all found, 1 if only some are and 0 if none is. With 3 handles,
// finding 3, 1 or 0 of them gives 2, 1 or 0. A unit without handles counts as complete, since 0
// found equals 0 wanted.
int vxNetNutzungseinheit::getExistenceState() const {
  CADWrapper* cad = CadInterface::Get();
  INT_PTR found = 0;
  for (INT_PTR i = 0; i < ids.GetSize(); ++i)
    if (ObjectPosition(cad, ids[i])) ++found;
  if (found == ids.GetSize()) return 2;
  return found > 0 ? 1 : 0;
}

// Compares component pointers, not handles. This list is separate from ids: writeText does not
// store it, and the overload taking a string does not look at it.
bool vxNetNutzungseinheit::containsBauteil(const vxNetBauteil* component) const {
  for (INT_PTR i = 0; i < bauteile.GetSize(); ++i)
    if (bauteile[i] == component) return true;
  return false;
}

// Null and components already present are ignored, so callers may add the same one repeatedly. The
// handles in ids are not touched.
void vxNetNutzungseinheit::addBauteil(vxNetBauteil* component) {
  if (component && !containsBauteil(component)) bauteile.Add(component);
}

bool vxNetNutzungseinheit::containsBauteil(const CString& id) const {
  for (INT_PTR i = ids.GetSize() - 1; i >= 0; --i)
    if (ids[i] == id) return true;
  return false;
}

CNutzungseinheitListe::~CNutzungseinheitListe() { clear(); }

// The list owns its units, and the array would drop only the pointers, so each unit is deleted
// before RemoveAll. Pointers to units kept elsewhere are invalid afterwards.
void CNutzungseinheitListe::clear() {
  m_buildTypes.clear();
  for (INT_PTR i = GetSize() - 1; i >= 0; --i) delete GetAt(i);
  RemoveAll();
}

// The returned pointer is for filling in the unit; the list keeps ownership, and the caller must
// not delete it.
vxNetNutzungseinheit* CNutzungseinheitListe::addUnit(const CString& name, int16_t users) {
  auto* unit = new vxNetNutzungseinheit(name, users);
  Add(unit);
  return unit;
}

// Searches from the end, so if a handle is in several units the one with the highest index is
// returned; -1 means that none has it.
int CNutzungseinheitListe::findByBauteil(const CString& id) const {
  for (INT_PTR i = GetSize() - 1; i >= 0; --i)
    if (GetAt(i)->containsBauteil(id)) return static_cast<int>(i);
  return -1;
}

// Writes a tree with a version leaf and one "NE" node per unit, holding name, users and handles,
// followed by the end marker. Names and order have to match what readText looks for.
CString CNutzungseinheitListe::writeText() const {
  CNode root(kRoot);
  root.AddLeaf(L"VER", L"1");
  for (INT_PTR i = 0; i < GetSize(); ++i) {
    const vxNetNutzungseinheit* unit = GetAt(i);
    CNode* node = root.AddChild(L"NE");
    node->AddLeaf(new CLeaf(L"BZ", unit->name, false));
    node->AddLeaf(L"NO", static_cast<int>(unit->nutzerAnzahl));
    // A unit without handles gets no "ID" leaf, as there is no first value to set. Reading it back
    // gives an empty unit again.
    if (unit->ids.GetSize() > 0) {
      CLeaf* leaf = node->AddLeaf(L"ID", L"");
      leaf->InitSetValues();
      leaf->SetFirstValue(unit->ids[0]);
      for (INT_PTR k = 1; k < unit->ids.GetSize(); ++k) leaf->SetNextValue(unit->ids[k]);
      leaf->ExitSetValues();
    }
  }
  CString text;
  root.WriteToString(text);
  return text + kEndMarker;
}

// Replaces the content of the list by the stored units. The old units go first, so a false result
// leaves the list empty and not as it was.
bool CNutzungseinheitListe::readText(const CString& text) {
  clear();
  CString body = text;
  // White space added behind the marker while the text was stored would otherwise make the
  // comparison fail.
  body.TrimRight();
  const int markerLength = static_cast<int>(std::wcslen(kEndMarker));
  if (body.GetLength() < markerLength || body.Right(markerLength) != kEndMarker) return false;
  body = body.Left(body.GetLength() - markerLength);
  std::unique_ptr<CNode> root(TreeItems::ReadFromString(body, 1));
  // The version leaf only has to be there; its value is not compared.
  if (!root || root->GetName() != kRoot || !root->FindLeaf(L"VER")) return false;

  // Everything is read into a list of its own first, so that a bad unit leaves nothing half-read.
  std::vector<std::unique_ptr<vxNetNutzungseinheit>> units;
  for (int c = 0; c < root->NrOfChildren(); ++c) {
    const CNode* node = root->GetChild(c);
    // Other child nodes are passed over without an error.
    if (node->GetName() != L"NE") continue;
    auto unit = std::make_unique<vxNetNutzungseinheit>(CString(), kDefaultUsers);
    if (const CLeaf* leaf = node->FindLeaf(L"BZ")) unit->name = leaf->GetOnlyValue();
    // A missing count leaves the default of 2, but a count that cannot be read rejects the whole
    // text. The units read so far are then freed with the vector.
    if (const CLeaf* leaf = node->FindLeaf(L"NO"); leaf && !ParseUsers(leaf->GetOnlyValue(), unit->nutzerAnzahl))
      return false;
    for (int l = 0; l < node->NrOfLeaves(); ++l) {
      const CLeaf* leaf = node->GetLeaf(l);
      // Several "ID" leaves in one node are added together in their order. Their values are
      // numbered from 1, unlike the leaves and child nodes, which start at 0.
      if (leaf->GetName() != L"ID") continue;
      for (int v = 1; v <= leaf->GetValueCount(); ++v) unit->ids.Add(leaf->GetValue(v));
    }
    units.push_back(std::move(unit));
  }
  // Ownership passes from the temporary vector to the list only now, when nothing can be rejected
  // any more.
  for (auto& unit : units) Add(unit.release());
  return true;
}

// False means that there is no CAD or that it did not store the text. The list itself is not
// changed.
bool CNutzungseinheitListe::saveToDrawing() const {
  CADWrapper* cad = CadInterface::Get();
  return cad && cad->storeStringVariable(kListModule, kVariable, writeText(), 0) != 0;
}

// A drawing without stored units, or no CAD at all, is a normal case and gives true with an empty
// list. False is kept for text that is there but cannot be read.
bool CNutzungseinheitListe::loadFromDrawing() {
  clear();
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return true;
  CString text;
  // The older place is asked only if the first has no such variable, so where both exist the
  // drinking-water one wins.
  if (!cad->getStringVariable(kListModule, kVariable, text, 0) &&
      !cad->getStringVariable(kOlderDrainageModule, kVariable, text, 0))
    return true;
  return text.IsEmpty() || readText(text);
}

// Returns the list that the module settings point to; it is neither created nor handed over here.
CNutzungseinheitListe* GetNutzungseinheiten() { return GetUsageUnitModuleSettings().units; }
