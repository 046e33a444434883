// The project, its elements and modules, the global data, actions and
// restore points of the desktop.
#include "calcbase/calcbase.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "afx/encoding.h"
#include "afx/file.h"
#include "afx/path.h"
#include "afx/safefile.h"
#include "afx/textfile.h"
#include "corebase/DllModule.h"
#include "corebase/InstallRoot.h"
#include "ModuleNodes.h"

namespace {

// These node names are both written by ToText and WriteTo and looked up by FromTree and ReadFrom,
// so changing one means that texts already saved are no longer recognised.
constexpr const wchar_t* kProjectNode = L"VexaroProjekt";
constexpr const wchar_t* kElementNode = L"Element";
constexpr const wchar_t* kDataNode = L"Daten";
constexpr const wchar_t* kFormat = L"1";
constexpr int kRootType = 1;
constexpr int kRiserRootType = 4509;
constexpr int kRestorePointType = 4515;

// Shared by the three CStListeManager functions at the end; it stays set, however often it is
// read, until clearNeedToRecalc.
std::atomic<bool> g_needRecalc{false};

// The living elements by id (elements live on the UI thread; the lock keeps
// a lookup from a worker sound).
std::mutex g_idLock;
// A function-local static is built on first use, so an element created during static
// initialisation still finds its map. Callers hold g_idLock.
std::unordered_map<unsigned, CProElement*>& Ids() {
  static std::unordered_map<unsigned, CProElement*> ids;
  return ids;
}
// Kept by address beside the map by id, so that a pointer can be tested without reading through
// it. Callers hold g_idLock.
std::unordered_set<const CProElement*>& Living() {
  static std::unordered_set<const CProElement*> living;
  return living;
}
// Holds the id given last, not the next free one: the constructor raises it before use, so the
// first element gets 1.
unsigned g_nextId = 0;

// Deletes the entry at index 0 until none is left, because the rest move down after each deletion.
// The node itself stays.
void ClearNode(CNode& node) {
  while (CLeaf* leaf = node.GetLeaf(0)) node.DeleteLeaf(leaf);
  while (CNode* child = node.GetChild(0)) node.DeleteChild(child);
}

}  // namespace

// The pointer is only compared, never dereferenced, so it may point to an element already
// destroyed. Null gives false. The lock ends with the call, so the answer holds only until the
// element is next destroyed.
bool htElementLives(const CProElement* element) {
  std::lock_guard<std::mutex> lock(g_idLock);
  return element && Living().count(element) != 0;
}

// True as soon as one of the bits in the mask is set in the first option word.
bool htQueryOption(unsigned bit) { return (htGlobalData.options[0] & bit) != 0; }

// Id 0 stands for no element; the constructor never gives it out. The pointer returned is
// borrowed, the element stays with its owner.
CProElement* htFindElement(unsigned id) {
  if (id == 0) return nullptr;
  std::lock_guard<std::mutex> lock(g_idLock);
  auto it = Ids().find(id);
  return it == Ids().end() ? nullptr : it->second;
}

HT_GLOBAL_DATA htGlobalData;

// ---- elements

CProElement::CProElement(int type, const wchar_t* name) : m_type(type), m_name(name ? name : L""), m_data(kDataNode) {
  // One lock covers the id and both registries, so no lookup finds an element in one but not in
  // the other.
  std::lock_guard<std::mutex> lock(g_idLock);
  // The counter may wrap: after 4294967295 it becomes 0, which is skipped, and the next id is 1.
  if (++g_nextId == 0) ++g_nextId;
  m_id = g_nextId;
  Ids()[m_id] = this;
  Living().insert(this);
}

CProElement::~CProElement() {
  // The children must go before the lock is taken: each child's destructor takes g_idLock itself,
  // and a std::mutex locked twice by one thread would deadlock.
  m_children.clear();
  std::lock_guard<std::mutex> lock(g_idLock);
  Ids().erase(m_id);
  Living().erase(this);
}

// Takes ownership and appends at the end; the caller keeps only a borrowed pointer. Null changes
// nothing. Like the other methods that alter the list, it raises m_childChanges.
CProElement* CProElement::AdoptChild(std::unique_ptr<CProElement> child) {
  if (!child) return nullptr;
  child->m_parent = this;
  m_children.push_back(std::move(child));
  ++m_childChanges;
  return m_children.back().get();
}

