// Batch runner of the system.
//
//   vxbatch example <examples folder> <output folder>
//
// Reads the bundled bill of materials (a data tree), writes it back as a
// UTF-16 data-tree file, checks that the written file reads back to the same
// tree, and exports its positions as a spreadsheet.

#include <afx.h>
#include <afx/encoding.h>

#include <corebase/DataTree.h>
#include <corebase/ExcelExport.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

void Say(const CString& text) {
  std::printf("%s\n", afx::EncodeUtf8(static_cast<LPCTSTR>(text)).c_str());
  std::fflush(stdout);
}

int Fail(const CString& text) {
  std::fprintf(stderr, "vxbatch: %s\n", afx::EncodeUtf8(static_cast<LPCTSTR>(text)).c_str());
  return 1;
}

CString Join(const CString& folder, const wchar_t* name) {
  CString path = folder;
  if (!path.IsEmpty() && path.Right(1) != L"/" && path.Right(1) != L"\\") path += L"/";
  return path + name;
}

// The columns of the spreadsheet, from the leaves of each position.
struct Column {
  const wchar_t* leaf;
  bool number;
};
const Column kColumns[] = {{L"Nr", false},        {L"Menge", true},     {L"Einheit", false},
                           {L"Kurztext", false},  {L"Langtext", false}, {L"Artikel", false},
                           {L"Hersteller", false}};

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
        if (text.IsEmpty() || (end && *end)) return Fail(CString(L"position ") + pos->GetStrLeafValue(nullptr, L"Nr") + L": bad quantity \"" + text + L"\"");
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
  const CString xlsx = Join(out, L"output.xlsx");
  int nRow = 1;
  if (!CExcelListExport::doExport(rows, xlsx, L"Stückliste", L"", L"", nRow, &info, nullptr, true))
    return Fail(L"spreadsheet export failed: " + CExcelListExport::GetLastError());
  CString done;
  done.Format(L"%d Positionen exportiert: %s", positions, static_cast<LPCTSTR>(xlsx));
  Say(done);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_NUMERIC, "C");
  if (argc == 4 && std::string(argv[1]) == "example")
    return RunExample(CString(argv[2]), CString(argv[3]));
  std::fprintf(stderr, "usage: vxbatch example <examples folder> <output folder>\n");
  return 2;
}
