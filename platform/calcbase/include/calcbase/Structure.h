// The building structure of a project (building, sections, storeys,
// apartments, rooms), its switches, and the undo history of the project tree.
#pragma once

#include <memory>
#include <vector>

#include "calcbase/calcbase.h"

// Element types of the building structure. The building itself is the
// project's building root; a section is any other element of type 2.
constexpr int kHtSectionType = 2;
constexpr int kHtStoreyType = 3;
constexpr int kHtApartmentType = 4;
constexpr int kHtRoomType = 5;
// Element flag of an element the program made on its own (a section or an
// apartment nobody asked for), and of an apartment hidden while apartments
// are off.
constexpr unsigned kHtImplicitElement = 0x10;
constexpr unsigned kHtApartmentHidden = 0x20;

// The switches, kept in the project root's values "Bauabschnitte" (0 or 1)
// and "Wohnungen" (0 off, 1 on, 2 and above on and fixed by the project).
HT_API bool htSectionsOn(CProjekt& project);
HT_API void htSetSectionsOn(CProjekt& project, bool on);
HT_API int htApartmentState(CProjekt& project);
HT_API void htSetApartmentState(CProjekt& project, int state);
inline bool htApartmentsOn(CProjekt& project) { return htApartmentState(project) != 0; }

HT_API bool htIsBuilding(CProjekt& project, const CProElement* element);
HT_API bool htIsSection(CProjekt& project, const CProElement* element);
HT_API int htSectionCount(CProjekt& project);
HT_API CProElement* htFirstSection(CProjekt& project);
// The default child type below the element (-1: none).
HT_API int htDefaultChildType(CProjekt& project, const CProElement& parent);
// Appends a child of the default type, named by its type and numbered after
// the last of its type; null when the element has no default child type.
HT_API CProElement* htAddDefaultChild(CProjekt& project, CProElement& parent);
// A new storey for the current element (a section while sections are on,
// the building while they are off, then in its first section, made
// implicitly when there is none); null when nothing fits. The parent of the
// new storey in `parent`.
HT_API CProElement* htNewStorey(CProjekt& project, CProElement* current, CProElement** parent = nullptr);
// A new room in the current apartment, or in the first apartment of the
// current storey while apartments are off (made implicitly when there is
// none); null for other elements.
HT_API CProElement* htNewRoom(CProjekt& project, CProElement* current, CProElement** parent = nullptr);
// Flips the apartment state 0 <-> 1 and marks every apartment hidden or
// shown; false (nothing changed) for a fixed state.
HT_API bool htToggleApartments(CProjekt& project);
// A copy of the current room (its values and children) after it in its
// parent, named "<name> (Kopie)"; null when the element is not a room.
HT_API CProElement* htCopyRoom(CProjekt& project, CProElement* current);

// The all-messages mode of a check (messages the user switched off are
// shown too); off outside a check.
HT_API void htSetAllMessagesMode(bool on);
HT_API bool htAllMessagesMode();
// Messages the user switched off: a check leaves them out unless in the
// all-messages mode; showing them again forgets them all.
HT_API void htSwitchOffMessage(const wchar_t* text);
HT_API bool htIsMessageSwitchedOff(const wchar_t* text);
HT_API int htSwitchedOffMessageCount();
HT_API void htShowSwitchedOffMessages();

// The undo history of the project tree: snapshots of the project's text
// form taken before each change.
class HT_API CHtUndoHistory {
 public:
  static CHtUndoHistory& instance();
  // Starts an empty history (a new or opened project).
  void Start();
  void Stop();
  bool IsOn() const { return m_on; }
  // The state before a change; the redo list is dropped.
  void Record(const CProjekt& project);
  bool CanUndo() const { return m_on && !m_undo.empty(); }
  bool CanRedo() const { return m_on && !m_redo.empty(); }
  // Back to the last recorded state (or forward again); false when there
  // is none or it cannot be read (the project is left as it was).
  bool Undo(CProjekt& project);
  bool Redo(CProjekt& project);
  // Snapshots kept at most; the oldest goes first.
  static constexpr size_t kMaxSteps = 50;

 private:
  bool Step(CProjekt& project, std::vector<CString>& from, std::vector<CString>& to);
  bool m_on = false;
  std::vector<CString> m_undo, m_redo;
};
