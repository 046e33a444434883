// The technical-data store: reading of the '#' tag files, the store's
// search order, its lookups, and the parallel loading of the ".tec" files.
#include "netframework/vxNetTecManager.h"

#include "netframework/TecRefusal.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string_view>

#include <afx/path.h>
#include <afxwin.h>
#include <corebase/InstallRoot.h>
#include <corebase/Localizer.h>
#include <corebase/SubStr.h>
#include <corebase/Threading.h>
#include <corebase/Translation.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/TecUtils.h>

#include "netframework/ModuleFunctions.h"
#include "netframework/NetModule.h"

namespace {

// Reads '#' tag files into records made of rows and finds the record a component refers to.
// loadFiles gathers the paths, lets parallel jobs read the files, shows the faults after the join
// and puts the files in search order. The lookups by reference and by file load on first use and
// keep their answers in maps of plain pointers into the files, so these maps are cleared whenever
// the files are dropped or reordered. The setup's entryRules switch selects a second set of rules
// for reading, listing and searching. Load faults also gather in a list under a mutex until
// TakeLoadFaults empties it.
CString Translate(const wchar_t* text) {
  CTranslationModule* tm = GetModuleTranslationModule();
  return tm ? tm->TranslateText(text) : CString(text);
}

CString Upper(CString text) {
  text.MakeUpper();
  return text;
}

// afx::ToLower, with ASCII answered in place.
wchar_t TagLower(wchar_t c) {
  if (char32_t(c) < 0x80) return c >= L'A' && c <= L'Z' ? wchar_t(c + 32) : c;
  return afx::ToLower(c);
}

// Tags agree on their first four characters, case ignored; a NUL ends a tag
// as it ends its C string.
bool SameTag(std::wstring_view a, std::wstring_view b) {
  // "#NUMMER" agrees with "#NUM", while "#ZB" and "#ZBM" differ at the fourth place, where the
  // shorter one counts as NUL.
  for (size_t i = 0; i < 4; ++i) {
    const wchar_t ca = i < a.size() ? TagLower(a[i]) : L'\0';
    const wchar_t cb = i < b.size() ? TagLower(b[i]) : L'\0';
    if (ca != cb) return false;
    // Both tags ended at the same place, so nothing behind it may count.
    if (ca == L'\0') return true;
  }
  return true;
}

// A data text in the current language, translated again only when the
// module, the language or the wordbooks change: every component named by
// its record asks for its designation.
const CString& DataText(const CString& text) {
  // Each thread has its own memo because the loading jobs translate in parallel; no lock is
  // needed. The returned reference lasts until a change clears the memo, so callers copy the text
  // at once.
  thread_local struct {
    ModuleTranslationsSeen seen;
    std::unordered_map<CString, CString> texts;
  } memo;
  if (memo.seen.changed()) memo.texts.clear();
  auto it = memo.texts.find(text);
  if (it == memo.texts.end())
    it = memo.texts.emplace(text, CTranslationManager::GetInstance().GetDataText(text, GetModuleTranslationModule()))
             .first;
  return it->second;
}

// "#HER" and "#MMD" count only as whole tags.
bool IsWholeTag(const CString& tag, const wchar_t* name) { return tag.CompareNoCase(name) == 0; }

// "Error in tecFile: " with the path, then the broken records.
CString FaultMessage(const CString& path, const CStringArray& records) {
  CString text = Translate(L"Error in tecFile: ") + path;
  // Two broken records read as the path, a line break, then "#NUM 5, #NUM 7".
  for (INT_PTR i = 0; i < records.GetSize(); ++i) text += (i == 0 ? L"\n" : L", ") + records[i];
  return text;
}

// The faults of files that could not be read, kept for the batch captures.
std::mutex& LoadFaultMutex() {
  static std::mutex mutex;
  return mutex;
}
// Hold LoadFaultMutex for each access; loading, refused values and TakeLoadFaults share this list.
CStringArray& LoadFaultList() {
  static CStringArray list;
  return list;
}

// A catalogue key names material-database tables; one that could name a
// file or folder is refused.
bool HasPathCharacters(const CString& key) { return key.FindOneOf(L"\\/:") >= 0 || key.Find(L"..") >= 0; }

// The file title: the name without folder and extension.
CString FileTitle(const CString& path) {
  CString name = afx::PathFileName(path);
  const int dot = name.ReverseFind(L'.');
  // Only the last extension goes: "a.b.tec" gives "a.b". A name that starts with its only dot
  // stays whole.
  return dot > 0 ? name.Left(dot) : name;
}

}  // namespace

// ---- rows and records

CString vxTecRow::getValue() const {
  // The designation is the one value that gets translated; the other rows return their text as
  // read.
  if (!SameTag(m_tag.str(), L"#BEZ")) return m_value;
  return DataText(m_value);
}

// An index out of range gives nullptr, which is what ends the walks with getFirstAttribute and
// getNextAttribute.
const vxTecRow* vxNetTecData::getRow(int index) const {
  return index >= 0 && index < getRowCount() ? &m_rows[static_cast<size_t>(index)] : nullptr;
}

