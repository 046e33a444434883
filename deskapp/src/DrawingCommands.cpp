// The network modules' command words in the drawing window: their tables read
// through the modules' commandWord entries, the menu texts, the lookup and
// the run through startCommand.
#include "DrawingCommands.h"

#include <afx/library.h>

#include <algorithm>
#include <cwctype>
#include <utility>

#include "DeskText.h"

namespace {

// One network module: its German title, which is also the key for Known, its library, and the
// prefix its words start with. Caption strips the prefix to find the menu text by the rest.
struct KnownModule {
  const wchar_t* title;
  const wchar_t* file;
  bool withKind;  // startCommand takes the network kind after the word
  const wchar_t* prefix;
};

// The host's order of the network modules.
const KnownModule kModules[] = {
    {L"Trinkwasser", L"potablenet_100x32.dll", false, L"1988"},
    {L"Heizung", L"heatnet_100x32.dll", true, L"HEIZ"},
    {L"Abwasser", L"drainnet_100x32.dll", false, L"12056"},
    {L"Gas", L"gaspipe_100x32.dll", true, L"VADARURAZOV"},
};

// Menu texts by the part of a word after its module's prefix.
const std::pair<const wchar_t*, const wchar_t*> kBySuffix[] = {
    {L"KONFIG", L"Konfiguration..."},
    {L"UMGEBUNG", L"Raumbuch und Umgebung..."},
    {L"PIPETAB", L"Rohrtabellen..."},
    {L"TABELLEN", L"Rohrtabellen..."},
    {L"VENTILE", L"Ventile..."},
    {L"BERECHNUNG", L"Berechnung..."},
    {L"BESCHRIFTUNG", L"Beschriftung..."},
    {L"DRUCKEN", L"Drucken..."},
    {L"ZPUMPEN", L"Zirkulationspumpen..."},
    {L"PUMPEN", L"Pumpen..."},
    {L"STATION", L"Wohnungsstationen..."},
    {L"BAUTEILE", L"Bauteile..."},
    {L"STRAENGE", L"Stränge..."},
    {L"NUTZEINH", L"Nutzungseinheiten..."},
    {L"PRODUKTE", L"Produktdaten..."},
    {L"EINBAUART", L"Einbauart..."},
    {L"ISOTAB", L"Dämmung..."},
    {L"DAEMMUNG", L"Dämmung..."},
    {L"MATEINTRAEGE", L"Materialeinträge..."},
    {L"MEDIUM", L"Medium..."},
    {L"COLORS", L"Farbdarstellung..."},
    {L"HILFE", L"Hilfe"},
    {L"BAKLASSIFIZIEREN", L"Bauteile klassifizieren"},
    {L"BADEFINIEREN", L"Rohrsystem festlegen..."},
    {L"BAMATERIAL", L"Rohrmaterial festlegen..."},
    {L"BAEDIT", L"Bauteildaten bearbeiten..."},
    {L"BAANSCHLUESSE", L"Anschlüsse bearbeiten..."},
    {L"BAZUWEISEN", L"Partner zuweisen..."},
    {L"BACOPY", L"Parameter übertragen"},
    {L"BACOPYALL", L"Parameter übertragen (alle)"},
    {L"BACOPYSEL", L"Parameter übertragen (Auswahl)"},
    {L"BARESET", L"Parameter zurücksetzen"},
    {L"BARESETALL", L"Parameter zurücksetzen (alle)"},
    {L"BARESETSEL", L"Parameter zurücksetzen (Auswahl)"},
    {L"MUFFE", L"Elektroschweißmuffen setzen"},
    {L"BEFEST", L"Befestigung..."},
    {L"AUTOBEFEST", L"Automatische Befestigung..."},
    {L"DELETEMATERIAL", L"Befestigungsmaterial löschen"},
};

// Words that are not their module's prefix and a suffix.
const std::pair<const wchar_t*, const wchar_t*> kByWord[] = {
    {L"GAS", L"Gas..."},
    {L"DOZORURAZORIVODIZEROZ", L"Berechnung..."},
    {L"RUVAZIZAZEZORERADOVOVUV", L"Beschriftung..."},
    {L"RAZUDEDEROREZUDODIV", L"Bauteilliste..."},
    {L"GASBAKLASSIFIZIEREN", L"Bauteile klassifizieren"},
    {L"GASBADEFINIEREN", L"Rohrsystem festlegen..."},
    {L"GASBAMATERIAL", L"Rohrmaterial festlegen..."},
    {L"GASBAEDIT", L"Bauteildaten bearbeiten..."},
    {L"GASBACOPY", L"Parameter übertragen"},
    {L"GASBACOPYALL", L"Parameter übertragen (alle)"},
    {L"GASBACOPYSEL", L"Parameter übertragen (Auswahl)"},
    {L"GASBARESET", L"Parameter zurücksetzen"},
    {L"GASBARESETALL", L"Parameter zurücksetzen (alle)"},
    {L"GASBARESETSEL", L"Parameter zurücksetzen (Auswahl)"},
    {L"SHOWFLOWSTATE", L"Fließzustand anzeigen"},
    {L"SHOWANSCHLUSSKEY", L"Anschlussschlüssel anzeigen"},
    {L"SHOWANLAGENMATERIAL", L"Anlagenzubehör anzeigen"},
    {L"SHOWVERBRAUCHERMAT", L"Materialsätze der Verbraucher..."},
};

// Compares with the untranslated German title; a title already passed through DeskText may not be
// found.
const KnownModule* Known(const CString& title) {
  for (const KnownModule& m : kModules)
    if (title == m.title) return &m;
  return nullptr;
}

using WordEntry = const wchar_t* (*)(int);
using StartWord = int (*)(const wchar_t*);
using StartWordAndKind = int (*)(const wchar_t*, const wchar_t*);

// The entry is looked up for each run and not kept, so a module unloaded in the meantime gives 0
// instead of a call through a dead pointer. GetModuleHandle neither loads the library nor holds
// it.
int StartInModule(const DrawingModuleMenu& menu, const CString& word) {
  HMODULE module = ::GetModuleHandle(menu.moduleFile);
  void* entry = module ? reinterpret_cast<void*>(::GetProcAddress(module, "startCommand")) : nullptr;
  if (!entry) return 0;
  // The cast must match the module's real signature, and withKind alone decides which one is used.
  // The kind itself is passed as null.
  if (menu.withKind) return reinterpret_cast<StartWordAndKind>(entry)(word, nullptr);
  return reinterpret_cast<StartWord>(entry)(word);
}

}  // namespace

