// vxupdate: lists what the update server offers for this installation, with
// the state of each entry, from the server or from the copies in a folder.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "UpdateCheck/Download.h"
#include "UpdateCheck/InstGlobalData.h"
#include "afx/app.h"
#include "afx/path.h"
#include "corebase/CurlManager.h"
#include "corebase/FilePath.h"
#include "corebase/RegUtil.h"

namespace {

void out(const CString& line) { std::printf("%s\n", line.ToUtf8().c_str()); }

int usage() {
  std::fprintf(stderr,
               "usage: vxupdate list <server address> <download folder>\n"
               "       vxupdate list --offline <download folder>\n"
               "The server address is an https address (http only on this machine's loopback).\n");
  return 2;
}

CString relative(const CString& path, const CString& folder) {
  return path.Left(folder.GetLength()).CompareNoCase(folder) == 0 ? path.Mid(folder.GetLength()) : path;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] != "list") return usage();
  args.erase(args.begin());
  bool offline = false;
  if (!args.empty() && args[0] == "--offline") {
    offline = true;
    args.erase(args.begin());
  }
  if (args.size() != (offline ? 1u : 2u)) return usage();
  CString server = offline ? CString() : CString(args[0].c_str());
  if (!offline && !IsAllowedTransferUrl(server)) {
    std::fprintf(stderr, "vxupdate: refused server address %s (https, or http on loopback only)\n", args[0].c_str());
    return 2;
  }
  CDirPath folder = CDirPath(AfxWindowsPath(args.back())).Normalized();
  if (folder.Right(1) != L"\\") folder += L"\\";
  if (offline && !PathIsDirectory(folder)) {
    std::fprintf(stderr, "vxupdate: no such folder %s\n", args.back().c_str());
    return 1;
  }
  AfxWinInit();

  CInstGlobalData& store = GetInstGlobalData();
  store.Init(CRegUtil::getRegCompany(), L"VexaroSolutions", L"Software\\Vexaro GmbH\\vxInstaller");
  // This run's folder and server, not the user's stored settings; offline
  // works as a network client does: no server access, the copies serve.
  tSettings& s = GetSettings();
  s.mode = offline ? 1 : 0;
  s.downloadPathLocal = folder;
  s.downloadPathNetwork = folder;
  s.connection.SetServerAddress(server);
  store.InitCurlMgr();
  CString error;
  store.RetrieveData(0, false, error);
  if (!error.IsEmpty()) std::fprintf(stderr, "vxupdate: %s\n", error.ToUtf8().c_str());
  if (!PathFileExists(CString(folder) ^ L"serverlist_installer.inf")) {
    std::fprintf(stderr, "vxupdate: no server list in %s\n", args.back().c_str());
    return 1;
  }

  out(L"Packages:");
  for (const auto& p : store.packages) {
    CString line = L"  " + p->GetDisplayName();
    if (!p->file.localFile.IsEmpty()) {
      line.AppendFormat(L" [%s, %s bytes%s]", relative(p->file.localFile, folder).GetString(),
                        std::to_wstring(p->file.size).c_str(),
                        PathFileExists(p->file.localFile) ? L", downloaded" : L"");
    }
    out(line);
  }
  out(L"Products:");
  for (const auto& p : store.products) {
    CString line = L"  " + p->GetDisplayName();
    if (p->installed) line.AppendFormat(L" [installed %s]", p->installedVersion.FormatVersion(true).GetString());
    out(line);
    for (const auto& u : p->updates) out(L"    " + u->GetDisplayName());
  }
  out(L"Data sets:");
  for (const auto& d : store.datasets) {
    CString line = L"  " + d->catalogueKey + L": " + d->GetDisplayName();
    if (const tDatasetUpdate* last = d->GetLastUpdate())
      line.AppendFormat(L" [%s", last->toVersion.FormatVersion(false).GetString());
    if (d->hasCatalogInfo) line.AppendFormat(L", installed %s", d->installedVersion.FormatVersion(false).GetString());
    if (d->GetLastUpdate()) line += L"]";
    out(line);
  }
  store.Uninit();
  return !offline && !s.serverReachable ? 1 : 0;
}