// Destroys the child with all below it, so pointers into that subtree are invalid afterwards. Only
// direct children are searched; an element deeper down gives false.
bool CProElement::RemoveChild(CProElement* child) {
  for (auto it = m_children.begin(); it != m_children.end(); ++it) {
    if (it->get() != child) continue;
    m_children.erase(it);
    ++m_childChanges;
    return true;
  }
  return false;
}

// Unlike RemoveChild this keeps the child alive and hands it to the caller. The index is the place
// before removal, which InsertChild accepts to put it back; it is left untouched when the child
// isn't found.
std::unique_ptr<CProElement> CProElement::ReleaseChild(CProElement* child, int* index) {
  for (auto it = m_children.begin(); it != m_children.end(); ++it) {
    if (it->get() != child) continue;
    if (index) *index = static_cast<int>(it - m_children.begin());
    // Moved out before the erase, which would otherwise destroy the child.
    std::unique_ptr<CProElement> out = std::move(*it);
    m_children.erase(it);
    ++m_childChanges;
    out->m_parent = nullptr;
    return out;
  }
  return nullptr;
}

CProElement* CProElement::InsertChild(int index, std::unique_ptr<CProElement> child) {
  if (!child) return nullptr;
  child->m_parent = this;
  // A negative index appends and one past the end is cut back: with 3 children, -1 and 7 both give
  // 3.
  const size_t at = index < 0 ? m_children.size() : std::min(static_cast<size_t>(index), m_children.size());
  m_children.insert(m_children.begin() + static_cast<std::ptrdiff_t>(at), std::move(child));
  ++m_childChanges;
  // Read back from the list, since the parameter is empty after the move.
  return m_children[at].get();
}

// Moves the contents of another element into this one, which keeps its own type, id and parent.
// The other must not be this element or lie below it, because the first step destroys the present
// children.
void CProElement::TakeOver(CProElement& other) {
  m_children.clear();
  m_name = other.m_name;
  m_number = other.m_number;
  ClearNode(m_data);
  for (int i = 0; i < other.m_data.NrOfLeaves(); ++i)
    m_data.AddLeaf(new CLeaf(other.m_data.GetLeaf(i)->GetName(), other.m_data.GetLeaf(i)->GetRawData()));
  // Cloned, as the originals still belong to the other element's node and are deleted with it
  // further down.
  for (int i = 0; i < other.m_data.NrOfChildren(); ++i) m_data.AddChild(other.m_data.GetChild(i)->Clone());
  // The children themselves are not rebuilt, only their owner changes, so their ids and pointers
  // to them stay valid.
  for (auto& c : other.m_children) {
    c->m_parent = this;
    m_children.push_back(std::move(c));
  }
  // The moves left null pointers in the other list; they must go, as code that walks the children
  // doesn't test for null.
  other.m_children.clear();
  ++m_childChanges;
  ++other.m_childChanges;
  ClearNode(other.m_data);
  // The modules' data of the element come along.
  if (other.m_module) {
    m_module = std::move(other.m_module);
    // Called only after the move, when m_module already holds the state that came over.
    htOwnModuleState(*this);
  }
}

// Empties the element in place: its id, type and parent stay, so pointers to it remain valid. A
// null name becomes an empty one.
void CProElement::ClearContents(const wchar_t* name) {
  m_children.clear();
  ++m_childChanges;
  ClearNode(m_data);
  m_name = name ? name : L"";
  m_number = 0;
}

// The key depends on the type alone: type 4515 gives "ELEM4515".
CString CProElement::GetClassKey() const {
  CString key;
  key.Format(L"ELEM%d", m_type);
  return key;
}

CString CProElement::GetShortText() const { return m_data.GetStrLeafValue(nullptr, L"Kurz"); }

int CProElement::GetImageIndex() const {
  // Icons of the element image list: project, building, storey, apartment,
  // room, section, riser, tables, restore point; 0 for any other.
  switch (m_type) {
    case 1: return 2;
    case 2: return 4;
    case 3: return 6;
    case 4: return 8;
    case 5: return 10;
    case 6: return 12;
    case 4509: return 14;
    case 6000: return 16;
    case 4514:
    case 4515: return 18;
    default: return 0;
  }
}
// The new child gets no number here; call NumberChildren for that. The pointer stays valid when
// the list grows, because the list holds pointers and not the elements.
CProElement* CProElement::AddChild(int type, const wchar_t* name) {
  m_children.push_back(std::make_unique<CProElement>(type, name));
  ++m_childChanges;
  m_children.back()->m_parent = this;
  return m_children.back().get();
}

