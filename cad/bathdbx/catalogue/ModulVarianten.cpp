// Module variants, assembly specials and mounting distances: the files of
// the active line read with a cache, the records built from the variants
// tree and the queries on them.
#include "catalogue/ModulVarianten.h"

#include <cmath>
#include <cwchar>
#include <memory>
#include <utility>

#include "coreext/CatalogManager.h"
#include "corebase/FilePath.h"
#include "model/IwTolerance.h"
#include "shell/BathShell.h"
#include <corebase/CheckedNumber.h>

namespace {

// Line whose file is loaded: -1 none, 1 Solvane, 0 Quillon.
int activeLine() { return isHarnekEdition() ? 1 : 0; }

// Holds the cached trees and records for the queries below. Each marker names the line whose file
// is currently loaded, so a change of line makes the next load read again. The variants are raw
// pointers owned here, while the two trees free themselves.
struct State {
  ~State() {
    for (CInstWandModulVariante* v : variants) delete v;
  }
  int variantsMarker = -1;
  int specialsMarker = -1;
  std::vector<CInstWandModulVariante*> variants;
  std::unique_ptr<CNode> specials;
  std::unique_ptr<CNode> distances;
};

State& state() {
  static State s;
  return s;
}

// Clears the list after deleting, so no dangling pointers stay behind for a later query or a
// second delete.
void deleteVariants(std::vector<CInstWandModulVariante*>& list) {
  for (CInstWandModulVariante* v : list) delete v;
  list.clear();
}

// Fields are separated by colons, and the callers in this file count them from 1.
CString leafValue(const CLeaf* leaf, int i) { return leaf->GetValue(i, L':'); }

// A number of a configuration value; false for an empty or non-numeric text.
bool readNumber(const CString& text, double& out) {
  CString t = text;
  t.Trim();
  return vxNumber::Parse(t.GetString(), out);
}

// The order must match InstWall::EWallType, because the index of the matching word is cast to that
// type.
const wchar_t* const kWallWords[] = {L"RIDARUD", L"TRENNWAND", L"STAENDERWAND", L"MASSIVWAND", L"ECKWAND"};

// Reading stops at the first empty field and skips unknown words. "TRENNWAND:ECKWAND" appends the
// types 1 and 4 to what the list already holds.
void readWallFilter(const CLeaf* leaf, std::vector<InstWall::EWallType>& out) {
  for (int i = 1;; ++i) {
    const CString word = leafValue(leaf, i);
    if (word.IsEmpty()) break;
    for (int t = 0; t < 5; ++t)
      if (word == kWallWords[t]) out.push_back(static_cast<InstWall::EWallType>(t));
  }
}

// The first field is a prefix for all the others: "A:10:20" appends "A\10" and "A\20". Unlike in
// the wall filter, an empty field is skipped and does not end the list.
void readArticlePrefilter(const CLeaf* leaf, std::vector<CString>& out) {
  const CString prefix = leafValue(leaf, 1);
  const int n = leaf->GetValueCount(L':');
  for (int i = 2; i <= n; ++i) {
    const CString name = leafValue(leaf, i);
    if (!name.IsEmpty()) out.push_back(prefix + L"\\" + name);
  }
}

void readRange(const CLeaf* leaf, double& low, double& high) {
  readNumber(leafValue(leaf, 1), low);
  readNumber(leafValue(leaf, 2), high);
}

// Builds one module with its nested modules by recursion. The result is allocated here and belongs
// to the caller, which puts it into an owning list.
CInstWandModul* buildModul(const CNode* node) {
  auto* modul = new CInstWandModul;
  for (int i = 0; i < node->NrOfLeaves(); ++i) {
    const CLeaf* leaf = node->GetLeaf(i);
    const CString& name = leaf->GetName();
    if (name == L"ART_FILTER") {
      const CString prefix = leafValue(leaf, 1);
      const int n = leaf->GetValueCount(L':');
      for (int v = 2; v <= n; ++v) {
        const CString article = leafValue(leaf, v);
        if (!article.IsEmpty()) modul->articleFilter.push_back(prefix ^ article);
      }
    } else if (name == L"ARTNR") {
      modul->catalog = leafValue(leaf, 1);
      modul->articleNumber = leafValue(leaf, 2);
    } else if (name == L"EINBAU") {
      // The fields come in pairs of word and value, one pair per axis. With "FIX:10:VAR:20:FIX:0",
      // fixX, fixY and fixZ become 1, 0 and 1, and the values "10", "20" and "0". Any other word
      // keeps the default 1, but its value is still taken.
      int32_t* fixes[] = {&modul->fixX, &modul->fixY, &modul->fixZ};
      CNumString* values[] = {&modul->einbauX, &modul->einbauY, &modul->einbauZ};
      for (int k = 0; k < 3; ++k) {
        const CString word = leafValue(leaf, 2 * k + 1);
        if (word == L"FIX") *fixes[k] = 1;
        if (word == L"VAR") *fixes[k] = 0;
        *values[k] = CNumString(leafValue(leaf, 2 * k + 2));
      }
    } else if (name == L"BEZUG") {
      // The position in each table is the stored code, so the order must not change. "OKRFB" gives
      // verticalRef 2 and "USER" gives secondRef 3; an unknown word keeps the defaults 3 ("OKFFB")
      // and 2 ("WALL").
      static const wchar_t* const vertical[] = {L"HMODUL", L"LMODUL", L"OKRFB", L"OKFFB", L"UKD", L"UKW"};
      static const wchar_t* const second[] = {L"HMODUL", L"LMODUL", L"WALL", L"USER"};
      const CString v = leafValue(leaf, 1), s = leafValue(leaf, 2), h = leafValue(leaf, 3);
      for (int k = 0; k < 6; ++k)
        if (v == vertical[k]) modul->verticalRef = k;
      for (int k = 0; k < 4; ++k)
        if (s == second[k]) modul->secondRef = k;
      if (h == L"HMODUL_SWP") modul->horizontalRef = 1;
      if (h == L"HMODUL_IP") modul->horizontalRef = 0;
    }
  }
  for (int i = 0; i < node->NrOfChildren(); ++i) {
    const CNode* child = node->GetChild(i);
    if (child->GetName() == L"MODUL") modul->subModules.push_back(buildModul(child));
  }
  return modul;
}

// A node still to be visited, with its own copy of the filters inherited so far. Because of the
// copy, what one group adds does not reach its siblings.
struct Pending {
  const CNode* node;
  std::vector<CString> articles;
  std::vector<InstWall::EWallType> walls;
};

// Reads a group's or variant's leaves into the filters it passes on and,
// for a variant, into its record.
void readLeaves(const CNode* node, Pending& filters, CInstWandModulVariante* variant) {
  for (int i = 0; i < node->NrOfLeaves(); ++i) {
    const CLeaf* leaf = node->GetLeaf(i);
    const CString& name = leaf->GetName();
    if (name == L"ART_VORFILTER") {
      readArticlePrefilter(leaf, filters.articles);
    } else if (name == L"WAND_VORFILTER") {
      readWallFilter(leaf, filters.walls);
    } else if (!variant) {
      // A group has no record, so of its leaves just the two filters above count. This test must
      // stay ahead of the branches below, which all write through the variant.
      continue;
    } else if (name == L"NAME") {
      variant->name = normaliseVariantText(leaf->GetOnlyValue(L':'));
    } else if (name == L"WANDHOEHEN") {
      readRange(leaf, variant->minHeight, variant->maxHeight);
    } else if (name == L"WANDTIEFEN") {
      readRange(leaf, variant->minDepth, variant->maxDepth);
    } else if (name == L"DEFAULT_BEZUGSHOEHE") {
      readNumber(leafValue(leaf, 1), variant->defaultBezugshoehe);
    } else if (name == L"DEFAULT_WANDABSTAND") {
      readNumber(leafValue(leaf, 1), variant->defaultWandabstand);
    } else if (name == L"HALBE_BEWEGUNGSBREITE") {
      readNumber(leafValue(leaf, 1), variant->halbeBewegungsbreite);
    } else if (name == L"BARRIEREFREI") {
      double v = 0;
      // The bound keeps the cast inside the int32_t range; a larger value leaves barrierefrei at
      // 0. Decimals are cut off, so 1.9 becomes 1.
      if (readNumber(leafValue(leaf, 1), v) && std::fabs(v) < 2e9) variant->barrierefrei = static_cast<int32_t>(v);
    } else if (name == L"DEFAULT_BETAETIGUNG") {
      variant->defaultBetaetigung = leaf->GetOnlyValue(L':');
    }
  }
}

// The catalogue root of the active line; empty when there is none.
CString catalogueRoot() {
  vxCatalogInfo* info = vxCatalogManager::getInstance()->findCatalogInfo(getWallSystemCatalogue());
  return info ? info->getStrRootPath() : CString();
}

// Ignores case. The article filters of the variants are compared this way, whereas
// findHalteprofile compares its key exactly.
bool sameText(const CString& a, const CString& b) { return a.CompareNoCase(b) == 0; }

}  // namespace