// The cursor belongs to the record and is shared with findRowFromCurrent and readAccessoryGroup,
// so two walks over one record at a time disturb each other.
const vxTecRow* vxNetTecData::getFirstAttribute() {
  m_cursor = 0;
  return getRow(0);
}

const vxTecRow* vxNetTecData::getNextAttribute() {
  // The cursor stops one past the last row, so further calls keep returning nullptr.
  if (m_cursor < m_rows.size()) ++m_cursor;
  return getRow(static_cast<int>(m_cursor));
}

const vxTecRow* vxNetTecData::findRow(const CString& tag) const { return findRow(tag.GetString()); }

const vxTecRow* vxNetTecData::findRow(const wchar_t* tag) const {
  // A null tag is searched as an empty one, since a view cannot be built from a null pointer.
  const std::wstring_view wanted = tag ? tag : L"";
  for (const vxTecRow& row : m_rows)
    if (SameTag(row.getTag().str(), wanted)) return &row;
  return nullptr;
}

const vxTecRow* vxNetTecData::findRowFromCurrent(const CString& tag) const {
  return findRowFromCurrent(tag.GetString());
}

// The search includes the row at the cursor and does not move the cursor. Asking again without
// advancing gives the same row.
const vxTecRow* vxNetTecData::findRowFromCurrent(const wchar_t* tag) const {
  const std::wstring_view wanted = tag ? tag : L"";
  for (size_t i = m_cursor; i < m_rows.size(); ++i)
    if (SameTag(m_rows[i].getTag().str(), wanted)) return &m_rows[i];
  return nullptr;
}

// Reads one group per call and leaves the cursor behind it, so a caller repeats the call until it
// returns false. A failed call may already have filled some of the texts and moved the cursor.
bool vxNetTecData::readAccessoryGroup(CString& quantity, CString& unit, CString& article, CString& text) {
  auto next = [this](const wchar_t* tag, CString& value) {
    for (size_t i = m_cursor; i < m_rows.size(); ++i) {
      if (!SameTag(m_rows[i].getTag().str(), tag)) continue;
      value = m_rows[i].getValue();
      // The next tag is searched behind this row, which fixes the order #ZBM, #ZBE, #ZBN, #ZBT.
      m_cursor = i + 1;
      return true;
    }
    return false;
  };
  if (!next(L"#ZBM", quantity) || !next(L"#ZBE", unit) || !next(L"#ZBN", article) || !next(L"#ZBT", text)) return false;
  // Further #ZBT rows directly behind the first become extra lines of the text; any other row ends
  // it.
  while (m_cursor < m_rows.size() && SameTag(m_rows[m_cursor].getTag().str(), L"#ZBT"))
    text += L"\n" + m_rows[m_cursor++].getValue();
  return true;
}

// ---- files

vxNetTecFile::vxNetTecFile(const CString& name, const CString& path, vxTecTypeFromName typeFromName,
                           vxTecTypeFlag typeFlag)
    : m_name(name), m_path(path), m_typeFromName(typeFromName), m_typeFlag(typeFlag) {
  // Volume files have no localized version, so readFile takes them from their own path.
  if (!isVolumeFile()) m_localizedPath = CLocalizer::instance()->GetLocalizedFile(path, 1);
}

// By the file's extension only: a folder named "x.vol" makes no volume file.
bool vxNetTecFile::isVolumeFile() const { return Upper(m_path).Right(4) == L".VOL"; }

vxNetTecData* vxNetTecFile::getTecData(int index) const {
  return index >= 0 && index < getTecDataCount() ? m_records[static_cast<size_t>(index)].get() : nullptr;
}

vxNetTecData* vxNetTecFile::getFirstTecData() {
  m_cursor = 0;
  return getTecData(0);
}

vxNetTecData* vxNetTecFile::getNextTecData() {
  if (m_cursor < m_records.size()) ++m_cursor;
  return getTecData(static_cast<int>(m_cursor));
}

// The number must match exactly, case included, and the first record with it wins.
vxNetTecData* vxNetTecFile::findNumber(const CString& number) const {
  for (const auto& record : m_records)
    if (record->m_number == number) return record.get();
  return nullptr;
}

