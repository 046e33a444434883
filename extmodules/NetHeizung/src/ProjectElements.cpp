// The scheme in the project's elements: the building keeps the scheme's
// version and settings, each storey its storey data, each riser its riser
// data; the refresh operations keep names, heights and temperatures in step
// with the project.
#include <afx/ui/wnd.h>
#include <calcbase/ModuleTree.h>
#include <corebase/ProNode.h>

#include <cmath>
#include <memory>
#include <set>

#include "NetHeizung/NetModule.h"
#include "heatnet/KdNetHeizung2.h"

// Switches off the sanitizer's vptr check for a function that calls through pointers to the module
// classes. In a sanitized build the check would otherwise look at the dynamic type of those
// objects at their member calls.
#define NETMOD_FOREIGN __attribute__((no_sanitize("vptr")))

namespace {

CSgFiler& Scheme() { return NetApp().Scheme(); }

// The child node of the name; null when none.
CProNodeBase* Child(const CProNodeBase& node, const wchar_t* name) { return node.findChild(name); }

// Metres of the project to whole millimetres of the scheme. Rounded: the
// difference of two storey levels in metres is seldom exact (2.8 m can come
// out as 2.7999999999999998).
int Millimetres(double metres) { return static_cast<int>(std::lround(metres * 1000.0)); }

}  // namespace

// The storey, riser and building extensions are registered under the same module number, so the
// number alone does not tell them apart. The kind is tested first and the cast then confirms the
// class. The result is null for a null element, for another kind and for an element without the
// module's data, and callers have to expect that.
CElexGeschoss* StoreyExtension(const CProElement* storey) {
  return storey && storey->GetType() == kKindStorey
             ? dynamic_cast<CElexGeschoss*>(getModuleData(storey, NetMedium().moduleNumber))
             : nullptr;
}

CElexStrang* RiserExtension(const CProElement* riser) {
  return riser && riser->GetType() == GetRiserKind()
             ? dynamic_cast<CElexStrang*>(getModuleData(riser, NetMedium().moduleNumber))
             : nullptr;
}

CElexGebaeude* BuildingExtension(const CProElement* building) {
  return building && building->GetType() == kKindBuilding
             ? dynamic_cast<CElexGebaeude*>(getModuleData(building, NetMedium().moduleNumber))
             : nullptr;
}

bool IsUnnamedText(const CString& text) {
  // The set is built at the first call, so the text that ModuleText gives at that moment stays in
  // use for the rest of the run. The comparison is with the whole text: "unnamed 2" counts as a
  // real name.
  static const std::set<CString> names = {
      ModuleText(L"Unbenannt"), L"unnamed", L"Sans nom", L"inconnu", L"Senza nome", L"Naamloos"};
  return names.count(text) > 0;
}

void ShowModuleMessage(const CString& text) { AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION); }

// ---- the building

CElexGebaeude::CElexGebaeude() : CProElex(NetMedium().moduleName, NetMedium().moduleNumber) {}

void CElexGebaeude::readNode(const CProNodeBase& node) {
  CSgFiler& scheme = Scheme();
  // The version is read before the rest because the choice of the usage units' place below depends
  // on VersionRead. A node without the attribute counts as version 1.
  const CProAttBase* version = node.findAttr(L"Version");
  scheme.ReadVersion(version ? version->GetValue() : CString(L"1"));
  if (CProNodeBase* settings = Child(node, L"Settings"))
    SgFilerIO::ReadSettingsNode(settings, scheme.Settings, NetMedium().net);
  if (NetMedium().net == SG::NetSanitary) {
    // Usage units have a child node of their own. When that is missing and the version read is 2
    // or lower, they are read from the building's node itself; for a higher version a missing
    // child means that nothing is read.
    if (CProNodeBase* units = Child(node, L"UsageUnits"))
      SgFilerIO::ReadUsageUnits(units, scheme);
    else if (scheme.VersionRead <= 2)
      SgFilerIO::ReadUsageUnits(const_cast<CProNodeBase*>(&node), scheme);
  }
}

void CElexGebaeude::writeNode(CProNodeBase& elementNode) const {
  const CSgFiler& scheme = NetApp().Scheme();
  CProNodeBase* node = elementNode.AddChild(getKey());
  CString version;
  // What is written is the current format version, not the one that was read, so a project read as
  // version 1 carries the current number after saving.
  version.Format(L"%i", scheme.FormatVersion);
  node->AddAttr(L"Version", version.GetString());
  SgFilerIO::AddSettingsNode(node, scheme.Settings, NetMedium().net);
  if (NetMedium().net == SG::NetSanitary) SgFilerIO::AddUsageUnits(node, scheme);
}

