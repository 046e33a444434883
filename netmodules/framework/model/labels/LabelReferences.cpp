// Label references of components and sections, erasing labels with their
// leaders, and the refresh of the values labels show.
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include <corebase/vxAttribute.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/NetModule.h>

#include "LabelPoints.h"
#include "netframework/model/NetLabel.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"

using netlabels::Near;
using netlabels::PointTolerance;

namespace {

// Keeps the link between drawn labels and the pipes or components that hold their handles. Setting
// a label runs in a fixed order: the replaced labels are erased from the drawing, their references
// dropped, the new handle added and the shown values refreshed. Erasing also deletes lines that
// end at a label's position on the label's layer. A refresh walks the label ids of a component or
// of a section's pipes and writes back the attributes that could be filled. While a section's
// labels are filled, a scope object publishes the pipe whose labels are in turn.
bool IsValid(const CString& handle) {
  CADWrapper* cad = CadInterface::Get();
  return cad && !handle.IsEmpty() && handle != L"0" && cad->isValidObject(handle);
}

// Returns a reference to the pointer, so the scope class can set the slot that GetSectionLabelPipe
// reads.
vxNetBauteil*& SectionLabelPipe() {
  static vxNetBauteil* pipe = nullptr;
  return pipe;
}

// Writes back the attributes a filler knows, each checked; the others keep their text. The label
// `freshHandle` holds the attributes `fresh` lists (when given): they are not read back.
template <class Fill>
void RefreshLabelAttributes(const labelIDArray& ids, Fill fill, const CString* freshHandle = nullptr,
                            const vxAttributeArray* fresh = nullptr) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  // The labels refreshed on this thread take one list in turn, filled anew for each (its texts keep
  // their room); a refresh within a refresh takes a list of its own.
  thread_local vxAttributeArray kept;
  // Tells a nested call, made from within `fill`, that `kept` is still being walked; without it
  // the inner refresh would overwrite the outer one's list.
  thread_local bool keptInUse = false;
  vxAttributeArray own;
  vxAttributeArray& attributes = keptInUse ? own : kept;
  // Stores the former flag before it is set to true and puts it back on any exit: a nested call
  // restores true, the outermost false.
  struct Use {
    bool& inUse;
    const bool before;
    ~Use() { inUse = before; }
  } use{keptInUse, keptInUse};
  keptInUse = true;
  for (INT_PTR i = ids.GetSize() - 1; i >= 0; --i) {
    if (fresh && ids[i].handle == *freshHandle && !fresh->IsEmpty())
      attributes.Copy(*fresh);
    else if (!cad->getAttributes(ids[i].handle, attributes))
      continue;
    // Runs backwards because RemoveAt moves the later entries down; a forward loop would skip the
    // entry after a removed one.
    for (INT_PTR a = attributes.GetSize() - 1; a >= 0; --a) {
      if (!fill(attributes[a]) || !attributes[a].checkAttribute()) attributes.RemoveAt(a);
    }
    // With no attribute left there is nothing to write, and the label stays as it is.
    if (!attributes.IsEmpty()) cad->setAttributes(GetNetModuleNumber(), ids[i].handle, attributes, true);
  }
}

}  // namespace

// Passes over references whose object is gone: a pipe holding a deleted label and then an existing
// one yields the second. Empty when no pipe has a valid one.
CString GetSectionLabelRef(const vxNetTeilstrecke& section, const CString& kind) {
  for (INT_PTR i = 0; i < section.getBauteilCount(); ++i) {
    const vxNetBauteil* c = section.getBauteilAt(i);
    if (!c || !c->isRohr()) continue;
    labelIDArray ids;
    c->getLabelIds(ids, kind);
    for (INT_PTR k = 0; k < ids.GetSize(); ++k)
      if (IsValid(ids[k].handle)) return ids[k].handle;
  }
  return CString();
}

