// The pipe-section settings: one section's own values (fixed length, bends, extra loss, velocity
// limit, sizing by R-value), and chosen values assigned to the sections of a window selection.
#pragma once

#include <corebase/DialogExt.h>

#include <memory>

class CDesktopButton;
class vxNetTeilstrecke;

// The section takes the length: spread over its components by their drawn lengths; 0 or less
// clears their fixed lengths.
void SetTeilstreckeFesteLaenge(vxNetTeilstrecke& section, double length);

class CTsEditDialog : public CDialogExt {
 public:
  enum : UINT {
    IDD = 20178,
    IDC_LENGTH = 21176,
    IDC_LENGTH_UNIT = 30544,
    IDC_LOSS = 21254,
    IDC_LOSS_UNIT = 30042,
    IDC_VELOCITY = 21256,
    IDC_VELOCITY_UNIT = 30545,
    IDC_ADD45 = 21186,
    IDC_ADD90 = 21188,
    IDC_DRAWN45 = 25221,
    IDC_DRAWN90 = 21187,
    IDC_RVALUE = 21060,
    IDC_RESET = 21255,
    IDC_HELP_BUTTON = 9,
  };
  static constexpr DWORD kHelpTopic = 0x1F7B0000;

  explicit CTsEditDialog(CWnd* parent);
  // Set before the dialog is shown.
  vxNetTeilstrecke* section = nullptr;

  // The screen rectangle of the last closing with OK, shared by all instances (left and top -1: none).
  static CRect& lastRect();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  afx_msg void OnLengthKillFocus();
  afx_msg void OnReset();
  afx_msg void OnHelpButton();
  DECLARE_MESSAGE_MAP()

 private:
  bool takeLength();

  double m_length = 0.0;
  double m_lengthBefore = 0.0;
  bool m_lengthEntered = false;
  int m_drawn45 = 0, m_drawn90 = 0;
  int m_add45 = 0, m_add90 = 0;
  double m_loss = 0.0;
  double m_velocity = 0.0;
  BOOL m_rValue = TRUE;
};

class CTsEinstDialog : public CDialogExt {
 public:
  enum : UINT {
    IDD = 20176,
    IDC_USE_LENGTH = 21052,
    IDC_USE_BENDS90 = 30126,
    IDC_USE_BENDS45 = 21056,
    IDC_USE_LOSS = 21057,
    IDC_USE_DN = 21058,
    IDC_USE_VELOCITY = 21059,
    IDC_USE_RVALUE = 21060,
    IDC_LENGTH = 21092,
    IDC_BENDS90 = 21093,
    IDC_BENDS45 = 21094,
    IDC_LOSS = 21095,
    IDC_VELOCITY = 21097,
    IDC_RVALUE = 21061,
    IDC_DN = 30143,
    IDC_LENGTH_UNIT = 30543,
    IDC_LOSS_UNIT = 30042,
    IDC_VELOCITY_UNIT = 30542,
    IDC_COPY = 1451,
    IDC_RESET = 21255,
    IDC_ASSIGN = 21156,
    IDC_HELP_BUTTON = 9,
  };
  static constexpr DWORD kHelpTopic = 0x1F7A0000;

  explicit CTsEinstDialog(CWnd* parent);
  ~CTsEinstDialog() override;

  // What the last assignment did: sections changed (a section reached twice counts twice) and
  // whether a DN was refused.
  int assignedCount() const { return m_assigned; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnTick();
  afx_msg void OnCopy();
  afx_msg void OnReset();
  afx_msg void OnAssign();
  afx_msg void OnHelpButton();
  DECLARE_MESSAGE_MAP()

 private:
  void fillDnCombo();
  void applyEnableRule();
  // The chosen DN: 0 for "-", -1 without a choice.
  int chosenDn() const;

  BOOL m_use[7] = {};
  double m_length = 0.0;
  int m_bends90 = 0, m_bends45 = 0;
  double m_loss = 0.0;
  double m_velocity = 0.0;
  BOOL m_rValue = TRUE;
  int m_assigned = 0;
  std::unique_ptr<CDesktopButton> m_copyButton;
  std::unique_ptr<CDesktopButton> m_resetButton;
};

// The calculation dialog's buttons: edit a section, pick one in the drawing and edit it, set many.
// IDOK when something was changed.
INT_PTR RunTsEditDialog(CWnd* parent, vxNetTeilstrecke* section);
INT_PTR RunTsEditDialogByPick(CWnd* parent);
INT_PTR RunTsEinstDialog(CWnd* parent);