// True says that the code is one handled here, even if nothing came of it. Whether a text changed
// is told by `result`, which may be null and keeps the caller's value when a guard ends the work
// early.
NETMOD_FOREIGN bool CElexGebaeude::execute(uint32_t code, int* result) {
  if (code == kAttrValves) {
    CKdNetHeizung2* module = HeatingModule();
    if (module) {
      const int changed = module->getArmaturStrings(Scheme().Settings.GlobalArmatures) ? 1 : 0;
      if (result) *result = changed;
      if (changed) Scheme().SetModified(1);
    }
    return true;
  }
  if (code == kAttrRadiatorValve || code == kAttrReturnValve) {
    CProElement* element = getOwner();
    CKdNetHeizung2* module = HeatingModule();
    if (!element || element->GetType() != kKindModuleElement || !module) return true;
    // The text goes into the selection as the current choice and comes back as the new one. It is
    // stored, and the scheme marked as modified, only if the selection reports a change.
    CString text = GetTextAttr(element, code);
    const int changed = module->selectArmatur(text, code == kAttrRadiatorValve ? 4446 : 4447) ? 1 : 0;
    if (result) *result = changed;
    if (changed) {
      SetTextAttr(element, code, text);
      Scheme().SetModified(1);
    }
    return true;
  }
  return false;
}

bool CElexGebaeude::onNotify(int code) {
  // While the desktop calculates, the reports are published once at its end.
  if (code == 3 && htGlobalData.busyDepth == 0) SchemeController().publishReports();
  return CProElex::onNotify(code);
}

// ---- the storey

CElexGeschoss::CElexGeschoss() : CProElex(NetMedium().moduleName, NetMedium().moduleNumber) {}

void CElexGeschoss::readNode(const CProNodeBase& node) {
  if (CProNodeBase* child = Child(node, L"Storey")) SgFilerIO::ReadStoreyNode(child, storey);
}

void CElexGeschoss::writeNode(CProNodeBase& elementNode) const {
  SgFilerIO::AddStoreyNode(elementNode.AddChild(getKey()), storey);
}

// Points the symbols of a storey at its own module elements when their Pins still hold the ids of
// another storey's elements. Ids differ between the two storeys, so elements are matched by their
// position in the tree walk.
void CElexGeschoss::relinkRadiators() {
  CProElement* self = getOwner();
  if (!self) return;
  std::vector<CProElement*> own;
  for (CProElement* e = nextElement(self, kKindModuleElement, nullptr); e; e = nextElement(self, kKindModuleElement, e))
    own.push_back(e);
  CSymbolPtrArray& symbols = CKdUiModule::GetImplPtr()->CollectStoreySymbols(storey);
  CProElement* source = nullptr;
  for (INT_PTR i = 0; i < symbols.GetSize(); ++i) {
    SG::tSymbol* symbol = symbols[i];
    if (symbol->Pin < 1) continue;
    if (!source) {
      source = FindStoreyByIndex(symbol->Draw.Pos.StoreyInd);
      continue;
    }
    // j is the position of the element in the source storey. If the Pin is the id of the third
    // element there (j = 2), the symbol gets the id of own[2], and that element is marked as
    // built. With fewer than three own elements the Pin stays as it is.
    int j = 0;
    for (CProElement* e = nextElement(source, kKindModuleElement, nullptr); e;
         e = nextElement(source, kKindModuleElement, e), ++j) {
      if (static_cast<int>(e->GetId()) != symbol->Pin) continue;
      if (j < static_cast<int>(own.size())) {
        SetIntAttr(own[j], kAttrBuilt, 1);
        symbol->Pin = static_cast<int>(own[j]->GetId());
      }
      break;
    }
  }
}

