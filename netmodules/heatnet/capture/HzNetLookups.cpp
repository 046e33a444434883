// Lookups over the captured heating network, the dimension-fitting report of the pool, the
// valve arrangement of radiators and the listing of the captured network.
#include <cmath>

#include <afx/textfile.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ResultFiles.h>
#include <netframework/TextHelpers.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxReportUtil.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzCapture.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/CHzTemperaturPaar.h"
#include "netmodel/HzTopologyParts.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetIterator.h"
#include "netmodel/vxNetTeilstrecke.h"

// A value outside the listed kinds gives "-" and not null, here as in HzSectionSideName, so the
// listings below can hand the result straight to Format.
const wchar_t* HzSectionKindName(int32_t kind) {
  switch (kind) {
    case kHzLineMain: return L"Vor-/Rücklauf";
    case kHzLineBranch: return L"Anbindeleitung";
    case kHzLineConsumerGroup: return L"Verbraucheranbindung";
    case kHzLineBypass: return L"Bypass";
    case kHzLineGenerator: return L"Erzeugerfließweg";
    default: return L"-";
  }
}

const wchar_t* HzSectionSideName(int32_t side) {
  return side == kHzSideSupply ? L"Vorlauf" : side == kHzSideReturn ? L"Rücklauf" : L"-";
}

namespace {

CString T(const wchar_t* text) { return TranslateModuleText(text); }

// The valve arrangement of a radiator, kept beside the component for each network kind.
class ValveArrangement : public HzBauteilExtension {
 public:
  // Index 0 holds the value for heating and index 1 the one for cooling. -1 means that nothing has
  // been set, and GetValveArrangement gives the same -1 for a radiator without this extension.
  int values[2] = {-1, -1};
};

// Null is accepted and gives "-", so the listings can pass on a component that is missing, such as
// the end of a flow path without end components.
CString Who(const vxNetBauteil* c) {
  if (!c) return L"-";
  CString text;
  text.Format(L"%d %s [%s]", c->getTypeCode(), c->getDisplayName().GetString(), c->getId().GetString());
  return text;
}

// The drawn length of a pipe in m: a virtual pipe between its two connections, a drawn one along
// its element's points; 0 for other components.
double DrawnPipeLength(const vxNetBauteil* c) {
  CADWrapper* cad = CadInterface::Get();
  // Without the CAD connection there is no drawing unit and no element to measure, so the length
  // is 0 as well. c is used unchecked and must not be null.
  if (!c->isRohr() || !cad) return 0.0;
  const DrawnLengthRule rule{cad->getDrawingUnit(false)};
  // A virtual pipe is settled here, before the element is asked for its points. Its length comes
  // from the first two connections; with fewer than two there is no distance to take.
  if (c->hasCopySource())
    return c->getAnschlussCount() < 2
               ? 0.0
               : DrawnLength(distance(c->getAnschlussAt(0)->position, c->getAnschlussAt(1)->position), rule);
  vxBasePoint3dArray points;
  if (cad->getObjectPoints(c->getId(), points) < 2) return 0.0;
  return DrawnLength(GetPolylineLength(points), rule);
}

CString SectionNumbers(const vxNetTeilstreckeArray& sections) {
  CString text;
  for (vxNetTeilstrecke* s : sections) {
    CString n;
    // The blank goes in front of each number but the first, so sections 3, 4 and 7 give "3 4 7"
    // with nothing to trim.
    n.Format(text.IsEmpty() ? L"%d" : L" %d", s->getNumber());
    text += n;
  }
  return text;
}

}  // namespace

int GetValveArrangement(const vxNetBauteil* radiator, bool cooling) {
  // The cast gives null for a missing extension and also for one of another class, so both cases
  // read as -1.
  const auto* held = radiator ? dynamic_cast<const ValveArrangement*>(radiator->getExtension()) : nullptr;
  return held ? held->values[cooling ? 1 : 0] : -1;
}

void SetValveArrangement(vxNetBauteil* radiator, bool cooling, int value) {
  if (!radiator) return;
  auto* held = dynamic_cast<ValveArrangement*>(radiator->getExtension());
  // Setting a new extension would displace the one of the other class. The value is dropped
  // instead, and GetValveArrangement goes on giving -1 for this radiator.
  if (!held && radiator->getExtension()) return;  // the class keeps its own
  if (!held) {
    auto made = std::make_unique<ValveArrangement>();
    // The plain pointer is taken before the move because made is empty afterwards. The radiator
    // then owns the object, and held is still needed for the write below.
    held = made.get();
    radiator->setExtension(std::move(made));
  }
  held->values[cooling ? 1 : 0] = value;
}

