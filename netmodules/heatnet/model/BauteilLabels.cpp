// The default label values of a heating component, the update of its label blocks, the label
// items every heating component class begins with and the tables the classes build from them.
#include <cmath>

#include <corebase/vxAttribute.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/LabelInfo.h>
#include <netframework/NetModule.h>
#include <netframework/TextHelpers.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzNetLabel.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

enum class Value { Name, Number, MassFlow, Density, FlowRate, PressureDifference, StoreyName, PipeRunName };

// One label value with its key, short code and unit. The rows with unit 0 are texts; their cases
// in fillLabelAttribute return before a unit is set.
struct LabelKey {
  const wchar_t* key;
  const wchar_t* shortCode;  // null: none
  Value value;
  int unit;
};

constexpr LabelKey kLabelKeys[] = {
    {L"VX_HT_ELEMENT_NAME", L"NAME", Value::Name, 0},
    {L"VX_HT_ELEMENT_NUMBER", L"NUM", Value::Number, 1000002},
    {L"VX_HT_MASSFLOWRATE", L"MS", Value::MassFlow, 16001},
    {L"VX_HT_DENSITY", L"DI", Value::Density, 20001},
    {L"VX_HT_FLOWRATE", L"DF", Value::FlowRate, 15001},
    {L"VX_HT_PRESSURE_DIFFERENCE", L"DP", Value::PressureDifference, 19001},
    {L"VX_HT_SURROUNDING_STOREYNAME", nullptr, Value::StoreyName, 0},
    {L"VX_HT_SURROUNDING_PIPERUNNAME", nullptr, Value::PipeRunName, 0},
};

// Rounds to two decimals, halves upward: 1.236 becomes floor(124.1) / 100 = 1.24.
double Round2(double x) { return std::floor(x * 100.0 + 0.5) / 100.0; }

}  // namespace

// Matches the attribute by network key or by exact short code and fills in the value. Name, number
// and the two section names return from the switch; the others only compute a number there and
// share the code after it. False means the key is unknown here, and updateLabels then drops the
// attribute.
bool vxNetBauteil::fillLabelAttribute(vxAttribute& attribute) {
  PrepareHzLabelAttribute(*this, attribute);
  const LabelKey* match = nullptr;
  for (const LabelKey& k : kLabelKeys) {
    if (IsNetKindKey(attribute.key, k.key) || (k.shortCode && attribute.key.Compare(k.shortCode) == 0)) {
      match = &k;
      break;
    }
  }
  if (!match) return false;
  const CHzDruckverlustDaten& d = m_druckverlust;
  const double flow = d.getVolumeFlow();
  double number = 0.0;
  int decimals = 1;
  switch (match->value) {
    case Value::Name: attribute.setText(getDisplayName()); return true;
    case Value::Number:
      attribute.setInt(m_number);
      attribute.index = 0;
      attribute.unit = 1000002;
      return true;
    case Value::StoreyName:
    case Value::PipeRunName:
      // The names of the owner section's storey and pipe run; without a section nothing is set.
      if (vxNetTeilstrecke* section = getTeilstrecke()) section->fillLabelAttribute(attribute);
      return true;
    case Value::MassFlow: number = IsRevitHost() ? Round2(flow * d.density) : flow * d.density; break;
    // Without flow the density is shown as 0, even if the record holds one; the test also keeps
    // the division away from zero.
    case Value::Density: number = flow > 0.0 && flow * d.density > 0.0 ? flow * d.density / flow : 0.0; break;
    case Value::FlowRate:
      number = flow;
      decimals = 2;
      break;
    case Value::PressureDifference: number = d.getPressureLoss(); break;
  }
  // A positive number already in the attribute wins: value, unit and precision stay as they are,
  // and the key still counts as answered.
  if (attribute.dblValue > 0.0) return true;
  attribute.dblValue = number;
  attribute.valueType = 1;
  attribute.unit = match->unit;
  attribute.conversion = match->unit;
  attribute.precision = decimals;
  return true;
}

// A copy hands the call to its source, so the labels refreshed are the source's. Returns false
// without a CAD connection or without labels of that kind; a label whose attributes cannot be read
// is skipped and the rest go on.
bool vxNetBauteil::updateLabels(const CString& labelKind) {
  if (m_copySource) return m_copySource->updateLabels(labelKind);
  CADWrapper* cad = CadInterface::Get();
  labelIDArray ids;
  if (!cad || !getLabelIdsByName(labelKind, ids)) return false;
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
    vxAttributeArray attributes;
    if (!cad->getAttributes(ids[i].handle, attributes)) continue;
    // Runs backward because RemoveAt shifts the later entries down; a forward loop would skip the
    // one after each removal.
    for (INT_PTR a = attributes.GetSize() - 1; a >= 0; --a)
      if (!fillLabelAttribute(attributes[a])) attributes.RemoveAt(a);
    cad->setAttributes(GetNetModuleNumber(), ids[i].handle, attributes, true);
  }
  return true;
}

