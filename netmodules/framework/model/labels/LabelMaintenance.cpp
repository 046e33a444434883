// Label maintenance: erasing labels picked with a window, foreign labels,
// relinking a label to another element and showing the links.
#include <cmath>
#include <set>

#include <afxwin.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>

#include "LabelPoints.h"
#include "netframework/model/NetLabel.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"

using netlabels::Near;
using netlabels::PointTolerance;

namespace {

// showLabelLinkage draws on this layer and deleteLabelLinkage later erases the LINE objects it
// finds there, so lines meant to stay must not be placed on it.
const wchar_t kLinkageLayer[] = L"LABELLINKAGE";

// Gives the handles of the block inserts on the given layers, searched with mode X instead of a
// user's pick. An empty layer list is not passed on as a filter; it gives an empty array, which
// callers treat as "no labels".
CStringArray LabelsOnLayers(const CStringList& layers) {
  CStringArray handles;
  CADWrapper* cad = CadInterface::Get();
  CStringList types;
  types.AddTail(L"INSERT");
  if (cad && !layers.IsEmpty()) cad->selectObjects(L"X", handles, layers, types, CString());
  return handles;
}

// Compares the whole text, case included, so a picked handle has to be spelled exactly as the
// selection returned it.
bool Contains(const CStringArray& list, const CString& text) {
  for (INT_PTR i = 0; i < list.GetSize(); ++i)
    if (list[i] == text) return true;
  return false;
}

void Say(const wchar_t* text) { ShowModuleMessageBox(ModuleTranslate(text), MB_OK | MB_ICONINFORMATION); }

}  // namespace

// Works in two ways. On a Revit host it only makes a selection by net layers and object types and
// returns without calling eraseLabel. On other hosts the user picks block inserts on the text
// layers, and each picked handle goes through eraseLabel.
void vxNetLabel::eraseLabelsByWindow() {
  CADWrapper* cad = CadInterface::Get();
  if (!cad || !GetNetContainer()) return;
  CStringList types;
  if (IsRevitHost()) {
    CStringList layers;
    GetNetLayers(layers);
    for (const wchar_t* t : {L"INSERT", L"LINE", L"POLYLINE", L"LWPOLYLINE"}) types.AddTail(t);
    cad->selectByLayersAndTypes(CString(), layers, types);
    return;
  }
  cad->printMessage(ModuleTranslate(L"Beschrifter mit Fenster wählen:"));
  CStringList layers;
  textLayers(layers);
  types.AddTail(L"INSERT");
  CStringArray picked;
  cad->selectObjects(CString(), picked, layers, types, CString());
  for (INT_PTR i = picked.GetSize() - 1; i >= 0; --i) eraseLabel(picked[i]);
}

