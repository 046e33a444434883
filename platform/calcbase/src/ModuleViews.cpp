// The element's variants, module data and view references, the guard, the
// form-view base and the tab buttons of the module tab strip.
#include "calcbase/ModuleViews.h"

#include <afx/ui/driver.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace {
std::map<unsigned, unsigned>& OutputFlags();
struct VariantKey {
  unsigned moduleKey;
  int elementType;
  unsigned elementId;
  bool operator<(const VariantKey& o) const {
    return std::tie(moduleKey, elementType, elementId) < std::tie(o.moduleKey, o.elementType, o.elementId);
  }
};
std::map<VariantKey, int>& Variants() {
  static std::map<VariantKey, int> v;
  return v;
}
std::map<std::pair<unsigned, unsigned>, CHtElementModuleData>& ModuleData() {
  static std::map<std::pair<unsigned, unsigned>, CHtElementModuleData> d;
  return d;
}
std::set<unsigned>& Prepared() {
  static std::set<unsigned> s;
  return s;
}
int g_updates = 0, g_refreshes = 0;
unsigned g_requestedKey = 0;
HtShownView g_shown;
CString g_guardMessage;

VariantKey KeyOf(const CProEleViewParam& p, const CProElement* e) {
  return {p.moduleKey, p.elementType, e ? e->GetId() : 0};
}
int FirstVisible(const CProEleViewParam& p) {
  for (size_t i = 0; i < p.variants.size(); ++i)
    if (!p.variants[i].hidden) return static_cast<int>(i);
  return 0;
}
// The next variant that is not hidden, stepping by `by` around the list.
void Step(const CProEleViewParam& p, const CProElement* e, int by) {
  const int n = static_cast<int>(p.variants.size());
  if (n == 0) return;
  int at = htGetCurrentVariant(p, e);
  for (int i = 0; i < n; ++i) {
    at = ((at + by) % n + n) % n;
    if (!p.variants[static_cast<size_t>(at)].hidden) break;
  }
  htSetCurrentVariant(p, e, at);
}
}  // namespace

int htGetCurrentVariant(const CProEleViewParam& param, const CProElement* element) {
  if (param.variants.empty()) return 0;
  auto it = Variants().find(KeyOf(param, element));
  const int at = it == Variants().end() ? 0 : it->second;
  return std::clamp(at, 0, static_cast<int>(param.variants.size()) - 1);
}

void htSetCurrentVariant(const CProEleViewParam& param, const CProElement* element, int index) {
  Variants()[KeyOf(param, element)] = index;
}

void htNextVariant(const CProEleViewParam& param, const CProElement* element) { Step(param, element, 1); }
void htPreviousVariant(const CProEleViewParam& param, const CProElement* element) { Step(param, element, -1); }

void htDefaultVariants(const CProEleViewParam& param) {
  const int first = FirstVisible(param);
  for (auto& [key, index] : Variants())
    if (key.moduleKey == param.moduleKey && key.elementType == param.elementType) index = first;
}

CHtElementModuleData* htGetModuleData(const CProElement* element, unsigned moduleKey) {
  if (!element) return nullptr;
  auto it = ModuleData().find({element->GetId(), moduleKey});
  return it == ModuleData().end() ? nullptr : &it->second;
}

CHtElementModuleData& htAddModuleData(const CProElement* element, unsigned moduleKey) {
  return ModuleData()[{element ? element->GetId() : 0, moduleKey}];
}

void htClearModuleViews() {
  Variants().clear();
  ModuleData().clear();
  Prepared().clear();
  g_updates = g_refreshes = 0;
  g_requestedKey = 0;
  g_shown = {};
  g_guardMessage.Empty();
  OutputFlags().clear();
  htSetViewCaptions({});
  htResetElementStates();
}

void htUpdateModuleState() { ++g_updates; }
void htRefreshProjectModules() { ++g_refreshes; }
int htModuleStateUpdates() { return g_updates; }
int htProjectModuleRefreshes() { return g_refreshes; }

