// Pipe-material entries ("Leitungstypen"): a rigid and a flexible pipe
// system and an insulation that the planner assigns to pipe sections in one
// step; the module's list of them, its storage in drawing variables and its
// ".lme" files.
#pragma once

#include <vector>

#include <afx/string.h>

#include "netframework/IsoCatalog.h"

class CNode;
class DimTabBufferClass;
class DimTabClass;

class LeitungsMaterialEintrag {
 public:
  LeitungsMaterialEintrag() = default;
  LeitungsMaterialEintrag(const LeitungsMaterialEintrag&) = default;
  LeitungsMaterialEintrag& operator=(const LeitungsMaterialEintrag&) = default;
  virtual ~LeitungsMaterialEintrag() = default;

  // The entry as one line of fifteen ':'-separated values, and back. A text
  // that cannot be split, or that names nothing, reads as false.
  CString toString() const;
  bool fromString(const CString& text);

  int m_reserved = 1;
  int m_id = -1;
  CString m_name;
  DimTabClass* m_rigidTable = nullptr;
  CString m_rigidKey;
  CString m_rigidTableName;
  CString m_rigidShortName;
  CString m_rigidDisplayName;
  DimTabClass* m_flexTable = nullptr;
  CString m_flexKey;
  CString m_flexTableName;
  CString m_flexShortName;
  CString m_flexDisplayName;
  IsoSelection m_iso;

 private:
  void convertLegacyInsulation(const CString& name, int seriesIndex);
};

// The module's one list of pipe-material entries.
class MaterialEintragsManager {
 public:
  MaterialEintragsManager() = default;
  ~MaterialEintragsManager() { deleteAll(); }
  MaterialEintragsManager(const MaterialEintragsManager&) = delete;
  MaterialEintragsManager& operator=(const MaterialEintragsManager&) = delete;

  int GetSize() const { return static_cast<int>(m_entries.size()); }
  LeitungsMaterialEintrag* GetAt(int index) const { return m_entries.at(static_cast<size_t>(index)); }

  void setTradeCode(int code) { m_tradeCode = code; }
  int getTradeCode() const { return m_tradeCode; }
  // "Heizung", "Kaelte", "DIN1988" ... of the trade code.
  CString getTradeName() const;
  // The module's pipe tables and its settings' default rigid and flexible
  // systems; the module sets them at its start and after reloading its
  // settings.
  void setPipeSystems(DimTabBufferClass* tables, const CString& defaultRigid, const CString& defaultFlexible);
  DimTabBufferClass* getPipeTables() const { return m_tables; }

  LeitungsMaterialEintrag* getEintrag(int id) const;
  LeitungsMaterialEintrag* findByName(const CString& name) const;
  CString getEntryName(int id) const;
  DimTabClass* getPipeTable(int id, bool rigid) const;
  const IsoSelection* getIsoSelection(int id) const;
  bool anyIgnoresInsulationSeries() const;
  CString getChoiceList() const;

  void resolvePipeTables(LeitungsMaterialEintrag& entry) const;
  void resolveAllPipeTables();
  int nextFreeId() const;
  // The id of the first entry whose insulation choice's first text is the
  // text; -1 for an empty text or none.
  int findIdByIsoText(const CString& text) const;
  // A default entry appended at the end (id -1), and the same with the next
  // free id.
  LeitungsMaterialEintrag* appendEintrag();
  LeitungsMaterialEintrag* addNewEintrag();
  // One new entry per choice whose first text is neither "*" nor empty: the
  // choice as its insulation, its second text as its name.
  bool takeOverIsoSelections(const IsoSelectionList& choices);
  void insertEntry(const LeitungsMaterialEintrag& entry, int index);
  bool insertFromString(const CString& text, int index);
  void removeAt(int index);
  void deleteAll();
  int checkOwnInsulation() const;

  void loadFromDrawing();
  void saveToDrawing() const;

  bool importItem(const CString& text, int& asked);
  bool readTree(CNode* root, bool quiet);
  bool readFile(const CString& path);
  void writeItems(CNode* node) const;
  bool writeFile(const CString& path) const;

 private:
  CString variableName(int position) const;
  std::vector<LeitungsMaterialEintrag*> m_entries;
  int m_tradeCode = 0;
  DimTabBufferClass* m_tables = nullptr;
  CString m_defaultRigid;
  CString m_defaultFlexible;
};

MaterialEintragsManager& GetMaterialEintragsManager();
