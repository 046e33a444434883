// The build of the heating network from the captured pool: the roles of the components and
// their connection checks, the installations level by level behind heat exchangers, the checks
// of radiators and consumers, the multiplicity of linked sub-networks and the link lines.
#include <memory>
#include <unordered_set>

#include <afx/ui/winuser.h>
#include <corebase/WaitMessage.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetApplication.h>
#include <netframework/NetModule.h>
#include <netframework/ProjectTransaction.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/smallbuffer.h>
#include <netframework/vxNetLayerGruppe.h>
#include <netframework/vxReportUtil.h>

#include "heatnet/HzRunHooks.h"
#include "heatnet/HeatModule.h"
#include "heatnet/HzCapture.h"
#include "heatnet/HzCommands.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/HzNetLabel.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzAnlagenGraph.h"
#include "netmodel/CHzMediumManager.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzCircuits.h"
#include "netmodel/CHzAuslegung.h"
#include "netmodel/HzFlatstation.h"
#include "netmodel/HzFormation.h"
#include "netmodel/HzTopologyParts.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetIterator.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

CADWrapper* Cad() { return CadInterface::Get(); }
CString T(const wchar_t* text) { return TranslateModuleText(text); }

// Without a configuration the call does nothing, so callers need no check of their own.
void SetNetState(int state) {
  if (CHzKonfiguration* c = GetHzKonfiguration()) c->netState = state;
}

// "%s" of the text is the component's display name (every place of it).
CString Named(const wchar_t* text, const vxNetBauteil* component) {
  // The text is translated while the placeholder is still in it, since the lookup goes by the
  // untranslated wording. Replace is used rather than Format, so one name can fill several places.
  // A null component leaves them empty.
  CString out = T(text);
  out.Replace(L"%s", component ? component->getDisplayName() : CString());
  return out;
}

void Report(CHzRodevuze& net, ReportKind kind, ReportLevel level, const CString& title, const CString& text,
            vxNetBauteil* component) {
  // A report without a component gets the unset point instead of a position in the drawing.
  ReportTo(net.getReports(), kind, level, title, text,
           {.component = component, .point = component ? component->getMidPoint() : kUnsetReportPoint});
}

void ConnectionError(CHzRodevuze& net, vxNetBauteil* component, const wchar_t* text) {
  Report(net, kReportError, kLevelFirst, Named(L"Netzgeometrie - Anschlussfehler an Bauteil \"%s\"", component),
         Named(text, component), component);
}

// Tells which neighbours CountSidePipes may look through. Starts, ends and heat exchangers are
// left out, because the pipes behind them do not belong to the connection being counted.
bool Counted(const vxNetBauteil* c) { return !c->isNetStart() && !c->isNetEnd() && !c->isHeatExchanger(); }

// The supply and return pipes joined to the component: pipes directly, other components looked
// through one step to the pipes joined to them.
void CountSidePipes(const vxNetBauteil* component, int& supply, int& returns) {
  supply = returns = 0;
  // Side 1 counts as supply and side 0 as return; a pipe with any other side adds to neither sum,
  // which is how the connection checks notice it.
  const auto take = [&](const vxNetBauteil* pipe) {
    if (pipe->getMediumSide() == 1) ++supply;
    if (pipe->getMediumSide() == 0) ++returns;
  };
  for (int i = 0; i < component->getAnschlussCount(); ++i) {
    const vxNetBauteil* n = component->getAnschlussAt(i)->connected;
    if (!n) continue;
    if (n->isRohr()) {
      take(n);
      continue;
    }
    if (!Counted(n)) continue;
    // All pipes behind the neighbour are counted, but the look goes no deeper. A start joined to a
    // valve with a supply pipe behind it, and directly to a return pipe, gives 1 and 1; with two
    // fittings in a row before the pipe that side gives 0.
    for (int k = 0; k < n->getAnschlussCount(); ++k) {
      const vxNetBauteil* behind = n->getAnschlussAt(k)->connected;
      if (behind && behind != component && behind->isRohr()) take(behind);
    }
  }
}

vxNetBauteilPool* Pool() { return ModuleComponentPool(); }

}  // namespace

// Counts the neighbours by their installation number: those of the given one, and those below 0,
// which no installation has taken yet. collectAnlagen uses the two counts to tell the primary side
// of a heat exchanger from a secondary side still to be captured.
void CountConnectionsToAnlage(const vxNetBauteil* component, int32_t number, int& inInstallation, int& unassigned) {
  inInstallation = unassigned = 0;
  if (!component) return;
  for (int i = 0; i < component->getAnschlussCount(); ++i) {
    const vxNetBauteil* n = component->getAnschlussAt(i)->connected;
    if (!n) continue;
    if (n->getAnlagenNummer() == number) ++inInstallation;
    if (n->getAnlagenNummer() < 0) ++unassigned;
  }
}

