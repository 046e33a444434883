// The project form.
#include "ProjectView.h"

#include <addressbook/VxAdress.h>
#include <afx/ui/driver.h>
#include <afx/ui/helpid.h>
#include <corebase/Edition.h>
#include <corebase/Localizer.h>
#include <corebase/RegUtil.h>

#include "App.h"
#include "DeskText.h"
#include "Doc.h"

#ifndef TCS_BUTTONS
#define TCS_BUTTONS 0x0100
#define TCS_FLATBUTTONS 0x0008
#endif

namespace {
constexpr UINT kIdEdpLabel = 1069;
// The address boxes in the order of the record's nine texts.
const UINT kAddressIds[kHtAddressFields] = {kIdName,  kIdCountry, kIdPostcode, kIdTown,  kIdStreet,
                                            kIdPhone, kIdFax,     kIdMail,     kIdPerson};
// Returns the index of the box within the record, or -1. The message map covers the whole id range
// 1100 to 1109, and 1107 is not in the table, so callers must expect -1.
int AddressFieldOf(UINT id) {
  for (int i = 0; i < kHtAddressFields; ++i)
    if (kAddressIds[i] == id) return i;
  return -1;
}
HtProjectField ProjectFieldOf(UINT id) {
  // Any id other than the two named ones counts as the remarks box, so a new text box needs its
  // own case here.
  return id == kIdNumber ? HtProjectField::Number : id == kIdEdp ? HtProjectField::EdpNumber : HtProjectField::Remarks;
}
// Accepts one to four decimal digits. A failure clears ok but success never sets it, so one flag
// can collect the result of several calls and is tested once at the end.
int Number(const CString& s, bool& ok) {
  if (s.IsEmpty() || s.GetLength() > 4 || s.SpanIncluding(L"0123456789") != s) {
    ok = false;
    return 0;
  }
  return _wtoi(s);
}
// Midnight of that day, false when there is no such day.
bool Day(int year, int month, int day, CTime& out) {
  // The limits are checked before CTime is built, so out-of-range parts never reach its
  // constructor.
  if (day < 1 || day > 31 || month < 1 || month > 12 || year < 1971 || year > 3000) return false;
  const CTime t(year, month, day, 0, 0, 0);
  // CTime may carry an impossible day over into the next month; 31.02. would come back as a day in
  // March. Comparing the parts rejects such dates.
  if (t.GetDay() != day || t.GetMonth() != month || t.GetYear() != year) return false;
  out = t;
  return true;
}
}  // namespace

// Empty text passes `now` through with its time of day, whereas parsed text gives midnight. On a
// false return, date is left untouched.
bool ReadProjectDate(const CString& text, const CTime& now, CTime& date) {
  if (text.IsEmpty()) {
    date = now;
    return true;
  }
  const int first = text.Find(L'.'), last = text.ReverseFind(L'.');
  // There must be two different dots and at least one character before the first. A third dot ends
  // up inside the month text, where Number refuses it.
  if (first <= 0 || last <= first) return false;
  bool ok = true;
  const int day = Number(text.Left(first), ok), month = Number(text.Mid(first + 1, last - first - 1), ok);
  int year = Number(text.Mid(last + 1), ok);
  if (!ok) return false;
  // The three steps build on each other and their order matters: 98 becomes 1998; 24 becomes 1924
  // and then 2024; 70 becomes 1970, which the last step turns into 2000.
  if (year < 100) year += 1900;
  if (year < 1970) year += 100;
  if (year <= 1970) year = 2000;
  return Day(year, month, day, date);
}

bool ReadStoredDate(const CString& text, CTime& date) {
  if (text.GetLength() != 10 || text[2] != L'.' || text[5] != L'.') return false;
  bool ok = true;
  const int day = Number(text.Left(2), ok), month = Number(text.Mid(3, 2), ok);
  int year = Number(text.Mid(6, 4), ok);
  if (!ok) return false;
  // No century is added here, so "05.03.0024" gives the year 2000, not 2024 as in ReadProjectDate.
  if (year <= 1970) year = 2000;
  return Day(year, month, day, date);
}