bool CDrawingCommands::Internal(const CString& word) {
  // The empty word is tested first, so that word[0] is read only when there is a character.
  return word.IsEmpty() || word[0] == L'_' || word.CompareNoCase(L"doAppExceptionHandling") == 0;
}

// Whole words go before the prefix rule, for words that do not follow it. "HEIZKONFIG" under
// "Heizung" loses "HEIZ", and "KONFIG" gives "Konfiguration...". The bare prefix "12056" under
// "Abwasser" gives the title with dots. A word matching nothing is shown as it is.
CString CDrawingCommands::Caption(const CString& word, const CString& moduleTitle) {
  for (const auto& [w, caption] : kByWord)
    if (word.CompareNoCase(w) == 0) return DeskText(caption);
  if (const KnownModule* m = Known(moduleTitle)) {
    const CString prefix = m->prefix;
    if (word.Left(prefix.GetLength()).CompareNoCase(prefix) == 0) {
      const CString rest = word.Mid(prefix.GetLength());
      if (rest.IsEmpty()) return DeskText(m->title) + L"...";
      for (const auto& [suffix, caption] : kBySuffix)
        if (rest.CompareNoCase(suffix) == 0) return DeskText(caption);
    }
  }
  return word;
}

std::vector<DrawingModuleMenu> CDrawingCommands::LoadedMenus() {
  std::vector<DrawingModuleMenu> menus;
  for (const KnownModule& m : kModules) {
    HMODULE module = ::GetModuleHandle(m.file);
    auto words = module ? reinterpret_cast<WordEntry>(::GetProcAddress(module, "commandWord")) : nullptr;
    // A module counts only with both entries: words that could not be started would make dead menu
    // items.
    if (!words || !::GetProcAddress(module, "startCommand")) continue;
    // The start function stays null, which sends Run to StartInModule for these menus.
    DrawingModuleMenu menu{DeskText(m.title), m.file, m.withKind, {}, nullptr};
    // The module's table ends with a null pointer; the limit stops the loop after 1000 words if
    // none comes.
    for (int i = 0; i < 1000; ++i) {
      const wchar_t* word = words(i);
      if (!word) break;
      if (!Internal(word)) menu.commands.push_back({word, Caption(word, m.title)});
    }
    if (!menu.commands.empty()) menus.push_back(std::move(menu));
  }
  return menus;
}

