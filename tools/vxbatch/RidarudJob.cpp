// The pre-wall step: the runner plays the desktop for the module.
#include "RidarudJob.h"

#include <afx/encoding.h>
#include <afx/library.h>
#include <calcbase/ModuleTree.h>
#include <deskhost/ModuleHost.h>

#include <HostBridge/HostBridgeInterface.h>

#include <cstdio>
#include <memory>
#include <string>

#include "BatchLog.h"
#include "Files.h"
#include "Ridarud/Ridarud.h"
#include "catalogue/ModulVarianten.h"
#include "interface/IfIwand.h"
#include "shell/BathShell.h"

namespace vxbatch {
namespace {

std::string Utf8(const CString& s) { return afx::EncodeUtf8(static_cast<LPCTSTR>(s)); }

bool WriteText(const CString& path, const std::string& text) {
  FILE* f = std::fopen(Utf8(path).c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return std::fclose(f) == 0 && ok;
}

// The two lists of the protocol display under their headings.
std::string ProtocolText(const CString& title) {
  std::string out = Utf8(title) + "\nRahmenmaterial\n";
  const CStringArray& first = htLastProtocol(0);
  for (INT_PTR i = 0; i < first.GetSize(); ++i) out += Utf8(first[i]) + "\n";
  out += "Beplankung\n";
  const CStringArray& second = htLastProtocol(1);
  for (INT_PTR i = 0; i < second.GetSize(); ++i) out += Utf8(second[i]) + "\n";
  return out;
}

std::string MessagesText(const CProElement& wall) {
  std::string out;
  for (const CHtMessage* m : htMessagesOf(&wall, kRidarudModul)) {
    char head[64];
    std::snprintf(head, sizeof head, "%s %d: ", m->kind == 2 ? "Fehler" : "Warnung", m->number);
    out += head + Utf8(m->text) + "\n";
  }
  return out;
}

}  // namespace

int RunRidarud(const CString& projectFile, const CString& folder) {
  // The host with the installation-wall plug-in and its catalogues.
  HostBridgeInterface::initHostBridge(true, CString());
  decideEdition();
  if (!HostBridgeInterface::loadCadModule(L"Badplanung\\bathdbx_2k3x32.dbx") && bathApp())
    bathApp()->registerServices();
  ensureModuleVariantsLoaded();

  // The module through its entry, as the desktop loads it.
  CProjekt desk;
  if (!deskhost::LoadExtensionModule(L"Ridarud.dll", desk))
    return Fail(L"the pre-wall module Ridarud cannot be loaded: " + AfxLastLoadError());
  deskhost::InitModules(desk);

  CString reason;
  std::unique_ptr<CProElement> project = htReadProjectTree(projectFile, reason);
  if (!project) return Fail(L"cannot read the project " + projectFile + L": " + reason);
  htSetProjekt(project.get());
  struct Close {
    ~Close() {
      htSetProjekt(nullptr);
      htClearAllMessages();
    }
  } close;
  Say(L"Projekt gelesen: " + projectFile);

  htGlobalData.recalculateAll(false);

  int walls = 0, failed = 0;
  for (CProElement* e = nextElement(project.get(), kTypVorwand, nullptr); e;
       e = nextElement(project.get(), kTypVorwand, e)) {
    auto* wall = dynamic_cast<CRidarudProElement*>(e);
    if (!wall) continue;
    ++walls;
    CString name, file;
    name.Format(L"Ridarud_%i", wall->GetNumber());
    file = Join(folder, name + L".dxf");
    if (!HostBridgeInterface::saveDbToDwg(name, file)) return Fail(L"cannot write " + file);
    zeigeWandProtokoll(wall);
    CString title;
    title.Format(L"%s %i: %s", wall->GetName().GetString(), wall->GetNumber(), wall->getWandTypName().GetString());
    CString protocol, messages;
    protocol.Format(L"Protokoll_%i.txt", wall->GetNumber());
    messages.Format(L"Meldungen_%i.txt", wall->GetNumber());
    if (!WriteText(Join(folder, protocol), ProtocolText(title))) return Fail(L"cannot write " + protocol);
    if (!WriteText(Join(folder, messages), MessagesText(*wall))) return Fail(L"cannot write " + messages);
    if (wall->getFehler() > 0) {
      ++failed;
      Warn(title + L": die Konstruktion meldet Fehler; die Gründe stehen in " + messages);
    }
    Say(L"Installationswand konstruiert: " + name + L".dxf");
  }
  zeigeSummenProtokoll(project.get());
  if (!WriteText(Join(folder, L"Protokoll.txt"), ProtocolText(project->GetName())))
    return Fail(L"cannot write Protokoll.txt");
  CString done;
  done.Format(L"%d Installationswände, %d mit Fehlern", walls, failed);
  Say(done);
  return 0;
}

}  // namespace vxbatch