IMPLEMENT_DYNCREATE(CProjektView, CVxformView)
BEGIN_MESSAGE_MAP(CProjektView, CVxformView)
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_HELP, &CProjektView::OnHelp)
ON_MESSAGE(WM_MOUSEACTIVATE, &CProjektView::OnMouseActivate)
ON_CONTROL_RANGE(EN_CHANGE, kIdNumber, kIdNumber, &CProjektView::OnProjectText)
ON_CONTROL_RANGE(EN_CHANGE, kIdEdp, kIdEdp, &CProjektView::OnProjectText)
ON_CONTROL_RANGE(EN_CHANGE, kIdRemarks, kIdRemarks, &CProjektView::OnProjectText)
ON_CONTROL_RANGE(EN_CHANGE, kIdName, kIdPerson, &CProjektView::OnAddressText)
ON_NOTIFY(TCN_SELCHANGE, kIdAddressTabs, &CProjektView::OnTabChange)
ON_NOTIFY(DTN_DATETIMECHANGE, kIdDate, &CProjektView::OnDateChange)
ON_COMMAND(kIdAddressBook, &CProjektView::OnAddressBook)
ON_COMMAND(57642, &CProjektView::OnSelectAll)
ON_MESSAGE(kMsgViewHelpPage, &CProjektView::OnHelpPage)
END_MESSAGE_MAP()

void CProjektView::RegisterTemplate() {
  // Registration happens once; later views find the template and return here.
  if (AfxFindDialogTemplate(kProjectFormTemplate)) return;
  CDialogTemplate t(kProjectFormTemplate, L"", 400, 260);
  t.LText(0xFFFF, L"Projekt-Nr.", CRect(7, 9, 74, 17)).EditText(kIdNumber, CRect(76, 7, 194, 19));
  t.LText(kIdEdpLabel, L"EDV-Nr", CRect(204, 9, 244, 17), 0).EditText(kIdEdp, CRect(246, 7, 314, 19));
  t.LText(0xFFFF, L"Datum", CRect(7, 25, 74, 33)).PushButton(kIdAddressBook, L"Adressbuch", CRect(246, 23, 314, 37));
  t.Tab(kIdAddressTabs, CRect(7, 42, 393, 56));
  t.LText(0xFFFF, L"Bezeichnung", CRect(7, 62, 74, 70))
      .EditText(kIdName, CRect(76, 60, 314, 84), ES_MULTILINE | ES_WANTRETURN);
  t.LText(0xFFFF, L"Straße", CRect(7, 90, 74, 98)).EditText(kIdStreet, CRect(76, 88, 314, 100));
  t.LText(0xFFFF, L"LKZ/PLZ/Ort", CRect(7, 106, 74, 114))
      .EditText(kIdCountry, CRect(76, 104, 104, 116))
      .EditText(kIdPostcode, CRect(106, 104, 154, 116))
      .EditText(kIdTown, CRect(156, 104, 314, 116));
  t.LText(0xFFFF, L"Telefon", CRect(7, 122, 74, 130)).EditText(kIdPhone, CRect(76, 120, 314, 132));
  t.LText(0xFFFF, L"Fax", CRect(7, 138, 74, 146)).EditText(kIdFax, CRect(76, 136, 314, 148));
  t.LText(0xFFFF, L"E-Mail", CRect(7, 154, 74, 162)).EditText(kIdMail, CRect(76, 152, 314, 164));
  t.LText(0xFFFF, L"Sachbearbeiter", CRect(7, 170, 74, 178)).EditText(kIdPerson, CRect(76, 168, 314, 180));
  t.LText(0xFFFF, L"Bemerkungen", CRect(7, 190, 74, 198))
      .EditText(kIdRemarks, CRect(76, 188, 393, 253), ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL);
  AfxRegisterDialogTemplate(AfxGetResourceHandle(), t);
}

BOOL CProjektView::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CWnd* pParentWnd, UINT nID, void* pContext) {
  // The template has to be registered before the base class creates the form from it.
  RegisterTemplate();
  if (!CVxformView::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext)) return FALSE;
  // The number box and its label are hidden, not removed, so the data exchange for kIdEdp still
  // finds its control.
  for (UINT hidden : {kIdEdp, kIdEdpLabel})
    if (CWnd* w = GetDlgItem(hidden)) w->ShowWindow(SW_HIDE);
  // The rectangle is in dialog units like those of the template and is converted to pixels,
  // because the date control is created by hand and not by the template.
  CRect dateRect(76, 23, 194, 35);
  ::MapDialogRect(nullptr, &dateRect);
  m_date.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, dateRect, this, kIdDate);
  m_tabs.SubclassDlgItem(kIdAddressTabs, this);
  OnInitialUpdate();  // the tabs, now that the controls are all there
  AddResizeControl(kIdRemarks, 8);
  m_loading = true;
  RefreshAddress();
  m_loading = false;
  SetDateFrom(true);
  ::SetWindowContextHelpId(m_hWnd, static_cast<DWORD>(kProjectFormTemplate) << 16);
  // Each control's help id has the template number in the high word and the control id in the low
  // word: 4028 and 1073 give 0x0FBC0431. The loop runs after the date control exists so that it is
  // included.
  for (CWnd* c = GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT))
    ::SetWindowContextHelpId(c->m_hWnd, (static_cast<DWORD>(kProjectFormTemplate) << 16) | c->GetDlgCtrlID());
  return TRUE;
}

