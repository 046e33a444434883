// The pump catalogue's selection dialog: the catalogue pumps, those that
// reach every operating point marked, one of them chosen.
#pragma once

#include <vector>

#include <corebase/DialogExt.h>

#include "vdiparts/Pumpe.h"

class CPumpenAuswahlDlg : public CDialogExt {
 public:
  enum {
    IDD = 30510,
    IDC_PUMPEN = 30511,  // the pumps, one line each
    IDC_PUNKTE = 30512,  // the operating points
    IDC_DATEN = 30513,   // control type and stages of the pump chosen
  };

  // The pumps listed (not owned) and the operating points.
  CPumpenAuswahlDlg(const std::vector<const vxPumpe*>& pumpen, const std::vector<Netzpunkt>& punkte,
                    CWnd* parent = nullptr);
  // With `ohnePumpe` the list ends with the line "(keine Pumpe)": OK on it chooses none.
  void setOhnePumpe(bool ohnePumpe) { m_bOhnePumpe = ohnePumpe; }
  // The caller's edit switch (the choice itself is the same in both modes).
  void setBearbeiten(bool bearbeiten) { m_bBearbeiten = bearbeiten; }
  bool isBearbeiten() const { return m_bBearbeiten; }

  // The pump chosen on OK, else null.
  const vxPumpe* getPumpe() const { return m_pGewaehlt; }
  // "Hersteller Serie Name", with " *" when the pump reaches every point.
  static CString zeile(const vxPumpe& p, const std::vector<Netzpunkt>& punkte);
  static bool erreichtAlle(const vxPumpe& p, const std::vector<Netzpunkt>& punkte);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnPumpeChanged();
  DECLARE_MESSAGE_MAP()

 private:
  std::vector<const vxPumpe*> m_pumpen;
  std::vector<Netzpunkt> m_punkte;
  const vxPumpe* m_pGewaehlt = nullptr;
  bool m_bOhnePumpe = false;
  bool m_bBearbeiten = false;
};
