// Translation of the German texts: wordbooks found and read per language,
// the modules of the libraries and the process-wide manager.
#include "corebase/Translation.h"

#include <dirent.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>

#include "files/FileText.h"
#include "system/ModulePath.h"
#include "afx/path.h"
#include "corebase/InstallRoot.h"

// The texts of one language, either of the whole installation or of one module.
struct CTranslationManager::Dictionary {
  std::unordered_map<std::wstring, std::wstring> entries;  // key: ctx \x1F text
};

namespace {

// Keeps context and text apart in the key: without it "ab" + "c" and "a" + "bc" would be the same
// entry.
const wchar_t kKeySep = L'\x1F';

// The dictionary key of a text in its context, into `key`.
void MakeKey(std::wstring& key, std::wstring_view ctx, std::wstring_view text) {
  key.assign(ctx);
  key += kKeySep;
  key.append(text);
}

// Splits "@ctx@Text" into context and text, views of `s`; other texts have no context.
void SplitContext(std::wstring_view s, std::wstring_view& ctx, std::wstring_view& text) {
  ctx = std::wstring_view();
  text = s;
  // "@Einheit@m" gives context "Einheit" and text "m". A single '@', as in "@m", belongs to the
  // text.
  if (s.size() >= 2 && s[0] == L'@') {
    size_t second = s.find(L'@', 1);
    if (second != std::wstring_view::npos) {
      ctx = s.substr(1, second - 1);
      text = s.substr(second + 1);
    }
  }
}

// A tab ends the source column and a line feed the line, so wordbooks write both as escapes. An
// unknown escape keeps its backslash. Each pair is consumed whole: an escaped backslash followed
// by n stays a backslash and an n, not a line break.
std::wstring Unescape(const std::wstring& s) {
  std::wstring out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == L'\\' && i + 1 < s.size()) {
      wchar_t e = s[i + 1];
      if (e == L't') {
        out += L'\t';
        ++i;
        continue;
      }
      if (e == L'n') {
        out += L'\n';
        ++i;
        continue;
      }
      if (e == L'\\') {
        out += L'\\';
        ++i;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

void LoadWordbook(const std::wstring& path, std::unordered_map<std::wstring, std::wstring>& entries) {
  std::wstring text, error;
  // A file that cannot be read adds nothing, and its texts stay untranslated.
  if (!cbfile::ReadText(path, cbfile::kAutoUtf, text, error)) return;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(L'\n', start);
    std::wstring line = text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
    // One past the end stops the loop after a last line without a break.
    start = end == std::wstring::npos ? text.size() + 1 : end + 1;
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    if (line.empty() || line[0] == L'#') continue;
    size_t tab = line.find(L'\t');
    if (tab == std::wstring::npos) continue;
    // Unescaped only after the split, so an escaped tab inside the source is not taken for the
    // column border.
    std::wstring source = Unescape(line.substr(0, tab));
    std::wstring target = Unescape(line.substr(tab + 1));
    if (source.empty()) continue;
    std::wstring_view ctx, body;
    SplitContext(source, ctx, body);
    std::wstring key;
    MakeKey(key, ctx, body);
    // A later line or file replaces an earlier entry with the same key, so the order of loading
    // decides.
    entries[std::move(key)] = target;
  }
}

// Gives the full paths of the files whose names end in `suffix`, whatever the case; a missing
// folder gives an empty list. Names starting with a dot are passed over, and with them "." and
// "..".
std::vector<std::wstring> ListFiles(const std::wstring& folder, const std::wstring& suffix) {
  std::vector<std::wstring> files;
  DIR* dir = ::opendir(AfxNativePath(folder.c_str()).c_str());
  if (!dir) return files;
  while (dirent* e = ::readdir(dir)) {
    std::wstring name = afx::NarrowToWide(e->d_name);
    if (name.size() <= suffix.size() || name[0] == L'.') continue;
    std::wstring tail = name.substr(name.size() - suffix.size());
    std::wstring lowTail = tail, lowSuffix = suffix;
    std::transform(lowTail.begin(), lowTail.end(), lowTail.begin(), ::towlower);
    std::transform(lowSuffix.begin(), lowSuffix.end(), lowSuffix.begin(), ::towlower);
    if (lowTail == lowSuffix) files.push_back(name);
  }
  ::closedir(dir);
  // readdir has no fixed order; sorting makes it certain which wordbook wins when two hold the
  // same key.
  std::sort(files.begin(), files.end());
  std::wstring base = folder;
  if (!base.empty() && base.back() != L'\\' && base.back() != L'/') base += L'\\';
  for (auto& f : files) f = base + f;
  return files;
}

// The texts in the code are German already, so Lookup returns them without opening a wordbook.
bool IsSourceLanguage(const std::wstring& language) {
  return language.empty() || language == L"DE" || language == L"de" || language == L"DEU";
}

}  // namespace

// ---------------------------------------------------------------- module

CTranslationModule::CTranslationModule(CTranslationManager& manager, HINSTANCE instance, const wchar_t* name)
    : m_manager(manager), m_instance(instance), m_name(name) {}

CString CTranslationModule::StripContext(const wchar_t* text) {
  std::wstring_view ctx, body;
  SplitContext(text ? text : L"", ctx, body);
  return CString(body);
}

CString CTranslationModule::TranslateText(const wchar_t* text) const {
  // The language of the moment, without a copy: it stays while the lock is held.
  std::lock_guard<std::recursive_mutex> lock(m_manager.m_mutex);
  return m_manager.Lookup(text, m_manager.m_language.c_str(), this);
}

CString CTranslationModule::TranslateText(const char* text) const {
  CString wide(text);
  return TranslateText(wide.GetString());
}

CString CTranslationModule::FindTranslation(const wchar_t* text, const wchar_t* language) const {
  return m_manager.Lookup(text, language, this);
}

// `path` is a folder or the start of a file name: "units" stands for "units.EN.wbk" when EN is
// looked up. Nothing is read here; ModuleDictionary does that at the first lookup.
void CTranslationModule::ScanWordbookFiles(const wchar_t* path) {
  if (!path || !*path) return;
  std::lock_guard<std::recursive_mutex> lock(m_manager.m_mutex);
  std::wstring p = path;
  if (std::find(m_wordbookPaths.begin(), m_wordbookPaths.end(), p) != m_wordbookPaths.end()) return;
  m_wordbookPaths.push_back(p);
  // Raised wherever a later lookup may give another answer: here, on a change of the language and
  // on a reload.
  m_manager.m_generation.fetch_add(1, std::memory_order_release);
  // Dictionaries of this module loaded earlier lack the new path. They are dropped for all
  // languages and built again when next asked for; those of other modules stay.
  for (auto it = m_manager.m_moduleDicts.begin(); it != m_manager.m_moduleDicts.end();)
    it = it->first.first == this ? m_manager.m_moduleDicts.erase(it) : std::next(it);
}

// Folders and file names share one list; ModuleDictionary tells them apart when it loads.
void CTranslationModule::ScanDirectory(const wchar_t* folder) { ScanWordbookFiles(folder); }

// ---------------------------------------------------------------- manager

CTranslationManager::CTranslationManager() {}

CTranslationManager& CTranslationManager::GetInstance() {
  static CTranslationManager instance;
  return instance;
}

// One module per instance: a second call returns the first object. The manager owns it, and the
// pointer stays valid when the list grows, as the list holds pointers and not the modules
// themselves.
CTranslationModule* CTranslationManager::AddModule(HINSTANCE instance) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  for (const auto& m : m_modules)
    if (m->m_instance == instance) return m.get();
  std::wstring name = cbmod::ModuleName(instance);
  m_modules.emplace_back(new CTranslationModule(*this, instance, name.c_str()));
  return m_modules.back().get();
}

