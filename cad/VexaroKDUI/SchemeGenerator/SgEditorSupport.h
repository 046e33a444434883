// What the scheme editor and its dialogs share: the undo history (a whole
// copy of the scheme per step), the keyword menus, the radiator warning,
// file-name checks and a handful of small routines.
#pragma once

#include <afxwin.h>

#include <array>
#include <memory>
#include <vector>

#include "VexaroKDUI/SgFiler.h"

// A scheme copy with storeys and risers of its own.
class CSgSnapshot : public CSgFilerOr {
 public:
  explicit CSgSnapshot(const CSgFiler& scheme);
  CSgFiler& Scheme() { return m_scheme; }

  SG::tStorey& GetStorey(int index) override { return m_storeys[index]; }
  SG::tStrangData& GetStrangData(int index) override { return m_risers[index]; }
  int GetStoreyCount() override { return int(m_storeys.GetSize()); }
  int GetStrangCount() override { return int(m_risers.GetSize()); }
  void SetModified(int) override {}
  void InsertStorey(int index) override { m_storeys.InsertAt(index, SG::tStorey()); }
  void RemoveStorey(int index) override { m_storeys.RemoveAt(index); }
  void InsertStrang(int index) override { m_risers.InsertAt(index, SG::tStrangData()); }
  void RemoveStrang(int index) override { m_risers.RemoveAt(index); }
  int MoveSymbolElement(const SG::tSymbolPos&, const SG::tSymbolPos&) override { return 1; }
  void SetStoreyName(int, const CString&) override {}
  void SetStrangName(int, const CString&) override {}

 private:
  CArray<SG::tStorey> m_storeys;
  CArray<SG::tStrangData> m_risers;
  CSgFiler m_scheme;
};

// Undo and redo of the editor. An edit first prepares a step (a copy of the
// scheme as it is), and the step is recorded when the edit marks the scheme
// modified: one step per edit, none for an edit that changed nothing.
class CSgHistory {
 public:
  explicit CSgHistory(CSgFiler* scheme) : m_scheme(scheme) {}
  void SetButtons(HWND undo, HWND redo) {
    m_undoButton = undo;
    m_redoButton = redo;
    UpdateButtons();
  }
  void Clear();
  void Prepare();
  void Record();
  bool Undo(bool keepRedo);
  bool Redo();
  void UpdateButtons() const;
  int UndoCount() const { return int(m_undo.size()); }
  int RedoCount() const { return int(m_redo.size()); }

 private:
  CSgFiler* m_scheme;
  std::vector<std::unique_ptr<CSgSnapshot>> m_undo, m_redo;
  std::unique_ptr<CSgSnapshot> m_pending;
  HWND m_undoButton = nullptr;
  HWND m_redoButton = nullptr;
};

// A context menu by keywords: entries with keyword, translated text, an
// enabled state and a check mark; shown through the interaction driver.
class CSgMenu {
 public:
  void Add(const wchar_t* keyword, const CString& text, bool enabled = true);
  void AddSeparator();
  void SetCheck(const wchar_t* keyword, bool checked);
  void SetEnabled(const wchar_t* keyword, bool enabled);
  bool Has(const wchar_t* keyword) const;
  bool HasKeywordPart(const wchar_t* part) const;
  bool IsEmpty() const;
  // The chosen keyword (decoded), empty when dismissed; with `offset` the pointer's x at the
  // choice from the menu's left edge (-1 when not known).
  CString Show(CWnd* parent, int* offset = nullptr);

 private:
  struct Entry {
    CString keyword;  // empty for a separator
    CString text;
    bool enabled = true;
    bool checked = false;
  };
  std::vector<Entry> m_entries;
};

namespace kdui {

// A keyword made from any text (a block name) for a menu, and back.
CString EncodeKeyWord(const wchar_t* text);
CString DecodeKeyWord(const wchar_t* keyword);
// A file name that stays where it is put: no folder parts, no "..", no drive,
// no characters a file name cannot hold.
bool IsBareFileName(const CString& name);
bool FileExists(const wchar_t* path);
CString IntText(int value);
bool IsEmptyText(const wchar_t* text);
bool SymbolPosEqual(const SG::tSymbolPos& a, const SG::tSymbolPos& b);
bool PairsEqual(int a1, int a2, int b1, int b2);
// Records of four ints ordered by their fourth.
void SortByKey(std::vector<std::array<int, 4>>& records);
CRect NormalizedRect(const CRect& r);
double RoundedValue(double value, int digits);
// The picture folder of the library (with its backslash).
CString ImageFolder();
// The host module of the scheme's net type is told that the scheme changed.
void NotifyHost(const CSgFiler& scheme);
// The target takes the content of the source and keeps its own Id.
void PlaceSymbol(const SG::tSymbol& source, SG::tSymbol& target);
// Warns that a radiator moved to a riser with other design temperatures,
// unless the user switched the warning off.
void RadiatorWarning(CWnd* owner, const CSgFiler& scheme, int fromStrang, int toStrang);
// The registry key of the editor's info warnings.
CString InfoMessagesKey();
// An information the user may switch off ("Hinweis nicht mehr anzeigen"), kept by its name under
// InfoMessagesKey; false when it is switched off and was not shown.
bool ShowOptionalMessage(CWnd* owner, const wchar_t* name, const CString& text, UINT icon);

}  // namespace kdui

// What a scheme can hold: storeys, risers, and symbols on one side.
constexpr int kSgMaxStoreys = 100;
constexpr int kSgMaxStrangs = 100;
constexpr int kSgMaxSideSymbols = 100;