// An index out of range, negative ones included, gives nullptr.
CProElement* CProElement::GetChild(int index) const {
  return index >= 0 && index < GetChildCount() ? m_children[static_cast<size_t>(index)].get() : nullptr;
}

// Numbers run from 1 in list order. They don't follow later changes: after removing the first of
// three, 2 and 3 remain until this is called again. m_childChanges is not raised.
void CProElement::NumberChildren() {
  int n = 0;
  for (auto& c : m_children) c->m_number = ++n;
}

// Writes the element and, by recursion, all below it. The id is not written, so an element read
// back gets a new one.
void CProElement::WriteTo(CNode& node) const {
  node.AddLeaf(L"type", m_type);
  node.AddLeaf(L"name", m_name);
  node.AddLeaf(L"number", m_number);
  node.AddChild(m_data.Clone());
  // ReadFrom tells module nodes apart only by their not being named "Daten" or "Element", so a
  // module must not use those names.
  htWriteModuleNodes(*this, node);
  for (const auto& c : m_children) c->WriteTo(*node.AddChild(kElementNode));
}

// The counterpart of WriteTo: builds the whole subtree and hands it to the caller, with no parent
// set on its top element.
std::unique_ptr<CProElement> CProElement::ReadFrom(const CNode& node) {
  auto e = std::make_unique<CProElement>(node.GetIntLeafValue(nullptr, L"type"),
                                         node.GetStrLeafValue(nullptr, L"name").GetString());
  e->m_number = node.GetIntLeafValue(nullptr, L"number");
  // Without a data node the element simply keeps its empty data.
  if (const CNode* data = node.FindChild(kDataNode)) {
    for (int i = 0; i < data->NrOfLeaves(); ++i)
      e->m_data.AddLeaf(new CLeaf(data->GetLeaf(i)->GetName(), data->GetLeaf(i)->GetRawData()));
    for (int i = 0; i < data->NrOfChildren(); ++i) e->m_data.AddChild(data->GetChild(i)->Clone());
  }
  for (int i = 0; i < node.NrOfChildren(); ++i) {
    const CNode* c = node.GetChild(i);
    if (c->GetName() != kDataNode && c->GetName() != kElementNode) htReadModuleNode(*e, *c);
  }
  // Passing the last match makes the search go on behind it, so the children keep the order of the
  // text.
  for (const CNode* c = node.FindChild(kElementNode); c; c = node.FindChild(kElementNode, c)) {
    std::unique_ptr<CProElement> child = ReadFrom(*c);
    child->m_parent = e.get();
    e->m_children.push_back(std::move(child));
    ++e->m_childChanges;
  }
  return e;
}

// ---- project

CProjekt::CProjekt()
    : m_root(std::make_unique<CProElement>(kRootType, L"Projekt")),
      m_building(std::make_unique<CProElement>(2, L"Gebäude")),
      m_riserRoot(std::make_unique<CProElement>(kRiserRootType, L"Strangansicht")),
      m_masterRoot(std::make_unique<CProElement>(6000, L"Stammtabellen")) {}
CProjekt::~CProjekt() = default;

// The four root elements are emptied and not replaced, so pointers to them survive. Modules,
// module items and view parameters stay registered.
void CProjekt::Clear() {
  m_root->ClearContents(L"Projekt");
  m_building->ClearContents(L"Gebäude");
  // -1 means that no place among the root's children is known; ToText then puts the building
  // behind them.
  m_buildingIndex = -1;
  m_riserRoot->ClearContents(L"Strangansicht");
  m_masterRoot->ClearContents(L"Stammtabellen");
}

CHtModuleItem* CProjekt::GetModuleItemAt(int index) {
  return index >= 0 && index < GetModuleItemCount() ? &m_items[static_cast<size_t>(index)] : nullptr;
}

// Keeps one entry for each pair of module and element type and returns the known one on a repeated
// call. Mind the order: the search below takes the same two numbers the other way round, and the
// compiler converts them silently.
CProEleViewParam& CProjekt::AddViewParam(unsigned moduleKey, int elementType) {
  if (CProEleViewParam* known = getFirstproEleViewParam(elementType, moduleKey)) return *known;
  CProEleViewParam& added = m_viewParams.emplace_back();
  added.moduleKey = moduleKey;
  added.elementType = elementType;
  return added;
}

CProEleViewParam* CProjekt::getFirstproEleViewParam(int elementType, unsigned moduleKey) {
  for (auto& v : m_viewParams)
    if (v.elementType == elementType && v.moduleKey == moduleKey) return &v;
  return nullptr;
}