// Returns 1 on every path, also when the user declines, so the result does not tell whether
// anything was erased.
int vxNetLabel::removeForeignLabels(const vxNetBauteilArray& components) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return 1;
  // Clears marks from an earlier run before new ones are set. This happens on a Revit host too,
  // where the method then stops.
  cad->eraseReportSymbols();
  if (IsRevitHost()) return 1;
  CStringList layers;
  textLayers(layers);
  const CStringArray labels = LabelsOnLayers(layers);
  if (labels.GetSize() == 0) return 1;
  // Collects the labels that the given components own. Only references with an empty kind and a
  // still valid object count, so a label recorded solely under another kind is treated as foreign
  // below.
  std::set<CString> known;
  for (INT_PTR i = 0; i < components.GetSize(); ++i) {
    if (!components[i]) continue;
    const labelIDArray& ids = components[i]->getLabelRefs();
    for (INT_PTR k = 0; k < ids.GetSize(); ++k)
      if (ids[k].kind.IsEmpty() && cad->isValidObject(ids[k].handle)) known.insert(ids[k].handle);
  }
  CStringArray foreign;
  // With labels A1, A2, A3 on the layers and A1, A3 known, only A2 becomes foreign.
  for (INT_PTR i = 0; i < labels.GetSize(); ++i)
    if (!known.count(labels[i])) foreign.Add(labels[i]);
  if (foreign.GetSize() == 0) return 1;
  // The marks are set before the question so that the user can see which labels it is about. A
  // label whose position cannot be read gets no mark but is still erased on a yes.
  for (INT_PTR i = foreign.GetSize() - 1; i >= 0; --i) {
    vxBasePoint3d at;
    if (cad->getObjectPosition(foreign[i], at)) cad->insertReportSymbol(at, L"error");
  }
  const int answer = ShowModuleMessageBox(
      ModuleTranslate(
          L"Es wurden nicht zu diesem Rodevuze gehörende Beschrifter\ngefunden. Sollen diese gelöscht werden?"),
      MB_YESNO | MB_ICONQUESTION);
  // After a no, the marks stay in the drawing until this method or showLabelLinkage runs again, as
  // both begin by erasing them.
  if (answer == IDYES) {
    for (INT_PTR i = foreign.GetSize() - 1; i >= 0; --i) eraseLabel(foreign[i]);
    cad->eraseReportSymbols();
  }
  return 1;
}

// Repeats a pair of picks, label first and new owner second, until the label pick fails. Every
// rejected pick goes back to the label prompt without changing any link.
void vxNetLabel::relinkLabels(const vxNetBauteilArray& components) {
  CADWrapper* cad = CadInterface::Get();
  vxNetContainer* net = GetNetContainer();
  if (!cad || !net) return;
  removeStaleLabelRefs(components);
  CStringList layers;
  textLayers(layers);
  // Read once before the loop, so a label block added to the drawing later would be refused as a
  // pick.
  const CStringArray labels = LabelsOnLayers(layers);
  if (labels.GetSize() == 0) {
    Say(L"Es wurden keine Beschrifterblöcke auf den eingestellten Layer(n) gefunden!");
    return;
  }
  int relinked = 0;
  CString label;
  while (cad->pickObject(ModuleTranslate(L"Beschrifterblock wählen"), label)) {
    if (!Contains(labels, label)) {
      Say(L"Gewähltes Element ist kein Beschrifterblock\noder liegt nicht auf zulässigem Layer!");
      continue;
    }
    CString element;
    // Cancelling here drops only this label; the loop goes on with the next one.
    if (!cad->pickObject(ModuleTranslate(L"Teilstrecke/Bauteil wählen"), element)) continue;
    vxNetBauteil* component = nullptr;
    if (!net->lookupBauteil(element, component) || !component) {
      Say(L"Kein Rodevuzebauteil gewählt!");
      continue;
    }
    // The new owner is found first: a label whose new owner cannot take it keeps its old one.
    if (component->isRohr()) {
      // A pipe's label belongs to its section, not to the pipe. If the pipe holds no section
      // pointer, the container is searched by the pipe's id.
      vxNetTeilstrecke* section = component->getTeilstrecke();
      if (!section) net->findTeilstreckeByBauteilId(component->getId(), section);
      if (!section) {
        Say(L"Keine Teilstrecke zum Bauteil gefunden!");
        continue;
      }
      // Detaching comes before linking. The other way round, the detach could remove the link just
      // made.
      detachLabelFromBauteile(components, label);
      setSectionLabel(label, section, component, true, CString());
    } else {
      detachLabelFromBauteile(components, label);
      setBauteilLabel(label, component, true, CString());
    }
    // The leader ends at the picked component's axis midpoint, also for a pipe, while
    // showLabelLinkage starts its line at the section's midpoint.
    rerouteLeaderLine(label, component);
    ++relinked;
  }
  cad->updateDisplay();
  if (relinked > 0 && ShowModuleMessageBox(ModuleTranslate(L"Beschrifterverbindungen anzeigen?"),
                                           MB_YESNO | MB_ICONQUESTION) == IDYES) {
    showLabelLinkage(components);
    deleteLabelLinkage();
  }
}

