// Data trees: text and file round trips, the writer against hand-made text,
// refused input, failed reads and writes, values, navigation, XML, report trees.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "corebase/DataTree.h"
#include "corebase/LogCapture.h"
#include "corebase/RefusedValues.h"
#include "data_test_util.h"

namespace {

// Values that a data-tree text must carry through unchanged.
const std::vector<std::wstring> kAwkward = {
    L"plain",
    L"",
    L"a:b:c",
    L"C:\\Programme\\Vexaro\\",
    L"\\\\server\\share",
    L"ends with backslash\\",
    L"\\:",
    L"quote \" inside",
    L"{braces} = [x];",
    L"line1\nline2\r\nline3",
    L"\ttab",
    L"  leading and trailing  ",
    L"Umlaute äöüÄÖÜß €",
    L"@Kontext@Text",
    std::wstring(1, wchar_t(0x01)) + L"ctl",
    L"\U0001F600 outside the BMP",
};

std::unique_ptr<CNode> BuildTree() {
  auto root = std::make_unique<CNode>(L"Root");
  root->AddLeaf(L"VERSION", L"1");
  CLeaf* multi = root->AddLeaf(L"MULTI", L"");
  multi->InitSetValues(L':');
  for (const auto& v : kAwkward) multi->SetNextValue(v.c_str());
  multi->ExitSetValues();
  CNode* a = root->AddChild(L"Child A");
  a->AddLeaf(L"x", L"raw:text:with:separators");
  CNode* deep = a->AddChild(L"");  // empty name
  deep->AddChild(L"deeper")->AddLeaf(L"k\"=\\", L"v");
  for (size_t i = 0; i < kAwkward.size(); ++i) {
    CLeaf* leaf = deep->AddLeaf((L"leaf" + std::to_wstring(i)).c_str(), L"");
    leaf->SetOnlyValue(kAwkward[i].c_str());
  }
  root->AddChild(L"Child A");  // same name twice, order kept
  root->AddChild(L"Ä ö name");
  return root;
}

// Compares names, leaf texts and order of two trees.
void ExpectSame(const CNode& a, const CNode& b, const std::wstring& where = L"/") {
  ASSERT_EQ(a.GetName().str(), b.GetName().str()) << std::string(where.begin(), where.end());
  ASSERT_EQ(a.NrOfLeaves(), b.NrOfLeaves());
  ASSERT_EQ(a.NrOfChildren(), b.NrOfChildren());
  for (int i = 0; i < a.NrOfLeaves(); ++i) {
    EXPECT_EQ(a.GetLeaf(i)->GetName().str(), b.GetLeaf(i)->GetName().str());
    EXPECT_EQ(a.GetLeaf(i)->GetRawData().str(), b.GetLeaf(i)->GetRawData().str());
  }
  for (int i = 0; i < a.NrOfChildren(); ++i)
    ExpectSame(*a.GetChild(i), *b.GetChild(i), where + a.GetName().str() + L"/");
}

void ExpectAwkwardValues(const CNode& root) {
  const CLeaf* multi = root.FindLeaf(L"MULTI");
  ASSERT_NE(multi, nullptr);
  EXPECT_EQ(multi->GetValueCount(), static_cast<int>(kAwkward.size()));
  CString v;
  size_t i = 0;
  for (bool ok = multi->GetFirstValue(v); ok; ok = multi->GetNextValue(v), ++i) {
    ASSERT_LT(i, kAwkward.size());
    EXPECT_EQ(v.str(), kAwkward[i]) << "value " << i;
  }
  EXPECT_EQ(i, kAwkward.size());
  const CNode* deep = root.FindChild(L"Child A")->FindChild(L"");
  ASSERT_NE(deep, nullptr);
  for (size_t k = 0; k < kAwkward.size(); ++k) {
    const CLeaf* leaf = deep->FindLeaf((L"leaf" + std::to_wstring(k)).c_str());
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->GetOnlyValue().str(), kAwkward[k]) << "leaf " << k;
  }
}

}  // namespace

TEST(DataTree, StringRoundTripKeepsEverythingInEveryLayout) {
  auto tree = BuildTree();
  struct Layout {
    bool indent, newLines;
  } layouts[] = {{true, true}, {false, true}, {false, false}, {true, false}};
  for (const auto& l : layouts) {
    CString text;
    ASSERT_TRUE(tree->WriteToString(text, false, l.indent, l.newLines, 0, L':'));
    std::unique_ptr<CNode> back(TreeItems::ReadFromString(text));
    ASSERT_NE(back, nullptr) << TreeItems::GetLastError().ToUtf8();
    ExpectSame(*tree, *back);
    ExpectAwkwardValues(*back);
  }
}

