// Strand and storey names: the dialog that keeps the configuration's two name lists, assigns a
// name to picked sections, writes it as text into the drawing and shows the names of a picked
// section; the shared name file "Strangbezeichnungen.str" it loads and saves.
#pragma once

#include <string_view>

#include <afx/collections.h>
#include <afx/string.h>
#include <corebase/DialogExt.h>
#include <netframework/SectionNamesDialog.h>
#include <netframework/StrandNamesDialog.h>

// The three name lists of the file.
struct HzStrandNames {
  CStringArray strands;
  CStringArray storeys;
  CStringArray rooms;
};

enum class HzStrandFileRead {
  kRead,       // the header matched: the lists hold what the file names
  kNotOpened,  // no such file, or it cannot be read
  kNoHeader,   // the first line is not the header: nothing read
};

// The longest name line taken, in characters without the line end; the rest of a longer line is
// dropped (it never becomes a name of its own).
inline constexpr int kHzStrandLineMax = 510;

// The file's lines (Windows-1252 bytes) into the three lists, which are emptied first only when
// the header matched. A section ends at its end line or at the end of the file.
HzStrandFileRead ParseStrandNameBytes(std::string_view bytes, HzStrandNames& names);
HzStrandFileRead ReadStrandNameFile(const CString& path, HzStrandNames& names);
// The file rewritten: per section the names it already held, in their order, then the given names
// it did not hold yet; nothing is removed. Written under a temporary name that replaces the file
// only when written whole (Windows-1252, CR LF); false with the reason in `error` otherwise.
bool SaveStrandNameFile(const CString& path, const HzStrandNames& names, CString* error = nullptr);
// The content folder's "Strangbezeichnungen.str" in its language variant, or the path set with
// SetStrandNameFilePath (empty: the content folder's again).
CString StrandNameFilePath();
void SetStrandNameFilePath(const CString& path);

// The names of one picked section.
class CTsBenennungDialog : public vxSectionNamesDialog {
 public:
  enum : UINT { IDD = 20217, IDC_STRAND = 1164, IDC_STOREY = 1165, IDC_ROOM = 1166 };
  static constexpr UINT kHelpTopic = 467271680;

  explicit CTsBenennungDialog(CWnd* parent = nullptr);
};

class CStraengeDialog : public vxStrandNamesDialog {
 public:
  enum : UINT {
    IDD = 20216,
    IDC_HELP_BUTTON = 9,
    IDC_TABS = 1154,
    IDC_NAMES = 1241,
    IDC_EDIT = 1161,
    IDC_NEW = 1158,
    IDC_CHANGE = 1157,
    IDC_REMOVE = 1159,
    IDC_LOAD = 1231,
    IDC_SAVE = 1232,
    IDC_LABEL = 1151,
    IDC_ASSIGN = 1063,
    IDC_QUERY = 1160,
    IDC_HINT = 1561,
  };
  static constexpr UINT kHelpTopic = 461766656;

  explicit CStraengeDialog(CWnd* parent = nullptr);

  // The dialog's copies of the lists (the configuration takes them on OK).
  const HzStrandNames& names() const { return m_names; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnSelChange();
  afx_msg void OnNew();
  afx_msg void OnChange();
  afx_msg void OnRemove();
  afx_msg void OnEditChange();
  afx_msg void OnEditKillFocus();
  afx_msg void OnLoad();
  afx_msg void OnSave();
  afx_msg void OnLabel();
  afx_msg void OnAssign();
  afx_msg void OnQuery();
  afx_msg void OnTabChange(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  CStringArray& listOf(int tab);
  // The list box's names into the list of the shown tab.
  void takeListBox();
  void fillListBox();

  HzStrandNames m_names;
  CString m_editText;
  int m_tab = 0;
  bool m_filling = false;
};

// HEIZSTRAENGE: the dialog over the parent (or the CAD main window); on OK the configuration is
// saved. The dialog's result.
INT_PTR RunHzStrandNaming(CWnd* parent);
