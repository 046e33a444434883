// The base of every module object: pipe systems, label settings, print
// themes, bill-of-material exports, the one-time initialisation, the network
// as text and the editing of one component.
#include "netframework/KdRnModuleExports.h"

#include <iterator>
#include <vector>

#include <PipeTab/DimTab.h>
#include <afx/thread.h>
#include <afx/ui/controls.h>
#include <corebase/DataTree.h>
#include <corebase/PrintInfoData.h>
#include <corebase/VexaroVarsMgr.h>
#include <netcommon/ASCIIExport.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

#include "netframework/DrawingVariableList.h"
#include "netframework/ModuleFunctions.h"
#include "netframework/TextHelpers.h"
#include "netframework/NetModule.h"
#include "netframework/NetModuleAccess.h"
#include "netframework/PrintThemes.h"
#include "netframework/vxNetObject.h"
#include "netframework/vxReportUtil.h"

namespace {

CADWrapper::enModuletype ModuleType() { return static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()); }

// The pipe table of an entry of the manufacturer-system list.
DimTabClass* FindPipeTable(bool flexible, int index) {
  // The list is loaded from the drawing on each call, so an index refers to its present order.
  // Callers use the returned table without freeing it and must expect null.
  CNetModuleAccess* access = GetNetModuleAccess();
  if (!access || index < 0) return nullptr;
  CDrawingVariableList systems(L"HERSTELLER_SYSTEME_1988");
  systems.Load();
  const CString entry = systems.GetAt(index);
  DimTabBufferClass* buffer = access->pipeTableBuffer();
  if (entry.IsEmpty() || !buffer) return nullptr;
  return buffer->GetTab(flexible, entry);
}

}  // namespace

CKdRnModuleExports::CKdRnModuleExports() { SetNetModuleIdentity(GetNetModuleState().identity); }

CKdRnModuleExports::~CKdRnModuleExports() {
  // A running initialisation must not outlive the object it works on.
  std::unique_lock<std::mutex> lock(m_initMutex);
  m_initDone.wait(lock, [this] { return !m_initRunning; });
  // The maps may be cleared once the wait is over, since the worker has then finished with this
  // object.
  m_engines.RemoveAll();
  m_reports.RemoveAll();
}

// Gives the present state without waiting, so it is 0 while an initialisation is still running.
int CKdRnModuleExports::initializedFlag() const {
  std::lock_guard<std::mutex> lock(m_initMutex);
  return m_initialized;
}

// Engines are known here once getPrintThemes has created them; for others, and for null, the
// result is null.
PRINTINFO_DATA* CKdRnModuleExports::findPrintRecord(CPrintEngine* engine) const {
  PRINTINFO_DATA* record = nullptr;
  return engine && m_engines.Lookup(engine, record) ? record : nullptr;
}

void CKdRnModuleExports::initializeOnWorker(CKdRnModuleExports* self) {
  // The worker never uses the driver: a failure is reported by the next
  // caller that waits, on its own thread.
  const bool ok = self->initialize();
  // The result, the failure mark and the end of the run change under one lock, so a woken waiter
  // sees them together. The initialisation itself runs unlocked and must not call a method that
  // waits for it, because it would wait for its own end.
  std::lock_guard<std::mutex> lock(self->m_initMutex);
  self->m_initialized = ok ? 1 : 0;
  self->m_initFailurePending = !ok;
  self->m_initRunning = false;
  self->m_initDone.notify_all();
}

// Waits for a running initialisation and reports its failure once. The first caller to take the
// failure mark shows the message and gets false, and later callers get true. True therefore means
// that no failure was left to report, not that the module is initialised.
bool CKdRnModuleExports::waitForInitialization() {
  bool failed = false;
  {
    std::unique_lock<std::mutex> lock(m_initMutex);
    m_initDone.wait(lock, [this] { return !m_initRunning; });
    failed = m_initFailurePending;
    m_initFailurePending = false;
  }
  // The message is shown after the lock is released, so other threads are not held up while the
  // box is open.
  if (failed) ShowModuleMessageBox(TranslateModuleText(L"Das Modul konnte nicht initialisiert werden."), MB_OK);
  return !failed;
}