TEST(DataTree, FileRoundTripIsUtf16WithByteOrderMark) {
  TempDir dir;
  auto tree = BuildTree();
  std::wstring path = dir.wfile("tree.lme");
  ASSERT_TRUE(tree->WriteToFile(path.c_str(), false, true, true, 0, L':'));
  std::string bytes = ReadBytes(dir.file("tree.lme"));
  ASSERT_GE(bytes.size(), 4u);
  EXPECT_EQ(bytes.substr(0, 4), std::string("\xFF\xFER\0", 4));  // BOM, then "R" of Root
  std::unique_ptr<CNode> back(TreeItems::ReadFromFile(path.c_str()));
  ASSERT_NE(back, nullptr) << TreeItems::GetLastError().ToUtf8();
  ExpectSame(*tree, *back);
  ExpectAwkwardValues(*back);
  // No temporary file is left beside it.
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.path())) (void)e, ++files;
  EXPECT_EQ(files, 1);
}

TEST(DataTree, WriterMatchesHandMadeText) {
  CNode root(L"SNIP_USER_BUILDINGS");
  root.AddLeaf(L"VER", 1);
  CNode* b = root.AddChild(L"BUILDING");
  b->AddLeaf(L"DAT", L"Haus \"A\":2.5");
  CString text;
  root.WriteToString(text, false, true, true, 0, L':');
  EXPECT_EQ(text.str(),
            L"SNIP_USER_BUILDINGS {\r\n"
            L"\tVER = \"1\";\r\n"
            L"\tBUILDING {\r\n"
            L"\t\tDAT = \"Haus \\\"A\\\":2.5\";\r\n"
            L"\t}\r\n"
            L"}\r\n");
  root.WriteToString(text, false, false, false, 0, L':');
  EXPECT_EQ(text.str(), L"SNIP_USER_BUILDINGS { VER = \"1\"; BUILDING { DAT = \"Haus \\\"A\\\":2.5\"; } } ");
}

TEST(DataTree, ReadsUtf8FilesWithAndWithoutMark) {
  TempDir dir;
  const std::string body =
      "Root { Name = \"Fu\xC3\x9F"
      "boden:\xC3\xA4\"; }";
  for (const std::string& prefix : {std::string(), std::string("\xEF\xBB\xBF")}) {
    WriteBytes(dir.file("u8.inf"), prefix + body);
    std::wstring path = dir.wfile("u8.inf");
    std::unique_ptr<CNode> root(TreeItems::ReadFromFile(path.c_str()));
    ASSERT_NE(root, nullptr) << TreeItems::GetLastError().ToUtf8();
    EXPECT_EQ(root->GetStrLeafValue(nullptr, L"Name", 1).str(), L"Fußboden");
    EXPECT_EQ(root->GetStrLeafValue(nullptr, L"Name", 2).str(), L"ä");
  }
}

TEST(DataTree, MalformedTextIsRefusedWithAReason) {
  const wchar_t* cases[] = {
      L"",
      L"   \r\n ",
      L"Root",
      L"Root {",
      L"Root { a = \"1\";",
      L"Root { a = \"1\" }",  // missing ';'
      L"Root { a = 1; }",     // value not quoted
      L"Root { a = \"unterminated; }",
      L"Root { a = \"line\nbreak\"; }",
      L"Root { a = \"bad \\q escape\"; }",
      L"Root { a = \"short \\u12\"; }",
      L"Root { a \"1\"; }",
      L"Root { { } }",
      L"Root { } trailing",
      L"Root { } Second { }",
      L"Root } ",
      L"= \"x\";",
      L"\"unterminated name { }",
      L"Root { Child { a = \"1\"; }",  // truncated
  };
  for (const wchar_t* text : cases) {
    std::unique_ptr<CNode> root(TreeItems::ReadFromString(text));
    EXPECT_EQ(root, nullptr) << CString(text).ToUtf8();
    EXPECT_FALSE(TreeItems::GetLastError().IsEmpty()) << CString(text).ToUtf8();
  }
  // Nesting deeper than the reader allows is refused, not a crash.
  std::wstring deep;
  for (int i = 0; i < 5000; ++i) deep += L"n {";
  for (int i = 0; i < 5000; ++i) deep += L"}";
  EXPECT_EQ(TreeItems::ReadFromString(deep.c_str()), nullptr);
}

TEST(DataTree, FailedReadLeavesCallerTreeAndFileAsTheyWere) {
  TempDir dir;
  auto tree = BuildTree();
  std::wstring path = dir.wfile("good.inf");
  ASSERT_TRUE(tree->WriteToFile(path.c_str()));
  std::string good = ReadBytes(dir.file("good.inf"));
  // Every truncation of a good file is refused and leaves the file alone.
  for (size_t cut : {size_t(2), good.size() / 3, good.size() / 2, good.size() - 6}) {
    WriteBytes(dir.file("cut.inf"), good.substr(0, cut));
    std::wstring cutPath = dir.wfile("cut.inf");
    CNode* kept = tree.get();
    EXPECT_FALSE(TreeItems::ReadFromFile(cutPath.c_str(), kept, 0)) << cut;
    EXPECT_EQ(kept, tree.get());
    EXPECT_EQ(ReadBytes(dir.file("cut.inf")), good.substr(0, cut));
  }
  // Odd byte count in UTF-16 is not decodable.
  WriteBytes(dir.file("odd.inf"), good.substr(0, 7));
  std::wstring oddPath = dir.wfile("odd.inf");
  EXPECT_EQ(TreeItems::ReadFromFile(oddPath.c_str()), nullptr);
  std::wstring missing = dir.wfile("missing.inf");
  EXPECT_EQ(TreeItems::ReadFromFile(missing.c_str(), 1), nullptr);
  EXPECT_FALSE(TreeItems::GetLastError().IsEmpty());
}

