// The room book editor: five category rows, the selected room's texts in the second column; each
// edit is stored in the room as soon as the cell is left.
#include "netmodel/RaumBuchDialog.h"

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/NetModule.h>

#include "ModuleText.h"
#include "potablenet/UmgebungOrte.h"

namespace {
// Shows and edits the descriptive texts of the room selected in the environment list.
// ShowRaumBuchDialog() checks the room and opens the dialog; from then on the grid asks for its
// contents through notifications, which OnNotify() hands to the three grid handlers. No copy of
// the texts is held in the handlers: each one looks the room up again through RoomAt() and reads
// or writes its raumTexte directly. The order of these captions is the order of the text slots,
// since the row number indexes both.
const wchar_t* const kCategories[CRaumBuchDialog::kRows] = {
    L"Art der Benutzung / Häufigkeit", L"Schutz des TW DIN EN 1717 / DIN 1988-100", L"Instandhaltung",
    L"Qualifikation Betreiber", L"Bemerkungen"};
constexpr int kCategoryWidth = 30;  // characters
constexpr int kTextWidth = 50;

// Guards the row before it is used as an index into kCategories and into the room's texts.
bool IsRoomRow(int row) { return row >= 0 && row < CRaumBuchDialog::kRows; }

// Returns null when there is no room list or the index lies outside it, -1 for no selection
// included, so callers have to test the result.
UmgebungOrtEintrag* RoomAt(int index) {
  UmgebungOrtListe* rooms = GetUmgebungOrtListe(kOrtRaeume);
  if (!rooms || index < 0 || index >= static_cast<int>(rooms->size())) return nullptr;
  return (*rooms)[static_cast<size_t>(index)].get();
}
}  // namespace

BEGIN_MESSAGE_MAP(CRaumBuchDialog, CDialogExt)
ON_BN_CLICKED(CRaumBuchDialog::IDC_HELP_BUTTON, &CRaumBuchDialog::OnHelpButton)
END_MESSAGE_MAP()

CRaumBuchDialog::CRaumBuchDialog(CWnd* parent, const CRaumBuchAuswahl& auswahl)
    : CDialogExt(IDD, parent), m_auswahl(auswahl) {
  constexpr int w = 360;
  CDialogTemplate t(IDD, L"Raumbuch Zusatzangaben", w, 150);
  t.LText(IDC_GRID, L"", CRect(7, 7, w - 7, 120), WS_BORDER)
      .PushButton(IDC_HELP_BUTTON, L"Hilfe", CRect(w - 163, 128, w - 113, 142))
      .DefPushButton(IDOK, L"OK", CRect(w - 110, 128, w - 60, 142))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(w - 57, 128, w - 7, 142));
  SetTemplate(t);
}

UmgebungOrtEintrag* CRaumBuchDialog::selectedRoom() const { return RoomAt(m_auswahl.getSelectedRaumIndex()); }

BOOL CRaumBuchDialog::OnInitDialog() {
  DialogEx_OnInitDialog(this, kDialogKey << 16, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  m_grid.ClearColumns();
  // Both columns are set up as editable; whether an edit is kept is decided in OnGridEndEdit().
  m_grid.AddColumn(VXGT_TEXT, Translate(L"Kategorie"), nullptr, kCategoryWidth, VXGF_EDITABLE);
  m_grid.AddColumn(VXGT_TEXT, Translate(L"Beschreibung"), nullptr, kTextWidth, VXGF_EDITABLE);
  m_grid.EndColumnSetup();
  m_grid.Redraw();
  m_grid.SelectCell(0, 0);
  return TRUE;
}

void CRaumBuchDialog::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_GRID, m_grid);
}

BOOL CRaumBuchDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // Messages of other controls go to the base class. For the grid, lParam can be read as
  // VXGRIDNOTIFY only after this test.
  if (wParam != IDC_GRID) return CDialogExt::OnNotify(wParam, lParam, pResult);
  auto& nm = *reinterpret_cast<VXGRIDNOTIFY*>(lParam);
  *pResult = 0;
  switch (VxGridCodeOf(&nm.hdr)) {
    case VXGN_VALUE: OnGridGetText(nm); break;
    case VXGN_ENTERCELL: OnGridCanEdit(nm); break;
    case VXGN_EDITEND: OnGridEndEdit(nm); break;
    default: break;
  }
  return TRUE;
}

// bHandled stays 0 unless a value was supplied. A room without raumTexte still answers, with an
// empty description.
void CRaumBuchDialog::OnGridGetText(VXGRIDNOTIFY& nm) {
  nm.bHandled = 0;
  const UmgebungOrtEintrag* room = selectedRoom();
  if (!room || !IsRoomRow(nm.nRow) || nm.nCol < 0 || nm.nCol > 1) return;
  if (nm.nCol == 0)
    nm.pValue->SetText(Translate(kCategories[nm.nRow]));
  else
    nm.pValue->SetText(room->raumTexte ? room->raumTexte->text[nm.nRow] : CString());
  nm.bHandled = 1;
}

// Lets a cell be entered only in the five category rows and only while a room is selected.
void CRaumBuchDialog::OnGridCanEdit(VXGRIDNOTIFY& nm) {
  nm.bHandled = 0;
  if (selectedRoom() && IsRoomRow(nm.nRow)) nm.bHandled = 1;
}

void CRaumBuchDialog::OnGridEndEdit(VXGRIDNOTIFY& nm) {
  nm.bHandled = 0;
  UmgebungOrtEintrag* room = selectedRoom();
  // Only the texts are stored; an edited category shows its caption again.
  if (!room || !IsRoomRow(nm.nRow) || nm.nCol != 1) return;
  // The text block is created with the first stored edit, so a null raumTexte means that nothing
  // was entered for the room so far.
  if (!room->raumTexte) room->raumTexte = std::make_unique<RaumTexte>();
  room->raumTexte->text[nm.nRow] = nm.pValue->GetText();
  nm.bHandled = 1;
  m_grid.Redraw();
}

void CRaumBuchDialog::OnHelpButton() {
  if (CADWrapper* cad = CadInterface::Get()) cad->openHelpTopic(static_cast<int>(kDialogKey << 16));
}

INT_PTR ShowRaumBuchDialog(CWnd* parent, const CRaumBuchAuswahl& auswahl) {
  const UmgebungOrtEintrag* room = RoomAt(auswahl.getSelectedRaumIndex());
  // Without a selected room, or for one without a name, the dialog is not opened and the caller
  // gets the same result as for a cancelled one.
  if (!room || room->name.IsEmpty()) return IDCANCEL;
  CRaumBuchDialog dlg(parent, auswahl);
  return dlg.DoModal();
}
