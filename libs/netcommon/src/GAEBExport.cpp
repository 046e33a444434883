// The GAEB D81 writer and its header dialog: fixed records of 80 columns in the DOS character set,
// short and long texts split at line ends, article texts refreshed from the material database.
#include "netcommon/GAEBExport.h"

#include <cmath>
#include <cstdio>
#include <cwctype>
#include <string>

#include "ExportSupport.h"
#include "afx/ui/commdlg.h"
#include "corebase/SubStr.h"
#include "matdb/matdb.h"
#include "netcommon/NetcommonApp.h"
#include "netcommon/Projekt.h"

using namespace netcommon::exportsupport;

// Builds a tender file in memory and writes it to disk in one step. CGAEBExport::doExport shows
// the header dialog, walks lots, trades, titles and positions, and feeds a Writer. Each record is
// opened by Begin, filled by T, C and N, and closed by End, which converts and numbers it; the
// record order follows from the order of these calls. The text helpers spread long texts over
// several records. The dialog's two static fields carry the last confirmed choices into the next
// export.
int CGaebhDlg::s_hierarchie = 2;
int CGaebhDlg::s_dos = 1;

IMPLEMENT_DYNAMIC(CGaebhDlg, CDialogExt)

BEGIN_MESSAGE_MAP(CGaebhDlg, CDialogExt)
END_MESSAGE_MAP()

CGaebhDlg::CGaebhDlg(CWnd* parent) : CDialogExt(IDD, parent) {
  CDialogTemplate t(IDD, L"GAEB-Export", 300, 190);
  t.LText(IDC_STATIC, L"Projekt", CRect(7, 7, 293, 16))
      .EditText(IDC_PROJEKT, CRect(7, 17, 293, 29), ES_AUTOHSCROLL)
      .LText(IDC_STATIC, L"Bauherr", CRect(7, 33, 293, 42))
      .EditText(IDC_BAUHERR, CRect(7, 43, 293, 55), ES_AUTOHSCROLL)
      .LText(IDC_STATIC, L"Bezeichnung des LV", CRect(7, 59, 293, 68))
      .EditText(IDC_LV, CRect(7, 69, 293, 81), ES_AUTOHSCROLL)
      .LText(IDC_STATIC, L"Währungskürzel", CRect(7, 87, 140, 96))
      .EditText(IDC_WKURZ, CRect(7, 97, 140, 109), ES_AUTOHSCROLL)
      .LText(IDC_STATIC, L"Bezeichnung", CRect(7, 113, 140, 122))
      .EditText(IDC_WNAME, CRect(7, 123, 140, 135), ES_AUTOHSCROLL)
      .GroupBox(IDC_STATIC, L"Hierarchie", CRect(150, 87, 293, 141))
      .AutoRadioButton(IDC_H_LOS, L"Los, Gewerk, Titel", CRect(157, 98, 286, 108), WS_GROUP)
      .AutoRadioButton(IDC_H_GEWERK, L"Gewerk, Titel", CRect(157, 111, 286, 121))
      .AutoRadioButton(IDC_H_TITEL, L"nur Titel", CRect(157, 124, 286, 134))
      .AutoCheckBox(IDC_DOS, L"DOS-Zeichensatz (ASCII)", CRect(150, 146, 293, 156), WS_GROUP)
      .DefPushButton(IDOK, L"OK", CRect(183, 168, 233, 182))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(243, 168, 293, 182));
  SetTemplate(t);
}

BOOL CGaebhDlg::OnInitDialog() {
  DialogEx::OnInitDialog(this, 0x1bb40000, netcommon::GetTranslationModule());
  CDialogExt::OnInitDialog();
  // Shows the values doExport put into the members before opening the dialog.
  UpdateData(FALSE);
  return TRUE;
}

void CGaebhDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_DOS, m_dos);
  DDX_Text(pDX, IDC_PROJEKT, m_projekt);
  DDX_Text(pDX, IDC_WKURZ, m_waehrungKurz);
  DDX_Text(pDX, IDC_WNAME, m_waehrungName);
  DDX_Text(pDX, IDC_LV, m_lvBezeichnung);
  DDX_Text(pDX, IDC_BAUHERR, m_bauherr);
  // The value is the position of the chosen button in its group: 0 for lot, trade and title, 1 for
  // trade and title, 2 for titles only. doExport depends on this order. The group runs from
  // IDC_H_LOS to the check box, both marked WS_GROUP.
  DDX_Radio(pDX, IDC_H_LOS, m_hierarchie);
}

