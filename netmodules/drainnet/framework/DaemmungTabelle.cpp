// The drainage insulation table: the drawing variables and the table files.
#include "drainnet/DaemmungTabelle.h"

#include <afx/path.h>
#include <afx/ui/driver.h>
#include <corebase/CheckedNumber.h>
#include <corebase/DataTree.h>
#include <corebase/StringFormat.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/OldDaemmung.h>
#include <afx/ui/winuser.h>

#include <cwchar>
#include <cwctype>
#include <fstream>
#include <memory>
#include <string>
#include <netframework/FormattedText.h>

namespace {

constexpr long long kMaxTableFileBytes = 4LL * 1024 * 1024;

CADWrapper* IsoCad() { return CadInterface::Get(); }

// An entry without a key, or with "*", is neither written to the drawing or a file nor taken from
// a file.
bool IsStoredKey(const CString& key) { return !key.IsEmpty() && key != L"*"; }

// Compares keys exactly, including case, unlike the usage marking in the dialog.
bool HasKey(const DaemmungTabelle& table, const CString& key) {
  for (POSITION p = table.GetHeadPosition(); p;)
    if (table.GetNext(p)->key() == key) return true;
  return false;
}

// Code page 1252 to text (0x80 to 0x9F by the code page's table).
CString FromCp1252(const std::string& bytes) {
  static const wchar_t kHigh[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                    0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
  std::wstring text;
  // The loop variable must be unsigned: as a signed char, bytes from 0x80 would be negative and
  // miss the table. Bytes outside the table keep their value, so 0xE4 becomes U+00E4.
  for (const unsigned char c : bytes) text += c >= 0x80 && c < 0xA0 ? kHigh[c - 0x80] : static_cast<wchar_t>(c);
  // The conversion stops at a zero character; ReadDaemmungTextFile therefore refuses bytes that
  // contain one before calling this.
  return CString(text.c_str());
}

bool ReadSmallFile(const CString& path, std::string& bytes, CString* why) {
  std::ifstream in(AfxNativePath(path), std::ios::binary);
  if (!in) {
    if (why) *why = L"Datei konnte nicht ge\u00f6ffnet werden";
    return false;
  }
  in.seekg(0, std::ios::end);
  const long long size = in.tellg();
  // A size that cannot be determined comes back as -1 and is refused with the same message as a
  // file over 4 MiB. The test comes before the allocation, so a huge file takes no memory.
  if (size < 0 || size > kMaxTableFileBytes) {
    if (why) *why = L"Datei ist zu gro\u00df";
    return false;
  }
  in.seekg(0);
  bytes.assign(static_cast<size_t>(size), '\0');
  in.read(bytes.data(), size);
  return true;
}

// The entry the read one would overwrite: the same key (entries are told apart by key).
DaemmungTabellenEintrag* FindByKey(DaemmungTabelle& table, const CString& key) {
  for (POSITION p = table.GetHeadPosition(); p;)
    if (DaemmungTabellenEintrag* e = table.GetNext(p); e->key() == key) return e;
  return nullptr;
}

// Moves the entries read into the table: a new key is appended, an existing one overwritten only
// when the user says so.
void MergeEntries(DaemmungTabelle& table, DaemmungTabelle& read) {
  while (!read.IsEmpty()) {
    // The unique pointer takes over the entry from the list. Appending releases it to the table;
    // after an overwrite or a refusal it is freed at the end of the pass. The list of read entries
    // is therefore empty afterwards and needs no freeing.
    std::unique_ptr<DaemmungTabellenEintrag> entry(read.RemoveHead());
    // The search includes entries appended in earlier passes, so a key that occurs twice in one
    // file also leads to the question.
    DaemmungTabellenEintrag* existing = FindByKey(table, entry->key());
    if (!existing) {
      table.AddTail(entry.release());
      continue;
    }
    const CString question =
        FormatText(ModuleTranslate(L"Der Eintrag \"%s\" ist schon vorhanden !\n\u00dcberschreiben ?"),
                   entry->application().GetString());
    if (ShowModuleMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES) {
      // The usage mark describes the pipes in the drawing and not the file, so it outlives the
      // overwrite.
      const int used = existing->m_extra;
      *existing = *entry;
      existing->m_extra = used;
    }
  }
}

// One entry of a table file or an older line: the older form converted, the newer parsed; null
// when it gives no stored entry.
std::unique_ptr<DaemmungTabellenEintrag> ReadEntry(const CString& raw, bool older) {
  CString text = raw;
  text.Remove(static_cast<wchar_t>(0x2248));
  auto entry = std::make_unique<DaemmungTabellenEintrag>();
  const bool read = older ? ConvertOldDaemmungEintrag(*entry, text, L':') : entry->fromEntryText(text);
  if (!read || !IsStoredKey(entry->key())) return nullptr;
  return entry;
}

}  // namespace

// Writes nine values in a fixed order that fromEntryText reads back by number: six texts, the
// ignore flag, the thickness and the conductivity. A change of order must be made in both, and
// existing drawings and files would no longer fit.
CString DaemmungTabellenEintrag::toEntryText() const {
  CLeaf leaf;
  const CString* texts[6] = {&m_text1, &m_text2, &m_hersteller, &m_gruppe, &m_produkt, &m_reihe};
  for (int i = 0; i < 6; ++i) leaf.SetValue(i + 1, *texts[i]);
  leaf.SetValue(7, FormatText(L"%d", m_ignoreSeries));
  leaf.SetValue(8, FormatText(L"%d", m_thickness));
  leaf.SetValue(9, FormatText(L"%g", m_lambda));
  return leaf.GetRawData();
}

bool DaemmungTabellenEintrag::fromEntryText(const CString& text) {
  // reset clears the whole entry, but the usage mark is not part of the text and is carried
  // across.
  const int extra = m_extra;
  reset();
  m_extra = extra;
  CLeaf leaf(L"", text.GetString());
  // On a false result the entry has already been reset, so the caller must not go on using its
  // former content.
  if (text.IsEmpty() || leaf.GetValueCount() < 1) return false;
  CString* texts[6] = {&m_text1, &m_text2, &m_hersteller, &m_gruppe, &m_produkt, &m_reihe};
  for (int i = 0; i < 6; ++i) leaf.GetValue(i + 1, *texts[i]);
  CString v;
  // A missing or empty value leaves the default from reset; any number other than zero is stored
  // as 1.
  if (leaf.GetValue(7, v) && !v.IsEmpty()) m_ignoreSeries = std::wcstol(v.GetString(), nullptr, 10) != 0 ? 1 : 0;
  if (leaf.GetValue(8, v) && !v.IsEmpty()) m_thickness = static_cast<int>(std::wcstol(v.GetString(), nullptr, 10));
  if (leaf.GetValue(9, v) && !v.IsEmpty()) {
    // Accepts a decimal comma as well: "0,04" is parsed as 0.04.
    v.Replace(L',', L'.');
    double lambda = 0.0;
    std::wstring why;
    if (vxNumber::Parse(std::wstring_view(v.GetString(), static_cast<size_t>(v.GetLength())), lambda,
                        vxNumber::Rule::NonNegative(), &why)) {
      m_lambda = lambda;
    } else {
      // Named in the log; the entry keeps the conductivity it was reset to.
      LogModuleLine(
          L"Rodevuze Abwasser: ",
          L"Dämmung " + CString(vxNumber::Refusal(m_produkt.GetString(), L"lambda", v.GetString(), why).c_str()));
    }
  }
  return true;
}

CString& DaemmungRuleSetKey() {
  // One shared value that callers may change through the reference. Every variable name follows it
  // at once, so a table loaded under one key and stored under another lands in other variables.
  static CString key = L"EN12056";
  return key;
}

CString DaemmungVariableName(int n, bool older) {
  // For EN12056 and number 0 the names are Daemmungen2018_EN12056_0 and, in the older form,
  // Daemmungen_EN12056_0.
  return FormatText(older ? L"Daemmungen_%s_%d" : L"Daemmungen2018_%s_%d", DaemmungRuleSetKey().GetString(), n);
}

CString DaemmungNumberVariableName() { return DaemmungRuleSetKey() + L"_KuerzelNr"; }

// Adds to the table without emptying it, and an entry whose key is already there is dropped.
// Because the older variables are read first, they win over newer ones with the same key. The
// result is 1 in every case, even without a CAD connection.
int LoadDaemmungTabelle(DaemmungTabelle& table) {
  CADWrapper* cad = IsoCad();
  if (!cad) return 1;
  // The older '^' form first, for the products of the neutral catalogue.
  for (int n = 0; FindOldDaemmungManufacturer(); ++n) {
    CString text;
    // Variables are numbered without gaps, so the first missing or empty one ends the list.
    if (!cad->getStringVariable(CADWrapper::MODULE_ABWASSER, DaemmungVariableName(n, true), text, 2) || text.IsEmpty())
      break;
    auto entry = std::make_unique<DaemmungTabellenEintrag>();
    if (ConvertOldDaemmungEintrag(*entry, text, L'^') && !HasKey(table, entry->key())) table.AddTail(entry.release());
  }
  for (int n = 0;; ++n) {
    CString text;
    if (!cad->getStringVariable(CADWrapper::MODULE_ABWASSER, DaemmungVariableName(n), text, 2) || text.IsEmpty()) break;
    auto entry = std::make_unique<DaemmungTabellenEintrag>();
    if (entry->fromEntryText(text) && !HasKey(table, entry->key())) table.AddTail(entry.release());
  }
  return 1;
}

void ClearDaemmungVariables() {
  CADWrapper* cad = IsoCad();
  if (!cad) return;
  for (const bool older : {true, false})
    for (int n = 0;; ++n) {
      CString text;
      const CString name = DaemmungVariableName(n, older);
      // Unlike loading, this stops only at a missing variable and passes over empty ones.
      if (!cad->getStringVariable(CADWrapper::MODULE_ABWASSER, name, text, 2)) break;
      cad->setStringVariable(CADWrapper::MODULE_ABWASSER, name, CString(), 2);
    }
}

void StoreDaemmungTabelle(const DaemmungTabelle& table) {
  // Clearing comes first because the new table may be shorter: after five entries shrink to three,
  // numbers 3 and 4 stay empty and loading stops at 3. It also empties the older form, so from now
  // on only the newer one is read.
  ClearDaemmungVariables();
  CADWrapper* cad = IsoCad();
  if (!cad) return;
  int n = 0;
  for (POSITION p = table.GetHeadPosition(); p;) {
    const DaemmungTabellenEintrag* e = table.GetNext(p);
    if (!IsStoredKey(e->key())) continue;
    // The number advances only for stored entries, which avoids the gap that would end loading
    // early.
    cad->storeStringVariable(CADWrapper::MODULE_ABWASSER, DaemmungVariableName(n++), e->toEntryText(), 0);
  }
}

void FreeDaemmungTabelle(DaemmungTabelle& table) {
  while (!table.IsEmpty()) delete table.RemoveHead();
}

// Takes the larger of the drawing's counter and the highest numeric key, adds one and writes the
// counter back. With counter 5 and keys 3, 12 and A1 the result is 13. Each call uses up a number,
// so it must not be called just to look.
CString NextDaemmungKey(const DaemmungTabelle& table) {
  int last = 0;
  CADWrapper* cad = IsoCad();
  if (cad) cad->getIntVariable(CADWrapper::MODULE_ABWASSER, DaemmungNumberVariableName(), last, 0);
  for (POSITION p = table.GetHeadPosition(); p;) {
    const CString& key = table.GetNext(p)->key();
    wchar_t* end = nullptr;
    const long number = std::wcstol(key.GetString(), &end, 10);
    // Only keys that are numbers to their last character count, and numbers from 10000000 upwards
    // are ignored.
    if (!key.IsEmpty() && end && *end == 0 && number > last && number < 10000000) last = static_cast<int>(number);
  }
  // The lowest number given is 2, also for an empty table with the counter at 0.
  last = last + 1 < 2 ? 2 : last + 1;
  if (cad) cad->storeIntVariable(CADWrapper::MODULE_ABWASSER, DaemmungNumberVariableName(), last, 0);
  return FormatText(L"%d", last);
}

bool IsDaemmungKeyValid(const CString& key) { return key.GetLength() <= kDaemmungKeyLength; }

int WriteDaemmungFile(const DaemmungTabelle& table, const CString& path) {
  CNode root(L"ISO");
  // The version tells ReadDaemmungFile which entry form follows; 2 is the form that toEntryText
  // writes.
  root.AddLeaf(L"VERSION", L"2");
  root.AddLeaf(L"COMMENT", FormatText(L"Vexaro Daemmungseinstellungen %s", DaemmungRuleSetKey().GetString()));
  CNode* items = root.AddChild(L"ISOSTRUCT");
  for (POSITION p = table.GetHeadPosition(); p;) {
    const DaemmungTabellenEintrag* e = table.GetNext(p);
    if (IsStoredKey(e->key())) items->AddLeaf(L"ISOITEM", e->toEntryText());
  }
  return root.WriteToFile(path.GetString()) ? 1 : 0;
}

int ReadDaemmungFile(DaemmungTabelle& table, const CString& path, CString* why) {
  if (why) why->Empty();
  std::string bytes;
  // Called for its checks alone: a file that does not open or is too large is refused here with a
  // reason, before the tree reader opens the path again.
  if (!ReadSmallFile(path, bytes, why)) return 0;
  std::unique_ptr<CNode> root(TreeItems::ReadFromFile(path.GetString(), 1));
  // Another root name fails without a reason text, and that is how ReadDaemmungTextFile knows it
  // may try the older text form.
  if (!root || root->GetName().CompareNoCase(L"ISO") != 0) return 0;
  const CNode* items = root->FindChild(L"ISOSTRUCT");
  if (!items) return 0;
  CString version = root->GetStrLeafValue(nullptr, L"VERSION");
  // A file without a version counts as version 1, whose entries are in the older form separated by
  // colons.
  if (version.IsEmpty()) version = L"1";
  if (version != L"1" && version != L"2") {
    if (why) *why = FormatText(ModuleTranslate(L"Unbekannte Version %s"), version.GetString());
    return 0;
  }
  DaemmungTabelle read;
  for (POSITION p = items->GetFirstLeafPos(); p;) {
    const CLeaf* leaf = items->GetNextLeaf(p);
    if (!leaf || leaf->GetName() != L"ISOITEM") continue;
    if (auto entry = ReadEntry(leaf->GetRawData(), version == L"1")) read.AddTail(entry.release());
  }
  // The entries go into the table only after the whole file was read, so the refusals above leave
  // the table unchanged.
  MergeEntries(table, read);
  return table.IsEmpty() ? 0 : 1;
}

// Tries the tree form first and then the older text form: a heading line, a line "DAE:", one entry
// per line and a line that starts with "ENDE_DAE". A recognised heading gives 1, even if no entry
// follows.
int ReadDaemmungTextFile(DaemmungTabelle& table, const CString& path, CString* why) {
  if (ReadDaemmungFile(table, path, why)) return 1;
  // A reason text means that the file was unreadable or of an unknown version, so the text form is
  // not tried.
  if (why && !why->IsEmpty()) return 0;
  std::string bytes;
  if (!ReadSmallFile(path, bytes, why)) return 0;
  // UTF-16 files are no older text files.
  if (bytes.size() >= 2 && ((bytes[0] == '\xff' && bytes[1] == '\xfe') || (bytes[0] == '\xfe' && bytes[1] == '\xff')))
    return 0;
  if (bytes.find('\0') != std::string::npos) return 0;
  const CString text = FromCp1252(bytes);
  DaemmungTabelle read;
  bool first = true, inside = false, done = false;
  // The end of the text counts as a line end, so a last line without a line break is still read.
  // For "a", CR, LF, "b" the starts are 0 and 3, and 5 ends the loop.
  for (int start = 0; start <= text.GetLength() && !done;) {
    int end = text.Find(L'\n', start);
    if (end < 0) end = text.GetLength();
    CString line = text.Mid(start, end - start);
    line.TrimRight(L"\r");
    start = end + 1;
    if (first) {
      first = false;
      // Only the first 29 characters, the length of the heading, are compared, so a rule set name
      // may follow.
      if (line.Left(29).CompareNoCase(L"Vexaro Daemmungseinstellungen") != 0) return 0;
      continue;
    }
    if (!inside) {
      inside = line == L"DAE:";
      continue;
    }
    if (line.Left(8) == L"ENDE_DAE") {
      done = true;
      continue;
    }
    if (auto entry = ReadEntry(line, true)) read.AddTail(entry.release());
  }
  // Without its end marker the entries run to the end of the text; without "DAE:" there are none.
  MergeEntries(table, read);
  return 1;
}

int SelectDaemmungInCatalogue(CWnd* parent, DaemmungTabellenEintrag& entry) {
  IsoManager2K* root = GetIsoManager();
  if (!root) return IDCANCEL;
  // The catalogue dialog works on a separate selection, so cancelling leaves the entry as it was.
  IsoSelection choice(entry);
  const int result = root->editInDialog(parent, &choice, nullptr, nullptr, nullptr);
  if (result == IDOK) {
    entry.m_hersteller = choice.m_hersteller;
    entry.m_gruppe = choice.m_gruppe;
    entry.m_produkt = choice.m_produkt;
    entry.m_reihe = choice.m_reihe;
    // A confirmed choice makes the entry follow the series again. Its own thickness and
    // conductivity stay stored and show up once the user ignores the series.
    entry.m_ignoreSeries = 0;
  }
  return result;
}
