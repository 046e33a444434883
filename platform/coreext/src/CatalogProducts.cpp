// Products of the catalogues: the product base, the handler classes by kind
// and node, the content files read on first use and the article index.
#include <algorithm>
#include <vector>

#include "afx/path.h"
#include "coreext/CatalogManager.h"
#include "corebase/FilePath.h"
#include "corebase/Logger.h"

namespace {

std::wstring Upper(const wchar_t* text) {
  std::wstring s(text ? text : L"");
  for (wchar_t& c : s) c = static_cast<wchar_t>(towupper(c));
  return s;
}

vxCatalogManager::WarningSink& Sink() {
  static vxCatalogManager::WarningSink sink = nullptr;
  return sink;
}

CString LeafText(const CNode* node, const wchar_t* name) {
  const CLeaf* leaf = node ? node->FindLeaf(name) : nullptr;
  return leaf ? leaf->GetOnlyValue(L':') : CString();
}

}  // namespace

// ---- file names from catalogue data

bool vxCatalogIsSafeRelativeName(const CString& name) {
  // A name passes when it is non-empty, has no null character or colon, does not start with a
  // separator and has no part that is "..". So "Ordner\B2" and "a..b" pass, while "\B2", "C:B2"
  // and "x\..\B2" are refused.
  if (name.IsEmpty()) return false;
  const int n = name.GetLength();
  // CString can hold null characters inside, and whatever reads the name up to the first null
  // would open a shorter name than the one checked here.
  for (int i = 0; i < n; ++i)
    if (name[i] == 0) return false;
  if (name[0] == L'\\' || name[0] == L'/') return false;
  if (name.Find(L':') >= 0) return false;  // "C:" and stream names
  // ".." as a whole part of the path
  int start = 0;
  // The loop runs one step past the last character so that the final part, which no separator
  // ends, is checked too. The test for i == n comes first and keeps name[n] from being read.
  for (int i = 0; i <= n; ++i) {
    if (i == n || name[i] == L'\\' || name[i] == L'/') {
      CString part = name.Mid(start, i - start);
      // Trimmed so that " .. " counts as "..".
      part.Trim();
      if (part == L"..") return false;
      start = i + 1;
    }
  }
  return true;
}

bool vxCatalogCheckFileName(const CString& name, const CString& article) {
  if (vxCatalogIsSafeRelativeName(name)) return true;
  CString shown = name;
  // Format's %s stops at the first null, so nulls are shown as question marks and the whole name
  // appears in the warning.
  shown.Replace(L'\0', L'?');
  CString text;
  text.Format(L"Katalogartikel %s: Dateiname \"%s\" wird nicht verwendet.", article.GetString(), shown.GetString());
  vxCatalogManager::warn(text);
  return false;
}

void vxCatalogManager::setWarningSink(WarningSink sink) { Sink() = sink; }

void vxCatalogManager::warn(const wchar_t* text) {
  if (Sink())
    Sink()(text);
  else
    CLogger::Log(text);
}

// ---- vxCatalogProduct

bool vxCatalogProduct::setFromNode(CNode* node, const CString& /*catalogPath*/) {
  // Succeeds with an article number or a block name alone. loadProducts asks for more: a product
  // with only a block name is filled here but does not get into the index.
  if (!node) return false;
  setArtNr(LeafText(node, L"ARTNR"));
  m_blockName = LeafText(node, L"BLOCKNAME");
  m_ktext = LeafText(node, L"KTEXT");
  m_ltext = LeafText(node, L"LTEXT");
  m_bmp = LeafText(node, L"BMP");
  m_dwg = LeafText(node, L"DWG");
  return !getArtNr().IsEmpty() || !m_blockName.IsEmpty();
}

bool vxCatalogProduct::setFromFile(const wchar_t* path) {
  // The tree lives only until this method returns, so an override of setFromNode may copy from the
  // node but must not keep a pointer to it.
  std::unique_ptr<CNode> tree(TreeItems::ReadFromFile(path, 1));
  if (!tree) return false;
  // The path comes from m_root, which is why loadProducts calls setRootItem before it fills the
  // product.
  CString root = m_root ? m_root->getStrRootPath() : CString();
  return setFromNode(tree.get(), root);
}

namespace {

// The product of the catalogue index under the article, when it is another.
vxCatalogProduct* Indexed(vxCatalogProduct* self) {
  // Null without a root item and when the index holds this very product, so callers then use their
  // own members. The lookup goes through findProduct and may therefore read the catalogue's
  // content files.
  vxCatalogInfo* root = self->getRootItem();
  if (!root) return nullptr;
  vxCatalogProduct* other = vxCatalogManager::getInstance()->findProduct(root->getStrID(), self->getArtNr());
  return other == self ? nullptr : other;
}

}  // namespace

CString vxCatalogProduct::getKtext() {
  // The text of the indexed product goes first; an empty one there does not hide the product's
  // own.
  vxCatalogProduct* other = Indexed(this);
  return other && !other->m_ktext.IsEmpty() ? other->m_ktext : m_ktext;
}

CString vxCatalogProduct::getLtext() {
  vxCatalogProduct* other = Indexed(this);
  return other && !other->m_ltext.IsEmpty() ? other->m_ltext : m_ltext;
}

CString vxCatalogProduct::getBmpPathName() {
  vxCatalogProduct* other = Indexed(this);
  // The name is chosen first and checked afterwards, so one taken from the indexed product passes
  // the same check as the product's own.
  const CString bmp = other && !other->m_bmp.IsEmpty() ? other->m_bmp : m_bmp;
  if (bmp.IsEmpty() || !vxCatalogCheckFileName(bmp, getArtNr())) return CString();
  return (m_root ? m_root->getStrRootPath() : CString()) ^ bmp;
}