// The technical-data file read into its entries, faults collected for the caller.
bool vxNetTecFile::readFile(CStringArray* faults) {
  // Reading again destroys the earlier records, and with them each pointer handed out to them.
  m_records.clear();
  m_cursor = 0;
  const bool volume = isVolumeFile();
  const CString& source = (volume || m_localizedPath.IsEmpty()) ? m_path : m_localizedPath;
  CStringArray lines;
  if (!vxStrUtil::readStringlistFromFile(source, lines, 1252, 0) || lines.GetSize() == 0) {
    if (faults)
      faults->Add(Translate(PathFileExists(source) ? L"die Datei ist leer oder kann nicht gelesen werden"
                                                   : L"die Datei fehlt"));
    return false;
  }
  // A file without a single tag line is no technical-data file (a binary file, another format).
  bool anyTag = false;
  // One line starting with '#' is enough, so the loop stops at the first.
  for (INT_PTR i = 0; i < lines.GetSize() && !anyTag; ++i) anyTag = !lines[i].IsEmpty() && lines[i][0] == L'#';
  if (!anyTag) {
    if (faults)
      faults->Add(
          Translate(L"keine Zeile mit einem Kennzeichen (#NUM ... #END): keine Textdatei mit technischen Daten"));
    return false;
  }
  if (m_entryRules) {
    CStringArray messages;
    const bool any = readByEntryRules(lines, messages);
    // With a list the caller shows the messages; without one they appear here. The loading jobs
    // pass a list so that no message box opens on a worker thread.
    if (faults) {
      faults->Append(messages);
    } else if (!messages.IsEmpty()) {
      CString text;
      for (INT_PTR i = 0; i < messages.GetSize(); ++i) text += (i == 0 ? L"" : L"\n") + messages[i];
      ShowModuleMessageBox(text, MB_OK | MB_ICONINFORMATION);
    }
    return any;
  }

  // The broken records, each by its number: one message names them all.
  CStringArray broken;
  auto fault = [&](const CString& number) { broken.Add(L"#NUM " + (number.IsEmpty() ? CString(L"?") : number)); };

  // Holds the record between its #NUM and #END and is null outside, which is how the loop knows
  // which tags apply.
  std::unique_ptr<vxNetTecData> open;
  bool dropSilently = false;
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
    const CString& line = lines[i];
    if (line.IsEmpty() || line[0] != L'#') continue;
    // The tag ends at the first blank or tab: "#NUM 12" gives the tag "#NUM" and the value "12".
    const int blank = line.FindOneOf(L" \t");
    const CString tag = blank < 0 ? line : line.Left(blank);
    CString value = blank < 0 ? CString() : line.Mid(blank + 1);
    value.TrimRight();

    if (!open) {
      // Maker and catalogue key count for the file only outside a record; inside one these tags
      // become ordinary rows.
      if (IsWholeTag(tag, L"#HER")) {
        m_hersteller = value;
      } else if (IsWholeTag(tag, L"#MMD")) {
        // A refused key is reported, but the file is read on without it.
        if (HasPathCharacters(value))
          broken.Add(L"#MMD");
        else
          m_catalogKey = value;
      }
      if (!SameTag(tag.str(), L"#NUM")) continue;
    }

    if (SameTag(tag.str(), L"#NUM")) {
      // A #NUM before the #END means the open record was cut off. It is reported, and the
      // assignment below discards it.
      if (open) fault(open->m_number);
      open = std::make_unique<vxNetTecData>();
      open->m_fileName = m_name.Left(259);
      open->m_number = value;
      // The record gets the key read so far, so a #MMD further down the file does not reach it.
      if (!m_catalogKey.IsEmpty()) open->m_catalogKey = m_catalogKey;
      dropSilently = false;
      continue;
    }
    if (SameTag(tag.str(), L"#END")) {
      vxNetTecData& r = *open;
      // A volume record needs just a number; others also need a #BLK and a #BEZ line.
      bool faulty = r.m_faulty || r.m_number.IsEmpty() || (!volume && (!r.m_hasBlk || !r.m_hasBez));
      if (faulty) {
        // Faults are tested before the silent drop, so a broken record is named even if its type
        // is unknown.
        fault(r.m_number);
      } else if (!dropSilently) {
        if (!volume && !r.m_hasMmt) {
          // "Kugelhahn, DN 50" gives "Kugelhahn" as the short text, while the added row keeps the
          // whole designation.
          const int comma = r.m_bezeichnung.Find(L',');
          r.m_mmt = comma < 0 ? r.m_bezeichnung : r.m_bezeichnung.Left(comma);
          r.m_rows.emplace_back(L"#MMT", r.m_bezeichnung);
        }
        m_records.push_back(std::move(open));
      }
      // After the move the pointer is already null; for a faulty or dropped record this frees it.
      open.reset();
      continue;
    }
    vxNetTecData& r = *open;
    // Must come before the #TYP handling, which uses the type number set by this call.
    takeEntryTag(r, tag, value);
    if (SameTag(tag.str(), L"#TYP")) {
      const int type = r.m_type;
      // An unknown type drops the record at its #END without a message. A later #TYP line decides
      // anew.
      dropSilently = type == 0;
      // A result of -1 means the value is no flag, and the row stays.
      if (const int flag = m_typeFlag && type != 0 ? m_typeFlag(type, value) : -1; flag >= 0) {
        r.m_typeFlag = flag != 0;
        // This removes the right row only because takeEntryTag has just appended it as the last
        // one.
        r.m_rows.pop_back();  // the type's value is the flag, not a row
      }
    }
  }
  if (open) {
    fault(open->m_number);
    broken.Add(Translate(L"die Datei endet im Datensatz (kein #END)"));
  }
  if (faults) {
    faults->Append(broken);
  } else if (!broken.IsEmpty()) {
    ShowModuleMessageBox(FaultMessage(m_path, broken), MB_OK | MB_ICONINFORMATION);
  }
  // Broken records do not make this path fail; false means the file could not be used at all.
  return true;
}

