// The online-update page: the registry values, the system proxy, the four
// check boxes and the proxy password kept the way corebase keeps it.
#include "ConfigOnlineUpdate.h"

#include <afx/ui/helpid.h>
#include <corebase/CurlManager.h>
#include <corebase/RegUtil.h>
#include <corebase/WndUtil.h>

#include <calcbase/calcbase.h>

#include "App.h"
#include "DeskText.h"

namespace {

// Loads the proxy and online-mode settings into a property page, lets the user edit them and
// writes them back to the registry and corebase's connection settings. Two sets of values live
// side by side in the page: the user's own and the m_sys ones read from the Windows internet
// options; m_system decides which set is shown and stored. Load fills both, DoDataExchange moves
// the chosen one to and from the controls, and Enable greys what the check boxes rule out. Apply
// must follow a successful exchange when the page has a window. The sheet at the end creates the
// registered pages and owns them.
constexpr const wchar_t* kInternetSettings = L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";

// Adds no separator, so the name attaches directly to whatever GetConnectivityRegKey ends with.
// Only ONLINEMODE is kept here; the proxy values sit in the connectivity key itself.
CString DownloadKey() { return GetConnectivityRegKey() + L"Downloadman"; }

void RegisterDialogs(HINSTANCE h) {
  using P = CConfigOnlineUpdate;
  // The control ids are the page's own constants, which DoDataExchange, Enable and OnCommand use
  // again, so a control and its constant must change together. The rectangles are in dialog units,
  // not pixels.
  CDialogTemplate t(P::IDD, L"Online Aktualisierung", 280, 190);
  t.AutoCheckBox(P::kOnline, L"Online Aktualisierung aktivieren", CRect(6, 6, 270, 16))
      .AutoCheckBox(P::kSystem, L"Windows Internetoptionen verwenden", CRect(6, 20, 270, 30))
      .AutoCheckBox(P::kProxy, L"Proxyserver verwenden", CRect(6, 34, 270, 44))
      .GroupBox(1289, L"Proxyserver", CRect(6, 48, 274, 184))
      .LText(IDC_STATIC, L"Adresse", CRect(12, 60, 64, 70))
      .EditText(P::kAddress, CRect(66, 58, 200, 70), ES_AUTOHSCROLL)
      .LText(IDC_STATIC, L"Port", CRect(204, 60, 224, 70))
      .EditText(P::kPort, CRect(228, 58, 268, 70), ES_AUTOHSCROLL)
      .AutoCheckBox(P::kCredentials, L"Windows Anmeldeinformationen verwenden", CRect(12, 76, 268, 86))
      .LText(IDC_STATIC, L"Benutzername", CRect(12, 92, 64, 102))
      .EditText(P::kUser, CRect(66, 90, 268, 102), ES_AUTOHSCROLL)
      .LText(IDC_STATIC, L"Kennwort", CRect(12, 108, 64, 118))
      .EditText(P::kPassword, CRect(66, 106, 268, 118), ES_AUTOHSCROLL | ES_PASSWORD)
      .LText(IDC_STATIC, L"Für Adressen, die wie folgt beginnen, keinen Proxyserver verwenden:",
             CRect(12, 124, 268, 134))
      .EditText(P::kExceptions, CRect(12, 138, 268, 178), ES_MULTILINE | ES_AUTOVSCROLL);
  AfxRegisterDialogTemplate(h, t);
}
AFX_UI_RESOURCES(RegisterDialogs);

}  // namespace

// Example: "ftp=a:21;http=proxy:8080;https=b:443" becomes "proxy:8080;https=b:443", then
// "proxy:8080", and ends as address "proxy" and port "8080". Empty text gives an empty address and
// port.
void ParseSystemProxy(const CString& text, CString& address, CString& port) {
  CString t = text;
  // The prefix has to go before the cut at the semicolon; the other way round, an entry standing
  // ahead of "http=" would be the one kept. "https=" does not match, because of its "s".
  if (const int http = t.Find(L"http="); http >= 0) t = t.Mid(http + 5);
  if (const int semicolon = t.Find(L';'); semicolon >= 0) t = t.Left(semicolon);
  t.Replace(L',', L'.');
  const int colon = t.ReverseFind(L':');
  // Without a colon, or with one only at the very start, the whole text is the address and the
  // port is cleared, so no earlier value stays in the caller's string.
  if (colon > 0) {
    address = t.Left(colon);
    port = t.Mid(colon + 1);
  } else {
    address = t;
    port.Empty();
  }
}

OnlineUpdateEnabling EnablingFor(bool online, bool proxy, bool system, bool credentials) {
  // Everything starts disabled and each early return leaves the rest that way. Offline, nothing
  // here is enabled; with the system's settings, only the system box is, so the user can switch
  // back. Example: online, own proxy and Windows credentials enable address, port and exceptions,
  // but not user and password. The online box has no field, as it is never disabled.
  OnlineUpdateEnabling e{};
  if (!online) return e;
  e.systemBox = true;
  if (system) return e;
  e.proxyBox = true;
  e.credentialsBox = e.address = e.port = e.exceptions = proxy;
  e.user = e.password = proxy && !credentials;
  return e;
}