void CGaebhDlg::OnOK() {
  // When the fields cannot be read the dialog stays open and the remembered choices are untouched.
  if (!UpdateData(TRUE)) return;
  s_hierarchie = m_hierarchie;
  s_dos = m_dos;
  // 60 characters is the width of the fields in records 02 and 03.
  m_projekt = m_projekt.Left(60);
  m_bauherr = m_bauherr.Left(60);
  // Ends the dialog directly, so the fields are not read again over the shortened strings.
  EndDialog(IDOK);
}

namespace {

// Columns 1-74 in the DOS character set.
unsigned char DosChar(unsigned char c) {
  if (c >= 0x20 && c <= 0x7E) {
    // Printable ASCII stays as it is, apart from the apostrophe and the brackets, braces,
    // backslash and tilde listed here.
    switch (c) {
      case 0x27: return 0xB4;
      case 0x5B:
      case 0x5C:
      case 0x5D:
      case 0x7B:
      case 0x7D:
      case 0x7E: return '?';
      default: return c;
    }
  }
  // Latin-1 codes of umlauts, sharp s, degree sign and superscript two are mapped to their DOS
  // codes, so 0xE4 becomes 0x84; unlisted bytes become '?'. One byte always yields one byte, which
  // keeps the columns in place.
  switch (c) {
    case 0x0A: return 0x0D;
    case 0x0D: return 0x0A;
    case 0xB0: return 0xF8;
    case 0xB2: return 0xFD;
    case 0xC4: return 0x8E;
    case 0xD6: return 0x99;
    case 0xDC: return 0x9A;
    case 0xDF: return 0xE1;
    case 0xE4: return 0x84;
    case 0xF6: return 0x94;
    case 0xFC: return 0x81;
    default: return '?';
  }
}

// The records of one file.
class Writer {
 public:
  explicit Writer(bool dos) : m_dos(dos) {}

