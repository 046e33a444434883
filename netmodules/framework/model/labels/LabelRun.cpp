// The labelling run: labels at the sections' reference points, automatic
// placement beside the sections on the occupancy grid, single labels by
// picking, and leader lines.
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include <afxwin.h>
#include <corebase/Localizer.h>
#include <corebase/vxAttribute.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/LabelPlacementGrid.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>
#include <netframework/PlacedLabelBoxes.h>
#include <netframework/vxNetLayerGruppe.h>

#include "netframework/model/NetLabel.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// Creates section and component labels and puts them where they can be read. A run picks its
// sections by mode, filters them, gets the left and right label blocks, and then either inserts
// labels at section midpoints or searches free cells of a grid beside the pipes; a third mode
// labels picked objects one by one. In all of these the attribute filter context is set before a
// block is inserted, and the new handle is recorded on the pipe or component afterwards. The grid
// way must fill its grid before old labels are erased and measure trial labels before it searches.
constexpr double kPi = 3.14159265358979323846;

// Without a pipe the first component is returned, which may be null or of another kind, so callers
// test the result.
vxNetBauteil* FirstPipeOrFirst(const vxNetTeilstrecke& section) {
  for (INT_PTR i = 0; i < section.getBauteilCount(); ++i)
    if (section.getBauteilAt(i) && section.getBauteilAt(i)->isRohr()) return section.getBauteilAt(i);
  return section.getBauteilCount() > 0 ? section.getBauteilAt(0) : nullptr;
}

// A standard label is one of empty kind whose object still exists; a reference to a deleted label
// doesn't count.
bool HasStandardLabel(const vxNetTeilstrecke& section) { return !GetSectionLabelRef(section, CString()).IsEmpty(); }

// The result is positive and finite in all cases, so the grid's cell size, 50 times this value and
// a divisor, can't be zero.
double Unit() {
  CADWrapper* cad = CadInterface::Get();
  const double unit = cad ? cad->getDrawingUnit(false) : 1.0;
  return unit > 0.0 && std::isfinite(unit) ? unit : 1.0;
}

vxBaseVector3d Unitised(const vxBaseVector3d& v) {
  const double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  // A zero vector comes back unchanged instead of being divided by zero.
  return l > 0.0 ? vxBaseVector3d{v.x / l, v.y / l, v.z / l} : v;
}

// A section prepared for grid placement, with the straight pieces of its pipes, later sorted
// longest first. `visited` is set once its label is placed.
struct Leg {
  std::vector<LINESEG> segments;
  vxNetTeilstrecke* section = nullptr;
  bool visited = false;
};

CString LabelLayerOf(const CString& handle) {
  CADWrapper* cad = CadInterface::Get();
  return cad ? cad->getObjectLayer(handle) : CString();
}

// A label placed at its section's midpoint that lies on one placed before moves in y, by steps of
// a little more than its height, to the nearest place free of those placed (up first, then down);
// its box then joins those placed. `parts` is room for the boxes of the label's parts.
void ShiftOffPlacedLabels(const CString& handle, PlacedLabelBoxes& placed, vxBaseExtentsArray& parts) {
  CADWrapper* cad = CadInterface::Get();
  vxBaseExtents box;
  parts.RemoveAll();
  // A label without usable extents stays where it is and doesn't join the placed boxes.
  if (!cad || !cad->getObjectExtents(handle, box, parts, false) || !box.isValid()) return;
  // The extents take a character 0.8 of the text height wide and no ascent above it; fonts run up
  // to the full height wide and a little higher: the box grows by that, so that no font sets two
  // labels on one another.
  const double wider = 0.15 * (box.maxPoint.x - box.minPoint.x), higher = 0.1 * (box.maxPoint.y - box.minPoint.y);
  // A box 100 wide and 20 high grows by 15 on the left and right and by 2 above and below, to 130
  // by 24; the step below is then 1.05 * 24 = 25.2.
  box.minPoint.x -= wider;
  box.maxPoint.x += wider;
  box.minPoint.y -= higher;
  box.maxPoint.y += higher;
  const double shift = placed.freeShift(box, 1.05 * (box.maxPoint.y - box.minPoint.y));
  if (shift != 0.0) {
    cad->moveBlockReference(handle, vxBaseVector3d{0.0, shift, 0.0});
    // The box follows the move by hand, so that the grown box, not the host's smaller one, is what
    // later labels avoid.
    box.minPoint.y += shift;
    box.maxPoint.y += shift;
  }
  placed.add(box);
}

}  // namespace