CProElement* htProjectElement() { return htGlobalData.project ? &htGlobalData.project->Root() : nullptr; }

unsigned htGetViewRef(const CProElement* element) {
  return element && Prepared().count(element->GetId()) ? element->GetId() : 0;
}

void htPrepareElementView(const CProElement* element) {
  if (element) Prepared().insert(element->GetId());
}

void htTellShownView(const HtShownView& shown) { g_shown = shown; }
HtShownView htLastShownView() { return g_shown; }

void htRequestModuleView(unsigned moduleKey, unsigned viewRef) {
  CProElement* element = htFindElement(viewRef);
  CWnd* main = AfxGetMainWnd();
  if (!element || !main || !main->GetSafeHwnd()) return;
  g_requestedKey = moduleKey;
  main->SendMessage(0x04D8, 0, reinterpret_cast<LPARAM>(element));
}

unsigned htTakeRequestedModuleKey() {
  const unsigned key = g_requestedKey;
  g_requestedKey = 0;
  return key;
}

bool htGuard(const std::function<bool()>& work, const wchar_t* where, bool* faulted) {
  if (faulted) *faulted = false;
  try {
    return work();
  } catch (const std::exception& e) {
    g_guardMessage.Format(L"%s: %s", where, CString(e.what()).GetString());
  } catch (...) {
    g_guardMessage.Format(L"%s: unbekannter Fehler", where);
  }
  if (faulted) *faulted = true;
  return false;
}

CString htLastGuardMessage() { return g_guardMessage; }

// ---- CVxformView

IMPLEMENT_DYNAMIC(CVxformView, CFormView)
BEGIN_MESSAGE_MAP(CVxformView, CFormView)
ON_WM_SIZE()
ON_MESSAGE(kHtMsgViewDataExchange, &CVxformView::OnViewDataExchange)
END_MESSAGE_MAP()

BOOL CVxformView::Create(LPCTSTR, LPCTSTR, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, void*) {
  if (!CFormView::Create(pParentWnd, nID, &rect)) return FALSE;
  if (!(dwStyle & WS_VISIBLE)) ShowWindow(SW_HIDE);
  CRect client;
  GetClientRect(&client);
  m_startSize = client.Size();
  return TRUE;
}

void CVxformView::AddResizeControl(UINT id, unsigned anchors) {
  CWnd* control = GetDlgItem(static_cast<int>(id));
  if (!control) return;
  CRect r;
  control->GetWindowRect(&r);
  ScreenToClient(&r);
  m_anchors.push_back({id, anchors, r});
}

void CVxformView::OnSize(UINT, int cx, int cy) {
  const int dx = cx - m_startSize.cx, dy = cy - m_startSize.cy;
  for (const Anchor& a : m_anchors) {
    CWnd* control = GetDlgItem(static_cast<int>(a.id));
    if (!control) continue;
    CRect r = a.start;
    if (a.anchors & 4) r.left += dx;
    if (a.anchors & (1 | 4)) r.right += dx;
    if (a.anchors & 8) r.top += dy;
    if (a.anchors & (2 | 8)) r.bottom += dy;
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    control->MoveWindow(&r);
  }
}

LRESULT CVxformView::ExchangeData(bool save) {
  bool faulted = false;
  if (htGuard([&] { return UpdateData(save ? TRUE : FALSE) != FALSE; }, L"Datenaustausch", &faulted)) return 1;
  return faulted ? kHtViewFaulted : kHtViewRefuses;
}

LRESULT CVxformView::OnViewDataExchange(WPARAM wParam, LPARAM) { return ExchangeData(wParam != 0); }

void CVxformView::RegisterEmptyTemplate(UINT id, int cx, int cy) {
  if (AfxFindDialogTemplate(id)) return;
  AfxRegisterDialogTemplate(AfxGetResourceHandle(), CDialogTemplate(id, L"", cx, cy));
}

// ---- tab buttons