void vxNetLabel::showLabelLinkage(const vxNetBauteilArray& components) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  cad->eraseReportSymbols();
  // The previous setting is kept and put back at the end. A return added in between would leave
  // the user's display changed.
  const int old = cad->setLineweightDisplay(1);
  const auto line = [cad](const vxBasePoint3d& from, const CString& label) {
    vxBasePoint3d at;
    if (!cad->getObjectPosition(label, at)) return;
    vxBasePoint3dArray points;
    points.Add(from);
    points.Add(at);
    cad->drawLine(CString(), points, kLinkageLayer, 4, 0.8);
  };
  for (INT_PTR i = 0; i < components.GetSize(); ++i) {
    vxNetBauteil* c = components[i];
    // Pipes are skipped because their labels are reached through the sections in the second loop.
    // Those sections come from the net container, so they are shown even if their pipes are not
    // among the given components.
    if (!c || c->isRohr()) continue;
    labelIDArray ids;
    c->getLabelIds(ids, CString());
    for (INT_PTR k = ids.GetSize() - 1; k >= 0; --k) line(c->getAxisMidPoint(), ids[k].handle);
  }
  if (vxNetContainer* net = GetNetContainer()) {
    const vxNetTeilstreckeArray& sections = net->getTeilstrecken();
    for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
      vxNetTeilstrecke* s = sections[i];
      labelIDArray ids;
      vxBasePoint3d mid;
      if (!s || !CollectSectionLabelIds(*s, ids, CString()) || !s->getMidPoint(mid)) continue;
      for (INT_PTR k = 0; k < ids.GetSize(); ++k) line(mid, ids[k].handle);
    }
  }
  // The redraw has to come before the old lineweight setting returns, or the lines would be shown
  // with that setting.
  cad->updateDisplay();
  cad->refreshView();
  cad->setLineweightDisplay(old);
}

// Finds the lines by layer and type, not by remembered handles, so it also removes those left by
// an earlier call.
void vxNetLabel::deleteLabelLinkage() {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  CStringList layers, types;
  layers.AddTail(kLinkageLayer);
  types.AddTail(L"LINE");
  CStringArray lines;
  cad->selectObjects(L"X", lines, layers, types, CString());
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) cad->deleteObject(lines[i]);
}

// Replaces the first line on the label's layer that has an end at the label. For a label at (10,5)
// with a line to (0,0) and a component midpoint of (20,0), the new line runs from (10,5) to
// (20,0). If no line matches, none is drawn, so a label without a leader stays without one.
void vxNetLabel::rerouteLeaderLine(const CString& handle, vxNetBauteil* component) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad || !component || cad->getHostKind() != HostKind::Editor) return;
  vxBasePoint3d at;
  if (!cad->getObjectPosition(handle, at)) return;
  const CString layer = cad->getObjectLayer(handle);
  CStringList layers, types;
  layers.AddTail(layer);
  types.AddTail(L"LINE");
  CStringArray lines;
  cad->selectObjects(L"X", lines, layers, types, CString());
  const double tolerance = PointTolerance();
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
    vxBasePoint3dArray points;
    if (cad->getObjectPoints(lines[i], points) != 2 || points.GetSize() != 2) continue;
    // Either end may lie at the label, since the direction in which the line was drawn is not
    // known here.
    if (!Near(points[0], at, tolerance) && !Near(points[1], at, tolerance)) continue;
    cad->deleteObject(lines[i]);
    CString leader;
    drawLeaderLine(leader, at, component->getAxisMidPoint(), layer);
    return;
  }
}

void vxNetLabel::moveLabels() {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  CStringList layers;
  textLayers(layers);
  double distance = PointTolerance();
  cad->collectTextsOnLayers(distance, layers);
}
