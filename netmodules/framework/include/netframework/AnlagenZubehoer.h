// The system accessories of an installation (heating, drainage): per manufacturer catalogue the articles the
// planner added by hand, kept in the installation's extended data as one text ("ANLAGENZUBEHOER").
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <afx/string.h>

class CArtikelSet;
class StListeClass;

struct AnlagenZubehoerArtikel {
  float quantity = 0.0f;
  CString articleKey;  // key text of the material-database handle
  int32_t number = 0;
};

struct AnlagenZubehoer {
  CString displayName;
  CString catalogueKey;
  std::vector<std::unique_ptr<AnlagenZubehoerArtikel>> articles;
};

class AnlagenZubehoerListe {
 public:
  // The longest text read back from a drawing.
  static constexpr int kMaxTextLength = 1 << 22;

  int GetSize() const { return static_cast<int>(m_entries.size()); }
  AnlagenZubehoer* GetAt(int index) const { return m_entries.at(static_cast<size_t>(index)).get(); }

  CString toString() const;
  // Empties the list and reads the text; false (list empty) for a text that is no tree, has no
  // "VERSION" leaf or is longer than kMaxTextLength. A leaf other than "HST" with two texts or
  // "DAT" with three values (the last one given) ends the reading of its "HERST" node.
  bool fromString(const CString& text);
  // The entry of the catalogue key (exact), else a new empty one appended.
  AnlagenZubehoer& findOrAdd(const CString& catalogueKey, const CString& displayName);
  void removeEmpty();
  void clear() { m_entries.clear(); }
  // "%d Artikel (%s)" per entry, joined by "\n".
  CString summary() const;
  // The articles as bill-of-material lines, entry by entry, of the entries whose catalogue is a
  // plain name the material database has; the number of lines written.
  int addBillLines(StListeClass& list) const;

  // The set editor of the material database: edits the set under the caption, true on confirmation.
  using SetEditor = std::function<bool(CArtikelSet& set, const CString& caption)>;
  // The manufacturer dialog's edit step: the catalogue's entry found or added, its articles edited
  // as an article set ("Anlagenzubehör") and replaced on confirmation; then empty entries go.
  bool edit(const CString& catalogueKey, const CString& displayName, const SetEditor& editor);

 private:
  std::vector<std::unique_ptr<AnlagenZubehoer>> m_entries;
};