TEST(DataTree, FailedWriteKeepsTheOldFile) {
  TempDir dir;
  CNode root(L"Root");
  root.AddLeaf(L"a", L"1");
  std::wstring noFolder = dir.wfile("no/such/folder/x.inf");
  EXPECT_FALSE(root.WriteToFile(noFolder.c_str()));
  // A directory in the way of the target: the rename fails, nothing is
  // replaced and no temporary file stays behind.
  std::filesystem::create_directory(dir.file("taken.inf"));
  std::filesystem::path inner = std::filesystem::path(dir.file("taken.inf")) / "keep";
  WriteBytes(inner.string(), "x");
  std::wstring taken = dir.wfile("taken.inf");
  EXPECT_FALSE(root.WriteToFile(taken.c_str()));
  EXPECT_EQ(ReadBytes(inner.string()), "x");
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.path())) (void)e, ++files;
  EXPECT_EQ(files, 1);
}

TEST(DataTree, LeafValuesByIndexAndSequence) {
  CLeaf leaf(L"GD", L"10:abc::4.5");
  struct {
    int index;
    const wchar_t* value;
    bool found;
  } cases[] = {{1, L"10", true}, {2, L"abc", true}, {3, L"", true},  {4, L"4.5", true},
               {5, L"", false},  {0, L"", false},   {-1, L"", false}};
  for (const auto& c : cases) {
    CString v = L"unchanged";
    EXPECT_EQ(leaf.GetValue(c.index, v), c.found) << c.index;
    EXPECT_EQ(v.str(), c.value) << c.index;
  }
  EXPECT_EQ(leaf.GetValueCount(), 4);
  EXPECT_EQ(leaf.GetOnlyValue().str(), L"10");
  EXPECT_EQ(leaf.GetIntLeafValue(), 10);

  // Sequential numbers; an empty value keeps the old number unless asked.
  int i = 0;
  double d = 7.0;
  CString s;
  EXPECT_TRUE(leaf.GetFirstValue(i));
  EXPECT_EQ(i, 10);
  EXPECT_TRUE(leaf.GetNextValue(s));
  EXPECT_EQ(s.str(), L"abc");
  EXPECT_TRUE(leaf.GetNextValue(d, false));
  EXPECT_EQ(d, 7.0);
  EXPECT_TRUE(leaf.GetNextValue(d));
  EXPECT_DOUBLE_EQ(d, 4.5);
  EXPECT_FALSE(leaf.GetNextValue(d));
  EXPECT_FALSE(leaf.GetNextValue(s));

  leaf.SetValue(6, L"x:y");
  EXPECT_EQ(leaf.GetValue(5).str(), L"");
  EXPECT_EQ(leaf.GetValue(6).str(), L"x:y");
  EXPECT_EQ(leaf.GetValueCount(), 6);

  CLeaf built(L"Room");
  built.InitSetValues(L':');
  built.SetFirstValue(12);
  built.SetNextValue(L"Bad");
  built.SetNextValue(21.5, L"%.1f");
  built.ExitSetValues();
  EXPECT_EQ(built.GetRawData().str(), L"12:Bad:21.5");
}