// Starts the initialisation on a worker, or runs it on this thread if synchronous is set. For the
// asynchronous start, true means that it has begun; its outcome reaches a later caller through
// waitForInitialization.
bool CKdRnModuleExports::ensureInitialized(bool synchronous) {
  {
    std::unique_lock<std::mutex> lock(m_initMutex);
    if (m_initialized) return true;
    // A pending failure blocks a new start, so it is reported below first; the call after that may
    // try again.
    if (!m_initRunning && !m_initFailurePending && !synchronous) {
      // The running mark is set before the worker starts: no second
      // initialisation can begin meanwhile.
      m_initRunning = true;
      lock.unlock();
      // The worker receives a bare pointer to this object. The wait in the destructor keeps the
      // object alive for as long as the running mark is set.
      AfxBeginThread(
          [](LPVOID param) -> UINT {
            initializeOnWorker(static_cast<CKdRnModuleExports*>(param));
            return 0;
          },
          this);
      return true;
    }
  }
  if (!waitForInitialization()) return false;
  std::unique_lock<std::mutex> lock(m_initMutex);
  // The state is read again because another thread may have completed the initialisation during
  // the wait. An asynchronous caller does not start anything here.
  if (m_initialized || !synchronous) return m_initialized != 0;
  // Synchronous: initialise on this thread, still marked as running.
  m_initRunning = true;
  // The mutex is not recursive and must be free while initialize runs, so that other threads can
  // query the state or begin to wait.
  lock.unlock();
  const bool ok = initialize();
  lock.lock();
  // A failure on this thread goes straight to the caller, so no pending mark is set and no message
  // box follows.
  m_initialized = ok ? 1 : 0;
  m_initRunning = false;
  m_initDone.notify_all();
  return ok;
}

bool CKdRnModuleExports::editBauteil(const CString& id, CWnd* parent) {
  if (id.IsEmpty()) return false;
  waitForInitialization();
  CNetModuleAccess* access = GetNetModuleAccess();
  std::unique_ptr<CNetComponentAccess> component = access ? access->createComponent(id) : nullptr;
  if (!component) return false;
  // The variable is 1 just while the dialog is open and goes back to 0 whatever the answer. Both
  // steps must enclose the dialog call.
  CVexaroVarsMgr::make(L"InSchemeGenerator", 1, 1);
  int answer = 0;
  {
    CModuleResourceScope scope;
    answer = component->showPropertiesDialog(parent);
  }
  CVexaroVarsMgr::set(L"InSchemeGenerator", 0, 1);
  // The component's records are written after OK alone. Cancelling gives false, as does a failed
  // save.
  return answer == IDOK &&
         component->saveXData(std::vector<int>(std::begin(kComponentRecordKinds), std::end(kComponentRecordKinds)));
}

bool CKdRnModuleExports::getRohrsystemName(bool flexible, int index, CString& name) {
  // The name is emptied first, so a caller does not keep an old one when the result is false.
  name.Empty();
  waitForInitialization();
  DimTabClass* table = FindPipeTable(flexible, index);
  if (!table) return false;
  name = table->m_sName;
  if (CNetModuleAccess* access = GetNetModuleAccess())
    if (DimTabBufferClass* buffer = access->pipeTableBuffer()) buffer->TranslateName(name);
  return true;
}

bool CKdRnModuleExports::getRohrDimensionen(bool flexible, int index, CSDimArray& dims) {
  dims.RemoveAll();
  waitForInitialization();
  DimTabClass* table = FindPipeTable(flexible, index);
  if (!table) return false;
  // NextDim takes no position, so the walk depends on a state kept outside this loop. It has to
  // begin with AnfangDim.
  for (SDim* d = table->AnfangDim(); d; d = table->NextDim()) dims.Add(d);
  return true;
}

