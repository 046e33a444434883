// A dialog with a message map and data exchange, run through the scripted
// and the batch driver.
#include <gtest/gtest.h>

#include "afxwin.h"

namespace {

// The three radio ids 5010 to 5012 must stay consecutive: the tests pass A and C as the ends of a
// range to GetCheckedRadioButton and CheckRadioButton. 5013 follows directly but lies outside that
// range.
enum : UINT {
  IDD_STRANG = 5000,
  IDC_NAME = 5001,
  IDC_COUNT = 5002,
  IDC_ACTIVE = 5003,
  IDC_KIND = 5004,
  IDC_FILL = 5005,
  IDC_INFO = 5006,
  IDC_PRESSURE = 5007,
  IDC_RADIO_A = 5010,
  IDC_RADIO_B = 5011,
  IDC_RADIO_C = 5012,
  IDC_OTHER_RADIO = 5013,
};

// Stores the template under the resource handle, so that a CStrangDlg can be built from its id
// alone. Both fixtures call this in SetUp, hence once before each of their tests.
void RegisterTemplate() {
  CDialogTemplate t(IDD_STRANG, L"Strang", 200, 120, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
  // The order of the calls matters for the radio buttons. WS_GROUP on A opens a group that runs
  // until the next control with WS_GROUP, which is X; so A, B and C exclude each other and count
  // as 0, 1 and 2 in DDX_Radio.
  t.LText(IDC_STATIC, L"Name:", CRect(5, 5, 40, 15))
      .EditText(IDC_NAME, CRect(45, 5, 150, 17))
      .EditText(IDC_COUNT, CRect(45, 20, 90, 32))
      .EditText(IDC_PRESSURE, CRect(95, 20, 150, 32))
      .AutoCheckBox(IDC_ACTIVE, L"Aktiv", CRect(5, 35, 80, 45))
      .ComboBox(IDC_KIND, CRect(5, 50, 100, 100), CBS_DROPDOWNLIST)
      .PushButton(IDC_FILL, L"Übernehmen", CRect(105, 50, 150, 64))
      .LText(IDC_INFO, L"", CRect(5, 66, 150, 76))
      .AutoRadioButton(IDC_RADIO_A, L"A", CRect(5, 78, 30, 88), WS_GROUP | WS_TABSTOP)
      .AutoRadioButton(IDC_RADIO_B, L"B", CRect(35, 78, 60, 88))
      .AutoRadioButton(IDC_RADIO_C, L"C", CRect(65, 78, 90, 88))
      .AutoRadioButton(IDC_OTHER_RADIO, L"X", CRect(95, 78, 120, 88), WS_GROUP)
      .DefPushButton(IDOK, L"OK", CRect(90, 100, 140, 114))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(145, 100, 195, 114));
  AfxRegisterDialogTemplate(AfxGetResourceHandle(), t);
}

class CStrangDlg : public CDialog {
 public:
  explicit CStrangDlg(CWnd* pParent = nullptr) : CDialog(IDD_STRANG, pParent) {}

  // The starting values are what the controls show after opening, and what a cancelled dialog must
  // still hold. A value outside the range does not stop the dialog from opening; it is refused
  // when the data are saved.
  CString m_name = L"Strang";
  int m_count = 2;
  double m_pressure = 2.5;
  int m_active = 0;
  int m_kind = 0;
  // Index within the group, not a control id: 1 is button B.
  int m_radio = 1;
  CComboBox m_kindCombo;
  int m_nameChanges = 0;
  int m_kindChanges = 0;
  int m_sizeEvents = 0;
  CSize m_lastClient;