CString vxCatalogProduct::getDwgBaseName() {
  // DWG goes before the block name. With no DWG and the block name "B1" the result is the root
  // path followed by "3D\B1". The index is not asked here.
  const CString name = m_dwg.IsEmpty() ? m_blockName : m_dwg;
  if (name.IsEmpty() || !vxCatalogCheckFileName(name, getArtNr())) return CString();
  return (m_root ? m_root->getStrRootPath() : CString()) ^ (CString(L"3D\\") + name);
}

// ---- products of the manager

void vxCatalogManager::setHandlerClassForNode(const wchar_t* kind, const wchar_t* node, CRuntimeClass* cls) {
  // Products already made came from the old registration, so all are dropped and made again on the
  // next findProduct. Pointers handed out before are invalid from here on.
  forgetProducts();
  if (cls)
    m_handlers[{Upper(kind), Upper(node)}] = cls;
  else
    m_handlers.erase({Upper(kind), Upper(node)});
}

void vxCatalogManager::removeHandlerClassForNode(const wchar_t* kind, const wchar_t* node) {
  forgetProducts();
  m_handlers.erase({Upper(kind), Upper(node)});
}

void vxCatalogManager::forgetProducts() { m_products.clear(); }

void vxCatalogManager::loadProducts(vxCatalogInfo* info, Products& out) {
  const CString root = info->getStrRootPath();
  std::vector<std::wstring> kinds;
  // A kind registered for both nodes is listed once, so its content file is read once. When two
  // kinds hold the same article number, the kind listed first here keeps it.
  for (const auto& [key, cls] : m_handlers)
    if (key.second == L"PRODUKT" || key.second == L"SCANFILE")
      if (std::find(kinds.begin(), kinds.end(), key.first) == kinds.end()) kinds.push_back(key.first);
  for (const std::wstring& kind : kinds) {
    if (!info->hasKind(kind.c_str())) continue;
    const CString file = info->getContentFilePathName(kind.c_str());
    if (file.IsEmpty()) continue;
    CNode* tree = TreeItems::ReadFromFile(file, 1);
    if (!tree) continue;
    out.trees.emplace_back(tree);
    auto handler = [&](const wchar_t* node) -> CRuntimeClass* {
      auto it = m_handlers.find({kind, Upper(node)});
      return it == m_handlers.end() ? nullptr : it->second;
    };
    // Either class may be null when only one node is registered for the kind; products needing the
    // other one are then left out.
    CRuntimeClass* nodeClass = handler(L"PRODUKT");
    CRuntimeClass* fileClass = handler(L"ScanFile");
    // Groups nest to any depth: walked depth first in file order with a
    // list of (group, next child) instead of recursion.
    std::vector<std::pair<CNode*, int>> pending{{tree, 0}};
    while (!pending.empty()) {
      auto& [group, next] = pending.back();
      if (next >= group->NrOfChildren()) {
        pending.pop_back();
        continue;
      }
      // The position is advanced before push_back below, which may move the vector's elements and
      // leave group and next dangling. Nothing uses them after the push.
      CNode* child = group->GetChild(next++);
      if (child->GetName().CompareNoCase(L"GRUPPE") == 0) {
        pending.push_back({child, 0});
        continue;
      }
      if (child->GetName().CompareNoCase(L"PRODUKT") != 0) continue;
      const CString dataFile = LeafText(child, L"DATEI");
      // A DATEI leaf means that the product's data lies in a file of its own, which needs the
      // class registered for "ScanFile".
      CRuntimeClass* cls = dataFile.IsEmpty() ? nodeClass : fileClass;
      if (!cls) continue;
      if (!dataFile.IsEmpty() && !vxCatalogCheckFileName(dataFile, LeafText(child, L"ARTNR"))) continue;
      CObject* object = cls->CreateObject();
      // Null when the registered class is not derived from vxCatalogProduct; the object made is
      // then deleted and the node skipped.
      vxCatalogProduct* product = object ? DYNAMIC_DOWNCAST(vxCatalogProduct, object) : nullptr;
      if (!product) {
        delete object;
        continue;
      }
      // Owned from here on, so that each continue below also destroys the product.
      std::unique_ptr<vxCatalogProduct> owned(product);
      product->setRootItem(info);
      // DATEI is taken relative to the catalogue's root and not to the folder of the content file.
      const bool ok = dataFile.IsEmpty() ? product->setFromNode(child, root) : product->setFromFile(root ^ dataFile);
      // A product without a number cannot be asked for; a number met again keeps its first product.
      if (!ok || product->getArtNr().IsEmpty()) continue;
      if (!out.byArticle.emplace(product->getArtNr().GetString(), product).second) continue;
      out.items.push_back(std::move(owned));
    }
  }
}

vxCatalogProduct* vxCatalogManager::findProduct(const wchar_t* catalogId, const wchar_t* articleNumber) {
  vxCatalogInfo* info = findCatalogInfo(catalogId);
  if (!info || !articleNumber) return nullptr;
  // One index for each catalogue, filled on the first request. An index that stays empty is kept
  // as well, so the files are not read again until forgetProducts. The manager owns the product
  // returned.
  auto it = m_products.find(info);
  if (it == m_products.end()) {
    auto products = std::make_unique<Products>();
    // Registered before loading: a product asking for the index while it
    // fills itself finds the products made so far.
    it = m_products.emplace(info, std::move(products)).first;
    loadProducts(info, *it->second);
  }
  auto found = it->second->byArticle.find(articleNumber);
  return found == it->second->byArticle.end() ? nullptr : found->second;
}