TEST(DataTree, NavigationAndLeafValuesBelowANode) {
  CNode root(L"Root");
  CNode* p1 = root.AddChild(L"Produkt");
  p1->AddLeaf(L"ArtNr", L"111");
  CNode* p2 = root.AddChild(L"Produkt");
  p2->AddLeaf(L"ArtNr", L"222");
  root.AddChild(L"Other");
  EXPECT_EQ(root.FindChild(L"Produkt"), p1);
  EXPECT_EQ(root.FindChild(L"Produkt", p1), p2);
  EXPECT_EQ(root.FindChild(L"Produkt", p2), nullptr);
  EXPECT_EQ(root.FindChild(L"produkt"), nullptr);
  EXPECT_EQ(root.FindChild(L"produkt", nullptr, true), p1);
  EXPECT_EQ(root.FindChildByAttributeValue(L"Produkt", L"ArtNr", L"222"), p2);
  EXPECT_EQ(root.FindChildByAttributeValue(L"Produkt", L"ArtNr", L"333"), nullptr);

  std::vector<std::wstring> order;
  for (POSITION pos = root.GetFirstChildPos(); pos;) order.push_back(root.GetNextChild(pos)->GetName().str());
  EXPECT_EQ(order, (std::vector<std::wstring>{L"Produkt", L"Produkt", L"Other"}));

  root.SetIntLeafValue(L"HzEed\\Pumpe", L"N", 3, 2);
  root.SetDblLeafValue(nullptr, L"T", 55.5);
  root.SetStrLeafValue(L"", L"Name", L"a:b");
  EXPECT_EQ(root.GetIntLeafValue(L"HzEed\\Pumpe", L"N", 2), 3);
  EXPECT_EQ(root.GetStrLeafValue(L"HzEed/Pumpe", L"N", 1, L':', L"d").str(), L"");
  EXPECT_EQ(root.GetIntLeafValue(L"HzEed\\Pumpe", L"Missing", 1, L':', -4), -4);
  EXPECT_EQ(root.GetIntLeafValue(L"Nowhere", L"N", 1, L':', 9), 9);
  EXPECT_DOUBLE_EQ(root.GetDblLeafValue(nullptr, L"T"), 55.5);
  EXPECT_EQ(root.GetStrLeafValue(nullptr, L"Name").str(), L"a:b");

  CLeaf* leaf = root.FindLeaf(L"T");
  EXPECT_TRUE(root.DeleteLeaf(leaf));
  EXPECT_EQ(root.FindLeaf(L"T"), nullptr);
  EXPECT_TRUE(root.DeleteChild(p1));
  EXPECT_EQ(root.FindChild(L"Produkt"), p2);
}

TEST(DataTree, SimpleXmlForm) {
  CNode doc(L"Hygiene");
  doc.setSimpleXML();
  CNode* st = doc.AddChild(L"Station");
  st->AddChild(L"Allgemein")->AddLeaf(L"Standort", L"Bauteil <1> & \"2\"");
  doc.AddChild(L"Leer");
  CString text;
  doc.WriteToString(text, false, true, true, 0, L':');
  EXPECT_EQ(text.str(),
            L"<Hygiene>\r\n"
            L"\t<Station>\r\n"
            L"\t\t<Allgemein>\r\n"
            L"\t\t\t<Standort>Bauteil &lt;1&gt; &amp; &quot;2&quot;</Standort>\r\n"
            L"\t\t</Allgemein>\r\n"
            L"\t</Station>\r\n"
            L"\t<Leer/>\r\n"
            L"</Hygiene>\r\n");
}

TEST(DataTree, ReportDataTreeKeepsOrderAndFormats) {
  CDataTree tree;
  CDataTree* anl = tree.AddChild(L"Anlage");
  anl->AddValue(L"ANLAGE", L"TW 1");
  anl->AddValue(L"VAR", 12.345, L"%.2f");
  anl->AddValue(L"N", 7);
  anl->AddValue(L"BEZ", L"x", L"Nr. %s");
  EXPECT_EQ(anl->GetValue(L"VAR").str(), L"12.35");
  EXPECT_EQ(anl->GetValue(L"BEZ").str(), L"Nr. x");
  EXPECT_EQ(anl->GetValueAt(2)->key.str(), L"N");
  EXPECT_TRUE(anl->FindValue(L"VAR")->isNumber);
  EXPECT_EQ(anl->GetValue(L"NONE", L"-").str(), L"-");
  tree.cleanUp();
  EXPECT_EQ(tree.GetChildCount(), 0);
}

// A number's text is what printf writes for its format: halves of the last digit to even where the
// double is exact, the double's own digits where it is not.
TEST(DataTree, NumbersReadAsPrintfWritesThem) {
  const struct {
    double value;
    const wchar_t* format;
    const wchar_t* text;
  } cases[] = {
      {0.125, L"%.2f", L"0.12"},
      {0.375, L"%.2f", L"0.38"},
      {2.675, L"%.2f", L"2.67"},    // 2.67499999999999982...
      {-0.005, L"%.2f", L"-0.01"},  // -0.00500000000000000010...
      {2.5, L"%.0f", L"2"},
      {3.5, L"%.f", L"4"},
      {1.0 / 3.0, L"%f", L"0.333333"},
      {1.0 / 3.0, L"%.10f", L"0.3333333333"},
      {-0.0, L"%.1f", L"-0.0"},
      {3.14159, L"%6.2f", L"  3.14"},
      {0.5, L"%.2f %%", L"0.50 %"},
      {1e15, L"%.2f", L"1000000000000000.00"},
      {1234.5, L"%g", L"1234.5"},
  };
  CDataTree tree;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    tree.AddValue(L"V", c.value, c.format);
    EXPECT_EQ(tree.GetValueAt(tree.GetValueCount() - 1)->text.str(), c.text);
  }
  tree.AddValue(L"N", -42);
  EXPECT_EQ(tree.GetValue(L"N").str(), L"-42");
}