// Sorts the pool into the four role lists and checks the connections before anything is captured.
// The lists are emptied first, so a repeated run does not add to old ones. The first connection
// error ends the check, so a false result may leave the lists incomplete.
bool CHzRodevuze::classifyBauteile() {
  m_starts.RemoveAll();
  m_consumers.RemoveAll();
  m_heatExchangers.RemoveAll();
  m_decouplers.RemoveAll();
  vxNetBauteilPool* pool = Pool();
  if (!pool) return false;
  CADWrapper* cad = Cad();
  const vxNetBauteilArray& all = pool->getBauteile();
  for (INT_PTR i = 0; i < all.GetSize(); ++i) {
    vxNetBauteil* c = all[i];
    // -1 marks the component as not taken. collectAnlagen depends on this reset to skip starts
    // already reached and to find what is left over.
    c->setAnlagenNummer(-1);
    if (c->isNetStart()) {
      const CString link = c->getLinkedHandle();
      if (c->getTypeCode() == HZ_STRANGEINGANG && !link.IsEmpty()) {
        if (cad && cad->isValidObject(link)) continue;  // fed through its linked outlet
        // The link leads to no valid object, so it is cleared and saved, and the inlet becomes a
        // start of its own below.
        c->setLinkedHandle(CString());
        c->saveXData(ComponentRecordKinds());
      }
      m_starts.Add(c);
    } else if (c->isHeatExchanger()) {
      m_heatExchangers.Add(c);
    } else if (c->isHydraulicDecoupler()) {
      m_decouplers.Add(c);
    } else if (c->isNetEnd()) {
      m_consumers.Add(c);
    }
    const int32_t type = c->getTypeCode();
    if (type != HZ_TSTUECK && type != HZ_TSTUECKKREUZ) continue;
    int supply = 0, returns = 0;
    CountSidePipes(c, supply, returns);
    const int n = c->getAnschlussCount();
    // An open connection is part of n but adds to neither sum. A piece with three connections
    // passes with 2 supply and 1 return pipes, and fails with 2 and 0.
    if (type == HZ_TSTUECK && supply + returns != n) {
      ConnectionError(*this, c, L"%s darf nur an Vorlauf- oder Rücklaufleitungen (Rohre) angeschlossen werden.");
      return false;
    }
    // The crossing piece must lie wholly on one side: with four connections, 4 and 0 passes, 3 and
    // 1 does not.
    if (type == HZ_TSTUECKKREUZ && n != supply && n != returns) {
      ConnectionError(*this, c,
                      L"%s muss entweder an Vorlaufleitungen ODER an Rücklaufleitungen (Rohre) angeschlossen werden.");
      return false;
    }
  }
  // The two tests for empty lists need the complete walk over the pool, so they can only come
  // after it.
  if (m_starts.IsEmpty()) {
    Report(*this, kReportError, kLevelFirst, T(L"Netzgeometrie - Kein Startbauteil gefunden"),
           T(L"Im erfassten Netz befindet sich kein gültiges Startbauteil.\nLösen Sie ggf. eine bestehende Verbindung "
             L"des Teilnetzstarts mit einem Ausgang."),
           nullptr);
    return false;
  }
  if (m_consumers.IsEmpty()) {
    Report(*this, kReportError, kLevelFirst, T(L"Netzgeometrie - Kein Endbauteil/Verbraucher gefunden"),
           T(L"Im erfassten Netz befindet sich kein gültiges Endbauteil/Verbraucher."), nullptr);
    return false;
  }
  for (vxNetBauteil* c : m_starts) {
    int supply = 0, returns = 0;
    CountSidePipes(c, supply, returns);
    if (supply != 1 || returns != 1) {
      ConnectionError(*this, c, L"%s benötigt einen Vor- und Rücklaufanschluss.");
      return false;
    }
  }
  for (vxNetBauteil* c : m_heatExchangers) {
    int supply = 0, returns = 0;
    CountSidePipes(c, supply, returns);
    // Each side of the exchanger needs its own supply and return, hence exactly two of each. The
    // decouplers below take two as a minimum, since more circuits may be joined to them.
    if (supply != 2 || returns != 2) {
      ConnectionError(*this, c, L"%s benötigt zwei Vor- und Rücklaufanschlüsse!");
      return false;
    }
  }
  for (vxNetBauteil* c : m_decouplers) {
    int supply = 0, returns = 0;
    CountSidePipes(c, supply, returns);
    if (supply < 2 || returns < 2) {
      ConnectionError(*this, c, L"%s benötigt mindestens zwei Vor- und Rücklaufanschlüsse!");
      return false;
    }
  }
  for (vxNetBauteil* c : m_consumers) {
    // Of the consumers, only radiators and outlets are checked here; the other types pass without
    // a count.
    if (c->getTypeCode() != HZ_HEIZKOERPER && c->getTypeCode() != HZ_STRANGAUSGANG) continue;
    int supply = 0, returns = 0;
    CountSidePipes(c, supply, returns);
    if (supply + returns != 2) {
      // The advice to insert a pipe follows from CountSidePipes, which sees just one component
      // deep: two fittings in a row hide the pipe behind them, and the count falls short although
      // the drawing is connected.
      const CString text = Named(L"%s benötigt einen Vor- und Rücklaufanschluss!", c) + L"\n" +
                           Named(
                               L"Abhilfe: Fügen Sie ein Rohrstück im Vor-und/oder Rücklauf zwischen %s und dem "
                               L"letzten Bauteil ein.",
                               c);
      Report(*this, kReportError, kLevelFirst, Named(L"Netzgeometrie - Anschlussfehler an Bauteil \"%s\"", c), text, c);
      return false;
    }
  }
  return true;
}