bool CollectSectionLabelIds(const vxNetTeilstrecke& section, labelIDArray& ids, const CString& kind) {
  // Emptied first, so a list reused from section to section, as in the midpoint run, carries
  // nothing over.
  ids.RemoveAll();
  for (INT_PTR i = 0; i < section.getBauteilCount(); ++i) {
    const vxNetBauteil* c = section.getBauteilAt(i);
    if (c && c->isRohr()) c->getLabelIds(ids, kind);
  }
  return ids.GetSize() > 0;
}

// Counts references, not drawn objects: the handles are not checked. An empty kind counts just the
// references whose own kind is empty.
int CountSectionLabelRefs(const vxNetTeilstrecke& section, const CString& kind) {
  int count = 0;
  for (INT_PTR i = 0; i < section.getBauteilCount(); ++i) {
    const vxNetBauteil* c = section.getBauteilAt(i);
    if (!c || !c->isRohr()) continue;
    const labelIDArray& ids = c->getLabelRefs();
    for (INT_PTR k = 0; k < ids.GetSize(); ++k)
      if (ids[k].kind == kind) ++count;
  }
  return count;
}

bool AddSectionLabelRef(const vxNetTeilstrecke& section, const CString& handle, const vxNetBauteil* component,
                        const CString& kind) {
  if (!IsValid(handle) || !component) return false;
  for (INT_PTR i = 0; i < section.getBauteilCount(); ++i) {
    vxNetBauteil* c = section.getBauteilAt(i);
    if (!c || !c->isRohr()) continue;
    // A section may hold copies of a component, while callers pass the copy source; either match
    // takes the reference, and the first one ends the search.
    if (c == component || c->getCopySource() == component) {
      c->addLabelRef(handle, kind);
      return true;
    }
  }
  return false;
}

// Drops references without touching the drawing, so handles needed for erasing must be collected
// before this call.
void RemoveSectionLabelRefs(const vxNetTeilstrecke& section, const CString& kind) {
  for (INT_PTR i = 0; i < section.getBauteilCount(); ++i) {
    vxNetBauteil* c = section.getBauteilAt(i);
    if (c && c->isRohr()) c->removeLabelRefs(kind);
  }
}

void vxNetLabel::setBauteilLabel(const CString& handle, vxNetBauteil* component, bool keep, const CString& kind) {
  if (handle.IsEmpty() || !component) return;
  if (!keep) {
    labelIDArray ids;
    component->getLabelIds(ids, kind);
    // The new handle may already be among the old ones; skipping it keeps a label that is set
    // again from being deleted.
    for (INT_PTR i = ids.GetSize() - 1; i >= 0; --i)
      if (ids[i].handle != handle) eraseLabel(ids[i].handle);
    component->removeLabelRefs(kind);
  }
  vxNetBauteil* owner =
      component->hasCopySource() && component->getCopySource() ? component->getCopySource() : component;
  owner->addLabelRef(handle, kind);
  // Comes after addLabelRef, so that the refresh can find the new label.
  owner->updateLabels(kind);
}

void vxNetLabel::setSectionLabel(const CString& handle, vxNetTeilstrecke* section, vxNetBauteil* component, bool keep,
                                 const CString& kind, const vxAttributeArray* fresh) {
  if (handle.IsEmpty() || !section || !component) return;
  if (!keep) {
    labelIDArray ids;
    CollectSectionLabelIds(*section, ids, kind);
    // Collected for one eraseLabels call, because each call selects the lines of the labels'
    // layers anew.
    CStringArray old;
    for (INT_PTR i = ids.GetSize() - 1; i >= 0; --i)
      if (ids[i].handle != handle) old.Add(ids[i].handle);
    if (old.GetSize() > 0) eraseLabels(old);
    RemoveSectionLabelRefs(*section, kind);
  }
  vxNetBauteil* pipe =
      component->hasCopySource() && component->getCopySource() ? component->getCopySource() : component;
  // Section labels are referenced by pipes alone, so another kind of component gets no reference
  // and no refresh.
  if (!pipe->isRohr()) return;
  AddSectionLabelRef(*section, handle, pipe, kind);
  // Every medium's section refreshes its labels so (updateLabels).
  if (fresh)
    RefreshSectionLabels(*section, kind, handle, *fresh);
  else
    section->updateLabels(kind);
}