// The pointer leads into m_menus and holds only while that list is unchanged; m_lastMenu keeps
// such a pointer too. If two modules share a word, the first menu wins.
const DrawingModuleMenu* CDrawingCommands::Find(const CString& word) const {
  for (const DrawingModuleMenu& menu : m_menus)
    for (const DrawingCommand& c : menu.commands)
      if (c.word.CompareNoCase(word) == 0) return &menu;
  return nullptr;
}

std::vector<CString> CDrawingCommands::Complete(const CString& text) const {
  std::vector<CString> out;
  for (const DrawingModuleMenu& menu : m_menus)
    for (const DrawingCommand& c : menu.commands) {
      // An empty text passes this test for every word and so lists them all.
      if (c.word.GetLength() < text.GetLength() || c.word.Left(text.GetLength()).CompareNoCase(text) != 0) continue;
      CString upper = c.word;
      upper.MakeUpper();
      out.push_back(upper);
    }
  // std::unique removes only equal neighbours, so sorting has to come first. Upper case beforehand
  // makes spellings that differ only in case equal.
  std::sort(out.begin(), out.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// The start shrinks with each word: "HEIZKONFIG" and "HEIZMEDIUM" agree for 4 characters and leave
// "HEIZ". Case is ignored and the first word's spelling is returned. Words with nothing in common
// give an empty text.
CString CDrawingCommands::CommonStart(const std::vector<CString>& words) {
  if (words.empty()) return CString();
  CString start = words.front();
  for (const CString& w : words) {
    int n = 0;
    while (n < start.GetLength() && n < w.GetLength() && towupper(start[n]) == towupper(w[n])) ++n;
    start = start.Left(n);
  }
  return start;
}

CDrawingCommands::Outcome CDrawingCommands::Run(CString& word, const DrawingModuleMenu* menu) {
  word.Trim();
  // An empty input repeats the last command with the menu it ran from, whatever menu was passed.
  // The word is handed back to the caller through the reference.
  if (word.IsEmpty()) {
    if (m_last.IsEmpty()) return Outcome::Empty;
    word = m_last;
    menu = m_lastMenu;
  }
  // A command can lead back into Run before it has returned. Such a call is refused here, before
  // m_last and m_lastMenu are changed.
  if (m_running) return Outcome::Busy;
  if (!menu) menu = Find(word);
  if (!menu) return Outcome::Unknown;
  // The table's spelling goes to the module.
  for (const DrawingCommand& c : menu->commands)
    if (c.word.CompareNoCase(word) == 0) word = c.word;
  // Remembered before the start, so a command that gave no result can be repeated as well.
  m_last = word;
  m_lastMenu = menu;
  m_running = true;
  // The destructor clears the flag on every way out, exceptions included; otherwise each later
  // command would be answered with Busy.
  struct Done {
    bool& running;
    ~Done() { running = false; }
  } done{m_running};
  // m_starter, when set, takes precedence over all menus. Next comes the menu's own start
  // function, and last the module's startCommand.
  const int result = m_starter ? m_starter(*menu, word) : menu->start ? menu->start(word) : StartInModule(*menu, word);
  return result ? Outcome::Done : Outcome::NoResult;
}
