// The label dialogs: the print dialog, the editors of label types and text
// styles, and the name and unit helpers.
#pragma once

#include <afxdlgs.h>
#include <afxwin.h>

#include "corebase/DialogExt.h"
#include "vxLabel/LabelLayout.h"

class CTranslationModule;

namespace vxlabel {
CTranslationModule* TranslationModule();
}  // namespace vxlabel

// A name, under the caller's title.
class VXL_API CDlgRename : public CDialogExt {
 public:
  enum { IDD = 2003, IDC_NAME = 1023 };
  CDlgRename(const CString& title, const CString& name, CWnd* pParent = nullptr);
  CString m_title;
  CString m_name;
  BOOL OnInitDialog() override;
  void OnOK() override;
};

// A unit: "mm", "cm" or "inch".
class VXL_API CDlgUnit : public CDialogExt {
 public:
  enum { IDD = 2004, IDC_UNITS = 1037 };
  explicit CDlgUnit(CWnd* pParent = nullptr);
  CString m_unit;
  BOOL OnInitDialog() override;
  void OnOK() override;
};

class CDlgChooseLabel;

// The sheet picture control of the print dialog: paints through the dialog.
class VXL_API CLabelSheet : public CStatic {
  DECLARE_MESSAGE_MAP()
 public:
  CDlgChooseLabel* m_pOwner = nullptr;
  void OnPaint();
};

// The print dialog: manufacturer, label type, text style, printer, the sheet
// picture, preview and print.
class VXL_API CDlgChooseLabel : public CDialogExt {
  DECLARE_MESSAGE_MAP()
 public:
  enum {
    IDD = 2000,
    IDC_PRINTER = 1036,
    IDC_CHOOSE_PRINTER = 1013,
    IDC_MAKERS = 1019,
    IDC_LABELS = 1018,
    IDC_FRAMES = 1017,
    IDC_NEW_MAKER = 1009,
    IDC_EDIT_LABELS = 1006,
    IDC_STYLES = 1020,
    IDC_EDIT_STYLES = 1014,
    IDC_SHEET = 1039,
    IDC_COUNT = 1038,
    IDC_PREVIEW = 1011,
    IDC_PRINT = 1012
  };
  CDlgChooseLabel(const std::map<CString, CString>& makers, const CString& labelFolder, const CString& styleName,
                  const CProNodeBase* data, CWnd* pParent = nullptr);
  ~CDlgChooseLabel() override;

  // Where previews go (default: the print view's folder).
  CString m_previewFolder;
  // What the last print run did.
  int m_nLastPages = 0;
  std::vector<CString> m_lastPageTexts, m_lastPreviewFiles;

  unsigned TotalLabels() const { return m_total; }
  unsigned LabelsPerPage() const { return m_perPage; }
  unsigned Pages() const { return m_pages; }
  const LabelDimensions* CurrentLabel() const { return m_bHaveLabel ? &m_dims : nullptr; }

  BOOL OnInitDialog() override;
  void OnOK() override;  // "Beenden"
  // Draws the sheet picture into the rectangle.
  void DrawSheet(CDC* pDC, const CRect& rc);

 protected:
  void OnMakerChanged();
  void OnLabelChanged();
  void OnStyleChanged();
  void OnNewMaker();
  void OnEditLabels();
  void OnEditStyles();
  void OnChoosePrinter();
  void OnPreview();
  void OnPrintLabels();
  void LoadStyles();
  void UpdateSheet();
  void RunPrint(BOOL bPreview);
  CString ComboText(UINT id) const;

  std::map<CString, CString> m_makers;
  CString m_folder, m_styleName;
  const CProNodeBase* m_data;
  std::unique_ptr<CProNodeBase> m_labelTree, m_styleTree;
  std::map<CString, CProNodeBase*> m_labelMap, m_styleMap;
  CProNodeBase* m_style = nullptr;
  CString m_lastMaker, m_lastLabel;
  LabelDimensions m_dims;
  bool m_bHaveLabel = false;
  unsigned m_total = 0, m_perPage = 0, m_pages = 0;
  bool m_bPaperWarned = false;
  CPrintDialog m_printDlg;
  CLabelSheet m_sheet;
};

// The editor of a manufacturer's label types.
class VXL_API CDlgEditLabel : public CDialogExt {
  DECLARE_MESSAGE_MAP()
 public:
  enum {
    IDD = 2001,
    IDC_LABELS = 1018,
    IDC_EDIT = 1003,
    IDC_NEW = 1008,
    IDC_COPY = 1001,
    IDC_DELETE = 1002,
    IDC_UNIT = 1046,
    IDC_TAKE = 1015,
    IDC_DISCARD = 1000
  };
  // The fields of the twelve numbers, in file order.
  static const UINT kFields[12];
  CDlgEditLabel(const CString& path, CWnd* pParent = nullptr);
  ~CDlgEditLabel() override;
  BOOL OnInitDialog() override;
  void OnOK() override;  // "Speichern"

 protected:
  void SetEditing(bool bEditing);
  void OnLabelChanged();
  void OnEdit();
  void OnDiscard();
  void OnTake();
  void OnNew();
  void OnCopy();
  void OnDelete();
  void ShowNumbers();
  bool AskName(const CString& title, CString& name);
  CString m_path;
  std::unique_ptr<CProNodeBase> m_tree;
  std::map<CString, CProNodeBase*> m_map;
  CString m_current;
  double m_values[12] = {};
};

// The editor of the text styles.
class VXL_API CDlgEditProfiles : public CDialogExt {
  DECLARE_MESSAGE_MAP()
 public:
  enum {
    IDD = 2002,
    IDC_STYLES = 1021,
    IDC_EDIT = 1003,
    IDC_NEW = 1010,
    IDC_COPY = 1001,
    IDC_DELETE = 1002,
    IDC_PREVIEW_TEXT = 1042,
    IDC_FONT_TEXT = 1016,
    IDC_PREVIEW_HIGHLIGHT = 1041,
    IDC_FONT_HIGHLIGHT = 1005,
    IDC_PREVIEW_HEADER = 1040,
    IDC_FONT_HEADER = 1004,
    IDC_LEFT = 1044,
    IDC_CENTRE = 1043,
    IDC_RIGHT = 1045,
    IDC_TAKE = 1015,
    IDC_DISCARD = 1000
  };
  CDlgEditProfiles(const CString& path, CWnd* pParent = nullptr);
  ~CDlgEditProfiles() override;
  BOOL OnInitDialog() override;
  void OnOK() override;  // "Speichern"
  StyleFont m_fonts[3];  // Text, Highlight, Header

 protected:
  void SetEditing(bool bEditing);
  void OnStyleChanged();
  void OnEdit();
  void OnDiscard();
  void OnTake();
  void OnNew();
  void OnCopy();
  void OnDelete();
  void OnFont(int index);
  void OnFontText() { OnFont(0); }
  void OnFontHighlight() { OnFont(1); }
  void OnFontHeader() { OnFont(2); }
  void OnPaint();
  void DrawPreviews();
  bool AskName(const CString& title, CString& name);
  CString CurrentName() const;
  CString m_path;
  std::unique_ptr<CProNodeBase> m_tree;
  std::map<CString, CProNodeBase*> m_map;
  bool m_bRepaint = false;
};
