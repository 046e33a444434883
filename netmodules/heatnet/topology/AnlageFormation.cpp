// Forming an installation: the walk that collects its components, the build of its graph,
// sections and flow paths in their fixed order, the generator connections, the hydraulically
// independent sections, the children, flow counts and branch levels of its sections; the capture
// log of the walk.
#include <algorithm>
#include <vector>

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/CurrentReports.h>
#include <netframework/NamedLogs.h>
#include <netframework/NetModule.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxReportUtil.h>

#include "heatnet/TypeCodes.h"
#include "netmodel/CHzAnlagenGraph.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzCircuits.h"
#include "netmodel/HzFormation.h"
#include "netmodel/HzTopologyParts.h"
#include "netmodel/vxNetAnlage.h"

namespace {

// Open, write and close all reach the capture log by this one key, so it must stay the same in the
// three places.
const wchar_t* const kCaptureLogName = L"1";

// With capture logging off this returns before the log list is touched, though the caller has
// evaluated the arguments by then. Strings must come in as wide character pointers to fit %s,
// which is what Text() is for.
template <class... Args>
void CaptureLog(const wchar_t* format, Args... args) {
  if (!IsHzCaptureLogging()) return;
  WriteToLogByName(GetLogList(), kCaptureLogName, format, args...);
}

// The pointer borrows the buffer of the string. Passing a temporary is fine within one call
// expression, because the temporary lives until that expression ends; do not keep the pointer
// beyond it.
const wchar_t* Text(const CString& s) { return static_cast<const wchar_t*>(s); }

// Compares by address in a linear scan. The callers use it to keep arrays free of duplicates and
// to test whether a pointer belongs to a list.
template <class T>
bool Holds(const CArray<T*, T*>& list, const T* p) {
  for (const T* held : list)
    if (held == p) return true;
  return false;
}

}  // namespace

CString GetHzDataFolder() { return GetModuleDataFolder(GetModuleObject()); }

// Opening by name gives no answer here, so the log is looked up again and asked whether it is
// open. The drawing name stays empty when there is no CAD wrapper.
bool OpenHzCaptureLog(const CString& folder) {
  if (!IsHzCaptureLogging()) return false;
  OpenLogByName(kCaptureLogName, folder + L"anlagen_erfassung.log");
  CLog* open = GetLogList().Find(kCaptureLogName);
  if (!open || !open->IsOpen()) return false;
  CString drawing;
  if (CADWrapper* cad = CadInterface::Get()) drawing = cad->getDrawingName(false);
  CaptureLog(L"\n\n///////////////////Protokoll Anlagenerfassung///////////////////////////");
  CaptureLog(L"\nDateiname: %s", Text(drawing));
  CaptureLog(L"\n");
  return true;
}

void CloseHzCaptureLog() { CloseLogByName(kCaptureLogName); }

// Decides on which side of an installation a heat exchanger stands by counting the connections
// that lead to components numbered 0 to m_number - 1. With m_number 2, neighbours numbered 0, 1, 2
// and -1 give two earlier ones, so it feeds. With m_number 0 the range is empty and the exchanger
// counts as a consumer.
bool vxNetAnlage::isFeedingHeatExchanger(const vxNetBauteil* exchanger) const {
  int earlier = 0;
  for (int k = 0; k < exchanger->getAnschlussCount(); ++k) {
    vxNetBauteil* joined = nullptr;
    if (!exchanger->getConnectedBauteil(k, joined) || !joined) continue;
    const int32_t n = joined->getAnlagenNummer();
    if (n >= 0 && n <= m_number - 1) ++earlier;
  }
  return earlier == 2;
}