// Read at the first lookup in a language, then kept. A missing folder leaves an empty dictionary,
// so the disk is not searched again until ReloadTranslations. The caller must hold m_mutex, as the
// cache changes although the method is const, and the reference ends when the cache is cleared.
const CTranslationManager::Dictionary& CTranslationManager::GlobalDictionary(const std::wstring& language) const {
  auto it = m_global.find(language);
  if (it != m_global.end()) return *it->second;
  auto dict = std::make_unique<Dictionary>();
  std::wstring folder = vxInstall::GetInstallRoot().str() + L"Translation\\" + language;
  for (const auto& file : ListFiles(folder, L".txt")) LoadWordbook(file, dict->entries);
  return *(m_global[language] = std::move(dict));
}

const CTranslationManager::Dictionary& CTranslationManager::ModuleDictionary(const CTranslationModule& module,
                                                                             const std::wstring& language) const {
  // Per module and language, under the same lock and lifetime rules as the global ones.
  auto key = std::make_pair(&module, language);
  auto it = m_moduleDicts.find(key);
  if (it != m_moduleDicts.end()) return *it->second;
  auto dict = std::make_unique<Dictionary>();
  std::wstring suffix = L"." + language + L".wbk";
  // Taken in the order of registration, so an entry from a later path replaces one from an earlier
  // path.
  for (const auto& p : module.m_wordbookPaths) {
    if (PathIsDirectory(p.c_str())) {
      for (const auto& file : ListFiles(p, suffix)) LoadWordbook(file, dict->entries);
    } else {
      std::wstring file = p + suffix;
      if (PathFileExists(file.c_str())) LoadWordbook(file, dict->entries);
    }
  }
  return *(m_moduleDicts[key] = std::move(dict));
}