// fitDimension runs for every component of the pool even after one has failed, so a single call
// reports all the failures. Without a captured network the result still turns false, but nothing
// is reported, since the report needs the network's current installation.
bool ReportHzDimensionFitting(vxNetBauteilPool& pool) {
  bool ok = true;
  CHzRodevuze* net = GetHzNetwork();
  for (INT_PTR i = 0; i < pool.getBauteile().GetSize(); ++i) {
    vxNetBauteil* c = pool.getBauteile()[i];
    const int16_t code = c->fitDimension();
    // Results from 0 up pass, and so do -5 and -1, without a report and without an effect on the
    // result. Of the rest, -4, -3 and -2 have a text of their own; another negative such as -6
    // gets the general one.
    if (code >= 0 || code == -5 || code == -1) continue;
    ok = false;
    if (!net) continue;
    const wchar_t* message = code == -4   ? L"Kein Rohrmaterial bzw. kein Rohr in Teilstrecke"
                             : code == -3 ? L"Angeforderte Dimension zu groß"
                             : code == -2 ? L"Ungültige Dimensionstabelle"
                                          : L"Unerwarteter Fehler";
    ReportTo(kReportError, kLevelFirst, T(L"Nennweite konnte nicht gesetzt werden"), T(message),
             {.installation = net->getCurrentAnlage(), .component = c});
  }
  return ok;
}

// False means that there is no pool; an empty pool gives true.
bool RefreshHzPipeSystems() {
  vxNetBauteilPool* pool = ModuleComponentPool();
  if (!pool) return false;
  for (INT_PTR i = 0; i < pool->getBauteile().GetSize(); ++i) pool->getBauteile()[i]->refreshPipeSystem();
  return true;
}

bool FliesswegContainsTeilstrecke(const vxNetFliessweg* path, const vxNetTeilstrecke* section) {
  if (!path) return false;
  for (vxNetTeilstrecke* s : path->getTeilstrecken())
    if (s == section) return true;
  return false;
}

// section and path are read as well as written: they stay as the caller gave them when they
// already hold the component, so a lookup does not move a selection to a neighbouring path. On
// false all four references are unchanged.
bool FindBauteilByNumber(int32_t number, vxNetBauteil*& component, vxNetTeilstrecke*& section, vxNetFliessweg*& path,
                         vxNetAnlage*& installation) {
  CHzRodevuze* net = GetHzNetwork();
  if (!net) return false;
  for (vxNetAnlage* a : net->getAnlagen()) {
    vxNetBauteil* found = nullptr;
    if (!a->findBauteil(number, found) || !found) continue;
    installation = a;
    component = found;
    // The section has to be settled before the path, because the path is then tested against this
    // section and not against the component.
    if (!section || !section->containsBauteil(found)) section = found->getTeilstrecke();
    bool pathHolds = false;
    if (path) {
      const vxNetTeilstreckeArray& sections = path->getTeilstrecken();
      for (INT_PTR i = sections.GetSize() - 1; i >= 0 && !pathHolds; --i) pathHolds = sections[i] == section;
    }
    if (!pathHolds) {
      vxNetFliesswegIterator paths(net);
      // The loop runs on after a hit, so of several flow paths sharing the section the last one is
      // taken. If none contains it, path keeps the caller's value.
      for (vxNetFliessweg* p = paths.first(); p; p = paths.next())
        if (FliesswegContainsTeilstrecke(p, section)) path = p;
    }
    return true;
  }
  return false;
}

// Unlike the lookup by number, which asks the installation itself, this one walks the sections of
// the flow paths. A component that lies on no flow path is therefore not found, and among several
// paths the first one wins.
bool FindBauteilById(const CString& id, vxNetBauteil*& component, vxNetTeilstrecke*& section, vxNetFliessweg*& path,
                     vxNetAnlage*& installation) {
  CHzRodevuze* net = GetHzNetwork();
  if (!net) return false;
  for (vxNetAnlage* a : net->getAnlagen())
    for (vxNetFliessweg* p : a->getFliesswege())
      for (vxNetTeilstrecke* s : p->getTeilstrecken()) {
        vxNetBauteil* found = nullptr;
        if (!s->findBauteil(id, found) || !found) continue;
        component = found;
        if (!section || !section->containsBauteil(found)) section = s;
        if (!path || !FliesswegContainsTeilstrecke(path, section)) path = p;
        installation = a;
        return true;
      }
  return false;
}

