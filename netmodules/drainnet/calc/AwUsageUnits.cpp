/*
 * Keeps the usage units of a drawing and answers which unit holds a component id. loadFromDrawing
 * fetches one text variable and hands it to readText, which checks the end marker, parses the rest
 * into a tree and turns each NE node into a unit. Both start with clear, and the units read
 * replace the list only once the whole text has proved good.
 */
#include "drainnet/AwUsageUnits.h"

#include <cwchar>
#include <limits>

#include <corebase/DataTree.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"

namespace {

constexpr const wchar_t* kUnitsVariable = L"TW_NUTZEINH";
constexpr const wchar_t* kUnitsRoot = L"NECON";
constexpr const wchar_t* kUnitsEnd = L"[ENDE_NECON]";

// The whole text must be one number: "12" passes, while "", "12a" and "40000" (above the int16_t
// range) fail and leave users as it was.
bool ReadUsers(const CString& text, int16_t& users) {
  const wchar_t* begin = text.GetString();
  wchar_t* end = nullptr;
  const long value = std::wcstol(begin, &end, 10);
  if (end == begin || *end != L'\0') return false;
  if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max()) return false;
  users = static_cast<int16_t>(value);
  return true;
}

}  // namespace

bool vxNetNutzungseinheit::containsBauteil(const CString& id) const {
  for (INT_PTR i = ids.GetSize() - 1; i >= 0; --i)
    if (ids[i] == id) return true;
  return false;
}

// The reference survives later additions, because the vector holds pointers and the unit itself
// does not move when it grows.
vxNetNutzungseinheit& CNutzungseinheitListe::addUnit(const CString& name, int16_t users) {
  m_units.push_back(std::make_unique<vxNetNutzungseinheit>(name, users));
  return *m_units.back();
}

// Searches backwards, so an id held by two units belongs to the one added last.
int CNutzungseinheitListe::findByBauteil(const CString& id) const {
  for (int i = getCount() - 1; i >= 0; --i)
    if (m_units[static_cast<size_t>(i)]->containsBauteil(id)) return i;
  return -1;
}

bool CNutzungseinheitListe::readText(const CString& text) {
  clear();
  CString body = text;
  body.TrimRight();
  const int markerLength = static_cast<int>(std::wcslen(kUnitsEnd));
  // The marker closes the text, so a text cut short is refused before it is parsed.
  if (body.GetLength() < markerLength || body.Right(markerLength) != kUnitsEnd) return false;
  body = body.Left(body.GetLength() - markerLength);
  std::unique_ptr<CNode> root(TreeItems::ReadFromString(body, 1));
  if (!root || root->GetName() != kUnitsRoot || !root->FindLeaf(L"VER")) return false;
  // Read into a list of its own, so that a bad unit leaves nothing half read.
  std::vector<std::unique_ptr<vxNetNutzungseinheit>> units;
  for (int c = 0; c < root->NrOfChildren(); ++c) {
    const CNode* node = root->GetChild(c);
    if (node->GetName() != L"NE") continue;
    auto unit = std::make_unique<vxNetNutzungseinheit>();
    if (const CLeaf* leaf = node->FindLeaf(L"BZ")) unit->name = leaf->GetOnlyValue();
    if (const CLeaf* leaf = node->FindLeaf(L"NO"); leaf && !ReadUsers(leaf->GetOnlyValue(), unit->nutzerAnzahl))
      return false;
    for (int l = 0; l < node->NrOfLeaves(); ++l) {
      const CLeaf* leaf = node->GetLeaf(l);
      if (leaf->GetName() != L"ID") continue;
      // Leaf values count from 1, hence the inclusive upper bound.
      for (int v = 1; v <= leaf->GetValueCount(); ++v) unit->ids.Add(leaf->GetValue(v));
    }
    units.push_back(std::move(unit));
  }
  m_units = std::move(units);
  return true;
}

bool CNutzungseinheitListe::loadFromDrawing() {
  clear();
  CADWrapper* cad = CadInterface::Get();
  CString text;
  // No CAD interface and an absent or empty variable count as success with no units; false is kept
  // for text that is there but cannot be read.
  if (!cad || !cad->getStringVariable(CADWrapper::MODULE_ABWASSER, kUnitsVariable, text, 0) || text.IsEmpty())
    return true;
  return readText(text);
}
