// What the symbol palette and the symbol toolbars keep alike: the pages of
// their symbol files in a combo box, the file of the selected page, the
// symbol buttons, the search with its highlights, the page steps and the
// preparation of one symbol button.
#pragma once

#include <afxwin.h>

#include <functional>
#include <memory>
#include <vector>

#include "VexaroPlanungUI/PlanungExport.h"
#include "VexaroPlanungUI/symbols/SymbolButton.h"
#include "corebase/WideComboBox.h"

class CNode;
class CSymbolFile;

class PLANUNG_API CSymbolPages {
 public:
  enum { kFirstButtonId = 5000 };

  explicit CSymbolPages(CWideComboBox& combo) : m_combo(combo) { buttons.reserve(40); }

  // Fills the combo with the pages of `files` that pass the page filters.
  void AddPagesOf(const std::vector<CSymbolFile*>& list);
  std::vector<CNode*> Pages() const;
  CNode* SelectedPage() const;
  CSymbolFile* SelectedFile() const;
  // fileIndex from the selection: the file whose summed page count first
  // exceeds the selected index.
  void SyncFileIndex();
  // One page forward or back, wrapping.
  bool Step(int direction);

  // Button n, made when missing (a visible child with id 5000 + n).
  CSymbolButton* Button(CWnd* parent, size_t n, bool& made);
  // The button of a command id; null outside the buttons.
  CSymbolButton* ButtonOf(UINT id) const;
  void HideFrom(size_t n);
  // Picture, corner mark, face colour, node as user data (not yet shown).
  void Prepare(CSymbolButton& button, CNode* symbol, int markCorner, int markScaled, COLORREF color);

  // Search: highlights the matches and selects their page (`rebuild` runs
  // when the page changed); a message when nothing matched.
  void Search(CWnd* dialog, bool next, const std::function<void()>& rebuild);
  // The search box; a confirmed text runs the search.
  void SearchBox(CWnd* dialog, const std::function<void()>& rebuild);
  void ResetHighlights();
  // The keys both windows answer: F5 refills the pages, Ctrl+F3 or Ctrl+F
  // opens the search, F3 finds the next match. True when the key was one.
  static bool HandleKey(UINT key, const std::function<void()>& refill, const std::function<void()>& search,
                        const std::function<void()>& findNext);
  // The drawing's button settings: corner mark ("SYMBOLE_MARK_CORNER",
  // default 1), own colour switch and colour.
  struct Look {
    int markCorner = 1;
    int useColor = 0;
    int color = 0;
  };
  static Look ReadLook();
  // The options callback; true when the buttons are to be rebuilt.
  static bool Options(CWnd* dialog);

  std::vector<CSymbolFile*> files;
  int fileIndex = -1;
  std::vector<std::unique_ptr<CSymbolButton>> buttons;
  std::vector<CSymbolButton*> highlighted;
  CString searchText;

 private:
  CWideComboBox& m_combo;
};
