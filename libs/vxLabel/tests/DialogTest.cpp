// The label dialogs through the scripted driver: new manufacturers, the
// label and style editors, the stored choices and the count texts.
#include "LabelTestEnv.h"
#include "afx/ui/fontdlg.h"
#include "vxLabel/LabelDialogs.h"
#include "vxLabel/vxLabel.h"

namespace {

using lbltest::LabelTest;
using lbltest::readText;
using lbltest::win;
namespace fs = std::filesystem;

// Reads from the live control, so a check inside a Do step sees what the dialog shows at that
// moment of the script.
CString text(CWnd& w, int id) {
  CString t;
  w.GetDlgItemText(id, t);
  return t;
}

// Runs the label chooser from a script and keeps the message texts of the latest run for the test
// to check afterwards.
class LabelDialogTest : public LabelTest {
 protected:
  // The print dialog on the fixture folder, the script's steps, then "Beenden".
  void runChooser(const CProNodeBase* data, const std::function<void(CScriptedDriver&)>& steps) {
    // DoModal does not return until the dialog ends, so the whole script is queued first and
    // played back while the dialog runs. The scope has to outlive DoModal, because it puts this
    // driver in charge of the dialogs.
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    driver.In(CDlgChooseLabel::IDD);
    steps(driver);
    // The chooser is named again because the steps may have ended in another dialog, such as the
    // name prompt or the label editor.
    driver.In(CDlgChooseLabel::IDD).Press(IDOK);
    CDlgChooseLabel dlg(vxlabel::BuildManufacturerMap({labels()}), labels(), L"Default", data);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // Steps left over mean that the dialog ended before the script did; the description names them
    // in the failure text.
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().ToUtf8();
    // A test may call this twice, so the texts of the earlier run are dropped first.
    messages.clear();
    for (const auto& m : driver.Messages()) messages.push_back(m.text);
  }
  std::vector<CString> messages;
};

TEST_F(LabelDialogTest, NewManufacturerRefusesEmptyExistingAndUnsafeNames) {
  auto data = twoLabels();
  runChooser(data.get(), [&](CScriptedDriver& d) {
    d.Press(CDlgChooseLabel::IDC_NEW_MAKER);
    // An empty name, the maker the fixture already has, and three names with path characters. Each
    // refusal gives one message and leads back to the name prompt, so the loop enters that prompt
    // again for the next name.
    for (const wchar_t* name : {L"", L"Acme", L"..\\..\\evil", L"sub/evil", L"a:b"}) {
      d.In(CDlgRename::IDD).SetText(CDlgRename::IDC_NAME, name).Press(IDOK);
      d.Answer(IDOK);
    }
    d.In(CDlgRename::IDD)
        .Do(
            [](CWnd& w) {
              CString caption;
              w.GetWindowText(caption);
              EXPECT_EQ(caption, L"Neuen Hersteller hinzufügen");
            },
            L"caption")
        .SetText(CDlgRename::IDC_NAME, L"Neu")
        .Press(IDOK);
    // The label editor follows the accepted name. Cancelling it does not take the new maker back:
    // its file is still expected below.
    d.In(CDlgEditLabel::IDD).Press(IDCANCEL);
    d.In(CDlgChooseLabel::IDD)
        .Do(
            [](CWnd& w) {
              // The snapshot marks the chosen row with "* ". The count is the 3 + 0 copies of the
              // test data, without a page part, and printing is disabled.
              EXPECT_NE(AfxSnapshot(&w, CDlgChooseLabel::IDC_MAKERS).Find(L"* Neu"), -1);
              EXPECT_EQ(text(w, CDlgChooseLabel::IDC_COUNT), L"zu drucken: 3 Etiketten");
              EXPECT_FALSE(w.GetDlgItem(CDlgChooseLabel::IDC_PRINT)->IsWindowEnabled());
            },
            L"new maker chosen");
  });
  // An ASSERT, because the lines below index up to messages[4].
  ASSERT_EQ(messages.size(), 5u);
  EXPECT_EQ(messages[0], L"Bitte geben Sie den Herstellernamen an!");
  EXPECT_EQ(messages[1], L"Dieser Hersteller ist bereits vorhanden.\nBitte geben Sie einen anderen Namen an!");
  // Messages 2 to 4 belong to the three names with path characters, in the order of the loop
  // above.
  for (int i = 2; i < 5; ++i) EXPECT_GE(messages[i].Find(L"darf keine"), 0) << messages[i].ToUtf8();
  EXPECT_EQ(readText(dir / "labels" / "Neu.lbl"), CString(vxlabel::kNewLabelFileText).ToUtf8());
  std::vector<std::string> files;
  // The walk also returns folders, which is why "labels" is in the expected list. Directory order
  // is unspecified, so the names are sorted; capitals come before small letters. A refused name
  // that had left a file in this folder would show up as an extra entry.
  for (const auto& e : fs::recursive_directory_iterator(dir)) files.push_back(e.path().filename().string());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"Acme.lbl", "Neu.lbl", "format.tree", "labels", "registry.txt"}));
}

