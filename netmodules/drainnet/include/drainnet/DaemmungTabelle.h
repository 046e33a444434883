// The drainage insulation table: entries mapping an insulation key to a catalogue choice or a
// neutral insulation, stored in drawing variables and in ".tab" table files.
#pragma once

#include <afx/collections.h>
#include <afx/string.h>

#include <netframework/IsoCatalog.h>

// The key is the choice's first text, the application its second; m_extra is the in-use flag
// (not stored).
class DaemmungTabellenEintrag : public IsoSelection {
 public:
  const CString& key() const { return m_text1; }
  const CString& application() const { return m_text2; }
  // Key, application, the four catalogue keys, flag, thickness and conductivity, ':' between
  // them; a ':' or '\' inside a text is escaped with '\'.
  CString toEntryText() const;
  // False (entry reset) for a text without a key field.
  bool fromEntryText(const CString& text);
};

typedef CTypedPtrList<CPtrList, DaemmungTabellenEintrag*> DaemmungTabelle;

// "EN12056" for the drainage module.
CString& DaemmungRuleSetKey();
// The names of the stored variables and of the numbering variable.
CString DaemmungVariableName(int n, bool older = false);
CString DaemmungNumberVariableName();

// Appends the stored entries, the older '^' form first (for the neutral catalogue's products); an
// entry whose key the table holds already is skipped. 1.
int LoadDaemmungTabelle(DaemmungTabelle& table);
// Clears both variable series, then stores every entry whose key is neither empty nor "*".
void StoreDaemmungTabelle(const DaemmungTabelle& table);
void ClearDaemmungVariables();
void FreeDaemmungTabelle(DaemmungTabelle& table);
// The key of a new entry: one above both the numbering variable and the table's largest numeric
// key, at least 2; the numbering variable takes it.
CString NextDaemmungKey(const DaemmungTabelle& table);
// Keys longer than the 7 characters a pipe record holds are refused.
constexpr int kDaemmungKeyLength = 7;
bool IsDaemmungKeyValid(const CString& key);

// The ISO tree (VERSION "2", COMMENT, ISOSTRUCT with one ISOITEM per stored entry); nonzero when
// written.
int WriteDaemmungFile(const DaemmungTabelle& table, const CString& path);
// Reads an ISO tree of VERSION 1 (older entries, converted) or 2 and merges it into `table`: a
// new key is appended, an existing one overwritten when the user says so. 1 when read and the
// table is not empty. `why` gets the reason otherwise ("" for a file that is no ISO tree, so the
// older form may be tried).
int ReadDaemmungFile(DaemmungTabelle& table, const CString& path, CString* why = nullptr);
// Either form: the ISO tree, else the older code-page-1252 text ("DAE:" ... "ENDE_DAE", older
// entries), merged as above; 1 when read.
int ReadDaemmungTextFile(DaemmungTabelle& table, const CString& path, CString* why = nullptr);

class CWnd;
// The catalogue dialog on the entry; OK takes the catalogue choice and clears the ignore flag.
// The dialog result.
int SelectDaemmungInCatalogue(CWnd* parent, DaemmungTabellenEintrag& entry);