  // A new record of the given type.
  void Begin(const char* type) {
    // Starts from 80 blanks, so a field that is not written stays blank and nothing of the
    // previous record remains.
    m_line.assign(80, ' ');
    m_line[0] = type[0];
    m_line[1] = type[1];
  }
  // Text field: left-aligned, cut to its width.
  void T(int col, int width, const CString& text) {
    const std::wstring& s = text.str();
    // Columns count from 1, hence col - 1. The low byte kept of each character is its Latin-1
    // code, which DosChar expects.
    for (int i = 0; i < width && i < static_cast<int>(s.size()); ++i)
      m_line[static_cast<size_t>(col - 1 + i)] = static_cast<char>(s[static_cast<size_t>(i)] & 0xFF);
  }
  // Character field: the first character in upper case.
  void C(int col, const CString& value) {
    // An empty value leaves the column as Begin set it.
    if (value.IsEmpty()) return;
    m_line[static_cast<size_t>(col - 1)] = static_cast<char>(std::towupper(value.GetAt(0)) & 0xFF);
  }
  // Numeric field: the value scaled by 10^d, zero-padded, no decimal point.
  void N(int col, int width, int decimals, const CString& value) {
    std::wstring s = value.str();
    size_t i = 0;
    while (i < s.size() && s[i] == L' ') ++i;
    s = s.substr(i);
    double v = 0;
    // A blank value counts as 0, so the field is filled with zeros rather than left empty.
    if (!s.empty()) {
      // Only digits and points are accepted, so a negative number is reported as well and its
      // field stays blank.
      if (s.find_first_not_of(L"0123456789.") != std::wstring::npos || s == L".") {
        Message(L"GAEB Export: Kein numerischer Wert", MB_OK | MB_ICONINFORMATION | MB_TOPMOST);
        return;
      }
      v = std::wcstod(s.c_str(), nullptr);
    }
    // Rounds half up after scaling: 12.5 with 3 decimals and width 11 becomes 00000012500.
    const double scaled = std::floor(v * std::pow(10.0, decimals) + 0.5);
    // A number wider than its field would lose its leading digits: the
    // field stays blank instead.
    if (!(scaled < std::pow(10.0, width))) {
      Message(L"GAEB Export: very big number, check precision", MB_OK | MB_ICONINFORMATION | MB_TOPMOST);
      return;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%0*.0f", width, scaled);
    // The number has exactly `width` digits here, because of the zero padding and the check above,
    // so the record keeps its length.
    m_line.replace(static_cast<size_t>(col - 1), static_cast<size_t>(width), buf);
  }
  void End() {
    // Only columns 1 to 74 are converted; the last six belong to the record number.
    if (m_dos)
      for (size_t i = 0; i < 74; ++i) m_line[i] = static_cast<char>(DosChar(static_cast<unsigned char>(m_line[i])));
    char num[16];
    // Records are numbered from 1 over the whole file, in the order they are closed.
    std::snprintf(num, sizeof num, "%06d", ++m_count);
    m_line.replace(74, 6, num);
    m_out += m_line;
    m_out += "\r\n";
  }
  const std::string& Bytes() const { return m_out; }

 private:
  bool m_dos;
  std::string m_line;
  std::string m_out;
  int m_count = 0;
};

template <class... Args>
CString Fmt(const wchar_t* format, Args... args) {
  CString s;
  s.Format(format, args...);
  return s;
}

// Records 11 and 12 of a trade or title.
void WriteSection(Writer& w, const CString& number, const wchar_t* kind, const CString& name) {
  w.Begin("11");
  w.T(3, 9, number);
  w.C(12, L"N");
  w.N(13, 4, 0, L"");
  w.T(17, 14, kind);
  w.End();
  int start = 0;
  // The name goes out in pieces of 40 characters: 85 characters make three records 12. The test
  // comes last, so an empty name still yields one.
  do {
    w.Begin("12");
    w.T(3, 40, name.Mid(start, 40));
    w.End();
    start += 40;
  } while (start < name.GetLength());
}

// Closes the section that WriteSection opened, so it needs the same number.
void WriteEnd31(Writer& w, const CString& number) {
  w.Begin("31");
  w.T(3, 9, number);
  w.End();
}

// The text before each carriage return, then the rest (control characters
// after a carriage return are skipped).
template <class Fn>
void SplitAtCR(CString text, Fn piece) {
  // Trailing line ends go first; they would otherwise produce an empty last piece.
  text.TrimRight();
  for (;;) {
    const int cr = text.Find(L'\r');
    if (cr < 0) break;
    piece(text.Left(cr));
    int next = cr + 1;
    while (next < text.GetLength() && text.GetAt(next) < 0x20) ++next;
    // Goes on after the control characters, so "a", CR, LF, "b" gives "a" and "b" with no stray
    // line feed before the "b".
    text = text.Mid(next);
  }
  piece(text);
}

void WriteShortText(Writer& w, const CString& part) {
  SplitAtCR(part, [&](const CString& s) {
    int start = 0;
    // Cuts every 70 characters whether or not a word ends there, unlike WriteLongText; an empty
    // piece still makes one blank record.
    do {
      w.Begin("25");
      w.T(3, 70, s.Mid(start, 70));
      w.T(73, 2, L"");
      w.End();
      start += 70;
    } while (start < s.GetLength());
  });
}

// A line longer than 55 characters goes on in further records, split at
// the last blank that fits (or at 55 characters when there is none).
void WriteLongText(Writer& w, const CString& part) {
  constexpr int kWidth = 55;
  SplitAtCR(part, [&](CString s) {
    for (;;) {
      CString piece = s;
      if (s.GetLength() > kWidth) {
        // Looks at 56 characters, so a blank directly behind a full line of 55 still counts as a
        // split point.
        const int blank = s.Left(kWidth + 1).ReverseFind(L' ');
        // A blank in first place is no split point, as it would produce an empty record. 60
        // letters without a blank become 55 and 5.
        piece = s.Left(blank > 0 ? blank : kWidth);
        // The blank at the split is dropped; a cut inside a word loses nothing.
        s = s.Mid(blank > 0 ? blank + 1 : kWidth);
      } else {
        s.Empty();
      }
      w.Begin("26");
      w.T(3, 2, L"");
      w.C(5, L" ");
      w.T(6, kWidth, piece);
      w.End();
      if (s.IsEmpty()) break;
    }
  });
}

// Article texts from the material database, when the catalogue is known.
void RefreshFromCatalogue(exportPosition& p) {
  for (int i = 0;; ++i) {
    const MATCATALOG cat = matdbGetCatalog(i);
    if (!cat) return;
    CString name, display;
    matdbGetCatalogName(cat, name);
    bool match = (name == p.katalog);
    // The catalogue may be given by its name or its display name; for USER the display name is not
    // tried.
    if (!match && name.CompareNoCase(L"USER") != 0 && matdbGetDisplayName(cat, display) == MATDB_OK)
      match = (display == p.katalog);
    if (!match) continue;
    // The article search names no catalogue, so the matching one has to be activated first. From
    // here on a failure ends the search, and the article keeps its texts.
    if (matdbActivateCatalog(cat) != MATDB_OK) return;
    MATHANDLE article = 0;
    if (matdbFindArticle(p.artikelNr, article) != MATDB_OK || !article) return;
    CString text, lang;
    // Each text is replaced only when it could be read. The position itself is changed, so the new
    // texts remain after the export.
    if (matdbGetArticleText(article, text) == MATDB_OK) p.text = text;
    if (matdbGetArticleLongText(article, lang) == MATDB_OK) p.langtext = lang;
    return;
  }
}

}  // namespace

// Asks for the tender's name, currency and hierarchy, then writes the lots, trades, titles and
// positions with their texts into the exchange file; the positions written, -1 when cancelled or not written.
int CGAEBExport::doExport(CString fileName) {
  netcommon::CModuleResourceScope scope;

  CGaebhDlg dlg(parentWnd);
  // Only the first lot's name is wanted here; the main loop calls start() again and begins from
  // the front.
  exportLos* first = start();
  dlg.m_lvBezeichnung = first ? first->name : CString();
  dlg.m_waehrungKurz = L"EUR";
  dlg.m_waehrungName = L"Euro";
  dlg.m_hierarchie = CGaebhDlg::s_hierarchie;
  dlg.m_dos = CGaebhDlg::s_dos;
  const LocalDate day = TenderDate(projekt);
  CString date;
  // Two digits each make eight characters, such as 05.03.24, the width of both date fields in
  // record 01.
  date.Format(L"%02d.%02d.%02d", day.day, day.month, day.year % 100);
  if (projekt) {
    dlg.m_projekt = projekt->PR_1;
    if (!projekt->PR_2.IsEmpty()) dlg.m_projekt += L" " + projekt->PR_2;
    dlg.m_bauherr = projekt->BH_1;
    if (!projekt->BH_2.IsEmpty()) dlg.m_bauherr += L" " + projekt->BH_2;
  } else {
    dlg.m_projekt = L"Undefiniert";
  }

  // The path is asked for before the header data, so cancelling the file dialog spares the user
  // the second one.
  if (fileName.IsEmpty()) {
    CString path;
    if (!AskSavePath(parentWnd, L"D81", L"output.d81", OFN_PATHMUSTEXIST | OFN_HIDEREADONLY,
                     Tr(L"GAEB-Datei (*.D81)|*.D81|Alle Dateien (*.*)|*.*||"), path))
      return -1;
    exportPath = path;
  }
  if (dlg.DoModal() != IDOK) return -1;
  // A name passed in replaces exportPath only after the header dialog was confirmed.
  if (!fileName.IsEmpty()) exportPath = fileName;

  const int h = dlg.m_hierarchie;
  Writer w(dlg.m_dos != 0);
  w.Begin("00");
  w.T(11, 2, L"81");
  w.C(13, L"L");
  // The mask mirrors the number in record 21: two digits each for trade and title, then four for
  // the position. With titles only, the first four digits form one level.
  w.T(63, 9, h == 2 ? L"1111PPPPI" : L"1122PPPPI");
  w.T(72, 2, L"90");
  // The X appears only with the lot hierarchy, the one case in which records 10 and 33 are
  // written.
  w.C(74, h == 0 ? L"X" : L" ");
  w.End();
  w.Begin("01");
  w.T(3, 40, dlg.m_lvBezeichnung);
  w.T(43, 8, date);
  w.T(51, 8, date);
  w.End();
  w.Begin("02");
  w.T(3, 60, dlg.m_projekt);
  w.End();
  w.Begin("03");
  w.T(3, 60, dlg.m_bauherr);
  w.End();
  w.Begin("08");
  w.T(3, 6, dlg.m_waehrungKurz);
  w.T(9, 50, dlg.m_waehrungName);
  w.End();

  int losNr = 0;
  int written = 0;
  for (exportLos* los = start(); los; los = step()) {
    if (h == 0) {
      ++losNr;
      w.Begin("10");
      w.T(3, 2, Fmt(L"%2d", losNr));
      w.T(5, 40, los->name);
      w.End();
    }
    int gewerkCount = 0;
    for (exportGewerk* gewerk = los->start(); gewerk; gewerk = los->step()) {
      // Stays 0 when only titles are written, so section numbers then begin with 00.
      int gewerkNr = 0;
      if (h <= 1) {
        gewerkNr = ++gewerkCount;
        WriteSection(w, Fmt(L"%02d", gewerkNr), L"Gewerk", gewerk->name);
      }
      int titelNr = 0;
      for (exportTitel* titel = gewerk->start(); titel; titel = gewerk->step()) {
        ++titelNr;
        const CString section = Fmt(L"%02d%02d", gewerkNr, titelNr);
        WriteSection(w, section, L"Titel", titel->name);
        int posNr = 0;
        for (exportPosition* p = titel->start(); p; p = titel->step()) {
          // Counted before text lines are skipped, so these leave gaps: article, text line,
          // article gives 0001 and 0003. `written` counts the articles alone.
          ++posNr;
          if (p->einheit == L"_VT") continue;
          ++written;
          w.Begin("21");
          // Trade 2, title 5, position 7 gives 02050007.
          w.T(3, 9, Fmt(L"%02d%02d%04d", gewerkNr, titelNr, posNr));
          w.C(12, L"N");
          w.C(13, L"N");
          w.C(14, L"N");
          w.N(15, 4, 0, L" ");
          CString menge;
          // Three decimals here match the three that N scales by; a quantity of 12.5 ends up as
          // 00000012500.
          menge.Format(L"%.3f", RoundedBillQuantity(p->menge));
          w.N(24, 11, 3, menge);
          w.T(35, 4, p->einheit);
          w.End();
          // Has to come before the texts are read below, or the stored ones would be written
          // instead of those in the database.
          if (!p->katalog.IsEmpty() && !p->artikelNr.IsEmpty()) RefreshFromCatalogue(*p);
          // Texts prepared for the ASD file carry their line feeds as '|'.
          CString text = p->text;
          text.Replace(L'|', L'\n');
          // At most the first two lines of the text become short text.
          for (int part = 1; part <= 2; ++part) {
            const CString s = substr(text, part, L'\n');
            if (s.IsEmpty()) break;
            WriteShortText(w, s);
          }
          // An article without a long text gets its short text as one, and keeps it after the
          // export.
          if (p->langtext.IsEmpty()) p->langtext = p->text;
          CString lang = p->langtext;
          lang.Replace(L'|', L'\n');
          for (int part = 1;; ++part) {
            const CString s = substr(lang, part, L'\n');
            if (s.IsEmpty()) break;
            WriteLongText(w, s);
          }
        }
        WriteEnd31(w, section);
      }
      if (h == 1) WriteEnd31(w, Fmt(L"%02d", gewerkNr));
    }
    // Closes the lot that record 10 opened. N turns the blank values into zeros, so the amounts
    // carry no sums.
    if (h == 0) {
      w.Begin("33");
      w.T(3, 2, Fmt(L"%2d", losNr));
      w.N(5, 12, 2, L" ");
      w.N(17, 7, 6, L" ");
      w.N(24, 4, 2, L" ");
      w.N(28, 12, 2, L" ");
      w.C(40, L" ");
      w.N(41, 12, 2, L" ");
      w.C(53, L" ");
      w.N(54, 12, 2, L" ");
      w.N(66, 4, 2, L" ");
      w.N(70, 2, 0, L" ");
      w.End();
    }
  }
  w.Begin("99");
  w.N(3, 12, 2, L"");
  w.N(15, 7, 6, L"");
  w.N(22, 4, 2, L"");
  w.N(26, 12, 2, L"");
  w.C(38, L" ");
  w.N(39, 12, 2, L"");
  w.C(51, L" ");
  w.N(52, 12, 2, L"");
  w.N(64, 4, 2, L"");
  w.N(68, 2, 0, L"");
  // The number of records 21 in columns 70 to 74, just before the record number that End adds.
  w.N(70, 5, 0, Fmt(L"%d", written));
  w.End();

  CString why;
  // Nothing reaches the disk before this point, so cancelling earlier leaves an existing file as
  // it is.
  if (!WriteAtomic(exportPath, w.Bytes(), why)) {
    Message(Tr(L"Fehler: Datei konnte nicht erzeugt werden!") + L"\n" + why, MB_OK);
    return -1;
  }
  return written;
}
