// Label definitions, text styles, content paragraphs, copies and the
// manufacturer list.
#include "LabelTestEnv.h"

namespace {

using lbltest::LabelTest;
using lbltest::win;
namespace fs = std::filesystem;

// A definition is a unit and exactly twelve numbers. Too few, text, a negative value, nan or an
// absurdly large number refuse the whole of it.
TEST(LabelData, DimensionsAreReadOrRefused) {
  struct {
    const wchar_t* value;
    bool ok;
    int unit;
    double width, innerBottom;
  } cases[] = {
      {L"mm:50:30:1:2:5:6:7:8:1:2:3:4", true, LabelDimensions::Millimetres, 50, 4},
      {L"cm:5.5:3:0:0:0:0:0:0:0:0:0:0.25", true, LabelDimensions::Centimetres, 5.5, 0.25},
      {L"inch:2:1:0:0:0:0:0:0:0:0:0:0", true, LabelDimensions::Inches, 2, 0},
      {L"px:50:30:0:0:0:0:0:0:0:0:0:0", true, LabelDimensions::Inches, 50, 0},  // unit kept
      {L"mm:1000:30:0:0:0:0:0:0:0:0:0:0", true, LabelDimensions::Millimetres, 1000, 0},
      {L"mm:50:30:0:0:0:0:0:0:0:0:0", false, 0, 0, 0},  // eleven numbers
      {L"", false, 0, 0, 0},
      {L"mm:50:abc:0:0:0:0:0:0:0:0:0:0", false, 0, 0, 0},
      {L"mm:50:30:0:0:-1:0:0:0:0:0:0:0", false, 0, 0, 0},
      {L"mm:1e300:30:0:0:0:0:0:0:0:0:0:0", false, 0, 0, 0},
      {L"mm:nan:30:0:0:0:0:0:0:0:0:0:0", false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    LabelDimensions d;
    // Set beforehand so that the row with the unknown unit "px" can show that the unit already
    // there is kept, while the numbers are still read.
    d.unit = LabelDimensions::Inches;
    CString why;
    EXPECT_EQ(vxlabel::ParseDimensions(c.value, d, nullptr, &why), c.ok) << CString(c.value).ToUtf8();
    if (!c.ok) {
      // A refusal must come with a reason; the values in d are not checked then.
      EXPECT_FALSE(why.IsEmpty());
      continue;
    }
    EXPECT_EQ(d.unit, c.unit);
    EXPECT_DOUBLE_EQ(d.width, c.width);
    EXPECT_DOUBLE_EQ(d.innerBottom, c.innerBottom);
  }
  // Whole numbers are written without decimals and fractions without trailing zeros, so 50 and
  // 30.5 come out just so.
  const double v[12] = {50, 30.5, 0, 0, 5, 5, 7.5, 5, 1, 1, 1, 1};
  EXPECT_EQ(vxlabel::FormatDimensions(L"mm", v), L"mm:50:30.5:0:0:5:5:7.5:5:1:1:1:1");
}

// Both sides are taken or neither: "0:297" leaves the height at 0 too, although 297 alone would be
// valid.
TEST(LabelData, SheetSizeNeedsTwoPositiveIntegers) {
  struct {
    const wchar_t* value;
    int w, h;
  } cases[] = {{L"210:297", 210, 297}, {L"210", 0, 0}, {L"-1:297", 0, 0}, {L"a:b", 0, 0}, {L"0:297", 0, 0}};
  for (const auto& c : cases) {
    LabelDimensions d;
    vxlabel::ParseSheet(c.value, d);
    EXPECT_EQ(d.sheetWidth, c.w) << CString(c.value).ToUtf8();
    EXPECT_EQ(d.sheetHeight, c.h);
  }
}

TEST(LabelData, StyleFontsRoundTripAndBadOnesAreRefused) {
  StyleFont f;
  ASSERT_TRUE(vxlabel::ParseStyleFont(vxlabel::kDefaultHeader, f));
  // Heights are kept in 1/720 inch, so 100 is a 10 point font.
  EXPECT_EQ(f.lf.lfHeight, 100);
  EXPECT_EQ(f.lf.lfWeight, 700);
  EXPECT_EQ(CString(f.lf.lfFaceName), L"Arial");
  // Reading and writing back must give the identical text, so that saving an unchanged style does
  // not alter it.
  EXPECT_EQ(vxlabel::FormatStyleFont(f), vxlabel::kDefaultHeader);
  ASSERT_TRUE(vxlabel::ParseStyleFont(vxlabel::kDefaultHighlight, f));
  // The italic flag is a byte and keeps its stored value 255 instead of becoming 1, which the
  // round trip depends on.
  EXPECT_EQ(f.lf.lfItalic, 255);
  // In turn: empty, cut off after five fields, the colour at the end missing, a height that is no
  // number, and 256 in the italic field, which holds a byte.
  for (const wchar_t* bad : {L"", L"80:0:0:0:400", L"80:0:0:0:400:0:0:0:0:3:2:1:34:Arial",
                             L"x:0:0:0:400:0:0:0:0:3:2:1:34:Arial:0", L"80:0:0:0:400:256:0:0:0:3:2:1:34:Arial:0"})
    EXPECT_FALSE(vxlabel::ParseStyleFont(bad, f)) << CString(bad).ToUtf8();
}

// The breaks are "&n", CR LF, a lone LF and a backslash followed by the letter n. An ampersand
// before another letter stays as it is.
TEST(LabelData, ParagraphsAndTheirFourLineBreaks) {
  struct {
    const wchar_t* in;
    const wchar_t* out;
  } cases[] = {{L"a&nb", L"a\nb"}, {L"a\r\nb", L"a\nb"}, {L"a\nb", L"a\nb"}, {L"a\\nb", L"a\nb"}, {L"a&b", L"a&b"}};
  for (const auto& c : cases) EXPECT_EQ(vxlabel::NormaliseBreaks(c.in), c.out);

  CProNodeBase label(L"Label");
  CProNodeBase* content = label.AddChild(L"Content");
  content->AddAttr(L"Header", L"Kopf");
  // An attribute that names no kind of text is skipped, hence three items from four attributes.
  content->AddAttr(L"Farbe", L"übergangen");
  // A colon separates paragraphs and "&n" breaks a line within one. The empty paragraph between
  // the two colons ends the content, so the words after it are dropped.
  content->AddAttr(L"Text", L"eins:zwei&ndrei::nach dem Ende");
  content->AddAttr(L"Highlight", L"");
  const auto items = vxlabel::ReadContent(&label);
  // Items keep the order of the attributes, and the empty Highlight still yields an item, only
  // without paragraphs.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].kind, vxlabel::ContentItem::Header);
  EXPECT_EQ(items[1].kind, vxlabel::ContentItem::Text);
  EXPECT_EQ(items[1].paragraphs, (std::vector<CString>{L"eins", L"zwei\ndrei"}));
  EXPECT_TRUE(items[2].paragraphs.empty());
  EXPECT_TRUE(vxlabel::ReadContent(nullptr).empty());
}

// The count is the part before the first colon and may run from 0 to 100000. Anything else, a
// missing attribute included, gives -1, which keeps it apart from a valid 0.
TEST(LabelData, CopiesOfALabel) {
  struct {
    const wchar_t* properties;  // null: no attribute
    int copies;
  } cases[] = {{L"3", 3},   {L"3:rot:5", 3}, {L"0", 0},  {L"100000", 100000},           {L"100001", -1},
               {L"-2", -1}, {L"", -1},       {L"x", -1}, {L"99999999999999999999", -1}, {nullptr, -1}};
  CProNodeBase data(L"Etiketten");
  unsigned expected = 0;
  std::vector<int> expectedBad;
  // Bad labels are reported by their position counted from 1, good ones included: here 5 to 10.
  // The valid rows add up to 3 + 3 + 0 + 100000 = 100006.
  int index = 0;
  for (const auto& c : cases) {
    CProNodeBase* l = data.AddChild(L"Label");
    ++index;
    if (c.properties) l->AddAttr(L"Properties", c.properties);
    EXPECT_EQ(vxlabel::CopiesOf(l), c.copies) << (c.properties ? CString(c.properties).ToUtf8() : "none");
    if (c.copies >= 0)
      expected += unsigned(c.copies);
    else
      expectedBad.push_back(index);
  }
  // A child that is not a Label is neither counted nor reported, although its properties would
  // read as 7 copies.
  data.AddChild(L"Anderes")->AddAttr(L"Properties", L"7");
  std::vector<int> bad;
  EXPECT_EQ(vxlabel::TotalCopies(&data, &bad), expected);
  EXPECT_EQ(bad, expectedBad);

  // 50,000 labels of 100,000 copies are more than the count holds.
  CProNodeBase many(L"Etiketten");
  for (int i = 0; i < 50000; ++i) many.AddChild(L"Label")->AddAttr(L"Properties", L"100000");
  // The sum of 5,000,000,000 stops at the largest 32-bit value. Wrapped round it would be
  // 705,032,704, which looks like a real count.
  EXPECT_EQ(vxlabel::TotalCopies(&many), 0xFFFFFFFFu);
}

// Names become file names, so separators, drive colons, wildcards, control characters and double
// dots are refused, as is a dot at the end, which Windows would drop. A single dot inside and
// umlauts are fine.
TEST(LabelData, UnsafeManufacturerNamesAreRefused) {
  for (const wchar_t* ok : {L"Acme", L"Acme Etiketten 2", L"Müller-Druck", L"a.b"})
    EXPECT_TRUE(vxlabel::IsSafeFileName(ok)) << CString(ok).ToUtf8();
  for (const wchar_t* bad : {L"", L"..", L".", L"..\\x", L"a/b", L"a\\b", L"C:x", L"a*", L"a?", L"a|b", L"a\tb",
                             L"x..y", L"name.", L"<x>", L"a\"b"})
    EXPECT_FALSE(vxlabel::IsSafeFileName(bad)) << CString(bad).ToUtf8();
}

// The second Acme gets a number because the map is keyed by name; the order of the folders decides
// which one keeps the plain name. Files other than .lbl are left out, and a missing folder adds
// nothing.
TEST_F(LabelTest, ManufacturersOfSeveralFoldersGetUniqueNames) {
  fs::create_directories(dir / "more");
  fs::copy_file(dir / "labels" / "Acme.lbl", dir / "more" / "Acme.lbl");
  std::ofstream(dir / "more" / "Beta.lbl") << "x";
  std::ofstream(dir / "more" / "notes.txt") << "x";
  const auto map = vxlabel::BuildManufacturerMap({labels(), win(dir / "more")});
  ASSERT_EQ(map.size(), 3u);
  EXPECT_EQ(map.at(L"Acme"), labels() + L"\\Acme.lbl");
  EXPECT_EQ(map.at(L"Acme (2)"), win(dir / "more") + L"\\Acme.lbl");
  EXPECT_TRUE(map.count(L"Beta"));
  EXPECT_TRUE(vxlabel::BuildManufacturerMap({win(dir / "missing")}).empty());
}

TEST_F(LabelTest, WithoutFoldersTheCurrentFolderServesBoth) {
  const fs::path old = fs::current_path();
  fs::current_path(dir / "labels");
  const auto map = vxlabel::BuildManufacturerMap({});
  const CString styles = vxlabel::StyleFilePath(L"");
  std::unique_ptr<CProNodeBase> tree = vxlabel::LoadStyles(styles);
  // Restored before the first ASSERT, which leaves the function on failure and would otherwise
  // strand later tests in this folder.
  fs::current_path(old);
  ASSERT_EQ(map.size(), 1u);
  EXPECT_EQ(map.begin()->first, L"Acme");
  // The style file of the current folder, not of the file system's root.
  ASSERT_TRUE(tree);
  EXPECT_TRUE(vxlabel::FindByName(tree.get(), L"Profile", L"Gross"));
}

TEST_F(LabelTest, StyleFileIsCreatedOrItsFaultsReported) {
  // Missing: written with the default style.
  fs::remove(dir / "labels" / "format.tree");
  CString message;
  auto tree = vxlabel::LoadStyles(vxlabel::StyleFilePath(labels()), &message);
  // Creating a missing file is normal and must not bring up a warning.
  EXPECT_TRUE(message.IsEmpty());
  // Read back from disk, because the tree returned by LoadStyles would not prove that anything was
  // written.
  std::unique_ptr<CProNodeBase> written(CProNodeBase::ReadFromFile((labels() + L"\\format.tree").GetString(), 1));
  ASSERT_TRUE(written);
  EXPECT_EQ(written->GetName(), L"Data");
  const CProNodeBase* p = vxlabel::FindByName(written.get(), L"Profile", L"Default");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->findAttr(L"Alignment")->GetValue(), L"l");
  EXPECT_EQ(p->findAttr(L"Header")->GetValue(), vxlabel::kDefaultHeader);

  // Damaged, empty or without a "Profile": the default for this run, a
  // message naming the file, the file left as it is.
  for (const std::string& text : {std::string("Data { Profile { Name = \"x\";"), std::string(),
                                  std::string("Data { Other { Name = \"x\"; } }")}) {
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // LoadStyles reads it.
    std::ofstream(dir / "labels" / "format.tree", std::ios::binary | std::ios::trunc) << text;
    // Emptied each round, so that a message from the previous text cannot satisfy the check below.
    message.Empty();
    tree = vxlabel::LoadStyles(vxlabel::StyleFilePath(labels()), &message);
    ASSERT_TRUE(tree);
    EXPECT_TRUE(vxlabel::FindByName(tree.get(), L"Profile", L"Default"));
    EXPECT_GE(message.Find(L"format.tree"), 0) << message.ToUtf8();
    // A damaged file may still hold styles worth repairing by hand, so the default must not be
    // written over it.
    EXPECT_EQ(lbltest::readText(dir / "labels" / "format.tree"), text);
  }
}

// The order is the profile named in the data, then the one used last, then Default. A name that is
// not in the style file passes the choice on to the next step.
TEST_F(LabelTest, StyleChoiceFallsBackInOrder) {
  auto styles = vxlabel::LoadStyles(vxlabel::StyleFilePath(labels()));
  auto name = [](const CProNodeBase* p) { return p ? p->findAttr(L"Name")->GetValue() : CString(L"none"); };
  CProNodeBase data(L"d");
  EXPECT_EQ(name(vxlabel::ChooseStyle(styles.get(), &data, L"")), L"Default");
  EXPECT_EQ(name(vxlabel::ChooseStyle(styles.get(), &data, L"Gross")), L"Gross");
  data.AddAttr(L"Profile", L"Fehlt");
  EXPECT_EQ(name(vxlabel::ChooseStyle(styles.get(), &data, L"Gross")), L"Gross");
  // Neither name exists, so the choice goes through both steps and ends at Default.
  EXPECT_EQ(name(vxlabel::ChooseStyle(styles.get(), &data, L"Auch nicht")), L"Default");
  data.findAttr(L"Profile")->SetValue(L"Gross");
  // A valid name in the data wins even though the last one used exists as well.
  EXPECT_EQ(name(vxlabel::ChooseStyle(styles.get(), &data, L"Default")), L"Gross");
}

TEST_F(LabelTest, LabelFilesOfBothFormsAndDamagedOnes) {
  auto tree = vxlabel::ReadLabelFile(labels() + L"\\Acme.lbl");
  ASSERT_TRUE(tree);
  LabelDimensions d;
  ASSERT_TRUE(vxlabel::ReadLabelDimensions(tree->findChild(L"Label"), d));
  EXPECT_EQ(d.name, L"A4-8");
  EXPECT_EQ(d.sheetWidth, 210);

  struct {
    std::string text;
    bool ok;
  } cases[] = {
      {CString(vxlabel::kNewLabelFileText).ToUtf8(), true},
      {"[Label_Definitions]\r\nProducer:\r\n", false},  // truncated
      {"[Label_Definitions]\r\n[Label]\r\nName:x\r\n[ENDE_Label_Definitions]\r\n", false},
      {"[Other]\r\n[ENDE_Other]\r\n", false},
      {"Data { Profile { Name = \"x\"; } }", false},  // another tree
      {"", false},
      {"\xff\xfe\x00", false},
  };
  // Each text is written to the same file in turn. A refused one must return null and also give a
  // reason.
  for (const auto& c : cases) {
    std::ofstream(dir / "x.lbl", std::ios::binary | std::ios::trunc) << c.text;
    CString why;
    auto t = vxlabel::ReadLabelFile(win(dir / "x.lbl"), &why);
    EXPECT_EQ(t != nullptr, c.ok) << c.text;
    if (!c.ok) {
      EXPECT_FALSE(why.IsEmpty());
    }
  }
  // Written again because the last case above left damaged content in the file.
  std::ofstream(dir / "x.lbl", std::ios::binary | std::ios::trunc) << CString(vxlabel::kNewLabelFileText).ToUtf8();
  auto fresh = vxlabel::ReadLabelFile(win(dir / "x.lbl"));
  ASSERT_TRUE(fresh);
  // A key without a value is kept as an empty attribute, not dropped, so findAttr does not return
  // null for it.
  EXPECT_EQ(fresh->findAttr(L"Producer")->GetValue(), L"");
  EXPECT_TRUE(fresh->findAttr(L"Further Information"));
  // A new file defines no labels yet and must still be accepted as valid.
  EXPECT_EQ(fresh->NrOfChildren(), 0);
}

}  // namespace