// Fills the source, consumer, decoupler and component lists from one start component. m_number is
// set first because the walk numbers components with it and isFeedingHeatExchanger() compares
// against it. The result is true only if at least one consumer was found.
bool vxNetAnlage::collect(vxNetBauteil* start, int32_t number) {
  m_number = number;
  m_sources.RemoveAll();
  m_consumers.RemoveAll();
  m_decouplers.RemoveAll();
  CaptureLog(L"\n\n///////////////////Anfang: Erfassung Anlage %d///////////////////////////", number);
  CaptureLog(L"\n\nAnlagenlevel: %d", m_level);
  if (!start || (!start->isNetStart() && !start->isHeatExchanger())) {
    CaptureLog(L"\nKein g\u00fcltiges Startbauteil (%s) -> Abbruch", Text(start ? start->getDisplayName() : CString()));
    return false;
  }
  CaptureLog(L"\nStartbauteil: [%s, %s]", Text(start->getId()), Text(start->getDisplayName()));
  // The number has to be set before the walk: a component with a number of 0 or more stops it, so
  // a ring leading back to the start does not enter the start a second time.
  start->setAnlagenNummer(number);
  m_sources.Add(start);
  m_bauteile.Add(start);
  for (int k = 0; k < start->getAnschlussCount(); ++k) {
    vxNetBauteil* joined = nullptr;
    // A neighbour that already has a number was captured before, either through an earlier
    // connection of this start or by another installation. Starting from a heat exchanger, this
    // keeps the walk out of a side that is already captured.
    if (!start->getConnectedBauteil(k, joined) || !joined || joined->getAnlagenNummer() >= 0) continue;
    CaptureLog(L"\n\nVom Startbauteil [%s, %s] ausgehend in Richtung [%s, %s]", Text(start->getDisplayName()),
               Text(start->getId()), Text(joined->getMediumSideText()), Text(joined->getId()));
    collectFrom(joined);
  }
  if (!m_consumers.IsEmpty()) {
    CaptureLog(L"\n\nEnde Erfassung");
    CaptureLog(L"\nAnzahl Erzeuger: %d", static_cast<int>(m_sources.GetSize()));
    CaptureLog(L"\nAnzahl hyd. Weichen: %d", static_cast<int>(m_decouplers.GetSize()));
    CaptureLog(L"\nAnzahl Verbraucher: %d", static_cast<int>(m_consumers.GetSize()));
    CaptureLog(L"\nAnzahl Bauteile Gesamt: %d", static_cast<int>(m_bauteile.GetSize()));
    CaptureLog(L"\n\nBauteile:");
    for (vxNetBauteil* c : m_bauteile) CaptureLog(L"\n[%s, %s]", Text(c->getId()), Text(c->getDisplayName()));
    return true;
  }
  CaptureLog(L"\nAbbruch: keine Verbraucher im System");
  ReportTo(kReportError, kLevelFirst, TranslateModuleText(L"Fehlerhafte Topologie"),
           TranslateModuleText(L"Ausgehend von diesem Bauteil wurde kein Verbraucher gefunden. Bitte pr\u00fcfen."),
           {.installation = this, .component = start});
  return false;
}

// Claims the components reachable from here by writing m_number into them and sorting them into
// the lists. The outcome is in those lists, since the return value is true even for a null or
// already captured component.
bool vxNetAnlage::collectFrom(vxNetBauteil* component) {
  // Depth first in connection order, with a stack of its own: each frame the component and its
  // next connection.
  struct Frame {
    vxNetBauteil* component;
    int next;
  };
  std::vector<Frame> stack;
  // Visits a component; true when the walk goes on through it.
  auto visit = [&](vxNetBauteil* c) {
    if (c->getAnlagenNummer() >= 0) {
      CaptureLog(L"\n[%s, %s, %s] --------> Stop: Dieses Element ist bereits erfasst!", Text(c->getId()),
                 Text(c->getMediumSideText()), Text(c->getDisplayName()));
      return false;
    }
    CaptureLog(L"\n[%s, %s, %s]", Text(c->getId()), Text(c->getMediumSideText()), Text(c->getDisplayName()));
    // The walk ends at a heat exchanger and leaves it without a number. It can therefore be met
    // again through another connection, which is why both lists are checked before adding.
    if (c->isHeatExchanger()) {
      vxNetBauteilArray& list = isFeedingHeatExchanger(c) ? m_sources : m_consumers;
      if (!Holds(list, c)) list.Add(c);
      if (!Holds(m_bauteile, c)) m_bauteile.Add(c);
      return false;
    }
    // The first matching test decides the list. A component that matches none of them, such as a
    // plain pipe, goes into m_bauteile alone.
    if (c->isNetStart())
      m_sources.Add(c);
    else if (c->isNetEnd())
      m_consumers.Add(c);
    else if (c->isHydraulicDecoupler())
      m_decouplers.Add(c);
    m_bauteile.Add(c);
    c->setAnlagenNummer(m_number);
    return true;
  };
  if (!component || !visit(component)) return true;
  stack.push_back({component, 0});
  while (!stack.empty()) {
    // This reference holds for one round only: the push_back at the end of the loop may move the
    // frames. The connection counter is therefore advanced before the push.
    Frame& top = stack.back();
    if (top.next >= top.component->getAnschlussCount()) {
      stack.pop_back();
      continue;
    }
    vxNetBauteil* joined = nullptr;
    const int k = top.next++;
    if (!top.component->getConnectedBauteil(k, joined) || !joined) continue;
    if (visit(joined)) stack.push_back({joined, 0});
  }
  return true;
}