IMPLEMENT_DYNCREATE(CConfigOnlineUpdate, CPropertyPage)

CConfigOnlineUpdate::CConfigOnlineUpdate() : CPropertyPage(IDD) {}

// Fills the own and the system's values whichever is in use, so that a click on a check box can
// switch the display without reading the registry again.
void CConfigOnlineUpdate::Load() {
  const CString key = GetConnectivityRegKey();
  CRegUtil::GetProfileIntCurUser(DownloadKey(), L"ONLINEMODE", m_online);
  CRegUtil::GetProfileIntCurUser(key, L"USEIESETTINGS", m_system);
  CRegUtil::GetProfileIntCurUser(key, L"USEPROXY", m_proxy);
  CRegUtil::GetProfileStringCurUser(key, L"PROXYADRESSE", m_address);
  CRegUtil::GetProfileStringCurUser(key, L"PROXYPORT", m_port);
  CRegUtil::GetProfileStringCurUser(key, L"PROXYOVERRIDE", m_exceptions);
  CRegUtil::GetProfileStringCurUser(key, L"PROXYUSER", m_user);
  // The password lives in corebase's private store; a value an older
  // installation left in the registry is taken once and moved at the next apply.
  tConnectionSettings connection;
  connection.Init();
  m_password = connection.GetProxyPassword();
  CString legacy;
  if (m_password.IsEmpty() && CRegUtil::GetProfileStringCurUser(key, L"PROXYPASSWORD", legacy)) m_password = legacy;
  CString system, enable;
  CRegUtil::GetProfileStringCurUser(kInternetSettings, L"ProxyServer", system);
  ParseSystemProxy(system, m_sysAddress, m_sysPort);
  CRegUtil::GetProfileStringCurUser(kInternetSettings, L"ProxyOverride", m_sysExceptions);
  int enabled = 0;
  // ProxyEnable is tried as a number first and as text only when that read fails; "1" then gives
  // 1, and text that is no number gives 0.
  if (!CRegUtil::GetProfileIntCurUser(kInternetSettings, L"ProxyEnable", enabled) &&
      CRegUtil::GetProfileStringCurUser(kInternetSettings, L"ProxyEnable", enable))
    enabled = _wtoi(enable);
  m_systemEnable = enabled;
}

BOOL CConfigOnlineUpdate::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // The base class has already run an exchange with the members as they were, so the controls need
  // a second one after the load. Enable comes last because it works from the loaded members.
  Load();
  if (m_system) m_credentials = 1;
  UpdateData(FALSE);
  Enable();
  ::SetWindowContextHelpId(m_hWnd, 0x0FC10000u);
  // Each child's help id is the page's base plus its control id: 1288 is 0x508 and gives
  // 0x0FC10508. The mask keeps an id of -1, as static texts have, within the low 16 bits.
  for (CWnd* c = GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT))
    ::SetWindowContextHelpId(c->m_hWnd, 0x0FC10000u + static_cast<DWORD>(c->GetDlgCtrlID() & 0xFFFF));
  return TRUE;
}

void CConfigOnlineUpdate::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  // The check boxes are exchanged before the edits because the branches below depend on their new
  // state, not on the one before the click.
  DDX_Check(pDX, kOnline, m_online);
  DDX_Check(pDX, kProxy, m_proxy);
  DDX_Check(pDX, kSystem, m_system);
  DDX_Check(pDX, kCredentials, m_credentials);
  if (m_system) {
    // The system's values are shown, never read back.
    if (!pDX->m_bSaveAndValidate) {
      SetDlgItemText(kAddress, m_sysAddress);
      SetDlgItemText(kPort, m_sysPort);
      SetDlgItemText(kExceptions, m_sysExceptions);
      SetDlgItemText(kUser, m_sysUser);
      SetDlgItemText(kPassword, m_sysPassword);
    }
    return;
  }
  DDX_Text(pDX, kAddress, m_address);
  DDX_Text(pDX, kPort, m_port);
  DDX_Text(pDX, kExceptions, m_exceptions);
  // With Windows credentials the own user and password stay untouched in their members; only the
  // display changes.
  if (m_credentials) {
    if (!pDX->m_bSaveAndValidate) {
      SetDlgItemText(kUser, m_sysUser);
      SetDlgItemText(kPassword, m_sysPassword);
    }
  } else {
    DDX_Text(pDX, kUser, m_user);
    DDX_Text(pDX, kPassword, m_password);
  }
}

void CConfigOnlineUpdate::Enable() {
  const OnlineUpdateEnabling e = EnablingFor(m_online, m_proxy, m_system, m_credentials);
  const std::pair<int, bool> states[] = {
      {kProxy, e.proxyBox},  {kSystem, e.systemBox}, {kCredentials, e.credentialsBox},
      {kAddress, e.address}, {kPort, e.port},        {kExceptions, e.exceptions},
      {kUser, e.user},       {kPassword, e.password}};
  // A control that does not exist is passed over.
  for (const auto& [id, on] : states)
    if (CWnd* c = GetDlgItem(id)) c->EnableWindow(on);
}

