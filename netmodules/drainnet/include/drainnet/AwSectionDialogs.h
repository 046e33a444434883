// The pipe-section dialogs of the drainage calculation dialog: the settings over a window
// selection (CTsEinstDialog), the building-type question (CChangeBuildingDlg), and the edit
// dialogs of one gravity or ventilation section (CTsEditDialog) and of one siphonic section
// (CTsEditDR).
#pragma once

#include <afxwin.h>
#include <corebase/DialogExt.h>

#include <cstdint>
#include <memory>
#include <vector>

class CElementSnapshot;
class vxNetBauteil;
class vxNetTeilstrecke;

// What the dialogs write of sections, all or nothing: made before a change, it keeps the sections'
// component records and what the sections and components hold by hand; write() takes the hand-set
// values and writes every section in one project transaction. At the first element that refuses its
// data everything is put back (records and values), the transaction rolled back and the element
// named ("Die Daten konnten nicht in die Zeichnung geschrieben werden (Element %s)."); false then.
class AwSectionWrite {
 public:
  explicit AwSectionWrite(std::vector<vxNetTeilstrecke*> sections);
  ~AwSectionWrite();
  AwSectionWrite(const AwSectionWrite&) = delete;
  AwSectionWrite& operator=(const AwSectionWrite&) = delete;
  bool write();
  // Everything as it was when made.
  void putBack();

 private:
  struct Held;
  std::vector<vxNetTeilstrecke*> m_sections;
  std::unique_ptr<CElementSnapshot> m_records;
  std::unique_ptr<Held> m_held;
};

// The building type and K on the section and on every section towards the consumers (upstream),
// each once; each writes its block to its components.
void SetGebaeudetypTowardsConsumers(vxNetTeilstrecke* section, int16_t type, float k);
// The standard's building types (FillGebaeudetypCombo), then the preset type 0 at the top; the
// item of `selected` chosen (none when -1).
void FillGebaeudeAuswahl(CComboBox& combo, int standard, int selected);

class CChangeBuildingDlg : public CDialogExt {
 public:
  enum { IDD = 30062, IDC_MESSAGE = 1548, IDC_QUESTION = 1549 };
  enum Mode : int { kSeveral = 1, kReset = 2 };
  explicit CChangeBuildingDlg(CWnd* parent);

  vxNetTeilstrecke* m_section = nullptr;  // not owned
  int16_t m_previousType = 0;
  int m_mode = 0;

 protected:
  BOOL OnInitDialog() override;
};

class CTsEinstDialog : public CDialogExt {
 public:
  enum {
    IDD = 3083,
    IDC_BENDS_FIRST = 1073,      // 1073, 1075, 1077, 1079, 1081
    IDC_BEND_TICK_FIRST = 1103,  // 1103 to 1107
    IDC_MAX_TICK = 1108,
    IDC_MIN_TICK = 1109,
    IDC_GEFAELLE_TICK = 1113,
    IDC_TYP_TICK = 1114,
    IDC_HOEHE_TICK = 1115,
    IDC_GEBAEUDE_TICK = 1116,
    IDC_LAENGE_TICK = 1117,
    IDC_MAX = 1153,
    IDC_MIN = 1154,
    IDC_GEBAEUDE = 1190,
    IDC_GEFAELLE = 1191,
    IDC_VERHAELTNIS = 1192,
    IDC_TYP = 1197,
    IDC_HOEHE = 1222,
    IDC_K = 1238,
    IDC_LAENGE = 1244,
    IDC_RESET = 1358,
    IDC_ASSIGN = 1466,
    IDC_K_LABEL = 30412,
  };
  explicit CTsEinstDialog(CWnd* parent);

  int m_typTick = 0, m_laengeTick = 0, m_hoeheTick = 0, m_gefaelleTick = 0, m_minTick = 0, m_maxTick = 0,
      m_gebaeudeTick = 0;
  int m_bendTicks[5] = {};
  int m_bends[5] = {};
  float m_laenge = 0.0f, m_hoehe = 0.0f, m_k = 0.0f;
  CString m_gefaelle;
  int m_min = 0, m_max = 0;
  int m_gebaeude = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnGefaelleLeft();
  afx_msg void OnRatioChosen();
  afx_msg void OnGebaeudeChosen();
  afx_msg void OnAssign();
  afx_msg void OnReset();
  afx_msg void OnHelpButton();
  DECLARE_MESSAGE_MAP()

 private:
  void Apply(bool reset);
  void SelectRatio();
  int m_standard = 0;
};

class CTsEditDialog : public CDialogExt {
 public:
  enum {
    IDD = 30061,
    IDC_DRAWN_BENDS_FIRST = 1073,  // 1073, 1075, ... 1081
    IDC_BENDS_FIRST = 1074,        // 1074, 1076, ... 1082
    IDC_MAX = 1153,
    IDC_MIN = 1154,
    IDC_GEBAEUDE = 1190,
    IDC_GEFAELLE = 1192,
    IDC_TYP = 1193,
    IDC_DRAWN_GEFAELLE = 1194,
    IDC_HOEHE = 1222,
    IDC_DRAWN_HOEHE = 1223,
    IDC_K = 1238,
    IDC_LAENGE = 1244,
    IDC_DRAWN_LAENGE = 1245,
    IDC_RESET = 1358,
    IDC_K_LABEL = 30411,
  };
  explicit CTsEditDialog(CWnd* parent);

  vxNetTeilstrecke* m_section = nullptr;  // not owned
  double m_laenge = 0.0;
  double m_hoehe = -3.4028235e38;
  CString m_gefaelle;
  int m_bends[5] = {};
  int m_min = 0, m_max = 0;
  int m_gebaeude = 0;
  float m_k = 0.0f;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnGefaelleLeft();
  afx_msg void OnGebaeudeChosen();
  afx_msg void OnTypChosen();
  afx_msg void OnReset();
  afx_msg void OnHelpButton();
  DECLARE_MESSAGE_MAP()

 private:
  void Enable();
  CString m_openingType;
  int m_standard = 0;
};

class CTsEditDR : public CDialogExt {
 public:
  enum { IDD = 3078, IDC_LAENGE = 1244, IDC_EXZENTRISCH = 1120, IDC_RESET = 1358, IDC_MIN = 1154, IDC_MAX = 1153 };
  explicit CTsEditDR(CWnd* parent);

  float m_laenge = 0.0f;
  float m_drawnLength = 0.0f;
  int m_exzentrisch = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnReset();
  afx_msg void OnHelpButton();
  DECLARE_MESSAGE_MAP()
};