// Takes down the results of a former build, dependants before the sections they refer to.
// m_generatorPaths holds pointers into m_paths, so it is emptied without deleting anything.
void vxNetAnlage::deleteBuild() {
  for (vxHzIndependSection* part : m_independent) delete part;
  m_independent.RemoveAll();
  for (vxNetFliessweg* path : m_paths) delete path;
  m_paths.RemoveAll();
  m_generatorPaths.RemoveAll();
  // Back pointers are cleared while the sections still exist. The Holds test leaves a component
  // alone if its section is not one of this installation.
  for (vxNetBauteil* c : m_bauteile)
    if (c->getTeilstrecke() && Holds(m_sections, c->getTeilstrecke())) c->setTeilstrecke(nullptr);
  for (vxNetTeilstrecke* section : m_sections) delete section;
  m_sections.RemoveAll();
}

// Runs the steps in an order in which the later ones read what the earlier ones wrote, and stops
// at the first failure. Results formed up to a failure stay in place until the next deleteBuild().
// Once the graph log has been opened, success and failure both pass through closeLog().
bool vxNetAnlage::build() {
  deleteBuild();
  if (m_sources.IsEmpty() || m_consumers.IsEmpty()) return false;
  loadAdditionalMaterial();
  // The switch must be refreshed before openLog(), which returns without opening anything while
  // logging is off.
  TakeHzCaptureLoggingFromBeta();
  m_graph.openLog(GetHzDataFolder());
  bool ok = m_graph.build() && m_graph.markBranchLines() && m_graph.checkTopology() && m_graph.buildSections();
  if (ok) {
    m_graph.createFliesswege();
    m_graph.collectTeilstrecken();
    // With a single source this succeeds and leaves m_generatorPaths empty, and
    // checkGeneratorConnections() then passes at once.
    ok = FindGeneratorFlowPaths(m_sources, m_paths, m_generatorPaths);
  }
  if (ok) ok = checkGeneratorConnections();
  if (ok) {
    // The kinds are needed later by setBranchLevels() and countFlowsPerSection(), which tell
    // generator lines from the rest by them.
    m_graph.setSectionKinds();
    ok = formIndependentSections();
  }
  if (ok) {
    // Linking comes before the levels, because a section raises the level of its successors only
    // if it has more than one child.
    linkChildSections();
    setBranchLevels();
    countFlowsPerSection();
  }
  m_graph.closeLog();
  return ok;
}

