// Capture of the network geometry, first half: the section walk, the medium
// check at branches, the section order, successor links and the mesh check.
#include <afx/tchar.h>
#include <corebase/BetaCode.h>
#include <corebase/WaitMessage.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ProjectTransaction.h>
#include <netframework/TextHelpers.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxReportUtil.h>

#include <cmath>
#include <cstdlib>
#include <unordered_map>
#include <utility>
#include <vector>

#include "CaptureSteps.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include <netframework/NetApplication.h>
#include "potablenet/PotableModule.h"

namespace {

// A BT_DOSE counts as a branch only from three connections on. One with two is passed through like
// a fitting, so the pipes on both sides stay in one section.
bool IsBranch(const vxNetBauteil* c) {
  const int32_t type = c->getTypeCode();
  return type == BT_TSTUECK || type == BT_VERTEILER || type == BT_VENTURIDUESE ||
         (type == BT_DOSE && c->getAnschlussCount() > 2);
}

// n starts as null, so a connection for which the call sets nothing reads as "no neighbour".
// Callers must test the result.
vxNetBauteil* Neighbour(const vxNetBauteil* c, int index) {
  vxNetBauteil* n = nullptr;
  c->getConnectedBauteil(index, n);
  return n;
}

bool HasGroup(vxNetBauteil* c) { return c->hasProjektNumber(); }

// Missing properties and text that does not begin with a number both give 0, so the walk sees no
// group change between two such components. _wtoi stops at the first non-digit: "12a" counts as
// 12.
int GroupNumber(vxNetBauteil* c) {
  vxNetBauteil::ProjektProperties* p = c->getProjektProperties(false);
  return p ? _wtoi(p->number) : 0;
}

// The walk's state: the current section list and the lists it uses up.
class Walker {
 public:
  // Both lists and the branch check are held by reference. They must outlive the walker, and the
  // walk uses up the caller's lists.
  Walker(smallbuffer& mainList, smallbuffer& queue, bool groups, const std::function<bool(vxNetBauteil*)>& checkBranch,
         vxNetTeilstreckeArray& sections)
      : m_main(mainList), m_queue(queue), m_groups(groups), m_checkBranch(checkBranch), m_sections(sections) {}

  // Each queued component that is still in the main list opens a section. The queue may hold
  // components that another section has taken since they were queued, hence the contains() test.
  // When the queue runs dry, components not reached from it stay in the main list.
  bool run() {
    while (!m_main.empty() && !m_queue.empty()) {
      vxNetBauteil* start = m_queue.popFront();
      if (!m_main.contains(start)) continue;
      take(start);
      if (!walkFrom(start)) return false;
    }
    store();
    return true;
  }

 private:
  // Leaving the main list is what marks a component as walked: neither nextInMain() nor
  // queueNeighbours() offers it again, so loops in the network cannot keep the walk going.
  void take(vxNetBauteil* c) {
    m_current.insert(c);
    m_main.remove(c);
  }
  // An empty list makes no section, so callers may store without checking first.
  void store() {
    if (m_current.empty()) return;
    auto* section = new vxNetTeilstrecke;
    for (vxNetBauteil* c : m_current) section->addBauteil(c);
    m_sections.Add(section);
    m_current.clear();
  }
  void queueNeighbours(const vxNetBauteil* c) {
    for (int i = 0; i < c->getAnschlussCount(); ++i) {
      vxNetBauteil* n = Neighbour(c, i);
      if (n && m_main.contains(n)) m_queue.insert(n);
    }
  }
  // The lowest connection index wins when several neighbours are still free. Null means that
  // everything around the component has been walked or lies outside the main list.
  vxNetBauteil* nextInMain(const vxNetBauteil* c) const {
    for (int i = 0; i < c->getAnschlussCount(); ++i) {
      vxNetBauteil* n = Neighbour(c, i);
      if (n && m_main.contains(n)) return n;
    }
    return nullptr;
  }
  // The next component is queued but not taken: it has to stay in the main list, or run() would
  // skip it as already walked.
  void storeAndQueue(vxNetBauteil* next) {
    store();
    m_queue.insert(next);
  }

