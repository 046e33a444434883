// The label dialog in the real host: the label file it starts with (a stored
// name that is not a plain base name is not taken), opening and saving the
// ".labx" file by base name, Cancel after a change, the open pages kept in
// the drawing, the sample-component message, and the options page.
#include <gtest/gtest.h>

#include <fstream>

#include "PotableHostFixture.h"
#include "afx/ui/driver.h"
#include "netframework/NetModule.h"
#include "netframework/model/LabelExDialog.h"
#include "netframework/model/LabelFileDialog.h"
#include "netframework/model/LabelKonfigDlg.h"
#include "netframework/model/LabelOptionsPages.h"
#include "netframework/model/NetLabel.h"

namespace {

// Texts as UTF-8, for readable failures.
std::string Utf8(const CString& text) { return std::string(CW2A(text.GetString(), CP_UTF8)); }

// A page with one edit, for the roll buttons.
class PlainPage : public CRollDlg {
 public:
  // The id of this page's template and of its one edit. They need no resource script because the
  // constructor builds the template in memory.
  enum { IDD = 31501, IDC_TEXT = 31502 };
  PlainPage() : CRollDlg(IDD) {
    // The template is a child window of 200 by 60 dialog units with one edit. It must be handed
    // over with SetTemplate before the window is created, since the host has no resource under
    // this id.
    CDialogTemplate t(IDD, L"", 200, 60, WS_CHILD);
    t.EditText(IDC_TEXT, CRect(5, 5, 100, 17), WS_TABSTOP);
    SetTemplate(t);
  }
  BOOL OnInitDialog() override { return InitPage(0); }
};

// The label dialog with its hook for sample components replaced: the override notes each request
// as a (type, subtype) pair and builds no component. A test can thus check what a window message
// carried to the module.
class TestLabelDialog : public vxLabelExDialog {
 public:
  vxNetBauteil* createSampleBauteil(int type, int subtype) override {
    asked.push_back({type, subtype});
    return nullptr;
  }
  std::vector<std::pair<int, int>> asked;
};

// Common ground of the label tests. The user's definitions and the two remembered dialog places
// outlive a single dialog, so SetUp keeps them and TearDown puts them back; without that, the
// result of one test would depend on which ran before it.
class LabelExDialogTest : public CopiedRootFixture {
 protected:
  void SetUp() override {
    CopiedRootFixture::SetUp();
    if (HasFatalFailure()) return;
    // The definitions are kept as one text, the form readFromString takes back in TearDown.
    // Pointers to them would be of no use, because the tests delete the definitions themselves.
    m_definitions = GetNetLabel().userLabels.save(CString());
    m_closing = CExpandingDialog::GetLastClosingPlace();
    m_ok = vxLabelExDialog::GetLastOkPlace();
    folder = GetNetLabel().getLabelFolder(2);
    ASSERT_FALSE(folder.IsEmpty());
  }
  void TearDown() override {
    // Deleting comes first, so that definitions a test added do not stay beside the ones read
    // back. The base class is torn down last, as it was set up first.
    GetNetLabel().userLabels.deleteAll();
    if (!m_definitions.IsEmpty()) GetNetLabel().userLabels.readFromString(m_definitions);
    CExpandingDialog::SetLastClosingPlace(m_closing);
    vxLabelExDialog::SetLastOkPlace(m_ok);
    CopiedRootFixture::TearDown();
  }
  CADWrapper::enModuletype module() const { return static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()); }
  // Reads the drawing variable with the same last argument, 1, that the tests store it with. If
  // reading fails, the text is returned as it was constructed.
  CString configFile() {
    CString value;
    cad->getStringVariable(module(), L"LABEL_CONFIGFILE_PW", value, 1);
    return value;
  }
  // A label file with one definition whose left block is `left`.
  void writeLabelFile(const wchar_t* name, const wchar_t* left) {
    // The list in memory is emptied first, so that the file holds just this one definition. As a
    // side effect the memory afterwards holds that definition too: a test that writes two files
    // goes on with the one written last. The ASSERT leaves only this helper, not the calling test.
    GetNetLabel().userLabels.deleteAll();
    LabelClassKey key;
    key.classType = 1;
    LabelUserArmatur* d = GetNetLabel().userLabels.findOrAdd(key);
    d->leftName = left;
    d->leftSource = 1;
    ASSERT_TRUE(GetNetLabel().saveLabelFile(name));
  }
  CString leftName() {
    // The left block name of the first definition in memory, which is enough to tell the files of
    // writeLabelFile apart, as they hold one definition each.
    return GetNetLabel().userLabels.GetSize() ? GetNetLabel().userLabels.GetAt(0)->leftName : CString();
  }
  CString folder;

 private:
  CString m_definitions;
  CRect m_closing, m_ok;
};

TEST_F(LabelExDialogTest, TheLabelFileComesFromTheDrawingOnlyAsAPlainBaseName) {
  const struct {
    const wchar_t* stored;
    const wchar_t* used;
  } cases[] = {
      {L"", L"Label_Template_PW"},
      {L"Eigene", L"Eigene"},
      {L"..\\..\\Windows\\win", L"Label_Template_PW"},
      {L"../geheim", L"Label_Template_PW"},
      {L"C:Labels", L"Label_Template_PW"},
      {L"/etc/passwd", L"Label_Template_PW"},
      {L"..", L"Label_Template_PW"},
  };
  // The variable is stored before the dialog object is made, and the name is asked for without
  // DoModal. The choice between stored and default name must therefore be settled without a
  // window. A parent path, a drive prefix or a leading slash leads to the default name, a plain
  // word is used as it stands.
  for (const auto& c : cases) {
    cad->storeStringVariable(module(), L"LABEL_CONFIGFILE_PW", c.stored, 1);
    TestLabelDialog dlg;
    EXPECT_EQ(dlg.getLabelFileName(), c.used) << CStringA(c.stored).GetString();
  }
}

