// The heating module's connection-set dialog of radiators: netcommon's dialog on the heating
// templates (the modal dialog and the child panel of the radiator dialog), filled from a
// connection-set key ("catalogue#system#Rnn#Cnn#variant[#AL|#AR]").
#pragma once

#include <netcommon/AnschlussSetDlg.h>

class HzAnschlussSetDlg : public CAnschlussSetDlg {
 public:
  enum { IDD_MODAL = 3031, IDD_PANEL = 3032 };

  // The modal dialog, or the child panel that the radiator's dialog embeds.
  explicit HzAnschlussSetDlg(CWnd* parent = nullptr, bool panel = false);

  // Binds the dialog to the set and fills the set from the key without showing the dialog: the
  // catalogue (a name, never a path), the system key and its V flag, row and column, the article
  // groups and the consumer set of the catalogue. False when the catalogue cannot be selected (the
  // other steps still run as far as they can).
  bool SetArtikelSet(CArtikelSet& set, const CString& key);
  void UpdateElageCombo() override;

  // What the key gave.
  CString m_strSystemKey;
  bool m_bVSystem = false;
  int m_nRow = -1, m_nInitialRow = -1, m_nColumn = -1;
  int m_nSide = 0;  // 1 "AL", 2 "AR", else 0

 protected:
  BOOL OnInitDialog() override;

 private:
  bool m_panel;
};

// The side of a connection-set key's sixth field: 1 "AL", 2 "AR", else 0.
int HzConnectionSide(const CString& key);
