// The catalogue manager: catalogue folders searched for "Catalog.info", the
// catalogues ordered, and their content files and material-database keys.
#include "coreext/CatalogManager.h"

#include <algorithm>

#include "afx/file.h"
#include "afx/path.h"
#include "corebase/InstallRoot.h"

// Searches the catalogue folders for information files, turns each usable one into a vxCatalogInfo
// and answers queries from the sorted list. Queries go through ensureScanned, so the disk is
// searched at the first query after init or refresh and later ones use the list in memory. A
// catalogue keeps its tree and looks its values up at each call. The manager owns the catalogues:
// pointers it hands out end with the next init, refresh or release.
IMPLEMENT_DYNAMIC(vxCatalogItem, CObject)
IMPLEMENT_DYNAMIC(vxCatalogProduct, vxCatalogItem)
IMPLEMENT_DYNAMIC(vxCatalogInfo, vxCatalogItem)

namespace {

const wchar_t kInfoFileName[] = L"Catalog.info";

// An empty text stays empty rather than becoming a lone backslash; a final '/' is accepted as it
// is.
CString WithBackslash(CString folder) {
  if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != L'\\' && folder[folder.GetLength() - 1] != L'/')
    folder += L'\\';
  return folder;
}

// Returns the pointer by reference, so getInstance and release change the same static.
vxCatalogManager*& Instance() {
  static vxCatalogManager* instance = nullptr;
  return instance;
}

}  // namespace

// ---- vxCatalogInfo

vxCatalogInfo::vxCatalogInfo(CNode* info, const CString& rootPath)
    : m_info(info ? info : new CNode(L"Catalog")), m_rootPath(WithBackslash(rootPath)) {
  // A catalogue is its own root. The tree is never null here, since a null info was replaced by an
  // empty node, so the readers below need no check.
  m_root = this;
}

vxCatalogInfo::~vxCatalogInfo() = default;

// A missing leaf and an empty one look the same to callers; the fallbacks below rely on that.
CString vxCatalogInfo::leaf(const wchar_t* name) const {
  const CLeaf* l = m_info->FindLeaf(name);
  return l ? l->GetOnlyValue(L':') : CString();
}

CString vxCatalogInfo::getStrID() const { return leaf(L"ID"); }

CString vxCatalogInfo::getStrDisplayName() const {
  CString name = leaf(L"DisplayName");
  return name.IsEmpty() ? getStrID() : name;
}

CString vxCatalogInfo::getCatalogVersion() const { return leaf(L"Version"); }

// Without the leaf the order is 0, which sorts before a catalogue with "10".
int vxCatalogInfo::getOrder() const {
  const CLeaf* l = m_info->FindLeaf(L"Order");
  return l ? l->GetIntLeafValue(0) : 0;
}

bool vxCatalogInfo::hasKind(const wchar_t* kind) const {
  const CLeaf* l = m_info->FindLeaf(L"Kinds");
  if (!l || !kind) return false;
  CString value;
  // Values count from 1 and the loop ends at the first index without one. Whole values are
  // compared, so "RS" does not match "RS_TW".
  for (int i = 1; l->GetValue(i, value); ++i)
    if (value.CompareNoCase(kind) == 0) return true;
  return false;
}

CString vxCatalogInfo::getContentFilePathName(const wchar_t* kind) const {
  if (!kind || !*kind) return CString();
  CString file = leaf(kind);
  const CString k(kind);
  // Reached only when no leaf bears the kind's own name: "TEC_TW" then looks up "TecFile_TW". The
  // length test keeps a bare "TEC_" from asking for "TecFile_".
  if (file.IsEmpty() && k.GetLength() > 4 && k.Left(4).CompareNoCase(L"TEC_") == 0)
    file = leaf(CString(L"TecFile_") + k.Mid(4));
  if (file.IsEmpty()) return CString();
  return m_rootPath + file;
}

CString vxCatalogInfo::getMmdKey(const wchar_t* kind) const {
  // "RS_TW" asks for "MMD_RS_TW" first; a null or empty kind goes straight to the general "MMD"
  // leaf.
  CString key = kind && *kind ? leaf(CString(L"MMD_") + kind) : CString();
  return key.IsEmpty() ? leaf(L"MMD") : key;
}

// ---- vxCatalogManager

vxCatalogManager* vxCatalogManager::getInstance() {
  vxCatalogManager*& instance = Instance();
  if (!instance) instance = new vxCatalogManager();
  return instance;
}

void vxCatalogManager::release() {
  vxCatalogManager*& instance = Instance();
  delete instance;
  // Without this reset getInstance would hand out the deleted object; it also makes a second
  // release harmless.
  instance = nullptr;
}

