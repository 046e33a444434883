// Downloads over libcurl and the connection settings of the update server.
//
// Transfers are verified: an https address is fetched with the certificate
// and the host name checked; plain http is taken only for a loopback host
// (127.0.0.0/8, ::1, localhost); every other scheme is refused. A file is
// written under a temporary name beside its target and renamed when the body
// is complete; a refused, failed, short or aborted transfer leaves no file
// behind (an older file of that name stays as it was).
#pragma once

#include <mutex>

#include "afx/string.h"
#include "afx/time.h"
#include "corebase/DataTree.h"

// The key of the connection settings below the current user:
// "Software\Vexaro GmbH\Connectivity\".
CB_API CString GetConnectivityRegKey();

// Proxy and update-server settings of the user. They live under
// GetConnectivityRegKey(); the proxy password is never written there: it is
// kept in "connection.secret" beside the registry store file, created
// readable by the user only (0600), and never logged.
class CB_API tConnectionSettings {
 public:
  // Reads the values; missing ones keep their defaults.
  void Init();
  // Writes them; false when the registry or the secret file cannot be written.
  bool Store() const;

  const CString& GetProxyAdress() const { return m_proxyAddress; }
  void SetProxyAdress(const wchar_t* address) { m_proxyAddress = address; }
  const CString& GetProxyPort() const { return m_proxyPort; }
  void SetProxyPort(const wchar_t* port) { m_proxyPort = port; }
  const CString& GetProxyUser() const { return m_proxyUser; }
  void SetProxyUser(const wchar_t* user) { m_proxyUser = user; }
  const CString& GetProxyPassword() const { return m_proxyPassword; }
  void SetProxyPassword(const wchar_t* password) { m_proxyPassword = password; }
  // Whether the system's automatic proxy configuration is consulted.
  bool GetUseAutoConfig() const { return m_bUseAutoConfig; }
  void SetUseAutoConfig(bool on) { m_bUseAutoConfig = on; }
  // The folder address of the update server that holds "serverlist_installer.inf".
  const CString& GetServerAddress() const { return m_serverAddress; }
  void SetServerAddress(const wchar_t* address) { m_serverAddress = address; }

 private:
  CString m_proxyAddress;
  CString m_proxyPort;
  CString m_proxyUser;
  CString m_proxyPassword;
  bool m_bUseAutoConfig = false;
  CString m_serverAddress;
};

// The three folder addresses of the update server for one program.
struct CB_API tServerConnection {
  CString m_softwareUrl;
  CString m_datasetsUrl;
  CString m_updatesUrl;
  void Reset() { *this = tServerConnection(); }
};

// Reads the server list, a data tree of this form:
//
//   Root {
//       Server {
//           Program = "Vexaro GmbH";        (the program text; "*" for any)
//           Software = "https://host/Software/";
//           Updates = "https://host/Updates/";
//           Datasets = "https://host/Datasets/";
//       }
//   }
//
// The first server whose "Program" equals the program text (case ignored)
// wins, else the first one with "*". Non-zero when one was found and all three
// addresses are acceptable transfer addresses (IsAllowedTransferUrl).
CB_API int FindServerConnectionData(const wchar_t* serverListFile, const wchar_t* program, tServerConnection& conn);

// True for an https address, or an http address whose host is loopback.
CB_API bool IsAllowedTransferUrl(const wchar_t* url);

class CB_API vxCurlManager {
 public:
  enum RetCode {
    eOk = 0,
    eFailed = 1,       // transfer error (connection, protocol, certificate)
    eHttpError = 2,    // the server answered with an error status (404 ...)
    eAborted = 3,      // the progress callback asked to stop
    eRefused = 4,      // the address was refused (scheme, host)
    eWriteFailed = 5,  // the local file could not be written or renamed
    eShort = 6,        // the body was shorter than the length announced
    eTooLarge = 7,     // the body was longer than the limit of the download
  };
  // The limit of a server list or catalogue (a few megabytes).
  static constexpr long long kListLimit = 4LL << 20;
  // Progress: context (the local file name as a wide text), total bytes,
  // bytes so far, upload figures. A non-zero answer aborts the transfer.
  typedef int (*ProgressFn)(void* context, double total, double now, double, double);

  vxCurlManager();
  ~vxCurlManager();
  vxCurlManager(const vxCurlManager&) = delete;
  vxCurlManager& operator=(const vxCurlManager&) = delete;

  void init(const tConnectionSettings& settings, ProgressFn progress);
  // Proxy address, port, user, password, a fifth text (unused) and progress.
  void init(const wchar_t* proxy, const wchar_t* port, const wchar_t* user, const wchar_t* password,
            const wchar_t* reserved, ProgressFn progress);

  // Downloads the address into the local file (its folder is created).
  // bOverwrite false keeps an existing file and answers eOk. `extra` is
  // reserved (0). Only a 2xx answer whose body stays within `maxBytes` is
  // kept (eTooLarge else, checked while receiving); on any failure the
  // file is as it was.
  RetCode downloadFile(const wchar_t* localFile, const wchar_t* url, bool bOverwrite, int extra,
                       long long maxBytes = kListLimit);
  // The server's time stamp of the file (HEAD request); eFailed when none.
  RetCode getFileTime(CTime& time, const wchar_t* url, int extra);

  // Seconds without a byte before a transfer is given up (default 60).
  void setStallTimeout(long seconds) { m_stallSeconds = seconds; }

 private:
  std::mutex m_mutex;  // one transfer at a time per manager
  CString m_proxy;
  CString m_proxyPort;
  CString m_proxyUser;
  CString m_proxyPassword;
  ProgressFn m_progress = nullptr;
  long m_stallSeconds = 60;
};

// The process's shared manager (index 0); other indexes give null.
CB_API vxCurlManager* GetCurlManager(int index);
