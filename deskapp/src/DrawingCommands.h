// The command words of the network modules loaded in the process, as the CAD
// host offers them: one menu per module (its words from the module's own
// command table, with their menu texts), the command line's lookup and
// completion, and the run of a word through the module's startCommand.
#pragma once

#include <afx/string.h>

#include <functional>
#include <vector>

struct DrawingCommand {
  CString word;     // as the module's table spells it
  CString caption;  // the menu text
};

struct DrawingModuleMenu {
  CString title;       // the menu's title ("Abwasser")
  CString moduleFile;  // "drainnet_100x32.dll"
  bool withKind = false;
  std::vector<DrawingCommand> commands;  // the table's order, internal words left out
  // A desktop module's menu runs its words itself (the network modules'
  // menus leave it empty: their startCommand runs them).
  std::function<int(const CString& word)> start;
};

class CDrawingCommands {
 public:
  // The menus of the modules loaded now (in the host's order: drinking
  // water, heating, drainage, gas); a module without the entries is left
  // out.
  static std::vector<DrawingModuleMenu> LoadedMenus();
  // The menu text of a word of a module ("1988KONFIG" gives
  // "Konfiguration..."); the word itself when there is none.
  static CString Caption(const CString& word, const CString& moduleTitle);
  // Whether the word is one the module uses for itself (tests, clean-up
  // after a failure): neither menus nor completion offer it.
  static bool Internal(const CString& word);

  explicit CDrawingCommands(std::vector<DrawingModuleMenu> menus) : m_menus(std::move(menus)) {}
  const std::vector<DrawingModuleMenu>& Menus() const { return m_menus; }
  // The module menu that takes a typed word (any case; the first module in
  // the order above when two share it), null when none does.
  const DrawingModuleMenu* Find(const CString& word) const;
  // The offered words that start with the text (any case), sorted, each once.
  std::vector<CString> Complete(const CString& text) const;
  // The longest start the words share (empty list: empty text).
  static CString CommonStart(const std::vector<CString>& words);

  enum class Outcome { Done, NoResult, Unknown, Busy, Empty };
  // Runs the word in its module (the menu given, else the one that takes it);
  // an empty word repeats the last one run. `word` becomes the word run.
  // Busy while another command runs (a command asks for a pick and the user
  // types another).
  Outcome Run(CString& word, const DrawingModuleMenu* menu = nullptr);
  bool Running() const { return m_running; }
  const CString& Last() const { return m_last; }
  // Who runs the module's entry (tests replace it); the default calls the
  // module's exported startCommand.
  using Starter = std::function<int(const DrawingModuleMenu&, const CString& word)>;
  void SetStarter(Starter starter) { m_starter = std::move(starter); }

 private:
  std::vector<DrawingModuleMenu> m_menus;
  CString m_last;
  const DrawingModuleMenu* m_lastMenu = nullptr;
  bool m_running = false;
  Starter m_starter;
};
