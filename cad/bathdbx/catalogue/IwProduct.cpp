// Wall products: their data from the catalogue node or the extension-data
// file, the extension data read once per catalogue, and article lookups.
#include "catalogue/IwProduct.h"

#include <cmath>
#include <cwchar>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "corebase/CheckedNumber.h"
#include "corebase/FilePath.h"
#include "model/IwTolerance.h"
#include "shell/BathShell.h"

// This gives the class its run-time type information, which DYNAMIC_DOWNCAST in findIwProduct
// relies on, and lets objects be created dynamically.
IMPLEMENT_DYNCREATE(CIwProduct, vxCatalogProduct)

namespace {

// Extension data per catalogue path: the trees read and the article index.
struct ExtData {
  std::map<std::wstring, int> state;  // catalogue path -> 0 missing, 1 loaded
  // The trees own the nodes; byArticle only points into them, so an entry is valid just as long as
  // its tree is kept here.
  std::vector<std::unique_ptr<CNode>> trees;
  std::map<std::wstring, const CNode*> byArticle;
};

// One set of data serves all products. It is built on first use and stays filled until
// releaseIwProductData empties it.
ExtData& extData() {
  static ExtData data;
  return data;
}

void indexTree(const CNode* root, ExtData& data) {
  // Groups nest to any depth: depth first in file order, with a list of
  // (group, next child) instead of recursion.
  std::vector<std::pair<const CNode*, int>> pending{{root, 0}};
  while (!pending.empty()) {
    // These are references into the vector, which a push_back may move, so neither may be used
    // after a group has been pushed. That is why next is advanced when the child is fetched.
    auto& [group, next] = pending.back();
    if (next >= group->NrOfChildren()) {
      pending.pop_back();
      continue;
    }
    const CNode* child = group->GetChild(next++);
    if (child->GetName() == L"GRUPPE") {
      pending.push_back({child, 0});
    } else if (child->GetName() == L"PRODUKT") {
      // BLOCKNAME counts only when there is no ARTNR leaf at all; a product with an empty ARTNR is
      // left out of the index.
      CString key;
      if (const CLeaf* art = child->FindLeaf(L"ARTNR"))
        key = art->GetOnlyValue(L':');
      else if (const CLeaf* block = child->FindLeaf(L"BLOCKNAME"))
        key = block->GetOnlyValue(L':');
      if (!key.IsEmpty()) data.byArticle[key.GetString()] = child;  // a later node replaces
    }
  }
}

// The values of a leaf, 1-based; empty past the end.
CString value(const CLeaf* leaf, int i) { return leaf ? leaf->GetValue(i, L':') : CString(); }

// A number of the catalogue: an empty one is 0; one that is no finite number is named with its
// article and field and taken as 0.
double number(const CString& text, const CString& article, const wchar_t* field) {
  // The trimming is done on a copy, so that a refusal can show the text as it stands in the
  // catalogue.
  CString t = text;
  t.Trim();
  if (t.IsEmpty()) return 0.0;
  double v = 0.0;
  std::wstring why;
  if (vxNumber::Parse(std::wstring_view(t.GetString(), size_t(t.GetLength())), v, vxNumber::Rule::Any(), &why))
    return v;
  CString shown = text;
  // The message is formatted from a zero-terminated string, so an embedded zero character would
  // cut the shown text short.
  shown.Replace(L'\0', L'?');
  bathPrint(bathFormat(L"@Katalog@%s\n", vxNumber::Refusal(L"Katalogartikel " + std::wstring(article.GetString()),
                                                           field, shown.GetString(), why)
                                             .c_str()));
  return 0.0;
}

}  // namespace

// The article number is what stands before the first bar: "4711|2" gives "4711", and a text
// without a bar comes back whole.
CString CIwProduct::articleBase(const CString& text) {
  const int bar = text.Find(L'|');
  return bar < 0 ? text : text.Left(bar);
}