// Stores a tag both as a row and, for known tags, in the record's own field. Both readers call it
// and may then remove the last row, so a kept tag must always be appended at the end.
void vxNetTecFile::takeEntryTag(vxNetTecData& r, const CString& tag, const CString& value) const {
  // The subtype text is kept in its field only, so findRow does not find it.
  if (SameTag(tag.str(), L"#STP")) {
    r.m_subtypeText = value;
    return;
  }
  // A record has one type: a later "#TYP" replaces an earlier one, row and all.
  if (SameTag(tag.str(), L"#TYP"))
    r.m_rows.erase(std::remove_if(r.m_rows.begin(), r.m_rows.end(),
                                  [](const vxTecRow& row) { return SameTag(row.getTag().str(), L"#TYP"); }),
                   r.m_rows.end());
  r.m_rows.emplace_back(tag, value);
  if (SameTag(tag.str(), L"#BLK")) {
    r.m_blocks = value;
    r.m_hasBlk = true;
    // The mark is never taken back, so a later filled #BLK does not save the record.
    if (value.IsEmpty()) r.m_faulty = true;
  } else if (SameTag(tag.str(), L"#BEZ")) {
    r.m_bezeichnung = value;
    r.m_hasBez = true;
  } else if (SameTag(tag.str(), L"#ALT")) {
    r.m_alternative = value;
  } else if (SameTag(tag.str(), L"#MMT")) {
    r.m_mmt = value;
    r.m_hasMmt = true;
  } else if (SameTag(tag.str(), L"#KEN")) {
    r.m_kennung = value.Left(4);
  } else if (SameTag(tag.str(), L"#DEF")) {
    r.m_defaults = value;
  } else if (SameTag(tag.str(), L"#STL")) {
    r.m_stl = _wtoi(value);
  } else if (SameTag(tag.str(), L"#TYP")) {
    r.m_typeText = value;
    // Without a name function the type is 0, which readFile treats as unknown.
    r.m_type = static_cast<unsigned short>(m_typeFromName ? m_typeFromName(value) : 0);
  }
}

// Stricter reading than in readFile: the result is true only if at least one valid record was
// found, and a #NUM inside an open record ends the file. loadFiles drops files that return false.
bool vxNetTecFile::readByEntryRules(const CStringArray& lines, CStringArray& messages) {
  CString fileMaker, fileCatalog;
  std::unique_ptr<vxNetTecData> open;
  bool hasMaker = false, hasCatalog = false;
  auto elementFault = [&](const CString& number) {
    CString text;
    text.Format(Translate(L"TEC-Datei %s:\n - Fehler bei Element %s"), m_path.GetString(), number.GetString());
    messages.Add(text);
  };
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
    const CString& line = lines[i];
    if (line.IsEmpty() || line[0] != L'#') continue;
    // Only a blank ends the tag here; a tab stays part of it.
    const int blank = line.Find(L' ');
    const CString tag = blank <= 0 ? line : line.Left(blank);
    CString value = blank <= 0 ? CString() : line.Mid(blank + 1);
    // The designation keeps its trailing blanks.
    if (!SameTag(tag.str(), L"#BEZ")) value.TrimRight();
    if (!open) {
      if (IsWholeTag(tag, L"#HER")) {
        // Only the part before the first colon names the maker, and it is translated before it is
        // stored.
        const int colon = value.Find(L':');
        fileMaker = DataText(colon < 0 ? value : value.Left(colon));
      } else if (IsWholeTag(tag, L"#MMD")) {
        fileCatalog = HasPathCharacters(value) ? CString() : value;
      } else if (SameTag(tag.str(), L"#NUM")) {
        open = std::make_unique<vxNetTecData>();
        open->m_fileName = m_name.Left(259);
        open->m_number = value;
        // Both flags start anew for each record, since they tell whether it names a maker and a
        // catalogue of its own.
        hasMaker = hasCatalog = false;
      }
      continue;
    }
    if (SameTag(tag.str(), L"#NUM")) {
      CString text;
      text.Format(Translate(L"TEC-Datei %s:\nFehler in Zeile %ld"), m_path.GetString(), static_cast<long>(i + 1));
      messages.Add(text);
      // Records read so far stay in the file object, but the false result keeps the file out of
      // the store. The message counts lines from 1.
      return false;
    }
    vxNetTecData& r = *open;
    if (SameTag(tag.str(), L"#END")) {
      const bool patternsOk = NamePatternsValid(r.m_blocks);
      if (r.m_number.IsEmpty() || r.m_typeText.IsEmpty() || r.m_blocks.IsEmpty() || r.m_bezeichnung.IsEmpty() ||
          !patternsOk) {
        elementFault(r.m_number);
      } else {
        if (!r.m_hasMmt) {
          // Here the whole designation stands in, without the cut at the comma that readFile
          // makes.
          r.m_mmt = r.m_bezeichnung;
          r.m_rows.emplace_back(L"#MMT", r.m_bezeichnung);
        }
        // The file's maker and catalogue key only fill gaps; what the record itself states takes
        // precedence.
        if (!hasMaker && !fileMaker.IsEmpty()) r.m_rows.emplace_back(L"#HER", fileMaker);
        if (!hasCatalog && !fileCatalog.IsEmpty()) r.m_catalogKey = fileCatalog;
        m_records.push_back(std::move(open));
      }
      open.reset();
      continue;
    }
    takeEntryTag(r, tag, value);
    if (SameTag(tag.str(), L"#MMT") && value.IsEmpty()) {
      r.m_hasMmt = false;  // an empty one counts as none
      // Relies on takeEntryTag having appended this row last. Without the removal the #END step
      // would add a second #MMT row.
      r.m_rows.pop_back();
    } else if (SameTag(tag.str(), L"#HER")) {
      hasMaker = !value.IsEmpty();
    } else if (SameTag(tag.str(), L"#MMD")) {
      hasCatalog = !value.IsEmpty();
      // A key with path characters is not taken, yet it still keeps the file's key from standing
      // in.
      if (hasCatalog && !HasPathCharacters(value)) r.m_catalogKey = value;
    }
  }
  if (open) elementFault(open->m_number);
  return !m_records.empty();
}

