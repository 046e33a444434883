// The pre-wall step: the runner plays the desktop for the module.
#include "RidarudJob.h"

#include <afx/encoding.h>
#include <afx/library.h>
#include <calcbase/ModuleTree.h>
#include <afx/ui/driver.h>
#include <corebase/DataTree.h>
#include <corebase/DllModule.h>
#include <corebase/PrintEngine.h>
#include <deskhost/ModuleHost.h>

#include <HostBridge/HostBridgeInterface.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "BatchLog.h"
#include "Files.h"
#include "TenderJob.h"
#include "draw2d/CairoBackend.h"
#include "Ridarud/Ridarud.h"
#include "catalogue/ModulVarianten.h"
#include "interface/IfIwand.h"
#include "shell/BathShell.h"

namespace vxbatch {
namespace {

// The two lists of the protocol display under their headings.
std::string ProtocolText(const CString& title) {
  // The lists come from htLastProtocol, not from an argument, so the caller must have shown the
  // wanted protocol just before: zeigeWandProtokoll for a wall, zeigeSummenProtokoll for the sum.
  std::string out = Native(title) + "\nRahmenmaterial\n";
  const CStringArray& first = htLastProtocol(0);
  for (INT_PTR i = 0; i < first.GetSize(); ++i) out += Native(first[i]) + "\n";
  out += "Beplankung\n";
  const CStringArray& second = htLastProtocol(1);
  for (INT_PTR i = 0; i < second.GetSize(); ++i) out += Native(second[i]) + "\n";
  return out;
}

// Only this module's messages count; kind 2 is an error and every other kind is written as a
// warning. A wall without messages gives an empty text.
std::string MessagesText(const CProElement& wall) {
  std::string out;
  for (const CHtMessage* m : htMessagesOf(&wall, kRidarudModul)) {
    char head[64];
    std::snprintf(head, sizeof head, "%s %d: ", m->kind == 2 ? "Fehler" : "Warnung", m->number);
    out += head + Native(m->text) + "\n";
  }
  return out;
}

// A4 at 150 dots per inch.
constexpr int kPageWidth = 1240, kPageHeight = 1754, kPageDpi = 150;

// Every wall with two pictures into Ridarud_Druck.pdf, the pictures copied
// beside it.
int PrintWalls(const CString& folder) {
  // The layouts must be registered before the print groups are searched, else the search below
  // finds no entry.
  CRidarudApp& app = ridarudApp();
  app.registerPrintLayouts();
  const CHtPrintEntry* entry = nullptr;
  for (const CHtPrintGroup& g : htPrintGroups())
    for (const CHtPrintEntry& e : g.entries)
      if (e.module == kRidarudModul && e.elementType == kTypVorwand) entry = &e;  // the last: two pictures
  if (!entry) return Fail(L"the pre-wall module registered no print layout");
  const CString pdf = Join(folder, L"Ridarud_Druck.pdf");
  CDC dc;
  CString why;
  const auto backend = OpenPdf(dc, pdf, kPageWidth, kPageHeight, kPageDpi, why);
  if (!backend) return Fail(why);
  CPrintEngine* engine = entry->engine;
  // The pictures go to the temporary folder: here the output folder.
  struct Temp {
    // The old value is copied into a string because setenv may invalidate the pointer that getenv
    // gave.
    explicit Temp(const CString& folder) {
      if (const char* old = std::getenv("TMPDIR")) saved = old, had = true;
      ::setenv("TMPDIR", Native(folder).c_str(), 1);
    }
    // Runs on every return from PrintWalls, so the later steps see the former TMPDIR. `had` tells
    // a variable that was unset from one that was set but empty.
    ~Temp() { had ? (void)::setenv("TMPDIR", saved.c_str(), 1) : (void)::unsetenv("TMPDIR"); }
    std::string saved;
    bool had = false;
  } temp(folder);
  if (!entry->print(&dc, true, engine)) {
    dc.AbortDoc();
    return Fail(L"the walls cannot be printed");
  }
  const int pages = engine->WriteTempFile();
  engine->SetCurPage(0);
  // The loop takes page 0 as already open: three pages make two StartPage calls but three EndPage
  // calls.
  for (int p = 0; p < pages; ++p) {
    if (p > 0) dc.StartPage();
    engine->RenderPage(p);
    dc.EndPage();
  }
  // With no pages EndDoc is not called and the engine is asked for the reason; when EndDoc fails,
  // the PDF backend is asked.
  if (pages == 0 || !dc.EndDoc()) {
    dc.AbortDoc();
    return Fail(L"cannot write " + pdf + L": " + (pages == 0 ? engine->GetLastError() : backend->GetLastError()));
  }
  CString done;
  done.Format(L"Druck: %d Seiten: Ridarud_Druck.pdf", pages);
  Say(done);
  return 0;
}

// The lines of the module in the printed form (Materialliste.tree), then in
// the export form as tender files.
int ExportMaterial(const CProElement& project, const CString& folder) {
  CRidarudApp& app = ridarudApp();
  // WriteBill takes its lines from lists the manager shares across calls. They are cleared before
  // the first form and again between the two, so that the printed lines do not turn up in the
  // export as well.
  CStListeManager::ClearLists();
  if (!app.exportMaterialList(false, false)) return Fail(L"the material list cannot be made");
  std::unique_ptr<CNode> printed(CStListeManager::WriteBill(project.GetName()));
  CStListeManager::ClearLists();
  const CString list = Join(folder, L"Materialliste.tree");
  if (!printed->WriteToFile(list, true)) return Fail(L"cannot write " + list);
  Say(L"Materialliste: Materialliste.tree");
  {
    // The export warning of unsuitable print options is confirmed.
    CBatchDriver driver;
    CUserInteractionDriverScope scope(driver);
    if (!app.exportMaterialList(false, true)) return Fail(L"the material cannot be exported");
  }
  std::unique_ptr<CNode> exported(CStListeManager::WriteBill(project.GetName()));
  CStListeManager::ClearLists();
  // A bill without any position is no failure: the run warns, writes no tender files and ends with
  // 0. Otherwise the status of RunTender becomes that of the run.
  if (!exported->FindChild(L"Position")) {
    Warn(L"keine Positionen für den Export");
    return 0;
  }
  return RunTender(*exported, folder);
}

}  // namespace

int RunRidarud(const CString& projectFile, const CString& folder) {
  // The host with the installation-wall plug-in and its catalogues.
  HostBridgeInterface::initHostBridge(true, CString());
  decideEdition();
  // A failed load does not end the run: if the plug-in's application object exists all the same,
  // its services are registered directly.
  if (!HostBridgeInterface::loadCadModule(L"Badplanung\\bathdbx_2k3x32.dbx") && bathApp())
    bathApp()->registerServices();
  ensureModuleVariantsLoaded();

  // The module through its entry, as the desktop loads it.
  CProjekt desk;
  if (!deskhost::LoadExtensionModule(L"Ridarud.dll", desk))
    return Fail(L"the pre-wall module Ridarud cannot be loaded: " + AfxLastLoadError());
  deskhost::InitModules(desk);

  CString reason;
  // The unique_ptr stays the owner; htSetProjekt below only gets the raw pointer, which therefore
  // has to be withdrawn before the tree is destroyed.
  std::unique_ptr<CProElement> project = htReadProjectTree(projectFile, reason);
  if (!project) return Fail(L"cannot read the project " + projectFile + L": " + reason);
  htSetProjekt(project.get());
  // Declared after `desk` and `project`, so it is destroyed before them: on every later return the
  // global project pointer is reset and the messages are cleared while the tree still exists.
  struct Close {
    ~Close() {
      htSetProjekt(nullptr);
      htClearAllMessages();
    }
  } close;
  Say(L"Projekt gelesen: " + projectFile);

  // The loop below only saves and reports what is there, so the recalculation has to come before
  // it.
  htGlobalData.recalculateAll(false);

  int walls = 0, failed = 0;
  // Each call continues from the element before, and nullptr starts the walk. An element of the
  // type that is no CRidarudProElement is skipped and not counted.
  for (CProElement* e = nextElement(project.get(), kTypVorwand, nullptr); e;
       e = nextElement(project.get(), kTypVorwand, e)) {
    auto* wall = dynamic_cast<CRidarudProElement*>(e);
    if (!wall) continue;
    ++walls;
    CString name, file;
    // One name serves for both the drawing database and its file: wall 3 is saved from Ridarud_3
    // into Ridarud_3.dxf.
    name.Format(L"Ridarud_%i", wall->GetNumber());
    file = Join(folder, name + L".dxf");
    if (!HostBridgeInterface::saveDbToDwg(name, file)) return Fail(L"cannot write " + file);
    // Fills the two lists that ProtocolText reads a few lines on; without this call the file would
    // hold the protocol shown before.
    zeigeWandProtokoll(wall);
    CString title;
    title.Format(L"%s %i: %s", wall->GetName().GetString(), wall->GetNumber(), wall->getWandTypName().GetString());
    CString protocol, messages;
    protocol.Format(L"Protokoll_%i.txt", wall->GetNumber());
    messages.Format(L"Meldungen_%i.txt", wall->GetNumber());
    if (!WriteBytes(Join(folder, protocol), ProtocolText(title))) return FailWrite(protocol);
    if (!WriteBytes(Join(folder, messages), MessagesText(*wall))) return FailWrite(messages);
    // Errors in a wall's construction are only counted and warned of, and the loop goes on; a file
    // that cannot be written ends the run at once.
    if (wall->getFehler() > 0) {
      ++failed;
      Warn(title + L": die Konstruktion meldet Fehler; die Gründe stehen in " + messages);
    }
    Say(L"Installationswand konstruiert: " + name + L".dxf");
  }
  // Replaces the last wall's lists with the project's sums, so it must come after the loop and
  // right before Protokoll.txt is written.
  zeigeSummenProtokoll(project.get());
  if (!WriteBytes(Join(folder, L"Protokoll.txt"), ProtocolText(project->GetName()))) return FailWrite(L"Protokoll.txt");
  CString done;
  done.Format(L"%d Installationswände, %d mit Fehlern", walls, failed);
  Say(done);
  if (walls == 0) {
    Warn(L"keine Installationswände: nichts gedruckt, kein Material");
    return 0;
  }
  // A failed print ends the run with its status, and no material list is made then.
  if (int rc = PrintWalls(folder)) return rc;
  return ExportMaterial(*project, folder);
}

}  // namespace vxbatch
