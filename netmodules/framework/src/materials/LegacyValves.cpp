// Reading and writing the legacy valve records of "TW_STRV" and "TW_TSTRV".
#include "netframework/LegacyValves.h"

#include <cwchar>
#include <memory>

#include <corebase/CheckedNumber.h>
#include <corebase/DataTree.h>
#include <corebase/Logger.h>
#include <corebase/SubStr.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

#include "netframework/NetModule.h"

// Converts valve records between a text held in a CAD string variable and a tree of objects. The
// tree runs from the container ("CON") through "HER", "MOD" and "AUS" nodes to the valves, "DRO"
// or "TST", and a "TST" valve has "EIN" nodes below it. On each level read takes the object's own
// leaves before its children, and write sets the node's name and the same leaves, so both sides
// must change together. Parents own their children through raw pointers. The runtime classes
// registered here are what the IsKindOf checks in the writing code rely on.
IMPLEMENT_DYNCREATE(vxArmaturObjectOld, CObject)
IMPLEMENT_DYNCREATE(vxARMATUR, vxArmaturObjectOld)
IMPLEMENT_DYNCREATE(vxArmaturSTRV, vxARMATUR)
IMPLEMENT_DYNCREATE(vxArmaturTSTRV, vxARMATUR)
IMPLEMENT_DYNCREATE(vxTSTRVEinstellung, vxArmaturObjectOld)
IMPLEMENT_DYNCREATE(vxArmaturenAusf, vxArmaturObjectOld)
IMPLEMENT_DYNCREATE(vxARMATURENModell, vxArmaturObjectOld)
IMPLEMENT_DYNCREATE(vxArmaturenHersteller, vxArmaturObjectOld)
IMPLEMENT_DYNCREATE(vxArmaturenContainer, vxArmaturObjectOld)

namespace {

// The leaf's text, or false when the node has no such leaf.
bool LeafText(const CNode* node, const wchar_t* name, CString& text) {
  // A null node counts as a missing leaf, so callers need not test the node first.
  const CLeaf* leaf = node ? node->FindLeaf(name) : nullptr;
  if (!leaf) return false;
  text = leaf->GetOnlyValue(L':');
  return true;
}

// The number of positions, from the first, at which one of the two ';'
// lists still has an entry.
int PairCount(const CString& a, const CString& b) {
  // The longer list decides: "1;2;3" with "10;20" gives 3. Counting stops at the first position
  // empty in both lists, whatever follows it.
  int n = 0;
  while (!vxStrUtil::GetSubStr(a, n + 1, L';').IsEmpty() || !vxStrUtil::GetSubStr(b, n + 1, L';').IsEmpty()) ++n;
  return n;
}

// A leaf holding one text value, escaped as the reader unescapes it, so that
// ':' and '\\' in names survive.
void AddTextLeaf(CNode* node, const wchar_t* name, const CString& value) {
  node->AddLeaf(name, L"")->SetOnlyValue(value, L':');
}

// A stored number: an absent one is 0, one that is no finite number is logged with its element
// and field and taken as 0.
double Num(const CString& text, const CString& where, const wchar_t* field) {
  CString t = text;
  t.Trim();
  if (t.IsEmpty()) return 0.0;
  double v = 0.0;
  std::wstring why;
  if (vxNumber::Parse(t.GetString(), v, vxNumber::Rule::Any(), &why)) return v;
  // The log gets the untrimmed text, exactly as it was stored.
  CLogger::Log(vxNumber::Refusal(where.GetString(), field, text.GetString(), why).c_str());
  return 0.0;
}
// Reads leading digits and ignores the rest: "50mm" gives 50, and text without digits gives 0.
// Unlike Num, nothing is logged.
int Int(const CString& text) { return static_cast<int>(std::wcstol(text.GetString(), nullptr, 10)); }

}  // namespace

// ---------------------------------------------------------------- base

bool vxArmaturObjectOld::read(const CNode* node) { return node != nullptr; }
bool vxArmaturObjectOld::write(CNode* node) const { return node != nullptr; }

// The list owns its children; it is cleared after the deletes so that no dangling pointers remain.
void vxArmaturObjectOld::deleteChildren() {
  for (vxArmaturObjectOld* c : m_children) delete c;
  m_children.clear();
}

vxArmaturObjectOld* vxArmaturObjectOld::getChild(int index) const {
  return index >= 0 && index < getChildCount() ? m_children[static_cast<size_t>(index)] : nullptr;
}

// Takes ownership of child before reading it, so the child stays in the list even when its read
// returns false.
bool vxArmaturObjectOld::readChild(vxArmaturObjectOld* child, const CNode* node) {
  child->m_parent = this;
  m_children.push_back(child);
  return child->read(node);
}

void vxArmaturObjectOld::writeChildren(CNode* node) const {
  // The new node starts without a name because each child's write sets its own, such as "EIN" or
  // "MOD".
  for (const vxArmaturObjectOld* c : m_children) c->write(node->AddChild(L""));
}

