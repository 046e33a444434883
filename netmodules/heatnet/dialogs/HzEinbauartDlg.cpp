// The radiator connection-set assignment: fetch a set from a radiator, assign it to many.
#include "netmodel/HzEinbauartDlg.h"

#include <memory>

#include <afxwin.h>
#include <matdb/matdb.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/MatHelpers.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/ProjectTransaction.h>
#include <netframework/TextHelpers.h>
#include <netframework/model/BauteilFactory.h>

#include "heatnet/HzAnschlussSetDlg.h"
#include "heatnet/HzKonfiguration.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzHeizkoerper.h"

namespace {

// Copies a connection set's key between radiators in the drawing. OnInitDialog takes the starting
// key from a CAD variable and places the set panel inside the frame; fetch replaces the key with
// that of a picked radiator, and assign writes the current key to the selected radiators within
// one transaction. The key lives in two places: the panel's m_strKey wins when it is filled, and
// m_key is the fallback. Both commands turn drawing elements into radiators through
// RadiatorOfElement.
CADWrapper::enModuletype EinbauartModule() { return static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()); }

// The radiator of a drawing element: the network's, else one built for the element (held by
// `made`); null for an element that is no radiator.
HzHeizkoerper* RadiatorOfElement(const CString& handle, std::unique_ptr<vxNetBauteil>& made) {
  made.reset();
  vxNetBauteil* c = nullptr;
  // An element the network knows is decided here: if it is no radiator the cast gives null, and no
  // second object is built. A returned network radiator is not owned by the caller.
  if (CHzRodevuze* net = GetHzNetwork(); net && net->findBauteil(handle, c) && c)
    return dynamic_cast<HzHeizkoerper*>(c);
  made.reset(CreateBauteilFromElement(GetBauteilFactoryMap(), handle, true));
  auto* radiator = dynamic_cast<HzHeizkoerper*>(made.get());
  // Only a newly built radiator needs its record read from the element. The pointer is valid only
  // as long as `made` lives.
  if (radiator) radiator->loadXData(ComponentRecordKinds());
  return radiator;
}

}  // namespace

CHkEinbauart::CHkEinbauart(CWnd* parent) : CDialogExt(IDD, parent) {
  CDialogTemplate t(IDD, L"Heizk\u00f6rper-Anschluss zuweisen", 400, 150);
  t.GroupBox(IDC_RAHMEN, L"", CRect(7, 7, 393, 125))
      .PushButton(IDC_ZUWEISEN, L"Zuweisen <", CRect(7, 130, 67, 144))
      .PushButton(IDC_HOLEN, L"Holen <", CRect(72, 130, 132, 144))
      .DefPushButton(IDOK, L"OK", CRect(339, 130, 393, 144));
  SetTemplate(t);
}

// Defined here, where HzAnschlussSetDlg is a complete type, as unique_ptr needs to delete the
// panel.
CHkEinbauart::~CHkEinbauart() = default;

BOOL CHkEinbauart::OnInitDialog() {
  DialogEx::OnInitDialog(this, UINT{kHelpKey} << 16, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  if (CHzKonfiguration* c = GetHzKonfiguration()) {
    // The parts-list abbreviation, when not configured, from the configured catalogue.
    const bool opened = IsCatalogAvailable(c->catalogueKey) && matdbSelectCatalog(c->catalogueKey) == MATDB_OK;
    if (opened && c->bomKey.IsEmpty()) c->bomKey = GetCatalogueStringText(L"ACAD_STLKUERZEL_HEIZUNG");
  }
  CString key;
  if (CADWrapper* cad = CadInterface::Get()) cad->getStringVariable(EinbauartModule(), L"ACT_ANBINDESYSTEM", key, 1);
  m_panel = std::make_unique<HzAnschlussSetDlg>(this, true);
  if (m_panel->Create(this)) {
    if (CWnd* frame = GetDlgItem(IDC_RAHMEN)) {
      CRect r;
      frame->GetWindowRect(&r);
      // GetWindowRect gives screen coordinates, but a child window is moved in its parent's client
      // coordinates.
      ScreenToClient(&r);
      m_panel->MoveWindow(&r);
    }
    m_panel->Setup(key, 0);
    m_panel->ShowWindow(SW_SHOW);
  }
  // Kept apart from the panel, so there is a key even if the panel could not be created or holds
  // none.
  m_key = key;
  return TRUE;
}

CString CHkEinbauart::currentKey() const { return m_panel && !m_panel->m_strKey.IsEmpty() ? m_panel->m_strKey : m_key; }

void CHkEinbauart::fetch() {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  CString key;
  CString handle;
  CDrawingInteractionGuard interaction(this);
  // Asks again after each element that is no radiator, until a radiator is picked or the pick ends
  // without an element.
  while (cad->pickObject(TranslateModuleText(L"Heizk\u00f6rper w\u00e4hlen"), handle)) {
    std::unique_ptr<vxNetBauteil> made;
    if (HzHeizkoerper* radiator = RadiatorOfElement(handle, made)) {
      key = radiator->connectionSet.name;
      break;
    }
    ShowModuleMessageBox(TranslateModuleText(L"Gew\u00e4hltes Element ist kein Heizk\u00f6rper!"), MB_ICONINFORMATION);
  }
  // An empty key means either that the pick was abandoned or that the radiator has no set. In both
  // cases the message appears and the former m_key is replaced by the empty one.
  if (key.IsEmpty()) ShowModuleMessageBox(TranslateModuleText(L"Kein Anbindeset voreingestellt."), MB_ICONINFORMATION);
  m_key = key;
  if (m_panel) {
    // The panel's old key is cleared first, since currentKey would prefer it to the one just
    // fetched.
    m_panel->m_strKey.Empty();
    m_panel->Setup(key, 0);
  }
}

int CHkEinbauart::assign() {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return 0;
  const CString prompt = TranslateModuleText(L"Bauteile mit Fenster w\u00e4hlen:");
  cad->printMessage(prompt);
  CStringArray handles;
  CStringList noLayers, types;
  // Limits the selection to block references.
  types.AddTail(L"INSERT");
  if (!cad->selectObjects(CString(), handles, noLayers, types, prompt) || handles.GetSize() == 0) return 0;
  // Read once before the loop, so all radiators of a run get the same set.
  const CString key = currentKey();
  int changed = 0;
  CProjectTransaction transaction(kTransactionRollBack, false);
  if (transaction.failed()) return 0;
  for (INT_PTR i = handles.GetSize() - 1; i >= 0; --i) {
    std::unique_ptr<vxNetBauteil> made;
    HzHeizkoerper* radiator = RadiatorOfElement(handles[i], made);
    // Selected blocks that are no radiators are passed over and not counted.
    if (!radiator) continue;
    radiator->setConnectionSetKey(key);
    // The new key is set on the object first and then written to its stored record; for a radiator
    // built only for this pass, the object is gone after the iteration.
    radiator->saveXData(ComponentRecordKinds());
    ++changed;
  }
  // Of five blocks with three radiators, changed is 3 and the first argument 0; without a radiator
  // it is 1.
  transaction.end(changed > 0 ? 0 : 1, 0);
  return changed;
}

BOOL CHkEinbauart::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_HOLEN: fetch(); return TRUE;
      case IDC_ZUWEISEN: assign(); return TRUE;
      default: break;
    }
  }
  return CDialogExt::OnCommand(wParam, lParam);
}

INT_PTR RunHzEinbauartDialog(CWnd* parent) {
  CHkEinbauart dialog(parent);
  return dialog.DoModal();
}
