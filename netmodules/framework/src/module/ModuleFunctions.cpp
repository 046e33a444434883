// Module message boxes, the question before a drawing is upgraded to a new data version, and small
// array and polyline helpers.
#include "netframework/ModuleFunctions.h"

#include <cmath>

#include <afxwin.h>
#include <corebase/Translation.h>
#include <netcommon/BlockNameMapper.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

#include "netframework/NetModule.h"
#include "netframework/vxNetObject.h"

namespace {

double Distance(const vxBasePoint3d& a, const vxBasePoint3d& b) {
  const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Without a translation module the source text comes back unchanged, so callers still have
// something to show.
CString Translate(const wchar_t* text) {
  CTranslationModule* tm = GetModuleTranslationModule();
  return tm ? tm->TranslateText(text) : CString(text);
}

}  // namespace

// An empty caption falls back to the module's title and, if that is empty too, to AfxMessageBox,
// which supplies the application's own title.
int ShowModuleMessageBox(const CString& text, UINT type, const CString& caption) {
  static CString title;
  title = GetNetModuleState().identity.title;

  CWnd* parent = CadInterface::Get() ? CadInterface::Get()->getMainWindow() : nullptr;
  UINT flags = type | MB_TOPMOST;
  // With no icon bits in type, a box that offers a choice gets the question icon and a plain one
  // the warning: MB_YESNO (4) asks, MB_OK (0) warns.
  if ((type & 0xF0) == 0) flags |= (type & 0x07) ? MB_ICONQUESTION : MB_ICONWARNING;

  const CString& shown = caption.IsEmpty() ? title : caption;
  if (shown.IsEmpty()) return AfxMessageBox(text, flags);
  return ::MessageBox(parent ? parent->GetSafeHwnd() : nullptr, text, shown, flags);
}

// Returns false only when the user declines; the stored version then stays as it was, so the same
// question can come up again.
bool ConfirmDrawingVersionUpgrade(const CString& variableName, const CString& introduction, double newVersion,
                                  const CArray<DrawingVersionNote>& notes) {
  CADWrapper* cad = CadInterface::Get();
  const auto module = static_cast<CADWrapper::enModuletype>(GetNetModuleNumber());
  double stored = 0.0;
  if (!cad->getDoubleVariable(module, variableName, stored, 0)) return true;
  // A stored version of 0 raises no question; the new version is simply recorded.
  if (stored > 0.0) {
    CString collected;
    for (INT_PTR i = 0; i < notes.GetSize(); ++i) {
      // Only notes newer than the drawing count: with 2.0 stored, notes for 1.5 and 2.0 are
      // skipped and one for 2.5 is shown.
      if (notes[i].version > stored) collected += notes[i].text + L"\n\n";
    }
    if (!collected.IsEmpty()) {
      const CString question = introduction + L"\n" + collected + Translate(L"M\u00f6chten Sie fortfahren?");
      if (ShowModuleMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
    }
  }
  cad->storeDoubleVariable(module, variableName, newVersion, 0);
  return true;
}

// Both arguments are the caller's memory between calls. A changed type resets netState to 0;
// without a host neither is touched and the last known type is returned.
int TakeDrawingType(int& drawingType, int& netState) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return drawingType;
  const int type = cad->getDrawingType();
  if (type != drawingType) {
    netState = 0;
    drawingType = type;
  }
  return type;
}

bool LayerInList(const CString& layer, const CStringList& layers) {
  for (POSITION pos = layers.GetHeadPosition(); pos;)
    if (layers.GetNext(pos).CompareNoCase(layer) == 0) return true;
  return false;
}

// True needs both a successful selection and at least one handle, so callers can't tell a failed
// selection from an empty one.
bool SelectComponentsOnLayers(CStringArray& handles, const CStringList& layers, bool promptInSelection) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return false;
  const CString prompt = Translate(L"Bauteile mit Fenster w\u00e4hlen:");
  if (!promptInSelection) cad->printMessage(prompt);
  // The host selects interactively only with a prompt: it goes to the selection either way.
  return cad->selectObjectsOnLayers(CString(), handles, layers, prompt) && handles.GetSize() > 0;
}

