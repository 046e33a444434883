// A list of unique strings kept in one text drawing variable, joined with "|".
#pragma once

#include <afx/collections.h>
#include <afx/string.h>

// The entries of one variable, each once, in the order they were first added.
class CDrawingVariableList {
 public:
  explicit CDrawingVariableList(const CString& key) : m_key(key) {}
  ~CDrawingVariableList();

  const CString& key() const { return m_key; }
  INT_PTR GetSize() const { return m_entries.GetSize(); }

  void RemoveAll() { m_entries.RemoveAll(); }
  // The entry, or the empty text for an index out of range.
  CString GetAt(INT_PTR index) const;
  // -1 for an empty text; the index of an equal entry; else appends it.
  INT_PTR AddUnique(const CString& text);
  // Empties the list and reads the variable; parts up to the first empty one.
  void Load();
  CString Join() const;
  // Writes the joined entries to the variable (save kind 0).
  void Save() const;

 private:
  CString m_key;
  CStringArray m_entries;
};

// The module's list of manufacturer systems, kept in "HERSTELLER_SYSTEME_1988".
CDrawingVariableList& GetManufacturerSystems();