// Deleting a module deletes its whole subtree, since each nested module runs this destructor too.
// The catalogue product is left alone because it is not owned.
CInstWandModul::~CInstWandModul() {
  for (CInstWandModul* m : subModules) delete m;
}

CInstWandModulVariante::~CInstWandModulVariante() {
  for (CInstWandModul* m : modules) delete m;
}

CString normaliseVariantText(const CString& text) {
  CString out = text;
  if (out.Find(L'\r') < 0) {
    // The line feeds must be replaced before the bars. In the other order, the LF of each newly
    // inserted CR LF would be replaced again and give CR CR LF.
    out.Replace(L"\n", L"\r\n");
    out.Replace(L"|||||||", L"\r\n");
  }
  // The empty test comes first because an empty text has no last character to look at. An empty
  // text therefore becomes a single line break.
  if (out.IsEmpty() || out[out.GetLength() - 1] != L'\n') out += L"\r\n";
  return out;
}

void buildModulVarianten(const CNode* root, std::vector<CInstWandModulVariante*>& out) {
  if (!root) return;
  // Depth first in file order, each node with the filters of its parent.
  std::vector<Pending> pending;
  auto pushChildren = [&pending](const Pending& parent) {
    const CNode* node = parent.node;
    // Pushed from last to first, so the first child lies on top of the stack and is taken next,
    // which gives the file order.
    for (int i = node->NrOfChildren() - 1; i >= 0; --i) {
      const CNode* child = node->GetChild(i);
      if (child->GetName() == L"GRUPPE" || child->GetName() == L"VARIANTE")
        pending.push_back({child, parent.articles, parent.walls});
    }
  };
  // The walk starts with the root's children and no filters; leaves of the root itself are not
  // read.
  pushChildren({root, {}, {}});
  while (!pending.empty()) {
    // Moved out of the stack before the pop. pushChildren reads its parent while it grows the
    // vector, so the parent must not be an element of that vector.
    Pending item = std::move(pending.back());
    pending.pop_back();
    CInstWandModulVariante* variant = nullptr;
    if (item.node->GetName() == L"VARIANTE") {
      variant = new CInstWandModulVariante;
      out.push_back(variant);
    }
    // Adds the node's own filters to the inherited ones, so it has to run before they are copied
    // into the variant and before the children are pushed.
    readLeaves(item.node, item, variant);
    if (variant) {
      variant->articleFilter = item.articles;
      variant->wallTypes = item.walls;
      for (int i = 0; i < item.node->NrOfChildren(); ++i) {
        const CNode* child = item.node->GetChild(i);
        if (child->GetName() == L"MODUL") variant->modules.push_back(buildModul(child));
      }
    }
    // Runs for variants as well as groups, so a variant nested in another one gets its own record
    // and inherits the outer filters.
    pushChildren(item);
  }
}

