// The project form: fields written at once, address records by tab, Enter,
// the dates, the address book and the project administration.
#include <addressbook/VxAdress.h>
#include <afx/registry.h>
#include <corebase/RegUtil.h>

#include <cstdlib>

#include "DeskFixture.h"
#include "MainFrame.h"
#include "ProjectView.h"

namespace desktest {
namespace {

class FormTest : public DeskTest {
 protected:
  void SetUp() override {
    DeskTest::SetUp();
    s = std::make_unique<StartedApp>();
    ASSERT_TRUE(s->started);
    f = s->app.MainFrame();
    doc = s->app.Document();
    htSetAddressField(1, 0, L"Firma GmbH");
    htSetAddressField(4, 0, L"Planer AG");
    htSetAddressField(4, 4, L"Hauptstraße 1");
    htSetProjectField(HtProjectField::Number, L"P-17");
    htSetProjectField(HtProjectField::Remarks, L"Altbau");
  }
  void TearDown() override {
    view = nullptr;
    s.reset();
    ::unsetenv("VX_ADDRESS_FILE");
    DeskTest::TearDown();
  }
  void Show() {
    f->ModuleTabs().ShowView(RUNTIME_CLASS(CNoView), nullptr);
    view = dynamic_cast<CProjektView*>(f->ModuleTabs().ShowView(RUNTIME_CLASS(CProjektView), nullptr));
    ASSERT_NE(nullptr, view);
    doc->SetModifiedFlag(FALSE);
  }
  CString Text(UINT id) {
    CString t;
    view->GetDlgItemText(id, t);
    return t;
  }
  static CString Day(const CTime& t) { return t.Format(L"%d.%m.%Y %H:%M"); }
  std::unique_ptr<StartedApp> s;
  CMainFrame* f = nullptr;
  CVexaroHTDoc* doc = nullptr;
  CProjektView* view = nullptr;
};

// Typing writes into the project and marks it modified only on a change; a
// tab shows its record's nine fields; number and remarks stay.
TEST_F(FormTest, FieldsAndRecords) {
  Show();
  EXPECT_EQ(CString(L"P-17"), Text(kIdNumber));
  EXPECT_EQ(CString(L"Altbau"), Text(kIdRemarks));
  EXPECT_FALSE(view->GetDlgItem(kIdEdp)->IsWindowVisible());
  view->SetDlgItemText(kIdNumber, L"P-17");
  EXPECT_FALSE(doc->IsModified());
  view->SetDlgItemText(kIdNumber, L"P-18");
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(CString(L"P-18"), htGetProjectField(HtProjectField::Number));
  view->SelectRecord(1);
  EXPECT_EQ(CString(L"Firma GmbH"), Text(kIdName));
  view->SelectRecord(4);
  EXPECT_EQ(CString(L"Planer AG"), Text(kIdName));
  EXPECT_EQ(CString(L"Hauptstraße 1"), Text(kIdStreet));
  EXPECT_EQ(CString(L"P-18"), Text(kIdNumber));
  EXPECT_EQ(CString(L"Altbau"), Text(kIdRemarks));
  doc->SetModifiedFlag(FALSE);
  view->SetDlgItemText(kIdTown, L"Köln");
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(CString(L"Köln"), htGetAddressField(4, 3));
  EXPECT_EQ(CString(), htGetAddressField(1, 3));
  // Control characters and long texts are kept as typed.
  CString odd(L"a\tb\x01");
  for (int i = 0; i < 20000; ++i) odd += L'x';
  view->SetDlgItemText(kIdRemarks, odd);
  EXPECT_EQ(odd, htGetProjectField(HtProjectField::Remarks));
  // The caption of the view area names the document.
  view->UpdateData(FALSE);
  ASSERT_EQ(1u, htGetViewCaptions().size());
  EXPECT_EQ(0, htGetViewCaptions()[0].Find(L"Projekt ( "));
  ViewHelpRecord help{};
  EXPECT_EQ(1, view->SendMessage(kMsgViewHelpPage, 0, reinterpret_cast<LPARAM>(&help)));
  EXPECT_EQ(CString(L"VexaroHT.chm::html/view_projekt.htm"), help.page);
}

// Enter moves to the next control, except in the name and remarks boxes.
TEST_F(FormTest, EnterMovesOn) {
  Show();
  struct Case {
    UINT from;
    bool consumed;
  };
  for (const Case& c : {Case{kIdStreet, true}, Case{kIdNumber, true}, Case{kIdName, false}, Case{kIdRemarks, false}}) {
    CWnd* box = view->GetDlgItem(c.from);
    box->SetFocus();
    MSG msg{box->m_hWnd, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    EXPECT_EQ(c.consumed, view->PreTranslateMessage(&msg) != FALSE) << c.from;
    EXPECT_EQ(c.consumed, CWnd::GetFocus() != box) << c.from;
  }
}

// Stored dates: the creation rules, the loading of the full form, and bad
// texts that show today while the stored text stays.
TEST_F(FormTest, Dates) {
  const CTime now(2026, 12, 19, 15, 30, 0);
  struct Case {
    const wchar_t* text;
    const wchar_t* created;  // null: not a date
  };
  const Case creation[] = {{L"15.3.05", L"15.03.2005 00:00"},
                           {L"1.1.70", L"01.01.2000 00:00"},
                           {L"31.12.1970", L"31.12.2000 00:00"},
                           {L"05.07.2019", L"05.07.2019 00:00"},
                           {L"", L"19.12.2026 15:30"},
                           {L"32.13.2019", nullptr},
                           {L"abc", nullptr},
                           {L"31.02.2019", nullptr},
                           {L"1.-1.2019", nullptr}};
  for (const Case& c : creation) {
    CTime t;
    const bool ok = ReadProjectDate(c.text, now, t);
    EXPECT_EQ(c.created != nullptr, ok) << CStringA(c.text).GetString();
    if (ok && c.created) {
      EXPECT_EQ(CString(c.created), Day(t)) << CStringA(c.text).GetString();
    }
  }
  CTime t;
  ASSERT_TRUE(ReadStoredDate(L"31.12.1970", t));
  EXPECT_EQ(CString(L"31.12.2000 00:00"), Day(t));
  EXPECT_FALSE(ReadStoredDate(L"15.3.05", t));
  EXPECT_FALSE(ReadStoredDate(L"32.13.2019", t));
  // Through the form: a good date shows, a bad one shows today and is named
  // in the log, the stored text staying until a day is picked.
  htSetProjectField(HtProjectField::Date, L"05.07.2019");
  Show();
  EXPECT_EQ(CString(L"05.07.2019 00:00"), Day(view->DateValue()));
  for (const wchar_t* bad : {L"32.13.2019", L"abc"}) {
    htSetProjectField(HtProjectField::Date, bad);
    s.reset();
    s = std::make_unique<StartedApp>();
    ASSERT_TRUE(s->started);
    f = s->app.MainFrame();
    doc = s->app.Document();
    htSetProjectField(HtProjectField::Date, bad);
    Show();
    const CTime today = CTime::GetCurrentTime();
    EXPECT_EQ(today.Format(L"%d.%m.%Y"), view->DateValue().Format(L"%d.%m.%Y"));
    EXPECT_EQ(CString(bad), htGetProjectField(HtProjectField::Date));
    bool logged = false;
    for (const CString& line : CDeskLog::Lines()) logged = logged || line.Find(CString(L"\"") + bad + L"\"") >= 0;
    EXPECT_TRUE(logged) << CStringA(bad).GetString();
  }
  view->DatePicker().Pick(CTime(2024, 2, 29, 0, 0, 0));
  EXPECT_EQ(CString(L"29.02.2024"), htGetProjectField(HtProjectField::Date));
  EXPECT_TRUE(doc->IsModified());
  doc->SetModifiedFlag(FALSE);
  view->DatePicker().Pick(CTime(2024, 2, 29, 0, 0, 0));
  EXPECT_FALSE(doc->IsModified());
}

// The address book fills the active record and marks the project modified;
// a missing or malformed file, or no choice, changes nothing.
TEST_F(FormTest, AddressBook) {
  const fs::path file = dir / "Adressen.txt";
  ::setenv("VX_ADDRESS_FILE", file.c_str(), 1);
  Show();
  view->SelectRecord(2);
  struct Case {
    std::string file;  // empty: none
    bool choose;
    bool filled;
  };
  const std::string good =
      "# Adressen\nMüller Bau\tGmbH\tRing 5\tD\t50667\tKöln\t0221 1\t0221 2\tinfo@mueller.de\tHerr Roth\n"
      "Schmidt\t\tWeg 2\tA\t1010\tWien\t01 3\t01 4\ts@x.at\t\n";
  const Case cases[] = {
      {"", true, false}, {"Müller\tnur drei\tFelder\n", true, false}, {good, false, false}, {good, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.size() * 10 + c.choose);
    std::error_code ec;
    fs::remove(file, ec);
    if (!c.file.empty()) WriteFile(file, c.file);
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    if (!c.file.empty() && c.file == good) {
      driver.ExpectDialog(kAddressSearchDialog).Type(kAddressSearchText, L"köln");
      if (c.choose)
        driver.Do([](CWnd& dlg) { static_cast<CListBox*>(dlg.GetDlgItem(kAddressSearchList))->SetCurSel(0); })
            .Press(IDOK);
      else
        driver.Press(IDCANCEL);
    }
    doc->SetModifiedFlag(FALSE);
    view->SendMessage(WM_COMMAND, kIdAddressBook);
    EXPECT_EQ(0u, driver.Remaining());
    EXPECT_EQ(c.filled, doc->IsModified());
    EXPECT_EQ(c.filled ? CString(L"Müller Bau\r\nGmbH") : CString(), htGetAddressField(2, 0));
  }
  const CString expected[kHtAddressFields] = {
      L"Müller Bau\r\nGmbH", L"D",        L"50667", L"Köln", L"Ring 5", L"0221 1", L"0221 2",
      L"info@mueller.de",    L"Herr Roth"};
  for (int i = 0; i < kHtAddressFields; ++i) EXPECT_EQ(expected[i], htGetAddressField(2, i)) << i;
  EXPECT_EQ(CString(L"Ring 5"), Text(kIdStreet));
  EXPECT_EQ(CString(), htGetAddressField(0, 0));
}

// With the project administration the boxes are read-only and the button
// starts its program with the document's path as one argument.
TEST_F(FormTest, ProjectAdministration) {
  htSetProjectAdministration(true);
  Show();
  EXPECT_EQ(CString(L"Projektverwaltung"), Text(kIdAddressBook));
  EXPECT_TRUE(view->GetDlgItem(kIdStreet)->GetStyle() & ES_READONLY);
  std::vector<std::vector<CString>> launched;
  view->m_launch = [&](const std::vector<CString>& argv) {
    launched.push_back(argv);
    return true;
  };
  view->SendMessage(WM_COMMAND, kIdAddressBook);
  EXPECT_TRUE(launched.empty());  // no program configured
  CRegKey key;
  ASSERT_EQ(ERROR_SUCCESS, key.Create(HKEY_LOCAL_MACHINE, L"Software\\" + CRegUtil::getRegCompany() +
                                                              L"\\Installations\\Projektverwaltung"));
  key.SetStringValue(L"Program", L"/opt/pv/pv bin");
  doc->SetPathName(Win(dir / "Mein Projekt; rm x.pro"), FALSE);
  view->SendMessage(WM_COMMAND, kIdAddressBook);
  ASSERT_EQ(1u, launched.size());
  EXPECT_EQ((std::vector<CString>{L"/opt/pv/pv bin", Win(dir / "Mein Projekt; rm x.pro")}), launched[0]);
  htSetProjectAdministration(false);
  view->UpdateData(FALSE);
  EXPECT_EQ(CString(L"Adressbuch"), Text(kIdAddressBook));
  EXPECT_FALSE(view->GetDlgItem(kIdStreet)->GetStyle() & ES_READONLY);
}

}  // namespace
}  // namespace desktest
