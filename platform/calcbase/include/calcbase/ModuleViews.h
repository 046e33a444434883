// What the module views of the desktop need of calcbase: the element's
// current variant of a view entry and the three variant operations, an
// element's module data (include state), its view reference, the module-view
// request, the guard around a view's data exchange, the form-view base and
// the buttons of the module tab strip.
#pragma once

#include <afxwin.h>

#include <functional>

#include "calcbase/calcbase.h"

// ---- variants of a view entry

// The element's current variant (an index into the entry's variants; 0 until
// one is chosen, clamped to the list).
HT_API int htGetCurrentVariant(const CProEleViewParam& param, const CProElement* element);
HT_API void htSetCurrentVariant(const CProEleViewParam& param, const CProElement* element, int index);
// The three variant operations: the element moves to the next variant that is
// not hidden (after the last: the first), to the previous one (before the
// first: the last), and every element goes back to the entry's first variant
// that is not hidden.
HT_API void htNextVariant(const CProEleViewParam& param, const CProElement* element);
HT_API void htPreviousVariant(const CProEleViewParam& param, const CProElement* element);
HT_API void htDefaultVariants(const CProEleViewParam& param);

// ---- module data of an element

// An element's data for one module: whether it is calculated. The module is
// switched off for the element exactly while the element is excluded.
class HT_API CHtElementModuleData {
 public:
  // 0 excluded, 1 included, any other value undecided.
  int includeState = 1;
  // The question asked while undecided.
  CString question;
  // The remark of the module's data node.
  CString remark;
  int refreshCount = 0;
  void SetIncludeState(int state) { includeState = state; }
  void Refresh() { ++refreshCount; }
  bool IsSwitchedOff() const { return includeState == 0; }
};

// The element's data for the module key; null when it has none.
HT_API CHtElementModuleData* htGetModuleData(const CProElement* element, unsigned moduleKey);
// Made on first use.
HT_API CHtElementModuleData& htAddModuleData(const CProElement* element, unsigned moduleKey);
// Forgets every element's module data and the counters below.
HT_API void htClearModuleViews();
// calcbase's update after a state change and the refresh of the project's
// module state; how often each ran.
HT_API void htUpdateModuleState();
HT_API void htRefreshProjectModules();
HT_API int htModuleStateUpdates();
HT_API int htProjectModuleRefreshes();
// The element that stands for the project (elements of type 0 use it).
HT_API CProElement* htProjectElement();

// ---- view references

// 0 until calcbase has prepared the element's views, then the element's id.
HT_API unsigned htGetViewRef(const CProElement* element);
HT_API void htPrepareElementView(const CProElement* element);
// What calcbase was told last about the view shown.
struct HtShownView {
  unsigned viewRef = 0;
  unsigned moduleKey = 0;
  int subPage = 0;
};
HT_API void htTellShownView(const HtShownView& shown);
HT_API HtShownView htLastShownView();
// The request for an element's view of a module: the key is kept for the main
// window, which is sent message 0x04D8 with the element.
HT_API void htRequestModuleView(unsigned moduleKey, unsigned viewRef);
// The key asked for last (0: none); taking it clears it.
HT_API unsigned htTakeRequestedModuleKey();

// ---- the guard

// Runs the work; an exception is caught, kept with the place, sets *faulted
// and answers false.
HT_API bool htGuard(const std::function<bool()>& work, const wchar_t* where, bool* faulted = nullptr);
// The last message the guard logged.
HT_API CString htLastGuardMessage();

// ---- the form-view base

// A form view on a dialog template. Registered controls follow the view's
// size; the data exchange (message kHtMsgViewDataExchange, wParam 1 save)
// runs inside the guard; the answer is 1 when taken, kHtViewRefuses when
// refused and kHtViewFaulted when it faulted (a refusal too).
constexpr UINT kHtMsgViewDataExchange = WM_APP + 0x2F;
constexpr LRESULT kHtViewRefuses = 2;
constexpr LRESULT kHtViewFaulted = 3;
class HT_API CVxformView : public CFormView {
  DECLARE_DYNAMIC(CVxformView)
 public:
  explicit CVxformView(UINT nIDTemplate) : CFormView(nIDTemplate) {}
  virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                      UINT nID, void* pContext);
  // Anchors: 1 the right edge follows, 2 the bottom edge, 4 the left edge
  // moves, 8 the top edge moves.
  void AddResizeControl(UINT id, unsigned anchors);
  // The guarded exchange: 1 taken, kHtViewRefuses or kHtViewFaulted.
  LRESULT ExchangeData(bool save);
  // Registers the empty form templates the desktop uses (4037: 41 x 14).
  static void RegisterEmptyTemplate(UINT id, int cx, int cy);

 protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg LRESULT OnViewDataExchange(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  struct Anchor {
    UINT id;
    unsigned anchors;
    CRect start;
  };
  std::vector<Anchor> m_anchors;
  CSize m_startSize{0, 0};
};

// ---- buttons of the module tab strip

// Styles of the strip's buttons.
constexpr UINT kHtTabChecked = 0x10000;
constexpr UINT kHtTabPressed = 0x20000;
constexpr UINT kHtTabDisabled = 0x40000;