// Reads the file when forced or when the marker does not match the active line. The marker is set
// just on success, so after a failure the next call tries again.
bool loadMontageBesonderheiten(bool force) {
  State& s = state();
  const int line = activeLine();
  if (s.specialsMarker == line && !force) return true;
  s.specialsMarker = -1;
  s.specials.reset();
  const CString root = catalogueRoot();
  if (root.IsEmpty()) return false;
  const CString file = root ^ L"Mmd" ^ (line == 1 ? L"MontageBesonderheiten.prd" : L"QuillonMontageBesonderheiten.prd");
  if (CNode* tree = TreeItems::ReadFromFile(file, 1)) {
    s.specials.reset(tree);
    s.specialsMarker = line;
  }
  return s.specialsMarker == line;
}

// Reloading deletes the old records, so pointers obtained earlier from findModulVarianten or
// loadedModulVarianten become invalid.
bool loadModulVarianten(bool force) {
  State& s = state();
  const int line = activeLine();
  if (s.variantsMarker == line && !force) return true;
  s.variantsMarker = -1;
  // A failed load leaves no records: every query then answers empty.
  deleteVariants(s.variants);
  const CString root = catalogueRoot();
  if (root.IsEmpty()) return false;
  const CString folder = root ^ L"MMD";
  const CString file = folder ^ (line == 1 ? L"ModulVarianten.prd" : L"QuillonModulVarianten.prd");
  if (CNode* tree = TreeItems::ReadFromFile(file, 1)) {
    // The tree is needed just while the records are built, as they keep no pointers to its nodes.
    std::unique_ptr<CNode> owned(tree);
    buildModulVarianten(tree, s.variants);
    s.variantsMarker = line;
  }
  if (line == 1) {
    // The distances do not affect the result: if this file cannot be read, the variants still
    // count as loaded.
    s.distances.reset(TreeItems::ReadFromFile(folder ^ L"ModulEinbaumasse.prd", 1));
  }
  return s.variantsMarker == line;
}

const std::vector<CInstWandModulVariante*>& loadedModulVarianten() { return state().variants; }

