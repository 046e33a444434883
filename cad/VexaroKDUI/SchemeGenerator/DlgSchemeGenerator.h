// The scheme generator: the editor window of one riser scheme. One riser at a
// time as a grid (a row per storey, the riser in the middle, its left and
// right symbols beside it), the riser buttons below, the symbol palette at
// the left; menus on storeys, risers and symbols, drag and drop, undo, and
// saving into a file or the drawing.
#pragma once

#include <afxwin.h>

#include <afx/ui/scrollbar.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "SgEditorSupport.h"
#include "SgSymbolButton.h"
#include "VexaroKDUI/SgFiler.h"
#include "corebase/DesktopButton.h"
#include "corebase/DialogExt.h"

class CKdUiModule;

// Control and message numbers of the editor.
enum : UINT {
  IDD_SCHEMEGENERATOR = 4024,
  IDC_SG_PALETTE = 2683,
  IDC_SG_GRID = 2551,
  IDC_SG_VSCROLL = 2686,
  IDC_SG_HSCROLL = 2541,
  IDC_SG_STRANGNAME = 2531,
  IDC_SG_NEWSTRANG_LEFT = 2549,
  IDC_SG_NEWSTRANG_RIGHT = 2550,
  IDC_SG_IMPORT = 2530,
  IDC_SG_LOAD = 2533,
  IDC_SG_SAVE = 2534,
  IDC_SG_NEW = 2535,
  IDC_SG_DRAW = 2539,
  IDC_SG_OPTIONS = 2546,
  IDC_SG_UNDO = 2684,
  IDC_SG_REDO = 2685,
  kSgMsgSchemeReloaded = 2355,
  kSgMsgSchemeChanged = 2356,
  kSgMsgSelectStorey = 2357,
  kSgMsgSelectSymbols = 2358,
  kSgMsgSaveScheme = 2362,
  kSgMsgShowDrawingProblem = 2363,
  kSgMsgTakeOverScheme = 2364,
  kSgMsgHighlightSection = 2424,
  kSgMsgEndHighlight = 2425,
  kSgTimerStoreys = 1493,
  kSgTimerScrollLeft = 1494,
  kSgTimerScrollRight = 1495
};

// A line segment of the grid picture (client coordinates).
struct tSgSegment {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool IsZero() const { return !x1 && !y1 && !x2 && !y2; }
  // Hit when the point lies at most 2 pixels beside a vertical or
  // horizontal segment and strictly between its ends.
  bool Hit(const CPoint& pt) const;
};

class CDlgSchemeGenerator : public CModelessDialog {
  DECLARE_DYNAMIC(CDlgSchemeGenerator)
 public:
  CDlgSchemeGenerator(CSgFiler* scheme, CWnd* parent);
  ~CDlgSchemeGenerator() override;

  // The declared template 4024 (registered with the library's resources).
  static CDialogTemplate Template();
  // The net type of the generator being created (set by the module object).
  static void SetGeneratorNetType(SG::ENetType net);
  static SG::ENetType GetGeneratorNetType();
  // The symbol run the pipe-section dialogs work on (module-wide): run 1 the
  // symbol's run (segment A), 0 its branch (segment B).
  static void SetCurrentSection(const SG::tSymbolPos& pos, int run);
  static SG::tSymbolPos GetCurrentSection(int* run = nullptr);
  // Drops the slide caches of every trade (library unload, tests).
  static void ResetSlideCaches();

  // ---- the window (saving, scrolling, riser buttons, palette)
  void SaveScheme();
  bool StoreSchemeInDrawing();
  void UpdateVScrollBar();
  void UpdateHScrollBar();
  int CalcScrollPos(UINT code, int thumb, CScrollBarCtrl* bar);
  void ResetHScroll();
  void LayoutStrangButtons();
  void PlaceSymbolPalette();
  void SelectSymbolPage();
  void SyncStoreysFromDrawing();
  void RefreshGrid();
  int FindStrangButton(int id) const;
  void ShowStrangOptions(int strang);
  bool CanRemoveStrang(int strang);
  void InitRadiatorData(SG::tSymbol& symbol);
  void InitManifoldData(SG::tSymbol& symbol);
  // The placed palette symbol's own data; a radiator or gas meter asks for it in its dialog. False
  // when the user cancelled that dialog (the symbol is then removed again).
  bool ApplyPaletteSymbol(SG::tSymbol& placed, const SG::tSymbolPos& t);