// Gives 0 when no section has a fixed nominal width, 1 when all have one and 2 when both occur.
// Fixed widths of 25, 32 and 0 take the state through 1, 1 and 2. A null or empty installation
// counts as 0.
int GetFixedDnState(const vxNetAnlage* installation) {
  if (!installation || installation->getTeilstrecken().IsEmpty()) return 0;
  // -1 stands for no section seen yet. Starting with 0 would make a first fixed section look like
  // a change and give 2 at once.
  int state = -1;
  for (vxNetTeilstrecke* s : installation->getTeilstrecken()) {
    const bool fixed = s->getFixedNennweite() > 0;
    if (fixed)
      state = state == -1 ? 1 : state == 0 ? 2 : state;
    else
      state = state == -1 ? 0 : state == 1 ? 2 : state;
    // A mixed state cannot change any more, so the remaining sections need no look.
    if (state == 2) break;
  }
  return state < 0 ? 0 : state;
}

// Null entries are skipped, and the first component with the id is returned.
vxNetBauteil* FindBauteilInArray(const vxNetBauteilArray& components, const CString& id) {
  for (vxNetBauteil* c : components)
    if (c && c->getId() == id) return c;
  return nullptr;
}

void SetTeilstreckenMark(const vxNetTeilstreckeArray& sections, uint8_t mark) {
  for (INT_PTR i = sections.GetSize() - 1; i >= 0; --i) sections[i]->setMarked(mark != 0);
}

CString HzNetListingText() {
  CString out;
  const auto line = [&out](const CString& text) { out += text + L"\r\n"; };
  CHzRodevuze* net = GetHzNetwork();
  if (!net) {
    line(L"Kein Netz erfasst.");
    return out;
  }
  CString text;
  text.Format(L"Anlagen: %d", static_cast<int>(net->getAnlagen().GetSize()));
  line(text);
  int position = 0;
  for (vxNetAnlage* a : net->getAnlagen()) {
    line(CString());
    // position counts the installations from 1 in list order; it is not the number that the
    // installation carries itself.
    text.Format(L"Anlage %d (Ebene %d): %s", ++position, a->getLevel(), a->getDisplayName().GetString());
    // With an empty display name the text would end in the blank after the colon.
    text.TrimRight();
    line(text);
    for (vxNetBauteil* source : a->getSources()) line(L"  Erzeuger: " + Who(source));
    text.Format(L"  Unabhängige Teilnetze: %d", static_cast<int>(a->getIndependSections().GetSize()));
    line(text);
    for (vxHzIndependSection* part : a->getIndependSections()) {
      text.Format(L"    Teilnetz %d: Teilstrecken %s", part->getIndex(),
                  SectionNumbers(part->getTeilstrecken()).GetString());
      line(text);
    }
    text.Format(L"  Teilstrecken: %d", static_cast<int>(a->getTeilstrecken().GetSize()));
    line(text);
    for (vxNetTeilstrecke* s : a->getTeilstrecken()) {
      // Components other than pipes add 0, so this is the drawn pipe length of the section alone:
      // pipes of 2.5 m and 1.25 m with a valve between them give 3.750 m.
      double drawn = 0.0;
      for (vxNetBauteil* c : s->getBauteile()) drawn += DrawnPipeLength(c);
      text.Format(L"    TS %d: %s, %s, %.3f m", s->getNumber(), HzSectionKindName(s->getKind()),
                  HzSectionSideName(s->getMediumSide()), drawn);
      line(text);
      for (vxNetBauteil* c : s->getBauteile()) line(L"      " + Who(c));
    }
    text.Format(L"  Fließwege: %d", static_cast<int>(a->getFliesswege().GetSize()));
    line(text);
    for (vxNetFliessweg* p : a->getFliesswege()) {
      // A flow path can have several end components; the last one is printed. The test for an
      // empty array keeps the index from becoming -1.
      const vxNetBauteilArray& ends = p->getEndBauteile();
      text.Format(L"    FW %d: von %s bis %s; Teilstrecken %s", p->getNumber(), Who(p->getSource()).GetString(),
                  Who(ends.IsEmpty() ? nullptr : ends[ends.GetSize() - 1]).GetString(),
                  SectionNumbers(p->getTeilstrecken()).GetString());
      line(text);
    }
    text.Format(L"  Schaltungen: %d", static_cast<int>(a->getBypasses().GetSize()));
    line(text);
    for (HzBypass* b : a->getBypasses()) {
      text.Format(L"    %s: %s; Teilstrecken %s", b->getSchaltungsartName().GetString(), Who(b->control).GetString(),
                  SectionNumbers(b->getTeilstrecken()).GetString());
      line(text);
    }
    for (vxHzIndependSection* part : a->getIndependSections()) {
      text.Format(L"  Abgleichpaare in Teilnetz %d: %d", part->getIndex(),
                  static_cast<int>(part->getAbgleiche().GetSize()));
      line(text);
      for (HzAbgleich* pair : part->getAbgleiche()) {
        text.Format(L"    Paar %d: %s / %s", pair->index, Who(pair->supplyComponent).GetString(),
                    Who(pair->returnComponent).GetString());
        line(text);
      }
    }
  }
  return out;
}