// The graphs are built only when the collection has succeeded, as the second call is skipped after
// a false.
bool CHzRodevuze::captureAnlagen() { return collectAnlagen() && buildAnlagenGraphs(); }

// Collects level by level: first the installations from the start components at level 0, then
// those behind their heat exchangers at level 1, and so on until a pass creates none. From the
// opening of the log on, errors set failed instead of returning, so that every way out passes the
// closing of the log.
bool CHzRodevuze::collectAnlagen() {
  m_levelCounter = 0;
  if (!classifyBauteile()) {
    SetNetState(0);
    return false;
  }
  if (TakeHzCaptureLoggingFromBeta()) OpenHzCaptureLog(GetHzDataFolder());
  bool failed = false;
  int32_t next = 0;
  for (vxNetBauteil* start : m_starts) {
    // A start that an earlier one has already reached belongs to that installation. Two generators
    // feeding the same pipes thus give one installation, not two.
    if (start->getAnlagenNummer() != -1) continue;
    auto* installation = new vxNetAnlage;
    installation->setLevel(m_levelCounter);
    addAnlage(installation);
    // The number rises with each attempt, also across the levels, so no two installations share
    // one. The components are assigned by this number.
    if (!installation->collect(start, next++)) failed = true;
  }
  // Each pass looks only at the installations added by the pass before. With two at level 0 and
  // one secondary behind them, the passes cover indexes 0 to 1 and then 2.
  INT_PTR examined = 0;
  while (!failed) {
    // New installations wait here until the pass is over, so m_anlagen does not grow while it is
    // being walked and one pass stays on one level.
    vxNetAnlageArray created;
    const INT_PTR end = m_anlagen.GetSize();
    for (INT_PTR a = examined; a < end && !failed; ++a) {
      vxNetAnlage* installation = m_anlagen[a];
      for (vxNetBauteil* exchanger : installation->getConsumers()) {
        if (!exchanger->isHeatExchanger()) continue;
        int inside = 0, unassigned = 0;
        CountConnectionsToAnlage(exchanger, installation->getNumber(), inside, unassigned);
        // The exchanger must touch the installation that reached it exactly twice, by supply and
        // return. With one or three contacts its primary side is not clear, and the capture fails.
        if (inside != 2) {
          CString text;
          text.Format(T(L"Das Bauteil \"%s\" wurde vom Erzeuger aus %d mal angeschlossen.\nEs muss zweimal eindeutig "
                        L"über einen Vor- und Rücklauf angeschlossen sein.\nBitte die Vor- und Rücklaufanschlüsse "
                        L"prüfen."),
                      exchanger->getDisplayName().GetString(), inside);
          Report(*this, kReportError, kLevelFirst,
                 Named(L"Netzgeometrie - Anschlussfehler an Bauteil \"%s\"", exchanger), text, exchanger);
          failed = true;
          break;
        }
        // Two free neighbours mean a secondary side not yet captured. With any other count, for
        // instance when an earlier collection has already taken it, no installation is started
        // from here.
        if (unassigned != 2) continue;
        auto* secondary = new vxNetAnlage;
        secondary->setLevel(m_levelCounter + 1);
        // This installation joins the list only after the pass, so it is given its network by hand
        // before it collects.
        secondary->setNetwork(this);
        if (!secondary->collect(exchanger, next++)) failed = true;
        created.Add(secondary);
      }
    }
    examined = end;
    if (created.IsEmpty()) break;
    ++m_levelCounter;
    // This runs for a failed pass too, so the secondary installations created before the error
    // also reach the network's list.
    for (vxNetAnlage* installation : created) addAnlage(installation);
  }
  CloseHzCaptureLog();
  if (!failed) {
    vxNetBauteilPool* pool = Pool();
    for (INT_PTR i = 0; pool && i < pool->getBauteile().GetSize(); ++i) {
      vxNetBauteil* c = pool->getBauteile()[i];
      // Whatever still has -1 was reached from no start. A heat exchanger with at least one
      // connection is excepted; one without any is reported like the rest. These are warnings and
      // leave the result true.
      if (c->getAnlagenNummer() != -1 || (c->isHeatExchanger() && c->getConnectedCount() > 0)) continue;
      Report(*this, kReportWarning, kLevelFirst,
             Named(L"Netzgeometrie - Zuordnung von Bauteil \"%s\" nicht möglich", c),
             Named(L"Bauteil %s konnte keinem Netz zugeordnet werden", c), c);
    }
  }
  if (failed) {
    SetNetState(0);
    return false;
  }
  return true;
}