TEST_F(LabelDialogTest, ChoicesAreStoredAtTheEndAndRestored) {
  auto data = twoLabels();
  runChooser(data.get(), [&](CScriptedDriver& d) {
    d.Choose(CDlgChooseLabel::IDC_LABELS, L"Streifen").Choose(CDlgChooseLabel::IDC_STYLES, L"Gross");
  });
  // Read after the dialog has ended, from the registry file of this test. The maker is stored by
  // its name without ".lbl".
  EXPECT_EQ(vxlabel::ReadSetting(L"LastLabelFile"), L"Acme");
  EXPECT_EQ(vxlabel::ReadSetting(L"LastLabel"), L"Streifen");
  EXPECT_EQ(vxlabel::ReadSetting(L"LastFormatProfile"), L"Gross");
  // A second dialog on the same data; the script chooses nothing here, so what it finds can come
  // only from the stored values.
  runChooser(data.get(), [&](CScriptedDriver& d) {
    d.Do(
        [](CWnd& w) {
          EXPECT_NE(AfxSnapshot(&w, CDlgChooseLabel::IDC_LABELS).Find(L"* Streifen"), -1);
          // 5 x 3 cm from 0.5 cm: 4 across (0.5 + 4 * 5 = 20.5 <= 21 + 0.25), 9 down.
          EXPECT_EQ(text(w, CDlgChooseLabel::IDC_COUNT), L"zu drucken: 3 Etiketten auf 1 Seiten");
          // 4 across times 9 down gives 36 places, so the 3 copies need one page.
          EXPECT_EQ(static_cast<CDlgChooseLabel&>(w).LabelsPerPage(), 36u);
          EXPECT_TRUE(w.GetDlgItem(CDlgChooseLabel::IDC_PRINT)->IsWindowEnabled());
          EXPECT_EQ(text(w, CDlgChooseLabel::IDC_PRINTER), L"PDF");
        },
        L"restored");
  });
}

TEST_F(LabelDialogTest, DamagedLabelDataGiveMessagesNotPrinting) {
  // The braces are never closed, so this file fails while it is read. The next one is well formed
  // but gives two numbers after the unit where a full entry has twelve, so it fails later, at the
  // label itself.
  std::ofstream(dir / "labels" / "Kaputt.lbl") << "Label_Definitions { Label { Name = \"x\";";
  std::ofstream(dir / "labels" / "Schief.lbl")
      << "Label_Definitions { Label { Name = \"kurz\"; Dimensions = \"mm:50:30\"; } }";
  CProNodeBase data(L"d");
  // A negative number of copies is refused and counts as nothing, while the second label still
  // counts: the total below is 2.
  data.AddChild(L"Label")->AddAttr(L"Properties", L"-4");
  data.AddChild(L"Label")->AddAttr(L"Properties", L"2");
  runChooser(&data, [&](CScriptedDriver& d) {
    // The first answer stands before any choice, since the bad copy count is reported as the
    // dialog opens. The two makers then fail in turn, the second with a message that names the
    // label.
    d.Answer(IDOK, L"keine Zahl von 0 bis 100000")
        .Choose(CDlgChooseLabel::IDC_MAKERS, L"Kaputt")
        .Answer(IDOK, L"Konnte Etikettendaten nicht laden!")
        .Choose(CDlgChooseLabel::IDC_MAKERS, L"Schief")
        .Answer(IDOK, L"kurz")
        .Do(
            [](CWnd& w) {
              EXPECT_FALSE(w.GetDlgItem(CDlgChooseLabel::IDC_PRINT)->IsWindowEnabled());
              EXPECT_EQ(text(w, CDlgChooseLabel::IDC_COUNT), L"zu drucken: 2 Etiketten");
            },
            L"nothing to print");
  });
}