// Returns the first section, in the order of the first generator path, that lies on the other
// generator paths too. For the paths A, C, D and B, C, D, section A fails and C is the answer. An
// empty path list ends in the same error report as a missing common section.
bool vxNetAnlage::findCommonGeneratorSection(vxNetTeilstrecke*& section) {
  section = nullptr;
  if (!m_generatorPaths.IsEmpty())
    for (vxNetTeilstrecke* s : m_generatorPaths[0]->getTeilstrecken()) {
      bool everywhere = true;
      for (INT_PTR i = 1; i < m_generatorPaths.GetSize() && everywhere; ++i)
        everywhere = m_generatorPaths[i]->containsTeilstrecke(s);
      if (everywhere) {
        section = s;
        return true;
      }
    }
  ReportTo(kReportError, kLevelFirst, TranslateModuleText(L"Fehlerhafte Topologie"),
           TranslateModuleText(L"Es konnte keine gemeinsame Teilstrecke f\u00fcr die Erzeuger gefunden werden."),
           {.installation = this});
  return false;
}

// Checks the part of each generator path that lies before the common section for components that
// may not stand there. It goes on after a finding, so that one run can report several.
bool vxNetAnlage::checkGeneratorConnections() {
  if (m_generatorPaths.IsEmpty()) return true;
  vxNetTeilstrecke* common = nullptr;
  if (!findCommonGeneratorSection(common)) return false;
  struct Forbidden {
    int32_t type;
    const wchar_t* text;
  };
  static const Forbidden kForbidden[] = {
      {HZ_ENTHALPIEUEBERTRAGER,
       L"In der Anbindeleitung eines Erzeugers darf keine hydraulische Weiche platziert werden."},
      {HZ_DREIWEGEARMATUR, L"In der Anbindeleitung eines Erzeugers darf kein Dreiwegeventil platziert werden."},
      {HZ_FLATSTATION, L"In der Anbindeleitung eines Erzeugers darf kein Wohnungsstation platziert werden."},
      {HZ_DIFFDRUCKREGLER, L"In der Anbindeleitung eines Erzeugers darf kein Differenzdruckregler platziert werden."},
      // The flow regulator gets a text of its own.
      {HZ_DURCHFLUSSREGLER, L"In der Anbindeleitung eines Erzeugers darf kein Durchflussregler platziert werden."},
  };
  bool ok = true;
  for (vxNetFliessweg* path : m_generatorPaths)
    for (vxNetTeilstrecke* s : path->getTeilstrecken()) {
      // Sections from the common one onwards serve more than one generator and are exempt. For the
      // path A, C, D with C in common, only A is examined.
      if (s == common) break;
      for (const Forbidden& f : kForbidden) {
        vxNetBauteil* c = s->findBauteilByType(f.type);
        // This type code alone does not make a decoupler, so a component of that type is reported
        // only if it also says it is one.
        if (!c || (f.type == HZ_ENTHALPIEUEBERTRAGER && !c->isHydraulicDecoupler())) continue;
        ReportTo(kReportError, kLevelSecond, TranslateModuleText(L"Fehlerhafte Topologie"), TranslateModuleText(f.text),
                 {.installation = this, .component = c});
        ok = false;
      }
    }
  return ok;
}

