// The room book editor: the five texts of the room selected in the opener's room list, edited in a
// grid whose rows are the five categories.
#pragma once

#include <corebase/DialogExt.h>
#include <gridlib/VxGridCtrl.h>

class UmgebungOrtEintrag;

// What the room book asks of its opener: which row of its room list is selected.
class CRaumBuchAuswahl {
 public:
  virtual ~CRaumBuchAuswahl() = default;
  // The selected row of the opener's grid, an index into the room list; negative when none.
  virtual int getSelectedRaumIndex() const = 0;
};

class CRaumBuchDialog : public CDialogExt {
 public:
  enum : UINT {
    IDD = 30106,
    IDC_GRID = 30211,
    IDC_HELP_BUTTON = 9,
  };
  static constexpr UINT kDialogKey = 8148;
  static constexpr int kRows = 5;

  CRaumBuchDialog(CWnd* parent, const CRaumBuchAuswahl& auswahl);

  CVxGridCtrl& grid() { return m_grid; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnGridGetText(VXGRIDNOTIFY& nm);
  void OnGridCanEdit(VXGRIDNOTIFY& nm);
  void OnGridEndEdit(VXGRIDNOTIFY& nm);
  afx_msg void OnHelpButton();
  DECLARE_MESSAGE_MAP()

 private:
  // The room selected in the opener; null when none (or the row is no room of the list).
  UmgebungOrtEintrag* selectedRoom() const;

  const CRaumBuchAuswahl& m_auswahl;
  CVxGridCtrl m_grid;
};

// Opens the room book over the opener for its selected room; a room without a name, or no room
// selected, opens nothing (IDCANCEL).
INT_PTR ShowRaumBuchDialog(CWnd* parent, const CRaumBuchAuswahl& auswahl);