CString CTranslationManager::Lookup(const wchar_t* text, const wchar_t* language,
                                    const CTranslationModule* module) const {
  std::wstring_view ctx, body;
  SplitContext(text ? text : L"", ctx, body);
  std::wstring lang = language ? language : L"";
  // The context is cut off here too, so "@Einheit@m" shows as "m" in German.
  if (IsSourceLanguage(lang) || body.empty()) return CString(body);
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  const Dictionary* dicts[2];
  size_t count = 0;
  // The module's dictionary comes first, so its wording wins over the global one for the same key.
  if (module) dicts[count++] = &ModuleDictionary(*module, lang);
  dicts[count++] = &GlobalDictionary(lang);
  thread_local std::wstring key;  // its buffer kept: asked for every label
  // First with the context in both dictionaries, then without it in both. A global entry with the
  // context therefore wins over a module entry without it. When nothing matches, the text itself
  // is returned, without its context.
  for (std::wstring_view c : {ctx, std::wstring_view()}) {
    MakeKey(key, c, body);
    for (size_t i = 0; i < count; ++i) {
      auto it = dicts[i]->entries.find(key);
      if (it != dicts[i]->entries.end()) return CString(it->second);
    }
    // Without a context the second round would ask for the same key again.
    if (ctx.empty()) break;
  }
  return CString(body);
}

CString CTranslationManager::GetDataText(const wchar_t* key, const CTranslationModule* module) {
  // Held across the lookup so that m_language cannot change meanwhile. Lookup locks the same mutex
  // again, which works only because it is recursive.
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  return Lookup(key, m_language.c_str(), module);
}

CString CTranslationManager::GetStringTableText(UINT id, const CTranslationModule* module) {
  CString text;
  if (module)
    text.LoadString(module->GetInstance(), id);
  else
    text.LoadString(id);
  // The language is a temporary copy that lives until the call is over, so no lock is needed
  // around it.
  return Lookup(text, GetActualLanguage(), module);
}

CString CTranslationManager::GetActualLanguage() const {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  return CString(m_language);
}

CString CTranslationManager::GetActualPrintLanguage() const {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  return CString(m_printLanguage);
}

void CTranslationManager::SetLanguage(const wchar_t* language) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  // Each SetLanguage saves the language before it, so calls can nest: after DE, EN, FR the first
  // ResetLanguage gives EN and the second DE.
  m_saved.push_back(m_language);
  m_language = language && *language ? language : L"DE";
  m_generation.fetch_add(1, std::memory_order_release);
}

void CTranslationManager::ResetLanguage() {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  // A reset without a matching SetLanguage changes nothing.
  if (m_saved.empty()) return;
  m_language = m_saved.back();
  m_saved.pop_back();
  m_generation.fetch_add(1, std::memory_order_release);
}

// No former value is saved, so ResetLanguage does not bring the old print language back.
void CTranslationManager::SetPrintLanguage(const wchar_t* language) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  m_printLanguage = language && *language ? language : L"DE";
}

// Only the loaded dictionaries go; the languages and the registered paths stay, and the files are
// read again at the next lookup.
void CTranslationManager::ReloadTranslations() {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  m_global.clear();
  m_moduleDicts.clear();
  m_generation.fetch_add(1, std::memory_order_release);
}

namespace vxTranslation {

CString TranslateUnits(const wchar_t* unit) {
  if (!unit || !*unit) return CString();
  auto& tm = CTranslationManager::GetInstance();
  std::wstring key = unit;
  // A unit that carries its own context is looked up as it is.
  if (key[0] != L'@') key = L"@Einheit@" + key;
  // "m" is looked up as "@Einheit@m", then as plain "m", and comes back as "m" when neither has an
  // entry. Without a module only the global dictionary is asked.
  return tm.Lookup(key.c_str(), tm.GetActualLanguage(), nullptr);
}

}  // namespace vxTranslation