namespace {
constexpr const wchar_t* kFirstRevision = L"ErsteRevision";
constexpr const wchar_t* kLastRevision = L"LetzteRevision";
}  // namespace

// The revisions are leaves in the root's data, so they are saved and taken over with the project
// without further code.
CString CProjekt::getFirstRevision() const { return m_root->Data().GetStrLeafValue(nullptr, kFirstRevision); }

CString CProjekt::getLastRevision() const { return m_root->Data().GetStrLeafValue(nullptr, kLastRevision); }

// The first revision is set once, the last one every time: stamping "A" and then "B" leaves "A" as
// first and "B" as last. An empty revision is ignored.
void CProjekt::stampRevision(const CString& revision) {
  if (revision.IsEmpty()) return;
  if (getFirstRevision().IsEmpty()) m_root->Data().SetStrLeafValue(nullptr, kFirstRevision, revision);
  m_root->Data().SetStrLeafValue(nullptr, kLastRevision, revision);
}

// Joins what FromTree takes apart: the building and the risers live outside m_root and are put
// back into the text only. The project itself is unchanged, and m_masterRoot is not written.
CString CProjekt::ToText() const {
  CNode top(kProjectNode);
  top.AddLeaf(L"VERSION", kFormat);
  CNode* root = top.AddChild(kElementNode);
  m_root->WriteTo(*root);
  // The building goes back to its place among the root's children.
  if (m_buildingIndex >= 0 || m_building->GetChildCount() > 0 || m_building->Data().NrOfLeaves() > 0) {
    CNode building(kElementNode);
    m_building->WriteTo(building);
    std::vector<CNode*> elements;
    for (CNode* c = root->FindChild(kElementNode); c; c = root->FindChild(kElementNode, c)) elements.push_back(c);
    // Counts element nodes only, since the root also holds data and module nodes. An index beyond
    // the end is cut back.
    const size_t at =
        m_buildingIndex < 0 ? elements.size() : std::min(static_cast<size_t>(m_buildingIndex), elements.size());
    std::vector<CNode*> after(elements.begin() + static_cast<std::ptrdiff_t>(at), elements.end());
    // The nodes from the building's place onward are taken out and appended again behind it: A, B,
    // C with index 1 becomes A, building, B, C. The flag must keep each node alive, as it is added
    // again below.
    for (CNode* c : after) root->DeleteChild(c, true);
    root->AddChild(building.Clone());
    for (CNode* c : after) root->AddChild(c);
  }
  // The risers (the schemes' among them) follow as the root's last child.
  if (m_riserRoot->GetChildCount() > 0) m_riserRoot->WriteTo(*root->AddChild(kElementNode));
  CString text;
  top.WriteToString(text, true);
  return text;
}

bool CProjekt::WriteToFile(CFile& file) const {
  // The two leading bytes are the UTF-16LE byte order mark.
  const std::string bytes = "\xFF\xFE" + afx::EncodeUtf16LE(ToText().str());
  try {
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  } catch (CException* e) {
    e->Delete();
    return false;
  }
  return true;
}

std::unique_ptr<CProjekt> CProjekt::ReadFile(const wchar_t* path, CString& reason) {
  std::unique_ptr<CNode> top(TreeItems::ReadFromFile(path, 1));
  // Called directly after the read, because on a null tree it fetches the reader's last error.
  return FromTree(top.get(), reason);
}

std::unique_ptr<CProjekt> CProjekt::ReadText(const CString& text, CString& reason) {
  std::unique_ptr<CNode> top(TreeItems::ReadFromString(text, 1));
  return FromTree(top.get(), reason);
}

// Returns a complete project, or null with the reason set; on success the reason is not touched.
std::unique_ptr<CProjekt> CProjekt::FromTree(const CNode* top, CString& reason) {
  if (!top) {
    reason = TreeItems::GetLastError();
    return nullptr;
  }
  const CNode* root = top->GetName() == kProjectNode ? top->FindChild(kElementNode) : nullptr;
  if (!root || root->GetIntLeafValue(nullptr, L"type") != kRootType) {
    reason = L"no project";
    return nullptr;
  }
  auto project = std::make_unique<CProjekt>();
  std::unique_ptr<CProElement> elements = CProElement::ReadFrom(*root);
  for (int i = 0; i < elements->GetChildCount(); ++i) {
    if (elements->GetChild(i)->GetType() != 2) continue;
    // The place is recorded before the building leaves the list, so that ToText can restore it.
    // Only the first element of type 2 is lifted out; others stay with the root.
    std::unique_ptr<CProElement> building = elements->ReleaseChild(elements->GetChild(i), &project->m_buildingIndex);
    project->m_building->TakeOver(*building);
    break;
  }
  for (int i = 0; i < elements->GetChildCount(); ++i) {
    if (elements->GetChild(i)->GetType() != kRiserRootType) continue;
    std::unique_ptr<CProElement> risers = elements->ReleaseChild(elements->GetChild(i));
    project->m_riserRoot->TakeOver(*risers);
    break;
  }
  // Comes last, as it takes over whatever the two searches left behind.
  project->m_root->TakeOver(*elements);
  return project;
}

