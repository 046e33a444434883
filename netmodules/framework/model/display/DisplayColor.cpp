// The colour display of network values: records and entries, the options in
// the drawing variables, the colouring of the drawing with its legend, and
// the colouring by one key.
#include "netframework/model/DisplayColor.h"

#include <cmath>
#include <memory>

#include <afxwin.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>
#include <netframework/NumericHelpers.h>
#include <netframework/ProjectTransaction.h>

#include "netframework/model/ColorDialogs.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"

namespace {

CADWrapper::enModuletype ModuleType() { return static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()); }

// The lists own their records. GetNext moves p on before the record is deleted, so the walk stays
// valid; RemoveAll then drops the pointers, which no longer point to anything.
template <class T>
void DeleteAll(CTypedPtrList<CPtrList, T*>& list) {
  for (POSITION p = list.GetHeadPosition(); p;) delete list.GetNext(p);
  list.RemoveAll();
}

// Reduces an RGB colour to the nearest colour index, so close shades can end up with the same
// index.
int AciOf(COLORREF color) {
  int index = 0;
  RgbToNearestAci(GetRValue(color), GetGValue(color), GetBValue(color), index);
  return index;
}

// A record may have no object; it still counts for the range, the classes and the legend, but
// colours nothing.
void ColorObject(vxNetBauteil* object, COLORREF color) {
  if (!object) return;
  int index = AciOf(color);
  object->setElementColor(index);
}

}  // namespace

vxDisplayColor::vxDisplayColor() { initColorData(); }

// Deletes the records and entries only. The components the records point to belong to others.
vxDisplayColor::~vxDisplayColor() {
  clearObjectData();
  clearColorData();
}

// Reads the options under the names saveOptions writes, so a name must be changed in both. The
// loaded selectedIndex is not compared with the entries here; getColorData and the dialog's
// OnInitDialog deal with one that does not fit.
void vxDisplayColor::loadOptions(const CString& prefix) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  // A variable that does not exist leaves the member as it is.
  const auto load = [&](const wchar_t* name, int32_t& member) {
    int value = member;
    if (cad->getIntVariable(ModuleType(), prefix + name, value, 0)) member = value;
  };
  load(L"_DISPLAY_SELECTEDITEM", selectedIndex);
  load(L"_DISPLAY_ZOOM", zoom);
  load(L"_DISPLAY_LST", lineWeight);
  load(L"_DISPLAY_ACTANLAGE", currentInstallationOnly);
  load(L"_DISPLAY_RESETCOLOR", resetColors);
}

void vxDisplayColor::saveOptions(const CString& prefix) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  cad->storeIntVariable(ModuleType(), prefix + L"_DISPLAY_SELECTEDITEM", selectedIndex, 0);
  cad->storeIntVariable(ModuleType(), prefix + L"_DISPLAY_ZOOM", zoom, 0);
  cad->storeIntVariable(ModuleType(), prefix + L"_DISPLAY_LST", lineWeight, 0);
  cad->storeIntVariable(ModuleType(), prefix + L"_DISPLAY_ACTANLAGE", currentInstallationOnly, 0);
  cad->storeIntVariable(ModuleType(), prefix + L"_DISPLAY_RESETCOLOR", resetColors, 0);
}

void vxDisplayColor::addDoubleData(vxNetBauteil* object, double value) {
  // A NaN or an infinity would spoil the range and every interpolated colour, so such an object
  // goes to the list without a value, in grey.
  if (!std::isfinite(value)) {
    addNonUsedData(object, 0xA0A0A0);
    return;
  }
  m_double.AddTail(new CDoubleData{object, value});
}

// The text names the class and the value only orders the classes. Colour 0 means that none was
// chosen, and the class then takes an indexed colour by its position.
void vxDisplayColor::addDiskreteData(vxNetBauteil* object, const CString& text, double value, COLORREF color) {
  if (!std::isfinite(value)) {
    addNonUsedData(object, 0xA0A0A0);
    return;
  }
  m_diskrete.AddTail(new CDiskreteData{object, text, value, 0, color});
}

void vxDisplayColor::addNonUsedData(vxNetBauteil* object, COLORREF color) {
  m_nonUsed.AddTail(new CNonUsedData{object, color});
}

// Stores a copy that the list owns, so the caller's entry may go out of scope.
void vxDisplayColor::addColorData(const SColorData& entry) { m_entries.AddTail(new SColorData(entry)); }

bool vxDisplayColor::isEmpty() const { return m_diskrete.IsEmpty() && m_double.IsEmpty() && m_nonUsed.IsEmpty(); }

// The legend has a single box for objects without a value, even if their records differ in colour;
// the first record decides, with a grey when there is none.
COLORREF vxDisplayColor::firstNonUsedColor() const {
  return m_nonUsed.IsEmpty() ? 0xB7B7B7 : m_nonUsed.GetHead()->color;
}

