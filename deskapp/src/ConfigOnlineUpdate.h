// The online-update page of the configuration: online mode, the proxy (own
// or from the system's internet options) and its credentials.
#pragma once

#include <afx/ui/dialog.h>
#include <afx/ui/propsheet.h>

#include <vector>

// The system proxy text as address and port: the "http=" part when there is
// one, cut at ";", "," as ".", split at the last ":" after the first character.
void ParseSystemProxy(const CString& text, CString& address, CString& port);

// Which controls of the page are enabled for the four check boxes.
struct OnlineUpdateEnabling {
  bool proxyBox, systemBox, credentialsBox, address, port, exceptions, user, password;
  bool operator==(const OnlineUpdateEnabling&) const = default;
};
OnlineUpdateEnabling EnablingFor(bool online, bool proxy, bool system, bool credentials);

class CConfigOnlineUpdate : public CPropertyPage {
  DECLARE_DYNCREATE(CConfigOnlineUpdate)

 public:
  enum { IDD = 4033 };
  static constexpr int kOnline = 1288, kProxy = 1292, kSystem = 1293, kCredentials = 1296;
  static constexpr int kAddress = 1290, kPort = 1291, kUser = 1294, kPassword = 1295, kExceptions = 1017;
  CConfigOnlineUpdate();

  int m_online = 0, m_system = 1, m_credentials = 0, m_proxy = 0, m_systemEnable = 0;
  CString m_address, m_port, m_user, m_password, m_exceptions;
  CString m_sysAddress, m_sysPort, m_sysUser, m_sysPassword, m_sysExceptions;

  BOOL OnApply() override { return Apply(); }
  void OnOK() override;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void Load();
  void Enable();
  // Writes the values; false when the controls or the stores fail.
  bool Apply();
};

// The configuration sheet, pages chosen in a list at the left: one page of
// each class of calcbase's list of configuration pages (the online-update
// page, registered first, and the calculation modules' pages).
class CKonfiguration : public CMFCPropertySheet {
 public:
  explicit CKonfiguration(CWnd* parent = nullptr);
  ~CKonfiguration() override;
  CKonfiguration(const CKonfiguration&) = delete;
  CKonfiguration& operator=(const CKonfiguration&) = delete;
  // The online-update page (null when its class could not be made).
  CConfigOnlineUpdate* Online() const;
  const std::vector<CPropertyPage*>& Pages() const { return m_pages; }

 private:
  std::vector<CPropertyPage*> m_pages;
};