  // From the current component until the section closes; false when cancelled.
  bool walkFrom(vxNetBauteil* current) {
    for (;;) {
      {
        // A branch that is itself the start becomes a section of its own and its free neighbours
        // open the next ones. BT_TSTUECKKREUZ is missing from IsBranch(), so one met as the next
        // component is usually taken at the bottom of the loop and closes the section here one
        // round later, without the medium check.
        if (IsBranch(current) || current->getTypeCode() == BT_TSTUECKKREUZ) {
          take(current);
          store();
          queueNeighbours(current);
          return true;
        }
        if (current->getTypeCode() == BT_VERBRAUCHER) {
          store();
          return true;
        }
        // Behind a mixer the section goes on only into the neighbour carrying mixed water. Its
        // other sides are left to the sections that arrive from there; without a mixed side the
        // section ends at the mixer.
        if (current->getTypeCode() == BT_MISCHER) {
          vxNetBauteil* mixed = nullptr;
          for (int i = 0; i < current->getAnschlussCount() && !mixed; ++i) {
            vxNetBauteil* n = Neighbour(current, i);
            if (n && n->getMedium() == MEDIUM_MISCH) mixed = n;
          }
          if (!mixed) {
            store();
            return true;
          }
          take(mixed);
          current = mixed;
        }
      }
      vxNetBauteil* next = nextInMain(current);
      if (!next) {
        store();
        return true;
      }
      const int32_t type = next->getTypeCode();
      // The branch becomes the last component of the section that reaches it first. Its neighbours
      // are queued before the check, and a false result ends the whole walk with this section
      // already stored.
      if (IsBranch(next)) {
        take(next);
        store();
        queueNeighbours(next);
        return m_checkBranch ? m_checkBranch(next) : true;
      }
      // A single connection is a dead end, so there is nothing to queue behind it.
      if (next->getAnschlussCount() == 1) {
        take(next);
        store();
        return true;
      }
      // These components close the incoming section as its last member, and whatever lies behind
      // them starts anew.
      if (type == BT_DRUCKMINDERER || type == BT_PUMPE || type == BT_STRANGAUSGANG || type == BT_WASSERERWAERMER) {
        take(next);
        store();
        queueNeighbours(next);
        return true;
      }
      // Storing before and after the take gives the consumer a section of its own: pipes A and B
      // followed by consumer C become [A, B] and [C].
      if (type == BT_VERBRAUCHER) {
        store();
        take(next);
        store();
        return true;
      }
      // Here the next component opens the new section instead of closing the old one, so a change
      // of diameter or a switch between polyline and single pipe falls exactly between two
      // sections.
      if (type == BT_MISCHER || next->hasDiameterChange() ||
          (current->isRohr() && next->isRohr() && current->isPolyline() != next->isPolyline())) {
        storeAndQueue(next);
        return true;
      }
      if (m_groups) {
        // Only the step from no group into a group splits here; the step out of a group does not.
        if (!HasGroup(current) && HasGroup(next)) {
          storeAndQueue(next);
          return true;
        }
        if (current->isRohr() && HasGroup(current) && HasGroup(next)) {
          const int group = GroupNumber(current);
          // A fitting between two pipes hides the change of group, and once it is the current
          // component the isRohr() test above no longer applies. So the pipe behind it is looked
          // at now: pipe of group 1, elbow, pipe of group 2 become [pipe 1, elbow] and [pipe 2].
          if (!next->isRohr()) {
            vxNetBauteil* other = nullptr;
            next->getOtherConnected(current, other);
            if (other && other->isRohr() && HasGroup(other) && GroupNumber(other) != group) {
              take(next);
              store();
              m_queue.insert(other);
              return true;
            }
          } else if (GroupNumber(next) != group) {
            storeAndQueue(next);
            return true;
          }
        }
      }
      take(next);
      current = next;
    }
  }