// A bad stored date shows today; the stored text stays until the user picks
// a day, and the log names it.
void CProjektView::SetDateFrom(bool creation) {
  const CString stored = htGetProjectField(HtProjectField::Date);
  CTime date;
  const bool ok = creation ? ReadProjectDate(stored, CTime::GetCurrentTime(), date) : ReadStoredDate(stored, date);
  if (!ok) {
    // While loading, text of another length leaves the picker and m_dateValue as they were,
    // without a log line. Ten characters that give no valid day go on to the fallback below.
    if (!creation && stored.GetLength() != 10) return;  // loading reads only the full form
    CDeskLog::Line(L"Ungültiges Projektdatum: \"" + stored + L"\"");
    const CTime now = CTime::GetCurrentTime();
    date = CTime(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0);
  }
  m_dateValue = date;
  m_date.SetTime(date);
}

void CProjektView::OnInitialUpdate() {
  CFormView::OnInitialUpdate();
  // Create calls this method directly, so the count guards against adding the tabs again on a
  // further call.
  if (m_tabs.GetItemCount() == 0) {
    int i = 0;
    // A tab's position is the number of its address record, since OnTabChange stores the selected
    // index in m_record. Reordering the labels would attach them to other records.
    for (const wchar_t* label : {L"Projekt", L"Firma", L"Bauherr", L"Architekt", L"Planer"})
      m_tabs.InsertItem(i++, DeskText(label));
    const bool plainTabs =
        Edition::Is(L"TessaplanSmart") || CLocalizer::instance()->GetVersionName() == L"DremloRidazo";
    if (!plainTabs) m_tabs.ModifyStyle(0, TCS_BUTTONS | TCS_FLATBUTTONS);
  }
}

void CProjektView::DoDataExchange(CDataExchange* pDX) {
  // When loading, the members are filled from the project first, and the exchange below then
  // copies them to the controls. When saving, the exchange fills the members but writes nothing to
  // the project; the change handlers do that.
  if (!pDX->m_bSaveAndValidate) {
    m_loading = true;
    m_number = htGetProjectField(HtProjectField::Number);
    m_edp = htGetProjectField(HtProjectField::EdpNumber);
    SetDlgItemText(kIdRemarks, htGetProjectField(HtProjectField::Remarks));
    SetDateFrom(false);
    RefreshAddress();
    PublishCaption();
  }
  // The date control is created after the form, so an exchange during creation can run before it
  // has a window.
  if (m_date.GetSafeHwnd()) DDX_DateTimeCtrl(pDX, kIdDate, m_dateValue);
  DDX_Text(pDX, kIdNumber, m_number);
  DDX_Text(pDX, kIdEdp, m_edp);
  m_loading = false;
}

void CProjektView::OnUpdate(CView*, LPARAM, CObject*) { PublishCaption(); }

void CProjektView::RefreshAddress() {
  const bool outside = htGetProjectAdministration();
  // Under project administration the addresses are kept elsewhere, so the boxes become read-only
  // and the button changes its caption to match what OnAddressBook will do.
  for (UINT id : kAddressIds)
    if (auto* box = static_cast<CEdit*>(GetDlgItem(id))) box->SetReadOnly(outside);
  SetDlgItemText(kIdAddressBook, DeskText(outside ? L"Projektverwaltung" : L"Adressbuch"));
  // Without a selected tab the index is -1; the boxes then keep their text.
  if (m_record < 0 || m_record >= kHtAddressRecords) return;
  for (int i = 0; i < kHtAddressFields; ++i) SetDlgItemText(kAddressIds[i], htGetAddressField(m_record, i));
}

void CProjektView::PublishCaption() {
  auto* doc = static_cast<CVexaroHTDoc*>(htGlobalData.currentDocument);
  // Without a document the previous caption stays.
  if (!doc) return;
  CString line;
  line.Format(DeskText(L"Projekt ( %s )").GetString(), doc->GetTitle().GetString());
  htSetViewCaptions({line});
}

void CProjektView::SelectRecord(int record) {
  // Setting the selection from code sends no TCN_SELCHANGE, so the notice is sent by hand. It
  // takes the same path as a user's click and updates m_record and the boxes through OnTabChange.
  m_tabs.SetCurSel(record);
  NMHDR hdr{m_tabs.m_hWnd, kIdAddressTabs, TCN_SELCHANGE};
  SendMessage(WM_NOTIFY, kIdAddressTabs, reinterpret_cast<LPARAM>(&hdr));
}