bool CHzRodevuze::buildAnlagenGraphs() {
  // Stops at the first installation whose graph cannot be built; those after it stay without one.
  for (vxNetAnlage* installation : m_anlagen)
    if (!installation->build()) {
      SetNetState(0);
      return false;
    }
  return true;
}

// Stations of mode 2 run either way and agree with any setting; stations without data count not.
bool CHzRodevuze::checkWohnungsstationBetriebsart() {
  vxNetBauteilPool* pool = Pool();
  CHzKonfiguration* config = GetHzKonfiguration();
  if (!pool || !config) return true;
  // The same station can stand in more than one of the three lists, so each component is counted
  // once by its address.
  std::unordered_set<const vxNetBauteil*> seen;
  int priority = 0, parallel = 0;
  const vxNetBauteilArray* lists[] = {&pool->getBauteile(), &pool->getStrangEingaenge(), &pool->getStrangAusgaenge()};
  for (const vxNetBauteilArray* list : lists)
    for (const vxNetBauteil* c : *list) {
      const auto* station = dynamic_cast<const HzFlatstation*>(c);
      if (!station || !seen.insert(c).second || !station->getStationsDaten()) continue;
      const int32_t mode = station->getOperatingMode();
      if (mode == 0) ++priority;
      if (mode == 1) ++parallel;
    }
  const bool settingParallel = config->dhwSimultaneity.parallel != 0;
  CString text;
  // -1 means that the setting stays as it is, which holds for the mixed case: two stations of mode
  // 0 and one of mode 1 give a note with both counts but no change.
  int setTo = -1;
  // Three stations of mode 1, none of mode 0 and a setting of 0 lead here, and the setting becomes
  // 1. With the setting already at 1 no branch applies, the text stays empty and nothing is
  // reported.
  if (parallel > 0 && priority == 0 && !settingParallel) {
    text =
        T(L"Es sind ausschlie\u00dflich Wohnungsstationen mit der Betriebsart \"Parallelbetrieb\" verbaut.\nDie "
          L"globale Einstellung ist \"Vorrangbetrieb\".\nEs wurde auf \"Parallelbetrieb\" umgestellt.");
    setTo = 1;
  } else if (parallel > 0 && priority > 0) {
    text.Format(T(L"Es sind Wohnungsstationen mit nicht einheitlichen Betriebsarten verbaut.\nVorrangbetrieb: "
                  L"%d\nParallelbetrieb: %d\nBitte \u00fcberpr\u00fcfen Sie die globalen Einstellungen."),
                priority, parallel);
  } else if (priority > 0 && parallel == 0 && settingParallel) {
    text =
        T(L"Es sind ausschlie\u00dflich Wohnungsstationen mit der Betriebsart \"Vorrangbetrieb\" verbaut.\nDie "
          L"globale Einstellung ist \"Parallelbetrieb\".\nEs wurde auf \"Vorrangbetrieb\" umgestellt.");
    setTo = 0;
  }
  if (text.IsEmpty()) return true;
  if (setTo >= 0) {
    // The setting the design and the stations' checks read, and the module's memory of it.
    config->dhwSimultaneity.parallel = setTo;
    config->apartmentStationMode = setTo;
  }
  ReportTo(getReports(), kReportNote, kLevelFourth, T(L"Betriebsart Wohnungsstationen"), text,
           {.installation = m_current});
  return true;
}