// A minimum length of about zero turns the limit off; otherwise a section exactly as long as the
// minimum passes.
bool vxNetLabel::isLongEnough(const vxNetTeilstrecke& section) const {
  return options.minLength <= 1e-10 || section.getLength() >= options.minLength;
}

// Filter 1 passes sections that have a standard label, 2 those that have none, other values all
// but null. Length is not tested here but in the placing methods. `passed` is emptied first, so it
// must not be the same array as `sections`.
void vxNetLabel::filterSections(const vxNetTeilstreckeArray& sections, vxNetTeilstreckeArray& passed) const {
  passed.RemoveAll();
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
    vxNetTeilstrecke* s = sections[i];
    if (!s) continue;
    if (options.filter == 1 && !HasStandardLabel(*s)) continue;
    if (options.filter == 2 && HasStandardLabel(*s)) continue;
    passed.Add(s);
  }
}

// The labelling run of the options' mode: 0 every given section, 1 the sections of a window
// selection, 2 the components and sections picked one by one with their label plane.
void vxNetLabel::runLabelling(const vxNetTeilstreckeArray& sections, const vxNetBauteilArray& components) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  CPrintLanguageScope language;
  cad->eraseReportSymbols();
  cad->updateDisplay();
  const int drawingKind = cad->getDrawingType();
  vxBasePlane3d world, user;
  cad->getWorldAndUcsPlanes(world, user);
  const vxBasePlane3d plane = options.viewLabels ? user : world;
  const CString folder = getLabelFolder(0);
  const double base = Unit() * GetDrawingScale();
  // With a text height of 2.5 and a base of 50 the scale is 125; a side whose source is 0 takes
  // the plain base, 50. The first section's type settles this for the whole run.
  double leftScale = options.textHeight * base, rightScale = leftScale;
  if (sections.GetSize() > 0 && sections[0]) {
    if (LabelUserArmatur* d = userLabels.findOrAdd(LabelKeyOf(sections[0]->getTypeKey()))) {
      if (d->leftSource == 0) leftScale = base;
      if (d->rightSource == 0) rightScale = base;
    }
  }
  // Shared by modes 0 and 1. The blocks are looked up for the first section that passes the filter
  // and serve all the others.
  const auto labelSections = [&](const vxNetTeilstreckeArray& given) {
    vxNetTeilstreckeArray passed;
    filterSections(given, passed);
    if (passed.GetSize() == 0) return;
    CString left, right;
    if (!getLabelBlockNames(*passed[0], folder, left, right)) {
      ShowModuleMessageBox(ModuleTranslate(L"Der Teilstrecken-Beschrifter konnte nicht geladen oder erzeugt werden"),
                           MB_OK | MB_ICONINFORMATION);
      return;
    }
    // The drawing type picks the method: kind 1 places labels beside the sections on the grid,
    // other kinds at the midpoints.
    if (drawingKind == 1)
      placeLabelsBesideSections(left, right, leftScale, rightScale, passed);
    else
      labelSectionsAtMidpoint(left, right, plane, leftScale, passed);
  };
  switch (options.mode) {
    case 0: labelSections(sections); break;
    case 1: {
      cad->printMessage(ModuleTranslate(L"Teilstrecken mit Fenster wählen:"));
      CStringList layers;
      GetNetLayers(layers);
      CStringArray picked;
      cad->selectObjectsOnLayers(CString(), picked, layers, CString());
      vxNetTeilstreckeArray chosen;
      for (INT_PTR p = picked.GetSize() - 1; p >= 0; --p) {
        for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
          vxNetBauteil* found = nullptr;
          if (!sections[i] || !sections[i]->findBauteilById(picked[p], found)) continue;
          bool listed = false;
          // Several picked objects can belong to one section; without this check three picked
          // pipes of a section would label it three times.
          for (INT_PTR k = 0; k < chosen.GetSize() && !listed; ++k) listed = chosen[k] == sections[i];
          if (!listed) chosen.Add(sections[i]);
        }
      }
      labelSections(chosen);
      break;
    }
    case 2: {
      if (IsRevitHost() && !cad->isViewLocked()) {
        ShowModuleMessageBox(
            ModuleTranslate(L"Die 3D-Ansicht ist nicht gesperrt!\nBitte sperren Sie die Ansicht, damit "
                            L"die Beschriftung durchgeführt werden kann."),
            MB_OK | MB_ICONINFORMATION);
        break;
      }
      vxBasePlane3d pickPlane;
      CString id;
      vxBasePoint3d point;
      vxBasePlane3d labelPlane = plane;
      // Runs until the host returns no further pick; section and component are looked up anew in
      // each round.
      while (cad->getLabelPlane(labelPlane, id, pickPlane, point)) {
        vxNetTeilstrecke* section = nullptr;
        vxNetBauteil* component = nullptr;
        vxNetContainer* net = GetNetContainer();
        if (net && net->findTeilstreckeByBauteilId(id, section) && section) section->findBauteilById(id, component);
        if (!component) {
          // The net may have named a section in which the component was not found; it must not
          // stay paired with a component from the list.
          section = nullptr;
          for (INT_PTR i = 0; i < components.GetSize() && !component; ++i)
            if (components[i] && components[i]->getId() == id) component = components[i];
        }
        // A pipe is labelled through its section and can't go on without one; other components
        // can.
        if (!component || (component->isRohr() && !section)) {
          ShowModuleMessageBox(ModuleTranslate(L"Bauteil gehört nicht zum aktuellen Netz."),
                               MB_OK | MB_ICONINFORMATION);
          continue;
        }
        // From here on the copy source stands for the component, as the insertion and the
        // references use it.
        if (component->hasCopySource() && component->getCopySource()) component = component->getCopySource();
        // May turn pickPlane by half a turn, so it has to come before the insertion; its result
        // also picks the right or left block and scale.
        const bool right = KeepLabelReadable(labelPlane, pickPlane);
        SetAttributeFilterContext(component, section);
        CString block;
        if (section) {
          CString l, r;
          getLabelBlockNames(*section, folder, l, r);
          block = right ? r : l;
        } else if (!resolveElementLabelBlock(*component, block, right) && block.IsEmpty()) {
          ShowModuleMessageBox(ModuleTranslate(L"Dieses Bauteil lässt sich nicht beschriften."),
                               MB_OK | MB_ICONINFORMATION);
        }
        const CString handle = cad->insertBlock(GetNetModuleNumber(), component->getId(), block, options.labelLayer,
                                                pickPlane, 0, right ? rightScale : leftScale, 0);
        // A cancelled insertion skips this object and picking goes on, whereas a rolled-back one
        // further down ends the picking loop.
        if (handle == L"Canceled") continue;
        if (handle == L"RolledBack") {
          ShowModuleMessageBox(ModuleTranslate(L"Beschriftung wurde abgebrochen!") + L"\n" + block,
                               MB_OK | MB_ICONINFORMATION);
          break;
        }
        if (!cad->isValidObject(handle)) {
          ShowModuleMessageBox(ModuleTranslate(L"Beschrifter konnte nicht eingefügt werden!") + L"\n" + block,
                               MB_OK | MB_ICONINFORMATION);
          continue;
        }
        if (section)
          setSectionLabel(handle, section, component, options.multipleLabels != 0, CString());
        else
          setBauteilLabel(handle, component, options.multipleLabels != 0, CString());
        // The line runs from the picked point to the label's origin, and is drawn on this host
        // alone.
        if (cad->getHostKind() == HostKind::Editor && options.leaderLine) {
          CString leader;
          drawLeaderLine(leader, point, pickPlane.origin, options.labelLayer);
        }
      }
      break;
    }
    default: break;
  }
  cad->updateDisplay();
}