// Pointers obtained from getDistinctDiskreteData are invalid after this.
void vxDisplayColor::clearObjectData() {
  DeleteAll(m_diskrete);
  DeleteAll(m_double);
  DeleteAll(m_nonUsed);
}

void vxDisplayColor::clearColorData() { DeleteAll(m_entries); }

// The range check comes first, so -1 for no selection gives null. The pointer stays owned by the
// list and is valid until clearColorData.
SColorData* vxDisplayColor::getColorData(INT_PTR position) const {
  if (position < 0 || position >= m_entries.GetCount()) return nullptr;
  return m_entries.GetAt(m_entries.FindIndex(position));
}

SColorData* vxDisplayColor::findColorData(const CString& key) const {
  for (POSITION p = m_entries.GetHeadPosition(); p;) {
    SColorData* e = m_entries.GetNext(p);
    if (e->dataKey == key) return e;
  }
  return nullptr;
}

bool vxDisplayColor::hasUniqueDataKeys() const {
  for (POSITION p = m_entries.GetHeadPosition(); p;) {
    const SColorData* e = m_entries.GetNext(p);
    // p already stands behind e, so each pair is compared once: for a, b, c these are a-b, a-c and
    // b-c.
    for (POSITION q = p; q;)
      if (m_entries.GetNext(q)->dataKey == e->dataKey) return false;
  }
  return true;
}

// An empty list gives -1 for both limits, which looks the same as a single common value of -1; a
// caller that must tell them apart checks getDoubleDataCount, as the legend does.
void vxDisplayColor::getValueRange(double& low, double& high) const {
  if (m_double.IsEmpty()) {
    low = high = -1.0;
    return;
  }
  low = high = m_double.GetHead()->value;
  for (POSITION p = m_double.GetHeadPosition(); p;) {
    const double v = m_double.GetNext(p)->value;
    if (v < low) low = v;
    if (v > high) high = v;
  }
}

// Gives one record per text, the first in the list, whose value and colour then stand for the
// class: texts A, B, A give A and B. The visited marks live in the shared records, so two calls
// must not overlap.
void vxDisplayColor::getDistinctDiskreteData(CArray<CDiskreteData*, CDiskreteData*>& out) const {
  out.RemoveAll();
  for (POSITION p = m_diskrete.GetHeadPosition(); p;) {
    CDiskreteData* d = m_diskrete.GetNext(p);
    if (d->visited) continue;
    d->visited = 1;
    out.Add(d);
    for (POSITION q = p; q;) {
      CDiskreteData* other = m_diskrete.GetNext(q);
      if (other->text == d->text) other->visited = 1;
    }
  }
  // Without this reset the next call would skip every record and return no classes.
  for (POSITION p = m_diskrete.GetHeadPosition(); p;) m_diskrete.GetNext(p)->visited = 0;
  // Largest value first; equal values keep their order.
  for (bool swapped = true; swapped;) {
    swapped = false;
    // Neighbours are swapped only when the later one is strictly larger, which keeps equal values
    // in order: 1, 3, 3 becomes 3, 3, 1. The order matters because indexed colours are given by
    // position.
    for (INT_PTR i = 0; i + 1 < out.GetSize(); ++i)
      if (out[i + 1]->value > out[i]->value) {
        std::swap(out[i], out[i + 1]);
        swapped = true;
      }
  }
}

