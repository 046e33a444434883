// The module's form views on the project data: the project settings (limits
// of the construction, cladding panels) and the print options (list form,
// texts and the quantities of the material lists).
#pragma once

#include "corebase/ImageWnd.h"

#include <afxwin.h>

#include "Ridarud/Ridarud.h"
#include "calcbase/ModuleViews.h"

class RIDARUD_API CProjektSettingsView : public CVxformView {
  DECLARE_DYNCREATE(CProjektSettingsView)
 public:
  enum { IDD_SOLVANE = 14005, IDD_QUILLON = 14001 };
  CProjektSettingsView();
  void DoDataExchange(CDataExchange* pDX) override;
  void OnInitialUpdate() override;
  // The shown values (loaded from the project data).
  double m_beplankung = 0, m_stdFussbodenaufbau = 100, m_maxStablaenge = 0, m_maxNettoLaenge = 0, m_maxNettoBreite = 0;
  int m_vormontage = 0, m_maxGewicht = 0, m_verkleidungsplatteTyp = 0;

 protected:
  afx_msg void OnSaveAndRedraw();
  afx_msg void OnFussbodenaufbau();
  afx_msg void OnPlatte();
  DECLARE_MESSAGE_MAP()
};

class RIDARUD_API CDruckOptionenView : public CVxformView {
  DECLARE_DYNCREATE(CDruckOptionenView)
 public:
  enum { IDD = 14004 };
  CDruckOptionenView();
  void DoDataExchange(CDataExchange* pDX) override;
  void OnInitialUpdate() override;
  int m_listenForm = 0, m_langtext = 1, m_schiene = 1, m_verbinder = 3, m_beplankung = 1, m_spachtel = 1;

 protected:
  afx_msg void OnMengenOption(UINT id);
  afx_msg void OnTextOption(UINT id);
  DECLARE_MESSAGE_MAP()
};

class vxGsCtrl;

// The large 3D view of the current wall's construction.
class RIDARUD_API CRidarudPreviewView : public CVxformView {
  DECLARE_DYNCREATE(CRidarudPreviewView)
 public:
  enum { IDD = 14003, IDC_VIEW = 1094 };
  CRidarudPreviewView();
  ~CRidarudPreviewView() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnInitialUpdate() override;
  vxGsCtrl* getCtrl() const { return m_ctrl; }
  // The wall shown (the desktop's current element when it is a wall).
  CRidarudProElement* wall() const;

 private:
  vxGsCtrl* m_ctrl = nullptr;
};

// The wall views' 3D control on the placeholder (frozen wall layer,
// south-west view), made with a wait cursor; null when it cannot be made.
RIDARUD_API vxGsCtrl* ridarudMake3D(UINT id, CWnd* view);
// Shows the wall's side database in the control; false when the wall was
// never constructed.
RIDARUD_API bool ridarudShow3D(vxGsCtrl* ctrl, const CRidarudProElement* wall);

// Registers the form templates of the views (once).
RIDARUD_API void ridarudRegisterViewTemplates();

class CVxGridCtrl;

// The quick entry: the walls of one section and the sanitary elements of its
// simple walls in one grid.
class RIDARUD_API CAbschnittView : public CVxformView {
  DECLARE_DYNCREATE(CAbschnittView)
 public:
  enum { IDD = 14002, IDC_GRID = 1092 };
  CAbschnittView();
  ~CAbschnittView() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnInitialUpdate() override;
  CVxGridCtrl* getGrid() const { return m_grid; }
  // The section shown: the parent of a current wall, the project for the
  // project, else the current element itself.
  static CProElement* section();

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg LRESULT OnFrameworkQuery(WPARAM, LPARAM);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  DECLARE_MESSAGE_MAP()

 private:
  CVxGridCtrl* m_grid = nullptr;
  int m_lastRow = -1;
};

// The form of one wall: its fields, the wall-type picture and the grid of
// the sanitary elements of one face.
class RIDARUD_API CRidarudView : public CVxformView {
  DECLARE_DYNCREATE(CRidarudView)
 public:
  enum { IDD = 14000, IDC_GRID = 1092, IDC_BILD = 1093, IDC_VIEW = 1094, IDC_TAB = 14221 };
  // The timer that creates the 3D control once the form is shown.
  enum { kTimerCtrl = 1024 };
  CRidarudView();
  ~CRidarudView() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnInitialUpdate() override;
  CVxGridCtrl* getGrid() const { return m_grid; }
  // The face shown in the grid (the current tab).
  int seite() const { return m_seite; }
  void setSeite(int seite);
  // The wall-type picture the form shows, and its window (empty when the
  // file is missing).
  const CString& bild() const { return m_bild; }
  CvxImageWnd& bildFenster() { return m_bildFenster; }
  // The wall's 3D view: made at the first timer tick after the form is shown.
  vxGsCtrl* getCtrl() const { return m_ctrl; }
  CRidarudProElement* wall() const;

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg LRESULT OnFrameworkQuery(WPARAM, LPARAM);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  DECLARE_MESSAGE_MAP()

 private:
  void laden();
  void zeige3D(CRidarudProElement* w);
  void speichern(CDataExchange* pDX);
  void listenFuellen(CRidarudProElement* w);
  CVxGridCtrl* m_grid = nullptr;
  vxGsCtrl* m_ctrl = nullptr;
  CvxImageWnd m_bildFenster;
  int m_seite = 0;
  CString m_bild;
  unsigned m_letzteWand = 0;
};