// A key the tree was never given is held nowhere below any of its nodes; one given to a tree that a
// node links to may be held below that node.
TEST(DataTree, KeysNeverGivenAreHeldNowhere) {
  CDataTree other;
  other.AddChild(L"ROW")->AddValue(L"FAR", L"x");
  CDataTree tree;
  CDataTree* table = tree.AddChild(L"TABLE");
  table->AddChild(L"ROW")->AddValue(L"NEAR", 1.5, L"%.1f");
  const struct {
    const wchar_t* key;
    bool held;
  } before[] = {{L"NEAR", true}, {L"FAR", false}, {L"NONE", false}, {L"", false}};
  for (const auto& c : before) EXPECT_EQ(table->MayHoldKey(c.key), c.held) << CString(c.key).GetString();
  tree.AddChild(L"LINKED")->AddLink(other.GetChild(0));
  EXPECT_TRUE(table->MayHoldKey(L"FAR"));
  EXPECT_TRUE(tree.GetChild(1)->GetChild(0)->MayHoldKey(L"FAR"));  // the link shows the other tree
  tree.cleanUp();
  EXPECT_FALSE(tree.MayHoldKey(L"FAR"));
  EXPECT_FALSE(tree.MayHoldKey(L"NEAR"));
}

// A link shows its node's values and children under a parent of its own and takes no values itself.
TEST(DataTree, ALinkShowsTheNodeItLinksToUnderItsOwnParent) {
  CDataTree tree;
  CDataTree* first = tree.AddChild(L"WEG");
  CDataTree* row = first->AddChild(L"TS");
  row->AddValue(L"NR", 4);
  row->AddChild(L"TEIL")->AddValue(L"X", L"y");
  row->m_bHeader = false;
  CDataTree* second = tree.AddChild(L"WEG");
  CDataTree* link = second->AddLink(row);
  CDataTree* again = tree.AddChild(L"WEG")->AddLink(link);  // a link to a link shows the row
  for (CDataTree* l : {link, again}) {
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->GetName().str(), L"TS");
    EXPECT_EQ(l->GetValue(L"NR").str(), L"4");
    EXPECT_EQ(l->GetValueCount(), 1);
    EXPECT_EQ(l->GetValueAt(0), row->FindValue(L"NR"));
    ASSERT_EQ(l->GetChildCount(), 1);
    EXPECT_EQ(l->GetChild(0), row->GetChild(0));
    EXPECT_FALSE(l->m_bHeader);
  }
  EXPECT_EQ(link->GetParent(), second);
  EXPECT_FALSE(link->AddValue(L"NR", 5));
  EXPECT_FALSE(link->AddValue(L"B", L"text"));
  EXPECT_EQ(row->GetValueCount(), 1);
  EXPECT_EQ(second->AddLink(nullptr), nullptr);
  EXPECT_EQ(second->GetChildCount(), 1);
}

// The entries a tree holds, asked of any of its nodes: every node and value added under the root,
// a link once (not the rows it shows), refused values not; the root's cleanUp starts again at 0.
TEST(DataTree, EntriesCountWhatTheTreeHolds) {
  CDataTree tree;
  CDataTree* path = tree.AddChild(L"WEG");                // 1
  CDataTree* row = path->AddChild(L"TS");                 // 2
  row->AddValue(L"NR", 4);                                // 3
  row->AddValue(L"DN", 25.0, L"%.0f");                    // 4
  row->AddValue(L"BEZ", L"Rohr");                         // 5
  row->AddValue(L"TEXT", CString(L"a b"));                // 6
  row->AddChild(L"TEIL")->AddValue(L"X", L"y");           // 8
  CDataTree* link = tree.AddChild(L"WEG")->AddLink(row);  // 10: the second path and its link
  EXPECT_FALSE(link->AddValue(L"NR", 5));
  EXPECT_FALSE(row->AddValue(L"", L"no key"));
  for (const CDataTree* node : std::initializer_list<const CDataTree*>{&tree, path, row, link})
    EXPECT_EQ(node->GetEntryCount(), 10u);
  tree.cleanUp();
  EXPECT_EQ(tree.GetEntryCount(), 0u);
  tree.AddChild(L"WEG")->AddValue(L"A", L"b");
  EXPECT_EQ(tree.GetEntryCount(), 2u);
}