bool CIwProduct::setFromNode(CNode* node, const CString& catalogPath) {
  if (!vxCatalogProduct::setFromNode(node, catalogPath)) return false;
  // The block name stands in for a missing article number. This must come before the lookup below,
  // which searches by article number, and it matches indexTree, which also falls back to the block
  // name.
  if (getArtNr().IsEmpty()) setArtNr(getBlockname());

  ExtData& data = extData();
  auto it = data.state.find(catalogPath.GetString());
  // The result is remembered per catalogue even when the file is missing, so a catalogue without
  // extension data costs one attempt and not one per product.
  if (it == data.state.end()) {
    const CString ext = CDirPath(catalogPath).GetDirName() == L"Harnek Solvane" ? L".prd" : L".prdx";
    const CString file = (catalogPath ^ L"Mmd\\ExtData") + ext;
    CNode* tree = TreeItems::ReadFromFile(file, 1);
    int loaded = 0;
    if (tree) {
      data.trees.emplace_back(tree);
      indexTree(tree, data);
      loaded = 1;
    }
    it = data.state.emplace(catalogPath.GetString(), loaded).first;
  }
  // The data comes from one node only: an extension node found for the article replaces the
  // catalogue node altogether, and the two are not merged.
  const CNode* source = node;
  if (it->second == 1) {
    auto found = data.byArticle.find(getArtNr().GetString());
    if (found != data.byArticle.end() && found->second) source = found->second;
  }
  readData(source);
  return true;
}

// Each leaf is optional, and the members of an absent one keep their values. Text that is no
// number is reported by number and read as 0.
void CIwProduct::readData(const CNode* source) {
  if (const CLeaf* flags = source->FindLeaf(L"FLAGS")) {
    // The leaf holds pairs of name and value, names at 1, 3, 5 and so on, and the first empty name
    // ends the list.
    for (int i = 1;; i += 2) {
      const CString name = value(flags, i);
      if (name.IsEmpty()) break;
      uint32_t bit = 0;
      if (name == L"ANG_USER")
        bit = FLAG_ANG_USER;
      else if (name == L"BARRIEREFREI")
        bit = FLAG_BARRIEREFREI;
      else if (name == L"INVISIBLE")
        bit = FLAG_INVISIBLE;
      else {
        // An unknown name is skipped alone: its value is read as the next name.
        i -= 1;
        // The loop still adds 2, so with the 1 taken off the reading moves on by one: an unknown
        // name at 3 makes 4 the next name.
        continue;
      }
      // A flag is set by a value whose whole part is not 0.
      if (std::fabs(number(value(flags, i + 1), getArtNr(), name.GetString())) >= 1.0)
        m_flags |= bit;
      else
        m_flags &= ~bit;
    }
  }
  if (const CLeaf* montage = source->FindLeaf(L"MONTAGE")) {
    const CString height = value(montage, 1);
    m_mountingHeight = height == L"RH" ? kReferenceHeight : number(height, getArtNr(), L"MONTAGE");
    // Only the exact text OKRFB gives 0; a missing or different value gives 1.
    m_heightNotFromRawFloor = value(montage, 2) != L"OKRFB" ? 1 : 0;
    const CString place = value(montage, 3);
    static const wchar_t* const places[] = {L"INBODEN", L"AUFBODEN", L"INWAND", L"ANWAND", L"INDECKE", L"UNTERDECKE"};
    // AUFBODEN stays for an empty or unknown place. A match stores the index in the table, INDECKE
    // giving 4, so the order of the table must agree with the constants.
    m_mountingPlace = AUFBODEN;
    for (int i = 0; i < 6; ++i)
      if (place == places[i]) m_mountingPlace = i;
  }
  if (const CLeaf* fixing = source->FindLeaf(L"FIXING")) {
    m_fixingMin = number(value(fixing, 1), getArtNr(), L"FIXING");
    m_fixingMax = number(value(fixing, 2), getArtNr(), L"FIXING");
    const CString drawing = value(fixing, 3);
    // A name is joined to the catalogue root, below 3D, only if the check accepts it; a refused
    // one is reported and m_fixingDrawing stays as it was.
    if (!drawing.IsEmpty() && vxCatalogIsSafeRelativeName(drawing)) {
      vxCatalogInfo* root = getRootItem();
      m_fixingDrawing = (root ? root->getStrRootPath() : CString()) ^ (CString(L"3D\\") + drawing);
    } else if (!drawing.IsEmpty()) {
      CString shown = drawing;
      shown.Replace(L'\0', L'?');
      bathPrint(bathFormat(L"@Katalog@Katalogartikel %s: Befestigungszeichnung \"%s\" wird nicht verwendet.\n",
                           getArtNr().GetString(), shown.GetString()));
    }
  }
  if (const CLeaf* geo = source->FindLeaf(L"IW_GEOMETRIE")) {
    for (int i = 0; i < 4; ++i) m_geometry[i] = number(value(geo, i + 1), getArtNr(), L"IW_GEOMETRIE");
    m_geometry5 = number(value(geo, 5), getArtNr(), L"IW_GEOMETRIE");
    m_geometry6 = number(value(geo, 6), getArtNr(), L"IW_GEOMETRIE");
    // The extra values 7 to 10 are taken as a group once the seventh is filled; any of the others
    // that is missing then becomes 0.
    if (geo->GetValueCount(L':') >= 7 && !value(geo, 7).IsEmpty())
      for (int i = 0; i < 4; ++i) m_geometryExtra[i] = number(value(geo, i + 7), getArtNr(), L"IW_GEOMETRIE");
  }
  if (const CLeaf* weight = source->FindLeaf(L"GEWICHT")) m_weight = number(value(weight, 1), getArtNr(), L"GEWICHT");
  if (const CNode* text = source->FindChild(L"DWGTEXT")) {
    CString lines;
    for (int i = 0; i < text->NrOfLeaves(); ++i) lines += text->GetLeaf(i)->GetOnlyValue(L':') + L"\n";
    // The colon separates the values of a leaf, so the text carries a ® where a colon is meant,
    // and it is turned back here.
    lines.Replace(L'\u00AE', L':');
    setDwgText(lines);
  }
}

