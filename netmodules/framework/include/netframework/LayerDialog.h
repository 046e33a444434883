// "Layer wählen": the drawing layers from which one kind of network element
// is captured, kept in a text drawing variable; empty means the automatic set.
#pragma once

#include <afx/collections.h>
#include <corebase/DialogExt.h>

#include "netframework/DialogResources.h"

// Built with the module's numbers (GetFrameworkDialogResources); the enum holds the framework's own,
// which the message map uses.
class CLayerDialogTiergrid : public CDialogExt {
  DECLARE_DYNAMIC(CLayerDialogTiergrid)
 public:
  enum { IDD = 30015, IDC_LAYERS = 21034, IDC_RESET = 30063, kHelpTopic = 0x1F820000 };

  explicit CLayerDialogTiergrid(CWnd* parent = nullptr);

  // The automatic set, in order.
  void SetLayers(const CStringList& layers);
  void FillLayerList();

  CString m_variable;  // the drawing variable of the choice
  bool m_automatic = true;
  CStringArray m_autoLayers;
  CStringArray m_manualLayers;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnLayerChanged();
  afx_msg void OnReset();
  afx_msg void OnHelpButton();
  DECLARE_MESSAGE_MAP()

 private:
  CString m_title;
  FrameworkDialogResources::Layers m_ids;
};