// Works in two passes: the first gathers sections, midpoints and old labels, the second inserts.
// Old labels can so be erased together before a new one exists. The right block is not used here.
void vxNetLabel::labelSectionsAtMidpoint(const CString& left, const CString& /*right*/, const vxBasePlane3d& plane,
                                         double scale, const vxNetTeilstreckeArray& sections) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  if (IsRevitHost() && !cad->isViewLocked()) {
    AfxMessageBox(
        ModuleTranslate(L"Die 3D-Ansicht ist nicht gesperrt!\nBitte sperren Sie die Ansicht, damit die "
                        L"automatische Beschriftung durchgeführt werden kann."));
    return;
  }
  // The standard labels the run replaces go at once (one search of their leaders).
  CStringArray replaced;
  // The sections labelled with their first pipe and midpoint, and whether their pipes held
  // labels of the kind before the run (none else has references to remove).
  struct Labelled {
    vxNetTeilstrecke* section;
    vxNetBauteil* pipe;
    vxBasePoint3d at;
    bool held;
  };
  std::vector<Labelled> labelled;
  labelIDArray ids;
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
    vxNetTeilstrecke* s = sections[i];
    if (!s) continue;
    // The minimum length is left out for filter 1, whose sections already carry a label; all
    // others must meet it.
    if (options.filter == 1) {
      if (!HasStandardLabel(*s)) continue;
    } else if (options.filter == 2) {
      if (HasStandardLabel(*s) || !isLongEnough(*s)) continue;
    } else if (!isLongEnough(*s)) {
      continue;
    }
    vxNetBauteil* pipe = FirstPipeOrFirst(*s);
    vxBasePoint3d at;
    // Needs a real pipe, since FirstPipeOrFirst may return another component, and a midpoint to
    // insert at.
    if (!pipe || !pipe->isRohr() || !s->getMidPoint(at)) continue;
    const bool held = CollectSectionLabelIds(*s, ids, CString());
    for (INT_PTR k = 0; k < ids.GetSize(); ++k) replaced.Add(ids[k].handle);
    labelled.push_back({s, pipe, at, held});
  }
  eraseLabels(replaced);
  PlacedLabelBoxes placed;  // the labels of this run, so that none lies on another
  vxBaseExtentsArray parts;
  // The block's attributes as a new reference holds them, read from the first: each label's are
  // filled from this list.
  vxAttributeArray fresh;
  bool freshRead = false;
  CString leaderLayer;
  bool layerRead = false;
  CLabelTableFillScope tableFills;
  for (const Labelled& l : labelled) {
    vxNetTeilstrecke* s = l.section;
    vxNetBauteil* pipe = l.pipe;
    const vxBasePoint3d& at = l.at;
    // A section's pipes gain references only from its own label below.
    if (l.held) RemoveSectionLabelRefs(*s, CString());
    // A copy of the label plane for this section; its axes stay and the origin moves to the
    // midpoint.
    vxBasePlane3d here = plane;
    here.origin = at;
    SetAttributeFilterContext(pipe, s);
    const CString handle =
        cad->insertBlock(GetNetModuleNumber(), pipe->getId(), left, options.labelLayer, here, 0, scale, 0);
    // Cleared before the result is tested, so a failed insertion doesn't leave this pipe as
    // context for the next block.
    SetAttributeFilterContext(nullptr, nullptr);
    if (!cad->isValidObject(handle)) continue;
    if (!freshRead) {
      freshRead = true;
      // Has to precede setSectionLabel, which fills in this section's values. If nothing can be
      // read the list stays empty, it is not tried again, and each label is read for itself.
      cad->getAttributes(handle, fresh);
    }
    // Keeps existing labels (true), because the replaced ones and their references are already
    // gone.
    setSectionLabel(handle, s, pipe, true, CString(), fresh.IsEmpty() ? nullptr : &fresh);
    // Follows the refresh, since the label's width depends on the values now shown in it.
    ShiftOffPlacedLabels(handle, placed, parts);
    if (options.leaderLine) {
      vxBasePoint3d position = at;
      // Read after the shift, so the leader starts where the label really stands; the midpoint
      // remains as fallback.
      cad->getObjectPosition(handle, position);
      // The labels of a named layer all lie on it: its name is read from the first.
      if (!layerRead || options.labelLayer.IsEmpty()) {
        leaderLayer = LabelLayerOf(handle);
        layerRead = true;
      }
      CString leader;
      drawLeaderLine(leader, position, at, leaderLayer);
    }
  }
}