// Splits the installation at its hydraulic decouplers. A section gets as its index the number of
// decouplers passed on the way to it, and formIndependentSection() then gathers sections of equal
// index. Without decouplers all sections have index 0 and form one part; -1 stands for not
// numbered yet.
bool vxNetAnlage::formIndependentSections() {
  const bool decouplers = !m_decouplers.IsEmpty();
  for (vxNetTeilstrecke* s : m_sections) {
    s->setMarked(false);
    s->setHydraulicSectionIndex(decouplers ? -1 : 0);
  }
  bool ok = true;
  if (decouplers) {
    for (FlowPath* p : m_graph.getFlowPaths())
      for (const std::vector<EdgeB*>* list : {&p->supply, &p->ret}) {
        int32_t counter = 0;
        for (EdgeB* e : *list) {
          for (vxNetTeilstrecke* s : e->sections) {
            // Paths share their first sections. A section that already has an index hands it to
            // the counter instead of being renumbered. If the first edge ends at a decoupler, its
            // sections get 0 and those of the next edge 1; a later path reads the 0 back and goes
            // on from there.
            if (s->getHydraulicSectionIndex() == -1)
              s->setHydraulicSectionIndex(counter);
            else
              counter = s->getHydraulicSectionIndex();
          }
          vxNetBauteil* end = e->getToBauteil(m_graph);
          if (end && end->isHydraulicDecoupler()) ++counter;
        }
      }
    INT_PTR most = 0;
    for (vxNetFliessweg* path : m_paths) most = std::max(most, path->getDecouplers().GetSize());
    // The deepest parts are formed first. d counts decouplers from 1, so decouplers[d - 1] is the
    // d-th on a path, and the sections behind it have index d.
    for (INT_PTR d = most; d >= 1; --d) {
      vxNetBauteilArray found;
      for (vxNetFliessweg* path : m_paths)
        if (path->getDecouplers().GetSize() >= d && !Holds(found, path->getDecouplers()[d - 1]))
          found.Add(path->getDecouplers()[d - 1]);
      for (vxNetBauteil* decoupler : found) {
        // One part is formed per decoupler and not per depth: two decouplers side by side, both
        // first on their paths, give two separate parts with index 1.
        vxNetFliesswegArray behind;
        for (vxNetFliessweg* path : m_paths)
          if (path->getDecouplers().GetSize() >= d && path->getDecouplers()[d - 1] == decoupler) behind.Add(path);
        if (!formIndependentSection(behind, static_cast<int32_t>(d))) {
          ReportTo(kReportError, kLevelFirst, TranslateModuleText(L"Fehlerhafte Ermittlung"),
                   TranslateModuleText(L"Unbekannter Fehler: Ein hydraulischer Abschnitt hinter einer\n "
                                       L"Hydraulischen Weiche konnte nicht erfasst werden."),
                   {.installation = this, .component = decoupler});
          ok = false;
        }
      }
    }
  }
  // Index 0 is the part at the sources, up to the first decoupler, or the whole installation if
  // there is none.
  if (!formIndependentSection(m_paths, 0)) {
    ReportTo(kReportError, kLevelFirst, TranslateModuleText(L"Fehlerhafte Ermittlung"),
             TranslateModuleText(L"Unbekannter Fehler: Ein hydraulischer Abschnitt konnte nicht erfasst werden."),
             {.installation = this, .component = m_sources.IsEmpty() ? nullptr : m_sources[0]});
    ok = false;
  }
  if (!ok) return false;
  // Runs backwards because the part with index 0 was added last and is thus handled first.
  for (INT_PTR i = m_independent.GetSize(); i-- > 0;) m_independent[i]->findGeneratorFlowPaths();
  return !m_independent.IsEmpty();
}

// Cuts the given paths down to their sections of one index and joins the pieces in a new
// independent section. The marks set here last across calls, so formIndependentSections() clears
// them before the first one.
bool vxNetAnlage::formIndependentSection(const vxNetFliesswegArray& paths, int32_t index) {
  vxNetTeilstreckeArray taken;
  std::vector<vxNetFliessweg*> made;
  for (vxNetFliessweg* path : paths) {
    vxNetTeilstreckeArray own;
    bool newlyTaken = false;
    for (vxNetTeilstrecke* s : path->getTeilstrecken()) {
      if (s->getHydraulicSectionIndex() != index) continue;
      own.Add(s);
      if (!s->isMarked()) {
        s->setMarked(true);
        taken.Add(s);
        newlyTaken = true;
      }
    }
    // A path that brings no new section is dropped. Three consumers behind one decoupler share the
    // same sections before it, so at index 0 the first path makes a piece and the other two do
    // not.
    if (own.IsEmpty() || !newlyTaken) continue;
    auto* part = new vxNetFliessweg;
    part->setAnlage(this);
    part->setNumber(path->getNumber());
    for (vxNetTeilstrecke* s : own) part->addTeilstrecke(s);
    const vxNetBauteilArray& decouplers = path->getDecouplers();
    // A piece runs from one decoupler to the next. With the decouplers W1 and W2 on a path, index
    // 0 runs from the path's source to W1, index 1 from W1 to W2, and index 2 from W2 to the
    // path's own end components.
    part->setSource(index == 0 ? path->getSource() : (index <= decouplers.GetSize() ? decouplers[index - 1] : nullptr));
    if (decouplers.GetSize() <= index)
      part->getEndBauteile().Append(path->getEndBauteile());
    else
      part->getEndBauteile().Add(decouplers[index]);
    made.push_back(part);
  }
  if (made.empty() || taken.IsEmpty()) {
    // No section has taken over the new paths yet, so they are freed here.
    for (vxNetFliessweg* p : made) delete p;
    return false;
  }
  auto* section = new vxHzIndependSection(this);
  section->setIndex(index);
  m_independent.Add(section);
  for (vxNetTeilstrecke* s : taken) section->getTeilstrecken().Add(s);
  for (vxNetFliessweg* p : made) {
    section->addFliessweg(p);
    if (p->getSource() && !Holds(section->getSources(), p->getSource())) section->getSources().Add(p->getSource());
    const vxNetBauteilArray& ends = p->getEndBauteile();
    // The end components of a piece are treated as one group, recognised by its first member.
    if (!ends.IsEmpty() && !Holds(section->getBauteile(), ends[0])) section->getBauteile().Append(ends);
  }
  return true;
}

