// The pipe-section dialogs of the heating calculation: one section's own values, and chosen values
// assigned to the sections of a window selection (or reset there).
#pragma once

#include <corebase/DialogExt.h>

#include <memory>

class vxNetTeilstrecke;

class CTsEditDialog : public CDialogExt {
 public:
  enum : UINT {
    IDD = 27165,
    IDC_LENGTH = 1176,
    IDC_HEIGHT = 1177,
    IDC_DRAWN45 = 1186,
    IDC_EXTRA90 = 1187,
    IDC_EXTRA45 = 1188,
    IDC_LOSS = 1254,
    IDC_RESET = 1255,
    IDC_VELOCITY = 1256,
    IDC_RVALUE = 1257,
    IDC_SIMULTANEITY = 1258,
    IDC_AMBIENT = 1385,
    IDC_DRAWN90 = 1411,
    IDC_PICK_HEIGHT = 1486,
    IDC_PICK_AMBIENT = 1487,
    IDC_PICK_LENGTH = 1580,
  };
  static constexpr UINT kHelpTopic = 461832192;

  explicit CTsEditDialog(CWnd* parent = nullptr);
  // Set before the modal run.
  vxNetTeilstrecke* section = nullptr;
  // The rectangle of the last closing with OK (left and top -1: none), for the module's run.
  static CRect& lastRect();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  double calculatedLength() const;
  double calculatedHeight() const;
  double ambientC() const;
  // Length, height difference and ambient temperature in bold where they differ from the
  // calculated values and the configured ambient temperature.
  void markEditedValues();

  std::unique_ptr<CFont> m_normalFont, m_boldFont;

  double m_length = 0, m_height = 0, m_loss = 0, m_velocity = 0, m_rValue = 0, m_ambient = 0;
  int m_simultaneity = 100, m_extra45 = 0, m_extra90 = 0, m_drawn45 = 0, m_drawn90 = 0;
};

// What the section settings assign: the choices and their values.
struct HzSectionSettings {
  bool useRValue = true, useVelocity = true, useSimultaneity = false, useAmbient = false, useDn = false,
       useBends45 = false, useBends90 = false, useLength = false, synchronous = false;
  double velocity = 0, rValue = 0, length = 0, ambientK = 0;
  int simultaneity = 100, dn = 0, bends45 = 0, bends90 = 0;
};

// The settings to the sections of a window selection on the network layers (each once; with
// `synchronous` the section's related sections too), inside one project transaction; the number
// of sections changed. Without a chosen value: "Es wurden keine Daten ausgewählt." and 0.
int AssignSectionSettings(CWnd* dialog, const HzSectionSettings& settings);

class CTsEinstDialog : public CDialogExt {
 public:
  enum : UINT {
    IDD = 30014,
    IDC_ASSIGN = 1063,
    IDC_LENGTH = 1176,
    IDC_RESET = 1255,
    IDC_VELOCITY = 1256,
    IDC_RVALUE = 1257,
    IDC_SIMULTANEITY = 1258,
    IDC_BENDS45 = 1259,
    IDC_AMBIENT = 1385,
    IDC_BENDS90 = 1386,
    IDC_USE_RVALUE = 1394,
    IDC_USE_VELOCITY = 1470,
    IDC_USE_SIMULTANEITY = 1471,
    IDC_USE_AMBIENT = 1472,
    IDC_SYNCHRONOUS = 1473,
    IDC_USE_BENDS45 = 1474,
    IDC_USE_BENDS90 = 1475,
    IDC_USE_LENGTH = 1476,
    IDC_USE_DN = 21058,
    IDC_DN = 30143,
  };
  static constexpr UINT kHelpTopic = 466550784;

  explicit CTsEinstDialog(CWnd* parent = nullptr);
  // The number of sections the last assignment changed.
  int assigned() const { return m_assigned; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void updateChoices();
  HzSectionSettings chosen(bool reset);

  BOOL m_use[9] = {};
  double m_rValue = 0, m_velocity = 0, m_ambient = 20, m_length = 0;
  int m_simultaneity = 100, m_bends45 = 0, m_bends90 = 0;
  int m_assigned = 0;
};