void CProjektView::OnTabChange(NMHDR*, LRESULT* result) {
  // The record must change before the refresh, which reads m_record to pick the texts.
  m_record = m_tabs.GetCurSel();
  RefreshAddress();
  *result = 0;
}

void CProjektView::OnProjectText(UINT id) {
  CString text;
  GetDlgItemText(id, text);
  const HtProjectField field = ProjectFieldOf(id);
  // Filling a box from code can raise the same change notice as typing. Equal text ends here, so
  // loading a project does not mark it modified.
  if (text == htGetProjectField(field)) return;
  htSetProjectField(field, text);
  htSetProjectModified();
}

void CProjektView::OnAddressText(UINT id) {
  const int field = AddressFieldOf(id);
  if (field < 0 || m_record < 0 || m_record >= kHtAddressRecords) return;
  CString text;
  GetDlgItemText(id, text);
  // Switching tabs refills the boxes from the record and can trigger this handler; the comparison
  // keeps that from counting as an edit.
  if (text == htGetAddressField(m_record, field)) return;
  htSetAddressField(m_record, field, text);
  htSetProjectModified();
}

void CProjektView::OnDateChange(NMHDR*, LRESULT* result) {
  // UpdateData runs DoDataExchange in the saving direction, which brings the picked day into
  // m_dateValue before it is formatted.
  UpdateData(TRUE);
  // The day and month have leading zeros, as in "05.03.2024", which gives the ten characters that
  // ReadStoredDate requires.
  const CString text = m_dateValue.Format(L"%d.%m.%Y");
  if (text != htGetProjectField(HtProjectField::Date)) {
    htSetProjectField(HtProjectField::Date, text);
    htSetProjectModified();
  }
  *result = 0;
}

BOOL CProjektView::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
    CWnd* focus = CWnd::GetFocus();
    const int id = focus ? focus->GetDlgCtrlID() : 0;
    // Return moves to the next control like Tab, except in the remarks and name boxes, which are
    // multi-line and take it as a line break. The key is consumed even if there is no next
    // control.
    if (focus && id != static_cast<int>(kIdRemarks) && id != static_cast<int>(kIdName)) {
      if (CWnd* next = GetNextDlgTabItem(focus)) next->SetFocus();
      return TRUE;
    }
  }
  return CVxformView::PreTranslateMessage(pMsg);
}

// With the project administration: its program gets the document's path as
// one argument (no shell). Otherwise the address book fills the active
// record, and the project is marked modified when that changed it.
void CProjektView::OnAddressBook() {
  if (htGetProjectAdministration()) {
    const CString program = CRegUtil::getProjektverwaltung();
    if (program.IsEmpty()) return;
    auto* doc = static_cast<CVexaroHTDoc*>(htGlobalData.currentDocument);
    // Without a document the second argument is still passed, as an empty string.
    const std::vector<CString> argv{program, doc ? doc->GetPathName() : CString()};
    if (m_launch)
      m_launch(argv);
    else
      AfxLaunchProgram(argv);
    return;
  }
  CVxAdress book;
  if (!book.OpenDefaultDb() || book.ShowSearchDialog(L"") != 1) return;
  // The values must stand in the order of kAddressIds, as the index is also the field number. The
  // name field takes both names on separate lines.
  const CString values[kHtAddressFields] = {book.GetName1() + L"\r\n" + book.GetName2(),
                                            book.GetLand(),
                                            book.GetPLZ(),
                                            book.GetOrt(),
                                            book.GetStrasse(),
                                            book.GetTelefon(),
                                            book.GetTelefax(),
                                            book.GetEMail(),
                                            book.GetZusatz()};
  bool changed = false;
  for (int i = 0; i < kHtAddressFields; ++i) {
    if (htGetAddressField(m_record, i) == values[i]) continue;
    htSetAddressField(m_record, i, values[i]);
    changed = true;
  }
  // The boxes are refilled after the record is written, so change notices raised by this find
  // equal text and stop.
  RefreshAddress();
  if (changed) htSetProjectModified();
}

void CProjektView::OnSelectAll() {
  if (CWnd* focus = CWnd::GetFocus()) {
    // The range 0 to -1 selects the whole text of an edit control.
    focus->SendMessage(EM_SETSEL, 0, -1);
    focus->SendMessage(0x00B7 /* EM_SCROLLCARET */, 0, 0);
  }
}

LRESULT CProjektView::OnHelpPage(WPARAM, LPARAM lParam) {
  auto* record = reinterpret_cast<ViewHelpRecord*>(lParam);
  if (!record) return 0;
  // The sender owns the record; this fills it in and answers 1, or 0 when no record was passed.
  record->page = L"VexaroHT.chm::html/view_projekt.htm";
  record->resources = AfxGetResourceHandle();
  return 1;
}