CString HzDesignListingText() {
  CString out;
  const auto line = [&out](const CString& text) { out += text + L"\r\n"; };
  CHzRodevuze* net = GetHzNetwork();
  if (!net) {
    line(L"Kein Netz erfasst.");
    return out;
  }
  // Converts K to °C, so 343.15 becomes 70.0. A value of 0 or less is taken as not set and printed
  // as 0.0 rather than as -273.15.
  const auto celsius = [](double kelvin) { return kelvin > 0.0 ? kelvin - 273.15 : 0.0; };
  CString text;
  int position = 0;
  for (vxNetAnlage* a : net->getAnlagen()) {
    if (position > 0) line(CString());
    text.Format(L"Anlage %d: %s", ++position, a->getDisplayName().GetString());
    text.TrimRight();
    line(text);
    // The pair is made anew for each installation, so one without a source does not show the
    // temperatures of the one before. With several sources the first one supplies them.
    CHzTemperaturPaar pair;
    if (!a->getSources().IsEmpty()) a->getSources()[0]->getTemperatures(pair);
    text.Format(L"  Auslegung %.1f/%.1f °C, Medium %d, Schaltungsebenen bis %d", celsius(pair.supply),
                celsius(pair.ret), a->getFluidIndex(), a->getMaxCircuitLevel());
    line(text);
    for (vxNetTeilstrecke* s : a->getTeilstrecken()) {
      const HzFlux& f = s->getFlux();
      // The factor 3600 turns the mass flows from kg/s into kg/h: 0.05 kg/s is listed as 180.000
      // kg/h. The heat flows are printed without conversion.
      text.Format(
          L"    TS %d: %s, %s, Ebene %d, %.1f/%.1f °C, Wasser %.2f °C, m100 %.3f kg/h, Q100 %.1f W, "
          L"mGlz %.3f kg/h, QGlz %.1f W, Verbraucher %d",
          s->getNumber(), HzSectionKindName(s->getKind()), HzSectionSideName(s->getMediumSide()), s->getCircuitLevel(),
          celsius(f.designSupplyTemperature), celsius(f.designReturnTemperature), celsius(f.waterTemperature),
          f.getMassFlow100(-1) * 3600.0, f.getHeatFlow100(-1), f.getMassFlowGlz(-1) * 3600.0, f.getHeatFlowGlz(-1),
          f.getConsumerCount(-1));
      line(text);
    }
  }
  return out;
}

namespace {

// The first hit of a component in the installations' flow paths over their independent parts,
// section by section; the given section and flow path stay when they hold what was found.
template <class Match>
bool LocateHzBauteil(Match&& match, vxNetBauteil*& component, vxNetTeilstrecke*& section, vxNetFliessweg*& path,
                     vxNetAnlage*& installation) {
  CHzRodevuze* net = GetHzNetwork();
  if (!net) return false;
  for (vxNetAnlage* a : net->getAnlagen()) {
    const int32_t paths = a->countIndependentFlowPaths();
    for (int32_t i = 0; i < paths; ++i) {
      vxNetFliessweg* p = a->getIndependentFliesswegAt(i);
      // An index without a flow path is passed over, and the search goes on with the next one.
      if (!p) continue;
      for (vxNetTeilstrecke* s : p->getTeilstrecken()) {
        // match returns the component or null, which lets the searches by number and by id share
        // this walk. The first hit in the order of installation, flow path and section ends it,
        // and nothing is written before that.
        vxNetBauteil* found = match(*s);
        if (!found) continue;
        component = found;
        if (!section || !section->containsBauteil(found)) section = s;
        if (!path || !path->containsTeilstrecke(section)) path = p;
        installation = a;
        return true;
      }
    }
  }
  return false;
}

// The installations asked in order; `installation` holds the last one asked.
template <class Ask>
bool AskHzInstallations(vxNetAnlage*& installation, Ask&& ask) {
  CHzRodevuze* net = GetHzNetwork();
  if (!net) return false;
  for (vxNetAnlage* a : net->getAnlagen()) {
    // Written before the question is put, so after a false result installation may point to one
    // that does not hold what was sought. Callers have to go by the return value. Without a
    // network it is left untouched.
    installation = a;
    if (a && ask(*a)) return true;
  }
  return false;
}

bool IsPooledObject(CADWrapper& cad, vxNetBauteilPool& pool, const CString& id, vxNetBauteil*& component) {
  // Cleared first, so that a false result never leaves an old pointer behind. The id must be known
  // to the drawing as well as to the pool: a pooled component whose object is no longer valid in
  // the drawing does not count.
  component = nullptr;
  if (id.IsEmpty() || !cad.isValidObject(id)) return false;
  component = pool.findBauteil(id);
  return component != nullptr;
}

}  // namespace