// Gives the handle both as result and through the parameter, empty on failure. The label is
// inserted on a default plane, and the caller has to move it to its place.
CString vxNetLabel::insertSectionLabel(CString& handle, vxNetTeilstrecke& section, const CString& block, double scale) {
  handle.Empty();
  CADWrapper* cad = CadInterface::Get();
  vxNetBauteil* pipe = FirstPipeOrFirst(section);
  if (!cad || !pipe) return handle;
  SetAttributeFilterContext(pipe, &section);
  handle =
      cad->insertBlock(GetNetModuleNumber(), pipe->getId(), block, options.labelLayer, vxBasePlane3d(), 0, scale, 0);
  SetAttributeFilterContext(nullptr, nullptr);
  if (!cad->isValidObject(handle)) {
    handle.Empty();
    return handle;
  }
  // Does not keep other labels: standard labels the section still holds are erased and replaced by
  // this one.
  setSectionLabel(handle, &section, pipe, false, CString());
  return handle;
}

// Inserts a trial label, takes its size and removes it again. Because the insertion replaces the
// section's standard labels, old ones must be dealt with before. True means that a label could be
// inserted, not that `size` has changed.
bool vxNetLabel::measureLabel(const CString& block, vxNetTeilstrecke& section, double scale, LabelSize& size) {
  CADWrapper* cad = CadInterface::Get();
  CString handle;
  insertSectionLabel(handle, section, block, scale);
  if (!cad || handle.IsEmpty()) return false;
  TrackLargestLabelExtents(handle, size);
  eraseLabel(handle);
  // eraseLabel deletes the drawn object alone; the reference has to go separately, or the section
  // would keep the handle of a deleted label.
  RemoveSectionLabelRefs(section, CString());
  return true;
}

