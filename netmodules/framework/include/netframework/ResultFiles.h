// The result lines of a calculation: the result dialog CResultDlg and the
// text files the network modules write into their data folder ("results.txt",
// "errlog.txt"), UTF-16LE with byte-order mark, replaced only when written whole.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <afx/collections.h>
#include <afx/file.h>
#include <afx/string.h>
#include <corebase/DialogExt.h>

#include "netframework/DialogResources.h"
#include "netframework/ModuleTextFile.h"

// Appends the text followed by CR LF.
void AppendLineToArray(CStringArray& lines, const CString& text);

// Writes the lines unchanged into the module's data folder ("results.txt"
// unless a name is given) and opens the file; an unwritable file gives
// "Fehler beim Schreiben der Datei:" and its path.
void WriteResultFile(const CStringArray& lines, const CString& fileName);

// The same for lines handed over as they are made (each with its end of line): finish() ends
// the file and opens it, or gives the message.
class ResultFileWriter {
 public:
  explicit ResultFileWriter(const CString& fileName);
  ResultFileWriter(const ResultFileWriter&) = delete;
  ResultFileWriter& operator=(const ResultFileWriter&) = delete;
  void add(std::wstring_view text) { m_file.add(text); }
  // The text followed by CR LF.
  void addLine(std::wstring_view text);
  void finish();

 private:
  CString m_path;
  ModuleTextFileWriter m_file;
};

// The text as a module text file (UTF-16LE with byte-order mark) under a
// temporary name that replaces the file only when written whole; false (and
// nothing left behind) when it cannot be written.
bool WriteModuleTextFile(const CString& path, const CString& text);

// The same for a text handed over in parts: ModuleTextFileWriter (netframework/ModuleTextFile.h).

// Shows the result dialog over the CAD main window, captioned "Ergebnisse"
// and " - " with the subtitle when one is given.
void ShowResultLines(const CStringArray& lines, CWnd* window, const CString& subtitle);

// The result dialog: the lines in a multi-line field, "Beenden" and
// "Textdatei..." (writes "results.txt"). Its size at opening is its minimum;
// the module remembers its last rectangle for the process. Built with the module's numbers
// (GetFrameworkDialogResources); the enum holds the framework's own, which the message map uses.
class CResultDlg : public CDialogExt {
 public:
  enum { IDD = 30036, IDC_TEXTFILE = 1191, IDC_TEXT = 1092 };

  CResultDlg(const CStringArray& lines, const CString& caption, CWnd* parent = nullptr);

  // The remembered rectangle of the dialog (empty until first opened).
  static CRect& RememberedRect();

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
  afx_msg void OnTextFile();
  DECLARE_MESSAGE_MAP()

 private:
  void Layout(int cx, int cy);

  FrameworkDialogResources::Result m_ids;
  const CStringArray& m_lines;
  CString m_caption;
  CFont m_font;
  CSize m_minSize;
  bool m_ready = false;
};
