// The pipe-run dialogs of the scheme editor: one run's length, bends,
// material and fixed nominal sizes (a riser's run through a storey, or a
// riser's distribution or manifold run), and the scheme-wide riser or
// basement material.
#pragma once

#include <afxwin.h>

#include "VexaroKDUI/SgFiler.h"
#include "corebase/DialogExt.h"

enum : UINT {
  IDD_SG_SECTION = 4013,
  IDD_SG_STRANGSECTION = 4020,
  IDD_SG_SECTION_SEWERAGE = 4033,
  IDC_SGSE_CAPTION = 2556,
  IDC_SGSE_MATERIAL = 2561,
  IDC_SGSE_BENDS = 2663,
  IDC_SGSE_LENGTH = 2664,
  IDC_SGSE_MATERIALTEXT = 2665,
  IDC_SGSE_DIM0 = 2710,
  IDC_SGSE_DIM1 = 2711,
  IDC_SGSE_DIM2 = 2712,
  IDC_SGSE_MEDIUM0 = 2713,
  IDC_SGSE_MEDIUM1 = 2714,
  IDC_SGSE_MEDIUM2 = 2715,
  IDC_SGSE_DEFAULTMAT = 2716,
  IDC_SGSE_PIPETYPE = 2757,
  IDC_SGSE_PREVIOUS = 2543,
  IDC_SGSE_NEXT = 2544,
  IDC_SGSE_BRANCH = 2545,
  // The editor's highlight of the edited run: on, off.
  kSgSectionHighlight = 0x0978,
  kSgSectionHighlightOff = 0x0979
};

class CKdRnModuleExports;

// A riser's run: in a storey (storey and riser index set), or its distribution run (manifold
// flag 0) or manifold run (1) with the storey index -1; with both indices -1 the run of the
// symbol at the editor's current section position (its run or its branch), stepping from run to
// run along the riser with "<", "^" and ">". OK writes the run back when it or the copy is set;
// changed tells whether a run was written.
class CDlgSgSection : public CDialogExt {
 public:
  CDlgSgSection(CSgFiler* scheme, CWnd* parent);
  // The sewerage form has one size box and the drainage pipe-type box instead of the other two.
  static CDialogTemplate Template(bool sewerage = false);
  int m_nStorey = -1;
  int m_nStrang = -1;
  int m_manifold = 0;
  int m_changed = 0;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  afx_msg void OnMaterial();
  afx_msg void OnDefaultMaterial();
  afx_msg void OnSize0();
  afx_msg void OnSize1();
  afx_msg void OnSize2();
  afx_msg void OnPipeType();
  afx_msg void OnPrevious();
  afx_msg void OnNext();
  afx_msg void OnBranch();
  DECLARE_MESSAGE_MAP()

 public:
  // The walk of "<" (left) or ">" from a run to the next one with a length in the editor's layout;
  // false when there is none (the position stays).
  bool StepAlong(bool left);

 private:
  bool SymbolMode() const { return m_nStorey < 0 && m_nStrang < 0; }
  // "<" (left) or ">": the values written back, then the next run with a length loaded and shown.
  void Step(bool left);
  SG::tSymbol* CurrentSymbol(int* run = nullptr) const;
  bool RunOnly(const SG::tSymbolPos& pos) const;
  bool HasLength(const SG::tSymbolPos& pos, int run) const;
  void Load();
  bool WriteBack();
  void Highlight(UINT message);
  SG::tSection* StoredRun() const;
  bool Flexible() const;
  int MaterialIndex() const;
  void RefreshMaterial();
  void OnSize(int medium);
  bool Sewerage() const;
  // The symbol at the current position when its two runs share one material (the last of its
  // group in the editor's layout).
  bool SharesMaterial() const;
  void FillPipeTypes();

  struct Size {
    int DN;
    uint32_t kind;  // the size's usage flags
  };
  CSgFiler* m_pScheme;
  SG::tSection m_section;
  std::vector<Size> m_sizes;  // sizes of the current material
  CStringArray m_pipeTypes;   // the drainage module's pipe types, "frei" first
};

// The scheme-wide riser material (mode 0) or basement material (mode 1) of the settings.
class CDlgSgStrangSection : public CDialogExt {
 public:
  CDlgSgStrangSection(SG::ENetType net, SG::tSchemeSettings& settings, CWnd* parent);
  static CDialogTemplate Template();
  int m_mode = 0;
  int m_changed = 0;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  afx_msg void OnMaterial();
  afx_msg void OnDefaultMaterial();
  DECLARE_MESSAGE_MAP()

 private:
  void RefreshText();

  SG::ENetType m_net;
  SG::tSchemeSettings& m_settings;
  SG::tSection m_section;
};
