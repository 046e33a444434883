// The project form: number, date, remarks and the five address records of
// the project, written into the project at every change.
#pragma once

#include <afx/ui/datetime.h>
#include <afx/time.h>
#include <calcbase/ModuleViews.h>

#include "Views.h"

constexpr UINT kProjectFormTemplate = 4028;
constexpr UINT kIdNumber = 1073, kIdEdp = 1068, kIdDate = 1070, kIdAddressBook = 1016, kIdName = 1100, kIdStreet = 1101,
               kIdCountry = 1102, kIdPostcode = 1103, kIdTown = 1104, kIdPhone = 1105, kIdFax = 1106, kIdMail = 1108,
               kIdPerson = 1109, kIdRemarks = 1078, kIdAddressTabs = 1046;
constexpr UINT kMsgViewHelpPage = 0x0597;

// The answer record of 0x0597.
struct ViewHelpRecord {
  CString page;
  HINSTANCE resources;
};

// A stored date as the form reads it when it is made: day, month and year
// between the first and the last "." (a year below 100 + 1900, then below
// 1970 + 100, then up to 1970 the year 2000); empty gives `now`. False for a
// text that gives no day of the calendar.
bool ReadProjectDate(const CString& text, const CTime& now, CTime& date);
// The form's loading: a text of exactly ten characters, day.month.year by
// position, a year up to 1970 becomes 2000. False when the text is not of
// that form or gives no day of the calendar.
bool ReadStoredDate(const CString& text, CTime& date);

class CProjektView : public CVxformView {
  DECLARE_DYNCREATE(CProjektView)
 public:
  CProjektView() : CVxformView(kProjectFormTemplate) {}
  static void RegisterTemplate();
  BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, void* pContext) override;
  void OnInitialUpdate() override;
  void DoDataExchange(CDataExchange* pDX) override;
  // The document changed: the caption of the view area follows its title.
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  int ActiveRecord() const { return m_record; }
  void SelectRecord(int record);
  CDateTimeCtrl& DatePicker() { return m_date; }
  const CTime& DateValue() const { return m_dateValue; }
  // Tests stand in for the program started for the project administration.
  std::function<bool(const std::vector<CString>&)> m_launch;

 protected:
  VX_COMMON_VIEW_MESSAGES()
  afx_msg void OnProjectText(UINT id);
  afx_msg void OnAddressText(UINT id);
  afx_msg void OnTabChange(NMHDR*, LRESULT* result);
  afx_msg void OnDateChange(NMHDR*, LRESULT* result);
  afx_msg void OnAddressBook();
  afx_msg void OnSelectAll();
  afx_msg LRESULT OnHelpPage(WPARAM, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void RefreshAddress();
  void PublishCaption();
  void SetDateFrom(bool creation);
  CTabCtrl m_tabs;
  CDateTimeCtrl m_date;
  CTime m_dateValue;
  CString m_number, m_edp;
  int m_record = 0;
  bool m_loading = false;
};
