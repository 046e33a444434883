#include "DrawingLink.h"

#include <cadlink/CadCommand.h>
#include <cadlink/CadLink.h>
#include <calcbase/AcadElement.h>
#include <calcbase/calcbase.h>
#include <corebase/DataTree.h>

#include "DeskText.h"
#include "MainFrame.h"

namespace deskdraw {
namespace {

constexpr UINT kMsgViewElement = 1444;
constexpr UINT kMsgViewFirstElement = 0x05A4;

CProElement* Living(LRESULT value) {
  auto* e = reinterpret_cast<CProElement*>(value);
  return htElementLives(e) ? e : nullptr;
}

CProElement* AskView(CMainFrame& frame, UINT message) {
  CWnd* view = frame.ModuleTabs().CurrentView();
  return view && view->GetSafeHwnd() ? Living(view->SendMessage(message)) : nullptr;
}

bool Run(const wchar_t* command, const CString& handle) {
  CString result;
  return cadlink::IsCommandOffered(command) && cadlink::RunHostCommand(command, HandleNode(handle), result);
}

}  // namespace

CString HandleNode(const CString& handle) {
  CNode node(L"Elements");
  node.SetStrLeafValue(nullptr, L"Handle", handle);
  CString text;
  node.WriteToString(text);
  return text;
}

bool ShowElementInDrawing(CProElement* element, bool zoom, bool silent) {
  if (!htElementLives(element)) return false;
  CString handle = CAcadElement::findHandle2D(element, false);
  if (handle.IsEmpty()) handle = CAcadElement::findHandle3D(element, false);
  if (handle.IsEmpty()) handle = CAcadElement::findHandle3D(element, true);
  if (handle.IsEmpty()) handle = CAcadElement::findHandle2D(element, true);
  bool done = false;
  {
    cadlink::CCommandScope scope(1, 1);
    if (!zoom) done = Run(L"OrtechShowElements", handle);
    if (!done) {
      if (cadlink::IsCommandOffered(L"OrtechZoomElements"))
        done = Run(L"OrtechZoomElements", handle);
      else
        done = Run(L"BaseZoomEntities", handle);
    }
    if (!done && cadlink::IsCommandOffered(L"BaseZoomEntities")) {
      done = Run(L"BaseZoomEntities", CAcadElement::findHandle2D(element, true));
      if (!done) done = Run(L"BaseZoomEntities", CAcadElement::findHandle3D(element, true));
    }
  }
  if (!done && !silent) AfxMessageBox(DeskText(L"Kein zugeordnetes Element gefunden !"), MB_OK | MB_ICONINFORMATION);
  return done;
}

bool ShowCurrentElementInDrawing(CMainFrame& frame, bool zoom, bool silent) {
  CProElement* element = nullptr;
  CWnd* focus = CWnd::GetFocus();
  const bool inTree = focus && frame.Workbench().GetSafeHwnd() && frame.Workbench().IsChild(focus);
  if (!inTree) element = AskView(frame, kMsgViewElement);
  if (!element) element = htFindElement(htGlobalData.currentElementId);
  return ShowElementInDrawing(element, zoom, silent);
}

bool ZoomTargetExists(CMainFrame& frame) {
  auto hasHandle = [](const CProElement* e) {
    for (bool search : {false, true})
      if (!CAcadElement::findHandle3D(e, search).IsEmpty() || !CAcadElement::findHandle2D(e, search).IsEmpty())
        return true;
    return false;
  };
  CProElement* current = htFindElement(htGlobalData.currentElementId);
  for (CProElement* e = AskView(frame, kMsgViewFirstElement); e && e != current; e = e->GetParent())
    if (hasHandle(e)) return true;
  return current && hasHandle(current);
}

}  // namespace deskdraw