// Appends to ids without clearing it, last stored first. The result tests the whole array, so pass
// an empty one to learn whether this kind has labels.
bool vxNetBauteil::getLabelIds(labelIDArray& ids, const CString& kind) const {
  for (INT_PTR i = m_labelIds.GetSize() - 1; i >= 0; --i)
    if (m_labelIds[i].kind == kind) ids.Add(m_labelIds[i]);
  return ids.GetSize() > 0;
}

// Adds the pair only if the drawing knows the object and the same handle and kind are not yet
// stored. One handle may be held under several kinds.
void vxNetBauteil::addLabelRef(const CString& handle, const CString& kind) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad || !cad->isValidObject(handle)) return;
  for (INT_PTR i = 0; i < m_labelIds.GetSize(); ++i)
    if (m_labelIds[i].handle == handle && m_labelIds[i].kind == kind) return;
  addLabelId(handle, kind);
}

// Replaces the whole list and saves the main records at once.
void vxNetBauteil::setLabelIds(const labelIDArray& ids) {
  m_labelIds.Copy(ids);
  saveMainRecords();
}

void vxNetBauteil::removeLabelRefs(const CString& kind) {
  for (INT_PTR i = 0; i < m_labelIds.GetSize(); ++i)
    if (m_labelIds[i].kind == kind) {
      // One call removes by kind, so the loop ends here and does not go on over a list that has
      // just changed.
      removeLabelIds(kind);
      return;
    }
}

// On a copy the reference is removed at its source, following the chain if that is a copy too.
void vxNetBauteil::removeLabelRef(const CString& handle, const CString& kind) {
  if (hasCopySource() && m_copySource)
    m_copySource->removeLabelRef(handle, kind);
  else
    removeLabelId(handle, kind);
}

// Adds name and number on every host, storey and pipe run names only on the ARX host and with 0 as
// first argument, which AddHzLabelTable fills from a row's shown value.
void AddCommonLabelInfos(LabelInfoArmatur& labels) {
  labels.addItem(LabelInfoItem(1, GetLabelValueDef(0), MakeNetKindKey(L"VX_HT_ELEMENT_NAME"),
                               TranslateModuleText(L"@Label@Name")));
  labels.addItem(LabelInfoItem(1, GetLabelValueDef(55), MakeNetKindKey(L"VX_HT_ELEMENT_NUMBER"),
                               TranslateModuleText(L"@Label@Bauteil-Nummer")));
  if (!IsArxHost()) return;
  labels.addItem(LabelInfoItem(0, GetLabelValueDef(71), MakeNetKindKey(L"VX_HT_SURROUNDING_STOREYNAME"),
                               TranslateModuleText(L"@Label Umgebungsdef@Geschossbezeichnung")));
  labels.addItem(LabelInfoItem(0, GetLabelValueDef(73), MakeNetKindKey(L"VX_HT_SURROUNDING_PIPERUNNAME"),
                               TranslateModuleText(L"@Label Umgebungsdef@Strangbezeichnung")));
}

// True tells the caller to fill the list now: it has just been emptied and marked with the current
// network kind. The keys come from MakeNetKindKey, so tables built for one kind are not reused for
// another. A list left empty is asked for again next time.
bool HzLabelTables::needsBuild() {
  if (netKind == GetHzNetKind() && list.GetSize() > 0) return false;
  list.removeAll();
  netKind = GetHzNetKind();
  return true;
}

// Appends one table to the list, the common items ahead of the class's own rows, and returns it so
// that the caller can add more.
LabelInfoArmatur& AddHzLabelTable(CLabelInfoArmaturList& list, const wchar_t* caption, int32_t classType,
                                  std::initializer_list<int32_t> subTypes, std::initializer_list<HzLabelRow> rows) {
  LabelInfoArmatur* table = list.addNew();
  table->caption = TranslateModuleText(caption);
  table->classType = classType;
  for (int32_t s : subTypes) table->subTypes.Add(s);
  AddCommonLabelInfos(*table);
  for (const HzLabelRow& r : rows)
    table->addItem(
        LabelInfoItem(r.shown, GetLabelValueDef(r.kind), MakeNetKindKey(r.key), TranslateModuleText(r.caption)));
  return *table;
}
