// The pipe-material step: the runner plays the drinking-water module's
// "Material-Einstellungen" on the house drawing through the framework's
// entry list, its insulation catalogue and the CAD bridge's drawing
// variables, and checks what comes back from the saved drawing and the
// ".lme" file.

#include "MaterialJob.h"

#include <HostBridge/HostBridgeInterface.h>
#include <PipeTab/DimTab.h>
#include <matdb/matdb.h>
#include <netcommon/CadInterface.h>
#include <netframework/IsoCatalog.h>
#include <netframework/MaterialEintrag.h>
#include <netframework/NetModule.h>

#include <memory>
#include <vector>

#include "BatchLog.h"
#include "Files.h"
#include "PotableJob.h"

namespace vxbatch {
namespace {

// Takes two pipe-material entries through a round trip. The run starts the host, opens the
// drawing, loads the pipe tables and fills the shared entry list, checking that each entry finds
// its insulation series and pipe table. The entries' text forms are kept as the expected result;
// the list is then stored in the drawing and in a file, emptied, and refilled from each in turn
// for comparison. The entry list and the insulation catalogue outlive the function, so
// MaterialSession resets them when it returns.
constexpr const wchar_t* kDoc = L"Material";
constexpr const wchar_t* kLmeFile = L"MaterialEintraege.lme";
constexpr const wchar_t* kSavedDrawing = L"Haus_Trinkwasser_Material.dxf";
// The house takes its pipes from the standard-pipe catalogue.
constexpr const wchar_t* kPipeCatalogue = L"NORMROHR";
constexpr int kTradeDrinkingWater = 3;

// Host, entry list and catalogue are given back on every way out.
class MaterialSession {
 public:
  MaterialSession() = default;
  MaterialSession(const MaterialSession&) = delete;
  MaterialSession& operator=(const MaterialSession&) = delete;
  // The body runs before the member `tables` is destroyed, so the list gives up its pointer to the
  // pipe tables while they still exist. Moving the tables' release ahead of
  // setPipeSystems(nullptr, ...) would leave the list pointing at freed memory for a moment.
  ~MaterialSession() {
    GetMaterialEintragsManager().deleteAll();
    GetMaterialEintragsManager().setPipeSystems(nullptr, CString(), CString());
    ReleaseIsoManager();
    HostBridgeInterface::uninitHostBridge();
  }
  std::unique_ptr<DimTabBufferClass> tables;
};

// The text of the pipe system of a table of the system, or empty.
CString PipeSystem(DimTabBufferClass& tables, const wchar_t* system) {
  // The first table of the system decides, read with the buffer's current medium key. A system
  // without a table ends in the empty text, which the caller reports as a gap in the catalogue.
  for (DimTabClass* t = tables.AnfangTab(); t; t = tables.NextTab())
    if (t->m_sSystem == system) return t->getPipeSystem(tables.GetMediumKey()).ToString();
  return CString();
}

// The caller fills one of the two keys and leaves the other empty: rigid for copper, flexible for
// multilayer. The insulation differs between entries by its series only.
LeitungsMaterialEintrag Entry(const wchar_t* name, const CString& rigid, const CString& flexible,
                              const wchar_t* series) {
  LeitungsMaterialEintrag e;
  e.m_name = name;
  e.m_rigidKey = rigid;
  e.m_flexKey = flexible;
  e.m_iso.m_hersteller = L"NESY";
  e.m_iso.m_gruppe = L"PG_NESY";
  e.m_iso.m_produkt = L"AxSch";
  e.m_iso.m_reihe = series;
  return e;
}

// Empty when the list holds the expected entries, in order.
CString Compare(const MaterialEintragsManager& list, const std::vector<CString>& expected, const wchar_t* source) {
  // The counts are compared first, so the loop below can index `expected` with the list's
  // positions without running past its end.
  if (list.GetSize() != static_cast<int>(expected.size())) {
    CString why;
    why.Format(L"%s gives %d entries instead of %d", source, list.GetSize(), static_cast<int>(expected.size()));
    return why;
  }
  // Entries are compared by their toString text, position by position; a difference that this text
  // does not show goes unnoticed, and the same entries in another order count as a mismatch.
  for (int i = 0; i < list.GetSize(); ++i)
    if (list.GetAt(i)->toString() != expected[static_cast<size_t>(i)])
      return CString(source) + L" gives back another entry: " + list.GetAt(i)->toString();
  return CString();
}

}  // namespace

int RunMaterialEntries(const CString& drawing, const CString& folder) {
  CString error = CheckInputFile(drawing);
  if (!error.IsEmpty()) return Fail(error);
  // Declared before the host starts, so each return from here on, early failures included, runs
  // the cleanup.
  MaterialSession session;
  if (!HostBridgeInterface::initHostBridge(true, CString())) return Fail(L"the CAD host does not start");
  if (!OpenDrawing(kDoc, drawing)) return Fail(L"cannot open the drawing: " + HostBridgeInterface::lastError());
  if (CString loaded = LoadCadBridge(); !loaded.IsEmpty()) return Fail(loaded);
  if (!CadInterface::Get()) return Fail(L"the CAD bridge did not register its wrapper");

  NetModuleIdentity identity;
  identity.moduleNumber = 2;
  identity.netKey = L"PW";
  identity.xdataCode = L"TW";
  identity.title = L"Rodevuze Trinkwasser";
  SetNetModuleIdentity(identity);

  // The session owns the tables because the list is handed only a raw pointer to them further
  // down; they have to live as long as the list may use them.
  session.tables = std::make_unique<DimTabBufferClass>();
  session.tables->SetKatalog(kPipeCatalogue);
  session.tables->Set1988();
  session.tables->LoadTabellen();
  const CString copper = PipeSystem(*session.tables, L"NORM_CU");
  const CString multilayer = PipeSystem(*session.tables, L"NORM_MV");
  if (copper.IsEmpty() || multilayer.IsEmpty())
    return Fail(L"the pipe catalogue NORMROHR has no copper or no multilayer composite pipes");

  MaterialEintragsManager& list = GetMaterialEintragsManager();
  list.setTradeCode(kTradeDrinkingWater);
  list.setPipeSystems(session.tables.get(), copper, multilayer);
  IsoManager2K& insulation = SetUpIsoManager(kTradeDrinkingWater);

  // The list is shared and may still hold entries. Starting empty puts copper at index 0 and
  // multilayer at index 1, which the checks in the loop below rely on.
  list.deleteAll();
  list.insertEntry(Entry(L"Kupfer, Dämmung 100 %", copper, CString(), L"100"), -1);
  list.insertEntry(Entry(L"Mehrschichtverbund, Dämmung 50 %", CString(), multilayer, L"50"), -1);
  std::vector<CString> expected;
  for (int i = 0; i < list.GetSize(); ++i) {
    const LeitungsMaterialEintrag* e = list.GetAt(i);
    const IsoBaseObject* series = insulation.findBySelection(&e->m_iso);
    // A hit alone is not enough: the found object must carry the requested series as its key, so
    // for the second entry anything but "50" fails the step.
    if (!series || series->m_key != e->m_iso.m_reihe)
      return Fail(L"the insulation series of \"" + e->m_name + L"\" is not in the catalogue");
    // The index stands for the kind of pipe: entry 0 must have its rigid table, entry 1 its
    // flexible one. A further entry would be treated as flexible.
    if (!(i == 0 ? e->m_rigidTable : e->m_flexTable)) return Fail(L"no pipe table for \"" + e->m_name + L"\"");
    // Recorded before anything is stored, so both comparisons later measure against the entries as
    // they were defined in memory.
    expected.push_back(e->toString());
    Say(L"Materialeintrag " + e->m_name + L": " + (i == 0 ? e->m_rigidDisplayName : e->m_flexDisplayName) + L", " +
        e->m_iso.getDisplayText(&insulation));
  }
  list.saveToDrawing();

  const CString lme = Join(folder, kLmeFile);
  // Cleared so that the reason in the message cannot stem from an earlier call.
  errno = 0;
  if (!list.writeFile(lme)) return Fail(L"cannot write " + lme + L": " + Reason(errno));
  Say(CString(L"Materialeinträge geschrieben: ") + kLmeFile);
  const CString saved = Join(folder, kSavedDrawing);
  if (!HostBridgeInterface::saveDbToDwg(kDoc, saved))
    return Fail(L"cannot save the drawing: " + HostBridgeInterface::lastError());

  // A new session on the saved drawing: both come back from the drawing and
  // from the file.
  list.deleteAll();
  // The open document is dropped and the saved file loaded under the same name, so the entries
  // read next come from what was written to disk. When dropping fails, opening is not tried.
  if (!HostBridgeInterface::deleteDb(kDoc) || !OpenDrawing(kDoc, saved))
    return Fail(L"cannot open the saved drawing again: " + HostBridgeInterface::lastError());
  list.loadFromDrawing();
  if (CString why = Compare(list, expected, L"the saved drawing"); !why.IsEmpty()) return Fail(why);
  // Emptied again, so that entries just read from the drawing cannot pass for those of the file.
  list.deleteAll();
  if (!list.readFile(lme)) return Fail(L"cannot read " + lme);
  if (CString why = Compare(list, expected, kLmeFile); !why.IsEmpty()) return Fail(why);
  Say(L"Materialeinträge aus Zeichnung und Datei zurückgelesen: identisch");
  return 0;
}

}  // namespace vxbatch