// Grows `size` to hold the largest label seen and records how its insertion point lies to its
// centre. Labels that are hidden or have no valid extents change nothing.
void TrackLargestLabelExtents(const CString& handle, LabelSize& size) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad || !cad->isInActiveView(handle) || !cad->isShownInActiveView(handle)) return;
  vxBaseExtents box;
  vxBaseExtentsArray parts;
  if (!cad->getObjectExtents(handle, box, parts, false) || !box.isValid()) return;
  // The host measures a glyph 0.8 of the text height wide; fonts whose glyphs take a whole height
  // would reach a quarter further, so the box grows by that on the side away from the insertion
  // point (texts run away from it).
  const double measured = box.maxPoint.x - box.minPoint.x;
  const double width = measured * 1.25;
  const double height = box.maxPoint.y - box.minPoint.y;
  if (!std::isfinite(width) || !std::isfinite(height)) return;
  if (width <= size.width && height <= size.height) return;
  // Width and height grow independently: a size of 100 by 40 and a label of 120 by 30 give 120 by
  // 40. The offsets below come from the label that caused the growth.
  size.width = std::max(width, size.width);
  size.height = std::max(height, size.height);
  size.offsetX = size.offsetY = 0.0;
  vxBasePoint3d at;
  if (cad->getObjectPosition(handle, at)) {
    // The edge nearer to the insertion point is where the text begins. For a box from 0 to 100
    // inserted at 0, the width is 125, the centre 62.5 and offsetX -62.5.
    const bool runsRight = std::fabs(at.x - box.minPoint.x) <= std::fabs(at.x - box.maxPoint.x);
    const double centre = runsRight ? box.minPoint.x + width / 2.0 : box.maxPoint.x - width / 2.0;
    size.offsetX = at.x - centre;
    size.offsetY = at.y - (box.minPoint.y + box.maxPoint.y) / 2.0;
  }
}

void vxNetLabel::placeLabel(const CString& handle, const vxBasePoint3d& target, const vxBasePoint3d& start,
                            const vxBasePoint3d& end, bool leader) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  // The coordinates of `target` serve as an offset, so the label lands there only from the zero
  // point; a second call for the same label would add up.
  cad->moveBlockReference(handle, vxBaseVector3d{target.x, target.y, target.z});
  if (!leader) return;
  const double unit = Unit();
  const LINESEG segment(start, end);
  const double length = segment.length();
  vxBasePoint3d onSegment = start;
  // A segment no longer than one unit gets its leader at the start point, which also avoids
  // dividing by a zero length.
  if (length > unit) {
    double f = 0.1;
    // Keeps the leader's foot off the ends by a tenth of the length, or by 100 on long segments.
    // With unit 1, length 500 gives 0.1, that is 50; length 4000 gives 0.025, that is 100. Both
    // rules meet at 1000.
    if (length * unit > 1000.0) f = 100.0 / (length * unit);
    const double dx = end.x - start.x, dy = end.y - start.y, dz = end.z - start.z;
    // Foot of the perpendicular from the target onto the segment as a fraction, 0 at the start and
    // 1 at the end, before clamping.
    double t = ((target.x - start.x) * dx + (target.y - start.y) * dy + (target.z - start.z) * dz) / (length * length);
    t = std::clamp(t, f, 1.0 - f);
    onSegment = segment.pointAt(t);
  }
  CString line;
  // The leader must lie on the label's layer and end at its position, because eraseLabels finds
  // leaders by just these two things.
  drawLeaderLine(line, target, onSegment, cad->getObjectLayer(handle));
}

// Draws one line and, for one edition on the host without an editor, a short stroke across its
// second point.
void vxNetLabel::drawLeaderLine(CString& handle, const vxBasePoint3d& first, const vxBasePoint3d& second,
                                const CString& layer) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  vxBasePoint3dArray points;
  points.Add(first);
  points.Add(second);
  cad->drawLine(CString(), points, layer, static_cast<unsigned short>(-1), 0.25);
  handle.Empty();
  const bool smart = CLocalizer::instance()->GetEditionName() == L"TessaplanSmart";
  if (!smart || cad->getHostKind() != HostKind::Editorless) return;
  const double unit = Unit();
  const double dx = second.x - first.x, dy = second.y - first.y, dz = second.z - first.z;
  // Straight means nearly parallel to an axis: the run in x or in y is at most one unit. Slanted
  // lines and those shorter than 200 units get no stroke.
  const bool straight = std::fabs(dx) <= unit || std::fabs(dy) <= unit;
  if (!straight || std::sqrt(dx * dx + dy * dy + dz * dz) < 200.0 * unit) return;
  vxBasePoint3dArray mark;
  // With unit 1 and the second point at (0, 0) the stroke runs from (50, 30) to (-50, -30).
  mark.Add(vxBasePoint3d{second.x + 50.0 * unit, second.y + 30.0 * unit, second.z});
  mark.Add(vxBasePoint3d{second.x - 50.0 * unit, second.y - 30.0 * unit, second.z});
  cad->drawLine(CString(), mark, layer, static_cast<unsigned short>(-1), 0.25);
}