// ---------------------------------------------------------------- valves

bool vxARMATUR::read(const CNode* node) {
  const CLeaf* x = node ? node->FindLeaf(L"X") : nullptr;
  if (!x) return false;
  // Values are counted from 1.
  m_articleNumber = x->GetValue(1);
  m_text2 = x->GetValue(2);
  m_dn = Int(x->GetValue(3));
  // Both arrays must keep the same order: entry i is stored as value 4 + i, so m_maxTemperature is
  // value 4 and m_kvs is value 8. The field names serve only the log message.
  double* numbers[] = {&m_maxTemperature, &m_value5, &m_maxDeltaP, &m_value7, &m_kvs};
  const wchar_t* fields[] = {L"X4", L"X5", L"X6", L"X7", L"X8"};
  for (int i = 0; i < 5; ++i) *numbers[i] = Num(x->GetValue(4 + i), L"Armatur " + m_articleNumber, fields[i]);
  return true;
}

// The order is the format: article number, second text, DN and then five numbers, matching
// positions 1 to 8 in read.
void vxARMATUR::writeValues(CNode* node) const {
  CLeaf* x = node->AddLeaf(L"X", L"");
  x->InitSetValues(L':');
  x->SetNextValue(m_articleNumber.GetString());
  x->SetNextValue(m_text2.GetString());
  x->SetNextValue(m_dn);
  // "%f" keeps six decimals, so smaller fractions are lost when a record is written and read
  // again.
  for (double v : {m_maxTemperature, m_value5, m_maxDeltaP, m_value7, m_kvs}) x->SetNextValue(v, L"%f");
  x->ExitSetValues();
}

bool vxARMATUR::write(CNode* node) const {
  if (!node) return false;
  writeValues(node);
  return true;
}

// Copies the eight values of the "X" leaf only; children, parent and the lists of derived classes
// are left alone.
void vxARMATUR::copyFrom(const vxARMATUR& o) {
  m_articleNumber = o.m_articleNumber;
  m_text2 = o.m_text2;
  m_dn = o.m_dn;
  m_maxTemperature = o.m_maxTemperature;
  m_value5 = o.m_value5;
  m_maxDeltaP = o.m_maxDeltaP;
  m_value7 = o.m_value7;
  m_kvs = o.m_kvs;
}

bool vxArmaturSTRV::read(const CNode* node) {
  if (!vxARMATUR::read(node)) return false;
  // Both lists must be present as leaves, though they may be empty; a missing one makes the read
  // fail.
  return LeafText(node, L"KVW", m_kvValues) && LeafText(node, L"KVE", m_settings);
}

bool vxArmaturSTRV::write(CNode* node) const {
  if (!node) return false;
  node->SetName(L"DRO");
  writeValues(node);
  AddTextLeaf(node, L"KVW", m_kvValues);
  AddTextLeaf(node, L"KVE", m_settings);
  return true;
}

int vxArmaturSTRV::getPairCount() const { return PairCount(m_kvValues, m_settings); }

bool vxArmaturSTRV::getPair(int index, double& kv, CString& setting) const {
  kv = Num(vxStrUtil::GetSubStr(m_kvValues, index + 1, L';'), L"Armatur " + m_articleNumber, L"KVW");
  setting = vxStrUtil::GetSubStr(m_settings, index + 1, L';');
  return kv != 0.0 || !setting.IsEmpty();
}

bool vxTSTRVEinstellung::read(const CNode* node) {
  const CLeaf* x = node ? node->FindLeaf(L"X") : nullptr;
  if (!x) return false;
  m_value1 = Num(x->GetValue(1), L"Einstellung", L"X1");
  m_value2 = Num(x->GetValue(2), L"Einstellung", L"X2");
  return LeafText(node, L"KVW", m_kvValues) && LeafText(node, L"TZW", m_temperatures);
}

bool vxTSTRVEinstellung::write(CNode* node) const {
  if (!node) return false;
  node->SetName(L"EIN");
  CLeaf* x = node->AddLeaf(L"X", L"");
  x->InitSetValues(L':');
  x->SetNextValue(m_value1, L"%f");
  x->SetNextValue(m_value2, L"%f");
  x->ExitSetValues();
  AddTextLeaf(node, L"KVW", m_kvValues);
  AddTextLeaf(node, L"TZW", m_temperatures);
  return true;
}

int vxTSTRVEinstellung::getPairCount() const { return PairCount(m_kvValues, m_temperatures); }

bool vxTSTRVEinstellung::getPair(int index, double& kv, double& temperature) const {
  kv = Num(vxStrUtil::GetSubStr(m_kvValues, index + 1, L';'), L"Einstellung", L"KVW");
  temperature = Num(vxStrUtil::GetSubStr(m_temperatures, index + 1, L';'), L"Einstellung", L"TZW");
  // False means both numbers are 0, which includes an index past the end of both lists, since Num
  // turns empty text into 0.
  return kv != 0.0 || temperature != 0.0;
}

