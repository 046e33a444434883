// The tender step of the runner.

#include "TenderJob.h"

#include <afx.h>
#include <afx/ui/driver.h>
#include <corebase/DataTree.h>
#include <corebase/ExcelExport.h>
#include <netcommon/ASDExport.h>
#include <netcommon/EXCELExport.h>
#include <netcommon/GAEBExport.h>
#include <netcommon/GOSTExport.h>
#include <netcommon/Projekt.h>
#include <netcommon/UGSExport.h>

#include <cerrno>
#include <ctime>
#include <cwchar>

#include "BatchLog.h"
#include "Files.h"
#include <corebase/CheckedNumber.h>

namespace vxbatch {
namespace {

// The columns of the spreadsheet, from the leaves of each position.
struct Column {
  const wchar_t* leaf;
  bool number;
};
// The order here is the order of the cells in each row. Menge alone becomes a numeric cell.
// BillOfTenderTree writes no Hersteller, so that column stays empty for a module's bill.
const Column kColumns[] = {{L"Nr", false},       {L"Menge", true},    {L"Einheit", false},   {L"Kurztext", false},
                           {L"Langtext", false}, {L"Artikel", false}, {L"Hersteller", false}};

// A missing leaf and an empty one give the same result, so callers need no check for optional
// leaves. The node itself must not be null.
CString Leaf(const CNode* node, const wchar_t* name) {
  const CLeaf* leaf = node->FindLeaf(name);
  return leaf ? leaf->GetRawData() : CString();
}

// The ASD file takes a position as one line: line feeds become '|', carriage
// returns blanks, colons U+00AE.
CString AsdText(CString text) {
  // Each character is replaced on its own, so a carriage return with line feed between a and b
  // gives "a |b".
  text.Replace(L'\n', L'|');
  text.Replace(L'\r', L' ');
  text.Replace(L':', L'\u00AE');
  return text;
}

// The quantity of a position; false when it is no number.
bool Quantity(const CNode* pos, double& value) { return vxNumber::Parse(Leaf(pos, L"Menge").GetString(), value); }

// One package and one trade, a title per group of positions (in the order
// of the bill), the positions below their titles.
void FillTender(CASCIIExport& tender, const CNode& tree, bool asd) {
  auto text = [asd](const CString& s) { return asd ? AsdText(s) : s; };
  const CNode* project = tree.FindChild(L"Projekt");
  // The default names stand in only when the bill has no Projekt node; a node with an empty Name
  // gives an empty package name.
  tender.addLos(project ? text(Leaf(project, L"Name")) : CString(L"Stückliste"));
  tender.addGewerk(project ? text(Leaf(project, L"Gewerk")) : CString(L"Trinkwasser"));
  CString title;
  for (const CNode* pos = tree.FindChild(L"Position"); pos; pos = tree.FindChild(L"Position", pos)) {
    const CString t = Leaf(pos, L"Titel");
    // A title is compared with the one before it only, so positions titled A, A, B, A give three
    // titles: A, B, A. The empty check makes the first position open a title even when it has no
    // Titel.
    if (title.IsEmpty() || t != title) {
      title = t;
      tender.addTitel(text(t));
    }
    double menge = 0.0;
    // The answer can be ignored because RunTender has already refused a bill with a quantity that
    // is no number.
    Quantity(pos, menge);
    tender.addPosition(static_cast<float>(menge), Leaf(pos, L"Einheit"), text(Leaf(pos, L"Katalog")),
                       Leaf(pos, L"Artikel"), text(Leaf(pos, L"Kurztext")), text(Leaf(pos, L"Langtext")), 0.0f,
                       Leaf(pos, L"Alternativ") == L"1" ? 1 : 0);
  }
}

// The project data of the bill; its date is the bill's "Datum", or today.
void FillProject(const CNode& tree, ProjektClass& project) {
  // The presence of Projektname decides, not its content. BillOfTenderTree leaves the leaf out
  // when the project name is empty, and the package name then takes its place.
  if (const CNode* p = tree.FindChild(L"Projekt")) {
    // A module's bill names its package and, apart, the drawing's project.
    project.PR_1 = p->FindLeaf(L"Projektname") ? Leaf(p, L"Projektname") : Leaf(p, L"Name");
    project.BH_1 = Leaf(p, L"Bauherr");
    project.PL_1 = Leaf(p, L"Planer");
    project.GEZ_DAT = Leaf(p, L"Datum");
  }
  // Covers both a bill without Projekt and one whose Datum is missing or empty.
  if (project.GEZ_DAT.IsEmpty()) {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // tm_mon counts from 0 and tm_year from 1900, so January, stored as 0, is printed as 01.
    project.GEZ_DAT.Format(L"%02d.%02d.%04d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900);
  }
}

// Fills a fresh exporter from the same bill for each format and stops at the first that fails;
// files written before that stay in the folder.
int ExportTender(const CNode& tree, const CString& out) {
  ProjektClass project;
  FillProject(tree, project);
  // The GAEB header dialog is confirmed with its defaults.
  CBatchDriver driver;
  // The answer is registered before the scope puts the driver in force. The scope lasts until this
  // function returns and so covers the GAEB export below.
  driver.AcceptDialog(CGaebhDlg::IDD);
  CUserInteractionDriverScope scope(driver);

  auto done = [](const wchar_t* what, const wchar_t* format, int count, const CString& path) {
    // Only a negative count is a failure; 0 is reported as a normal result.
    if (count < 0) {
      const CString last = LastMessage();
      return Fail(CString(what) + L": cannot write " + path + (last.IsEmpty() ? CString() : L" (" + last + L")"));
    }
    CString line;
    line.Format(format, count, static_cast<LPCTSTR>(FileName(path)));
    Say(line);
    return 0;
  };
  CASDExport asd(nullptr);
  // The exporter holds a pointer to the local project, which is declared first and so outlives it.
  asd.projekt = &project;
  // Only this format gets its texts through AsdText; the others keep line breaks and colons.
  FillTender(asd, tree, true);
  if (int rc =
          done(L"ASD", L"ASD: %d Positionen: %s", asd.doExport(Join(out, L"output.asd")), Join(out, L"output.asd")))
    return rc;

  CGAEBExport gaeb(nullptr);
  gaeb.projekt = &project;
  FillTender(gaeb, tree, false);
  if (int rc = done(L"GAEB D81", L"GAEB D81: %d Positionen: %s", gaeb.doExport(Join(out, L"output.d81")),
                    Join(out, L"output.d81")))
    return rc;

  CGOSTExport gost(nullptr);
  gost.projekt = &project;
  FillTender(gost, tree, false);
  if (int rc = done(L"GOST", L"GOST: %d Positionen: %s", gost.doExport(Join(out, L"output.gost")),
                    Join(out, L"output.gost")))
    return rc;

  CUGSExport ugs(nullptr);
  ugs.projekt = &project;
  FillTender(ugs, tree, false);
  if (int rc = done(L"UGS", L"UGS: %d Artikel: %s", ugs.doExport(Join(out, L"output.ugs")), Join(out, L"output.ugs")))
    return rc;

  CEXCELExport excel(nullptr);
  // No project data is set here, unlike for the four exporters above.
  FillTender(excel, tree, false);
  return done(L"Excel", L"Excel: %d Zeilen: %s", excel.doExport(L"", L"", Join(out, L"output.xlsx")),
              Join(out, L"output.xlsx"));
}

}  // namespace

// The caller owns the returned tree and must delete it.
CNode* ReadBill(const CString& path, CString& error) {
  error = CheckInputFile(path);
  if (!error.IsEmpty()) return nullptr;
  CNode* tree = TreeItems::ReadFromFile(path, 1);
  if (!tree) {
    error = L"cannot read the bill of materials " + path + L": " + TreeItems::GetLastError();
    return nullptr;
  }
  // FillTender and RunTender only look for Position nodes, so a tree without them would give empty
  // files.
  if (!tree->FindChild(L"Position")) {
    delete tree;
    error = L"cannot read the bill of materials " + path + L": it has no positions";
    return nullptr;
  }
  return tree;
}

// Checks all quantities while collecting the rows, so a bad one ends the step before any file is
// written. The tender files follow only once the spreadsheet is written.
int RunTender(const CNode& bill, const CString& folder) {
  CExcelRowArray rows;
  int positions = 0;
  for (const CNode* pos = bill.FindChild(L"Position"); pos; pos = bill.FindChild(L"Position", pos)) {
    auto* row = new CExcelRow;
    // Added before it is filled, so the early return below leaves no row held by the local pointer
    // alone.
    rows.Add(row);
    for (const Column& col : kColumns) {
      // Texts are taken whole: ':' is part of them here, not a separator.
      const CString text = Leaf(pos, col.leaf);
      if (col.number) {
        double v = 0.0;
        if (!Quantity(pos, v))
          return Fail(L"position " + Leaf(pos, L"Nr") + L": the quantity \"" + text + L"\" is no number");
        row->append(new CExcelCell(col.leaf, v));
      } else {
        row->append(new CExcelCell(col.leaf, text));
      }
    }
    ++positions;
  }

  CExcelProjectInfo info;
  // Every leaf of Projekt is passed on under its own name, in the order of the tree.
  if (const CNode* project = bill.FindChild(L"Projekt")) {
    POSITION p = project->GetFirstLeafPos();
    while (p) {
      const CLeaf* leaf = project->GetNextLeaf(p);
      info.Add(leaf->GetName(), leaf->GetRawData());
    }
  }
  const CString xlsx = Join(folder, L"Positionen.xlsx");
  int nRow = 1;
  // Cleared so that the failure message cannot report an error left by an earlier call.
  errno = 0;
  if (!CExcelListExport::doExport(rows, xlsx, L"Stückliste", L"", L"", nRow, &info, nullptr, true)) {
    // Copied at once, because building the message may itself change errno.
    const int error = errno;
    return Fail(L"cannot write " + xlsx + L": " + CExcelListExport::GetLastError() + L" (" + Reason(error) + L")");
  }
  CString done;
  done.Format(L"%d Positionen exportiert: %s", positions, static_cast<LPCTSTR>(FileName(xlsx)));
  Say(done);
  return ExportTender(bill, folder);
}

}  // namespace vxbatch