// Builds the occupancy grid from the extents of drawn objects in the active view. False with
// `tooLarge` unset means that there was nothing to build from; `tooLarge` is set when the grid
// can't be made or filled.
bool FillLabelPlacementGrid(CLabelPlacementGrid& grid, bool* tooLarge, const CStringArray* skip) {
  if (tooLarge) *tooLarge = false;
  grid.reset();
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return false;
  CStringList layers, types;
  cad->getLayerNames(layers, false);
  for (const wchar_t* t : {L"LINE", L"POLYLINE", L"LWPOLYLINE", L"INSERT", L"TEXT"}) types.AddTail(t);
  CStringArray objects;
  cad->selectObjects(L"X", objects, layers, types, CString());
  if (objects.GetSize() == 0) return false;
  // Handles to leave out, as a set for quick lookup: labels about to be replaced must not block
  // their own space.
  std::set<CString> skipped;
  if (skip)
    for (INT_PTR i = 0; i < skip->GetSize(); ++i) skipped.insert((*skip)[i]);
  vxBaseExtents whole;
  std::vector<std::pair<vxBaseExtents, vxBaseExtentsArray>> boxes;
  for (INT_PTR i = 0; i < objects.GetSize(); ++i) {
    if (skipped.count(objects[i]) || !cad->isInActiveView(objects[i])) continue;
    vxBaseExtents total;
    vxBaseExtentsArray parts;
    if (!cad->getObjectExtents(objects[i], total, parts, false) || !total.isValid()) continue;
    const bool finite = std::isfinite(total.minPoint.x) && std::isfinite(total.minPoint.y) &&
                        std::isfinite(total.maxPoint.x) && std::isfinite(total.maxPoint.y);
    if (!finite) continue;
    // The grid is flat, so heights are dropped before the overall box is formed.
    total.minPoint.z = total.maxPoint.z = 0.0;
    whole.addPoint(total.minPoint);
    whole.addPoint(total.maxPoint);
    boxes.emplace_back(total, parts);
  }
  if (boxes.empty() || !whole.isValid()) return false;
  const double unit = Unit();
  vxBaseExtents wide = whole;
  // The margin gives labels room outside the drawing's outline: 1700 units are 34 cells of 50 on
  // each side.
  wide.minPoint.x -= 1700.0 * unit;
  wide.minPoint.y -= 1700.0 * unit;
  wide.maxPoint.x += 1700.0 * unit;
  wide.maxPoint.y += 1700.0 * unit;
  const double cell = 50.0 * unit;
  const double columnsReal = std::ceil((wide.maxPoint.x - wide.minPoint.x) / cell);
  const double rowsReal = std::ceil((wide.maxPoint.y - wide.minPoint.y) / cell);
  // Written as a negation so that a NaN also counts as too large; the bound keeps the casts below
  // within the range of int.
  if (!(columnsReal < 2.0e9 && rowsReal < 2.0e9)) {
    if (tooLarge) *tooLarge = true;
    return false;
  }
  int columns = static_cast<int>(columnsReal), rows = static_cast<int>(rowsReal);
  if (columns < 3) columns = 2;
  if (rows < 3) rows = 2;
  if (!grid.init(columns, rows, CLabelPlacementGrid::kFree, cell, wide.minPoint)) {
    if (tooLarge) *tooLarge = true;
    return false;
  }
  // Compares boxes edge by edge within one unit; a part that matches its object's total box is
  // passed over when cells are filled.
  const auto same = [unit](const vxBaseExtents& a, const vxBaseExtents& b) {
    return std::fabs(a.minPoint.x - b.minPoint.x) <= unit && std::fabs(a.minPoint.y - b.minPoint.y) <= unit &&
           std::fabs(a.maxPoint.x - b.maxPoint.x) <= unit && std::fabs(a.maxPoint.y - b.maxPoint.y) <= unit;
  };
  for (const auto& [total, parts] : boxes) {
    for (INT_PTR p = 0; p < parts.GetSize(); ++p) {
      const vxBaseExtents& b = parts[p];
      if (!b.isValid() || same(b, total)) continue;
      const double v[] = {b.minPoint.x, b.minPoint.y, b.maxPoint.x, b.maxPoint.y};
      if (!std::all_of(std::begin(v), std::end(v), [](double x) { return std::isfinite(x); })) continue;
      // Turns a coordinate into a cell index within the grid. Lower edges round down and upper
      // ones up, so partly covered cells count: with cells of 50, a part from 120 to 260 after the
      // origin gives 2 and 6.
      const auto at = [&](double value, double origin, double (*round)(double), int limit) {
        const double c = round(std::fabs(value - origin) / cell);
        return static_cast<int>(std::clamp(c, 0.0, static_cast<double>(limit - 1)));
      };
      const int c0 = at(b.minPoint.x, wide.minPoint.x, std::floor, columns);
      const int c1 = at(b.maxPoint.x, wide.minPoint.x, std::ceil, columns);
      const int r0 = at(b.minPoint.y, wide.minPoint.y, std::floor, rows);
      const int r1 = at(b.maxPoint.y, wide.minPoint.y, std::ceil, rows);
      if (!grid.fillBlock(c0, c1, r0, r1, 0)) {
        if (tooLarge) *tooLarge = true;
        // A half-filled grid is emptied, so that no caller can place labels on it.
        grid.reset();
        return false;
      }
    }
  }
  return true;
}