bool LocateHzBauteilByNumber(int32_t number, vxNetBauteil*& component, vxNetTeilstrecke*& section,
                             vxNetFliessweg*& path, vxNetAnlage*& installation, bool overIndependentParts) {
  if (!overIndependentParts) return FindBauteilByNumber(number, component, section, path, installation);
  return LocateHzBauteil(
      [number](vxNetTeilstrecke& s) -> vxNetBauteil* {
        const vxNetBauteilArray& components = s.getBauteile();
        // Runs backwards, so if a number occurs twice in a section the later component is
        // returned.
        for (INT_PTR i = components.GetSize() - 1; i >= 0; --i)
          if (components[i] && components[i]->getNumber() == number) return components[i];
        return nullptr;
      },
      component, section, path, installation);
}

bool LocateHzBauteilById(const CString& id, vxNetBauteil*& component, vxNetTeilstrecke*& section, vxNetFliessweg*& path,
                         vxNetAnlage*& installation, bool overIndependentParts) {
  if (!overIndependentParts) return FindBauteilById(id, component, section, path, installation);
  return LocateHzBauteil(
      [&id](vxNetTeilstrecke& s) -> vxNetBauteil* {
        vxNetBauteil* found = nullptr;
        return s.findBauteil(id, found) ? found : nullptr;
      },
      component, section, path, installation);
}

// This and the five functions after it differ just in the search they put to each installation.
// The result is written by that search through the caller's reference, and the first installation
// to answer true ends the round.
bool FindHzBauteilByNumber(int32_t number, vxNetAnlage*& installation, vxNetBauteil*& component) {
  return AskHzInstallations(installation, [&](vxNetAnlage& a) { return a.findBauteil(number, component); });
}

bool FindHzBauteilById(const CString& id, vxNetAnlage*& installation, vxNetBauteil*& component) {
  return AskHzInstallations(installation, [&](vxNetAnlage& a) { return a.findBauteilById(id, component); });
}

bool FindHzTeilstreckeByBauteilId(const CString& id, vxNetAnlage*& installation, vxNetTeilstrecke*& section) {
  return AskHzInstallations(installation, [&](vxNetAnlage& a) { return a.findTeilstreckeByBauteilId(id, section); });
}

bool FindHzTeilstreckeByNumber(int32_t number, vxNetAnlage*& installation, vxNetTeilstrecke*& section) {
  return AskHzInstallations(installation, [&](vxNetAnlage& a) { return a.findTeilstrecke(number, section); });
}

bool FindHzFliesswegByBauteilId(const CString& id, vxNetAnlage*& installation, vxNetFliessweg*& path,
                                bool independent) {
  return AskHzInstallations(installation,
                            [&](vxNetAnlage& a) { return a.findFliesswegByBauteilId(id, path, independent); });
}

bool FindHzFliesswegByNumber(int32_t number, vxNetAnlage*& installation, vxNetFliessweg*& path, bool independent) {
  return AskHzInstallations(installation, [&](vxNetAnlage& a) { return a.findFliesswegBy(number, path, independent); });
}

vxNetBauteil* FindHzPartnerOnFlowPath(const CString& id) {
  vxNetBauteilPool* pool = ModuleComponentPool();
  CHzRodevuze* net = GetHzNetwork();
  CADWrapper* cad = CadInterface::Get();
  if (!pool || !net || !cad) return nullptr;
  vxNetBauteil* component = nullptr;
  vxNetBauteil* partner = nullptr;
  if (!IsPooledObject(*cad, *pool, id, component)) return nullptr;
  // The link is followed in one direction, from the component to its partner; the partner's own
  // link is not compared.
  if (!IsPooledObject(*cad, *pool, component->getLinkedHandle(), partner)) return nullptr;
  for (vxNetAnlage* a : net->getAnlagen()) {
    vxNetFliessweg* path = nullptr;
    // An installation offers one flow path for the partner, and that same path must also hold the
    // component. Otherwise the next installation is asked.
    if (a && a->findFliesswegByBauteil(partner, path, true) && path && path->containsBauteil(component)) return partner;
  }
  return nullptr;
}