bool vxArmaturTSTRV::read(const CNode* node) {
  if (!vxARMATUR::read(node)) return false;
  // The kv and temperature lists sit in the "EIN" children, so only the "X" leaf is required here.
  readChildren<vxTSTRVEinstellung>(node, L"EIN");
  return true;
}

bool vxArmaturTSTRV::write(CNode* node) const {
  if (!node) return false;
  node->SetName(L"TST");
  writeValues(node);
  writeChildren(node);
  return true;
}

// ---------------------------------------------------------------- levels

bool vxArmaturenAusf::read(const CNode* node) {
  if (!LeafText(node, L"X", m_name)) return false;
  // The next "DRO" after the last child taken, else the next "TST": the
  // writer puts all balancing valves before the thermostatic ones.
  const CNode* last = nullptr;
  // The nodes "DRO", "DRO", "TST" are taken in three rounds; the fourth finds neither name after
  // the last node and ends the loop.
  for (;;) {
    if (const CNode* c = node->FindChild(L"DRO", last)) {
      readChild(new vxArmaturSTRV, c);
      last = c;
    } else if (const CNode* t = node->FindChild(L"TST", last)) {
      readChild(new vxArmaturTSTRV, t);
      last = t;
    } else {
      return true;
    }
  }
}

bool vxArmaturenAusf::write(CNode* node) const {
  if (!node) return false;
  node->SetName(L"AUS");
  AddTextLeaf(node, L"X", m_name);
  for (const vxArmaturObjectOld* c : m_children) {
    CNode* child = node->AddChild(L"");
    if (c->IsKindOf(RUNTIME_CLASS(vxArmaturSTRV)) || c->IsKindOf(RUNTIME_CLASS(vxArmaturTSTRV))) c->write(child);
  }
  return true;
}

bool vxARMATURENModell::read(const CNode* node) {
  const CLeaf* x = node ? node->FindLeaf(L"X") : nullptr;
  if (!x) return false;
  m_name = x->GetValue(1);
  CString value;
  // Without a second value in the leaf, m_value keeps what it had before.
  if (x->GetValue(2, value)) m_value = Int(value);
  readChildren<vxArmaturenAusf>(node, L"AUS");
  return true;
}

bool vxARMATURENModell::write(CNode* node) const {
  if (!node) return false;
  node->SetName(L"MOD");
  CLeaf* x = node->AddLeaf(L"X", L"");
  x->InitSetValues(L':');
  x->SetNextValue(m_name.GetString());
  x->SetNextValue(m_value);
  x->ExitSetValues();
  writeChildren(node);
  return true;
}

bool vxArmaturenHersteller::read(const CNode* node) {
  // Both leaves are checked before any child is read, so a refused node adds no models.
  if (!LeafText(node, L"NAM", m_name) || !LeafText(node, L"MMD", m_mmd)) return false;
  readChildren<vxARMATURENModell>(node, L"MOD");
  return true;
}

bool vxArmaturenHersteller::write(CNode* node) const {
  if (!node) return false;
  node->SetName(L"HER");
  AddTextLeaf(node, L"NAM", m_name);
  AddTextLeaf(node, L"MMD", m_mmd);
  writeChildren(node);
  return true;
}

bool vxArmaturenContainer::read(const CNode* node) {
  // The "VER" leaf only has to exist; its value is not compared.
  if (!node || node->GetName() != L"CON" || !node->FindLeaf(L"VER")) return false;
  readChildren<vxArmaturenHersteller>(node, L"HER");
  return true;
}

bool vxArmaturenContainer::write(CNode* node) const {
  if (!node) return false;
  node->SetName(L"CON");
  // Without this leaf, read would refuse the tree on the next load.
  node->AddLeaf(L"VER", L"1");
  writeChildren(node);
  return true;
}

// An absent or empty variable is a valid, empty container and returns true. False means an empty
// name, which leaves the old content in place, or a text that cannot be read as a container.
bool vxArmaturenContainer::load(const CString& variableName) {
  if (variableName.IsEmpty()) return false;
  // read appends to the list, so a second load would otherwise double the entries.
  deleteChildren();
  CADWrapper* cad = CadInterface::Get();
  CString text;
  if (!cad ||
      !cad->getStringVariable(static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()), variableName, text, 0) ||
      text.IsEmpty())
    return true;
  // The tree is needed only during read and is freed on return.
  std::unique_ptr<CNode> tree(TreeItems::ReadFromString(text, 1));
  if (!tree) return false;
  if (read(tree.get())) return true;
  deleteChildren();
  return false;
}

// One container shared by all callers, created on the first call; a load through one reference is
// seen by everyone.
vxArmaturenContainer& GetLegacyStrvContainer() {
  static vxArmaturenContainer container;
  return container;
}

// A separate object from the STRV container, because load empties its container first and would
// otherwise discard the other kind.
vxArmaturenContainer& GetLegacyTstrvContainer() {
  static vxArmaturenContainer container;
  return container;
}