  // Components not yet in any section; it shrinks with every take().
  smallbuffer& m_main;
  smallbuffer& m_queue;
  bool m_groups;
  const std::function<bool(vxNetBauteil*)>& m_checkBranch;
  vxNetTeilstreckeArray& m_sections;
  // Components of the section being built, emptied by store().
  smallbuffer m_current;
};

// The whole value is compared, so a medium outside these four gives null and the caller leaves
// that part of the message out.
const wchar_t* MediumText(uint16_t medium, bool onText) {
  switch (medium) {
    case MEDIUM_KALT: return onText ? L"Kaltwasser an " : L"Kaltwasser";
    case MEDIUM_WARM: return onText ? L"Warmwasser an " : L"Warmwasser";
    case MEDIUM_MISCH: return onText ? L"Mischwasser an " : L"Mischwasser";
    case MEDIUM_ZIRK: return onText ? L"Zirkulation an " : L"Zirkulation";
    default: return nullptr;
  }
}

// Besides equal media, only circulation may meet cold or warm water, in either order. Cold against
// warm fails, and so does mixed water against circulation. The ring flag is looked for in the
// neighbour's medium only, not in the reference.
bool MediaMayMeet(uint16_t medium, uint16_t reference) {
  if (medium == reference || (medium & MEDIUM_RING)) return true;
  const bool circulation = medium == MEDIUM_ZIRK || reference == MEDIUM_ZIRK;
  const bool water =
      medium == MEDIUM_KALT || medium == MEDIUM_WARM || reference == MEDIUM_KALT || reference == MEDIUM_WARM;
  return circulation && water;
}

void InsertMarker(const vxBasePoint3d& point) {
  if (CADWrapper* cad = CadInterface::Get()) cad->insertReportSymbol(point, L"error");
}

// The media around a branch; false when the user cancelled the capture.
bool CheckBranchMedium(vxNetContainer& container, vxNetBauteil* branch) {
  // The branch's own medium is the yardstick. If it has none, the first neighbour that is neither
  // consumer nor water heater supplies it: with neighbours cold, cold, warm the third one is the
  // conflict. The first conflict ends the check, so a branch is reported at most once.
  uint16_t reference = branch->getMedium();
  for (int i = 0; i < branch->getAnschlussCount(); ++i) {
    vxNetBauteil* n = Neighbour(branch, i);
    if (!n || n->getTypeCode() == BT_VERBRAUCHER || n->getTypeCode() == BT_WASSERERWAERMER) continue;
    if (reference == MEDIUM_NONE || reference == MEDIUM_UNBEKANNT) {
      reference = n->getMedium();
      continue;
    }
    if (MediaMayMeet(n->getMedium(), reference)) continue;
    if (vxNetAnschluss* connection = branch->getAnschlussAt(i)) InsertMarker(connection->position);
    CString text = TranslateModuleText(L"Fehlerhafte Leitungsanbindung:\n");
    if (const wchar_t* on = MediumText(n->getMedium(), true)) text += TranslateModuleText(on);
    if (const wchar_t* ref = MediumText(reference, false)) text += TranslateModuleText(ref);
    // The report is written before the question, so it remains whichever way the user answers.
    ReportTo(&container.getReports(), kReportError, kLevelFirst, TranslateModuleText(L"Fehlerhafte Leitungsanbindung"),
             text, {.component = branch}, true);
    // The wait window is taken away before the message box asks. Any answer but Cancel lets the
    // walk continue.
    GetWaitMessage()->Hide();
    return ShowModuleMessageBox(text, MB_OKCANCEL | MB_ICONQUESTION, CString()) != IDCANCEL;
  }
  return true;
}

// The pipe-to-wall-plate connections at the ends of a run of pipes.
bool MarkMesh(vxNetTeilstrecke* section) {
  // Only a section with a pipe at both ends qualifies. The walk normally takes a wall plate into
  // the section that reaches it first, so plates beyond both ends point to plates already held by
  // other sections, and the run closes a loop between them.
  vxNetBauteil* first = section->getBauteilCount() ? section->getBauteilAt(0) : nullptr;
  vxNetBauteil* last = section->getBauteilCount() ? section->getBauteilAt(section->getBauteilCount() - 1) : nullptr;
  if (!first || !last || !first->isRohr() || !last->isRohr()) return false;
  std::vector<vxNetAnschluss*> found;
  auto collect = [&found](vxNetBauteil* c) {
    for (int i = 0; i < c->getAnschlussCount(); ++i) {
      vxNetBauteil* n = Neighbour(c, i);
      if (n && n->getTypeCode() == BT_DOSE) found.push_back(c->getAnschlussAt(i));
    }
  };
  collect(first);
  // In a section of one pipe, first and last are the same; collecting twice would count a single
  // wall plate as two and report a mesh.
  if (last != first) collect(last);
  if (found.size() < 2) return false;
  InsertMarker(found[0]->position);
  InsertMarker(found[1]->position);
  if (CADWrapper* cad = CadInterface::Get()) cad->updateDisplay();
  return true;
}

// Ends the capture's wait window on every return.
struct WaitScope {
  ~WaitScope() { GetWaitMessage()->Hide(); }
};

}  // namespace

