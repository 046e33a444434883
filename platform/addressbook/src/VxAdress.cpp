// The address file and the search dialog.
#include "addressbook/VxAdress.h"

#include <afx/encoding.h>
#include <afx/path.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {
class CSearchDialog : public CDialog {
 public:
  CSearchDialog(const CVxAdress& book, const CString& search)
      : CDialog(kAddressSearchDialog), m_book(book), m_search(search) {}
  int chosen = -1;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    SetDlgItemText(kAddressSearchText, m_search);
    Fill();
    return TRUE;
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) == kAddressSearchText && HIWORD(wParam) == EN_CHANGE) {
      GetDlgItemText(kAddressSearchText, m_search);
      Fill();
      return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
  }
  void OnOK() override {
    auto* list = static_cast<CListBox*>(GetDlgItem(kAddressSearchList));
    const int sel = list ? list->GetCurSel() : LB_ERR;
    if (sel == LB_ERR) return;  // nothing chosen yet
    chosen = m_shown[static_cast<size_t>(sel)];
    CDialog::OnOK();
  }

 private:
  void Fill() {
    auto* list = static_cast<CListBox*>(GetDlgItem(kAddressSearchList));
    if (!list) return;
    list->ResetContent();
    m_shown = m_book.Find(m_search);
    for (int i : m_shown) {
      const CVxAdress::Address& a = m_book.Addresses()[static_cast<size_t>(i)];
      list->AddString(a.fields[0] + L", " + a.fields[5]);
    }
  }
  const CVxAdress& m_book;
  CString m_search;
  std::vector<int> m_shown;
};

void RegisterDialog() {
  if (AfxFindDialogTemplate(kAddressSearchDialog)) return;
  CDialogTemplate t(kAddressSearchDialog, L"Adressbuch", 240, 160);
  t.LText(0xFFFF, L"Suchen", CRect(7, 9, 40, 17))
      .EditText(kAddressSearchText, CRect(42, 7, 233, 19))
      .ListBox(kAddressSearchList, CRect(7, 24, 233, 134))
      .DefPushButton(IDOK, L"OK", CRect(129, 139, 179, 153))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(183, 139, 233, 153));
  AfxRegisterDialogTemplate(AfxGetResourceHandle(), t);
}
}  // namespace

CString CVxAdress::DefaultDbPath() {
  if (const char* file = std::getenv("VX_ADDRESS_FILE"); file && *file) return CString(file);
  const char* home = std::getenv("HOME");
  return CString(home ? home : "") + L"/.vexaro/Adressen.txt";
}

bool CVxAdress::OpenDefaultDb() {
  m_addresses.clear();
  m_current = -1;
  std::ifstream in(AfxNativePath(DefaultDbPath()), std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  std::wstring text;
  if (!afx::DecodeUtf8(ss.str(), text)) return false;
  std::vector<Address> read;
  std::wstringstream lines(text);
  std::wstring line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    if (line.empty() || line[0] == L'#') continue;
    Address a;
    size_t field = 0, start = 0;
    while (true) {
      const size_t tab = line.find(L'\t', start);
      if (field >= 10) return false;
      a.fields[field++] =
          CString(line.substr(start, tab == std::wstring::npos ? std::wstring::npos : tab - start).c_str());
      if (tab == std::wstring::npos) break;
      start = tab + 1;
    }
    if (field != 10) return false;
    read.push_back(a);
  }
  m_addresses = std::move(read);
  return true;
}

std::vector<int> CVxAdress::Find(const CString& search) const {
  CString key = search;
  key.MakeLower();
  std::vector<int> found;
  for (size_t i = 0; i < m_addresses.size(); ++i) {
    CString name = m_addresses[i].fields[0] + L" " + m_addresses[i].fields[1] + L" " + m_addresses[i].fields[5];
    name.MakeLower();
    if (key.IsEmpty() || name.Find(key) >= 0) found.push_back(static_cast<int>(i));
  }
  return found;
}

int CVxAdress::ShowSearchDialog(const CString& search) {
  RegisterDialog();
  CSearchDialog dlg(*this, search);
  if (dlg.DoModal() != IDOK || dlg.chosen < 0) return 0;
  m_current = dlg.chosen;
  return 1;
}

CString CVxAdress::Field(int i) const {
  return m_current >= 0 && m_current < static_cast<int>(m_addresses.size())
             ? m_addresses[static_cast<size_t>(m_current)].fields[i]
             : CString();
}