TEST_F(LabelDialogTest, PaperWarningOnceAndTheChosenPrinter) {
  if (!pagereaders::haveTool("pdfinfo")) GTEST_SKIP() << "poppler-utils missing";
  // A4 paper against a sheet of 210 x 250 mm.
  std::ofstream(dir / "labels" / "Acme.lbl", std::ios::trunc)
      << "Label_Definitions { Label { Name = \"Kurz\"; Dimensions = \"mm:50:30:0:0:5:5:5:5:0:0:0:0\"; Sheet = "
         "\"210:250\"; } Label { Name = \"Passt\"; Dimensions = \"mm:50:30:0:0:5:5:5:5:0:0:0:0\"; Sheet = "
         "\"210:297\"; } }";
  auto data = twoLabels();
  runChooser(data.get(), [&](CScriptedDriver& d) {
    // The warning comes at opening for "Kurz", not again after the printer is chosen, not for
    // "Passt", whose sheet is A4, and once more on the return to "Kurz". It belongs to the choice
    // of a label, and it does not prevent printing.
    d.Answer(IDOK, L"Blattgröße")
        .Press(CDlgChooseLabel::IDC_CHOOSE_PRINTER)
        .PickPrintFile(win(dir / "x.pdf"))
        .Choose(CDlgChooseLabel::IDC_LABELS, L"Passt")
        .Choose(CDlgChooseLabel::IDC_LABELS, L"Kurz")
        .Answer(IDOK, L"Blattgröße")
        // The printer chosen above: printed without asking again.
        .Press(CDlgChooseLabel::IDC_PRINT);
  });
  // The three copies fit on one sheet, and the page count is read from the file picked in the
  // printer step.
  EXPECT_EQ(pagereaders::pdfInfo((dir / "x.pdf").string(), "Pages"), "1");
}

TEST_F(LabelDialogTest, LabelEditorChecksRangesAndEditsTheList) {
  const CString path = labels() + L"\\Acme.lbl";
  CScriptedDriver d;
  CUserInteractionDriverScope scope(d);
  using E = CDlgEditLabel;
  // The range includes its upper end: 1000.5 and -1 are refused, 1000 is taken. A refusal leaves
  // the fields open for editing, so the script corrects the value and takes it again without
  // pressing edit. A duplicate name likewise keeps the prompt open, and closing the unit dialog
  // without a choice brings it back after a message. The first deletion is answered with no, so it
  // has to be asked for a second time.
  d.In(E::IDD)
      .Do([](CWnd& w) { EXPECT_EQ(text(w, E::kFields[0]), L"100"); }, L"first label shown")
      .Press(E::IDC_EDIT)
      .SetText(E::kFields[0], L"1000.5")
      .Press(E::IDC_TAKE)
      .Answer(IDOK, L"zwischen 0 und 1000")
      .SetText(E::kFields[0], L"1000")
      .SetText(E::kFields[4], L"-1")
      .Press(E::IDC_TAKE)
      .Answer(IDOK, L"zwischen 0 und 1000")
      .SetText(E::kFields[4], L"2.5")
      .Press(E::IDC_TAKE)
      .Press(E::IDC_NEW)
      .In(CDlgRename::IDD)
      .SetText(CDlgRename::IDC_NAME, L"Streifen")
      .Press(IDOK)
      .Answer(IDOK, L"bereits vorhanden")
      .SetText(CDlgRename::IDC_NAME, L"Neu")
      .Press(IDOK)
      .In(CDlgUnit::IDD)
      .Close()
      .Answer(IDOK, L"Bitte wählen Sie eine Einheit!")
      .In(CDlgUnit::IDD)
      .Choose(CDlgUnit::IDC_UNITS, L"inch")
      .Press(IDOK)
      .In(E::IDD)
      .Do([](CWnd& w) { EXPECT_NE(AfxSnapshot(&w, E::IDC_LABELS).Find(L"* A4-8"), -1); }, L"new one not selected")
      .Press(E::IDC_COPY)
      .In(CDlgRename::IDD)
      .Do([](CWnd& w) { EXPECT_EQ(text(w, CDlgRename::IDC_NAME), L"A4-8"); }, L"current name")
      .SetText(CDlgRename::IDC_NAME, L"Kopie")
      .Press(IDOK)
      .In(E::IDD)
      .Choose(E::IDC_LABELS, L"Streifen")
      .Press(E::IDC_DELETE)
      .Answer(IDNO, L"Streifen")
      .Press(E::IDC_DELETE)
      .Answer(IDYES, L"Soll das Etikett Streifen wirklich gelöscht werden?")
      .Press(IDOK);
  CDlgEditLabel dlg(path);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(d.Remaining(), 0u) << d.RemainingDescription().ToUtf8();

  auto tree = vxlabel::ReadLabelFile(path);
  // The tree is dereferenced below, so a file that cannot be read must end the test here.
  ASSERT_TRUE(tree);
  // One "name=dimensions" text per label, in file order, so a single comparison covers names,
  // order and values.
  std::vector<CString> got;
  for (int i = 0; i < tree->NrOfChildren(); ++i)
    got.push_back(tree->GetChild(i)->findAttr(L"Name")->GetValue() + L"=" +
                  tree->GetChild(i)->findAttr(L"Dimensions")->GetValue());
  // The numbers after the unit follow the order of kFields: field 0 became 1000 and field 4 became
  // 2.5. "Kopie" has the edited values because it was copied after they were taken, "Neu" starts
  // with twelve zeros in the chosen unit, and "Streifen" is gone.
  EXPECT_EQ(got, (std::vector<CString>{L"A4-8=mm:1000:70:0:0:2.5:5:5:5:3:4:3:4", L"Neu=inch:0:0:0:0:0:0:0:0:0:0:0:0",
                                       L"Kopie=mm:1000:70:0:0:2.5:5:5:5:3:4:3:4"}));
}