// Only flag 0 has an effect: storey data go from the project to the scheme and not back. The
// riser's method of the same name works in both directions.
void CElexGeschoss::refreshFromProject(int flag) {
  CProElement* self = getOwner();
  if (flag != 0 || !self || self->GetType() != kKindStorey) return;
  // The old values are kept so that the scheme is marked as modified only on a real difference.
  // Without the comparison each refresh before drawing would make the scheme look changed.
  const CString oldName = storey.Name;
  const int oldHeight = storey.Height, oldSlab = storey.Deckendicke;
  // A number above 0 becomes part of the scheme's name: number 2 and name "Attic" give "2. Attic".
  // At 0 or below the name stands alone, while Text3 receives the number in either case.
  const int number = self->GetNumber();
  if (number <= 0)
    storey.Name = self->GetName();
  else
    storey.Name.Format(L"%i. %s", number, self->GetName().GetString());
  storey.Text3.Format(L"%i", number);
  double lower = 0, upper = 0;
  // If the levels cannot be found, the former height stays. Levels of 2.8 and 5.6 give 2800.
  if (StoreyLevels(self, lower, upper)) storey.Height = Millimetres(upper - lower);
  // The present slab thickness is passed as the default, in metres. A storey without the value
  // therefore keeps its thickness: 250 becomes 0.25 and is rounded back to 250.
  storey.Deckendicke = Millimetres(GetNamedDouble(self, kSlabValue, storey.Deckendicke / 1000.0));
  // The storey holds data for each riser, so its count has to follow the scheme's. A difference in
  // this count alone does not mark the scheme as modified here.
  const int risers = Scheme().GetStrangCount();
  if (risers != storey.GetStrangCount()) storey.SetStrangCount(risers);
  if (storey.Name != oldName || storey.Height != oldHeight || storey.Deckendicke != oldSlab)
    SchemeController().setModified(1);
}

// ---- the riser

CElexStrang::CElexStrang() : CProElex(NetMedium().moduleName, NetMedium().moduleNumber) {}

void CElexStrang::readNode(const CProNodeBase& node) {
  if (CProNodeBase* child = Child(node, L"StrangData")) SgFilerIO::ReadStrangDataNode(child, data, NetMedium().net);
}

void CElexStrang::writeNode(CProNodeBase& elementNode) const {
  SgFilerIO::AddStrangDataNode(elementNode.AddChild(getKey()), data, NetMedium().net);
}

// Copies the riser's temperatures from the project into the scheme data, for heating only. The
// result 1 means that the owner is a riser, not that temperatures were read.
int CElexStrang::readRiserTemperatures() {
  CProElement* self = getOwner();
  if (!self || self->GetType() != GetRiserKind()) return 0;
  if (NetMedium().heating) {
    data.VLTemp = GetNamedDouble(self, kSupplyValue);
    data.RLTemp = GetNamedDouble(self, kReturnValue);
  }
  return 1;
}

// A name is enough in any trade. Without one, a heating riser needs both temperatures to be
// nonzero; other trades do not look at them.
bool CElexStrang::hasData() const {
  if (!data.Name.IsEmpty()) return true;
  return NetMedium().heating && data.VLTemp != 0.0 && data.RLTemp != 0.0;
}

// Flag 0 brings the project's values into the scheme data; any other flag writes the scheme data
// into the project. The second direction does nothing while the riser has no data, since empty
// names and zero temperatures would overwrite the project's.
void CElexStrang::refreshFromProject(int flag) {
  CProElement* self = getOwner();
  if (!self || self->GetType() != GetRiserKind()) return;
  const bool heating = NetMedium().heating;
  if (flag == 0) {
    if (!hasData()) Scheme().InitStrang(GetSiblingIndex(self));
    // A placeholder name in the project must not replace the scheme's name, so here the name goes
    // the other way. A name given in the project wins.
    if (IsUnnamedText(self->GetName()))
      self->SetName(data.Name);
    else
      data.Name = self->GetName();
    if (heating) readRiserTemperatures();
    return;
  }
  if (!hasData()) return;
  if (self->GetName() != data.Name) self->SetName(data.Name);
  if (!heating) return;
  // Both differences are taken before anything is written, because they also choose the message
  // afterwards. Equal values are neither written nor reported.
  const bool supply = GetNamedDouble(self, kSupplyValue) != data.VLTemp;
  const bool back = GetNamedDouble(self, kReturnValue) != data.RLTemp;
  if (supply) SetNamedDouble(self, kSupplyValue, data.VLTemp);
  if (back) SetNamedDouble(self, kReturnValue, data.RLTemp);
  // One message at most: when both temperatures changed, only the one about the supply temperature
  // appears.
  if (supply)
    ShowModuleMessage(
        ModuleText(L"Das Ändern der Vorlauftemperatur verändert die Massenströme bei allen Heizkörpern in dem "
                   L"aktuellen Strang. Bitte Heizkörper ggf. neu auslegen."));
  else if (back)
    ShowModuleMessage(
        ModuleText(L"Das Ändern der Rücklauftemperatur verändert die Auslastung bei allen Heizkörpern in dem "
                   L"aktuellen Strang. Bitte Heizkörper ggf. neu auslegen."));
}
