// The system accessories of an installation (heating, drainage) and their text form.
#include <netframework/AnlagenZubehoer.h>

#include <corebase/DataTree.h>
#include <corebase/StringFormat.h>
#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>
#include <netcommon/StListe.h>
#include <netframework/BomArticles.h>
#include <netframework/MatHelpers.h>
#include <netframework/ModuleTranslate.h>

// Writes one HERST node per entry, its HST head leaf first and then a DAT leaf per article.
// fromString relies on that order, because it takes articles only after a head.
CString AnlagenZubehoerListe::toString() const {
  CNode root(L"ANLAGENZUBEHOER");
  root.AddLeaf(L"VERSION", L"1");
  for (const auto& entry : m_entries) {
    CNode* node = root.AddChild(L"HERST");
    CLeaf* head = node->AddLeaf(L"HST", L"");
    head->InitSetValues(L':');
    head->SetFirstValue(entry->displayName.GetString());
    head->SetNextValue(entry->catalogueKey.GetString());
    head->ExitSetValues();
    for (const auto& article : entry->articles) {
      CLeaf* data = node->AddLeaf(L"DAT", L"");
      data->InitSetValues(L':');
      // Nine significant digits bring a finite float back unchanged: 0.1f is written as
      // 0.100000001 and narrows to the same float on reading.
      data->SetFirstValue(static_cast<double>(article->quantity), L"%.9g");
      data->SetNextValue(article->articleKey.GetString());
      data->SetNextValue(static_cast<int>(article->number));
      data->ExitSetValues();
    }
  }
  CString text;
  return root.WriteToString(text, false, false, false) ? text : CString();
}

// Replaces the whole list. It is cleared first, so a refused text leaves it empty and not as it
// was. A text with a VERSION leaf but no usable HERST node still gives true with no entries.
bool AnlagenZubehoerListe::fromString(const CString& text) {
  clear();
  if (text.IsEmpty() || text.GetLength() > kMaxTextLength) return false;
  std::unique_ptr<CNode> root(TreeItems::ReadFromString(text.GetString(), 1));
  if (!root || !root->FindLeaf(L"VERSION")) return false;
  for (const CNode* node = root->FindChild(L"HERST"); node; node = root->FindChild(L"HERST", node)) {
    // Null until this node's HST leaf is read, so a DAT leaf before the head ends the node.
    AnlagenZubehoer* current = nullptr;
    for (int i = 0; i < node->NrOfLeaves(); ++i) {
      const CLeaf* leaf = node->GetLeaf(i);
      if (leaf->GetName() == L"HST") {
        CString name, key;
        // A head without name or key gives up this node only; the outer loop goes on with the next
        // HERST.
        if (!leaf->GetValue(1, name) || !leaf->GetValue(2, key) || name.IsEmpty() || key.IsEmpty()) break;
        m_entries.push_back(std::make_unique<AnlagenZubehoer>());
        current = m_entries.back().get();
        current->displayName = name;
        current->catalogueKey = key;
      } else if (leaf->GetName() == L"DAT" && current && !leaf->GetValue(3).IsEmpty()) {
        // Only a DAT leaf with a third value gets here; one with just quantity and key ends the
        // node.
        auto article = std::make_unique<AnlagenZubehoerArtikel>();
        double quantity = 0.0;
        int number = 0;
        // The values are read in the order toString sets them: quantity, key, number.
        leaf->GetFirstValue(quantity);
        leaf->GetNextValue(article->articleKey);
        leaf->GetNextValue(number);
        article->quantity = static_cast<float>(quantity);
        article->number = number;
        current->articles.push_back(std::move(article));
      } else {
        // Entries and articles read so far stay in the list; the remaining leaves of this node are
        // skipped.
        break;
      }
    }
  }
  return true;
}

// Matches by catalogue key alone: an entry already there keeps its display name, and the one
// passed in is used only for a new entry. The reference holds until that entry is removed, since
// entries are allocated singly.
AnlagenZubehoer& AnlagenZubehoerListe::findOrAdd(const CString& catalogueKey, const CString& displayName) {
  for (const auto& entry : m_entries)
    if (entry->catalogueKey == catalogueKey) return *entry;
  m_entries.push_back(std::make_unique<AnlagenZubehoer>());
  m_entries.back()->catalogueKey = catalogueKey;
  m_entries.back()->displayName = displayName;
  return *m_entries.back();
}

// Destroys the entries it drops, so references from findOrAdd to them end here.
void AnlagenZubehoerListe::removeEmpty() {
  std::erase_if(m_entries, [](const std::unique_ptr<AnlagenZubehoer>& e) { return e->articles.empty(); });
}

// Counts article rows, not quantities: one article with quantity 5 gives "1 Artikel". Lines are
// parted by a break, with none after the last.
CString AnlagenZubehoerListe::summary() const {
  CString text;
  for (const auto& entry : m_entries) {
    if (!text.IsEmpty()) text += L"\n";
    text += FormatText(L"%d Artikel (%s)", static_cast<int>(entry->articles.size()), entry->displayName);
  }
  return text;
}

int AnlagenZubehoerListe::addBillLines(StListeClass& list) const {
  int lines = 0;
  for (const auto& entry : m_entries) {
    // The catalogue is a plain name; another text names no catalogue.
    if (!IsCatalogAvailable(entry->catalogueKey) || matdbSelectCatalog(entry->catalogueKey) != MATDB_OK) continue;
    CArtikelSet set;
    // An article whose key gives no handle is left out, and the rest of its entry is still billed.
    for (const auto& article : entry->articles)
      if (const MATHANDLE h = article ? matdbGetKeyHandle(article->articleKey) : 0)
        set.Add(article->quantity, h, article->number);
    lines += AddArtikelSetToStueckliste(entry->catalogueKey, entry->displayName, set, list, 1.0);
  }
  return lines;
}

// The entry is made before the editor runs, so that new and known catalogues take the same path.
// If the editor is missing or declines, a new entry is still empty and removeEmpty takes it out
// again.
bool AnlagenZubehoerListe::edit(const CString& catalogueKey, const CString& displayName, const SetEditor& editor) {
  AnlagenZubehoer& entry = findOrAdd(catalogueKey, displayName);
  CArtikelSet set;
  for (const auto& article : entry.articles)
    set.Add(article->quantity, matdbGetKeyHandle(article->articleKey), article->number);
  bool confirmed = false;
  if (editor && editor(set, ModuleTranslate(L"Anlagenzubehör"))) {
    confirmed = true;
    // The edited set replaces the articles as a whole. Confirming an empty set therefore deletes
    // the entry, and the result is still true.
    entry.articles.clear();
    POSITION pos = set.GetHeadPosition();
    while (pos) {
      const CArtikelSetItem* item = set.GetNext(pos);
      if (!item) continue;
      auto article = std::make_unique<AnlagenZubehoerArtikel>();
      article->quantity = item->m_fMenge;
      matdbGetKeyText(item->m_hArtikel, article->articleKey);
      article->number = item->m_nFlags;
      entry.articles.push_back(std::move(article));
    }
  }
  // The reference `entry` may be dangling after this call and must not be used below it.
  removeEmpty();
  return confirmed;
}