TEST_F(LabelDialogTest, EditorsWriteNothingOnCancelAndEndOnUnreadableFiles) {
  // Both files are kept as raw bytes, so even a rewrite with the same meaning but another layout
  // would be noticed.
  const std::string before = readText(dir / "labels" / "Acme.lbl");
  const std::string styles = readText(dir / "labels" / "format.tree");
  {
    // One script serves two dialogs run one after the other. The block ends this driver's scope
    // before the second driver is set up below.
    CScriptedDriver d;
    CUserInteractionDriverScope scope(d);
    d.In(CDlgEditLabel::IDD)
        .Press(CDlgEditLabel::IDC_DELETE)
        .Answer(IDYES)
        .Press(IDCANCEL)
        .In(CDlgEditProfiles::IDD)
        .Press(CDlgEditProfiles::IDC_NEW)
        .In(CDlgRename::IDD)
        .SetText(CDlgRename::IDC_NAME, L"X")
        .Press(IDOK)
        .In(CDlgEditProfiles::IDD)
        .Press(IDCANCEL);
    CDlgEditLabel labelsDlg(labels() + L"\\Acme.lbl");
    EXPECT_EQ(labelsDlg.DoModal(), IDCANCEL);
    CDlgEditProfiles stylesDlg(labels() + L"\\format.tree");
    EXPECT_EQ(stylesDlg.DoModal(), IDCANCEL);
    EXPECT_EQ(d.Remaining(), 0u) << d.RemainingDescription().ToUtf8();
  }
  // The label deleted and the style "X" added in the editors lived in memory and were dropped by
  // the cancel.
  EXPECT_EQ(readText(dir / "labels" / "Acme.lbl"), before);
  EXPECT_EQ(readText(dir / "labels" / "format.tree"), styles);

  // An empty file and one cut off after its opening brace: two ways in which reading can fail.
  std::ofstream(dir / "bad.lbl") << "";
  std::ofstream(dir / "bad.tree") << "Data {";
  CScriptedDriver d;
  CUserInteractionDriverScope scope(d);
  // There is no step inside a dialog, just the two messages: both editors end with IDCANCEL before
  // anything can be edited.
  d.Answer(IDOK, L"Konnte Etikettendaten nicht laden!").Answer(IDOK, L"bad.tree");
  CDlgEditLabel a(win(dir / "bad.lbl"));
  EXPECT_EQ(a.DoModal(), IDCANCEL);
  CDlgEditProfiles b(win(dir / "bad.tree"));
  EXPECT_EQ(b.DoModal(), IDCANCEL);
  EXPECT_EQ(d.Remaining(), 0u) << d.RemainingDescription().ToUtf8();
  // The unreadable file is left as it was and not replaced by an empty tree.
  EXPECT_EQ(readText(dir / "bad.tree"), "Data {");
}