void vxNetLabel::placeLabelsBesideSections(const CString& left, const CString& right, double leftScale,
                                           double rightScale, const vxNetTeilstreckeArray& sections) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  // The grid is filled first, without the labels that are replaced: a
  // drawing too large for the grid keeps every label it had.
  CStringArray replaced;
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
    labelIDArray ids;
    if (sections[i] && CollectSectionLabelIds(*sections[i], ids, CString()))
      for (INT_PTR k = 0; k < ids.GetSize(); ++k) replaced.Add(ids[k].handle);
  }
  CLabelPlacementGrid grid;
  bool tooLarge = false;
  const bool filled = FillLabelPlacementGrid(grid, &tooLarge, &replaced);
  // Taken before the early return, so the figure is also there when the grid could not be filled.
  lastGridMemory = grid.memoryUsed();
  if (!filled) {
    if (tooLarge)
      ShowModuleMessageBox(ModuleTranslate(L"Die Zeichnung ist zu groß für die automatische Beschriftung."),
                           MB_OK | MB_ICONINFORMATION);
    return;
  }
  eraseLabels(replaced);
  // The old labels are erased by now; their references go too, before trial and new labels are
  // recorded.
  for (INT_PTR i = 0; i < sections.GetSize(); ++i)
    if (sections[i]) RemoveSectionLabelRefs(*sections[i], CString());
  const bool ownHost = cad->getHostKind() == HostKind::Editorless;
  std::vector<Leg> legs;
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
    vxNetTeilstrecke* s = sections[i];
    if (!s) continue;
    Leg leg;
    leg.section = s;
    // The minimum length does not apply on the host without an editor.
    if (ownHost || isLongEnough(*s)) {
      for (INT_PTR c = 0; c < s->getBauteilCount(); ++c) {
        vxNetBauteil* b = s->getBauteilAt(c);
        if (!b || !b->isRohr()) continue;
        vxBasePoint3dArray points;
        b->getPolylinePoints(points);
        // Starts at 1, so n points give n - 1 segments and an empty or single-point line gives
        // none.
        for (INT_PTR p = 1; p < points.GetSize(); ++p) leg.segments.emplace_back(points[p - 1], points[p]);
      }
    }
    if (leg.segments.empty()) {
      // A section without segments gets no new label here, just a refresh.
      s->updateLabels(CString());
      continue;
    }
    // Longest first, so that the search favours the piece with most room; pieces of equal length
    // keep their order along the section.
    std::stable_sort(leg.segments.begin(), leg.segments.end(),
                     [](const LINESEG& a, const LINESEG& b) { return a.length() > b.length(); });
    legs.push_back(std::move(leg));
  }
  if (legs.empty()) return;
  LabelSize sizes[2];  // 0 left, 1 right
  // Both blocks are measured on the first section, and these sizes then serve as the first
  // estimate for all sections.
  measureLabel(left, *legs.front().section, leftScale, sizes[0]);
  measureLabel(right, *legs.front().section, rightScale, sizes[1]);
  const auto sizeOf = [](const LabelSize& s) { return vxBasePoint3d{s.width, s.height, 0.0}; };
  CLabelTableFillScope tableFills;
  for (Leg& leg : legs) {
    if (leg.visited) continue;
    LabelCellBlock block;
    const LINESEG* found = nullptr;
    // Every segment is tried from its middle before one is tried from its ends; within each pass
    // the first hit, on the longest possible segment, wins.
    for (const LINESEG& seg : leg.segments)
      if (!found && grid.findFreeBlockFromMiddle(sizeOf(sizes[1]), sizeOf(sizes[0]), seg, block)) found = &seg;
    for (const LINESEG& seg : leg.segments)
      if (!found && grid.findFreeBlockFromEnds(sizeOf(sizes[1]), sizeOf(sizes[0]), seg, block)) found = &seg;
    int side = 1;
    vxBasePoint3d target;
    const LINESEG* segment = found;
    if (found) {
      // The block's side decides which label block, scale and measured size are used further down.
      side = block.side == 1 ? 1 : 0;
      target = grid.blockCentre(block);
    } else {
      // No room beside the section: the free block nearest its middle, so labels never pile.
      segment = &leg.segments.front();
      target = segment->pointAt(0.5);
      if (grid.findFreeBlockAround(sizeOf(sizes[1]), sizeOf(sizes[0]), target, block)) {
        side = block.side == 1 ? 1 : 0;
        target = grid.blockCentre(block);
      } else {
        // The last resort takes the cells around the middle even if they are occupied; the side
        // stays 1, the right block.
        grid.blockAroundPoint(sizeOf(sizes[1]), sizeOf(sizes[0]), target, block);
      }
    }
    // A placed label keeps one cell clear around it, room for the descenders of its last line.
    grid.fillBlock(block.column - 1, block.column + block.width, block.row - 1, block.row + block.height, 2);
    // The target is the centre of the cells, but a block is moved by its insertion point. A centre
    // at 500 and an offset of -62.5 put the insertion point at 437.5.
    target.x += sizes[side].offsetX;
    target.y += sizes[side].offsetY;
    CString handle;
    insertSectionLabel(handle, *leg.section, side == 1 ? right : left, side == 1 ? rightScale : leftScale);
    if (handle.IsEmpty()) continue;
    // A label larger than those measured so far raises the size searched for in the sections that
    // follow.
    TrackLargestLabelExtents(handle, sizes[side]);
    placeLabel(handle, target, segment->start, segment->end, options.leaderLine != 0);
    leg.visited = true;
  }
  // Keeps the larger of the figures from after the filling and after the placing.
  lastGridMemory = std::max(lastGridMemory, grid.memoryUsed());
}