void vxNetLabel::eraseLabel(const CString& handle) {
  CStringArray one;
  one.Add(handle);
  eraseLabels(one);
}

void vxNetLabel::eraseLabels(const CStringArray& handles) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  // Label positions by layer, in cells of the point tolerance: the leaders of
  // all labels are found with one selection of each layer's lines.
  const double tolerance = PointTolerance();
  const double cell = tolerance > 0.0 ? tolerance : 1.0;
  // Rounds down rather than towards zero: with cells of 10, -5 falls in cell -1 and 5 in cell 0,
  // so cells around the origin are no wider than the others.
  const auto cellOf = [cell](double v) { return static_cast<long long>(std::floor(v / cell)); };
  std::map<CString, std::map<std::pair<long long, long long>, std::vector<vxBasePoint3d>>> byLayer;
  for (INT_PTR i = 0; i < handles.GetSize(); ++i) {
    const CString& handle = handles[i];
    if (!IsValid(handle)) continue;
    // On this host the label alone is deleted; no leader lines are searched.
    if (IsRevitHost()) {
      cad->deleteObject(handle);
      continue;
    }
    vxBasePoint3d at;
    if (!cad->getObjectPosition(handle, at)) continue;
    // The leaders lie on the label's own layer and end at its position.
    const CString layer = cad->getObjectLayer(handle);
    // Position and layer are read before this line, as the object can't be asked once it is
    // deleted.
    cad->deleteObject(handle);
    if (layer.IsEmpty() || !std::isfinite(at.x) || !std::isfinite(at.y)) continue;
    byLayer[layer][{cellOf(at.x), cellOf(at.y)}].push_back(at);
  }
  for (const auto& entry : byLayer) {
    const CString& layer = entry.first;
    const auto& cells = entry.second;  // a name of its own: the lambda below captures it
    CStringList layers, types;
    layers.AddTail(layer);
    types.AddTail(L"LINE");
    CStringArray lines;
    if (!cad->selectObjects(L"X", lines, layers, types, CString())) continue;
    // Cells are one tolerance wide, so a match lies at most one cell off in x and y and nine cells
    // suffice. With tolerance 10, a line end at x 9 (cell 0) finds a label at x 12 through cell 1.
    // Near then tests the true distance, z included.
    const auto nearLabel = [&](const vxBasePoint3d& p) {
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
      const long long cx = cellOf(p.x), cy = cellOf(p.y);
      for (long long dx = -1; dx <= 1; ++dx)
        for (long long dy = -1; dy <= 1; ++dy) {
          const auto it = cells.find({cx + dx, cy + dy});
          if (it == cells.end()) continue;
          for (const vxBasePoint3d& q : it->second)
            if (Near(p, q, tolerance)) return true;
        }
      return false;
    };
    for (INT_PTR i = lines.GetSize() - 1; i >= 0; --i) {
      vxBasePoint3dArray points;
      if (cad->getObjectPoints(lines[i], points) < 2 || points.GetSize() < 2) continue;
      // Just the two ends count; a line that merely passes a label with its middle stays.
      if (nearLabel(points[0]) || nearLabel(points[points.GetSize() - 1])) cad->deleteObject(lines[i]);
    }
  }
}

void vxNetLabel::detachLabelFromBauteile(const vxNetBauteilArray& components, const CString& handle) {
  for (INT_PTR i = 0; i < components.GetSize(); ++i)
    if (components[i]) components[i]->removeLabelRef(handle, CString());
}

