// The flushing volumes of a list of pipe sections: each section's water content, the totals for cold
// and hot water, a tab per medium, a description of the route and the sections shown in the drawing.
#pragma once

#include <vector>

#include <corebase/DialogExt.h>
#include <gridlib/VxGridCtrl.h>

class vxNetBauteil;
class vxNetTeilstrecke;

// Totals over the sections up to the first null: cold are the sections of medium exactly 1, all others
// count as hot. The tapping time sums length / velocity; a section without flow adds nothing and makes
// the time incomplete.
struct SpuelmengenSumme {
  double kalt = 0.0;  // l
  double warm = 0.0;  // l
  int anzahlKalt = 0;
  int anzahlWarm = 0;
  double zapfzeit = 0.0;  // s
  bool zapfzeitUnvollstaendig = false;
};
// The water content of a section (l): flow area × length × 1000.
double SpuelvolumenOf(const vxNetTeilstrecke& section);
SpuelmengenSumme SumSpuelmengen(const std::vector<vxNetTeilstrecke*>& sections);
// The summary line of the totals (the tapping time in flow-path mode).
CString SpuelmengenText(const std::vector<vxNetTeilstrecke*>& sections, bool flowPathMode);

class HygieneSpuelmengenDlg : public CDialogExt {
 public:
  enum : UINT {
    IDD = 26242,
    IDC_TAB = 30602,
    IDC_GRID = 30591,
    IDC_SHOW = 30223,
    IDC_SUMMARY = 30592,
    IDC_ROUTE = 30593,
    IDC_RESET_COLOURS = 21055,
  };
  explicit HygieneSpuelmengenDlg(CWnd* parent);

  // Inputs.
  std::vector<vxNetTeilstrecke*> sections;
  vxNetBauteil* referenceConsumer = nullptr;
  vxNetBauteil* secondReference = nullptr;
  vxNetBauteil* coldEnd = nullptr;
  vxNetBauteil* hotEnd = nullptr;
  bool flowPathMode = false;
  // Outputs after OK (l).
  double coldTotal = 0.0;
  double hotTotal = 0.0;

  const std::vector<vxNetTeilstrecke*>& currentList() const;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  afx_msg void OnShow();
  afx_msg void OnTabChange(NMHDR* hdr, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  CString routeText() const;

  std::vector<vxNetTeilstrecke*> m_cold;
  std::vector<vxNetTeilstrecke*> m_hot;
  std::vector<int> m_tabLists;  // per tab: 0 cold, 1 hot
  int m_selectedRow = -1;
  CVxGridCtrl m_grid;
};