 protected:
  // The base call has to come first: it runs DoDataExchange, which attaches m_kindCombo to its
  // window, and without a window the combo box cannot take strings. That first exchange skips the
  // index because the list is still empty, so the selection is set by hand once the strings are
  // in.
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();  // binds m_kindCombo, loads the members
    for (LPCTSTR s : {L"Kalt", L"Warm", L"Zirkulation"}) m_kindCombo.AddString(s);
    m_kindCombo.SetCurSel(m_kind);
    // Loading the name into the edit control raises EN_CHANGE too. Starting again from zero leaves
    // just the changes made after opening. The kind needs no such reset, since SetCurSel sends no
    // CBN_SELCHANGE.
    m_nameChanges = 0;
    return TRUE;
  }
  // Runs in both directions: members to controls on opening, controls to members on OK or
  // UpdateData(TRUE). Each DDV call must directly follow the DDX call of its field, because it
  // reports against the control exchanged last and gives that one the focus. A failed check leaves
  // the function at once, so fields further down are not saved, while those above already are.
  void DoDataExchange(CDataExchange* pDX) override {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_KIND, m_kindCombo);
    DDX_Text(pDX, IDC_NAME, m_name);
    // When loading, this also limits the edit control to 20 characters, so longer typing is cut
    // before it could fail the check.
    DDV_MaxChars(pDX, m_name, 20);
    DDX_Text(pDX, IDC_COUNT, m_count);
    DDV_MinMaxInt(pDX, m_count, 1, 10);
    DDX_Text(pDX, IDC_PRESSURE, m_pressure);
    DDV_MinMaxDouble(pDX, m_pressure, 0.5, 16.0);
    DDX_Check(pDX, IDC_ACTIVE, m_active);
    // Empty during the first load, when OnInitDialog has not yet added the strings. From then on
    // there are three items and the index goes both ways.
    if (m_kindCombo.GetCount() > 0) DDX_CBIndex(pDX, IDC_KIND, m_kind);
    DDX_Radio(pDX, IDC_RADIO_A, m_radio);
  }
  // Reads the controls and not the members, which still hold the old values until the data are
  // saved. With "Warm" chosen and "Steigstrang 3" typed the line becomes "Warm: Steigstrang 3". It
  // relies on the selection made in OnInitDialog.
  afx_msg void OnFill() {
    CString kind, name;
    m_kindCombo.GetLBText(m_kindCombo.GetCurSel(), kind);
    GetDlgItemText(IDC_NAME, name);
    SetDlgItemText(IDC_INFO, kind + L": " + name);
  }
  afx_msg void OnNameChange() { ++m_nameChanges; }
  afx_msg void OnKindChange() { ++m_kindChanges; }
  // Also called while the dialog is being created, so m_lastClient is filled as soon as Create
  // returns. The size is that of the client area, without frame and caption.
  afx_msg void OnSize(UINT nType, int cx, int cy) {
    CDialog::OnSize(nType, cx, cy);
    ++m_sizeEvents;
    m_lastClient = CSize(cx, cy);
  }
  // The minimum is that of the whole window in pixels, frame included, not of the client area.
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* mmi) { mmi->ptMinTrackSize = POINT{250, 180}; }
  DECLARE_MESSAGE_MAP()
};

// The click and change entries are matched by control id and notification code. The two ON_WM
// entries name no function: they bind to the fixed names OnSize and OnGetMinMaxInfo, so those
// handlers cannot be renamed.
BEGIN_MESSAGE_MAP(CStrangDlg, CDialog)
ON_BN_CLICKED(IDC_FILL, &CStrangDlg::OnFill)
ON_EN_CHANGE(IDC_NAME, &CStrangDlg::OnNameChange)
ON_CBN_SELCHANGE(IDC_KIND, &CStrangDlg::OnKindChange)
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

class UiDialog : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTemplate(); }
  CScriptedDriver driver;
  // Must be declared after the driver: it takes a reference to it, and members are destroyed in
  // reverse order, so the scope ends while the driver still exists.
  CUserInteractionDriverScope scope{driver};
};

// The steps are queued first and played while DoModal runs. The info line has to be read by a step
// before the final OK, because the window no longer exists when DoModal returns. The count " 7 "
// shows that blanks around a number are accepted.
TEST_F(UiDialog, ScriptedRunEditsChecksChoosesPressesAndConfirms) {
  CStrangDlg dlg;
  CString infoSeen;
  driver.SetText(IDC_NAME, L"Steigstrang 3")
      .Check(IDC_ACTIVE)
      .Choose(IDC_KIND, L"warm")  // case is ignored, as the list box does
      .SetText(IDC_COUNT, L" 7 ")
      .SetText(IDC_PRESSURE, L"4.25")
      .Check(IDC_RADIO_C)
      .Press(IDC_FILL)
      .Do([&](CWnd& w) { w.GetDlgItemText(IDC_INFO, infoSeen); }, L"read the info line")
      .Press(IDOK);

  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().ToUtf8();
  EXPECT_EQ(infoSeen, CString(L"Warm: Steigstrang 3"));
  EXPECT_EQ(dlg.m_name, CString(L"Steigstrang 3"));
  EXPECT_EQ(dlg.m_count, 7);
  EXPECT_DOUBLE_EQ(dlg.m_pressure, 4.25);
  EXPECT_EQ(dlg.m_active, BST_CHECKED);
  // "Warm" is the second string added, so its index is 1; likewise button C is the third of its
  // group, which makes m_radio 2.
  EXPECT_EQ(dlg.m_kind, 1);
  EXPECT_EQ(dlg.m_radio, 2);
  EXPECT_EQ(dlg.m_nameChanges, 1);
  EXPECT_EQ(dlg.m_kindChanges, 1);
  // The window is gone, the bound control detached.
  EXPECT_EQ(dlg.m_hWnd, nullptr);
  EXPECT_EQ(dlg.m_kindCombo.m_hWnd, nullptr);
}

