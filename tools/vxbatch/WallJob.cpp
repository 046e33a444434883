// The wall step: the tree's walls, settings and elements checked as outside
// input, then the planning call of the installation-wall plug-in.
#include "WallJob.h"
#include "WallTree.h"

#include <arx/db.h>
#include <arx/rxmsg.h>
#include <corebase/DataTree.h>
#include <xlsxwriter.h>

#include <afx/encoding.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "BatchLog.h"
#include "Files.h"
#include "RunOptions.h"
#include "cadcommon/EditorServices.h"
#include "catalogue/ModulVarianten.h"
#include "interface/BillOfMaterials.h"
#include "interface/IfIwand.h"
#include "shell/BathShell.h"

namespace vxbatch {
namespace {

// The order is fixed: index 0, 1 and 2 must match the `lists` array built in RunWall and the wide
// `titles` in WriteBillTree. The names also serve as worksheet names in the workbook.
const char* const kGroups[3] = {"Bauteile", "Rahmenmaterial", "Beplankung"};

// A position's number: group and place in it ("02.01").
std::string PositionNumber(int group, INT_PTR i) {
  // Both parts count from 1 and are padded to at least two digits: group 1, place 0 gives "02.01",
  // while place 99 in group 0 simply widens to "01.100". Workbook and tree both number through
  // here, so a position has the same number in either.
  char nr[16];
  std::snprintf(nr, sizeof nr, "%02d.%02d", group + 1, static_cast<int>(i) + 1);
  return nr;
}

// What the rails' bars leave over: bars and the sum of their remainders (mm).
struct BarRest {
  // Starts at zero, so without any bars `bars` stays 0 and WriteWorkbook leaves out the remainder
  // row.
  int bars = 0, rest = 0;
};
// CuttingText spells out both values in its heading and asserts them there, so a change here has
// to reach that text too.
constexpr int kBarLength = 5000, kKerf = 1;  // mm; the saw's cut

// Adds up what each bar has left once its pieces and the saw cuts between them are taken off.
// Pieces of 2000, 1500 and 1000 mm use 4500 mm and need 2 cuts, leaving 5000 - 4500 - 2 = 498 mm.
BarRest RestOf(const CIwBillDetails& d) {
  BarRest r;
  for (const t5mStab& bar : d.bars) {
    int used = 0;
    for (const tStabStueck& p : bar.pieces) used += p.length;
    // Cuts lie between pieces, one fewer than the pieces; the end of the last piece is not
    // counted. A bar without pieces gets 0 rather than -1 and leaves its full 5000 mm.
    const int cuts = bar.pieces.empty() ? 0 : static_cast<int>(bar.pieces.size()) - 1;
    ++r.bars;
    r.rest += kBarLength - used - cuts * kKerf;
  }
  return r;
}

// The whole bill on its first sheet (every position of Stueckliste.tree, the rails' remainder and
// the cladding area), then one sheet per group.
CString WriteWorkbook(const CString& path, const CIfIwandStListe* lists[3], double area, const BarRest& rest) {
  const std::string file = Native(path);
  lxw_workbook* wb = workbook_new(file.c_str());
  if (!wb) return L"cannot write " + path;
  lxw_format* bold = workbook_add_format(wb);
  format_set_bold(bold);
  lxw_worksheet* all = workbook_add_worksheet(wb, "Stueckliste");
  const char* allHead[6] = {"Nr", "Gruppe", "Menge", "Einheit", "Artikel", "Text"};
  for (int c = 0; c < 6; ++c) worksheet_write_string(all, 0, static_cast<lxw_col_t>(c), allHead[c], bold);
  lxw_row_t allRow = 1;
  // `allRow` runs on across the three groups, while `i` restarts in each, so the rows are
  // continuous but the numbers begin again at 01 per group.
  for (int s = 0; s < 3; ++s)
    for (INT_PTR i = 0; i < lists[s]->GetSize(); ++i, ++allRow) {
      const CIfIwandStListeItem& item = (*lists[s])[i];
      // The library copies the text during the call, so the temporary strings in these calls need
      // not live any longer.
      worksheet_write_string(all, allRow, 0, PositionNumber(s, i).c_str(), nullptr);
      worksheet_write_string(all, allRow, 1, kGroups[s], nullptr);
      worksheet_write_number(all, allRow, 2, item.quantity, nullptr);
      worksheet_write_string(all, allRow, 3, Native(item.unit).c_str(), nullptr);
      worksheet_write_string(all, allRow, 4, Native(item.articleNumber).c_str(), nullptr);
      worksheet_write_string(all, allRow, 5, Native(item.text).c_str(), nullptr);
    }
  // Leaves one blank row under the positions. With three positions in rows 1 to 3 the loop ends at
  // row 4, the remainder goes to row 5 and the area to row 6; without bars the area moves up to
  // row 5.
  ++allRow;
  if (rest.bars > 0) {
    worksheet_write_number(all, allRow, 2, rest.rest, nullptr);
    worksheet_write_string(all, allRow, 3, "mm", nullptr);
    char text[96];
    std::snprintf(text, sizeof text, "Schienenreste aus %d Stäben à %d mm (Zuschnitt.txt)", rest.bars, kBarLength);
    worksheet_write_string(all, allRow++, 5, text, bold);
  }
  worksheet_write_number(all, allRow, 2, area, nullptr);
  worksheet_write_string(all, allRow, 3, "m²", nullptr);
  worksheet_write_string(all, allRow, 5, "Beplankungsfläche", bold);
  // The group sheets have no number or group column, so the quantity stands in column 0 here and
  // not in column 2 as on the first sheet.
  for (int s = 0; s < 3; ++s) {
    lxw_worksheet* ws = workbook_add_worksheet(wb, kGroups[s]);
    const char* head[4] = {"Menge", "Einheit", "Artikel", "Text"};
    for (int c = 0; c < 4; ++c) worksheet_write_string(ws, 0, static_cast<lxw_col_t>(c), head[c], bold);
    lxw_row_t row = 1;
    for (INT_PTR i = 0; i < lists[s]->GetSize(); ++i, ++row) {
      const CIfIwandStListeItem& item = (*lists[s])[i];
      worksheet_write_number(ws, row, 0, item.quantity, nullptr);
      worksheet_write_string(ws, row, 1, Native(item.unit).c_str(), nullptr);
      worksheet_write_string(ws, row, 2, Native(item.articleNumber).c_str(), nullptr);
      worksheet_write_string(ws, row, 3, Native(item.text).c_str(), nullptr);
    }
    // Index 2 is the cladding group, the one the area belongs to. `row` is already past the last
    // item, so row + 1 again leaves a blank row between.
    if (s == 2) {
      worksheet_write_number(ws, row + 1, 0, area, nullptr);
      worksheet_write_string(ws, row + 1, 1, "m²", nullptr);
      worksheet_write_string(ws, row + 1, 3, "Beplankungsfläche", bold);
    }
  }
  // The library assembles the file only on closing, so a path that cannot be written shows up
  // here, after all the cells have been filled in without complaint.
  if (workbook_close(wb) != LXW_NO_ERROR) return L"cannot write " + path;
  return CString();
}

// Writes the positions of all three groups as direct children of the root, with no node per group;
// the group is told by the first half of Nr and by Titel. Returns whether the file was written.
bool WriteBillTree(const CString& path, const CIfIwandStListe* lists[3]) {
  CNode root(L"Stueckliste");
  CNode* project = root.AddChild(L"Projekt");
  project->AddLeaf(L"Name", L"Installationswand");
  project->AddLeaf(L"Gewerk", L"Vorwandinstallation");
  const wchar_t* titles[3] = {L"Bauteile", L"Rahmenmaterial", L"Beplankung"};
  for (int s = 0; s < 3; ++s)
    for (INT_PTR i = 0; i < lists[s]->GetSize(); ++i) {
      const CIfIwandStListeItem& item = (*lists[s])[i];
      CNode* pos = root.AddChild(L"Position");
      CString q;
      // Quantities are stored as text with three decimals, so 2.5 becomes "2.500".
      q.Format(L"%.3f", item.quantity);
      pos->AddLeaf(L"Nr", CString(afx::NarrowToWide(PositionNumber(s, static_cast<int>(i))).c_str()));
      pos->AddLeaf(L"Titel", titles[s]);
      pos->AddLeaf(L"Menge", q);
      pos->AddLeaf(L"Einheit", item.unit);
      pos->AddLeaf(L"Kurztext", item.text);
      pos->AddLeaf(L"Langtext", item.text);
      pos->AddLeaf(L"Artikel", item.articleNumber);
    }
  return root.WriteToFile(path, true);
}

std::string CuttingText(const CIwBillDetails& d) {
  std::string out = "Schienen (5000 mm, 1 mm je Schnitt)\n";
  static_assert(kBarLength == 5000 && kKerf == 1, "the heading names the bar and the cut");
  char line[256];
  int n = 0;
  for (const t5mStab& bar : d.bars) {
    int used = 0;
    std::string pieces;
    for (const tStabStueck& p : bar.pieces) {
      used += p.length;
      pieces += " " + std::to_string(p.length);
    }
    // The same arithmetic as in RestOf. The two must stay alike, or the remainders listed per bar
    // no longer add up to the total printed below them.
    const int cuts = bar.pieces.empty() ? 0 : static_cast<int>(bar.pieces.size()) - 1;
    std::snprintf(line, sizeof line, "Stab %d: Stuecke%s; Schnitte %d; Rest %d\n", ++n, pieces.c_str(), cuts,
                  kBarLength - used - cuts * kKerf);
    out += line;
  }
  const BarRest rest = RestOf(d);
  std::snprintf(line, sizeof line, "Bestellt: %d Staebe; Reste zusammen %d mm\n", rest.bars, rest.rest);
  out += line;
  out += "Flaechen\n";
  for (const tFlaechenStueck& f : d.pieces) {
    std::snprintf(line, sizeof line, "%s: %ux%u (Form %d)\n", Native(f.name).c_str(), f.width, f.height, f.kind);
    out += line;
  }
  out += "Platten\n";
  n = 0;
  for (const tGrundPlatte& board : d.boards) {
    std::snprintf(line, sizeof line, "Platte %d:", ++n);
    out += line;
    for (const tPlatte& p : board.parts) {
      // `surface` is an index into d.pieces. An index outside that range leaves the name empty,
      // and the part is still listed by its size, as in " 600x400 ();".
      const CString name = p.surface >= 0 && static_cast<size_t>(p.surface) < d.pieces.size()
                               ? d.pieces[static_cast<size_t>(p.surface)].name
                               : CString();
      std::snprintf(line, sizeof line, " %ux%u (%s);", p.width, p.height, Native(name).c_str());
      out += line;
    }
    out += "\n";
  }
  return out;
}

// The non-empty lines of a text, without their blanks at either end.
std::vector<std::wstring> SplitLines(const std::wstring& text) {
  std::vector<std::wstring> lines;
  size_t from = 0;
  // The `<=` admits a last line without a line break. At the end `to` becomes the text's size and
  // `from` one more, which stops the loop; an empty text makes one pass and yields nothing.
  while (from <= text.size()) {
    size_t to = text.find(L'\n', from);
    if (to == std::wstring::npos) to = text.size();
    std::wstring line = text.substr(from, to - from);
    const size_t a = line.find_first_not_of(L" \t\r"), b = line.find_last_not_of(L" \t\r");
    // A line of blanks alone has no first character to keep and is dropped, so "a\r\n\n b " gives
    // "a" and "b".
    if (a != std::wstring::npos) lines.push_back(line.substr(a, b - a + 1));
    from = to + 1;
  }
  return lines;
}

CString FileNameOf(const CString& path) {
  // ReverseFind gives -1 when the character is absent, so the larger value is the last separator
  // of either kind, and -1 means that the path is already a bare name.
  const int slash = std::max(path.ReverseFind(L'/'), path.ReverseFind(L'\\'));
  return slash >= 0 ? path.Mid(slash + 1) : path;
}

}  // namespace

int RunWall(const CString& treeFile, const CString& folder) {
  // The plug-in's catalogues below the installation root.
  decideEdition();
  if (bathApp()) bathApp()->registerServices();
  ensureModuleVariantsLoaded();

  WallInput in;
  CString error;
  std::unique_ptr<CNode> tree(TreeItems::ReadFromFile(treeFile, 1));
  if (!ReadWallTree(tree.get(), treeFile, in, error)) return Fail(error);
  Say(L"Wandbeschreibung gelesen: " + treeFile);

  // A database that is to take in a DXF file must start empty; without a drawing to read, the
  // default contents are built instead, so that the wall has a model space to go into.
  AcDbDatabase db(in.drawing.IsEmpty());
  if (!in.drawing.IsEmpty()) {
    error = CheckDrawingFile(in.drawing);
    if (!error.IsEmpty()) return Fail(L"Zeichnung: " + error);
    if (db.dxfIn(in.drawing.GetString()) != Acad::eOk) return Fail(L"cannot read the drawing " + in.drawing);
    Say(L"Zeichnung gelesen: " + in.drawing);
  }
  AcDbDatabase* previous = acdbHostApplicationServices()->workingDatabase();
  // The calls that follow, such as RegisterApplicationName, are given no database, so the switch
  // comes before them.
  acdbHostApplicationServices()->setWorkingDatabase(&db);
  struct Restore {
    AcDbDatabase* db;
    // Runs on every return below. `restore` is declared after `db` and is therefore destroyed
    // first, so the host never keeps pointing at a database that is gone.
    ~Restore() { acdbHostApplicationServices()->setWorkingDatabase(db); }
  } restore{previous};
  for (const wchar_t* app : kBathAppNames) RegisterApplicationName(app);

  CIfIwandReportList reports;
  CIfIwandStListe articles, frame, cladding;
  double area = 0;
  CIfIwandEinbauvarianteList elements;
  // The list gets plain pointers and `in.elements` keeps the ownership, so `in` must outlive the
  // planning call.
  for (auto& e : in.elements) elements.AddTail(e.get());
  CIwBillDetails details;
  // What the construction prints goes to the user and into Meldungen.txt.
  struct Printed {
    // The sink is a plain function without context, and a local class cannot have static data
    // members, so the collected text lives in a function's static variable. It outlasts the
    // object, which is why the constructor clears it.
    static std::wstring& text() {
      static std::wstring t;
      return t;
    }
    static void sink(const wchar_t* s) {
      text() += s;
      std::fputs(afx::EncodeUtf8(s).c_str(), stdout);
      std::fflush(stdout);
    }
    Printed() {
      text().clear();
      acutSetTextSink(&sink);
    }
    // Takes the sink away again on every way out of RunWall.
    ~Printed() { acutSetTextSink(nullptr); }
  } printed;
  // The second wall is passed as null unless the input has one. The result is only kept here and
  // looked at after the messages are collected, so the reasons for a failed plan are not lost.
  const bool planned = IfIwand::createWithDetails(reports, articles, frame, cladding, area, &in.settings, &in.walls[0],
                                                  in.second ? &in.walls[1] : nullptr, elements, in.dimension, &details);
  std::string messages;
  while (!reports.IsEmpty()) {
    // RemoveHead hands over a plain pointer and the report is freed at the end of each pass; the
    // loop empties the list.
    std::unique_ptr<CIfIwandReport> r(reports.RemoveHead());
    char head[96];
    // Kind 2 is an error and any other kind a warning. The coordinates are rounded to whole
    // numbers, as in "Fehler Wand 1 (1200, 0, 850): ".
    std::snprintf(head, sizeof head, "%s Wand %d (%.0f, %.0f, %.0f): ", r->kind == 2 ? "Fehler" : "Warnung",
                  r->wallNumber, r->x, r->y, r->z);
    messages += head + Native(r->text) + "\n";
  }
  // Every line the construction printed.
  for (const std::wstring& line : SplitLines(Printed::text())) messages += "Hinweis: " + afx::EncodeUtf8(line) + "\n";
  // A failed plan does not end the run: the drawing, the lists and the messages are still written
  // and the status is still 0. The area is reset so that no figure from an unfinished plan reaches
  // the workbook.
  if (!planned) {
    Warn(L"the wall was not planned; the reasons are in Meldungen.txt");
    area = 0;
  }

  // A drawing that was read keeps its file name but goes to the output folder.
  const CString drawingName = in.drawing.IsEmpty() ? CString(L"Vorwand.dxf") : FileNameOf(in.drawing);
  const CString out = Join(folder, drawingName);
  if (db.dxfOut(out.GetString()) != Acad::eOk) return Fail(L"cannot write " + out);
  Say(L"Zeichnung geschrieben: " + drawingName);

  const CIfIwandStListe* lists[3] = {&articles, &frame, &cladding};
  error = WriteWorkbook(Join(folder, L"Stueckliste_Vorwand.xlsx"), lists, area, RestOf(details));
  if (!error.IsEmpty()) return Fail(error);
  if (!WriteBillTree(Join(folder, L"Stueckliste.tree"), lists))
    return Fail(L"cannot write " + Join(folder, L"Stueckliste.tree"));
  if (!WriteBytes(Join(folder, L"Zuschnitt.txt"), CuttingText(details)))
    return FailWrite(Join(folder, L"Zuschnitt.txt"));
  if (!WriteBytes(Join(folder, L"Meldungen.txt"), messages)) return FailWrite(Join(folder, L"Meldungen.txt"));
  CString done;
  // GetSize returns a pointer-sized integer, so the counts are cast to match %d.
  done.Format(L"Stückliste: %d Bauteile, %d Rahmenmaterial, %d Beplankung; Beplankungsfläche %.2f m²",
              static_cast<int>(articles.GetSize()), static_cast<int>(frame.GetSize()),
              static_cast<int>(cladding.GetSize()), area);
  Say(done);
  return 0;
}

}  // namespace vxbatch