TEST_F(LabelExDialogTest, OpeningTakesTheBaseNameAndLeavesTheDrawingVariable) {
  // The order matters: "Eigene" is written last, so the memory holds BLOCK_EIGENE when the dialog
  // starts. BLOCK_ANDERE can then only appear if the dialog really loaded the other file.
  writeLabelFile(L"Andere", L"BLOCK_ANDERE");
  writeLabelFile(L"Eigene", L"BLOCK_EIGENE");
  cad->storeStringVariable(module(), L"LABEL_CONFIGFILE_PW", L"Eigene", 1);
  // A file of the same name outside the label folder: only its name counts.
  const CString outside = tempFile("Andere.labx");
  // The content is deliberately no label file. If the dialog read the picked path instead of the
  // file of that name in the label folder, BLOCK_ANDERE could not come out of it.
  std::ofstream(AfxNativePath(outside)) << "kein Inhalt";
  TestLabelDialog dlg;
  CScriptedDriver user;
  CUserInteractionDriverScope scope(user);
  // The script is only queued here; its steps run inside DoModal. The lambdas hold references to
  // locals of the test, which is why those must live until DoModal returns.
  user.ExpectDialog(vxLabelExDialog::IDD)
      .Do([&](CWnd&) { dlg.openLabelFileFromDisk(); })
      .PickFile(outside)
      .Do([&](CWnd&) {
        EXPECT_EQ(dlg.getLabelFileName(), L"Andere");
        EXPECT_EQ(leftName(), L"BLOCK_ANDERE");
      })
      .Press(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // Opening changes the name for this dialog only. Even after OK the drawing still says "Eigene",
  // and the next dialog therefore starts with that file and not with "Andere".
  EXPECT_EQ(configFile(), L"Eigene");
  TestLabelDialog next;
  EXPECT_EQ(next.getLabelFileName(), L"Eigene");
  EXPECT_EQ(user.Remaining(), 0u);
}

TEST_F(LabelExDialogTest, SavingUnderANameWritesTheLabelFolderAndTheDrawingVariable) {
  writeLabelFile(L"Eigene", L"BLOCK_NEU");
  TestLabelDialog dlg;
  // Set by hand, so that the check after saving shows that saving clears the mark; on a fresh
  // dialog it might be false anyway.
  dlg.m_modified = true;
  CScriptedDriver user;
  CUserInteractionDriverScope scope(user);
  user.ExpectDialog(vxLabelExDialog::IDD)
      .Do([&](CWnd&) { dlg.saveLabelFileAs(); })
      .PickFile(tempFile("Neu.labx"))
      .Do([&](CWnd&) {
        EXPECT_FALSE(dlg.m_modified);
        EXPECT_EQ(dlg.getLabelFileName(), L"Neu");
      })
      .Press(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(configFile(), L"Neu");
  // The path picked in the file dialog gives only the base name: "Neu.labx" must exist in the
  // label folder and must not exist in the temporary folder that was picked.
  EXPECT_TRUE(PathFileExists(FindFileIgnoringCase(folder, L"Neu.labx")));
  EXPECT_FALSE(PathFileExists(tempFile("Neu.labx")));
  // Memory still holds BLOCK_NEU from writeLabelFile. It is emptied before reading, so that the
  // name found afterwards can only come from the saved file.
  GetNetLabel().userLabels.deleteAll();
  ASSERT_TRUE(GetNetLabel().openLabelFile(L"Neu"));
  EXPECT_EQ(leftName(), L"BLOCK_NEU");
  EXPECT_EQ(user.Remaining(), 0u);
}

TEST_F(LabelExDialogTest, CancelAfterAChangeAsksAndNoKeepsTheDialogOpen) {
  // Two rounds: an unchanged dialog closes on the first Cancel without a question. A changed one
  // asks; No leaves it visible, and only a second Cancel answered with Yes ends DoModal.
  // Remaining() at 0 proves that each expected question really came.
  for (bool changed : {false, true}) {
    TestLabelDialog dlg;
    dlg.m_modified = changed;
    CScriptedDriver user;
    CUserInteractionDriverScope scope(user);
    user.ExpectDialog(vxLabelExDialog::IDD).Press(IDCANCEL);
    if (changed)
      user.Answer(IDNO, L"verwerfen")
          .Do([](CWnd& w) { EXPECT_TRUE(w.IsWindowVisible()); })
          .Press(IDCANCEL)
          .Answer(IDYES, L"verwerfen");
    ASSERT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(user.Remaining(), 0u) << changed;
  }
}

TEST_F(LabelExDialogTest, OpenPagesAreKeptInTheDrawingAndTheSampleMessageReachesTheModule) {
  {
    TestLabelDialog dlg;
    dlg.attachRollPages(new PlainPage, nullptr, new PlainPage);  // this host has no options page
    CScriptedDriver user;
    CUserInteractionDriverScope scope(user);
    user.ExpectDialog(vxLabelExDialog::IDD)
        .Do([&](CWnd& w) {
          EXPECT_FALSE(dlg.m_rollFiles.IsOpen());
          EXPECT_FALSE(w.GetDlgItem(vxLabelExDialog::IDC_ROLL_EXPORT)->IsWindowEnabled());
          EXPECT_FALSE(w.GetDlgItem(vxLabelExDialog::IDC_ROLL_OPTIONS)->IsWindowEnabled());
          EXPECT_FALSE(w.GetDlgItem(CExpandingDialog::IDC_PIN)->IsWindowVisible());
          // The pointer starts with a value that is not null, so that the null seen afterwards
          // must have been written by the message handler. It is never dereferenced.
          vxNetBauteil* made = reinterpret_cast<vxNetBauteil*>(1);
          // The type 104 travels in the low word and the subtype 3 in the high word, and the
          // handler puts its result through the pointer in LPARAM. SendMessage returns only after
          // the handling, so the address of a local is good enough here.
          w.SendMessage(vxLabelExDialog::WM_CREATE_SAMPLE, MAKEWPARAM(104, 3), reinterpret_cast<LPARAM>(&made));
          EXPECT_EQ(made, nullptr);
        })
        .Press(vxLabelExDialog::IDC_ROLL_FILES)
        .Press(IDOK);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(dlg.asked.size(), 1u);
    EXPECT_EQ(dlg.asked[0], std::make_pair(104, 3));
  }
  // The start value -1 is neither open nor closed. The files page was opened before OK, so its
  // variable must read 1; for the two pages that were not attached the read itself must fail,
  // which is stronger than reading 0.
  int files = -1, exported = -1, options = -1;
  EXPECT_TRUE(cad->getIntVariable(module(), L"EXPAND_LABELFILES", files, 0));
  EXPECT_EQ(files, 1);
  EXPECT_FALSE(cad->getIntVariable(module(), L"EXPAND_EXPORTPARAMETER", exported, 0));  // no page: not written
  EXPECT_FALSE(cad->getIntVariable(module(), L"EXPAND_LABELOPTIONS", options, 0));
  // Taken after the first dialog closed with OK. The second dialog below must open with its top
  // left corner at this place and with the files page already unrolled, without a button pressed.
  const CRect place = vxLabelExDialog::GetLastOkPlace();
  EXPECT_GT(place.Width(), 0);
  TestLabelDialog again;
  again.attachRollPages(new PlainPage, nullptr, nullptr);
  CScriptedDriver user;
  CUserInteractionDriverScope scope(user);
  user.ExpectDialog(vxLabelExDialog::IDD)
      .Do([&](CWnd& w) {
        EXPECT_TRUE(again.m_rollFiles.IsOpen());  // as at the last OK
        CRect r;
        w.GetWindowRect(&r);
        EXPECT_EQ(r.TopLeft(), place.TopLeft());
      })
      .Press(IDCANCEL);
  ASSERT_EQ(again.DoModal(), IDCANCEL);
  EXPECT_EQ(user.Remaining(), 0u);
}

// The options page of the ARX host, with the label dialog around it.
class LabelOptionsPageTest : public LabelExDialogTest {
 protected:
  // Sets up the module state for the page of this host: arxCache at 1 and revitCache at 0 while
  // the test runs. The drawing scale is kept as well, because closing the page with OK writes it.
  void SetUp() override {
    LabelExDialogTest::SetUp();
    if (HasFatalFailure()) return;
    m_scale = GetDrawingScale();
    GetNetModuleState().arxCache = 1;
    GetNetModuleState().revitCache = 0;
  }
  void TearDown() override {
    GetNetModuleState().arxCache = GetNetModuleState().revitCache = -1;
    SetDrawingScale(m_scale);
    LabelExDialogTest::TearDown();
  }
  // A label dialog with only the options page, which opens at the start.
  vxLabelOptionsARXDialog* attachOptions(TestLabelDialog& dlg) {
    // Makes the page and fills its layer and filter lists before the dialog creates its window.
    // The order of the filters counts, since the option stores the index: 0 "Alle", 1 "Nur
    // beschriftete", 2 "Nur unbeschriftete". The returned pointer is for looking at the controls
    // while the dialog runs.
    auto* page = new vxLabelOptionsARXDialog;
    for (const wchar_t* layer : {L"TEXTE_TW", L"EG_TWK"}) page->m_layers.AddTail(layer);
    for (const wchar_t* filter : {L"Alle", L"Nur beschriftete", L"Nur unbeschriftete"}) page->m_filters.AddTail(filter);
    dlg.attachRollPages(nullptr, nullptr, page);
    return page;
  }
  // The text of the selected entry, read through the list and not from the window text. GetCurSel
  // gives -1 without a selection; then, as with a missing control, the text stays as constructed.
  static CString Chosen(CWnd* page, UINT id) {
    auto* combo = static_cast<CComboBox*>(page->GetDlgItem(id));
    CString text;
    if (combo && combo->GetCurSel() >= 0) combo->GetLBText(combo->GetCurSel(), text);
    return text;
  }

 private:
  double m_scale = 1.0;
};

// The scale need not equal an entry: 1.4 must select 1:1, while 7 must select nothing instead of a
// neighbouring entry. The dialog is left with Cancel, since only the display is of interest.
TEST_F(LabelOptionsPageTest, TheDrawingScaleSelectsItsEntry) {
  const struct {
    double scale;
    const wchar_t* shown;  // empty: none selected
  } cases[] = {{33.3, L"1:33.3"}, {7.0, L""}, {1000.0, L"1:1000"}, {1.4, L"1:1"}};
  for (const auto& c : cases) {
    SetDrawingScale(c.scale);
    TestLabelDialog dlg;
    vxLabelOptionsARXDialog* page = attachOptions(dlg);
    CScriptedDriver user;
    CUserInteractionDriverScope scope(user);
    user.ExpectDialog(vxLabelExDialog::IDD)
        .Do([&](CWnd&) { EXPECT_EQ(Chosen(page, vxLabelOptionsARXDialog::IDC_SCALE), c.shown) << c.scale; })
        .Press(IDCANCEL);
    ASSERT_EQ(dlg.DoModal(), IDCANCEL);
  }
}

TEST_F(LabelOptionsPageTest, EveryFieldIsShownAndWrittenBackAndAShortLengthOutOfRangeIsRefused) {
  TestLabelDialog dlg;
  dlg.m_options.mode = 0;
  dlg.m_options.filter = 1;
  // This layer is not among the two that attachOptions puts into the list. The page must then show
  // "<Automatisch>" and drop the stored name from the options at once, not only at OK.
  dlg.m_options.labelLayer = L"ALT_GELOESCHT";  // no longer in the drawing
  dlg.m_options.viewLabels = 0;
  dlg.m_options.leaderLine = 1;
  dlg.m_options.multipleLabels = 0;
  dlg.m_options.minLength = 0.5;
  SetDrawingScale(20.0);
  vxLabelOptionsARXDialog* page = attachOptions(dlg);
  using P = vxLabelOptionsARXDialog;
  CScriptedDriver user;
  CUserInteractionDriverScope scope(user);
  // Traces one pass through the page: the values shown first come from m_options and the drawing
  // scale, then each control is changed. The length 150 is refused and the option keeps 0.5 until
  // 2.5 is entered. The length and the filter are set before switching to manual mode, because
  // that mode disables both controls.
  user.ExpectDialog(vxLabelExDialog::IDD)
      .Do([&](CWnd&) {
        ASSERT_TRUE(dlg.m_rollOptions.IsOpen());
        EXPECT_EQ(Chosen(page, P::IDC_LAYER), L"<Automatisch>");
        EXPECT_EQ(dlg.m_options.labelLayer, L"");
        EXPECT_EQ(Chosen(page, P::IDC_FILTER), L"Nur beschriftete");
        EXPECT_EQ(Chosen(page, P::IDC_SCALE), L"1:20");
        CString length;
        page->GetDlgItemText(P::IDC_MIN_LENGTH, length);
        EXPECT_EQ(_wtof(length), 0.5);
        EXPECT_EQ(page->IsDlgButtonChecked(P::IDC_MODE_AUTO), 1u);
        EXPECT_EQ(page->IsDlgButtonChecked(P::IDC_LEADER), 1u);
        EXPECT_FALSE(page->GetDlgItem(P::IDC_MULTIPLE)->IsWindowEnabled());  // only in manual mode
      })
      .Choose(P::IDC_LAYER, L"EG_TWK")
      .Choose(P::IDC_FILTER, L"Nur unbeschriftete")
      .Choose(P::IDC_SCALE, L"1:50")
      .Check(P::IDC_VIEW_PLANE)
      .Uncheck(P::IDC_LEADER)
      .SetText(P::IDC_MIN_LENGTH, L"150")
      .Press(IDOK)
      .Answer(IDOK, L"100")  // the edit losing the focus
      .Answer(IDOK, L"100")  // OK
      .Do([&](CWnd& w) {
        EXPECT_TRUE(w.IsWindowVisible());
        EXPECT_EQ(dlg.m_options.minLength, 0.5);
      })
      .SetText(P::IDC_MIN_LENGTH, L"2.5")
      .Check(P::IDC_MODE_MANUAL)
      .Do([&](CWnd&) {
        EXPECT_TRUE(page->GetDlgItem(P::IDC_MULTIPLE)->IsWindowEnabled());
        EXPECT_FALSE(page->GetDlgItem(P::IDC_FILTER)->IsWindowEnabled());
        EXPECT_FALSE(page->GetDlgItem(P::IDC_MIN_LENGTH)->IsWindowEnabled());
      })
      .Check(P::IDC_MULTIPLE)
      .Press(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // Manual mode is stored as 2 and the automatic one was 0. The filter and the length keep what
  // was chosen before the switch, although their controls are disabled at OK: filter 2 is the
  // third entry, and the length is 2.5.
  EXPECT_EQ(dlg.m_options.mode, 2);
  EXPECT_EQ(dlg.m_options.filter, 2);
  EXPECT_EQ(dlg.m_options.labelLayer, L"EG_TWK");
  EXPECT_EQ(dlg.m_options.viewLabels, 1);
  EXPECT_EQ(dlg.m_options.leaderLine, 0);
  EXPECT_EQ(dlg.m_options.multipleLabels, 1);
  EXPECT_EQ(dlg.m_options.minLength, 2.5);
  // The scale is no field of the options; it goes to the drawing itself, from 20 to 50. TearDown
  // of the fixture restores the earlier one.
  EXPECT_EQ(GetDrawingScale(), 50.0);
  EXPECT_EQ(user.Remaining(), 0u);
}

}  // namespace

namespace {

// The configuration of the pipe-section labels (the module's first table),
// left side generated automatically so that every column is shown.
class LabelKonfigTest : public LabelExDialogTest {
 protected:
  void SetUp() override {
    LabelExDialogTest::SetUp();
    if (HasFatalFailure()) return;
    CLabelInfoArmaturList* list = GetModuleLabelInfoList();
    ASSERT_TRUE(list && list->GetSize() > 0);
    table = list->GetAt(0);
    ASSERT_EQ(table->caption, L"Teilstrecke");
    // Starts without definitions and then adds the one for this table. The pointer belongs to
    // userLabels and ends with deleteAll, so a test that empties the list must fetch it again.
    GetNetLabel().userLabels.deleteAll();
    definition = GetNetLabel().userLabels.findOrAdd(table->getClassKey());
    ASSERT_NE(definition, nullptr);
    definition->leftSource = 0;
  }
  // The grid's row as the snapshot shows it (UTF-8, for readable failures).
  static std::string Row(CWnd& w, int row) { return Utf8(RowText(w, row)); }
  // Cuts one grid row out of the text snapshot: for row 3 it looks for " 3: " and takes what
  // follows up to the line end. The leading blank keeps row 1 from matching in " 11: ". A row that
  // is not in the snapshot gives an empty text.
  static CString RowText(CWnd& w, int row) {
    const CString snap = AfxSnapshot(&w, vxLabelKonfigDlg::IDC_GRID);
    CString mark;
    mark.Format(L" %d: ", row);
    const int at = snap.Find(mark);
    if (at < 0) return CString();
    const int end = snap.Find(L'\n', at);
    return snap.Mid(at + mark.GetLength(), end < 0 ? -1 : end - at - mark.GetLength());
  }
  // The index counts in the module's table, not in the order the user gave the rows. The result is
  // null as long as the user has no settings of his own for that item.
  const LabelUserItem* userItem(int tableIndex) { return definition->findItem(table->items[tableIndex].key); }
  LabelInfoArmatur* table = nullptr;
  LabelUserArmatur* definition = nullptr;
};

using K = vxLabelKonfigDlg;

TEST_F(LabelKonfigTest, EntriesOutOfRangeAreRefusedWithTheirMessage) {
  const int length = 4;  // "Länge", in m with one decimal
  ASSERT_EQ(table->items[length].caption, L"Länge");
  const struct {
    int column;
    const wchar_t* typed;
    const wchar_t* message;  // empty: taken
  } cases[] = {
      {K::kDecimals, L"7", L"NKS"},    {K::kDecimals, L"-1", L"NKS"},         {K::kDecimals, L"0", L""},
      {K::kDecimals, L"6", L""},       {K::kPrefix, L"L%", L"Sonderzeichen"}, {K::kPrefix, L"a\\b", L"Sonderzeichen"},
      {K::kPostfix, L"m!", L""},       {K::kHeight, L"0.05", L"Textgrößen"},  {K::kHeight, L"100.5", L"Textgrößen"},
      {K::kHeight, L"0.1", L""},       {K::kWidth, L"0", L"größer Null"},     {K::kWidth, L"0.8", L""},
      {K::kColor, L"256", L"0...255"}, {K::kColor, L"-1", L"0...255"},        {K::kColor, L"255", L""},
  };
  for (const auto& c : cases) {
    // Each case starts without user settings, so a value taken in one case cannot pass for the
    // result of the next.
    definition->items.clear();
    vxLabelKonfigDlg dlg(nullptr, table, 1, 0);
    CScriptedDriver user;
    CUserInteractionDriverScope scope(user);
    user.ExpectDialog(K::IDD).EditCell(K::IDC_GRID, length, c.column, c.typed);
    const bool refused = c.message[0] != 0;
    // The refused entry brings a message box that must contain this text. After it is closed the
    // dialog is still usable, and the OK that follows ends it without the entry.
    if (refused) user.Answer(IDOK, c.message);
    user.Press(IDOK);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // A refused entry must not count as a change. A taken one does, also for decimals 0 and 6,
    // whose value is then decided by the unit setting.
    EXPECT_EQ(dlg.m_changed, !refused) << c.column << " " << CStringA(c.typed).GetString();
    const LabelUserItem* u = userItem(length);
    const double number = _wtof(c.typed);
    switch (c.column) {
      case K::kDecimals: break;  // the unit setting keeps this value's decimals (its unit menu sets them)
      case K::kPrefix: EXPECT_EQ(u ? u->prefix : CString(LabelUserItem::kNoPrefix), LabelUserItem::kNoPrefix); break;
      case K::kPostfix:
        ASSERT_NE(u, nullptr);
        EXPECT_EQ(u->postfix, c.typed);
        break;
      // -1 stands for no value of the user's own, whether the item is missing or only this field
      // is unset. The height 100.5 is refused and gives -1, the height 0.1 is taken and gives 0.1;
      // width and colour are checked in the same way.
      case K::kHeight: EXPECT_EQ(u ? u->textHeight : -1.0, refused ? -1.0 : number); break;
      case K::kWidth: EXPECT_EQ(u ? u->textWidth : -1.0, refused ? -1.0 : number); break;
      case K::kColor: EXPECT_EQ(u ? u->textColor : -1, refused ? -1 : int(number)); break;
    }
    EXPECT_EQ(user.Remaining(), 0u);
  }
}

TEST_F(LabelKonfigTest, ChangesAreMarkedAsTheUsersAndShownAgainAndNominalSizesHaveNoPrefix) {
  {
    // The first dialog and its driver live in a block of their own, so that both are gone before
    // the second dialog is driven. What the second one shows can then only come from the
    // definition.
    vxLabelKonfigDlg dlg(nullptr, table, 1, 0);
    CScriptedDriver user;
    CUserInteractionDriverScope scope(user);
    user.ExpectDialog(K::IDD)
        .Do([&](CWnd& w) {
          EXPECT_EQ(Row(w, 3), Utf8(L"[x] | Nennweite<ro> | DN<ro> | [ ] | <ro> | <ro> |  | auto<choice> | 2.5 | 1.0 | "
                                    L"0 | VONBLOCK<choice>"));
        })
        .CheckCell(K::IDC_GRID, 5, K::kShown, TRUE)
        .CheckCell(K::IDC_GRID, 5, K::kUnitShown, FALSE)
        .EditCell(K::IDC_GRID, 5, K::kDecimals, L"3")
        .EditCell(K::IDC_GRID, 5, K::kPrefix, L"Hoehe")
        .EditCell(K::IDC_GRID, 5, K::kPostfix, L"!")
        .EditCell(K::IDC_GRID, 5, K::kAlignment, GetAlignmentWord(1))
        .EditCell(K::IDC_GRID, 5, K::kHeight, L"3.5")
        .EditCell(K::IDC_GRID, 5, K::kWidth, L"0.7")
        .EditCell(K::IDC_GRID, 5, K::kColor, L"3")
        .Press(IDOK);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(dlg.m_changed);
  }
  // Opened again on the same definition. The changed cells carry "<user>"; the decimals and the
  // last column do not, as they still hold what the setting or the table gives. Looking without
  // editing must leave m_changed false.
  vxLabelKonfigDlg again(nullptr, table, 1, 0);
  CScriptedDriver user;
  CUserInteractionDriverScope scope(user);
  // The decimals of a value with a unit setting stay the setting's (1).
  const CString expected = L"[x]<user> | Höhe<ro> | m<ro> | [ ]<user> | 1 | Hoehe<user> | !<user> | " +
                           GetAlignmentWord(1) + L"<user><choice> | 3.5<user> | 0.7<user> | 3<user> | VONBLOCK<choice>";
  user.ExpectDialog(K::IDD).Do([&](CWnd& w) { EXPECT_EQ(Row(w, 5), Utf8(expected)); }).Press(IDCANCEL);
  ASSERT_EQ(again.DoModal(), IDCANCEL);
  EXPECT_FALSE(again.m_changed);
}

TEST_F(LabelKonfigTest, AColourChangeOnTheFirstRowAsksHowFarItApplies) {
  const struct {
    int row;
    int scope;  // -1: no question expected
    bool secondRowToo, otherClassToo;
  } cases[] = {
      {0, 0, false, false},
      {0, 1, true, false},
      {0, 2, true, true},
      {1, -1, false, false},
  };
  CLabelInfoArmaturList* list = GetModuleLabelInfoList();
  LabelInfoArmatur* other = list->GetAt(1);
  for (const auto& c : cases) {
    // The colour may have been spread to other classes in the case before, so all definitions are
    // dropped. The fixture's pointer ended with them and is fetched again, with the left side
    // generated as in SetUp.
    GetNetLabel().userLabels.deleteAll();
    definition = GetNetLabel().userLabels.findOrAdd(table->getClassKey());
    definition->leftSource = 0;
    vxLabelKonfigDlg dlg(nullptr, table, 1, 0);
    CScriptedDriver user;
    CUserInteractionDriverScope scope(user);
    user.ExpectDialog(K::IDD).EditCell(K::IDC_GRID, c.row, K::kColor, L"5");
    if (c.scope >= 0) {
      // Only the edit in the first row opens this second dialog. Its options lie at consecutive
      // ids, so scope 2 checks the third one; the fourth must be hidden here. The script moves
      // into the inner dialog and has to be led back to the outer one with In before the final OK.
      user.ExpectDialog(CLabelEditOptionsDlg::IDD)
          .Do([](CWnd& w) {
            EXPECT_FALSE(w.GetDlgItem(CLabelEditOptionsDlg::IDC_OPTION_FIRST + 3)->IsWindowVisible());
            CString text;
            w.GetDlgItemText(CLabelEditOptionsDlg::IDC_OPTION_FIRST, text);
            EXPECT_EQ(text, L"Änderung nur für dieses Element übernehmen");
          })
          .Check(CLabelEditOptionsDlg::IDC_OPTION_FIRST + c.scope)
          .Press(IDOK);
      user.In(K::IDD);
    }
    user.Press(IDOK);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(user.Remaining(), 0u) << c.row << " " << c.scope;
    const int shownRow = c.row;
    const LabelInfoItem* first = table->getItemInUserOrder(shownRow, definition);
    // getTextColor has no parameter for the user's settings; it works with the item this scope
    // object makes current. The colour is therefore read before the next scope object for the
    // neighbour is made.
    CCurrentLabelUserItem scopeFirst(definition->findItem(first->key));
    EXPECT_EQ(first->getTextColor(), 5);
    const LabelInfoItem* neighbour = table->getItemInUserOrder(shownRow == 0 ? 1 : 0, definition);
    CCurrentLabelUserItem scopeNeighbour(definition->findItem(neighbour->key));
    // With scope 0 the neighbour keeps colour 0, with 1 or 2 it takes 5. For an edit in row 1 the
    // neighbour is row 0, which must stay untouched.
    EXPECT_EQ(neighbour->getTextColor(), c.secondRowToo ? 5 : 0) << c.row << " " << c.scope;
    // The first item of the second table stands for the other classes. It may have no user item at
    // all, which counts like an unset colour, -1; only scope 2 must give it 5.
    LabelUserItem* otherItem = GetNetLabel().userLabels.findItem(other->getClassKey(), other->items[0].key);
    EXPECT_EQ(otherItem ? otherItem->textColor : -1, c.otherClassToo ? 5 : -1);
  }
}

TEST_F(LabelKonfigTest, RowsMoveWithinTheTableAndTheHeaderSwitchesAllValues) {
  vxLabelKonfigDlg dlg(nullptr, table, 1, 0);
  const int last = int(table->items.GetSize()) - 1;
  // The keys are copied before anything moves, because they identify the two rows after their
  // places have changed.
  const CString firstKey = table->items[0].key, secondKey = table->items[1].key;
  CScriptedDriver user;
  CUserInteractionDriverScope scope(user);
  // Makes a script step that checks both move buttons. The inner lambda copies up and down, since
  // it runs in DoModal, long after this call has returned.
  auto buttons = [](bool up, bool down) {
    return [=](CWnd& w) {
      EXPECT_EQ(w.GetDlgItem(K::IDC_UP)->IsWindowEnabled() != 0, up);
      EXPECT_EQ(w.GetDlgItem(K::IDC_DOWN)->IsWindowEnabled() != 0, down);
    };
  };
  // At the start row 0 is selected and can only move down. Pressing the button swaps it with row 1
  // and the selection follows the moved row, so both buttons become usable; in the last row only
  // the way up remains.
  user.ExpectDialog(K::IDD)
      .Do(buttons(false, true))
      .Press(K::IDC_DOWN)
      .Do([&](CWnd& w) {
        EXPECT_EQ(dlg.m_selectedRow, 1);
        EXPECT_TRUE(RowText(w, 1).Find(L"Leitungstyp") >= 0);
        EXPECT_TRUE(RowText(w, 0).Find(L"Bezeichnung des Mediums") >= 0);
      })
      .Do(buttons(true, true))
      .Click(K::IDC_GRID, last, K::kName)
      .Do(buttons(true, false))
      .HeaderClick(K::IDC_GRID, K::kShown)  // some are not shown: all become shown
      .Do([&](CWnd&) {
        for (int r = 0; r <= last; ++r) {
          // Rows are asked for in the user's order, as two of them have been swapped. The scope
          // object makes the user's setting count in isShown(); without it the check would not see
          // what the header click stored.
          const LabelInfoItem* item = table->getItemInUserOrder(r, definition);
          CCurrentLabelUserItem s(definition->findItem(item->key));
          EXPECT_TRUE(item->isShown()) << r;
        }
      })
      .HeaderClick(K::IDC_GRID, K::kShown)  // all shown: none
      .Do([&](CWnd&) {
        for (int r = 0; r <= last; ++r) {
          const LabelInfoItem* item = table->getItemInUserOrder(r, definition);
          CCurrentLabelUserItem s(definition->findItem(item->key));
          EXPECT_FALSE(item->isShown()) << r;
        }
      })
      .HeaderClick(K::IDC_GRID, K::kShown)  // none shown, some by default: the defaults
      .Do([&](CWnd&) {
        for (int r = 0; r <= last; ++r) {
          const LabelInfoItem* item = table->getItemInUserOrder(r, definition);
          CCurrentLabelUserItem s(definition->findItem(item->key));
          EXPECT_EQ(item->isShown(), item->shownByDefault != 0) << r;
        }
      })
      .Press(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // The new order is part of the definition and survives the dialog: the former first item has
  // position 1, the former second one position 0.
  EXPECT_EQ(definition->positionOf(firstKey), 1);
  EXPECT_EQ(definition->positionOf(secondKey), 0);
  EXPECT_EQ(user.Remaining(), 0u);
}

TEST_F(LabelKonfigTest, ExportVariantShowsNamesOnlyAndATipNamesTheAttribute) {
  vxLabelKonfigDlg dlg(nullptr, table, 0, 2);
  CScriptedDriver user;
  CUserInteractionDriverScope scope(user);
  user.ExpectDialog(K::IDD)
      .Do([&](CWnd& w) {
        CString caption;
        w.GetWindowText(caption);
        EXPECT_EQ(caption, L"Export-Parameter konfigurieren - Teilstrecke");
        // This variant has just the two columns for shown and name, where the label variant has
        // twelve. The grid keeps the same column numbers for the name, so the tip is asked for
        // with kName here too.
        EXPECT_EQ(Row(w, 0), "[x] | Leitungstyp<ro>");
        auto* grid = static_cast<CVxGridCtrl*>(w.GetDlgItem(K::IDC_GRID));
        EXPECT_EQ(grid->GetToolTip(0, K::kName), L"Name: Leitungstyp\nAttribut: " + table->items[0].key);
        EXPECT_EQ(grid->GetToolTip(int(table->items.GetSize()) + 3, K::kName), CString());  // no such row
      })
      .Press(IDCANCEL);
  ASSERT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.getHelpTopic(), 0x55F20000);
}

}  // namespace

namespace {

// The label files page in the ARX host, opened in the label dialog.
class LabelFilesPageTest : public LabelOptionsPageTest {
 protected:
  void SetUp() override {
    LabelOptionsPageTest::SetUp();
    if (HasFatalFailure()) return;
    GetNetLabel().userLabels.deleteAll();
    // The files page is to unroll by itself when the dialog opens, as its grid is read in the
    // first step of the scripts. The options page stays closed.
    cad->storeIntVariable(module(), L"EXPAND_LABELFILES", 1, 0);
    cad->storeIntVariable(module(), L"EXPAND_LABELOPTIONS", 0, 0);
    CLabelInfoArmaturList* list = GetModuleLabelInfoList();
    ASSERT_TRUE(list && list->GetSize() > 1);
    // Both definitions are made before the dialog, in the order of the module's tables; the tests
    // find pipe in grid row 0 and cap in row 1.
    pipe = GetNetLabel().userLabels.findOrAdd(list->GetAt(0)->getClassKey());
    cap = GetNetLabel().userLabels.findOrAdd(list->GetAt(1)->getClassKey());
    ASSERT_TRUE(pipe && cap);
  }
  vxLabelFileDialog* attachFiles(TestLabelDialog& dlg) {
    auto* page = new vxLabelFileDialog(vxLabelFileDialog::IDD_FILES);
    dlg.attachRollPages(page, nullptr, nullptr);
    return page;
  }
  // Valid only while the dialog is running, because the grid is a child of the page's window; the
  // tests call it from script steps.
  static CVxGridCtrl* Grid(vxLabelFileDialog* page) {
    return static_cast<CVxGridCtrl*>(page->GetDlgItem(vxLabelFileDialog::IDC_GRID));
  }
  static std::vector<std::string> Choices(vxLabelFileDialog* page, int row, int col) {
    std::vector<std::string> out;
    for (const CString& c : Grid(page)->GetChoices(row, col)) out.push_back(Utf8(c));
    return out;
  }
  LabelUserArmatur* pipe = nullptr;  // its computed blocks exist
  LabelUserArmatur* cap = nullptr;   // it has none
};

using F = vxLabelFileDialog;

TEST_F(LabelFilesPageTest, SourcesShowTheModeAndAMissingComputedBlockFallsBackToGenerated) {
  TestLabelDialog dlg;
  vxLabelFileDialog* page = attachFiles(dlg);
  CScriptedDriver user;
  CUserInteractionDriverScope scope(user);
  user.ExpectDialog(vxLabelExDialog::IDD)
      .Do([&](CWnd&) {
        CString text;
        Grid(page)->GetCellText(0, F::kLeft, text);
        EXPECT_EQ(text, L"VX_PW_LEG_DEFAULT_300_L");
        // The current source heads the list and the other possible ones follow. After the switch
        // to generated the first two entries have changed places, while the two file commands stay
        // at the end.
        EXPECT_EQ(Choices(page, 0, F::kLeft),
                  (std::vector<std::string>{"VX_PW_LEG_DEFAULT_300_L", "<automatisch erzeugen>",
                                            Utf8(L"<Datei wählen...>"), "<Datei erstellen...>"}));
        Grid(page)->GetCellText(1, F::kRight, text);
        EXPECT_EQ(text, L"<automatisch erzeugen>");
        EXPECT_EQ(cap->rightSource, 0);  // kept as generated
      })
      .EditCell(F::IDC_GRID, 0, F::kLeft, L"VX_PW_LEG_DEFAULT_300_L")  // the current entry
      .Do([&](CWnd&) { EXPECT_FALSE(dlg.m_modified); })
      .EditCell(F::IDC_GRID, 0, F::kLeft, L"<automatisch erzeugen>")
      .Do([&](CWnd&) {
        // Choosing the entry that was already set left the mark false; a real change sets it. The
        // source code for generated is 0. The mark is cleared at the end of this step, so that the
        // file choice that follows has to set it anew.
        EXPECT_TRUE(dlg.m_modified);
        EXPECT_EQ(pipe->leftSource, 0);
        EXPECT_EQ(Choices(page, 0, F::kLeft),
                  (std::vector<std::string>{"<automatisch erzeugen>", "VX_PW_LEG_DEFAULT_300_L",
                                            Utf8(L"<Datei wählen...>"), "<Datei erstellen...>"}));
        dlg.m_modified = false;
      })
      .EditCell(F::IDC_GRID, 1, F::kLeft, L"<Datei wählen...>")
      .PickFile(tempFile("Mein_Label.dwg"))
      .Do([&](CWnd&) {
        EXPECT_TRUE(dlg.m_modified);
        // Source 1 means a drawing file, and the name is kept without folder and extension:
        // "Mein_Label.dwg" becomes "Mein_Label".
        EXPECT_EQ(cap->leftSource, 1);
        EXPECT_EQ(cap->leftName, L"Mein_Label");
      })
      .HeaderRightClick(F::IDC_GRID, F::kRight)
      .ChooseMenuItem(L"aus Datei...")
      .Do([&](CWnd&) {
        EXPECT_EQ(pipe->rightSource, 2);  // no stored file: the computed block
        EXPECT_EQ(cap->rightSource, 0);   // its computed block is missing: generated
      })
      .Press(IDOK);
  // The file is written after the script was queued but before DoModal, and the script picks it
  // only while the dialog runs.
  std::ofstream(AfxNativePath(tempFile("Mein_Label.dwg"))) << "0\nEOF\n";
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(user.Remaining(), 0u);
}

TEST_F(LabelFilesPageTest, CancelInTheConfigurationPutsTheDefinitionBackExactly) {
  // A definition with values of its own on both sides and in one item, so that putting it back has
  // something to lose: names, a source and a prefix.
  pipe->leftName = L"EIGEN_L";
  pipe->leftSource = 1;
  pipe->rightName = L"EIGEN_R";
  pipe->findOrAddItem(GetModuleLabelInfoList()->GetAt(0)->items[3].key).prefix = L"DN=";
  // Every field of the definition that the configuration can change.
  auto text = [](const LabelUserArmatur& d) {
    CString t;
    t.Format(L"%s|%s|%d|%d|", d.leftName.GetString(), d.rightName.GetString(), d.leftSource, d.rightSource);
    for (const auto& [at, key] : d.positions) t.AppendFormat(L"@%d=%s", at, key.GetString());
    for (const LabelUserItem& i : d.items)
      t.AppendFormat(L";%s,%d,%d,%d,%d,%s,%s,%g,%g,%d,%d,%s", i.key.GetString(), i.shown, i.unit, i.precision,
                     i.showUnit, i.prefix.GetString(), i.postfix.GetString(), i.textHeight, i.textWidth, i.textColor,
                     i.orientation, i.layer.GetString());
    return t;
  };
  // First Cancel, then OK in the configuration. The Cancel round leaves the definition unchanged,
  // so the second round starts from the same values.
  for (bool ok : {false, true}) {
    TestLabelDialog dlg;
    attachFiles(dlg);
    CString before;
    CScriptedDriver user;
    CUserInteractionDriverScope scope(user);
    // The text to compare with is taken inside the running dialog, since opening the files page
    // may itself adjust a source. While the configuration is open the edit already shows in the
    // definition, so Cancel has to undo it and not merely drop it.
    user.ExpectDialog(vxLabelExDialog::IDD)
        .Do([&](CWnd&) { before = text(*pipe); })
        .Click(F::IDC_GRID, 0, F::kConfigureRight)
        .ExpectDialog(vxLabelKonfigDlg::IDD)
        .EditCell(vxLabelKonfigDlg::IDC_GRID, 2, vxLabelKonfigDlg::kPrefix, L"Nr")
        .Do([&](CWnd&) { EXPECT_NE(text(*pipe), before); })
        .Press(ok ? IDOK : IDCANCEL)
        .In(vxLabelExDialog::IDD)
        .Do([&](CWnd&) {
          // Only OK marks the label dialog as changed. The definition equals its earlier text
          // exactly when the configuration was cancelled.
          EXPECT_EQ(dlg.m_modified, ok);
          EXPECT_EQ(text(*pipe) == before, !ok) << Utf8(text(*pipe));
        })
        .Press(IDOK);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(user.Remaining(), 0u);
    // Configuring the right side must leave both block names alone, whichever way the
    // configuration was closed.
    EXPECT_EQ(pipe->leftName, L"EIGEN_L");
    EXPECT_EQ(pipe->rightName, L"EIGEN_R");
  }
}

}  // namespace