bool CIwProduct::setFromFile(const wchar_t* path) {
  if (!vxCatalogProduct::setFromFile(path)) return false;
  m_dataFile = path;
  // A product from a file has no catalogue node to read a mounting height from, so it starts at
  // the reference height.
  m_mountingHeight = kReferenceHeight;
  return true;
}

template <class F>
CString CIwProduct::withArticleBase(F base) {
  // The article number is cut to its base only while base runs and is then put back, so the object
  // itself changes for a moment and the getters built on this cannot be const.
  const CString full = getArtNr();
  if (full.Find(L'|') < 0) return base();
  setArtNr(articleBase(full));
  CString result = base();
  setArtNr(full);
  return result;
}

CString CIwProduct::getBmpPathName() {
  // The qualified name calls the base class version; a plain call would come back to this method
  // and never end.
  return withArticleBase([this] { return vxCatalogProduct::getBmpPathName(); });
}
CString CIwProduct::getKtext() {
  return withArticleBase([this] { return vxCatalogProduct::getKtext(); });
}
CString CIwProduct::getLtext() {
  return withArticleBase([this] { return vxCatalogProduct::getLtext(); });
}

// A limit of 0 or less means no limit, and both limits themselves are allowed: with 800 and 1200,
// the heights 800 and 1200 pass and 1201 does not.
bool CIwProduct::isFixingHeightAllowed(double height) const {
  if (m_fixingMin > 0 && isLessTol(height, m_fixingMin, 1e-10)) return false;
  if (m_fixingMax > 0 && isGreaterTol(height, m_fixingMax, 1e-10)) return false;
  return true;
}

CIwProduct* findIwProduct(const wchar_t* catalog, const wchar_t* article) {
  vxCatalogProduct* p = vxCatalogManager::getInstance()->findProduct(catalog, article);
  // The result is null both when the article is not found and when the product is of another
  // class.
  return p ? DYNAMIC_DOWNCAST(CIwProduct, p) : nullptr;
}

void releaseIwProductData() {
  ExtData& data = extData();
  // The index goes first, as it points into the trees. Clearing the state as well makes the next
  // setFromNode read the files again.
  data.byArticle.clear();
  data.trees.clear();
  data.state.clear();
}