// Moves the four trees over while this project keeps its own root objects. Clear then gives the
// other one its default names and no building place. The two must be different projects.
void CProjekt::TakeContents(CProjekt& other) {
  m_root->TakeOver(*other.m_root);
  m_building->TakeOver(*other.m_building);
  m_buildingIndex = other.m_buildingIndex;
  m_riserRoot->TakeOver(*other.m_riserRoot);
  m_masterRoot->TakeOver(*other.m_masterRoot);
  other.Clear();
}

// The list only borrows the modules. Their order here is the order in which actions are offered,
// and a module registered twice is asked twice.
void CProjekt::RegisterModule(CHtExtensionModule* module) {
  if (module) m_modules.push_back(module);
}

CHtExtensionModule* CProjekt::GetModule(int index) const {
  return index >= 0 && index < GetModuleCount() ? m_modules[static_cast<size_t>(index)] : nullptr;
}

// Drops the entry without deleting the module. Later modules move down by one, so a loop that
// removes several should run backwards.
void CProjekt::RemoveModuleAt(int index) {
  if (index >= 0 && index < GetModuleCount()) m_modules.erase(m_modules.begin() + index);
}

CHtModuleItem* CProjekt::GetModuleItem(unsigned key) {
  for (auto& item : m_items)
    if (item.key == key) return &item;
  return nullptr;
}

// A key occurs once: adding it again overwrites the known item in its old place.
CHtModuleItem& CProjekt::AddModuleItem(const CHtModuleItem& item) {
  if (CHtModuleItem* known = GetModuleItem(item.key)) {
    *known = item;
    return *known;
  }
  m_items.push_back(item);
  return m_items.back();
}

// ---- global data

void HT_GLOBAL_DATA::AppIsInitiating(bool initiating) { htGlobalData.initiating = initiating; }

// The pointers are only dropped, so whoever owns the objects must free them. The folders stay
// empty until InitFolders is called.
void HT_GLOBAL_DATA::Reset() {
  debug = false;
  initiating = true;
  projectState = 0;
  deletionCounter = 0;
  nonSIUnits = false;
  saveWithoutRemarks = false;
  programDate = 0;
  programFolder.Empty();
  installFolder.Empty();
  dataFolder.Empty();
  language = L"DE";
  application = nullptr;
  currentDocument = nullptr;
  project = nullptr;
  options[0] = options[1] = 0;
  navigationCounter = 0;
  busyDepth = 0;
  currentElementId = 0;
  selectionReason = 0;
  mainWindow = nullptr;
  while (CLeaf* leaf = cadSettings.GetLeaf(0)) cadSettings.DeleteLeaf(leaf);
  while (CNode* child = cadSettings.GetChild(0)) cadSettings.DeleteChild(child);
}

void HT_GLOBAL_DATA::InitFolders() {
  programFolder = vxInstall::GetProgramFolder();
  installFolder = vxInstall::GetInstallRoot();
  dataFolder = installFolder;
}

// Offers the action to the modules in order until one accepts it. The count is read anew each
// round, so the loop stays in range if a module changes the list.
bool htCallAction(const CString& action) {
  CProjekt* project = htGlobalData.project;
  if (!project) return false;
  for (int i = 0; i < project->GetModuleCount(); ++i)
    if (project->GetModule(i)->OnAction(action)) return true;
  return false;
}

bool CHtExtensionModule::callAction(const CString& text, CString& result) {
  result.Empty();
  CProjekt* project = htGlobalData.project;
  if (!project) return false;
  for (int i = 0; i < project->GetModuleCount(); ++i) {
    // Fresh for each module, so text left by one that declined never reaches the result. A
    // negative return means declined, 0 or more means answered.
    CString answer;
    if (project->GetModule(i)->OnCommandText(text, answer) >= 0) {
      result = answer;
      return true;
    }
  }
  return false;
}

// ---- restore points

