// The dialog of a picked section's names: its template and its three texts.
#include "netframework/SectionNamesDialog.h"

#include <netframework/NetModule.h>

// Shows the names a section has for strand, storey and room as plain labels. The constructor
// builds the template with the caller's control ids and leaves the three labels empty; the data
// exchange fills them from m_stack, m_storey and m_room. The caller therefore has to set these
// members before opening the dialog.
vxSectionNamesDialog::vxSectionNamesDialog(const Ids& ids, CWnd* parent) : CDialogExt(ids.idd, parent), m_ids(ids) {
  CDialogTemplate t(ids.idd, L"Teilstrecke", 187, 127);
  t.LText(IDC_STATIC, L"Diese Teilstrecke wurde wie folgt benannt:", CRect(7, 7, 180, 17))
      .LText(IDC_STATIC, L"Strang", CRect(14, 22, 60, 32))
      .LText(ids.stack, L"", CRect(64, 22, 180, 32))
      .LText(IDC_STATIC, L"Geschoss", CRect(14, 35, 60, 45))
      .LText(ids.storey, L"", CRect(64, 35, 180, 45))
      .LText(IDC_STATIC, L"Raum", CRect(14, 48, 60, 58))
      .LText(ids.room, L"", CRect(64, 48, 180, 58))
      .LText(IDC_STATIC,
             L"Diese Bezeichnungen werden in vielen weiteren Dialogen und auch im Ausdruck zu Ihrer "
             L"Orientierung verwendet.",
             CRect(7, 64, 180, 100))
      .DefPushButton(IDOK, L"OK", CRect(68, 106, 118, 120));
  SetTemplate(t);
}

BOOL vxSectionNamesDialog::OnInitDialog() {
  DialogEx::OnInitDialog(this, m_ids.helpTopic, GetModuleTranslationModule());
  // The base initialisation triggers the first data exchange, which puts the names into the
  // labels.
  return CDialogExt::OnInitDialog();
}

void vxSectionNamesDialog::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Text(pDX, m_ids.stack, m_stack);
  DDX_Text(pDX, m_ids.storey, m_storey);
  DDX_Text(pDX, m_ids.room, m_room);
}