// Looks for radiators with a component of type HZ_DROSSELARMATUR in the section just before or
// after their own on a flow path. It needs the finished flow paths, and it returns true whatever
// the user answers, so it does not stop the build.
bool CHzRodevuze::checkDoubleThermostatValves() {
  const bool cooling = GetHzNetKind() == 1;
  vxNetBauteilArray found;
  vxNetFliesswegIterator paths(this);
  for (vxNetFliessweg* p = paths.first(); p; p = paths.next()) {
    const vxNetTeilstreckeArray& sections = p->getTeilstrecken();
    for (INT_PTR s = 0; s < sections.GetSize(); ++s) {
      for (vxNetBauteil* c : sections[s]->getBauteile()) {
        // A component can be listed in a section other than the one it is assigned to; just its
        // own section counts, because the neighbours are judged from there.
        if (c->getTypeCode() != HZ_HEIZKOERPER || c->getTeilstrecke() != sections[s]) continue;
        const bool before = s > 0 && sections[s - 1]->findBauteilByType(HZ_DROSSELARMATUR);
        const bool after = s + 1 < sections.GetSize() && sections[s + 1]->findBauteilByType(HZ_DROSSELARMATUR);
        if (!before && !after) continue;
        // 16 is the value stored below after a yes, so a radiator that carries it for this network
        // kind is not asked about again.
        if (GetValveArrangement(c, cooling) == 16) continue;
        bool known = false;
        // Flow paths can share sections, so the same radiator can come up repeatedly. Without this
        // test the number in the question would be too high.
        for (vxNetBauteil* f : found) known = known || f == c;
        if (!known) found.Add(c);
      }
    }
  }
  if (found.IsEmpty()) return true;
  CString question;
  question.Format(T(L"Es wurden %d Heizkörper mit internen und externen Thermostatventilen gefunden.\nSollen die "
                    L"internen Ventile bei diesen Heizkörpern deaktiviert werden?"),
                  static_cast<int>(found.GetSize()));
  if (ShowModuleMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES) {
    for (vxNetBauteil* c : found) {
      SetValveArrangement(c, cooling, 16);
      vxFilerTypeArray kinds;
      kinds.Add(Vexaro::ftBauteil);
      c->saveXData(kinds);
    }
    return true;
  }
  for (vxNetBauteil* c : found)
    Report(*this, kReportWarning, kLevelSecond, T(L"Heizkörper mit mehreren Thermostatventilen"),
           T(L"Heizkörper hat möglicherweise 2 Thermostatventile. Bitte prüfen!"), c);
  return true;
}

bool CHzRodevuze::checkConsumersInFlowPaths() {
  bool ok = true;
  // All consumers are gone through, so each one without a section gets its report before the
  // result turns false. The sections must have been assigned, hence the call after the graphs are
  // built.
  for (vxNetBauteil* c : m_consumers) {
    if (c->getTeilstrecke()) continue;
    Report(*this, kReportError, kLevelSecond, Named(L"Zuordnung von Verbraucher \"%s\" nicht möglich", c),
           Named(L"Verbraucher \"%s\" ist in keinem Fließweg eingebunden!", c) + L"\n" +
               T(L"Hier sollte ausgehend vom angezeigten Bauteil der Fließweg zum Eingang zurückverfolgt werden."),
           c);
    ok = false;
  }
  return ok;
}

