// Module message boxes, the question before a drawing is upgraded to a new data version, and small
// array and polyline helpers.
#include "netframework/ModuleFunctions.h"

#include <cmath>

#include <afxwin.h>
#include <corebase/Translation.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

#include "netframework/NetModule.h"
#include "netframework/vxNetObject.h"

namespace {

double Distance(const vxBasePoint3d& a, const vxBasePoint3d& b) {
  const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

CString Translate(const wchar_t* text) {
  CTranslationModule* tm = GetModuleTranslationModule();
  return tm ? tm->TranslateText(text) : CString(text);
}

}  // namespace

int ShowModuleMessageBox(const CString& text, UINT type, const CString& caption) {
  static CString title;
  title = GetNetModuleState().identity.title;

  CWnd* parent = CadInterface::Get() ? CadInterface::Get()->getMainWindow() : nullptr;
  UINT flags = type | MB_TOPMOST;
  if ((type & 0xF0) == 0) flags |= (type & 0x07) ? MB_ICONQUESTION : MB_ICONWARNING;

  const CString& shown = caption.IsEmpty() ? title : caption;
  if (shown.IsEmpty()) return AfxMessageBox(text, flags);
  return ::MessageBox(parent ? parent->GetSafeHwnd() : nullptr, text, shown, flags);
}

bool ConfirmDrawingVersionUpgrade(const CString& variableName, const CString& introduction, double newVersion,
                                  const CArray<DrawingVersionNote>& notes) {
  CADWrapper* cad = CadInterface::Get();
  const auto module = static_cast<CADWrapper::enModuletype>(GetNetModuleNumber());
  double stored = 0.0;
  if (!cad->getDoubleVariable(module, variableName, stored, 0)) return true;
  if (stored > 0.0) {
    CString collected;
    for (INT_PTR i = 0; i < notes.GetSize(); ++i) {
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

bool SelectComponentsOnLayers(CStringArray& handles, const CStringList& layers, bool promptInSelection) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return false;
  const CString prompt = Translate(L"Bauteile mit Fenster w\u00e4hlen:");
  if (!promptInSelection) cad->printMessage(prompt);
  return cad->selectObjectsOnLayers(CString(), handles, layers, promptInSelection ? prompt : CString()) &&
         handles.GetSize() > 0;
}

bool ArrayContainsPointer(const CPtrArray& array, const void* pointer, INT_PTR start) {
  for (INT_PTR i = start < 0 ? 0 : start; i < array.GetSize(); ++i)
    if (array[i] == pointer) return true;
  return false;
}

void SetVisitedForAll(const CArray<vxNetObject*, vxNetObject*>& objects, bool mark) {
  for (INT_PTR i = objects.GetSize() - 1; i >= 0; --i)
    if (objects[i]) objects[i]->setVisited(mark);
}

double GetPolylineLength(const CArray<vxBasePoint3d, const vxBasePoint3d&>& points) {
  double length = 0.0;
  for (INT_PTR i = 1; i < points.GetSize(); ++i) length += Distance(points[i - 1], points[i]);
  return length;
}

double GetEndpointDistance(const CArray<vxBasePoint3d, const vxBasePoint3d&>& points) {
  if (points.GetSize() < 2) return 0.0;
  return Distance(points[0], points[points.GetSize() - 1]);
}
