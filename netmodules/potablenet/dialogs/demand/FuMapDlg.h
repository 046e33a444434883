// The fixture-unit map: the consumers of the current US code's technical-data file, each with the
// fixture units its "#FUS" row gives.
#pragma once

#include <vector>

#include <corebase/DialogExt.h>
#include <gridlib/VxGridCtrl.h>

// One consumer of the map: its name, the kind and the cold, hot and total fixture units of its
// "#FUS" row (kind -1 and zeros without one).
struct CFuMapEntry {
  CString name;
  int32_t kind = -1;
  double cold = 0.0;
  double hot = 0.0;
  double total = 0.0;
};

class CFuMapDlg : public CDialogExt {
 public:
  enum : UINT { IDD = 26229, IDC_GRID = 1001 };
  explicit CFuMapDlg(CWnd* parent);

  const std::vector<CFuMapEntry>& entries() const { return m_entries; }
  // Empties the list and fills it from the technical-data file named after the standard's key,
  // when the module's picture folder holds a file of that name (any extension).
  void loadEntries();

 protected:
  BOOL OnInitDialog() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  std::vector<CFuMapEntry> m_entries;
  CVxGridCtrl m_grid;
};