// Drops references of empty kind whose object no longer exists; references with a kind stay even
// then.
void vxNetLabel::removeStaleLabelRefs(const vxNetBauteilArray& components) {
  for (INT_PTR i = 0; i < components.GetSize(); ++i) {
    vxNetBauteil* c = components[i];
    if (!c) continue;
    // The remaining references go to a list of their own, since `ids` refers to the component's
    // list, which must not change while it is walked.
    labelIDArray kept;
    bool removed = false;
    const labelIDArray& ids = c->getLabelRefs();
    for (INT_PTR k = 0; k < ids.GetSize(); ++k) {
      if (ids[k].kind.IsEmpty() && !IsValid(ids[k].handle)) {
        removed = true;
        continue;
      }
      kept.Add(ids[k]);
    }
    if (removed) c->setLabelIds(kept);  // saves the component's records
  }
}

bool RefreshComponentLabels(vxNetBauteil& component, const CString& kind) {
  // The end of the copy-source chain holds the labels; a chain that loops refreshes nothing.
  vxNetBauteil* owner = &component;
  for (int guard = 0; owner->hasCopySource() && owner->getCopySource(); ++guard) {
    if (guard > 1000) return false;
    owner = owner->getCopySource();
  }
  labelIDArray ids;
  if (!owner->getLabelIds(ids, kind)) return false;
  // The values come from the owner at the chain's end, not from the component passed in.
  RefreshLabelAttributes(ids, [owner](vxAttribute& a) { return owner->fillLabelAttribute(a); });
  return true;
}

bool RefreshSectionLabels(vxNetTeilstrecke& section, const CString& kind) {
  // The empty handle and list mean that no label has ready attributes, so each is read from the
  // drawing.
  return RefreshSectionLabels(section, kind, CString(), vxAttributeArray());
}

// Returns true once a pipe has label ids of the kind, whether or not an attribute was written.
bool RefreshSectionLabels(vxNetTeilstrecke& section, const CString& kind, const CString& handle,
                          const vxAttributeArray& fresh) {
  for (INT_PTR i = 0; i < section.getBauteilCount(); ++i) {
    vxNetBauteil* c = section.getBauteilAt(i);
    if (c && !c->isRohr()) c->updateLabels(CString());
  }
  // From the last pipe's last label, each filled knowing the pipe that holds it.
  bool any = false;
  for (INT_PTR i = section.getBauteilCount() - 1; i >= 0; --i) {
    vxNetBauteil* pipe = section.getBauteilAt(i);
    if (!pipe || !pipe->isRohr()) continue;
    labelIDArray ids;
    pipe->getLabelIds(ids, kind);
    if (ids.IsEmpty()) continue;
    any = true;
    // Must live until the refresh below has ended: the section's filler is handed just the
    // attribute, and GetSectionLabelPipe names the pipe meanwhile.
    CSectionLabelPipeScope scope(pipe);
    RefreshLabelAttributes(
        ids, [&section](vxAttribute& a) { return section.fillLabelAttribute(a); }, &handle, &fresh);
  }
  return any;
}

vxNetBauteil* GetSectionLabelPipe() { return SectionLabelPipe(); }

// The former pipe is saved before the body overwrites it, so nested scopes hand back the outer
// pipe.
CSectionLabelPipeScope::CSectionLabelPipeScope(vxNetBauteil* pipe) : m_previous(SectionLabelPipe()) {
  SectionLabelPipe() = pipe;
}

// Scopes must end in reverse order of opening, as local variables do.
CSectionLabelPipeScope::~CSectionLabelPipeScope() { SectionLabelPipe() = m_previous; }

// A radius of 5 with a drawing unit of 10 gives 50; a radius that is unset, zero or negative
// counts as 1 and gives 10.
double netlabels::PointTolerance() {
  CADWrapper* cad = CadInterface::Get();
  double radius = 0.0;
  if (cad)
    cad->getDoubleVariable(static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()), L"TW_SUCHRADIUS", radius, 0);
  const double unit = cad ? cad->getDrawingUnit(false) : 1.0;
  return unit * (radius > 0.0 ? radius : 1.0);
}

// Compares squares and so needs no root. The limit itself is near: offsets of 3 and 4 with
// tolerance 5 give 25 <= 25.
bool netlabels::Near(const vxBasePoint3d& a, const vxBasePoint3d& b, double tolerance) {
  const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz <= tolerance * tolerance;
}
