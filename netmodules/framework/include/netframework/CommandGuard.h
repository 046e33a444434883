// The frame of a module's command entry: one project transaction group per command, and
// nothing thrown by a handler reaching the host: the group is rolled back, the module's clean-up
// runs, the failure is logged and shown, and the command answers 0.
#pragma once

#include <cstddef>
#include <exception>

#include <afx.h>
#include <afx/string.h>

#include "netframework/ModuleFunctions.h"
#include "netframework/ModuleTranslate.h"
#include "netframework/ProjectTransaction.h"

// The message of a command word whose work comes with a later part of the module.
inline void ShowCommandNotAvailable(const wchar_t* word) {
  CString text;
  text.Format(ModuleTranslate(L"Der Befehl %s ist in dieser Version noch nicht verfügbar."), word);
  ShowModuleMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

// The first entry of a command table (entries with a `word`) whose word equals `word` in any
// case; null when none does.
template <class Entry, size_t N>
const Entry* FindCommandWord(const Entry (&table)[N], const wchar_t* word) {
  for (const Entry& e : table)
    if (CString(word).CompareNoCase(e.word) == 0) return &e;
  return nullptr;
}

// The word of a command table's entry at the index (the host's menus and command line offer them
// in the table's order); null outside the table.
template <class Entry, size_t N>
const wchar_t* CommandWordAt(const Entry (&table)[N], int index) {
  return index >= 0 && static_cast<size_t>(index) < N ? table[index].word : nullptr;
}

// The drawing's re-capture request, the variable `name` of `module`: true when it was set, and it
// is cleared then (the caller drops its captured network).
bool TakeRecaptureRequest(int module, const wchar_t* name);

// Runs `work` (which answers the command's result) inside a group; on an exception the group is
// rolled back, `cleanUp` runs, `log` takes the message, and the message is shown. `cleanUp` and
// the message may throw too: nothing leaves.
template <class Work, class CleanUp, class Log>
int RunGuardedCommand(const wchar_t* word, Work&& work, CleanUp&& cleanUp, Log&& log) {
  CProjectTransaction transaction(kTransactionCommit, true);
  if (transaction.failed()) return 0;  // the host refused: nothing may change
  CString what;
  try {
    return work();
  } catch (CException* e) {
    e->Delete();
    what = L"CException";
  } catch (const std::exception& e) {
    what = CString(e.what());
  } catch (...) {
    what = ModuleTranslate(L"unbekannte Ausnahme");
  }
  transaction.end(kTransactionRollBack, 1);
  CString text;
  text.Format(ModuleTranslate(L"Unerwarteter Fehler im Befehl %s:\n%s\n\nDie Änderungen wurden zurückgenommen."), word,
              what.GetString());
  try {
    log(text);
    cleanUp();
    ShowModuleMessageBox(text, MB_OK | MB_ICONERROR);
  } catch (...) {
    // Nothing escapes into the host, not even a failing message.
  }
  return 0;
}