TEST_F(LabelDialogTest, StyleEditorKeepsTheLastStyleAlignmentAndFont) {
  const CString path = labels() + L"\\format.tree";
  CScriptedDriver d;
  CUserInteractionDriverScope scope(d);
  using P = CDlgEditProfiles;
  // With "Gross" deleted, "Default" is the last style and its deletion is refused. The alignment
  // and the header font are then changed in one edit and taken together; choosing "Default" again
  // reloads the controls and shows that the change was kept.
  d.In(P::IDD)
      .Choose(P::IDC_STYLES, L"Gross")
      .Press(P::IDC_DELETE)
      .Answer(IDYES, L"Soll der Stil Gross wirklich gelöscht werden?")
      .Press(P::IDC_DELETE)
      .Answer(IDOK, L"Dieser Stil ist der einzige, daher kann er nicht gelöscht werden!")
      .Press(P::IDC_EDIT)
      .Check(P::IDC_CENTRE)
      .Press(P::IDC_FONT_HEADER)
      .In(CFontDialog::IDD)
      .Do(
          [](CWnd& w) {
            // 10 points shown; the style's face.
            EXPECT_EQ(text(w, CFontDialog::IDC_SIZE), L"10");
            EXPECT_EQ(text(w, CFontDialog::IDC_FACE), L"Arial");
            EXPECT_EQ(text(w, CFontDialog::IDC_COLOR), L"0 0 0");
          },
          L"font offered")
      .SetText(CFontDialog::IDC_SIZE, L"12")
      .SetText(CFontDialog::IDC_COLOR, L"0 0 255")
      .Press(IDOK)
      .In(P::IDD)
      .Press(P::IDC_TAKE)
      .Choose(P::IDC_STYLES, L"Default")
      .Do([](CWnd& w) { EXPECT_EQ(static_cast<CDialog&>(w).IsDlgButtonChecked(P::IDC_CENTRE), BST_CHECKED); },
          L"zentriert kept")
      .Press(P::IDC_NEW)
      .In(CDlgRename::IDD)
      .SetText(CDlgRename::IDC_NAME, L"Default")
      .Press(IDOK)
      .Answer(IDOK, L"Ein Stil dieses Namens ist bereits vorhanden.")
      .SetText(CDlgRename::IDC_NAME, L"Neu")
      .Press(IDOK)
      .In(P::IDD)
      .Press(IDOK);
  CDlgEditProfiles dlg(path);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(d.Remaining(), 0u) << d.RemainingDescription().ToUtf8();

  std::unique_ptr<CProNodeBase> tree(CProNodeBase::ReadFromFile(path.GetString(), 1));
  ASSERT_TRUE(tree);
  // "Default" and "Neu"; the second attempt to use the name "Default" added nothing.
  ASSERT_EQ(tree->NrOfChildren(), 2);
  const CProNodeBase* def = vxlabel::FindByName(tree.get(), L"Profile", L"Default");
  ASSERT_TRUE(def);
  EXPECT_EQ(def->findAttr(L"Alignment")->GetValue(), L"c");
  // The size is stored in tenths of a point, so 12 becomes 120. The colour typed as red, green,
  // blue "0 0 255" is stored with blue in the high byte: 255 * 65536 = 16711680.
  EXPECT_EQ(def->findAttr(L"Header")->GetValue(), L"120:0:0:0:700:0:0:0:0:3:2:1:34:Arial:16711680");
  // Changing the header font leaves the font of the text alone.
  EXPECT_EQ(def->findAttr(L"Text")->GetValue(), vxlabel::kDefaultText);
  const CProNodeBase* fresh = vxlabel::FindByName(tree.get(), L"Profile", L"Neu");
  ASSERT_TRUE(fresh);
  // A new style starts from the built-in header and not from the style that was chosen when it was
  // added.
  EXPECT_EQ(fresh->findAttr(L"Header")->GetValue(), vxlabel::kDefaultHeader);
}

