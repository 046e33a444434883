// Batch runner of the system.
//
//   vxbatch example <examples folder> <output folder>
//
// Reads the bundled bill of materials (a data tree), writes it back as a
// UTF-16 data-tree file, checks that the written file reads back to the same
// tree, exports its positions as a spreadsheet, and writes the bill as a
// tender through the tender-export tree: ASD, GAEB D81, GOST, UGS and Excel.
// Then reads the drinking-water network of the bundled house drawing
// through the CAD bridge (see DrawingJob.h).

#include <afx.h>
#include <afx/encoding.h>

#include <corebase/DataTree.h>
#include <corebase/ExcelExport.h>
#include <afx/ui/driver.h>
#include <netcommon/ASDExport.h>
#include <netcommon/EXCELExport.h>
#include <netcommon/GAEBExport.h>
#include <netcommon/GOSTExport.h>
#include <netcommon/Projekt.h>
#include <netcommon/UGSExport.h>

#include "BatchLog.h"
#include "DrawingJob.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using vxbatch::Fail;
using vxbatch::Join;
using vxbatch::Say;

// The columns of the spreadsheet, from the leaves of each position.
struct Column {
  const wchar_t* leaf;
  bool number;
};
const Column kColumns[] = {{L"Nr", false},       {L"Menge", true},    {L"Einheit", false},   {L"Kurztext", false},
                           {L"Langtext", false}, {L"Artikel", false}, {L"Hersteller", false}};

CString Leaf(const CNode* node, const wchar_t* name) {
  const CLeaf* leaf = node->FindLeaf(name);
  return leaf ? leaf->GetRawData() : CString();
}

// The ASD file takes a position as one line: line feeds become '|', carriage
// returns blanks, colons U+00AE.
CString AsdText(CString text) {
  text.Replace(L'\n', L'|');
  text.Replace(L'\r', L' ');
  text.Replace(L':', L'\u00AE');
  return text;
}

// One package and one trade, a title per group of positions (in the order
// of the bill), the positions below their titles.
void FillTender(CASCIIExport& tender, const CNode& tree, bool asd) {
  auto text = [asd](const CString& s) { return asd ? AsdText(s) : s; };
  const CNode* project = tree.FindChild(L"Projekt");
  tender.addLos(project ? text(Leaf(project, L"Name")) : CString(L"Stückliste"));
  tender.addGewerk(project ? text(Leaf(project, L"Gewerk")) : CString(L"Trinkwasser"));
  CString title;
  for (const CNode* pos = tree.FindChild(L"Position"); pos; pos = tree.FindChild(L"Position", pos)) {
    const CString t = Leaf(pos, L"Titel");
    if (title.IsEmpty() || t != title) {
      title = t;
      tender.addTitel(text(t));
    }
    const float menge = static_cast<float>(std::wcstod(Leaf(pos, L"Menge"), nullptr));
    tender.addPosition(menge, Leaf(pos, L"Einheit"), L"", Leaf(pos, L"Artikel"), text(Leaf(pos, L"Kurztext")),
                       text(Leaf(pos, L"Langtext")), 0.0f, 0);
  }
}

int ExportTender(const CNode& tree, const CString& out) {
  ProjektClass project;
  if (const CNode* p = tree.FindChild(L"Projekt")) {
    project.PR_1 = Leaf(p, L"Name");
    project.BH_1 = Leaf(p, L"Bauherr");
    project.PL_1 = Leaf(p, L"Planer");
    project.GEZ_DAT = L"16.12.2026";
  }
  // The GAEB header dialog is confirmed with its defaults.
  CBatchDriver driver;
  driver.AcceptDialog(CGaebhDlg::IDD);
  CUserInteractionDriverScope scope(driver);

  auto report = [](const wchar_t* format, int count, const CString& path) {
    CString line;
    line.Format(format, count, static_cast<LPCTSTR>(path));
    Say(line);
  };
  CASDExport asd(nullptr);
  asd.projekt = &project;
  FillTender(asd, tree, true);
  int n = asd.doExport(Join(out, L"output.asd"));
  if (n < 0) return Fail(L"ASD export failed");
  report(L"ASD: %d Positionen: %s", n, asd.exportPath);

  CGAEBExport gaeb(nullptr);
  gaeb.projekt = &project;
  FillTender(gaeb, tree, false);
  n = gaeb.doExport(Join(out, L"output.d81"));
  if (n < 0) return Fail(L"GAEB export failed");
  report(L"GAEB D81: %d Positionen: %s", n, gaeb.exportPath);

  CGOSTExport gost(nullptr);
  gost.projekt = &project;
  FillTender(gost, tree, false);
  n = gost.doExport(Join(out, L"output.gost"));
  if (n < 0) return Fail(L"GOST export failed");
  report(L"GOST: %d Positionen: %s", n, gost.exportPath);

  CUGSExport ugs(nullptr);
  FillTender(ugs, tree, false);
  n = ugs.doExport(Join(out, L"output.ugs"));
  if (n < 0) return Fail(L"UGS export failed");
  report(L"UGS: %d Artikel: %s", n, ugs.exportPath);

  CEXCELExport excel(nullptr);
  FillTender(excel, tree, false);
  n = excel.doExport(L"", L"", Join(out, L"output.xlsx"));
  if (n < 0) return Fail(L"Excel export failed");
  report(L"Excel: %d Zeilen: %s", n, excel.exportPath);
  return 0;
}

