// The layer choice: the drawing's layers, the stored or automatic ones selected.
#include "netframework/LayerDialog.h"

#include <afxwin.h>
#include <corebase/SubStr.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

#include "netframework/ModuleTranslate.h"
#include "netframework/NetModule.h"

namespace {
// Lets the user pick layers and keeps the choice as one semicolon-separated text in a variable of
// the drawing. OnInitDialog reads that text: if it is empty, m_automatic keeps its value,
// otherwise the stored names become the manual choice. Changing the selection switches to manual
// and the reset button back to automatic; FillLayerList selects by this mode and the title shows
// it. OnOK stores an empty text for automatic. SetLayers has to run before the dialog opens,
// because opening fills the list.
CADWrapper::enModuletype ModuleType() { return static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()); }
constexpr int kMaxSelected = 1024;
}  // namespace

IMPLEMENT_DYNAMIC(CLayerDialogTiergrid, CDialogExt)

BEGIN_MESSAGE_MAP(CLayerDialogTiergrid, CDialogExt)
ON_LBN_SELCHANGE(CLayerDialogTiergrid::IDC_LAYERS, &CLayerDialogTiergrid::OnLayerChanged)
ON_BN_CLICKED(CLayerDialogTiergrid::IDC_RESET, &CLayerDialogTiergrid::OnReset)
ON_BN_CLICKED(9, &CLayerDialogTiergrid::OnHelpButton)
END_MESSAGE_MAP()

CLayerDialogTiergrid::CLayerDialogTiergrid(CWnd* parent)
    : CDialogExt(GetFrameworkDialogResources().layers.templateId, parent), m_ids(GetFrameworkDialogResources().layers) {
  m_title = ModuleTranslate(IsRevitHost() ? L"Systemtyp(en) wählen" : L"Layer wählen");
  CDialogTemplate t(m_ids.templateId, L"Layer wählen", 200, 180);
  t.ListBox(m_ids.list, CRect(7, 7, 170, 150), LBS_NOTIFY | LBS_EXTENDEDSEL | WS_VSCROLL | WS_TABSTOP)
      .PushButton(m_ids.reset, L"A", CRect(175, 7, 193, 25))
      .PushButton(9, L"Hilfe", CRect(7, 159, 57, 173))
      .DefPushButton(IDOK, L"OK", CRect(89, 159, 139, 173))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(143, 159, 193, 173));
  SetTemplate(t);
}

// The message map needs constant ids, but the list and the reset button carry ids from the
// module's resources. The pairs link the two before the base class looks for a handler.
BOOL CLayerDialogTiergrid::OnCommand(WPARAM wParam, LPARAM lParam) {
  return CDialogExt::OnCommand(FrameworkCommand(wParam, {{m_ids.list, IDC_LAYERS}, {m_ids.reset, IDC_RESET}}), lParam);
}

void CLayerDialogTiergrid::SetLayers(const CStringList& layers) {
  m_autoLayers.RemoveAll();
  for (POSITION p = layers.GetHeadPosition(); p;) m_autoLayers.Add(layers.GetNext(p));
}

BOOL CLayerDialogTiergrid::OnInitDialog() {
  DialogEx::OnInitDialog(this, m_ids.help, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  CString stored;
  if (CADWrapper* cad = CadInterface::Get()) cad->getStringVariable(ModuleType(), m_variable, stored, 2);
  m_manualLayers.RemoveAll();
  if (!stored.IsEmpty()) {
    m_automatic = false;
    // Fields count from 1 and the first empty one ends the loop: "A;B" adds A and B and stops at
    // field 3.
    for (int field = 1;; ++field) {
      const CString name = substr(stored, field, L';');
      if (name.IsEmpty()) break;
      m_manualLayers.Add(name);
    }
  }
  FillLayerList();
  UpdateData(FALSE);
  return TRUE;
}

void CLayerDialogTiergrid::FillLayerList() {
  auto* list = static_cast<CListBox*>(GetDlgItem(m_ids.list));
  if (!list) return;
  list->SetRedraw(FALSE);
  list->ResetContent();
  CStringList names;
  if (CADWrapper* cad = CadInterface::Get()) cad->getLayerNames(names, false);
  for (POSITION p = names.GetHeadPosition(); p;) list->AddString(names.GetNext(p));
  const CStringArray& chosen = m_automatic ? m_autoLayers : m_manualLayers;
  for (INT_PTR i = 0; i < chosen.GetSize(); ++i) {
    // A name that the drawing no longer has gives a negative index and is passed over. SetSel
    // sends no LBN_SELCHANGE, so selecting here does not switch the mode to manual.
    const int at = list->FindStringExact(-1, chosen[i]);
    if (at >= 0) list->SetSel(at, TRUE);
  }
  list->SetRedraw(TRUE);
}

void CLayerDialogTiergrid::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  // The title is written only on the way to the controls, so a change of m_automatic shows after
  // the next UpdateData(FALSE).
  if (!pDX->m_bSaveAndValidate)
    SetWindowText(m_title + L" " + ModuleTranslate(m_automatic ? L"<Automatisch>" : L"<Manuell>"));
}

void CLayerDialogTiergrid::OnLayerChanged() {
  m_automatic = false;
  UpdateData(FALSE);
}

void CLayerDialogTiergrid::OnReset() {
  UpdateData(TRUE);
  m_manualLayers.RemoveAll();
  // Has to be set before FillLayerList, which picks the names to select by this flag.
  m_automatic = true;
  FillLayerList();
  UpdateData(FALSE);
}

void CLayerDialogTiergrid::OnHelpButton() {
  if (CADWrapper* cad = CadInterface::Get()) cad->openHelpTopic(static_cast<int>(m_ids.help));
}

void CLayerDialogTiergrid::OnOK() {
  CString value;
  if (!m_automatic) {
    auto* list = static_cast<CListBox*>(GetDlgItem(m_ids.list));
    int selected[kMaxSelected];
    // Without a list the count is 0, so the loop below never touches the null pointer.
    const int count = list ? list->GetSelItems(kMaxSelected, selected) : 0;
    for (int i = 0; i < count; ++i) {
      CString name;
      list->GetText(selected[i], name);
      if (!value.IsEmpty()) value += L";";
      value += name;
    }
  }
  if (CADWrapper* cad = CadInterface::Get()) cad->storeStringVariable(ModuleType(), m_variable, value, 0);
  EndDialog(IDOK);
}