// Sections are added in the order they close. After a false result the array still holds those
// finished up to the cancel.
bool WalkTeilstrecken(smallbuffer& mainList, smallbuffer& startQueue, bool groupDimensioning,
                      const std::function<bool(vxNetBauteil*)>& checkBranch, vxNetTeilstreckeArray& sections) {
  return Walker(mainList, startQueue, groupDimensioning, checkBranch, sections).run();
}

// Both groups keep their order: with E for net-end sections, [E1, A, E2, B] becomes [A, B, E1,
// E2]. Writing in place works because kept never runs ahead of i.
void MoveNetEndSectionsLast(vxNetTeilstreckeArray& sections) {
  vxNetTeilstreckeArray withEnd;
  INT_PTR kept = 0;
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
    vxNetTeilstrecke* section = sections[i];
    if (section->findNetEndBauteil())
      withEnd.Add(section);
    else
      sections[kept++] = section;
  }
  for (INT_PTR i = 0; i < withEnd.GetSize(); ++i) sections[kept++] = withEnd[i];
}

// Depth-first walk with its own stack instead of recursion, so long networks do not use up the
// call stack. The visited marks must be cleared beforehand.
void LinkTeilstrecken(vxNetTeilstrecke* from, vxNetTeilstrecke* section) {
  // One frame per section being linked: where it came from and the next
  // connection of its last component to look at.
  struct Frame {
    vxNetTeilstrecke* section;
    vxNetBauteil* last;
    int next;
  };
  std::vector<Frame> stack;
  auto enter = [&stack](vxNetTeilstrecke* p, vxNetTeilstrecke* s) {
    vxNetBauteil* last = s->getBauteilCount() ? s->getBauteilAt(s->getBauteilCount() - 1) : nullptr;
    // A section ending at a net end gets no successors and no visited mark, so further sections
    // can still link to it.
    if (!last || last->isNetEnd()) return;
    // If the last component touches the predecessor's last one, the section's list ends at the
    // junction it was entered from, and searching there would lead back. It stays a successor but
    // is not followed. A one-component section is exempt, as its only component is both ends.
    if (p && s->getBauteilCount() > 1) {
      vxNetBauteil* fromLast = p->getBauteilCount() ? p->getBauteilAt(p->getBauteilCount() - 1) : nullptr;
      if (fromLast && last->findAnschlussIndex(fromLast) >= 0) return;
    }
    s->setVisited(true);
    stack.push_back({s, last, 0});
  };
  enter(from, section);
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next >= top.last->getAnschlussCount()) {
      stack.pop_back();
      continue;
    }
    // The index moves on before the descent, so the frame resumes at the following connection when
    // it is on top again.
    vxNetBauteil* n = Neighbour(top.last, top.next++);
    vxNetTeilstrecke* t = n ? n->getTeilstrecke() : nullptr;
    if (!t || t->isSectionVisited() || t == top.section) continue;
    vxNetTeilstrecke* s = top.section;
    // The link is made before enter() decides whether to go deeper, so sections it turns away are
    // still successors.
    s->addNachfolger(t);
    enter(s, t);  // may grow the stack: `top` is not used after this
  }
}

void LinkMixerTeilstrecken(const vxNetTeilstreckeArray& sections) {
  // The sections holding each component, in array order.
  std::unordered_map<const vxNetBauteil*, std::vector<INT_PTR>> holders;
  for (INT_PTR i = 0; i < sections.GetSize(); ++i)
    for (INT_PTR j = 0; j < sections[i]->getBauteilCount(); ++j) {
      std::vector<INT_PTR>& list = holders[sections[i]->getBauteilAt(j)];
      // Sections are visited in ascending order, so comparing with the last entry is enough to
      // keep an index from being listed twice.
      if (list.empty() || list.back() != i) list.push_back(i);
    }
  for (INT_PTR k = 0; k < sections.GetSize(); ++k) {
    vxNetTeilstrecke* section = sections[k];
    if (section->findNetEndBauteil() || !section->getBauteilCount()) continue;
    vxNetBauteil* last = section->getBauteilAt(section->getBauteilCount() - 1);
    if (last->isNetStart()) continue;
    for (int i = 0; i < last->getAnschlussCount(); ++i) {
      vxNetBauteil* d = Neighbour(last, i);
      if (!d || d->isNetStart() || section->containsBauteil(d)) continue;
      auto found = holders.find(d);
      if (found == holders.end()) continue;
      // Links normally run only to later sections, which keeps them from pointing back upstream. A
      // mixer is the exception: if cold section 0 reaches it first, its own section may be number
      // 3 while the warm feed is number 5, and 5 must still link to 3.
      for (INT_PTR j : found->second)
        if (j > k || (d->getTypeCode() == BT_MISCHER && j != k)) section->addNachfolger(sections[j]);
    }
  }
}

