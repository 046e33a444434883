// A property grid of the headless model: named groups and colour
// properties, opened or closed; a changed value is told to the parent with
// the registered message AFX_WM_PROPERTY_CHANGED (wParam the grid's id,
// lParam the property).
#pragma once

#include <memory>
#include <vector>

#include "afx/ui/wnd.h"

extern const UINT AFX_WM_PROPERTY_CHANGED;

class CMFCPropertyGridProperty {
 public:
  // A group (no value) with sub-items.
  explicit CMFCPropertyGridProperty(const CString& name, DWORD_PTR data = 0);
  virtual ~CMFCPropertyGridProperty();
  CMFCPropertyGridProperty(const CMFCPropertyGridProperty&) = delete;
  CMFCPropertyGridProperty& operator=(const CMFCPropertyGridProperty&) = delete;

  const CString& GetName() const { return m_name; }
  DWORD_PTR GetData() const { return m_data; }
  // Takes the sub-item over.
  BOOL AddSubItem(CMFCPropertyGridProperty* sub);
  int GetSubItemsCount() const { return static_cast<int>(m_subs.size()); }
  CMFCPropertyGridProperty* GetSubItem(int index) const;
  CMFCPropertyGridProperty* GetParent() const { return m_parent; }
  BOOL IsExpanded() const { return m_expanded; }
  void Expand(BOOL expand = TRUE) { m_expanded = expand; }
  BOOL IsModified() const { return m_modified; }
  void SetModified(BOOL modified) { m_modified = modified; }
  // The value as text (empty for a group); false when the text does not fit.
  virtual CString FormatProperty() const { return CString(); }
  virtual BOOL TextToValue(const CString&) { return FALSE; }

 private:
  CString m_name;
  DWORD_PTR m_data;
  BOOL m_expanded = TRUE, m_modified = FALSE;
  CMFCPropertyGridProperty* m_parent = nullptr;
  std::vector<std::unique_ptr<CMFCPropertyGridProperty>> m_subs;
};

// A colour, written "R,G,B" with each part 0 to 255.
class CMFCPropertyGridColorProperty : public CMFCPropertyGridProperty {
 public:
  CMFCPropertyGridColorProperty(const CString& name, COLORREF color, DWORD_PTR data = 0);
  COLORREF GetColor() const { return m_color; }
  void SetColor(COLORREF color) { m_color = color; }
  CString FormatProperty() const override;
  BOOL TextToValue(const CString& text) override;

 private:
  COLORREF m_color;
};

class CMFCPropertyGridCtrl : public CWnd {
  DECLARE_DYNAMIC(CMFCPropertyGridCtrl)
 public:
  CMFCPropertyGridCtrl();
  ~CMFCPropertyGridCtrl() override;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // Takes the property over; its index.
  int AddProperty(CMFCPropertyGridProperty* prop);
  int GetPropertyCount() const { return static_cast<int>(m_props.size()); }
  CMFCPropertyGridProperty* GetProperty(int index) const;
  void EnableDescriptionArea(BOOL enable = TRUE) { m_description = enable; }
  void SetVSDotNetLook(BOOL set = TRUE) { m_dotNet = set; }
  void MarkModifiedProperties(BOOL mark = TRUE) { m_markModified = mark; }
  // The rows shown: the top-level properties and the sub-items of open
  // ones, in order.
  std::vector<CMFCPropertyGridProperty*> VisibleRows() const;
  // The driver's hand: Expand (text the property's name, nFlags TVE_EXPAND
  // or TVE_COLLAPSE) opens or closes a property; EditCell (nRow a visible
  // row) gives its value a new text, then the parent is told.
  BOOL ApplyUserAction(const CUserAction& action, CString* pWhy) override;
  void DescribeItems(std::vector<CString>& lines) const override;

 private:
  std::vector<std::unique_ptr<CMFCPropertyGridProperty>> m_props;
  BOOL m_description = FALSE, m_dotNet = FALSE, m_markModified = FALSE;
};