// Turns the label plane by half a turn when its text would stand upside down in the view. True
// means that the plane was kept, and the caller then takes the right block; false means turned, or
// a host where it is left alone.
bool KeepLabelReadable(const vxBasePlane3d& view, vxBasePlane3d& label) {
  if (IsRevitHost()) return false;
  const vxBaseVector3d u1 = Unitised(view.xAxis), u2 = Unitised(label.xAxis);
  // Clamped because rounding can push the product of two unit vectors just past 1, where acos
  // gives NaN. acos yields 0 to 180 degrees and doesn't tell the direction of turn.
  const double a = std::acos(std::clamp(dot(u1, u2), -1.0, 1.0));
  // Rodrigues' rotation of u1 by a about the view normal.
  const vxBaseVector3d n = Unitised(cross(view.xAxis, view.yAxis));
  const vxBaseVector3d kxv = cross(n, u1);
  const double c = std::cos(a), s = std::sin(a), kd = dot(n, u1) * (1.0 - c);
  const vxBaseVector3d r{u1.x * c + kxv.x * s + n.x * kd, u1.y * c + kxv.y * s + n.y * kd,
                         u1.z * c + kxv.z * s + n.z * kd};
  // If turning the view's x axis by `a` about the normal meets the label's axis, the label is
  // turned that way and the angle counts as 360 - a. View axis (1, 0, 0) and label axis (0, 1, 0)
  // give 270, label axis (0, -1, 0) gives 90.
  const bool same = std::fabs(r.x - u2.x) < 1e-9 && std::fabs(r.y - u2.y) < 1e-9 && std::fabs(r.z - u2.z) < 1e-9;
  const double angle = same ? 2.0 * kPi - a : a;
  const long degrees = std::lround(angle * 180.0 / kPi);
  // Of the two upright directions 270 is turned and 90 kept, so both end up reading the same way.
  // Whole degrees absorb small errors: 90.4 still counts as 90.
  if (degrees >= 91 && degrees <= 270) {
    // Both axes are reversed, which is a half turn about the normal; reversing one alone would
    // mirror the text.
    label.xAxis = {-label.xAxis.x, -label.xAxis.y, -label.xAxis.z};
    label.yAxis = {-label.yAxis.x, -label.yAxis.y, -label.yAxis.z};
    return false;
  }
  return true;
}
