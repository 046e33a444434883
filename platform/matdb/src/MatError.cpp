// Database errors as the user reads them: the reason, the call site and the
// store's last message.
#include <string>

#include "Store.h"
#include "afx/ui/wnd.h"
#include "matdb/MatManager.h"

namespace {

// Gives a fixed text for each code, and the default text for an unknown code, so the result is
// never null.
const wchar_t* reason(int error) {
  switch (error) {
    case MATDB_ERR_NO_CATALOG: return L"Kein Katalog ausgewählt";
    case MATDB_ERR_FILE_NOT_FOUND: return L"Datei nicht gefunden";
    case MATDB_ERR_LOCKED: return L"Datei ist durch ein anderes Programm gesperrt";
    case MATDB_ERR_CORRUPT: return L"Datei ist beschädigt oder keine Materialdatenbank";
    case MATDB_ERR_READONLY: return L"Datei ist schreibgeschützt !";
    case MATDB_ERR_NOT_FOUND: return L"Eintrag nicht gefunden";
    case MATDB_ERR_EXISTS: return L"Name ist bereits vergeben";
    case MATDB_ERR_HANDLE: return L"Ungültiges Handle";
    case MATDB_ERR_ARGUMENT: return L"Ungültiger Name oder Wert";
    case MATDB_ERR_IO: return L"Lese- oder Schreibfehler";
    case MATDB_ERR_END: return L"Kein weiterer Eintrag";
    case MATDB_ERR_NO_CELL: return L"Zelle nicht vorhanden";
    case MATDB_ERR_TYPE: return L"Zelle enthält einen anderen Datentyp";
    case MATDB_ERR_NO_KEY: return L"Schlüssel nicht vorhanden";
    default: return L"Unbekannter Fehler";
  }
}

}  // namespace

// A write-protected file gives only its plain reason; other errors also carry code and call site.
// Error 3 at site 12 ends in "(Fehler 3, Stelle 12)".
CString CMatManager::FormatMatError(int error, int site) {
  auto& store = matdb::detail::Store::instance();
  std::wstring text;
  if (error == MATDB_ERR_READONLY) {
    text = reason(error);
  } else {
    text = L"Fehler in der Materialdatenbank: ";
    text += reason(error);
    text += L" (Fehler " + std::to_wstring(error) + L", Stelle " + std::to_wstring(site) + L")";
  }
  // The store keeps its last error until the next one replaces it. Its message is therefore added
  // only when the codes match, and not when it would just repeat the text.
  if (store.lastError() == error && !store.lastMessage().empty() && store.lastMessage() != text)
    text += L"\n" + store.lastMessage();
  return CString(text);
}

// MATDB_OK shows no box, so callers can pass on a result without testing it first.
void CMatManager::ShowMatError(int error, int site) {
  if (error == MATDB_OK) return;
  AfxMessageBox(FormatMatError(error, site), MB_OK | MB_ICONERROR);
}