CAutoSavePrj& CAutoSavePrj::instance() {
  static CAutoSavePrj object;
  return object;
}

CString CAutoSavePrj::GetFolder() const {
  // A folder set explicitly wins; an empty one selects AutoSave below the temporary folder, and
  // WriteFile uses the same test to decide how to create it.
  if (!m_folder.IsEmpty()) return m_folder;
  return CDllModule().Get(CDllModule::eTemp) + L"AutoSave\\";
}

CProElement* CAutoSavePrj::GetElement(const CString& projectPath) {
  for (int i = 0; i < m_root->GetChildCount(); ++i)
    if (m_root->GetChild(i)->GetName().CompareNoCase(projectPath) == 0) return m_root->GetChild(i);
  CProElement* e = m_root->AddChild(kRestorePointType, projectPath);
  // Renumbers the whole list, which also covers entries appended by rebuildChilds. New entries go
  // to the end, so numbered ones keep their number and thus their file name.
  m_root->NumberChildren();
  return e;
}

// The number keeps projects of the same name apart: two "Haus.pro" from different folders become
// "1_Haus.pro" and "2_Haus.pro".
bool CAutoSavePrj::WriteRestorePoint(CProElement& element, const CProjekt& project) {
  // The project's file name once: "1_Haus.pro", not "1_Haus.pro.pro".
  CString name = afx::PathFileName(element.GetName());
  if (name.GetLength() >= 4 && name.Right(4).CompareNoCase(L".pro") == 0) name = name.Left(name.GetLength() - 4);
  CString file;
  file.Format(L"%d_%s.pro", element.GetNumber(), name.GetString());
  const std::string bytes = "\xFF\xFE" + afx::EncodeUtf16LE(project.ToText().str());
  if (!WriteFile(file, bytes)) return false;
  rebuildChilds();
  return true;
}

bool CAutoSavePrj::WriteFile(const CString& name, const std::string& bytes, CString* path) const {
  const CString folder = GetFolder();
  const std::string native = AfxNativePath(folder);
  if (m_folder.IsEmpty()) {
    // Below the user's private temporary folder, and private itself.
    CString why;
    // The trailing slash is cut off first: "/tmp/AutoSave/" is passed as "/tmp/AutoSave".
    if (!afx::MakePrivateFolder(native.substr(0, native.find_last_not_of('/') + 1), why)) return false;
  } else {
    std::error_code ec;
    // An error is not tested here; without the folder the write below fails and reports it.
    std::filesystem::create_directories(native, ec);
  }
  const CString file = folder + name;
  // Set before the write, so the caller learns the path even if writing fails.
  if (path) *path = file;
  return afx::WriteFileBeside(AfxNativePath(file), bytes, 0600);
}

// Reads the folder anew into m_saved but only adds to the root: an entry whose file is gone stays
// until Reset.
void CAutoSavePrj::rebuildChilds() {
  namespace fs = std::filesystem;
  m_saved.clear();
  std::error_code ec;
  std::vector<std::pair<fs::file_time_type, CString>> found;
  // With the error code a missing folder gives an empty list instead of an exception.
  for (const auto& entry : fs::directory_iterator(AfxNativePath(GetFolder()), ec)) {
    // Only the user's own files, never one reached through a link.
    struct stat st {};
    // lstat looks at the link itself, not its target, so a link is not a regular file here and is
    // skipped.
    if (entry.path().extension() != ".pro" || ::lstat(entry.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != ::geteuid())
      continue;
    found.emplace_back(entry.last_write_time(ec), AfxWindowsPath(entry.path().string()));
  }
  // Oldest first, so the newest restore point is the last in m_saved.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& f : found) m_saved.push_back(f.second);
  // Each saved project is listed under the root once.
  for (const CString& file : m_saved) {
    bool listed = false;
    for (int i = 0; i < m_root->GetChildCount() && !listed; ++i)
      listed = m_root->GetChild(i)->GetName().CompareNoCase(file) == 0;
    if (!listed) m_root->AddChild(kRestorePointType, file);
  }
  m_built = true;
}

// Only the state in memory goes; the files on disk stay. The default folder applies again.
void CAutoSavePrj::Reset() {
  m_folder.Empty();
  m_root->ClearContents(L"AutoSave");
  m_saved.clear();
  m_built = false;
}

void CStListeManager::setNeedToRecalc() { g_needRecalc = true; }
bool CStListeManager::needsRecalc() { return g_needRecalc; }
void CStListeManager::clearNeedToRecalc() { g_needRecalc = false; }