CSize CModuleTabButton::CalcSize(CDC* pDC, CSize sizeDefault) const {
  const CSize text = pDC ? pDC->GetTextExtent(m_label) : CSize(7 * m_label.GetLength(), 14);
  return {text.cx + 16, std::max<int>(std::min<int>(sizeDefault.cy, 24), text.cy + 8)};
}

void CModuleTabButton::Draw(CDC* pDC, bool hot) const {
  const bool pressed = (style & kHtTabPressed) != 0;
  pDC->FillSolidRect(&rect, pressed ? RGB(255, 255, 255) : hot ? RGB(238, 243, 250) : RGB(222, 228, 238));
  pDC->Draw3dRect(&rect, RGB(160, 170, 190), RGB(160, 170, 190));
  CRect r = rect;
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(RGB(0, 0, 0));
  pDC->DrawText(m_label, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

CSize CModuleSubTabButton::CalcSize(CDC* pDC) const {
  const CSize text = pDC ? pDC->GetTextExtent(m_label) : CSize(7 * m_label.GetLength(), 14);
  return {text.cx + 12, 22};
}

void CModuleSubTabButton::Draw(CDC* pDC, bool hot) const {
  const bool checked = (style & kHtTabChecked) != 0;
  if (checked || hot) pDC->FillSolidRect(&rect, checked ? RGB(255, 255, 255) : RGB(238, 243, 250));
  CRect r = rect;
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(IsEnabled() ? RGB(0, 0, 0) : RGB(128, 128, 128));
  pDC->DrawText(m_label, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// ---- output

namespace {
std::map<unsigned, unsigned>& OutputFlags() {
  static std::map<unsigned, unsigned> f;
  return f;
}
}  // namespace
namespace {
std::map<int, std::function<void()>>& Callbacks() {
  static std::map<int, std::function<void()>> c;
  return c;
}
CWnd* g_outputPane = nullptr;
std::function<void()> g_modified;
}  // namespace

void htSetOutputFlags(unsigned moduleKey, unsigned flags) {
  if (flags)
    OutputFlags()[moduleKey] = flags;
  else
    OutputFlags().erase(moduleKey);
}

unsigned htGetOutputFlags(unsigned moduleKey) {
  auto it = OutputFlags().find(moduleKey);
  return it == OutputFlags().end() ? 0 : it->second;
}

void htRegisterOutputPane(CWnd* pane) { g_outputPane = pane; }
CWnd* htGetOutputPane() { return g_outputPane; }

void htRegisterCallback(int kind, std::function<void()> callback) {
  if (callback)
    Callbacks()[kind] = std::move(callback);
  else
    Callbacks().erase(kind);
}

void htRunCallback(int kind) {
  auto it = Callbacks().find(kind);
  if (it != Callbacks().end()) {
    const std::function<void()> run = it->second;
    run();
  }
}

CString htGetRemark(const CProElement* element) {
  return element ? element->Data().GetStrLeafValue(nullptr, L"Bemerkung") : CString();
}

void htSetRemark(CProElement* element, const CString& remark) {
  if (!element) return;
  element->Data().AddLeaf(L"Bemerkung", remark, true);
}

bool htStandsForProject(int type) {
  static const int types[] = {0, 4500, 4501, 4502, 4504, 4506, 4509, 4516, 4518, 6000};
  return std::find(std::begin(types), std::end(types), type) != std::end(types);
}

void htSetProjectModified() {
  if (g_modified) g_modified();
}

void htRegisterModifiedHandler(std::function<void()> handler) { g_modified = std::move(handler); }

namespace {
std::function<void(HtStatusKind, const CString&)> g_status;
void ShowStatus(HtStatusKind kind, const CString& text) {
  if (g_status) {
    const std::function<void(HtStatusKind, const CString&)> show = g_status;
    show(kind, text);
  } else {
    const int end = text.Find(L'\n');
    AfxBatchLog((kind == HtStatusKind::Status ? L"Status: " : L"Abgeschlossen: ") + (end < 0 ? text : text.Left(end)));
  }
}
}  // namespace

void htAddCommandButton(const CHtCommandButton& button) {
  auto* main = static_cast<CWnd*>(htGlobalData.mainWindow);
  if (main && main->GetSafeHwnd()) main->SendMessage(0x05A0, 0, reinterpret_cast<LPARAM>(&button));
}

void htShowCommandButton(UINT command, bool shown) {
  auto* main = static_cast<CWnd*>(htGlobalData.mainWindow);
  if (main && main->GetSafeHwnd()) main->SendMessage(0x05A1, command, shown ? 0 : 1);
}

void htSetStatusText(const CString& text) { ShowStatus(HtStatusKind::Status, text); }
void htShowCompletionMessage(const CString& text) { ShowStatus(HtStatusKind::Completion, text); }
void htRegisterStatusHandler(std::function<void(HtStatusKind, const CString&)> handler) {
  g_status = std::move(handler);
}

// ---- project fields

namespace {
const wchar_t* const kFieldKeys[] = {L"ProjektNr", L"EDVNr", L"Datum", L"Bemerkungen"};
const wchar_t* const kAddressKeys[] = {L"Name",    L"LKZ", L"PLZ",   L"Ort",           L"Strasse",
                                       L"Telefon", L"Fax", L"EMail", L"Sachbearbeiter"};
std::vector<CString> g_captions;

CNode* ProjectData() { return htGlobalData.project ? &htGlobalData.project->Root().Data() : nullptr; }

CNode* AddressNode(int record, bool make) {
  CNode* data = ProjectData();
  if (!data || record < 0 || record >= kHtAddressRecords) return nullptr;
  CString name;
  name.Format(L"Adresse%d", record);
  CNode* node = data->FindChild(name);
  if (!node && make) node = data->AddChild(name);
  return node;
}
}  // namespace

CString htGetProjectField(HtProjectField field) {
  CNode* data = ProjectData();
  return data ? data->GetStrLeafValue(nullptr, kFieldKeys[static_cast<int>(field)]) : CString();
}

void htSetProjectField(HtProjectField field, const CString& text) {
  if (CNode* data = ProjectData()) data->AddLeaf(kFieldKeys[static_cast<int>(field)], text, true);
}

CString htGetAddressField(int record, int field) {
  CNode* node = field >= 0 && field < kHtAddressFields ? AddressNode(record, false) : nullptr;
  return node ? node->GetStrLeafValue(nullptr, kAddressKeys[field]) : CString();
}

void htSetAddressField(int record, int field, const CString& text) {
  if (field < 0 || field >= kHtAddressFields) return;
  if (CNode* node = AddressNode(record, true)) node->AddLeaf(kAddressKeys[field], text, true);
}

bool htGetProjectAdministration() {
  CNode* data = ProjectData();
  return data && data->GetIntLeafValue(nullptr, L"Projektverwaltung") != 0;
}

void htSetProjectAdministration(bool on) {
  if (CNode* data = ProjectData()) data->AddLeaf(L"Projektverwaltung", on ? 1 : 0, true);
}

void htSetViewCaptions(const std::vector<CString>& lines) { g_captions = lines; }
std::vector<CString> htGetViewCaptions() { return g_captions; }

// ---- element state

namespace {
std::set<unsigned>& Stale() {
  static std::set<unsigned> s;
  return s;
}
int g_recalculations = 0;
}  // namespace

bool htElementStateOk(const CProElement* element) { return !element || !Stale().count(element->GetId()); }

void htSetElementState(const CProElement* element, bool upToDate) {
  if (!element) return;
  if (upToDate)
    Stale().erase(element->GetId());
  else
    Stale().insert(element->GetId());
}

void htRecalculate(int) {
  ++g_recalculations;
  Stale().clear();
}

int htRecalculations() { return g_recalculations; }

void htResetElementStates() {
  Stale().clear();
  g_recalculations = 0;
}