void releaseModulVarianten() {
  State& s = state();
  deleteVariants(s.variants);
  s.specials.reset();
  s.distances.reset();
  // Without this reset, a later load would take the emptied cache for a loaded one and return
  // true.
  s.variantsMarker = s.specialsMarker = -1;
}

// Searches what is loaded and does not load by itself, so loadModulVarianten must have run before.
// The returned size includes entries that were already in the result.
int findModulVarianten(std::vector<CInstWandModulVariante*>& result, const wchar_t* article, int wallType,
                       double height, double depth) {
  const CString key(article ? article : L"");
  for (CInstWandModulVariante* v : state().variants) {
    // A limit of -1 is open: with minHeight 1000 and maxHeight -1, a height of 1200 passes and 900
    // does not.
    const bool heightOk = height == -1 || ((v->minHeight == -1 || height >= v->minHeight) &&
                                           (v->maxHeight == -1 || height <= v->maxHeight));
    const bool depthOk =
        depth == -1 || ((v->minDepth == -1 || depth >= v->minDepth) && (v->maxDepth == -1 || depth <= v->maxDepth));
    if (!heightOk || !depthOk) continue;
    // A variant needs at least one matching article filter and one matching wall type; an empty
    // list of either kind means no match. It is appended once per matching pair.
    for (const CString& filter : v->articleFilter) {
      if (!sameText(filter, key)) continue;
      for (InstWall::EWallType t : v->wallTypes)
        if (t == wallType) result.push_back(v);
    }
  }
  return static_cast<int>(result.size());
}

// The first entry that fits decides, and the result is true even if it has no "Halteprofile" leaf.
// The first four flags are preset before loading, so they hold 1, 1, 0, 0 when nothing is found.
bool findHalteprofile(const wchar_t* articleKey, int wallType, double value, std::array<uint8_t, 6>& flags) {
  flags[0] = 1;
  flags[1] = 1;
  flags[2] = 0;
  flags[3] = 0;
  if (!loadMontageBesonderheiten(false)) return false;
  const CNode* tree = state().specials.get();
  const CString key(articleKey ? articleKey : L"");
  // A missing leaf sets no restriction, and an upper limit of -1 is open. The tolerance lets a
  // value that misses a limit by a rounding error still pass.
  auto inRange = [value](const CLeaf* leaf) {
    if (!leaf) return true;
    double low = 0, high = -1;
    readNumber(leafValue(leaf, 1), low);
    readNumber(leafValue(leaf, 2), high);
    return isGreaterOrEqualTol(value, low, 1e-10) && (high == -1 || isLessOrEqualTol(value, high, 1e-10));
  };
  for (int i = 0; i < tree->NrOfChildren(); ++i) {
    const CNode* entry = tree->GetChild(i);
    if (entry->GetName() != L"Artikel") continue;
    const CLeaf* name = entry->FindLeaf(L"Name");
    if (!name || name->GetOnlyValue(L':') != key) continue;
    // An entry without this leaf fits every wall type, but one whose leaf yields no known word
    // fits none.
    if (const CLeaf* walls = entry->FindLeaf(L"WAND_VORFILTER")) {
      std::vector<InstWall::EWallType> types;
      readWallFilter(walls, types);
      bool found = false;
      for (InstWall::EWallType t : types) found = found || t == wallType;
      if (!found) continue;
    }
    if (!inRange(entry->FindLeaf(L"WANDHOEHEN")) || !inRange(entry->FindLeaf(L"WANDTIEFEN"))) continue;
    if (const CLeaf* profiles = entry->FindLeaf(L"Halteprofile")) {
      for (int k = 0; k < 6; ++k) {
        double v = 0;
        // A field that is empty or not a number leaves its flag unchanged; any number other than 0
        // sets it to 1.
        if (readNumber(leafValue(profiles, k + 1), v)) flags[k] = v != 0 ? 1 : 0;
      }
    }
    return true;
  }
  return false;
}

// Looks up in three steps: the node named by the key, its "Produkt" child with the article number,
// then the leaf named after the neighbour. If a step fails, the distance is left untouched.
bool getModulEinbaumass(const wchar_t* key, const wchar_t* article, const wchar_t* neighbour, double& distance) {
  State& s = state();
  if (!s.distances && !loadModulVarianten(false)) return false;
  // The distances are tested again because a successful load can still leave them null, as with
  // the Quillon line, which has no such file.
  if (!s.distances || !key || !article || !neighbour) return false;
  const CNode* form = s.distances->FindChild(key);
  if (!form) return false;
  const CNode* product = form->FindChildByAttributeValue(L"Produkt", L"ArtNr", article);
  if (!product) return false;
  const CLeaf* leaf = product->FindLeaf(neighbour);
  if (!leaf) return false;
  distance = leaf->GetDblLeafValue(0.0, L':');
  return true;
}