// Cancelling ends the dialog without saving, whichever way it is done. Two fields are edited
// beforehand so that a wrongly saved value would show.
TEST_F(UiDialog, EveryWayOfCancellingKeepsTheMembers) {
  struct Case {
    const char* name;
    std::function<void(CScriptedDriver&)> cancel;
  };
  const Case cases[] = {
      {"button", [](CScriptedDriver& d) { d.Press(IDCANCEL); }},
      {"escape key", [](CScriptedDriver& d) { d.Key(VK_ESCAPE); }},
      {"close box", [](CScriptedDriver& d) { d.Close(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CStrangDlg dlg;
    driver.SetText(IDC_NAME, L"verworfen").Check(IDC_ACTIVE);
    c.cancel(driver);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_name, CString(L"Strang"));
    EXPECT_EQ(dlg.m_active, 0);
    EXPECT_EQ(driver.Remaining(), 0u);
  }
}

// The key leads to the same path as a click on OK, with validation and saving, since OK is the
// default button of the template.
TEST_F(UiDialog, ReturnKeyPressesTheDefaultButton) {
  CStrangDlg dlg;
  driver.SetText(IDC_COUNT, L"9").Key(VK_RETURN);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_count, 9);
}

// OK tries to save, the check shows its message, the script answers it and the dialog stays open,
// which is why a further step can read the focus and cancel. "42" is a number and fails the range
// check; "7a" already fails in DDX_Text, before any range is looked at.
TEST_F(UiDialog, FailedValidationShowsAMessageAndKeepsTheDialogOpen) {
  struct Case {
    const wchar_t* field;
    UINT id;
    const wchar_t* bad;
    const wchar_t* message;
  };
  const Case cases[] = {
      {L"count above range", IDC_COUNT, L"42", L"Bitte geben Sie eine ganze Zahl zwischen 1 und 10 ein."},
      {L"count not a number", IDC_COUNT, L"7a", L"Bitte geben Sie eine ganze Zahl ein."},
      {L"pressure with comma", IDC_PRESSURE, L"4,5", L"Bitte geben Sie eine Zahl ein."},
      {L"pressure below range", IDC_PRESSURE, L"0.1", L"Bitte geben Sie eine Zahl zwischen 0.5 und 16 ein."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CString(c.field).ToUtf8());
    CStrangDlg dlg;
    int focusAfterFailure = 0;
    driver.SetText(c.id, c.bad)
        .Press(IDOK)
        .Answer(IDOK)
        .Do([&](CWnd&) { focusAfterFailure = ::GetDlgCtrlID(::GetFocus()); }, L"focus")
        .Press(IDCANCEL);
    // The driver is shared by the cases and keeps its messages, so the count is compared with the
    // one before this run.
    size_t before = driver.Messages().size();
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_EQ(driver.Messages().size(), before + 1);
    const auto& m = driver.Messages().back();
    EXPECT_EQ(m.text, CString(c.message));
    EXPECT_EQ(m.nType & MB_ICONMASK, MB_ICONEXCLAMATION);
    EXPECT_EQ(focusAfterFailure, int(c.id));  // the offending field has the focus
  }
}

// The text has 26 characters. The first 20 end within the last word, at "Stra", and pass
// validation, so OK closes the dialog without a message.
TEST_F(UiDialog, TypingStopsAtTheLengthLimitThatValidationSet) {
  CStrangDlg dlg;
  driver.SetText(IDC_NAME, L"ein sehr langer Strangname").Press(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_name, CString(L"ein sehr langer Stra"));
}

TEST_F(UiDialog, UpdateDataReportsFailureOfAModelessDialog) {
  CStrangDlg dlg;
  ASSERT_TRUE(dlg.Create(IDD_STRANG));
  dlg.SetDlgItemText(IDC_COUNT, L"0");
  // Queued before UpdateData, because the message box opens and must be answered inside that call.
  // 0 lies below the minimum of 1; the 10 that follows is the upper limit itself and is accepted.
  driver.Answer(IDOK, L"zwischen 1 und 10");
  EXPECT_FALSE(dlg.UpdateData(TRUE));
  dlg.SetDlgItemText(IDC_COUNT, L"10");
  EXPECT_TRUE(dlg.UpdateData(TRUE));
  EXPECT_EQ(dlg.m_count, 10);
  dlg.DestroyWindow();
  EXPECT_FALSE(::IsWindow(dlg.m_hWnd));
}

// With no step left the driver throws instead of waiting for input. The exception passes through
// DoModal, and the window must be destroyed all the same.
TEST_F(UiDialog, UnexpectedUserInterfaceFailsLoudlyAndCleansUp) {
  CStrangDlg dlg;
  try {
    dlg.DoModal();
    FAIL() << "no failure";
  } catch (const CUserInteractionError& e) {
    EXPECT_NE(e.m_strWhat.Find(L"\"Strang\""), -1) << e.what();
    EXPECT_NE(e.m_strWhat.Find(L"script is empty"), -1) << e.what();
  }
  EXPECT_EQ(dlg.m_hWnd, nullptr);

  // A message box nobody expected names its text.
  driver.Press(IDOK);
  // The queued press does not count as an answer to a message box, so this fails as well.
  try {
    AfxMessageBox(L"Die Berechnung ist fehlgeschlagen.", MB_OK);
    FAIL() << "no failure";
  } catch (const CUserInteractionError& e) {
    EXPECT_NE(e.m_strWhat.Find(L"Die Berechnung ist fehlgeschlagen."), -1) << e.what();
  }
}

// With a failure handler set, the driver hands over the reason and DoModal returns IDCANCEL, where
// otherwise it would throw. The button is disabled in all cases, but that matters just to the
// first.
TEST_F(UiDialog, ActingOnADisabledOrMissingControlFails) {
  struct Case {
    const char* name;
    std::function<void(CScriptedDriver&)> step;
    const wchar_t* reason;
  };
  const Case cases[] = {
      {"disabled", [](CScriptedDriver& d) { d.Press(IDC_FILL); }, L"is disabled"},
      {"missing", [](CScriptedDriver& d) { d.SetText(4711, L"x"); }, L"does not exist"},
      {"no such item", [](CScriptedDriver& d) { d.Choose(IDC_KIND, L"Dampf"); }, L"has no item \"Dampf\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CStrangDlg dlg;
    driver.Do([](CWnd& w) { w.GetDlgItem(IDC_FILL)->EnableWindow(FALSE); }, L"disable");
    c.step(driver);
    CString failure;
    driver.SetFailureHandler([&](const CString& what) { failure = what; });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_NE(failure.Find(c.reason), -1) << failure.ToUtf8();
    // The handler refers to the local string of this pass and must not outlive it.
    driver.SetFailureHandler(nullptr);
  }
}

// Clicking C clears A, while X keeps its mark because it starts a group of its own.
// CheckRadioButton then moves the mark to B, which the exchange stores as index 1.
TEST_F(UiDialog, RadioButtonsOfAGroupExcludeEachOtherButNotAnotherGroup) {
  CStrangDlg dlg;
  ASSERT_TRUE(dlg.Create(IDD_STRANG));
  dlg.CheckDlgButton(IDC_OTHER_RADIO, BST_CHECKED);
  static_cast<CButton*>(dlg.GetDlgItem(IDC_RADIO_A))->Click();
  static_cast<CButton*>(dlg.GetDlgItem(IDC_RADIO_C))->Click();
  EXPECT_EQ(dlg.GetCheckedRadioButton(IDC_RADIO_A, IDC_RADIO_C), int(IDC_RADIO_C));
  EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_RADIO_A), UINT(BST_UNCHECKED));
  EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_OTHER_RADIO), UINT(BST_CHECKED));
  dlg.CheckRadioButton(IDC_RADIO_A, IDC_RADIO_C, IDC_RADIO_B);
  ASSERT_TRUE(dlg.UpdateData(TRUE));
  EXPECT_EQ(dlg.m_radio, 1);
  dlg.DestroyWindow();
}