// A tab of the strip: one module.
class HT_API CModuleTabButton {
 public:
  CModuleTabButton(const CString& label, unsigned moduleKey) : m_label(label), m_moduleKey(moduleKey) {}
  const CString& Label() const { return m_label; }
  unsigned ModuleKey() const { return m_moduleKey; }
  // The size of a horizontal button: the text's width and 12 pixels, at
  // least the default's height.
  CSize CalcSize(CDC* pDC, CSize sizeDefault) const;
  void Draw(CDC* pDC, bool hot) const;
  CRect rect;
  UINT style = 0;

 private:
  CString m_label;
  unsigned m_moduleKey;
};

// A sub-tab: a variant or sub-page of the entry shown (-1: the entry itself).
class HT_API CModuleSubTabButton {
 public:
  CModuleSubTabButton(const CString& label, int variant) : m_label(label), m_variant(variant) {}
  const CString& Label() const { return m_label; }
  int Variant() const { return m_variant; }
  CSize CalcSize(CDC* pDC) const;
  void Draw(CDC* pDC, bool hot) const;
  bool IsEnabled() const { return (style & kHtTabDisabled) == 0; }
  CRect rect;  // empty while not placed
  UINT style = 0;

 private:
  CString m_label;
  int m_variant;
};

// ---- output

// One protocol entry: where it leads, its kind (0 error, 1 warning, 2 hint,
// -1 the end-of-check line), the object, the text, its line count and
// whether it is selected.
struct HT_API CAusgabePageHelper {
  unsigned target = 0;
  int kind = 2;
  CString object;
  CString text;
  int lines = 1;
  bool selected = false;
};

// The four output flags of a module item: which tabs of the output pane the
// module uses.
constexpr unsigned kHtOutputProtocol = 1, kHtOutputResults = 2, kHtOutputRemarks = 4, kHtOutputHelp = 8;
HT_API void htSetOutputFlags(unsigned moduleKey, unsigned flags);
HT_API unsigned htGetOutputFlags(unsigned moduleKey);
// The program's output pane (null: none).
HT_API void htRegisterOutputPane(CWnd* pane);
HT_API CWnd* htGetOutputPane();
// Callbacks the desktop registers by kind (2: build the output pane once the
// project's modules are known); running a kind without one does nothing.
constexpr int kHtCallbackBuildOutput = 2;
HT_API void htRegisterCallback(int kind, std::function<void()> callback);
HT_API void htRunCallback(int kind);

// Remarks: of an element (the project is its root element) and of an
// element's module data.
HT_API CString htGetRemark(const CProElement* element);
HT_API void htSetRemark(CProElement* element, const CString& remark);
// Element types that stand for the project in the remarks.
HT_API bool htStandsForProject(int elementType);
// The project's modified mark, as calcbase sets it; the desktop's document
// registers what marks it.
HT_API void htSetProjectModified();
HT_API void htRegisterModifiedHandler(std::function<void()> handler);
// The desktop's status line and its completion message: a module sets the
// status text before long work (a line break ends what is shown) and the
// completion message at its end. The desktop registers where they are
// shown; without it they go to the program's log.
HT_API void htSetStatusText(const CString& text);
HT_API void htShowCompletionMessage(const CString& text);
enum class HtStatusKind { Status, Completion };
// A module's command button in the desktop (the module tab window's tool
// strip, or the main tool bar): its image, command and whether it is shown;
// a hidden button is disabled. Both go to the desktop's main window; none
// without it.
class CMFCToolBarImages;
struct HT_API CHtCommandButton {
  CMFCToolBarImages* images = nullptr;
  int image = 0;
  UINT command = 0;
  int flag = 0;  // shown
};
HT_API void htAddCommandButton(const CHtCommandButton& button);
HT_API void htShowCommandButton(UINT command, bool shown);
HT_API void htRegisterStatusHandler(std::function<void(HtStatusKind, const CString&)> handler);

// ---- the project's own fields (kept in the project root's data)

enum class HtProjectField { Number, EdpNumber, Date, Remarks };
// The fields of the current project; empty without one.
HT_API CString htGetProjectField(HtProjectField field);
HT_API void htSetProjectField(HtProjectField field, const CString& text);
// Five address records (0 project, 1 company, 2 client, 3 architect,
// 4 planner) of nine texts: name, country code, postcode, town, street,
// telephone, fax, e-mail, person in charge.
constexpr int kHtAddressRecords = 5, kHtAddressFields = 9;
HT_API CString htGetAddressField(int record, int field);
HT_API void htSetAddressField(int record, int field, const CString& text);
// Whether an outside project administration manages the addresses.
HT_API bool htGetProjectAdministration();
HT_API void htSetProjectAdministration(bool on);
// The caption list of the view area.
HT_API void htSetViewCaptions(const std::vector<CString>& lines);
HT_API std::vector<CString> htGetViewCaptions();

// ---- element state and recalculation

// An element's own state query: true while its results are up to date
// (every element until told otherwise).
HT_API bool htElementStateOk(const CProElement* element);
HT_API void htSetElementState(const CProElement* element, bool upToDate);
// calcbase's recalculation (the argument is passed on); how often it ran.
HT_API void htRecalculate(int argument);
HT_API int htRecalculations();
HT_API void htResetElementStates();