// Here the flag means rigid, the reverse of the flag in getRohrsystemName. The index is checked
// against the stored list, and the name then goes both to the running module and to the drawing,
// where it is kept under one variable per kind.
bool CKdRnModuleExports::setDefaultRohrsystem(bool rigid, int index) {
  waitForInitialization();
  if (index < 0) return false;
  CDrawingVariableList systems(L"HERSTELLER_SYSTEME_1988");
  systems.Load();
  if (index >= systems.GetSize()) return false;
  const CString name = systems.GetAt(index);
  if (CNetModuleAccess* access = GetNetModuleAccess()) access->setDefaultPipeSystem(rigid, name);
  if (CADWrapper* cad = CadInterface::Get())
    cad->storeStringVariable(ModuleType(), rigid ? L"TW_DEFAULTSTARR" : L"TW_DEFAULTFLEX", name, 0);
  return true;
}

// Replaces the stored system list by the names separated with "|". The indexes taken by the
// pipe-system methods refer to this list, so indexes obtained earlier may name other systems
// afterwards.
void CKdRnModuleExports::setDeaktivierteRohre(const CString& systems, const CString& deactivated) {
  waitForInitialization();
  CStringArray parts;
  SplitText(systems, L"|", parts);
  CDrawingVariableList list(L"HERSTELLER_SYSTEME_1988");
  list.RemoveAll();
  for (INT_PTR i = 0; i < parts.GetSize(); ++i) list.AddUnique(parts[i]);
  list.Save();
  if (CADWrapper* cad = CadInterface::Get())
    cad->storeStringVariable(ModuleType(), L"DEAKTIVIERTE_ROHRE_1988", deactivated, 0);
  if (CNetModuleAccess* access = GetNetModuleAccess()) access->setDeactivatedPipes(deactivated);
}

// A base name "X" is stored as "X_L" and "X_R", under variable names that begin with the module's
// net code.
void CKdRnModuleExports::setLabelBlocks(const CString& baseName) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  cad->storeStringVariable(ModuleType(), GetModuleNetCode() + L"_LABEL_BLOCKL", baseName + L"_L", 0);
  cad->storeStringVariable(ModuleType(), GetModuleNetCode() + L"_LABEL_BLOCKR", baseName + L"_R", 0);
}

int CKdRnModuleExports::setLabelTextHeight(double height) {
  CADWrapper* cad = CadInterface::Get();
  return cad ? cad->storeDoubleVariable(ModuleType(), L"RN_LABEL_TEXTHEIGHT", height, 0) : 0;
}

void CKdRnModuleExports::resetNetwork() {
  waitForInitialization();
  CNetModuleAccess* access = GetNetModuleAccess();
  // The network state is touched only when settings exist, while the collected reports are dropped
  // in either case.
  if (access && access->hasSettings()) access->setNetworkState(0);
  m_reports.RemoveAll();
}

int CKdRnModuleExports::getPrintThemes(CMainThemeArray& themes) {
  waitForInitialization();
  const CPrintThemeRegistry& registry = GetPrintThemeRegistry();
  for (const CString& key : registry.MainThemes()) {
    KdRnModule::tMainTheme theme;
    POSITION pos = nullptr;
    // The key is compared on each step, so the walk ends when the registry moves on to a record of
    // another main theme.
    for (PRINTINFO_DATA* r = registry.GetFirstSubTheme(pos, key); r && r->mainThemeKey == key;
         r = registry.GetNextSubTheme(pos)) {
      if (!r->engineFactory) continue;
      // Each call creates new engines and remembers the record of each, which findPrintRecord
      // needs later. Records without a factory are skipped, and a main theme left without
      // sub-themes is not added.
      CPrintEngine* engine = r->engineFactory();
      m_engines.SetAt(engine, r);
      theme.name = r->mainThemeTitle;
      theme.subThemes.Add({r->name, engine, m_printFunction});
    }
    if (theme.subThemes.GetSize() > 0) themes.Add(theme);
  }
  // The array is not emptied beforehand, so themes already in it are included in this count.
  return static_cast<int>(themes.GetSize());
}

void CKdRnModuleExports::exportStuecklisteAsd(const CString& path) {
  waitForInitialization();
  if (CNetModuleAccess* access = GetNetModuleAccess()) access->exportBillOfMaterials(L"ASD", path);
}