// Makes the next section away from the generator a child of the one before it. The supply list
// already runs outwards, while the return list runs towards the generator and is read from its
// end: R1, R2, R3 makes R2 a child of R3 and R1 a child of R2. Paths share sections, so a child is
// added once; more than one child then means a real fork.
void vxNetAnlage::linkChildSections() {
  auto addChild = [](vxNetTeilstrecke* parent, vxNetTeilstrecke* child) {
    if (!Holds(parent->getRelatedSections(), child)) parent->getRelatedSections().Add(child);
  };
  for (vxNetFliessweg* path : m_paths) {
    if (!path->isConsumerPath()) continue;
    vxNetTeilstreckeArray supply, ret;
    SplitFlowPath(path, supply, ret);
    for (INT_PTR i = 0; i + 1 < supply.GetSize(); ++i) addChild(supply[i], supply[i + 1]);
    for (INT_PTR i = ret.GetSize() - 1; i > 0; --i) addChild(ret[i], ret[i - 1]);
  }
}

// Counts how many consumer paths run through a section. Only paths from the first source are
// counted, because paths from a second source to the same consumers would count them again.
void vxNetAnlage::countFlowsPerSection() {
  for (vxNetTeilstrecke* s : m_sections) s->setFlowCount(0);
  vxNetBauteil* first = m_sources.IsEmpty() ? nullptr : m_sources[0];
  for (vxNetFliessweg* path : m_paths)
    if (path->isConsumerPath() && path->getSource() == first)
      for (vxNetTeilstrecke* s : path->getTeilstrecken()) s->setFlowCount(s->getFlowCount() + 1);
  if (m_generatorPaths.GetSize() < 2) return;
  for (vxNetFliessweg* path : m_generatorPaths) {
    if (path->getSource() == first) continue;
    vxNetTeilstreckeArray supply, ret;
    SplitFlowPath(path, supply, ret);
    // The connection line of a further generator is not on the counted paths, so it takes the
    // count of the first section beyond it. If that one carries 5 flows, the generator sections
    // before it get 5 as well. On the return side the generator end comes last, hence the reversed
    // loop.
    for (INT_PTR i = 0; i < supply.GetSize(); ++i)
      if (supply[i]->getKind() != kHzLineGenerator) {
        for (INT_PTR k = 0; k < i; ++k) supply[k]->setFlowCount(supply[i]->getFlowCount());
        break;
      }
    for (INT_PTR i = ret.GetSize(); i-- > 0;)
      if (ret[i]->getKind() != kHzLineGenerator) {
        for (INT_PTR k = i + 1; k < ret.GetSize(); ++k) ret[k]->setFlowCount(ret[i]->getFlowCount());
        break;
      }
  }
}