// ---- wildcard lists

bool MatchesWildcardList(const CString& text, const CString& patterns) { return MatchNamePatterns(text, patterns); }

// ---- the store

vxNetTecManager::vxNetTecManager(const Setup& setup) : m_setup(setup) {}

vxNetTecManager::~vxNetTecManager() = default;

CString vxNetTecManager::StandardFileName(const CString& netCode) {
  static const struct {
    const wchar_t* code;
    const wchar_t* name;
  } kNames[] = {{L"HZ", L"Heizung"}, {L"TW", L"1988"}, {L"AW", L"12056"}, {L"GAS", L"Gas"}, {L"SPR", L"Sprinkler"}};
  for (const auto& n : kNames)
    if (netCode == n.code) return n.name;
  // Windows allows no question mark in a file name, so for an unknown net no file on disk carries
  // the standard name.
  return L"?";
}

// The two maps point into records owned by the files, so they have to go together with them.
void vxNetTecManager::clear() {
  m_files.clear();
  m_volFiles.clear();
  m_fileCursor = -1;
  m_byReference.clear();
  m_byFileNumber.clear();
  m_loaded = false;
}

vxNetTecFile* vxNetTecManager::getFile(int index) const {
  return index >= 0 && index < getFileCount() ? m_files[static_cast<size_t>(index)].get() : nullptr;
}

vxNetTecFile* vxNetTecManager::getVolumeFile(int index) const {
  return index >= 0 && index < getVolumeFileCount() ? m_volFiles[static_cast<size_t>(index)].get() : nullptr;
}

vxNetTecFile* vxNetTecManager::getFirstFile() {
  m_fileCursor = 0;
  return getFile(0);
}

vxNetTecFile* vxNetTecManager::getNextFile() {
  // Stops one past the last file. The loading jobs count on this: each of them may ask once more
  // after the end and still gets nullptr.
  if (m_fileCursor < getFileCount()) ++m_fileCursor;
  return getFile(m_fileCursor);
}

void vxNetTecManager::addFile(std::vector<std::unique_ptr<vxNetTecFile>>& files, const CString& name,
                              const CString& path) {
  if (name.IsEmpty() || path.IsEmpty() || !PathFileExists(path)) return;
  // The first file of a name wins, case ignored, so the order in which paths are added sets the
  // priority.
  for (const auto& f : files)
    if (f->getName().CompareNoCase(name) == 0) return;
  if (CTranslationModule* tm = GetModuleTranslationModule()) tm->ScanWordbookFiles(path);
  files.push_back(std::make_unique<vxNetTecFile>(name, path, m_setup.typeFromName, m_setup.typeFlag));
  // Set before any reading, because readFile chooses its rules by it.
  files.back()->setEntryRules(m_setup.entryRules);
}

namespace {

// What the parallel jobs share: the store and the faults found per file.
struct LoadJobs {
  vxNetTecManager* store;
  // Guards the store's file cursor; the reading itself runs without it.
  CCriticalSection* lock;
  // Sized before the jobs start and written by index, so each job touches only the slot of its own
  // file.
  std::vector<CStringArray>* faults;
  // Char rather than bool: a vector of bool packs its bits, and jobs writing neighbouring entries
  // would disturb each other.
  std::vector<char>* read;  // per file: whether it was read
};

}  // namespace

// Each job keeps taking files until none is left, so a large file delays just the job that reads
// it.
UINT vxNetTecManager::LoadTecFilesJob(LPVOID param) {
  auto* jobs = static_cast<LoadJobs*>(param);
  for (;;) {
    vxNetTecFile* file = nullptr;
    int index = -1;
    {
      // File and index are taken under one lock; otherwise another job could move the cursor in
      // between and the result would land in the wrong slot.
      CSingleLock lock(jobs->lock, TRUE);
      file = jobs->store->getNextFile();
      index = jobs->store->m_fileCursor;
    }
    if (!file) return 0;
    (*jobs->read)[static_cast<size_t>(index)] = file->readFile(&(*jobs->faults)[static_cast<size_t>(index)]) ? 1 : 0;
  }
}