void CKdRnModuleExports::exportStueckliste(CASCIIExport* tree) {
  if (!tree) return;
  waitForInitialization();
  // The reset comes before the access check, so without module access the caller gets an empty
  // tree and not its old content.
  tree->reset();
  if (CNetModuleAccess* access = GetNetModuleAccess()) access->exportBillOfMaterials(*tree);
}

void CKdRnModuleExports::fillKatalogCombo(CComboBox* combo) {
  if (!combo) return;
  waitForInitialization();
  combo->ResetContent();
  CNetModuleAccess* access = GetNetModuleAccess();
  const CatalogEntryArray* entries = access ? access->catalogEntries() : nullptr;
  if (!entries) return;
  // The item data point at the entries' key texts, which live with the list.
  const CString current = access->catalogKey();
  for (INT_PTR i = 0; i < entries->GetSize(); ++i) {
    // The returned position is used for the data and the selection, because a sorted combo box may
    // not insert at i.
    const int at = combo->AddString(entries->GetAt(i).name);
    combo->SetItemDataPtr(at, const_cast<CString*>(&entries->GetAt(i).id));
    if (entries->GetAt(i).id == current && combo->GetCurSel() < 0) combo->SetCurSel(at);
  }
}

bool CKdRnModuleExports::setKatalog(const CString& key, const CString& text) {
  waitForInitialization();
  CNetModuleAccess* access = GetNetModuleAccess();
  // True also covers the cases with nothing to change: an empty key, no module access, or the
  // catalogue already in use.
  if (key.IsEmpty() || !access || key == access->catalogKey()) return true;
  access->setCatalog(key, text);
  CADWrapper* cad = CadInterface::Get();
  // The project data are reloaded after the switch, so that they are read with the new catalogue.
  // Without a CAD interface the drawing name is empty.
  return access->reloadProjectData(cad ? cad->getDrawingName(false) : CString());
}

bool CKdRnModuleExports::exportNetToString(CString& text) {
  waitForInitialization();
  CNetModuleAccess* access = GetNetModuleAccess();
  NetSnapshot net;
  // The checks run from left to right, so a snapshot is taken only of a network that has been
  // captured.
  if (!access || !access->isNetworkCaptured() || !access->snapshotNetwork(net)) return false;
  return WriteNetSnapshotText(net, text);
}

// Writes the snapshot as a tree with the components first and the installations after them. One
// key table serves the whole text, so a component listed in a section carries the same Ptr as its
// full entry under Bauteile, and a reader can join the two.
bool WriteNetSnapshotText(const NetSnapshot& net, CString& text) {
  CPtrKeys keys;
  CNode root(L"Net");
  CNode* components = root.AddChild(L"Bauteile");
  for (const NetSnapshot::Component& c : net.components) {
    CNode* bt = components->AddChild(L"Bt");
    bt->AddLeaf(L"Id", c.id);
    AddPtrLeaf(bt, c.object, keys);
    for (const NetSnapshot::Connection& a : c.connections) {
      CNode* ans = bt->AddChild(L"Ans");
      AddPtrLeaf(ans, a.object, keys);
      CString pos;
      pos.Format(L"%.10f:%.10f:%.10f", a.x, a.y, a.z);
      ans->AddLeaf(L"Pos", pos);
      // ConnId is left out when the connection leads to no component, so its absence tells an open
      // end from a connected one.
      if (a.leadsToComponent) ans->AddLeaf(L"ConnId", a.connectedId);
    }
  }
  CNode* installations = root.AddChild(L"Anlagen");
  for (const NetSnapshot::Installation& i : net.installations) {
    CNode* anl = installations->AddChild(L"Anl");
    AddPtrLeaf(anl, i.object, keys);
    for (const NetSnapshot::FlowPath& f : i.flowPaths) {
      CNode* fl = anl->AddChild(L"Fl");
      AddPtrLeaf(fl, f.object, keys);
      for (const NetSnapshot::Section& s : f.sections) {
        CNode* ts = fl->AddChild(L"Ts");
        AddPtrLeaf(ts, s.object, keys);
        for (const void* component : s.components) AddPtrLeaf(ts->AddChild(L"Bt"), component, keys);
      }
    }
  }
  return root.WriteToString(text);
}