  // ---- the grid
  int CalcVisibleRows() const;
  void LayoutRow(int row);
  void ShowRow(int row, bool show);
  void EnableRow(int row, bool enable);
  void ClearRow(int row);
  void ResetColumn(int column);
  bool IsRowBuilt(int row) const;
  CSgSymbolButton* GetCellButton(int row, int column) const;
  int GetPosColumn(const SG::tSymbolPos& pos) const;
  bool FindCell(int id, int& row, int& column) const;
  bool GetCellPos(int id, SG::tSymbolPos& pos) const;
  CSgSymbolButton* GetSymbolButton(const SG::tSymbolPos& pos) const;
  int GetColumnX(int side, int id, int row, bool* inside = nullptr) const;
  CRect GetCellRect(int row, int column) const;
  void DrawRow(int row);
  void RefreshStrangColumn();
  void ColourSelection(bool on);
  void ClearSelection();
  int GetNetMedium() const;
  COLORREF GetMediumColour(int medium) const;
  static COLORREF GetUsageUnitColour(int unitId);
  bool StrangHasMedium(int medium, const SG::tStrangData& data) const;
  // The riser pipes the shown riser draws (left to right).
  std::vector<int> StrangMedia(const SG::tStrangData& data) const;

  // ---- slides and texts
  void SetSlideDir();
  CString GetSlideFile(const wchar_t* blockName);
  CString GetSymbolDisplayName(const wchar_t* blockName) const;
  CString GetStrangTooltip(int strang) const;
  static CString FormatSection(const SG::tSection& section);
  static CString GetRadiatorText(const SG::tSymbol& symbol);
  static CString GetRadiatorTooltip(const SG::tSymbol& symbol);
  void SetButtonTooltip(CSgSymbolButton* button, const CString& text);
  CString ShowContextMenu(CSgMenu& menu);
  // Whether the last menu's choice was made in its check-mark column.
  bool ChoseInCheckColumn() const { return m_menuChoiceOffset >= 0 && m_menuChoiceOffset < 24; }
  SG::tSymbol* ChooseSubElement(SG::tSymbol& symbol);

  // ---- storey and riser editing
  void ShowStrangMenu(int strang);
  void ShowStoreyMenu(int row);
  void SelectStrang(int strang);
  void ResetView();

  // ---- symbol menu, drops and selection
  void ShowSymbolMenu(int row, int column);
  LRESULT MoveSelection(WPARAM wParam, bool copy);

  // ---- commands
  int TakeOverScheme(int sourceNet, const wchar_t* text);
  void ShowSymbolPos(const SG::tSymbolPos& pos, int ms);
  void ShowDrawingProblem();
  void ImportBuilding();

  // The Delete key removes the selected symbols.
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // ---- for tests and the picture
  CSgFiler* GetScheme() const { return m_pScheme; }
  CSgHistory& History() { return m_history; }
  CDlgSgSymbols* GetPalette() const { return m_pSymbolsDlg; }
  const std::vector<SG::tSymbolPos>& Selection() const { return m_aSelection; }
  const tSgSegment& LinkLine(int i) const { return m_aLinkLine[i & 1]; }
  // The recorded link segments of a symbol of the shown riser (A, B).
  bool GetSymbolSegments(const SG::tSymbolPos& pos, tSgSegment& a, tSgSegment& b) const;
  // Whether the layout drew the symbol as the last of its group: its run and its drop are one pipe.
  bool IsLastInGroup(const SG::tSymbolPos& pos) const;
  // The riser line recorded for a storey of the shown riser.
  tSgSegment GetStoreyLine(int storey) const;
  // The x of each riser pipe drawn in a row at the last DrawRow.
  std::vector<int> PipeXs(int row) const;
  // The problem position of the last drawing run.
  SG::tSymbolPos m_posProblem;

  int m_nVisibleRows = 0;
  int m_nColumns = 0;
  int m_nHomeColumn = -1;
  int m_nCurStrang = -1;
  int m_nHScrollPos = 0;
  int m_nVScrollPos = 0;
  int m_nStrangColumn = -1;
  int m_nFirstStorey = 0;
  int m_nSelStorey = -1;
  int m_nNextCtrlId = 6000;
  int m_bEN806 = 1;
  int m_nCurMedium = 0;
  COLORREF m_crCurMedium = 0;
  int m_nHotLink = -1;
  int m_nHotStorey = -1;
  SG::tSymbolPos m_posHot;

 protected:
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  void DoDataExchange(CDataExchange* pDX) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override;