void AddMeshReport(vxNetContainer& container) {
  ReportTo(&container.getReports(), kReportError, kLevelFirst,
           TranslateModuleText(L"Unzulässige Vermaschungen gefunden"),
           TranslateModuleText(L"Es wurden unzulässige Vermaschungen gefunden. Für den planmäßigen Einsatz einer "
                               L"Ringleitung muss ein Ringleitungsschluss vorgesehen werden."),
           {});
}

// Sections, successor links, flow paths, circulation and installations from the pool.
bool vxNetContainer::captureNetwork() {
  CWaitMessage* wait = GetWaitMessage();
  wait->Show(TranslateModuleText(L"Teilstrecken werden erfasst..."), 30);
  WaitScope waitScope;
  C1988Config* settings = GetModuleSettings();
  // Cleared ahead of the first early return, so a capture that fails there does not keep the state
  // of an earlier one.
  if (settings) settings->networkState = 0;
  CProjectTransaction transaction(kTransactionCommit, false);

  vxNetBauteilPool* pool = ModuleComponentPool();
  if (!pool) {
    ReportTo(&getReports(), kReportDebug, kLevelFirst, L"Keine Bauteile vorhanden!", CString(), {});
    return false;
  }

  // Division of the components.
  smallbuffer mainList;
  smallbuffer circulation;
  const vxNetBauteilArray& components = pool->getBauteile();
  for (INT_PTR i = 0; i < components.GetSize(); ++i) {
    vxNetBauteil* c = components[i];
    c->unhighlight();
    // Circulation is tested first, so a component with both flags goes there. Ring components
    // enter neither list, and the circulation list waits for the flow path step at the end.
    if (c->getMedium() & MEDIUM_ZIRK)
      circulation.insert(c);
    else if (!(c->getMedium() & MEDIUM_RING))
      mainList.insert(c);
  }
  if (mainList.empty()) {
    ReportTo(&getReports(), kReportError, kLevelFirst, TranslateModuleText(L"Keine Trinkwasser-Leitungen gefunden."),
             CString(), {});
    return false;
  }

  // Classification.
  m_netStarts.RemoveAll();
  // These lists are members and outlive a capture; without emptying them a second run would add
  // every component again.
  m_netEnds.RemoveAll();
  m_regler.RemoveAll();
  m_teilnetzStarts.RemoveAll();
  m_teilnetzEnden.RemoveAll();
  smallbuffer startQueue;
  const bool controllers = BetaCode::Check(L"QOXHUNDRY") != 0;
  // A copy is walked because the loop removes controllers from mainList, which must not change
  // while it is being iterated.
  const std::vector<vxNetBauteil*> walkOrder(mainList.begin(), mainList.end());
  for (vxNetBauteil* c : walkOrder) {
    if (c->getTypeCode() == BT_STRANGEINGANG) m_teilnetzStarts.Add(c);
    if (c->getTypeCode() == BT_STRANGAUSGANG) m_teilnetzEnden.Add(c);
    // A component that is both net end and net start counts as an end only and does not start a
    // walk.
    if (c->isNetEnd()) {
      m_netEnds.Add(c);
    } else if (c->isNetStart()) {
      m_netStarts.Add(c);
      startQueue.insert(c);
    }
    if (controllers && c->getTypeCode() == BT_TWMSCONTROLLER) {
      m_regler.Add(c);
      // Out of the main list, a controller is invisible to the walk and ends up in no section.
      mainList.remove(c);
    }
  }
  if (m_netStarts.IsEmpty()) {
    ReportTo(&getReports(), kReportError, kLevelFirst, TranslateModuleText(L"Kein Netzanfang gefunden"),
             TranslateModuleText(L"Erfasstes Netz kann nicht berechnet werden. Kein Netzanfang gefunden!"), {});
    return false;
  }

  // Supply data of the net starts; the capture goes on whatever the dialog answers.
  for (INT_PTR i = 0; i < m_netStarts.GetSize(); ++i) {
    vxNetBauteil* start = m_netStarts[i];
    // Starts whose pressure is calculated or already above zero are not asked about; 1e-10 serves
    // as the zero threshold.
    if (start->queryValue(kQueryPressureCalculated, nullptr, 0) || start->getOutletPressure() > 1e-10) continue;
    wait->Hide();
    CADWrapper* cad = CadInterface::Get();
    if (start->showPropertiesDialog(cad ? cad->getMainWindow() : nullptr) == 1) {
      vxFilerTypeArray kinds;
      for (Vexaro::FilerType kind : {Vexaro::ftBauteil, Vexaro::ftAnschluss, Vexaro::ftMaterial}) kinds.Add(kind);
      start->saveXData(kinds);
    }
    wait->Show();
    // The dialog takes no negative pressure: a stored one stays and is reported.
    const double pressure = start->getOutletPressure();
    // Written as a negation so that NaN is reported too, which a plain "less than 0" would let
    // through. Exactly 0 is accepted.
    if (!(pressure >= 0.0)) {
      CString text;
      text.Format(
          TranslateModuleText(L"Versorgungsdruck %g Pa ist unzulässig (kleiner als 0) und wurde nicht übernommen."),
          pressure);
      ReportTo(&getReports(), kReportError, kLevelFirst, TranslateModuleText(L"Unzulässiger Wert"), text,
               {.component = start});
    }
  }

  // Section walk.
  vxNetTeilstreckeArray walked;
  const bool groups = settings && settings->groupDimension != 0;
  const bool walkedToEnd = WalkTeilstrecken(
      mainList, startQueue, groups, [this](vxNetBauteil* branch) { return CheckBranchMedium(*this, branch); }, walked);
  // Sections into the container; the net-end sections go last.
  m_teilstrecken.Append(walked);
  // The sections were appended before this test, so a cancelled walk leaves the finished ones in
  // the container.
  if (!walkedToEnd) return false;
  clearZirkulation();
  if (!CaptureRingschluesse()) return false;
  // Has to precede the linking: LinkMixerTeilstrecken() links mainly to higher indexes, so net-end
  // sections at the back can be reached from all the others.
  MoveNetEndSectionsLast(m_teilstrecken);

  // Successor links.
  bool mixers = false;
  for (INT_PTR i = 0; i < m_teilstrecken.GetSize(); ++i) {
    vxNetTeilstrecke* section = m_teilstrecken[i];
    // LinkTeilstrecken() skips visited sections, so marks left from earlier work would cut links
    // off.
    section->setVisited(false);
    for (INT_PTR j = 0; j < section->getBauteilCount(); ++j) {
      vxNetBauteil* c = section->getBauteilAt(j);
      // Owners are set for all sections before any linking, which finds its way from a component
      // to its section.
      c->setOwner(section);
      if (c->getTypeCode() == BT_MISCHER) mixers = true;
    }
  }
  // A single mixer anywhere switches the whole network to linking by array order.
  if (!mixers) {
    // The marks are not cleared between net starts, so a section reached from two starts is
    // followed only once.
    for (INT_PTR i = 0; i < m_netStarts.GetSize(); ++i)
      if (vxNetTeilstrecke* section = m_netStarts[i]->getTeilstrecke()) LinkTeilstrecken(nullptr, section);
  } else {
    LinkMixerTeilstrecken(m_teilstrecken);
  }

  // Mesh check.
  bool mesh = false;
  for (INT_PTR i = 0; i < m_teilstrecken.GetSize(); ++i) {
    m_teilstrecken[i]->setVisited(false);
    // The loop does not stop at the first hit, so every mesh gets its markers while the report
    // below is written once.
    if (MarkMesh(m_teilstrecken[i])) mesh = true;
  }
  if (mesh) {
    AddMeshReport(*this);
    return false;
  }
  return CaptureFliesswege(*this, circulation);
}