bool CKdRnModuleExports::isBauteilKind(vxNetBauteil* component, int kind) {
  CNetModuleAccess* access = GetNetModuleAccess();
  int type = 0;
  bool netEnd = false;
  // Unlike the methods that load by id, this one does not wait for the initialisation. A missing
  // component or a failed description counts as not of the kind.
  if (!component || !access || !access->describeComponent(component, type, netEnd)) return false;
  switch (kind) {
    case 1: return netEnd;
    case 2: return type == 104;  // fitting
    case 3: return type == 105;  // T-piece
    case 4: return type == 106;  // distributor
    default: return false;
  }
}

bool CKdRnModuleExports::getLabelRef(const CString& id, CString& labelId) {
  waitForInitialization();
  CNetModuleAccess* access = GetNetModuleAccess();
  std::unique_ptr<CNetComponentAccess> component = access ? access->createComponent(id) : nullptr;
  if (!component) return false;
  labelId = component->getLabelRef(CString());
  // An empty reference and "0" both count as no label, but labelId still receives the text that
  // was read.
  return !labelId.IsEmpty() && labelId != L"0";
}

bool CKdRnModuleExports::setLabelRef(const CString& id, const CString& labelId) {
  waitForInitialization();
  CNetModuleAccess* access = GetNetModuleAccess();
  std::unique_ptr<CNetComponentAccess> component = access ? access->createComponent(id) : nullptr;
  if (!component) return false;
  // Old references are removed before the new one is added; in the reverse order the new one would
  // be at risk of being removed too.
  component->removeLabelRefs(CString());
  component->addLabelRef(labelId, CString());
  return true;
}

CString CKdRnModuleExports::getLabelsFolder() { return GetModuleDataFolder(GetModuleObject()) + L"Labels\\"; }

void CKdRnModuleExports::collectReports(const vxReportUtil* reports) {
  if (!reports) return;
  CNetModuleAccess* access = GetNetModuleAccess();
  // Entries are appended, so several calls build one list until resetNetwork clears it. Components
  // and flow paths are turned into ids here.
  for (INT_PTR i = 0; i < reports->GetSize(); ++i) {
    const vxReportUtil::report* r = reports->GetAt(i);
    KdRnModule::tReport out;
    // Kind 0 becomes 1, and each other value becomes 2.
    out.kind = r->kind == 0 ? 1 : 2;
    out.text = r->text;
    if (access && r->component) out.componentId = access->componentId(r->component);
    if (access && r->flowPath) access->flowPathComponentIds(r->flowPath, out.flowPathIds);
    m_reports.Add(out);
  }
}

// Splits text and returns the number of parts. "A||B" gives "A", an empty part and "B", while "A|"
// gives just "A", because nothing follows the last separator. An empty text gives 0.
int SplitText(const CString& text, const CString& separator, CStringArray& parts) {
  parts.RemoveAll();
  // An empty separator would not move pos forward, and the loop would not end.
  if (separator.IsEmpty()) return 0;
  int pos = 0;
  while (pos < text.GetLength()) {
    const int at = text.Find(separator, pos);
    if (at < 0) {
      parts.Add(text.Mid(pos));
      break;
    }
    parts.Add(text.Mid(pos, at - pos));
    pos = at + separator.GetLength();
  }
  return static_cast<int>(parts.GetSize());
}

// Gives each object a running number in hexadecimal in the order of first request, and the same
// text on each later request. With m_next at 9, a new object gets 10 and the text "a". The text
// thus depends on the order of the walk and not on memory addresses.
CString CPtrKeys::keyOf(const void* object) {
  int key = 0;
  if (!m_keys.Lookup(object, key)) {
    key = ++m_next;
    m_keys.SetAt(object, key);
  }
  CString text;
  text.Format(L"%x", key);
  return text;
}

void AddPtrLeaf(CNode* node, const void* object, CPtrKeys& keys) {
  // Without a node no key is requested, so the numbering does not advance.
  if (node) node->AddLeaf(L"Ptr", keys.keyOf(object));
}