TEST_F(UiDialog, PositionCanBeReadSetAndSurvivesAResize) {
  CStrangDlg dlg;
  ASSERT_TRUE(dlg.Create(IDD_STRANG));
  // Template 200 x 120 dialog units are 300 x 180 pixels of client area.
  CRect client;
  dlg.GetClientRect(&client);
  EXPECT_EQ(client, CRect(0, 0, 300, 180));
  EXPECT_EQ(dlg.m_lastClient, CSize(300, 180));

  WINDOWPLACEMENT wp{};
  wp.length = sizeof wp;
  wp.showCmd = SW_SHOWNORMAL;
  wp.rcNormalPosition = CRect(100, 50, 500, 350);
  ASSERT_TRUE(dlg.SetWindowPlacement(&wp));
  CRect r;
  dlg.GetWindowRect(&r);
  EXPECT_EQ(r, CRect(100, 50, 500, 350));
  WINDOWPLACEMENT back{};
  ASSERT_TRUE(dlg.GetWindowPlacement(&back));
  EXPECT_EQ(CRect(back.rcNormalPosition), CRect(100, 50, 500, 350));
  EXPECT_EQ(back.showCmd, UINT(SW_SHOWNORMAL));

  // A control's screen position follows its dialog; its own rectangle is in
  // the dialog's client coordinates.
  CRect edit;
  dlg.GetDlgItem(IDC_NAME)->GetWindowRect(&edit);
  dlg.ScreenToClient(&edit);
  // One dialog unit is 1.5 pixels here, with fractions dropped: 45 gives 67.5 and so 67, 5 gives
  // 7, 150 gives 225, 17 gives 25.
  EXPECT_EQ(edit, CRect(67, 7, 225, 25));  // (45,5)-(150,17) in dialog units

  // The user drags it smaller than its minimum: the minimum holds.
  ASSERT_TRUE(AfxUser::Resize(&dlg, 100, 100));
  dlg.GetWindowRect(&r);
  EXPECT_EQ(r.Size(), CSize(250, 180));
  dlg.DestroyWindow();
}