// Keys and formats are kept once per tree: rows built from one reused buffer still read each its own
// key, the same key in two rows (at any depth) is one text, and a tree cleaned up and built again
// reads the new keys.
TEST(DataTree, KeysAndFormatsAreKeptOncePerTreeAndSurviveTheCallersBuffer) {
  CDataTree tree;
  std::wstring buffer;
  const struct {
    const wchar_t* key;
    const wchar_t* format;
    double number;
    const wchar_t* text;
  } rows[] = {
      {L"DN", L"%.0f", 25.0, L"25"},  {L"V", L"%.2f", 1.234, L"1.23"},
      {L"DN", L"%.0f", 32.0, L"32"},  {L"BEZ", L"Nr. %s", 7.0, L"7"},  // not a number's format: "%g"
      {L"BEY", L"%.1f", 2.0, L"2.0"},  // the same length at the same place as the key before
      {L"DN", L"%.0f", 50.0, L"50"},
  };
  std::vector<CDataTree*> made;
  std::wstring name;
  for (const auto& r : rows) {
    name = r.key;  // the row's name, from a buffer of the caller's too
    name += L"_ROW";
    CDataTree* row = tree.AddChild(name.c_str());
    CDataTree* deep = row->AddChild(L"TEIL");
    name.assign(name.size(), L'#');
    buffer = r.key;  // the caller's text changes after each row
    row->AddValue(buffer.c_str(), r.number, r.format);
    deep->AddValue(buffer.c_str(), L"x");
    buffer.assign(buffer.size(), L'#');
    made.push_back(row);
  }
  for (size_t i = 0; i < made.size(); ++i) {
    const CDataTree::Value* v = made[i]->GetValueAt(0);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(made[i]->GetName().str(), std::wstring(rows[i].key) + L"_ROW") << i;
    EXPECT_EQ(made[i]->GetChild(0)->GetName().str(), L"TEIL") << i;
    EXPECT_EQ(v->key.str(), rows[i].key) << i;
    EXPECT_EQ(v->format.str(), rows[i].format) << i;
    EXPECT_EQ(v->text.str(), rows[i].text) << i;
    EXPECT_EQ(&made[i]->GetChild(0)->GetValueAt(0)->key, &v->key) << i;  // one text for the tree
    EXPECT_TRUE(made[i]->GetChild(0)->GetValueAt(0)->format.IsEmpty()) << i;
  }
  EXPECT_EQ(&made[0]->GetValueAt(0)->key, &made[2]->GetValueAt(0)->key);
  EXPECT_EQ(&made[0]->GetValueAt(0)->format, &made[2]->GetValueAt(0)->format);
  EXPECT_NE(&made[0]->GetValueAt(0)->key, &made[1]->GetValueAt(0)->key);
  EXPECT_EQ(&made[0]->GetValueAt(0)->key, &made[5]->GetValueAt(0)->key);
  EXPECT_EQ(&made[0]->GetName(), &made[5]->GetName());  // rows of one name share it
  EXPECT_EQ(tree.GetName().str(), L"");

  CDataTree other;  // another tree keeps its own
  other.AddValue(L"DN", 40);
  EXPECT_NE(&other.GetValueAt(0)->key, &made[0]->GetValueAt(0)->key);
  EXPECT_EQ(other.GetValueAt(0)->format.str(), L"%i");

  made[1]->cleanUp();  // a row cleaned up: the others read on
  EXPECT_EQ(made[0]->GetValue(L"DN").str(), L"25");
  made[1]->AddValue(L"NEU", L"n");
  EXPECT_EQ(made[1]->GetValueAt(0)->key.str(), L"NEU");

  tree.cleanUp();  // built again after the whole tree went
  buffer = L"ZEILE";
  CDataTree* again = tree.AddChild(L"TS");
  again->AddValue(buffer.c_str(), L"neu");
  buffer.clear();
  EXPECT_EQ(again->GetValueAt(0)->key.str(), L"ZEILE");
  EXPECT_EQ(again->GetValue(L"ZEILE").str(), L"neu");
  EXPECT_EQ(again->GetName().str(), L"TS");
  CDataTree named(L"WURZEL");  // a root keeps the name it was made with
  EXPECT_EQ(named.GetName().str(), L"WURZEL");
  named.cleanUp();
  EXPECT_EQ(named.GetName().str(), L"WURZEL");
}

// A value's text given as a string is taken whole: the moved text and a kept one read the same,
// embedded line breaks and separators included, and a link takes neither.
TEST(DataTree, ValuesGivenAsStringsKeepTheirWholeText) {
  CDataTree tree;
  CDataTree* row = tree.AddChild(L"ZEILE");
  const CString kept(L"Fließweg 12\nPWC: 1.5");
  CString moved(L"Fließweg 12\nPWC: 1.5");
  EXPECT_TRUE(row->AddValue(L"A", kept));
  EXPECT_TRUE(row->AddValue(L"B", std::move(moved)));
  EXPECT_TRUE(row->AddValue(L"C", CString(L"x", 1) + L"yz"));
  EXPECT_TRUE(row->AddValue(L"D", CString()));
  EXPECT_EQ(kept.str(), L"Fließweg 12\nPWC: 1.5");  // the caller's text stays
  EXPECT_EQ(row->GetValue(L"A").str(), kept.str());
  EXPECT_EQ(row->GetValue(L"B").str(), kept.str());
  EXPECT_EQ(row->GetValue(L"C").str(), L"xyz");
  ASSERT_NE(row->FindValue(L"D"), nullptr);
  EXPECT_TRUE(row->FindValue(L"D")->text.IsEmpty());
  EXPECT_FALSE(row->FindValue(L"A")->isNumber);
  EXPECT_FALSE(row->AddValue(L"", kept));
  EXPECT_FALSE(row->AddValue(nullptr, CString(L"n")));
  CDataTree* link = tree.AddChild(L"X")->AddLink(row);
  EXPECT_FALSE(link->AddValue(L"E", kept));
  EXPECT_FALSE(link->AddValue(L"E", CString(L"n")));
  EXPECT_EQ(row->GetValueCount(), 4);
}

