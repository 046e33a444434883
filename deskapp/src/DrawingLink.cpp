/*
 * Links project elements with the objects of the CAD drawing by sending named commands and
 * text-form node trees to the host. On the way to the drawing, an element's handle is looked up,
 * wrapped by HandleNode and tried on one show or zoom command after another. On the way back, the
 * handle of a picked object is matched against the elements and the frame navigates to the hit.
 * The storey table and the restored assignments use the same exchange of input text and result
 * text. The host commands run inside a cadlink::CCommandScope that stays open until the exchange
 * is over.
 */
#include "DrawingLink.h"

#include <cadlink/CadCommand.h>
#include <cadlink/CadLink.h>
#include <calcbase/AcadElement.h>
#include <calcbase/calcbase.h>
#include <calcbase/ModuleNavigation.h>
#include <calcbase/ModuleTree.h>
#include <calcbase/Structure.h>
#include <corebase/DataTree.h>

#include <memory>

#include "DeskText.h"
#include "MainFrame.h"

namespace deskdraw {
namespace {

constexpr UINT kMsgViewElement = 1444;
// 0x05A4 is 1444 in decimal, so both names send the view the same message.
constexpr UINT kMsgViewFirstElement = 0x05A4;

// A view answers with a bare number, which counts as an element only once htElementLives confirms
// it; otherwise the caller gets null.
CProElement* Living(LRESULT value) {
  auto* e = reinterpret_cast<CProElement*>(value);
  return htElementLives(e) ? e : nullptr;
}

CProElement* AskView(CMainFrame& frame, UINT message) {
  CWnd* view = frame.ModuleTabs().CurrentView();
  return view && view->GetSafeHwnd() ? Living(view->SendMessage(message)) : nullptr;
}

// Passes on whether the command succeeded and drops the result text, so code that needs the text
// calls RunHostCommand itself.
bool Run(const wchar_t* command, const CString& handle) {
  CString result;
  return cadlink::RunHostCommand(command, HandleNode(handle), result);
}

// Sub-string 1 of the attribute "RetCode" of a result tree (text form).
CString RetCode(const CString& result) {
  std::unique_ptr<CNode> node(TreeItems::ReadFromString(result, 1));
  return node ? node->GetStrLeafValue(nullptr, L"RetCode", 1) : CString();
}

// Case is ignored because handles are hexadecimal text. An empty key would match an element that
// has no handle, so the caller must rule it out first.
bool OwnHandleIs(const CProElement* e, const CString& key) {
  return CAcadElement::findHandle2D(e, false).CompareNoCase(key) == 0 ||
         CAcadElement::findHandle3D(e, false).CompareNoCase(key) == 0;
}

void Note(const CString& text) {
  CStringArray first, second;
  first.Add(text);
  htShowProtocol(first, second);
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
  // Lookups without the search flag come first, 2D before 3D; the searching ones follow, 3D before
  // 2D, and run only while the handle is still empty.
  CString handle = CAcadElement::findHandle2D(element, false);
  if (handle.IsEmpty()) handle = CAcadElement::findHandle3D(element, false);
  if (handle.IsEmpty()) handle = CAcadElement::findHandle3D(element, true);
  if (handle.IsEmpty()) handle = CAcadElement::findHandle2D(element, true);
  bool done = false;
  {
    cadlink::CCommandScope scope(1, 1);
    // A show that fails falls through to the zoom commands, so zoom = false can still end in a
    // zoom.
    if (!zoom) done = Run(L"OrtechShowElements", handle);
    if (!done) {
      if (cadlink::IsCommandOffered(L"OrtechZoomElements"))
        done = Run(L"OrtechZoomElements", handle);
      else
        done = Run(L"BaseZoomEntities", handle);
    }
    // Last resort: the searching lookups may give another handle than the one just tried, so
    // BaseZoomEntities gets the 2D result and then the 3D one.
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
  // The walk stops before the current element, which the return line tests. Without a current
  // element it climbs to the root.
  for (CProElement* e = AskView(frame, kMsgViewFirstElement); e && e != current; e = e->GetParent())
    if (hasHandle(e)) return true;
  return current && hasHandle(current);
}

bool FindCadElement(CMainFrame& frame, NavigationRecord* navigated) {
  if (!htQueryOption(kHtOptionCad)) return false;
  CString key;
  {
    // The inner block closes the command scope before the navigation or the message box below
    // begins.
    cadlink::CCommandScope scope(1, 1);
    if (cadlink::IsCommandOffered(L"OrtechSelectElement")) {
      CString result;
      // RetCode carries the picked handle here, while DefineStoreyTable reads a status word from
      // the same attribute.
      if (cadlink::RunHostCommand(L"OrtechSelectElement", CString(), result)) key = RetCode(result);
    } else {
      CString handle;
      if (cadlink::PickEntity(DeskText(L"\nObjekt wählen:"), handle) == cadlink::kPickDone) key = handle;
    }
  }
  // Covers a cancelled pick, a failed command and an unreadable result alike, and keeps an empty
  // key away from OwnHandleIs.
  if (key.IsEmpty()) return false;
  auto go = [&frame, navigated](unsigned moduleType, const CProElement* e) {
    const NavigationRecord record{moduleType, 0, e->GetId(), 0};
    if (navigated) *navigated = record;
    frame.GoToElementControl(record);
  };
  const std::vector<CProElement*> found = CAcadElement::findAllMatchingProElements(key);
  if (!found.empty()) {
    CProElement* e = found.front();
    switch (e->GetType()) {
      case 5000: go(96, e->GetParent() ? e->GetParent() : e); break;  // a radiator: its owner's view
      case 6: go(htHeatingSurfaceModuleType(), e); break;
      case 9:
      case 5500:
      case 5504: go(128, e); break;
      default: go(0, e); break;
    }
    return true;
  }
  // Runs only when the general search found nothing. A type 9 element found here opens under 129,
  // one found above under 128.
  for (CProElement* e : htElementList(8)) {
    if (!htElementLives(e) || (e->GetType() != 9 && e->GetType() != 10) || !OwnHandleIs(e, key)) continue;
    go(129, e);
    CString note;
    note.Format(DeskText(L"Verteiler %d gefunden"), e->GetNumber());  // the manifold's number
    Note(note);
    return true;
  }
  CWnd* owner = CWnd::GetForegroundWindow();
  (owner ? owner : &frame)
      ->MessageBox(DeskText(L"Das gewählte Objekt ist im aktuellen Projekt nicht vorhanden."), DeskText(L"Hinweis"),
                   MB_OK | MB_ICONERROR);
  return false;
}

bool CanDefineStoreyTable(CProjekt& project) { return cadlink::IsConnected() && htSectionCount(project) > 0; }

bool DefineStoreyTable(CProjekt& project) {
  const CProElement* section = htFirstSection(project);
  if (!section) return false;
  std::unique_ptr<CNode> table(htStoreyTable(*section));
  CString input, result;
  table->WriteToString(input);
  cadlink::CCommandScope scope(1, 1);
  if (!cadlink::RunHostCommand(L"OrtechSetGeschosse", input, result)) return false;
  std::unique_ptr<CNode> answer(TreeItems::ReadFromString(result, 1));
  if (!answer) return false;
  // An unreadable answer and a RetCode other than "eOk" both end in false.
  const bool ok = answer->GetStrLeafValue(nullptr, L"RetCode", 1) == L"eOk";
  answer->FindLeaf(L"RetVal");  // the host's value; nothing is shown either way
  return ok;
}

bool CanReconstructAssignment() {
  return cadlink::IsConnected() && cadlink::IsCommandOffered(L"OrtechGetPinAndHandle");
}

int ReconstructAssignment(CProjekt& project) {
  cadlink::CCommandScope scope(1, 1);
  int assigned = 0;
  CString result;
  // The two sources add up: 3 from the pins and 2 from the map give 5. A failure of the first does
  // not stop the second.
  if (cadlink::RunHostCommand(L"OrtechGetPinAndHandle", CString(), result))
    assigned += CAcadElement::restoreAssignments(result);
  if (cadlink::IsCommandOffered(L"OrtechDwgHdlMap")) {
    CNode building(L"Element");
    project.GetBuildingRoot().WriteTo(building);
    CString input;
    building.WriteToString(input);
    if (cadlink::RunHostCommand(L"OrtechDwgHdlMap", input, result))
      assigned += CAcadElement::restoreAssignments(result);
  }
  return assigned;
}

}  // namespace deskdraw