// An outer dialog whose button opens the Strang dialog, and which can end
// itself while opening.
enum : UINT { IDD_OUTER = 5050, IDC_OPEN = 5051 };

// Carries its template with it through SetTemplate, so unlike the Strang dialog it needs no
// registration beforehand.
class COuterDlg : public CDialog {
 public:
  COuterDlg() : CDialog(IDD_OUTER) {
    CDialogTemplate t(IDD_OUTER, L"Übersicht", 100, 60);
    t.PushButton(IDC_OPEN, L"Strang...", CRect(5, 5, 60, 19))
        .DefPushButton(IDOK, L"OK", CRect(5, 40, 45, 54))
        .PushButton(IDCANCEL, L"Abbrechen", CRect(50, 40, 95, 54));
    SetTemplate(t);
  }
  // Has to be set before DoModal, since OnInitDialog reads it.
  BOOL m_nothingToDo = FALSE;
  INT_PTR m_innerResult = 0;
  CString m_innerName;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    if (m_nothingToDo) EndDialog(3);
    return TRUE;
  }
  // The inner dialog runs its own modal loop inside this click handler, so the outer one gets no
  // further until the inner one has closed. The name can still be read then, because OK has saved
  // it to the member.
  afx_msg void OnOpen() {
    CStrangDlg inner(this);
    m_innerResult = inner.DoModal();
    m_innerName = inner.m_name;
    // The owner is disabled while the inner dialog runs, enabled again after.
    if (!IsWindowEnabled()) m_innerName = L"still disabled";
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(COuterDlg, CDialog)
ON_BN_CLICKED(IDC_OPEN, &COuterDlg::OnOpen)
END_MESSAGE_MAP()

TEST_F(UiDialog, NestedDialogsRunInTheOrderOfTheScript) {
  COuterDlg outer;
  BOOL outerEnabledDuringInner = TRUE;
  // One queue serves both dialogs: the first OK closes the inner one, the second the outer one.
  // ExpectDialog checks which dialog is open before the steps meant for it are played.
  driver.Press(IDC_OPEN)
      .ExpectDialog(IDD_STRANG)
      .Do([&](CWnd& w) { outerEnabledDuringInner = w.GetOwner()->IsWindowEnabled(); }, L"owner state")
      .SetText(IDC_NAME, L"innen")
      .Press(IDOK)
      .Press(IDOK);
  EXPECT_EQ(outer.DoModal(), IDOK);
  EXPECT_EQ(outer.m_innerResult, IDOK);
  EXPECT_EQ(outer.m_innerName, CString(L"innen"));
  EXPECT_FALSE(outerEnabledDuringInner);
  EXPECT_EQ(driver.Remaining(), 0u);

  // The wrong dialog opening is a failure.
  COuterDlg again;
  driver.Press(IDC_OPEN).ExpectDialog(4711);
  EXPECT_THROW(again.DoModal(), CUserInteractionError);
  EXPECT_EQ(again.m_hWnd, nullptr);
}

// EndDialog during OnInitDialog makes DoModal return 3 before the driver is asked for a step, so
// the empty script is no failure here.
TEST_F(UiDialog, DialogEndedWhileOpeningNeedsNoScript) {
  COuterDlg dlg;
  dlg.m_nothingToDo = TRUE;
  EXPECT_EQ(dlg.DoModal(), 3);
}

class UiBatch : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTemplate();
    // The sink captures this fixture, so TearDown has to remove it before the fixture is
    // destroyed.
    AfxSetBatchLogSink([this](const CString& line) { log.push_back(line); });
  }
  void TearDown() override { AfxSetBatchLogSink(nullptr); }
  CBatchDriver driver;
  CUserInteractionDriverScope scope{driver};
  std::vector<CString> log;
};

