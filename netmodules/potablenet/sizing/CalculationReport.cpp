// Reports of the calculation into the current network's report list.
#include "sizing/CalculationReport.h"

#include <corebase/Units.h>
#include <netframework/NetModule.h>
#include <netframework/vxReportUtil.h>

#include <bit>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "ModuleText.h"
#include "netmodel/vxNetBauteil.h"

namespace {

// The titles are few fixed texts, each translated once while the module and the translations stay;
// a title is found by its address and taken when its text is still the one translated.
CString TranslatedTitle(const wchar_t* title) {
  if (!title) return Translate(title);
  struct Entry {
    std::wstring source;
    CString text;
  };
  thread_local struct {
    ModuleTranslationsSeen seen;
    std::unordered_map<const wchar_t*, Entry> entries;
  } memo;
  if (memo.seen.changed()) memo.entries.clear();
  if (const auto it = memo.entries.find(title); it != memo.entries.end() && it->second.source == title)
    return it->second.text;
  constexpr size_t kMostEntries = 256;
  if (memo.entries.size() >= kMostEntries) memo.entries.clear();
  Entry& entry = memo.entries[title];
  entry.source = title;
  entry.text = Translate(title);
  return entry.text;
}

}  // namespace

void AddCalculationReport(ReportKind kind, ReportLevel level, const wchar_t* title, const CString& text,
                          const ReportLocation& at, bool merge) {
  ReportTo(kind, level, TranslatedTitle(title), text, at, merge);
}

const CString& LastValueText::of(double value, const vxUnitSetting* unit) {
  if (!m_written || std::bit_cast<uint64_t>(value) != std::bit_cast<uint64_t>(m_value)) {
    m_text = vxUnits::base2TargetString(value, unit);
    m_value = value;
    m_written = true;
  }
  return m_text;
}