// Starts with the objects already selected in the host, then keeps asking for more after each
// round; a selection that yields nothing is the way out of the loop.
void ClassifyBlocksOnLayers(int moduleType, const CStringList& layers, const wchar_t* connectionTags,
                            const std::function<void()>& onSaved) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  auto info = [](const wchar_t* text) { ShowModuleMessageBox(Translate(text), MB_OK | MB_ICONINFORMATION); };
  if (layers.IsEmpty()) {
    info(IsRevitHost() ? L"Keine Systeme festgelegt." : L"Keine Layer festgelegt.");
    return;
  }
  const auto module = static_cast<CADWrapper::enModuletype>(moduleType);
  CStringArray handles;
  cad->getPreselectedObjects(handles, layers);
  for (;;) {
    if (handles.GetSize() == 0 && !SelectComponentsOnLayers(handles, layers, false)) return;
    CBlockNameMapper::resetProject(module);
    bool found = false;
    for (INT_PTR i = 0; i < handles.GetSize(); ++i) {
      if (cad->getObjectType(handles[i]) != L"INSERT") continue;
      vxBasePoint3dArray points;
      if (!cad->getConnectionPositions(handles[i], connectionTags, 1, points) || points.GetSize() == 0) continue;
      const CString name = CBlockNameMapper::getInsertNameOrTecId(module, handles[i]);
      if (name.IsEmpty()) continue;
      CBlockNameMapper::addFailure(module, name);
      found = true;
    }
    // Emptied before both the retry and the dialog, so that the next round asks for a new
    // selection instead of repeating this one.
    handles.RemoveAll();
    if (!found) {
      info(IsRevitHost()
               ? L"Die gew\u00e4hlten Bauteile geh\u00f6ren zu keinem passenden System."
               : L"Keines der gew\u00e4hlten Bauteile konnte klassifiziert werden.\nGr\u00fcnde:\nBauteile liegen "
                 L"auf keinem zul\u00e4ssigen Layer.\nBauteile besitzen keine Anschluss-Attribute.");
      continue;
    }
    if (CBlockNameMapper::showMapDialog(module, true) && onSaved) onSaved();
  }
}

// The refresh and the restore run between the begin and end calls, which must stay paired; without
// a host the dialog is still restored.
void RestoreMinimisedDialog(CWnd* dialog) {
  CADWrapper* cad = CadInterface::Get();
  if (cad) {
    cad->beginDrawingInteraction(dialog, 1);
    cad->refreshView();
  }
  dialog->ShowWindow(SW_RESTORE);
  if (cad) cad->endDrawingInteraction(dialog, 1);
}

void ExchangeConnectionMarking(CDataExchange* pDX, int nIDC, int& value) {
  CADWrapper* cad = CadInterface::Get();
  const auto module = static_cast<CADWrapper::enModuletype>(GetNetModuleNumber());
  // Loading has to precede DDX_Check, which copies value into the check box, and storing has to
  // follow it, once value holds the box's state. A failed read or a stored 0 gives 0, other
  // numbers give 1.
  if (!pDX->m_bSaveAndValidate && cad) {
    int stored = 0;
    value = cad->getIntVariable(module, L"MARKIERUNG", stored, 1) && stored != 0 ? 1 : 0;
  }
  DDX_Check(pDX, nIDC, value);
  if (pDX->m_bSaveAndValidate && cad) cad->storeIntVariable(module, L"MARKIERUNG", value, 1);
}

// A negative start searches from the beginning; a start at or past the end finds nothing.
bool ArrayContainsPointer(const CPtrArray& array, const void* pointer, INT_PTR start) {
  for (INT_PTR i = start < 0 ? 0 : start; i < array.GetSize(); ++i)
    if (array[i] == pointer) return true;
  return false;
}

void SetVisitedForAll(const CArray<vxNetObject*, vxNetObject*>& objects, bool mark) {
  for (INT_PTR i = objects.GetSize() - 1; i >= 0; --i)
    if (objects[i]) objects[i]->setVisited(mark);
}

// Adds up the segments between neighbouring points, so fewer than two points give 0. The points
// (0,0,0), (3,4,0), (3,4,5) give 5 + 5 = 10.
double GetPolylineLength(const CArray<vxBasePoint3d, const vxBasePoint3d&>& points) {
  double length = 0.0;
  for (INT_PTR i = 1; i < points.GetSize(); ++i) length += Distance(points[i - 1], points[i]);
  return length;
}

double DrawnLength(double drawn, const DrawnLengthRule& rule) {
  double metres = drawn * 0.001;
  // A scale of 0 or less skips the division. Drawn 5 at 0.001 units per millimetre gives 0.005 /
  // 0.001 = 5 before the factor.
  if (rule.unitsPerMillimetre > 0.0) metres /= rule.unitsPerMillimetre;
  return metres * rule.factor;
}

// Straight line from first to last point, ignoring those between; a closed polyline gives 0.
double GetEndpointDistance(const CArray<vxBasePoint3d, const vxBasePoint3d&>& points) {
  if (points.GetSize() < 2) return 0.0;
  return Distance(points[0], points[points.GetSize() - 1]);
}