TEST_F(LabelDialogTest, EntryOfADataTreeUsesTheDataStyle) {
  CNode tree(L"Etiketten");
  // The style is named at the root of the data and applies without a choice in the dialog: the
  // script below chooses none and still finds "Gross" marked.
  tree.AddLeaf(L"Profile", L"Gross");
  CNode* label = tree.AddChild(L"Label");
  label->AddLeaf(L"Properties", L"2");
  label->AddChild(L"Content")->AddLeaf(L"Text", L"a:b");
  CScriptedDriver d;
  CUserInteractionDriverScope scope(d);
  d.In(CDlgChooseLabel::IDD)
      .Do(
          [](CWnd& w) {
            EXPECT_NE(AfxSnapshot(&w, CDlgChooseLabel::IDC_STYLES).Find(L"* Gross"), -1);
            EXPECT_EQ(text(w, CDlgChooseLabel::IDC_COUNT), L"zu drucken: 2 Etiketten auf 1 Seiten");
          },
          L"data style")
      .Press(IDOK);
  // The list and the tree are locals passed by address, so they stay owned by the test during both
  // calls.
  CStringList folders;
  folders.AddTail(labels());
  vxLabel2(&folders, &tree);
  // The script has no steps for a second dialog, so the call without data must return without
  // opening one.
  vxLabel2(&folders, nullptr);  // nothing
  EXPECT_EQ(d.Remaining(), 0u) << d.RemainingDescription().ToUtf8();
  // A style that came from the data is stored at the end like one chosen by hand.
  EXPECT_EQ(vxlabel::ReadSetting(L"LastFormatProfile"), L"Gross");
}

}  // namespace

namespace {

// The sheet picture in the dialog's picture: the grey label rectangles on
// the white paper inside the workspace-coloured frame, counted by PIL.
TEST_F(LabelDialogTest, SheetPictureShowsEveryLabelOfThePage) {
  if (!pagereaders::havePythonModule("PIL")) GTEST_SKIP() << "python3-pil missing";
  // The script first finds the frame by its colour, then flood-fills the grey areas inside it and
  // prints how many there are. Staying inside the frame keeps the same grey elsewhere in the
  // dialog out of the count. Neighbours are joined by their edges, so two labels with no other
  // colour between them would count as one. The explicit stack avoids Python's recursion limit on
  // large areas.
  const std::string script = R"PY(
import sys
from PIL import Image
im = Image.open(sys.argv[1]).convert('RGB')
w, h = im.size
px = im.load()
# the frame: the rows and columns with many workspace-coloured pixels
cols = [x for x in range(w) if sum(px[x, y] == (171, 171, 171) for y in range(h)) > 20]
rows = [y for y in range(h) if sum(px[x, y] == (171, 171, 171) for x in range(w)) > 20]
x0, x1, y0, y1 = min(cols), max(cols), min(rows), max(rows)
seen = set()
count = 0
for x in range(x0, x1 + 1):
    for y in range(y0, y1 + 1):
        if (x, y) in seen or px[x, y] != (240, 240, 240):
            continue
        count += 1
        stack = [(x, y)]
        seen.add((x, y))
        while stack:
            a, b = stack.pop()
            for n in ((a + 1, b), (a - 1, b), (a, b + 1), (a, b - 1)):
                if x0 <= n[0] <= x1 and y0 <= n[1] <= y1 and n not in seen and px[n] == (240, 240, 240):
                    seen.add(n)
                    stack.append(n)
print(count)
)PY";
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before Python reads it.
  std::ofstream(dir / "count.py") << script;
  auto data = twoLabels();
  std::vector<std::string> counts;
  runChooser(data.get(), [&](CScriptedDriver& d) {
    for (const wchar_t* label : {L"A4-8 100 x 70", L"Streifen"}) {
      d.Choose(CDlgChooseLabel::IDC_LABELS, label)
          .Do(
              [&](CWnd& w) {
                // This step runs later, inside DoModal, when the loop is already over. It may
                // refer to the test's own variables but not to the loop variable "label". Both
                // passes write the same picture file, and it is counted before the next label is
                // chosen.
                const fs::path png = dir / "sheet.png";
                CString why;
                // A failing ASSERT leaves just this step, not the test; the missing entry then
                // also shows in the comparison at the end.
                ASSERT_TRUE(AfxSaveWindowPicture(&w, win(png), &why)) << why.ToUtf8();
                std::string out;
                ASSERT_TRUE(pagereaders::run(std::string(pagereaders::kPython) + " " +
                                                 pagereaders::quote((dir / "count.py").string()) + " " +
                                                 pagereaders::quote(png.string()),
                                             out));
                counts.push_back(out);
              },
              L"picture");
    }
  });
  // 2 x 4 labels of 100 x 70 mm; 4 x 9 strips of 5 x 3 cm.
  EXPECT_EQ(counts, (std::vector<std::string>{"8\n", "36\n"}));
}

}  // namespace
