// The drainage start dialog with its column of buttons; the stack, storey and room names dialog
// with the name file "Strangbezeichnungen.str" it loads and saves; the dialog that shows the names
// of a picked section.
#pragma once

#include <cstdint>
#include <string_view>

#include <afx/collections.h>
#include <afx/string.h>
#include <corebase/DialogExt.h>
#include <netframework/SectionNamesDialog.h>
#include <netframework/StrandNamesDialog.h>
#include <corebase/ImageWnd.h>
#include <netframework/NetMainDialog.h>

#include "drainnet/CBenennungsListen.h"
#include "drainnet/DaemmungTabelle.h"

// ---- the name file

// The largest name file read (a larger file is refused, the lists stay as they are).
inline constexpr size_t kAwStrangFileMaxBytes = 1u << 20;

// The file's lines: the translated header, then per list its block of names between the start
// and the end marker.
CStringArray BuildStrangFileLines(const CBenennungsListen& lists);
// The bytes as text lines: UTF-8 (with or without byte-order mark), else Windows-1252. False for
// more than kAwStrangFileMaxBytes or bytes that are no text (a NUL byte).
bool DecodeStrangFileBytes(std::string_view bytes, CStringArray& lines);
// The lines merged into the lists: empty lines and the header skipped; "STRAENGE:", "GESCHOSSE:"
// and "RAEUME:" (exact case) open the block of list 0, 1, 2 up to its end marker or the end of the
// file; lines outside a block ignored; a name the list holds already is not added again. The
// number of names added.
int MergeStrangFileLines(CBenennungsListen& lists, const CStringArray& lines);
// The file read into lines; false when it cannot be read or is refused by DecodeStrangFileBytes.
bool ReadStrangFile(const CString& path, CStringArray& lines);
// The lists' lines written as UTF-8 with CR LF, beside the file and renamed when complete.
bool WriteStrangFile(const CString& path, const CBenennungsListen& lists, CString* error = nullptr);
// "Strangbezeichnungen.str" of the module's layout folder in its language variant.
CString DefaultStrangFilePath();

// ---- the names of one picked section

class CTsBenennungDialog : public vxSectionNamesDialog {
 public:
  enum : UINT { IDD = 3076, IDC_STOREY = 1198, IDC_ROOM = 1348, IDC_STACK = 1402 };
  explicit CTsBenennungDialog(CWnd* parent = nullptr);
};

// ---- the names dialog

class CStraengeDialog : public vxStrandNamesDialog {
 public:
  enum : UINT {
    IDD = 3072,
    IDC_HELP_BUTTON = 9,
    IDC_TABS = 1052,
    IDC_LABEL = 1053,
    IDC_CHANGE = 1097,
    IDC_REMOVE = 1144,
    IDC_HINT = 1220,
    IDC_NAMES = 1260,
    IDC_LOAD = 1264,
    IDC_EDIT = 1294,
    IDC_NEW = 1297,
    IDC_SAVE = 1364,
    IDC_QUERY = 1414,
    IDC_ASSIGN = 1466,
  };
  static constexpr UINT kHelpTopic = 0x27340000;
  static constexpr int kNameMaxChars = 50;

  explicit CStraengeDialog(CWnd* parent = nullptr);

  // The list shown (the selected tab).
  int shownList() const { return m_list; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnTabChange(NMHDR* header, LRESULT* result);
  afx_msg void OnSelChange();
  afx_msg void OnChange();
  afx_msg void OnEditChange();
  afx_msg void OnEditKillFocus();
  afx_msg void OnNew();
  afx_msg void OnRemove();
  afx_msg void OnLoad();
  afx_msg void OnSave();
  afx_msg void OnAssign();
  afx_msg void OnLabel();
  afx_msg void OnQuery();
  DECLARE_MESSAGE_MAP()

 private:
  baseDataElement* selectedEntry();
  void refill();

  int m_list = 0;
  baseDataElement* m_editing = nullptr;
  bool m_filling = false;
};

// 12056STRAENGE and the main dialog's "Stränge benennen": the dialog over the parent (or the CAD
// main window); OK saves the settings. The dialog's result.
INT_PTR EditStraenge(CWnd* parent);

// ---- the start dialog

class CMainDialog : public vxNetMainDialog {
 public:
  enum : UINT {
    IDD = 3054,
    IDC_HELP_BUTTON = 9,
    IDC_PICTURE = 1231,
    IDC_COMPONENTS = 1277,
    IDC_CALCULATION = 1278,
    IDC_LABELLING = 1279,
    IDC_PRINT = 1280,
    IDC_INSULATION = 1281,
    IDC_CONFIGURATION = 1282,
    IDC_PRODUCT_DATA = 1283,
    IDC_PIPE_TABLES = 1284,
    IDC_NAMES = 1285,
  };
  static constexpr UINT kHelpTopic = 0x272E0000;
  static constexpr const wchar_t* kPictureFile = L"AbwasserDialog.bmp";

  explicit CMainDialog(CWnd* parent = nullptr);

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

// 12056: the start dialog over the CAD main window; its result.
INT_PTR RunAwMainDialog();

// The insulation list of the drainage rule set "EN12056": emptied, the one "*" entry named
// "ungedämmt" added, then the stored entries read.
void AddUngedaemmtEntry(DaemmungTabelle& table);
void PrepareDaemmungListe(DaemmungTabelle& table);
