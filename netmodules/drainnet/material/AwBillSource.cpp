// The bill collection as the printouts' and tender export's source: the seven groups of
// CollectAwStueckliste handed over as the printouts' groups, and the component lines section by
// section; and the slot of the source in place.
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "drainnet/AwBill.h"
#include "drainnet/AwStueckliste.h"
#include "drainnet/DrainEntry.h"
#include "drainnet/DrainModule.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// The lines change hands as they are: sorted, with their headings.
void MoveLines(StListeClass& from, StListeClass& to) {
  for (INT_PTR i = 0; i < from.GetSize(); ++i) to.Add(from[i]);
  from.RemoveAll();
}

bool CollectGroups(vxNetAnlage* installation, const CStringArray* selection, AwBillGroups& out) {
  const vxNetContainer* net = GetNetContainer();
  if (!net) return false;
  AwStuecklisteGruppen groups;
  CollectAwStueckliste(*net, installation, selection, groups);
  MoveLines(groups.group(kAwStlVerbraucher), out.fixtures);
  MoveLines(groups.group(kAwStlAblaeufe), out.roofDrains);
  MoveLines(groups.group(kAwStlApparate), out.apparatus);
  MoveLines(groups.group(kAwStlRohre), out.pipes);
  MoveLines(groups.group(kAwStlFormteile), out.fittings);
  MoveLines(groups.group(kAwStlBefestigung), out.fixing);
  MoveLines(groups.group(kAwStlZubehoer), out.accessories);
  return true;
}

void AddLines(const StListeClass& from, StListeClass& to) {
  for (INT_PTR i = 0; i < from.GetSize(); ++i) {
    const StLEntry* e = from.GetAt(i);
    to.AddMMDArtikel(e->quantity, e->unit, e->manufacturer, e->catalog, e->articleNumber, e->shortText,
                     e->dimensionText, e->dimensionValue, e->articleKey, e->alternative);
  }
}

// Each component once, under the section that owns it (else the first section it lies on).
bool CollectBySection(vxNetAnlage* installation, std::vector<std::unique_ptr<AwSectionBill>>& out) {
  const vxNetContainer* net = GetNetContainer();
  if (!net) return false;
  CArray<vxNetBauteil*, vxNetBauteil*> components;
  CArray<vxNetTeilstrecke*, vxNetTeilstrecke*> sections;
  CollectBauteileUndTeilstrecken(*net, installation, components, sections);
  std::set<const vxNetBauteil*> listed;
  // The fixing elements of the installation: those that refer to a component go with its section.
  CStringArray fixings;
  CheckBefestigungselemente(installation, false, nullptr, fixings, false);
  const std::vector<ElektromuffenItem> sleeves =
      fixings.IsEmpty() ? std::vector<ElektromuffenItem>() : BuildElektromuffenKatalog();
  // The bills by their section's number (the last of a number, as a walk of the list finds it).
  std::unordered_map<int, AwSectionBill*> byNumber;
  for (const auto& b : out) byNumber[b->number] = b.get();
  const auto owned = [](const vxNetBauteil& c, const vxNetTeilstrecke* s) {
    const vxNetTeilstrecke* owner = c.getTeilstrecke();
    return !owner || owner == s;
  };
  for (const bool ownersOnly : {true, false})
    for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
      vxNetTeilstrecke* s = sections[i];
      AwSectionBill* bill = nullptr;
      for (INT_PTR k = 0; k < s->getBauteile().GetSize(); ++k) {
        const vxNetBauteil* c = s->getBauteile()[k];
        if (!c || listed.count(c) || (ownersOnly && !owned(*c, s))) continue;
        listed.insert(c);
        if (!bill) {
          AwSectionBill*& known = byNumber[s->getNumber()];
          if (!known) {
            out.push_back(std::make_unique<AwSectionBill>());
            known = out.back().get();
            known->number = s->getNumber();
          }
          bill = known;
        }
        AddLines(c->getStueckliste(), bill->components);
        AddLines(c->getAnschlussStueckliste(), bill->components);
        CStringArray referring;
        if (!fixings.IsEmpty() && FindeReferenzierendeElemente(c->getId(), fixings, referring)) {
          AddElektromuffenStueckliste(sleeves, referring, bill->components);
          GetBefestigungStueckliste(referring, bill->fixing);
        }
      }
    }
  return true;
}

// The module's own source: the bill collection of the network while the module is started
// (nothing before).
class AwBillCollection : public AwBillSource {
 public:
  bool collect(vxNetAnlage* installation, const CStringArray* selection, AwBillGroups& out) override {
    return IsAwModuleInitialized() && CollectGroups(installation, selection, out);
  }
  bool collectBySection(vxNetAnlage* installation, std::vector<std::unique_ptr<AwSectionBill>>& out) override {
    return IsAwModuleInitialized() && CollectBySection(installation, out);
  }
};

AwBillSource*& SourceSlot() {
  static AwBillCollection own;
  static AwBillSource* source = &own;
  return source;
}

}  // namespace

bool AwBillSource::collect(vxNetAnlage*, const CStringArray*, AwBillGroups&) { return false; }

bool AwBillSource::collectBySection(vxNetAnlage*, std::vector<std::unique_ptr<AwSectionBill>>&) { return false; }

AwBillSource& CurrentAwBillSource() { return *SourceSlot(); }

AwBillSourceScope::AwBillSourceScope(AwBillSource& source) : vxHookScope(SourceSlot(), source) {}