// Numbers the sections by how many forks lie before them. With several sources the generator lines
// are levelled first, and the consumer paths of the first source then fill in what still has a
// negative level.
void vxNetAnlage::setBranchLevels() {
  if (m_sources.GetSize() > 1) {
    // Before the first generator-path section is met, L is 0.
    int32_t L = 0;
    for (vxNetFliessweg* path : m_generatorPaths) {
      vxNetTeilstreckeArray supply, ret;
      SplitFlowPath(path, supply, ret);
      auto step = [&](vxNetTeilstrecke* s) {
        if (s->getKind() == kHzLineGenerator) {
          s->setBranchLevel(s->getBranchLevel() + 1);
          L = s->getBranchLevel();
          return true;
        }
        // The first section that is not a generator line ends the walk. It is set at least one
        // above the last generator level, and max() keeps a higher level that another path gave
        // it.
        s->setBranchLevel(std::max(s->getBranchLevel(), L + 1));
        return false;
      };
      for (vxNetTeilstrecke* s : supply)
        if (!step(s)) break;
      for (INT_PTR i = ret.GetSize(); i-- > 0;)
        if (!step(ret[i])) break;
    }
  }
  vxNetBauteil* first = m_sources.IsEmpty() ? nullptr : m_sources[0];
  // Keeps a level that is already set and works out the one for the next section. If A forks into
  // B and C, A gets 0 and both of them 1; a D that follows B without a fork stays at 1.
  auto label = [](vxNetTeilstrecke* s, int32_t& value) {
    if (s->getBranchLevel() < 0) s->setBranchLevel(value);
    value = s->getRelatedSections().GetSize() > 1 ? s->getBranchLevel() + 1 : s->getBranchLevel();
  };
  for (vxNetFliessweg* path : m_paths) {
    if (!path->isConsumerPath() || path->getSource() != first) continue;
    vxNetTeilstreckeArray supply, ret;
    SplitFlowPath(path, supply, ret);
    int32_t value = 0;
    for (vxNetTeilstrecke* s : supply) label(s, value);
    value = 0;
    for (INT_PTR i = ret.GetSize(); i-- > 0;) label(ret[i], value);
  }
}

// Picks one path per source, all leading to the same consumer, so that the generator paths can be
// compared section by section. The consumer comes from the first consumer path of the last source.
// The results follow the order of the sources and point to objects in paths, which keeps
// ownership.
bool FindGeneratorFlowPaths(const vxNetBauteilArray& sources, const vxNetFliesswegArray& paths,
                            vxNetFliesswegArray& generatorPaths) {
  generatorPaths.RemoveAll();
  if (sources.GetSize() <= 1) return true;
  vxNetBauteil* last = sources[sources.GetSize() - 1];
  vxNetFliessweg* probe = nullptr;
  for (vxNetFliessweg* p : paths)
    if (p->isConsumerPath() && p->getSource() == last) {
      probe = p;
      break;
    }
  if (!probe || probe->getEndBauteile().IsEmpty()) {
    ReportTo(kReportError, kLevelFirst, TranslateModuleText(L"Fehler \"Mehrere Erzeuger\""),
             TranslateModuleText(L"Unerwarteter Fehler!"), {});
    return false;
  }
  vxNetBauteil* consumer = probe->getEndBauteile()[0];
  // The break leaves at most one path per source, so comparing the two sizes shows whether a
  // source was missed: three sources with two paths found end in the report below.
  for (vxNetBauteil* source : sources)
    for (vxNetFliessweg* p : paths)
      if (p->getSource() == source && !p->getEndBauteile().IsEmpty() && p->getEndBauteile()[0] == consumer) {
        generatorPaths.Add(p);
        break;
      }
  if (generatorPaths.GetSize() == sources.GetSize()) return true;
  ReportTo(kReportError, kLevelFirst, TranslateModuleText(L"Fehlerhafte Flie\u00dfwege"),
           TranslateModuleText(L"Es wurden nicht alle Flie\u00dfwege zu den Erzeugern gefunden."),
           {.component = consumer});
  return false;
}

// Does the same within one independent section, where a source may also be a decoupler. With a
// single source the generator path list stays empty.
bool vxHzIndependSection::findGeneratorFlowPaths() {
  return FindGeneratorFlowPaths(m_sources, m_paths, m_generatorPaths);
}