BOOL CConfigOnlineUpdate::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  // The high word of wParam is the notification and the low word the control id. Other commands go
  // on to the base class.
  if (HIWORD(wParam) == BN_CLICKED && (id == kOnline || id == kProxy || id == kSystem || id == kCredentials)) {
    // The edits switch between the own and the system's values.
    if (!UpdateData(TRUE)) return TRUE;
    // Must stand between the two exchanges: the first brings in the new m_system, the second shows
    // the credentials box as ticked.
    if (id == kSystem && m_system) m_credentials = 1;
    UpdateData(FALSE);
    Enable();
    SetModified();
    return TRUE;
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

void CConfigOnlineUpdate::OnOK() {
  // When storing fails the base class is not called and the page stays marked as changed.
  if (Apply()) CPropertyPage::OnOK();
}

bool CConfigOnlineUpdate::Apply() {
  // A page without a window has no controls to read, so the members are written as they stand.
  if (GetSafeHwnd() && !UpdateData(TRUE)) return false;
  const CString key = GetConnectivityRegKey();
  const bool system = m_system != 0;
  // The chosen set goes under the same registry names either way, so the stored values are those
  // in effect.
  const CString address = system ? m_sysAddress : m_address, port = system ? m_sysPort : m_port;
  const CString user = system ? m_sysUser : m_user, password = system ? m_sysPassword : m_password;
  const CString exceptions = system ? m_sysExceptions : m_exceptions;
  bool ok = CRegUtil::WriteProfileIntCurUser(DownloadKey(), L"ONLINEMODE", m_online);
  // The write stands left of "&& ok" so that it runs even after an earlier failure; the other
  // order would skip the remaining values.
  ok = CRegUtil::WriteProfileIntCurUser(key, L"USEIESETTINGS", m_system) && ok;
  ok = CRegUtil::WriteProfileIntCurUser(key, L"USEPROXY", system ? m_systemEnable : m_proxy) && ok;
  ok = CRegUtil::WriteProfileStringCurUser(key, L"PROXYADRESSE", address) && ok;
  ok = CRegUtil::WriteProfileStringCurUser(key, L"PROXYPORT", port) && ok;
  ok = CRegUtil::WriteProfileStringCurUser(key, L"PROXYOVERRIDE", exceptions) && ok;
  ok = CRegUtil::WriteProfileStringCurUser(key, L"PROXYUSER", user) && ok;
  // Never the password in the registry: an older plain value is cleared.
  ok = CRegUtil::WriteProfileStringCurUser(key, L"PROXYPASSWORD", L"") && ok;
  tConnectionSettings connection;
  connection.Init();
  const bool useProxy = system ? m_systemEnable != 0 : m_proxy != 0;
  // With the proxy off the connection settings get empty strings, while the registry above still
  // keeps address, port and user for the next time.
  connection.SetProxyAdress(useProxy ? address.GetString() : L"");
  connection.SetProxyPort(useProxy ? port.GetString() : L"");
  connection.SetProxyUser(useProxy ? user.GetString() : L"");
  connection.SetProxyPassword(useProxy ? password.GetString() : L"");
  ok = connection.Store() && ok;
  if (!ok) return false;
  SetModified(FALSE);
  return true;
}

CKonfiguration::CKonfiguration(CWnd* parent) : CMFCPropertySheet(DeskText(L"Konfiguration"), parent) {
  SetLook(PropSheetLook_List, WndUtil::ConsiderDPI(200));
  // Registered before the loop, which would otherwise not find the page in the list.
  htRegisterConfigPage(RUNTIME_CLASS(CConfigOnlineUpdate), 1);
  for (const CHtConfigPageClass& c : htConfigPages()) {
    CObject* made = c.pageClass ? c.pageClass->CreateObject() : nullptr;
    auto* page = dynamic_cast<CPropertyPage*>(made);
    // A null class, a failed creation and an object that is no property page all end here. The
    // entry is logged and left out, and the sheet opens with the others; deleting null does
    // nothing.
    if (!page) {
      delete made;
      CDeskLog::Line(CString(L"Konfigurationsseite nicht erzeugt: ") +
                     CString(c.pageClass && c.pageClass->m_lpszClassName ? c.pageClass->m_lpszClassName : "?"));
      continue;
    }
    // m_pages owns the page and the destructor deletes it, so it must stay alive as long as the
    // sheet uses it.
    m_pages.push_back(page);
    AddPage(page);
  }
}

CKonfiguration::~CKonfiguration() {
  // The pages' windows go with the sheet's; then the page objects.
  if (GetSafeHwnd()) DestroyWindow();
  for (CPropertyPage* page : m_pages) delete page;
}

CConfigOnlineUpdate* CKonfiguration::Online() const {
  for (CPropertyPage* page : m_pages)
    if (auto* online = dynamic_cast<CConfigOnlineUpdate*>(page)) return online;
  return nullptr;
}