// Leaf numbers are read whole: a text that is no finite number (or, for int, no whole number) gives
// the default (the Next readers keep the value) and is logged and noted, named with the node's
// place, the leaf and the text. Before, each went through a leading-number read: "0.5abc" was 0.5,
// "1,5" was 1, "abc" 0, and nothing was said.
TEST(DataTree, LeafNumbersReadWholeAndRefusalsNamed) {
  const struct {
    const wchar_t* text;
    bool intTaken;
    int asInt;
    bool dblTaken;
    double asDbl;
    const char* why;  // the refusal's reason (of the int reading when only that refuses)
  } cases[] = {
      {L"abc", false, 0, false, 0, "not a number"},
      {L"0.5abc", false, 0, false, 0, "not a number"},
      {L"1,5", false, 0, false, 0, "a decimal comma"},
      {L"nan", false, 0, false, 0, "not a finite number"},
      {L"inf", false, 0, false, 0, "not a finite number"},
      {L"2.5", false, 0, true, 2.5, "not a whole number"},
      {L"3e9", false, 0, true, 3e9, "outside the whole numbers' range"},
      {L"-1", true, -1, true, -1.0, ""},
      {L" 42 ", true, 42, true, 42.0, ""},
  };
  vxNumber::TakeRefused();
  for (const auto& k : cases) {
    const std::string shown = CString(k.text).ToUtf8();
    CNode root(L"Projekt");
    CNode* wall = root.AddChild(L"Wand1");
    wall->AddLeaf(L"Hoehe", CString(k.text) + L":7");
    const CLeaf* leaf = wall->FindLeaf(L"Hoehe");
    const std::string refusal = "Projekt/Wand1: Hoehe = \"" + shown + "\" refused (" + k.why;
    CLogCapture log;
    EXPECT_EQ(leaf->GetIntLeafValue(-4), k.intTaken ? k.asInt : -4) << shown;
    EXPECT_EQ(root.GetIntLeafValue(L"Wand1", L"Hoehe", 1, L':', -4), k.intTaken ? k.asInt : -4) << shown;
    int i = 9;
    EXPECT_TRUE(leaf->GetFirstValue(i)) << shown;
    EXPECT_EQ(i, k.intTaken ? k.asInt : 9) << shown;
    EXPECT_TRUE(leaf->GetNextValue(i)) << shown;
    EXPECT_EQ(i, 7) << shown;  // the next field is read as before
    EXPECT_DOUBLE_EQ(leaf->GetDblLeafValue(-4.0), k.dblTaken ? k.asDbl : -4.0) << shown;
    EXPECT_DOUBLE_EQ(root.GetDblLeafValue(L"Wand1", L"Hoehe", 1, L':', -4.0), k.dblTaken ? k.asDbl : -4.0) << shown;
    double d = 9.0;
    EXPECT_TRUE(leaf->GetFirstValue(d)) << shown;
    EXPECT_DOUBLE_EQ(d, k.dblTaken ? k.asDbl : 9.0) << shown;
    const std::vector<std::wstring> noted = vxNumber::TakeRefused();
    if (k.intTaken) {
      EXPECT_TRUE(noted.empty()) << shown;
      EXPECT_EQ(log.Text().find("refused"), std::string::npos) << log.Text();
      continue;
    }
    // The same text is noted once, however many readings refused it.
    ASSERT_EQ(noted.size(), 1u) << shown;
    EXPECT_EQ(CString(noted[0].c_str()).ToUtf8().find(refusal), 0u) << CString(noted[0].c_str()).ToUtf8();
    EXPECT_NE(log.Text().find(refusal), std::string::npos) << refusal << "\n" << log.Text();
  }
  // An empty value is no value: the default, nothing refused.
  CLeaf empty(L"Leer", L":");
  EXPECT_EQ(empty.GetIntLeafValue(5), 5);
  EXPECT_DOUBLE_EQ(empty.GetDblLeafValue(5.5), 5.5);
  EXPECT_TRUE(vxNumber::TakeRefused().empty());
}