// Files under entry rules are not sorted later, so the order here is the search order: the chosen
// catalogue, the other catalogues, then the data and image folders.
void vxNetTecManager::collectEntryRulePaths(CStringList& paths) const {
  if (CADWrapper* cad = CadInterface::Get()) {
    CatalogList catalogs;
    cad->getTecCatalogList(catalogs, m_setup.moduleNumber, false);
    const CString current = m_setup.catalogKey ? m_setup.catalogKey() : CString();
    POSITION chosen = nullptr;
    for (POSITION pos = catalogs.GetHeadPosition(); pos && !current.IsEmpty();) {
      // GetNext moves the position on, so the entry's own position is kept first.
      POSITION at = pos;
      if (catalogs.GetNext(pos).id.CompareNoCase(current) == 0) {
        chosen = at;
        break;
      }
    }
    if (chosen && !catalogs.GetAt(chosen).leafValue.IsEmpty())
      paths.AddTail(catalogs.GetAt(chosen).rootPath + catalogs.GetAt(chosen).leafValue);
    for (POSITION pos = catalogs.GetHeadPosition(); pos;) {
      POSITION at = pos;
      const CatalogListEntry& entry = catalogs.GetNext(pos);
      // The chosen catalogue is already at the head and is skipped here.
      if (at != chosen && !entry.leafValue.IsEmpty()) paths.AddTail(entry.rootPath + entry.leafValue);
    }
  }
  CollectFilesByExtension(paths, m_setup.dataFolder, L"tec");
  CollectFilesByExtension(paths, m_setup.imageFolder, L"tec");
}

// Standard error gets the text with a heading, the fault list the bare text.
void ReportRefusedTecValue(const CString& text) {
  const CString line = Translate(L"Technische Daten: ") + text;
  std::fprintf(stderr, "%s\n", line.ToUtf8().c_str());
  std::lock_guard<std::mutex> hold(LoadFaultMutex());
  LoadFaultList().Add(text);
}

// Copying and emptying happen under one lock, so each fault is handed out once and none added
// meanwhile is lost.
CStringArray vxNetTecManager::TakeLoadFaults() {
  std::lock_guard<std::mutex> hold(LoadFaultMutex());
  CStringArray taken;
  taken.Append(LoadFaultList());
  LoadFaultList().RemoveAll();
  return taken;
}

// If no file is found, the store stays unloaded, so the next lookup tries again and shows the
// message again.
bool vxNetTecManager::loadFiles() {
  clear();
  CStringList paths;
  if (m_setup.entryRules) {
    collectEntryRulePaths(paths);
  } else {
    CollectFilesByExtension(paths, m_setup.supportFolder, L"tec");
    CollectFilesByExtension(paths, m_setup.dataFolder, L"tec");
  }
  for (POSITION pos = paths.GetHeadPosition(); pos;) {
    const CString path = paths.GetNext(pos);
    // Under entry rules a file is known as "a.tec", otherwise as "a"; lookups by file name have to
    // use the same form.
    addFile(m_files, m_setup.entryRules ? afx::PathFileName(path) : FileTitle(path), path);
  }
  if (m_setup.entryRules && m_files.empty()) {
    ShowModuleMessageBox(Translate(L"Es konnten keine TEC-Dateien gefunden werden!"), MB_OK | MB_ICONINFORMATION);
    return false;
  }
  // Catalogue files come after the folder files, so one with a name already taken is not added.
  if (CADWrapper* cad = CadInterface::Get(); cad && !m_setup.netCode.IsEmpty() && !m_setup.entryRules) {
    CatalogList catalogs;
    cad->getCatalogList(catalogs, L"TEC_" + m_setup.netCode, false, L"TecFile_" + m_setup.netCode);
    for (POSITION pos = catalogs.GetHeadPosition(); pos;) {
      const CatalogListEntry& entry = catalogs.GetNext(pos);
      if (entry.leafValue.IsEmpty()) continue;
      addFile(m_files, entry.displayName, entry.rootPath + entry.leafValue);
    }
  }
  if (m_files.empty()) {
    CString text;
    text.Format(Translate(L"Keine Datensätze mit technischen Daten gefunden.\nSuchpfad: %s"),
                (m_setup.supportFolder + L"*.tec").GetString());
    ShowModuleMessageBox(text, MB_OK | MB_ICONINFORMATION);
    return false;
  }

  // Each job takes the next file under the lock and reads it outside; the
  // faults are shown here, after the join, on the calling thread.
  std::vector<CStringArray> faults(m_files.size());
  std::vector<char> read(m_files.size(), 0);
  LoadJobs jobs{this, &m_lock, &faults, &read};
  // The jobs advance the cursor before they read it, so -1 makes the first of them take file 0.
  m_fileCursor = -1;
  // More jobs than files would find nothing to do.
  const int jobCount = std::min(vxThreading::getProcessorNumber(), getFileCount());
  vxThreading::doParallelJobs(&vxNetTecManager::LoadTecFilesJob, &jobs, jobCount, 2, &m_lock);
  for (size_t i = 0; i < faults.size(); ++i) {
    if (faults[i].IsEmpty()) continue;
    CString text;
    // Messages of a file read by the entry rules already name the file; the others need the path
    // in front.
    if (m_setup.entryRules && read[i])
      for (INT_PTR k = 0; k < faults[i].GetSize(); ++k) text += (k == 0 ? L"" : L"\n") + faults[i][k];
    else
      text = FaultMessage(m_files[i]->getPath(), faults[i]);
    ShowModuleMessageBox(text, MB_OK | MB_ICONINFORMATION);
    // Named where a batch run is read as well: standard error and, through the capture, errlog.txt.
    // The file by its place in the installation (a batch run reads a copy of it).
    CString line = text, root = vxInstall::GetInstallRoot();
    // Both texts get the same slashes first, since the root is removed by plain comparison.
    root.Replace(L'/', L'\\');
    line.Replace(L'/', L'\\');
    if (!root.IsEmpty()) line.Replace(root, L"");
    line.Replace(L"\n", L"; ");
    std::fprintf(stderr, "%s\n", line.ToUtf8().c_str());
    std::lock_guard<std::mutex> hold(LoadFaultMutex());
    LoadFaultList().Add(line);
  }
  if (m_setup.entryRules) {
    // A file without a valid entry is not listed.
    std::vector<std::unique_ptr<vxNetTecFile>> kept;
    // The flags go by position, so this has to run while the files are still in loading order.
    for (size_t i = 0; i < m_files.size(); ++i)
      if (read[i]) kept.push_back(std::move(m_files[i]));
    m_files = std::move(kept);
    // Set even if no file is left, so that lookups do not load again each time.
    m_loaded = true;
    return !m_files.empty();
  }

  // Comes after the reading because the order depends on the catalogue keys found in the files.
  sortFiles(m_setup.catalogKey ? m_setup.catalogKey() : CString());
  m_loaded = true;

  CStringList volPaths;
  CollectFilesByExtension(volPaths, m_setup.supportFolder, L"vol");
  for (POSITION pos = volPaths.GetHeadPosition(); pos;) {
    const CString path = volPaths.GetNext(pos);
    auto file = std::make_unique<vxNetTecFile>(FileTitle(path), path, m_setup.typeFromName, m_setup.typeFlag);
    // Read one after the other on this thread and without a fault list, so each file shows its own
    // messages. Unreadable ones are left out.
    if (file->readFile()) m_volFiles.push_back(std::move(file));
  }
  return true;
}