// Counts how many outlets feed each linked sub-network and stores the number at its components.
// Old counts are cleared first; then the connected parts are visited until nothing new is counted;
// finally the counts are divided by the feeding components within each part.
void CHzRodevuze::computeMultiplicity() {
  vxNetTeilstreckenIterator sections(this);
  for (vxNetTeilstrecke* s = sections.first(); s; s = sections.next()) {
    s->setReferenceCount(0);
    for (vxNetBauteil* c : s->getBauteile()) {
      c->setMultiplicity(0);
      c->setVisited(false);
    }
  }
  vxNetBauteilPool* pool = Pool();
  if (!pool) return;
  smallbuffer seen;
  // Each outlet feeds its sub-network once: a part met again in a later pass adds nothing.
  smallbuffer counted;
  for (bool stable = false; !stable;) {
    stable = true;
    for (INT_PTR i = 0; i < pool->getBauteile().GetSize(); ++i) {
      vxNetBauteil* b = pool->getBauteile()[i];
      if (seen.contains(b)) continue;
      smallbuffer part;
      // The whole connected part goes into seen at once, so its other components do not start the
      // same collection again in this pass.
      if (!CollectConnectedBauteile(b, part)) continue;
      for (vxNetBauteil* c : part) seen.add(c);
      // The part's outlets: those in it and the linked ones bypassed into it.
      vxNetBauteilArray outlets;
      for (vxNetBauteil* o : part) outlets.Add(o);
      for (vxNetBauteil* o : pool->getStrangAusgaenge()) {
        // Such an outlet is not in the part itself but hangs on it by its first connection, so it
        // would be missed if only the part were searched.
        vxNetBauteil* feeding = o->getAnschlussCount() > 0 ? o->getAnschlussAt(0)->connected : nullptr;
        if (!part.contains(o) && feeding && part.contains(feeding)) outlets.Add(o);
      }
      smallbuffer used;
      for (vxNetBauteil* o : outlets) {
        if (o->getTypeCode() != HZ_STRANGAUSGANG || o->getSubType() == 30308 || o->hasCopySource()) continue;
        vxNetBauteil* inlet = GetLinkedInlet(o);
        // counted.add tells whether the outlet is new. As an outlet gets through just once, there
        // are finitely many rounds that can change anything, and this is what makes the outer loop
        // end.
        if (!inlet || !counted.add(o)) continue;
        smallbuffer fed;
        CollectConnectedBauteile(inlet, fed);
        for (vxNetBauteil* c : fed) {
          used.add(c);
          c->setMultiplicity(static_cast<uint16_t>(c->getMultiplicity() + 1));
        }
      }
      if (used.empty()) continue;
      for (vxNetTeilstrecke* s = sections.first(); s; s = sections.next()) {
        for (vxNetBauteil* c : s->getBauteile()) {
          if (!used.contains(c)) continue;
          s->setReferenceCount(static_cast<int16_t>(s->getReferenceCount() + 1));
          // Removing one component is enough to have its part collected again in the next pass.
          // The break below keeps a section from being counted more than once for this part,
          // however many of its components are fed.
          seen.remove(c);
          stable = false;
          break;
        }
      }
    }
  }
  for (vxNetTeilstrecke* s = sections.first(); s; s = sections.next()) {
    vxNetBauteil* first = s->getBauteile().IsEmpty() ? nullptr : s->getBauteile()[0];
    // Sections never fed keep their counts. The visited mark keeps a part from being handled again
    // through another of its sections, which would divide the already divided value once more.
    if (s->getReferenceCount() == 0 || !first || first->isVisited()) continue;
    smallbuffer part;
    CollectConnectedBauteile(first, part);
    const int a = first->getMultiplicity();
    int count = 0;
    for (vxNetBauteil* c : part) {
      c->setVisited(true);
      const int32_t type = c->getTypeCode();
      count += type == HZ_PUMPE || type == HZ_STRANGEINGANG || type == HZ_ERZEUGER;
    }
    // Without pump, inlet or generator the part keeps what the outlets counted.
    if (count == 0) continue;
    // A part counted 6 times with 2 pumps, inlets or generators gets 3. The division is on whole
    // numbers, so 5 over 2 gives 2. a was read before the loop, as the loop overwrites the count
    // of the first component too.
    for (vxNetBauteil* c : part) c->setMultiplicity(static_cast<uint16_t>(a / count));
  }
}

void CHzRodevuze::markNetLinks() {
  CADWrapper* cad = Cad();
  if (!cad) return;
  const auto module = static_cast<CADWrapper::enModuletype>(GetNetModuleNumber());
  int marking = 0;
  // If the variable cannot be read it is stored as 0, and with 0 no lines are drawn.
  if (!cad->getIntVariable(module, L"MARKIERUNG", marking, 0)) {
    cad->storeIntVariable(module, L"MARKIERUNG", 0, 0);
    marking = 0;
  }
  if (marking == 0) return;
  const auto line = [cad](const vxNetBauteil* a, const vxNetBauteil* b) {
    vxBasePoint3dArray points;
    points.Add(a->getMidPoint());
    points.Add(b->getMidPoint());
    const unsigned short colour = 4;
    const double width = 1.0;
    cad->drawLine(CString(), points, L"REPORT", colour, width);
  };
  vxNetBauteilPool* pool = Pool();
  if (!pool) return;
  for (INT_PTR i = 0; i < pool->getBauteile().GetSize(); ++i) {
    vxNetBauteil* c = pool->getBauteile()[i];
    const CString handle = c->getLinkedHandle();
    // Both ends must still be valid objects in the drawing, since the line runs between their
    // midpoints.
    if (handle.IsEmpty() || !cad->isValidObject(handle) || !cad->isValidObject(c->getId())) continue;
    vxNetBauteil* partner = pool->findBauteil(handle);
    if (!partner) continue;
    bool held = false;
    // A linked pair gets a line only if one flow path holds both components. The outlets further
    // down are joined to their inlets without this condition.
    vxNetFliesswegIterator paths(this);
    for (vxNetFliessweg* p = paths.first(); p && !held; p = paths.next())
      held = p->containsBauteil(partner) && p->containsBauteil(c);
    if (held) line(c, partner);
  }
  for (vxNetBauteil* outlet : pool->getStrangAusgaenge())
    if (vxNetBauteil* inlet = GetLinkedInlet(outlet)) line(outlet, inlet);
}