// Colours the objects of the records already collected, then shows the legend. The records and the
// current entry must be in place before the call.
void vxDisplayColor::applyColors() {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  if (!cad->canZoom()) {
    ShowModuleMessageBox(ModuleTranslate(L"Die Daten können nur in der Modellansicht gezeigt werden!"), 0x40);
    return;
  }
  if (isEmpty()) {
    ShowModuleMessageBox(ModuleTranslate(L"Es sind keine Daten zum Anzeigen vorhanden!"), 0x40);
    return;
  }
  if (zoom) {
    vxBaseExtents box;
    vxNetContainer* container = GetNetContainer();
    vxNetAnlage* anlage = container ? container->getCurrentAnlage() : nullptr;
    // Without a current installation the zoom falls back to the whole network, even if the option
    // asks for one installation only.
    if (currentInstallationOnly && anlage)
      anlage->getExtents(box);
    else if (container)
      container->getExtents(box);
    if (box.isValid()) {
      const vxBasePoint3d d(box.maxPoint.x - box.minPoint.x, box.maxPoint.y - box.minPoint.y,
                            box.maxPoint.z - box.minPoint.z);
      // Each side moves out by a tenth of the size: from 0 to 100, the lower end is 100 - 110 =
      // -10 and the upper end is 0 + 110 = 110.
      const vxBaseExtents grown(
          vxBasePoint3d(box.maxPoint.x - 1.1 * d.x, box.maxPoint.y - 1.1 * d.y, box.maxPoint.z - 1.1 * d.z),
          vxBasePoint3d(box.minPoint.x + 1.1 * d.x, box.minPoint.y + 1.1 * d.y, box.minPoint.z + 1.1 * d.z));
      cad->zoomToExtents(grown);
    }
  }
  {
    CProjectTransaction transaction(kTransactionRollBack, false);
    if (transaction.failed()) return;  // the host refused: the drawing stays as it is
    if (current.continuous) {
      // Kept in members because the legend created below reads its limits from them.
      getValueRange(smallest, largest);
      for (POSITION p = m_double.GetHeadPosition(); p;) {
        const CDoubleData* d = m_double.GetNext(p);
        ColorObject(d->object, InterpolateColor(largest, smallest, d->value, current.highColor, current.lowColor));
      }
    } else {
      CArray<CDiskreteData*, CDiskreteData*> classes;
      getDistinctDiskreteData(classes);
      for (INT_PTR i = 0; i < classes.GetSize(); ++i) {
        // The same rule as in fillLegendEntries; a change in only one of them would make the
        // legend disagree with the drawing.
        const COLORREF color = classes[i]->color ? classes[i]->color : GetIndexedColor(static_cast<unsigned>(i));
        for (POSITION p = m_diskrete.GetHeadPosition(); p;) {
          const CDiskreteData* d = m_diskrete.GetNext(p);
          if (d->text == classes[i]->text) ColorObject(d->object, color);
        }
      }
    }
    // Done last, so an object that also has a value record ends up in its colour for a missing
    // value.
    for (POSITION p = m_nonUsed.GetHeadPosition(); p;) {
      const CNonUsedData* d = m_nonUsed.GetNext(p);
      ColorObject(d->object, d->color);
    }
    // The commit comes only after all three lists have been handled, so a partly coloured drawing
    // is not committed here.
    transaction.end(kTransactionCommit, 1);
  }
  // The previous setting is put back once the legend is hidden, so the option affects only this
  // display.
  const int previous = cad->setLineweightDisplay(lineWeight);
  cad->updateDisplay();
  CModuleResourceScope resources;
  auto legend = std::make_unique<vxColorDlg>(cad->getMainWindow(), this);
  legend->Create(vxColorDlg::IDD, cad->getMainWindow());
  legend->ShowWindow(SW_SHOW);
  cad->refreshView();  // the legend is visible while this lasts
  legend->ShowWindow(SW_HIDE);
  cad->setLineweightDisplay(previous);
  cad->updateDisplay();
  legend.reset();  // keeps its position in the drawing
}

// The one display that the dialogs and the colouring share. It is built on the first call, which
// also runs initColorData.
vxDisplayColor& GetDisplayColor() {
  static vxDisplayColor display;
  return display;
}

void ShowColorDataByKey(vxColorDataDlg* dialog, const CArray<vxNetBauteil*, vxNetBauteil*>& objects, const CString& key,
                        int reset, const CString& netKind) {
  if (!dialog) return;
  vxDisplayColor& display = GetDisplayColor();
  // The shared options are replaced for this one colouring and put back at the end, so the user's
  // own choices in the dialog survive.
  const CString keptKind = display.netKind;
  const int32_t keptCurrent = display.currentInstallationOnly, keptZoom = display.zoom,
                keptLineWeight = display.lineWeight;
  display.netKind = netKind;
  display.currentInstallationOnly = 0;
  display.zoom = 0;
  display.lineWeight = 1;
  // The entries are set up again when the key is not among them; netKind has been set by then.
  if (display.getColorDataCount() == 0 || !display.findColorData(key)) display.initColorData();
  dialog->collectColorData(key);
  display.applyColors();
  // Runs after applyColors has returned, so the colours have been shown with their legend before
  // the objects get their own back. If the transaction fails, they keep the display colours.
  if (reset) {
    CProjectTransaction transaction(kTransactionCommit, false);
    if (!transaction.failed())
      for (INT_PTR i = 0; i < objects.GetSize(); ++i)
        if (objects[i]) objects[i]->restoreElementColor();
  }
  display.netKind = keptKind;
  display.currentInstallationOnly = keptCurrent;
  display.zoom = keptZoom;
  display.lineWeight = keptLineWeight;
}

CString ColorDisplayTitle(const vxDisplayColor& display) {
  vxNetContainer* container = GetNetContainer();
  vxNetAnlage* anlage = container ? container->getCurrentAnlage() : nullptr;
  // The installation's name is used only when the option is on and there is a current
  // installation; otherwise the title stands for the whole network.
  if (display.currentInstallationOnly && anlage) return anlage->getDisplayName();
  return ModuleTranslate(L"gesamtes Netz");
}