// Search order afterwards: the file of the wanted catalogue, the standard file, files with the key
// USER or none, then the rest. Within the groups the earlier order stays. The result only tells
// whether a key was given.
bool vxNetTecManager::sortFiles(const CString& catalogKey) {
  if (catalogKey.IsEmpty() && m_setup.keepOrderWithoutCatalog) return false;
  const CString standard = StandardFileName(m_setup.netCode);
  std::vector<std::unique_ptr<vxNetTecFile>> first, second;
  for (auto& f : m_files) {
    const bool own = f->getName().CompareNoCase(standard) == 0 || f->getCatalogKey().CompareNoCase(L"USER") == 0 ||
                     f->getCatalogKey().IsEmpty();
    (own ? first : second).push_back(std::move(f));
  }
  auto isStandard = [&](const std::unique_ptr<vxNetTecFile>& f) { return f->getName().CompareNoCase(standard) == 0; };
  // Moves one file to the front and keeps the order of the others: A, B, S becomes S, A, B.
  if (auto it = std::find_if(first.begin(), first.end(), isStandard); it != first.end())
    std::rotate(first.begin(), it, it + 1);
  m_files = std::move(first);
  for (auto& f : second) m_files.push_back(std::move(f));
  if (!catalogKey.IsEmpty()) {
    auto byKey = [&](const std::unique_ptr<vxNetTecFile>& f) {
      return f->getCatalogKey().CompareNoCase(catalogKey) == 0;
    };
    if (auto it = std::find_if(m_files.begin(), m_files.end(), byKey); it != m_files.end())
      std::rotate(m_files.begin(), it, it + 1);
  }
  // Remembered answers depend on which file came first, so they no longer hold.
  m_byReference.clear();
  m_byFileNumber.clear();
  return !catalogKey.IsEmpty();
}

// Accepts a component name, "#file.tec:number" or "#number", all without regard to case. The first
// use loads the files.
vxNetTecData* vxNetTecManager::findTecData(const CString& reference) {
  if (reference.IsEmpty()) return nullptr;
  const CString key = Upper(reference);
  if (!m_loaded && !loadFiles()) return nullptr;
  // A stored nullptr is an answer too and spares another search.
  if (auto it = m_byReference.find(key); it != m_byReference.end()) return it->second;
  if (m_setup.entryRules) return findByEntryRules(key);

  auto remember = [&](vxNetTecData* record) {
    m_byReference[key] = record;
    return record;
  };
  if (key[0] != L'#') {
    // Default patterns of all files are tried before any block pattern, so a default in the last
    // file beats a block match in the first.
    for (const auto& f : m_files)
      for (int i = 0; i < f->getTecDataCount(); ++i)
        if (MatchesWildcardList(key, f->getTecData(i)->getDefaultPatterns())) return remember(f->getTecData(i));
    for (const auto& f : m_files)
      for (int i = 0; i < f->getTecDataCount(); ++i)
        if (MatchesWildcardList(key, f->getTecData(i)->getBlockPatterns())) return remember(f->getTecData(i));
    return remember(nullptr);
  }

  CString numberKey = key;
  if (const int colon = key.Find(L':'); colon >= 0) {
    for (const auto& f : m_files) {
      const CString fileRef = Upper(L"#" + f->getName() + L".tec");
      // The prefix test passes over other files without building a reference for each of their
      // records.
      if (key.Left(fileRef.GetLength()) != fileRef) continue;
      for (int i = 0; i < f->getTecDataCount(); ++i)
        if (Upper(fileRef + L":" + f->getTecData(i)->getNumber()) == key) return remember(f->getTecData(i));
    }
    // "#Heizung.tec:12" not found in its file is searched as "#12" in all files.
    numberKey = L"#" + key.Mid(colon + 1);
  }
  for (const auto& f : m_files)
    for (int i = 0; i < f->getTecDataCount(); ++i)
      if (Upper(L"#" + f->getTecData(i)->getNumber()) == numberKey) return remember(f->getTecData(i));
  // A missed '#' reference is not remembered, so the next call searches again.
  return nullptr;
}