namespace {

// The component text layer and the text layers of the network kind.
bool TextLayers(CStringList& layers) {
  CADWrapper* cad = Cad();
  if (!cad) return false;
  const bool cooling = GetHzNetKind() == 1;
  const CString own = cad->getComponentTextLayerName(cooling ? 1 : 0);
  if (!own.IsEmpty()) layers.AddTail(own);
  CStringList more;
  cad->getTextLayerNames(cooling ? 7 : 1, more, true);
  layers.AddTail(&more);
  return true;
}

// updateTextLayers finds the group again by the name under which initTextLayerGruppe added it, so
// both have to use this constant.
const wchar_t* kTextGroup = L"Texte";

}  // namespace

bool CHzRodevuze::addLayerGruppe(const CString& name, const CString& key, const CStringList& layers) {
  auto group = std::make_unique<vxNetLayerGruppe>();
  const bool any = group->init(name, key, layers);
  // The group is handed over even if init returned false; the result only tells the caller what
  // init reported. After release the local pointer no longer owns it.
  addLayerGruppe(group.release());
  return any;
}

void CHzRodevuze::initTextLayerGruppe() {
  CStringList layers;
  if (!TextLayers(layers)) return;
  addLayerGruppe(kTextGroup, GetHzNetKind() == 1 ? L"LAYER_KA_TEXT" : L"LAYER_HEIZUNG_TEXT", layers);
}

void CHzRodevuze::updateTextLayers() {
  vxNetLayerGruppe* group = findLayerGruppe(kTextGroup);
  CStringList layers;
  // Does nothing if the group was never added, for instance because there was no CAD connection at
  // that time.
  if (group && TextLayers(layers)) group->setDefaultLayers(layers);
}

bool CHzRodevuze::writeBauteilAttributes(int32_t typeCode, int32_t subType, bool markShown, int first, int second,
                                         CString* failed) {
  // One transaction spans all installations. A failure rolls it back as a whole, so attributes
  // written before the failing component do not remain.
  CProjectTransaction transaction(kTransactionCommit, false);
  CWaitMessage* wait = GetWaitMessage();
  // Type 0 with subtype -1 selects every component, the pair that writeAllBauteilAttributes
  // passes. Otherwise type and subtype must both match.
  const bool all = typeCode == 0 && subType == -1;
  const CString head =
      T(all ? L"Daten für Bauteile vorbereiten..." : L"Daten für Bauteile vom gewählten Typ vorbereiten...");
  HzRunHooks& hooks = CurrentHzRunHooks();
  bool ok = true;
  for (vxNetAnlage* installation : m_anlagen) {
    if (wait) wait->Show(head + L" - " + installation->getDisplayName(), 0);
    const vxNetBauteilArray& components = installation->getBauteile();
    const INT_PTR count = components.GetSize();
    for (INT_PTR i = 0; ok && i < count; ++i) {
      // count is above 0 whenever the loop body runs, so the division is defined. With 200
      // components, index 50 shows 25 percent.
      if (wait) wait->SetProzent(static_cast<int>(static_cast<double>(i) / static_cast<double>(count) * 100.0));
      vxNetBauteil* c = components[i];
      if (!all && (c->getTypeCode() != typeCode || c->getSubType() != subType)) continue;
      if (hooks.writeLabelAttributes(*c, markShown, first, second) < 0) {
        ok = false;
        // The loops stop at the first failure, so this is the id of the one component that could
        // not be written. It is left alone on success.
        if (failed) *failed = c->getId();
      }
    }
    if (wait) wait->SetProzent(100);
    if (!ok) break;
  }
  if (wait) wait->Hide();
  if (!ok) transaction.end(kTransactionRollBack, 1);
  return ok;
}

bool CHzRodevuze::writeAllBauteilAttributes(bool markShown, int first, int second, CString* failed) {
  return writeBauteilAttributes(0, -1, markShown, first, second, failed);
}