void vxCatalogManager::init(const wchar_t* infoFile, const wchar_t* region, const CStringArray& extraFolders) {
  m_infoFile = infoFile ? infoFile : L"";
  m_region = region ? region : L"";
  m_extraFolders.clear();
  for (INT_PTR i = 0; i < extraFolders.GetSize(); ++i)
    if (!extraFolders[i].IsEmpty()) m_extraFolders.push_back(WithBackslash(extraFolders[i]));
  // Only forgets the old results; the new folders are searched at the next query.
  refresh();
}

void vxCatalogManager::refresh() {
  // Products are filed under their catalogue's address, so they go before the catalogues are
  // freed.
  forgetProducts();
  m_catalogs.clear();
  m_scanned = false;
}

std::vector<CString> vxCatalogManager::getCatalogFolders() const {
  // The installation's own folder comes first, so its catalogue wins when an extra folder repeats
  // an identifier.
  std::vector<CString> folders{vxInstall::GetInstallRoot() + L"Catalogs\\"};
  folders.insert(folders.end(), m_extraFolders.begin(), m_extraFolders.end());
  return folders;
}

void vxCatalogManager::scanFolder(const CString& folder) {
  CFileFind find;
  BOOL more = find.FindFile(folder + L"*");
  while (more) {
    // FindNextFile must run before the entry can be read, and it tells whether another follows;
    // the last entry is therefore still handled with more already false.
    more = find.FindNextFile();
    if (!find.IsDirectory() || find.IsDots()) continue;
    const CString root = WithBackslash(find.GetFilePath());
    const CString infoPath = root + kInfoFileName;
    if (!PathFileExists(infoPath)) continue;
    CNode* info = TreeItems::ReadFromFile(infoPath, 1);
    if (!info) continue;  // a malformed information file: no catalogue
    // The catalogue takes over the tree, so skipping it below frees both.
    auto catalog = std::make_unique<vxCatalogInfo>(info, root);
    // A catalogue without an identifier could not be found again. The search ignores case, so
    // "aquavia" is dropped after "AQUAVIA".
    if (catalog->getStrID().IsEmpty() || findCatalogInfo(catalog->getStrID())) continue;
    m_catalogs.push_back(std::move(catalog));
  }
}

void vxCatalogManager::ensureScanned() {
  if (m_scanned) return;
  m_scanned = true;  // findCatalogInfo below must not scan again
  for (const CString& folder : getCatalogFolders()) scanFolder(folder);
  // Sorting waits until all folders are read. Which duplicate stays is thus settled by search
  // order, even if the later one had a lower Order.
  std::stable_sort(m_catalogs.begin(), m_catalogs.end(), [](const auto& a, const auto& b) {
    if (a->getOrder() != b->getOrder()) return a->getOrder() < b->getOrder();
    return a->getStrID().CompareNoCase(b->getStrID()) < 0;
  });
}

void vxCatalogManager::getCatalogList(vxCatalogInfoList& list, const CStringArray* filter, const wchar_t* kind,
                                      void* /*reserved*/) {
  ensureScanned();
  for (const auto& catalog : m_catalogs) {
    if (!catalog->hasKind(kind)) continue;
    bool excluded = false;
    if (filter)
      for (INT_PTR i = 0; i < filter->GetSize() && !excluded; ++i)
        excluded = catalog->getStrID().CompareNoCase((*filter)[i]) == 0;
    // Appends to what the list already holds; the entries remain the manager's property.
    if (!excluded) list.AddTail(catalog.get());
  }
}

// Here the filter text selects the one identifier to keep, whereas the filter list of
// getCatalogList names those to leave out.
void vxCatalogManager::getFilteredCatalogList(vxCatalogInfoList& list, const wchar_t* kind, const wchar_t* filterText) {
  ensureScanned();
  const CString filter(filterText ? filterText : L"");
  for (const auto& catalog : m_catalogs)
    if (catalog->hasKind(kind) && (filter.IsEmpty() || catalog->getStrID().CompareNoCase(filter) == 0))
      list.AddTail(catalog.get());
}

vxCatalogInfo* vxCatalogManager::findCatalogInfo(const wchar_t* id) {
  // Returns at once when called from scanFolder, as the flag is already set; the search then sees
  // the catalogues collected so far.
  ensureScanned();
  if (!id || !*id) return nullptr;
  for (const auto& catalog : m_catalogs)
    if (catalog->getStrID().CompareNoCase(id) == 0) return catalog.get();
  return nullptr;
}

// Reads the key from the tree already in memory and loads nothing itself.
CString vxCatalogManager::ensureMMDLoaded(vxCatalogInfo* info, const wchar_t* kind) {
  return info ? info->getMmdKey(kind) : CString();
}
