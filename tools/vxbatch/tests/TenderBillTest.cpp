// A module's tender tree as the bill tree the tender step reads: every position with its title,
// quantity to the hundredth, catalogue and alternative flag; trees the bill cannot hold refused.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../TenderBill.h"
#include "afx/encoding.h"
#include "corebase/DataTree.h"
#include "netcommon/ASCIIExport.h"
#include "netcommon/Projekt.h"

namespace {

std::string Leaf(const CNode* node, const wchar_t* name) {
  const CLeaf* leaf = node->FindLeaf(name);
  return leaf ? afx::EncodeUtf8(static_cast<LPCTSTR>(leaf->GetRawData())) : std::string("-");
}

// Each position as "Nr|Titel|Menge|Einheit|Kurztext|Artikel|Katalog|Alternativ" ("-" for a leaf
// it has not).
std::vector<std::string> Positions(const CNode& bill) {
  std::vector<std::string> out;
  for (const CNode* p = bill.FindChild(L"Position"); p; p = bill.FindChild(L"Position", p)) {
    std::string line;
    for (const wchar_t* name :
         {L"Nr", L"Titel", L"Menge", L"Einheit", L"Kurztext", L"Artikel", L"Katalog", L"Alternativ"})
      line += (line.empty() ? "" : "|") + Leaf(p, name);
    out.push_back(line);
  }
  return out;
}

}  // namespace

// Two titles: the same bend as article and as alternative (two positions, as the tree keeps them),
// a pipe length the float sum leaves at 28.049997 m (28.05), a text line; then the second title.
TEST(TenderBill, PositionsOfEveryTitle) {
  CASCIIExport tree;
  tree.addLos(L"Abwasser");
  tree.addGewerk(L"Abwasser");
  tree.addTitel(L"Rohrleitungen und Formteile");
  tree.addPosition(1.0f, L"_VT", L"", L"", L"PP-Abflussrohr\nnach EN 1451-1", L"", 0.0f, 0);
  tree.addPosition(28.049997f, L"m", L"Normrohre Abwasser", L"NAW-R100", L"PP-Abflussrohr DN 100", L"", 0.0f, 0);
  tree.addPosition(2.0f, L"Stck", L"Normrohre Abwasser", L"NAW-B87-100", L"Bogen 87°", L"", 0.0f, 0);
  tree.addPosition(3.0f, L"Stck", L"Normrohre Abwasser", L"NAW-B87-100", L"Bogen 87°", L"", 0.0f, 1);
  tree.addTitel(L"Entwässerungsgegenstände");
  tree.addPosition(1.0f, L"Stck", L"", L"", L"WC mit 6-l-Spülkasten\nDN 100", L"", 0.0f, 0);
  CString error = L"before";
  std::unique_ptr<CNode> bill(vxbatch::BillOfTenderTree(tree, error));
  ASSERT_TRUE(bill);
  EXPECT_TRUE(error.IsEmpty());
  const CNode* project = bill->FindChild(L"Projekt");
  ASSERT_TRUE(project);
  EXPECT_EQ(Leaf(project, L"Name"), "Abwasser");
  EXPECT_EQ(Leaf(project, L"Gewerk"), "Abwasser");
  EXPECT_EQ(Positions(*bill),
            (std::vector<std::string>{
                "01.001|Rohrleitungen und Formteile|1.00|_VT|PP-Abflussrohr\nnach EN 1451-1||-|-",
                "01.002|Rohrleitungen und Formteile|28.05|m|PP-Abflussrohr DN 100|NAW-R100|Normrohre Abwasser|-",
                "01.003|Rohrleitungen und Formteile|2.00|Stck|Bogen 87°|NAW-B87-100|Normrohre Abwasser|-",
                "01.004|Rohrleitungen und Formteile|3.00|Stck|Bogen 87°|NAW-B87-100|Normrohre Abwasser|1",
                "02.001|Entwässerungsgegenstände|1.00|Stck|WC mit 6-l-Spülkasten\nDN 100||-|-",
            }));
  // The text the tender step reads gives the same tree again.
  CString text;
  ASSERT_TRUE(bill->WriteToString(text));
  std::unique_ptr<CNode> back(TreeItems::ReadFromString(text));
  ASSERT_TRUE(back);
  EXPECT_EQ(Positions(*back), Positions(*bill));
}

// Trees the bill (one package, one trade) cannot hold, and trees without a position: no bill, the
// reason.
TEST(TenderBill, RefusedTrees) {
  struct Case {
    const char* name;
    int packages, trades, positions;
    const wchar_t* reason;
  } cases[] = {
      {"two packages", 2, 1, 1, L"the module's bill holds more than one package or trade"},
      {"two trades", 1, 2, 1, L"the module's bill holds more than one package or trade"},
      {"no package", 0, 0, 0, L"the module's bill has no positions"},
      {"a title without positions", 1, 1, 0, L"the module's bill has no positions"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CASCIIExport tree;
    for (int l = 0; l < c.packages; ++l) {
      tree.addLos(L"Los");
      for (int g = 0; g < c.trades; ++g) {
        tree.addGewerk(L"Gewerk");
        tree.addTitel(L"Titel");
        for (int p = 0; p < c.positions; ++p) tree.addPosition(1.0f, L"Stck", L"", L"A", L"Artikel", L"", 0.0f, 0);
      }
    }
    CString error;
    std::unique_ptr<CNode> bill(vxbatch::BillOfTenderTree(tree, error));
    EXPECT_FALSE(bill);
    EXPECT_EQ(afx::EncodeUtf8(static_cast<LPCTSTR>(error)), afx::EncodeUtf8(c.reason));
  }
}

// With the drawing's project data the bill's "Projekt" keeps the package as its "Name" and adds the
// project's name, client, planner and date; values the drawing leaves empty are left out.
TEST(TenderBill, ProjectDataOfTheDrawing) {
  CASCIIExport tree;
  tree.addLos(L"Abwasser");
  tree.addGewerk(L"Abwasser");
  tree.addTitel(L"Entwässerungsgegenstände");
  tree.addPosition(1.0f, L"Stck", L"", L"", L"WC", L"", 0.0f, 0);
  ProjektClass project;
  project.PR_1 = L"Wohnhaus Ahornweg 3";
  project.BH_1 = L"Familie Beispiel";
  project.GEZ_DAT = L"01.02.2027";
  CString error;
  std::unique_ptr<CNode> bill(vxbatch::BillOfTenderTree(tree, error, nullptr, &project));
  ASSERT_TRUE(bill);
  const CNode* node = bill->FindChild(L"Projekt");
  ASSERT_TRUE(node);
  EXPECT_EQ(Leaf(node, L"Name"), "Abwasser");
  EXPECT_EQ(Leaf(node, L"Gewerk"), "Abwasser");
  EXPECT_EQ(Leaf(node, L"Projektname"), "Wohnhaus Ahornweg 3");
  EXPECT_EQ(Leaf(node, L"Bauherr"), "Familie Beispiel");
  EXPECT_EQ(Leaf(node, L"Planer"), "-");
  EXPECT_EQ(Leaf(node, L"Datum"), "01.02.2027");
}