// Goes by way of the section, so a component that belongs to no section is not found even if the
// pool holds it.
bool CHzRodevuze::findBauteil(const CString& id, vxNetBauteil*& component) const {
  vxNetTeilstrecke* section = nullptr;
  if (!findTeilstreckeOfBauteil(id, section) || !section) return false;
  return section->findBauteil(id, component);
}

// Runs the whole capture, and the order matters: the flow paths come from captureAnlagen, and the
// valve check, the multiplicity and the consumer check all read them. A false result goes with net
// state 0, which captureAnlagen sets itself when it fails.
bool CHzRodevuze::build() {
  clear();
  vxNetBauteilPool* pool = Pool();
  if (!pool) {
    ReportTo(getReports(), kReportDebug, kLevelFirst, L"Keine Bauteile vorhanden!", CString(), {});
    SetNetState(0);
    return false;
  }
  pool->unhighlightAll();
  if (!captureAnlagen()) return false;
  checkWohnungsstationBetriebsart();
  checkDoubleThermostatValves();
  computeMultiplicity();
  prepareAllSections();
  sortAnlagen();
  if (!checkConsumersInFlowPaths()) {
    SetNetState(0);
    return false;
  }
  for (vxNetAnlage* installation : m_anlagen) installation->takeStoredSectionValues();
  // The result is not used: components whose dimension does not fit are reported, and the build
  // goes on.
  ReportHzDimensionFitting(*pool);
  pool->assignDimensions();
  markFlowDirections();
  for (vxNetAnlage* installation : m_anlagen) {
    // Set for each installation in turn, so that m_current names the one being prepared. It is put
    // back to the first installation once all are done.
    m_current = installation;
    installation->prepareCalculation();
    CountAnlageComponents(installation);
    bool ok = DetermineHydraulicCircuits(installation);
    // Its finding is a report; the capture goes on either way.
    if (ok) CheckVorrangschaltung(installation);
    // The chain stops at the first failing step: the pumps are prepared before the balancing
    // pairs, and neither runs if the circuits could not be determined.
    ok = ok && PrepareAbgleicheSecondPass(installation) && PrepareAbgleiche(installation);
    if (!ok) {
      SetNetState(0);
      return false;
    }
  }
  renumber();
  markNetLinks();
  m_current = m_anlagen.IsEmpty() ? nullptr : m_anlagen[0];
  SetNetState(m_anlagen.IsEmpty() ? 0 : 1);
  // Without fluid tables the state set just above is taken back to 0. The captured installations
  // themselves are kept, but the build counts as failed.
  if (CHzMediumManager::instance().getGlobalMedium().GetTablen() > 0) return !m_anlagen.IsEmpty();
  SetNetState(0);
  ReportTo(getReports(), kReportError, kLevelFirst, T(L"Keine Fluiddaten geladen"),
           L"Es konnten keine Fluiddaten geladen werden!", {});
  return false;
}

// ---- the preparation steps of the calculation driver that the capture runs

void CountAnlageComponents(vxNetAnlage* installation) {
  if (!installation) return;
  installation->getStatistik().reset();
  // The visited mark is shared with other steps; computeMultiplicity, for one, leaves it set.
  // Without this reset such components would be missing from the count.
  for (vxNetBauteil* c : installation->getBauteile()) c->setVisited(false);
  for (vxHzIndependSection* part : installation->getIndependSections()) {
    part->getStatistik().reset();
    for (vxNetTeilstrecke* s : part->getTeilstrecken())
      for (vxNetBauteil* c : s->getBauteile()) {
        // A component that occurs in several sections is counted once, for the first independent
        // part that holds it, so the sum over the parts agrees with the installation.
        if (c->isVisited()) continue;
        c->setVisited(true);
        part->getStatistik().count(c);
        installation->getStatistik().count(c);
      }
  }
}

bool PrepareAbgleiche(vxNetAnlage* installation) {
  // Null fails, while an installation without independent parts passes. The first part that fails
  // ends the run, and the parts after it stay unprepared.
  if (!installation) return false;
  for (vxHzIndependSection* part : installation->getIndependSections())
    if (!part->prepareAbgleiche()) return false;
  return true;
}

bool PrepareAbgleicheSecondPass(vxNetAnlage* installation) {
  if (!installation) return false;
  // What this pass does is prepare the pumps of each independent part; build calls it ahead of
  // PrepareAbgleiche.
  for (vxHzIndependSection* part : installation->getIndependSections())
    if (!part->preparePumps()) return false;
  return true;
}