// The answer follows from the MB_DEFBUTTON flag, counted over the buttons of the box: the second
// of Yes and No is No, the third of Yes, No and Cancel is Cancel.
TEST_F(UiBatch, MessageBoxesGetTheirDefaultButtonAndAreLogged) {
  struct Case {
    UINT type;
    int answer;
    const wchar_t* name;
  };
  const Case cases[] = {
      {MB_OK | MB_ICONINFORMATION, IDOK, L"OK"},
      {MB_OKCANCEL, IDOK, L"OK"},
      {MB_YESNO | MB_ICONQUESTION, IDYES, L"Yes"},
      {MB_YESNO | MB_DEFBUTTON2, IDNO, L"No"},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL, L"Cancel"},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY, L"Retry"},
      {MB_RETRYCANCEL | MB_DEFBUTTON4, IDRETRY, L"Retry"},  // no fourth button: the first
  };
  for (const Case& c : cases) {
    log.clear();
    EXPECT_EQ(::MessageBox(nullptr, L"Projektdatei wurde verändert.", L"Hinweis", c.type), c.answer);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], CString(L"Message \"Hinweis\": Projektdatei wurde verändert. -> ") + c.name);
  }
}

TEST_F(UiBatch, DialogsAreCancelledUnlessAccepted) {
  CStrangDlg cancelled;
  cancelled.m_count = 5;
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].Find(L"Dialog cancelled: dialog 5000 \"Strang\""), -1) << log[0].ToUtf8();

  // Stays in force for later dialogs with this id, so the invalid one below is accepted too and
  // fails at its data.
  driver.AcceptDialog(IDD_STRANG);
  CStrangDlg accepted;
  accepted.m_count = 5;
  EXPECT_EQ(accepted.DoModal(), IDOK);
  EXPECT_EQ(accepted.m_count, 5);

  // Accepted, but its data do not validate: reported and cancelled.
  CStrangDlg invalid;
  invalid.m_count = 50;
  log.clear();
  EXPECT_EQ(invalid.DoModal(), IDCANCEL);
  ASSERT_EQ(log.size(), 2u);
  // The order of the lines follows the events: first the validation message, then the report that
  // the dialog was given up.
  EXPECT_NE(log[0].Find(L"zwischen 1 und 10"), -1);
  EXPECT_NE(log[1].Find(L"could not be accepted"), -1);
}

// No template is registered under 4999, so no window comes up: DoModal returns -1 and the one log
// line names the id.
TEST_F(UiBatch, MissingTemplateFailsTheDialog) {
  CDialog dlg(4999);
  EXPECT_EQ(dlg.DoModal(), -1);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].Find(L"4999"), -1);
}

}  // namespace