vxNetTecData* vxNetTecManager::findByEntryRules(const CString& key) {
  // Returns the first record that passes, in file order.
  auto each = [this](auto&& test) -> vxNetTecData* {
    for (const auto& f : m_files)
      for (int i = 0; i < f->getTecDataCount(); ++i)
        if (test(*f, *f->getTecData(i))) return f->getTecData(i);
    return nullptr;
  };
  vxNetTecData* found = nullptr;
  if (key[0] != L'#') {
    // The default text is compared whole here; wildcards count only in the block patterns below.
    found = each(
        [&](const vxNetTecFile&, const vxNetTecData& r) { return r.getDefaultPatterns().CompareNoCase(key) == 0; });
    if (!found)
      found = each(
          [&](const vxNetTecFile&, const vxNetTecData& r) { return MatchesWildcardList(key, r.getBlockPatterns()); });
    m_byReference[key] = found;  // a miss is kept as well
    return found;
  }
  found = each([&](const vxNetTecFile& f, const vxNetTecData& r) {
    return key == Upper(L"#" + afx::PathFileName(f.getPath()) + L":" + r.getNumber());
  });
  if (!found)
    found = each([&](const vxNetTecFile&, const vxNetTecData& r) {
      // If the named file does not have the record, the first one whose number ends the reference
      // is taken: "#X.TEC:12" ends in ":12".
      const CString tail = Upper(L":" + r.getNumber());
      return key.GetLength() >= tail.GetLength() && key.Right(tail.GetLength()) == tail;
    });
  if (found) m_byReference[key] = found;
  return found;
}

// The file name ignores case, the number does not. Misses are remembered as well.
vxNetTecData* vxNetTecManager::findTecDataInFile(const CString& fileName, const CString& number) {
  if (fileName.IsEmpty() || number.IsEmpty()) return nullptr;
  if (!m_loaded && !loadFiles()) return nullptr;
  const CString key = fileName + number;
  if (auto it = m_byFileNumber.find(key); it != m_byFileNumber.end()) return it->second;
  vxNetTecFile* file = findTecFile(fileName);
  vxNetTecData* record = file ? file->findNumber(number) : nullptr;
  m_byFileNumber[key] = record;
  return record;
}

// Searches the volume files alone and does not load them, so it finds nothing before loadFiles has
// run. If the number is missing, a further file of the same name is tried.
vxNetTecData* vxNetTecManager::searchTecDataInFile(const CString& fileName, const CString& number) const {
  if (fileName.IsEmpty() || number.IsEmpty()) return nullptr;
  for (const auto& f : m_volFiles)
    if (f->getName().CompareNoCase(fileName) == 0)
      if (vxNetTecData* record = f->findNumber(number)) return record;
  return nullptr;
}

vxNetTecFile* vxNetTecManager::findTecFile(const CString& name) const {
  if (name.IsEmpty()) return nullptr;
  for (const auto& f : m_files)
    if (f->getName().CompareNoCase(name) == 0) return f.get();
  return nullptr;
}

namespace {
std::unique_ptr<vxNetTecManager>& TecManagerSlot() {
  // Created on the first call, so the slot does not depend on the order in which static objects
  // are set up.
  static std::unique_ptr<vxNetTecManager> manager;
  return manager;
}
}  // namespace

// Borrowed pointer, null until SetTecManager has been called with a manager.
vxNetTecManager* GetTecManager() { return TecManagerSlot().get(); }

// The previous manager is destroyed with its files, so pointers to its records must not be kept
// across this call.
void SetTecManager(std::unique_ptr<vxNetTecManager> manager) { TecManagerSlot() = std::move(manager); }

// ---- component technical data

vxBauteilTecData& vxBauteilTecData::operator=(const vxBauteilTecData& other) {
  if (this == &other) return *this;
  m_kind = other.m_kind;
  // The bounds here and below must follow the sizes of the two arrays.
  for (int i = 0; i < 6; ++i) m_texts[i] = other.m_texts[i];
  m_flag = other.m_flag;
  for (int i = 0; i < 9; ++i) m_moreTexts[i] = other.m_moreTexts[i];
  m_extensions = other.m_extensions;
  return *this;
}