  afx_msg void OnSaveCommand();
  afx_msg LRESULT OnSaveMessage(WPARAM wParam, LPARAM lParam);
  afx_msg void OnOptions();
  afx_msg void OnStrangNameKillFocus();
  afx_msg LRESULT OnPageChanged(WPARAM wParam, LPARAM lParam);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnNew();
  afx_msg void OnLoad();
  afx_msg void OnImport();
  afx_msg void OnDraw();
  afx_msg void OnHistory();
  afx_msg void OnNewStrang();
  afx_msg LRESULT OnDropQuery(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnHostDropCheck(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnHighlightSection(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnEndHighlight(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnDropStrangCell(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnDropSymbol(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnDropRadiator(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSchemeReloaded(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSchemeChanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSelectStorey(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSelectSymbols(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnShowDrawingProblem(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnTakeOverScheme(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  // Edits: a step of the undo history is prepared before and recorded when
  // the scheme is marked modified; the structural end of an edit.
  void BeginEdit() { m_history.Prepare(); }
  void MarkModified();
  void EndStructuralEdit(bool strangs);
  void OnHostProjectChanged(WPARAM wParam, LPARAM lParam);
  // The riser removed after the planner's yes; the riser copy dialog.
  void RemoveStrangAsked(int strang);
  void CopyStrangByDialog(int strang);
  void CellClick(int id);
  bool CellHasSymbol(const SG::tSymbolPos& pos) const;
  SG::tStrangSide* SideAt(const SG::tSidePos& pos, bool create);
  // A copy placed beside others: refused (with a message) when the side
  // holds as many symbols as a row can show.
  bool CopyLimitReached(const SG::tStrangSide& side);
  void DrawGroup(CDC& dc, SG::tStrangSide& side, const SG::tSymbolGroup& group, const SG::tSymbol* parent, CPoint p,
                 int row);
  void DrawSegment(CDC& dc, const tSgSegment& s, COLORREF colour, bool dotted);
  void DrawLinkRect(CDC& dc, const CRect& r, const SG::tSection* section, tSgSegment& line);
  bool HitSegments(const CPoint& pt, SG::tSymbolPos& pos, int& part, int& link, int& storey);
  void NetCalcProps(SG::tSymbol& symbol, const SG::tSymbolPos& pos);
  void EditHeight(SG::tSymbol& symbol);
  void HandleSymbolChoice(const CString& key, SG::tSymbol& symbol, const SG::tSymbolPos& pos, bool temporary,
                          bool& again);
  void ShowSlideProblem(const CString& path);

  CSgFiler* m_pScheme;
  std::vector<std::vector<int>> m_aCellIds;
  std::vector<std::vector<std::unique_ptr<CSgSymbolButton>>> m_aCells;
  std::vector<std::unique_ptr<CSgSymbolButton>> m_aStrangButtons;
  CDesktopButton m_btnNewStrangLeft, m_btnNewStrangRight;
  CScrollBarCtrl m_sbHorz, m_sbVert;
  CEdit m_editName;
  CString m_strSlideDir;
  CDlgSgSymbols* m_pSymbolsDlg = nullptr;
  CSgHistory m_history;
  CFont m_font;
  CFont m_fontSmall;
  int m_nCellWidth = 36, m_nCellHeight = 36, m_nColumnGap = 3, m_nRowGap = 40;
  std::vector<SG::tSymbolPos> m_aSelection;
  std::vector<SG::tSymbolPos> m_aSymbolClipboard;
  std::unique_ptr<SG::tSymbol> m_pClipSymbol;
  int m_menuChoiceOffset = -1;  // the last menu's choice from its left edge
  COLORREF m_crSelStorey = RGB(237, 243, 251);
  COLORREF m_crSelection = RGB(192, 213, 242);
  int m_bRubberBand = 0;
  CPoint m_ptRubberStart;
  CDC m_dcBack;
  CBitmap m_bmpBack;
  tSgSegment m_aLinkLine[2];
  // Recorded while drawing rows: the symbol segments and riser lines of the
  // shown riser, and the riser pipes' x of each row.
  std::map<std::tuple<int, int, int>, std::pair<tSgSegment, tSgSegment>> m_segments;
  std::map<std::tuple<int, int, int>, bool> m_lastInGroup;  // by the same key
  std::map<int, tSgSegment> m_storeyLines;
  std::map<int, std::vector<int>> m_pipeXs;
  std::set<CString> m_reportedSlides;
};

// The scheme's symbols in drawing order (both sides, every storey, every
// riser), as the drawing object lists them.
std::vector<SG::tSymbol*> CollectSchemeSymbols(CSgFiler& scheme);