int RunExample(const CString& examples, const CString& out) {
  const CString source = Join(examples, L"Stueckliste.tree");
  Say(L"Stückliste lesen: " + source);
  std::unique_ptr<CNode> tree(TreeItems::ReadFromFile(source));
  if (!tree) return Fail(L"cannot read " + source + L": " + TreeItems::GetLastError());

  std::error_code ec;
  std::filesystem::create_directories(afx::EncodeUtf8(static_cast<LPCTSTR>(out)), ec);
  if (ec) return Fail(L"cannot create the output folder " + out);
  const CString copy = Join(out, L"Stueckliste.tree");
  if (!tree->WriteToFile(copy, true)) return Fail(L"cannot write " + copy);
  Say(L"als UTF-16 geschrieben: " + copy);

  std::unique_ptr<CNode> back(TreeItems::ReadFromFile(copy));
  CString a, b;
  if (!back || !tree->WriteToString(a) || !back->WriteToString(b) || a != b)
    return Fail(L"the written file does not read back to the same tree: " + copy);
  Say(L"Rücklesen: identisch");

  CExcelRowArray rows;
  int positions = 0;
  for (const CNode* pos = tree->FindChild(L"Position"); pos; pos = tree->FindChild(L"Position", pos)) {
    auto* row = new CExcelRow;
    rows.Add(row);
    for (const Column& col : kColumns) {
      // Texts are taken whole: ':' is part of them here, not a separator.
      const CLeaf* leaf = pos->FindLeaf(col.leaf);
      const CString text = leaf ? leaf->GetRawData() : CString();
      if (col.number) {
        wchar_t* end = nullptr;
        const double v = std::wcstod(text, &end);
        if (text.IsEmpty() || (end && *end))
          return Fail(CString(L"position ") + pos->GetStrLeafValue(nullptr, L"Nr") + L": bad quantity \"" + text +
                      L"\"");
        row->append(new CExcelCell(col.leaf, v));
      } else {
        row->append(new CExcelCell(col.leaf, text));
      }
    }
    ++positions;
  }
  if (positions == 0) return Fail(L"the bill of materials has no positions");

  CExcelProjectInfo info;
  if (const CNode* project = tree->FindChild(L"Projekt")) {
    POSITION p = project->GetFirstLeafPos();
    while (p) {
      const CLeaf* leaf = project->GetNextLeaf(p);
      info.Add(leaf->GetName(), leaf->GetRawData());
    }
  }
  const CString xlsx = Join(out, L"Positionen.xlsx");
  int nRow = 1;
  if (!CExcelListExport::doExport(rows, xlsx, L"Stückliste", L"", L"", nRow, &info, nullptr, true))
    return Fail(L"spreadsheet export failed: " + CExcelListExport::GetLastError());
  CString done;
  done.Format(L"%d Positionen exportiert: %s", positions, static_cast<LPCTSTR>(xlsx));
  Say(done);
  if (int rc = ExportTender(*tree, out)) return rc;
  return vxbatch::RunDrawingJob(examples, out);
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_NUMERIC, "C");
  if (argc == 4 && std::string(argv[1]) == "example") return RunExample(CString(argv[2]), CString(argv[3]));
  std::fprintf(stderr, "usage: vxbatch example <examples folder> <output folder>\n");
  return 2;
}