// A tree keeps one copy of each key: found by that copy in any node of the tree, a value is the one
// found by the key's text (the first of its key in the node, duplicates included); a link's values
// take the copies of the tree it shows, so a copy of another tree finds none there.
TEST(DataTree, ValuesFoundByTheTreesCopyOfTheirKey) {
  CDataTree first, second;
  CDataTree* row = first.AddChild(L"ZEILE");
  row->AddValue(L"NR", 1);
  row->AddValue(L"DN", L"DN 20");
  row->AddValue(L"NR", 2);  // a second value of the key: not the one found
  CDataTree* other = first.AddChild(L"ZEILE");
  other->AddValue(L"DN", L"DN 25");
  CDataTree* link = second.AddChild(L"WEG")->AddLink(row);
  second.GetChild(0)->AddValue(L"DN", L"DN 32");
  EXPECT_EQ(row->KeysRoot(), &first);
  EXPECT_EQ(other->KeysRoot(), &first);
  EXPECT_EQ(link->KeysRoot(), &first);  // the link shows `row`
  EXPECT_EQ(second.GetChild(0)->KeysRoot(), &second);

  const CString& nr = row->FindValueOf(L"NR")->key;
  const CString& dn = row->FindValueOf(L"DN")->key;
  EXPECT_EQ(&other->FindValueOf(L"DN")->key, &dn);  // one copy in the tree
  const struct {
    const CDataTree* node;
    const CString* key;
    const wchar_t* text;  // expected, null: none
  } cases[] = {
      {row, &nr, L"1"},       {row, &dn, L"DN 20"},
      {other, &dn, L"DN 25"}, {other, &nr, nullptr},
      {link, &nr, L"1"},      {link, &dn, L"DN 20"},
      {&first, &dn, nullptr}, {second.GetChild(0), &dn, nullptr},  // "DN" of `second` is a copy of its own
  };
  for (const auto& c : cases) {
    const CDataTree::Value* v = c.node->FindValueOfKey(*c.key);
    if (!c.text) {
      EXPECT_EQ(v, nullptr) << c.key->GetString();
      continue;
    }
    ASSERT_NE(v, nullptr) << c.key->GetString();
    EXPECT_STREQ(v->text.GetString(), c.text);
    EXPECT_EQ(v, c.node->FindValueOf(c.key->GetString()));
  }
  EXPECT_STREQ(second.GetChild(0)->FindValueOf(L"DN")->text.GetString(), L"DN 32");
}

// A tree's nodes and lists share room that the root's cleanUp gives back at once: tables of few and
// of many rows (more than one block of room, a list of children or values of its own room) read back
// every row as given, after a cleanUp and building again too; a child's cleanUp takes only its own.
TEST(DataTree, RowsReadBackAsGivenWhateverTheTablesSize) {
  const struct {
    int rows;
    int values;  // per row
  } tables[] = {{1, 1}, {40, 5}, {3000, 3}, {5, 40}};
  CDataTree tree;
  for (int round = 0; round < 2; ++round) {
    for (const auto& t : tables) {
      SCOPED_TRACE(std::to_wstring(t.rows) + L" x " + std::to_wstring(t.values));
      CDataTree* table = tree.AddChild(L"TABLE");
      for (int r = 0; r < t.rows; ++r) {
        CDataTree* row = table->AddChild(L"ROW");
        for (int v = 0; v < t.values; ++v)
          row->AddValue((L"K" + std::to_wstring(v)).c_str(), CString(std::wstring(v + 1, L'a' + r % 26)));
        row->AddValue(L"NR", r);
      }
      ASSERT_EQ(table->GetChildCount(), t.rows);
      for (int r = 0; r < t.rows; ++r) {
        const CDataTree* row = table->GetChild(r);
        ASSERT_EQ(row->GetValueCount(), t.values + 1);
        EXPECT_EQ(row->GetName().str(), L"ROW");
        EXPECT_EQ(row->GetParent(), table);
        EXPECT_EQ(row->GetValue(L"NR").str(), std::to_wstring(r));
        for (int v = 0; v < t.values; ++v)
          ASSERT_EQ(row->GetValueAt(v)->text.str(), std::wstring(v + 1, L'a' + r % 26)) << r << " " << v;
      }
    }
    EXPECT_EQ(tree.GetChildCount(), 4);
    tree.cleanUp();
    EXPECT_EQ(tree.GetChildCount(), 0);
  }
  CDataTree* first = tree.AddChild(L"A");
  for (int r = 0; r < 100; ++r) first->AddChild(L"ROW")->AddValue(L"X", L"long enough to have room of its own");
  CDataTree* second = tree.AddChild(L"B");
  second->AddChild(L"ROW")->AddValue(L"Y", L"kept");
  first->cleanUp();
  EXPECT_EQ(first->GetChildCount(), 0);
  first->AddChild(L"AGAIN")->AddValue(L"Z", 3);
  EXPECT_EQ(first->GetChild(0)->GetValue(L"Z").str(), L"3");
  ASSERT_EQ(tree.GetChildCount(), 2);
  EXPECT_EQ(tree.GetChild(1)->GetChild(0)->GetValue(L"Y").str(), L"kept");
}
