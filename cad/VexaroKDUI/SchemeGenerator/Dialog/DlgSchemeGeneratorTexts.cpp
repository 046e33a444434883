// The editor's slides (one cache per trade), display names, tool tips, the
// texts of pipe sections and radiators, and the menus of the editor.
#include <afx/ui/pictures.h>

#include <map>
#include <memory>

#include "DlgSchemeGenerator.h"
#include "DlgSgOptions.h"
#include "KdUiLibrary.h"
#include "VexaroKDUI/SgDrawing.h"
#include "VexaroKDUI/SgSymbolTypes.h"
#include "VexaroPlanungUI/symbols/SymbolFile.h"
#include "VexaroPlanungUI/symbols/SymbolFileManager.h"
#include "corebase/DataTree.h"
#include "corebase/FilePath.h"
#include "corebase/Logger.h"
#include "corebase/Translation.h"

using namespace SG;

namespace {

// Slide paths by block name, one map per trade folder; only paths of files
// that exist are kept.
std::map<CString, std::map<CString, CString>>& SlideCaches() {
  static std::map<CString, std::map<CString, CString>> caches;
  return caches;
}

const wchar_t* TradeFolder(ENetType net) {
  switch (net) {
    case NetSanitary:
    case NetSewerage: return L"Sanitaer";
    case NetHeating: return L"Heizung";
    case NetGas: return L"Gas";
    default: return L"";
  }
}

CString FixedText(const wchar_t* text) { return text ? CString(text) : CString(); }

}  // namespace

void CDlgSchemeGenerator::ResetSlideCaches() { SlideCaches().clear(); }

void CDlgSchemeGenerator::SetSlideDir() {
  m_strSlideDir = kdui::ImageFolder() + L"Symbol Toolbars\\" + TradeFolder(m_pScheme->GetNetType()) + L"\\Slides\\";
}

void CDlgSchemeGenerator::ShowSlideProblem(const CString& path) {
  if (!m_reportedSlides.insert(path).second) return;
  CString text;
  text.Format(kdui::Tr(L"Die Vorschau \"%s\" ist kein lesbares Bitmap und wird nicht angezeigt.").GetString(),
              path.GetString());
  MessageBox(text, nullptr, MB_OK | MB_ICONEXCLAMATION);
}

CString CDlgSchemeGenerator::GetSlideFile(const wchar_t* blockName) {
  const CString block = blockName ? blockName : L"";
  auto& cache = SlideCaches()[m_strSlideDir];
  if (auto it = cache.find(block); it != cache.end()) return it->second;
  // A block name or slide name of a symbol file names a file in the slide
  // folder, never a path.
  if (!kdui::IsBareFileName(block)) return CString();
  CString name = block;
  if (const CNode* node = CSymbolFileManager::GetInstance()->LookupSymbol(block))
    if (const CLeaf* leaf = node->FindLeaf(L"SlideName")) {
      const CString slideName = leaf->GetOnlyValue();
      if (!kdui::IsBareFileName(slideName)) {
        CLogger::LogFormat(L"Schemagenerator: Dia \"%s\" von %s wird nicht gelesen.", slideName.GetString(),
                           block.GetString());
        return CString();
      }
      name = slideName;
    }
  // A name with its extension names the file; else the slide, then a bitmap.
  const bool named = !CFilePath(name).GetFileExt().IsEmpty();
  for (const wchar_t* ext : {L".sld", L".bmp"}) {
    const CString path = m_strSlideDir + name + (named ? L"" : ext);
    if (named && ext[1] == L'b') break;
    if (!kdui::FileExists(path)) continue;
    if (CFilePath(path).GetFileExt().CompareNoCase(L"bmp") == 0) {
      CBitmap probe;
      if (!AfxLoadBitmapFile(probe, path)) {
        ShowSlideProblem(path);
        return CString();
      }
    }
    cache[block] = path;
    return path;
  }
  return CString();
}

CString CDlgSchemeGenerator::GetSymbolDisplayName(const wchar_t* blockName) const {
  if (const CNode* node = CSymbolFileManager::GetInstance()->LookupSymbol(blockName))
    return CTranslationManager::GetInstance().GetDataText(Symbols::GetSymbolValue(node, L"DisplayName"),
                                                          kdui::TranslationModule());
  return blockName ? CString(blockName) : CString();
}

CString CDlgSchemeGenerator::GetStrangTooltip(int strang) const {
  if (!m_pScheme->IsValidStrang(strang)) return CString();
  const tStrangData& d = m_pScheme->GetStrangData(strang);
  CString tip = d.Name;
  if (d.ValveType > 0 && d.ValveType <= 3) tip += L", " + SgValveTypeText(d.ValveType);
  if (m_pScheme->GetNetType() == NetHeating) {
    CString temps;
    temps.Format(L", %.0f°/%.0f°", d.VLTemp, d.RLTemp);
    tip += temps;
  }
  if (d.SingleMixed) tip += L", " + kdui::Tr(L"Separater Abgang am Hauptverteiler");
  if (d.ControlValveType > 0 && d.ControlValveType <= 2) tip += L", " + SgControlValveText(d.ControlValveType);
  if (d.Filter) tip += L", " + kdui::Tr(L"Schmutzfänger");
  return tip;
}

CString CDlgSchemeGenerator::FormatSection(const tSection& section) {
  CString text;
  if (section.Length > 0) {
    text.Format(L"%.2f", section.Length);
    text.Replace(L".00", L",0");
    text.Replace(L".", L",");
    if (section.AddBend90Count) {
      CString bends;
      bends.Format(L"/%i", section.AddBend90Count);
      text += bends;
    }
  } else if (section.AddBend90Count) {
    text.Format(L"../%i", section.AddBend90Count);
  }
  return text;
}

CString CDlgSchemeGenerator::GetRadiatorText(const tSymbol& symbol) {
  const tRadiatorData* d = symbol.GetData<tRadiatorData>();
  CString text;
  text.Format(L"%s\n%d", d ? FixedText(d->Text1).GetString() : L"", d ? d->Int4 : 0);
  return text;
}

CString CDlgSchemeGenerator::GetRadiatorTooltip(const tSymbol& symbol) {
  tRadiatorData empty;
  const tRadiatorData& d = symbol.GetData<tRadiatorData>() ? *symbol.GetData<tRadiatorData>() : empty;
  CStringArray parts;
  if (d.Text1[0]) {
    CString s;
    s.Format(L"%s %s", kdui::Tr(L"Raum-Nr.").GetString(), FixedText(d.Text1).GetString());
    parts.Add(s);
  }
  if (d.Text2[0]) parts.Add(FixedText(d.Text2));
  if (d.Text5[0] || d.Text7[0] || d.Text6[0]) {
    CString s;
    s.Format(L"%s %s %s", FixedText(d.Text5).GetString(), FixedText(d.Text7).GetString(),
             FixedText(d.Text6).GetString());
    s.TrimRight();
    parts.Add(s);
  }
  CString dims;
  dims.Format(L"%i/%i/%i, %d%s", d.Int8, d.Int9, d.Int10, d.Int4, kdui::Tr(L"@Watt@W").GetString());
  parts.Add(dims);
  CString tip;
  for (int i = 0; i < parts.GetSize(); ++i) tip += (i ? L", " : L"") + parts[i];
  return tip;
}

void CDlgSchemeGenerator::SetButtonTooltip(CSgSymbolButton* button, const CString& text) {
  if (!button || !button->GetSafeHwnd()) return;
  SetTooltip(UINT(button->GetDlgCtrlID()), text);
}

CString CDlgSchemeGenerator::ShowContextMenu(CSgMenu& menu) { return menu.Show(this, &m_menuChoiceOffset); }

tSymbol* CDlgSchemeGenerator::ChooseSubElement(tSymbol& symbol) {
  CSgDrawing::BindSubElements(symbol);
  tStrangSide* subs = symbol.SubElements.get();
  if (!subs || subs->GetSymbolCount() == 0) return &symbol;
  if (subs->GetSymbolCount() == 1) return &subs->Symbols[0];
  if (symbol.Is(SymHouseConnection) && m_pScheme->IsTessaplanSmart()) {
    const int i = subs->Symbols.FindByName(L"SVGW_EH");
    if (i >= 0) return &subs->Symbols[i];
  }
  const tSymbol* main = symbol.GetMainSubElem();
  if (main && main->xData.IsEmpty() && !symbol.xData.IsEmpty()) {
    const_cast<tSymbol*>(main)->xData = symbol.xData;
    symbol.xData.Empty();
  }
  CSgMenu menu;
  for (int i = 0; i < subs->GetSymbolCount(); ++i) {
    const tSymbol& sub = subs->Symbols[i];
    CString text;
    text.Format(
        L"%s ...",
        CTranslationManager::GetInstance().GetDataText(sub.DisplayName(), kdui::TranslationModule()).GetString());
    if (&sub == main) menu.AddSeparator();
    menu.Add(kdui::IntText(i), text, &sub != main);
    menu.SetCheck(kdui::IntText(i), !sub.xData.IsEmpty());
  }
  const CString chosen = ShowContextMenu(menu);
  if (chosen.IsEmpty()) return nullptr;
  const int index = int(std::wcstol(chosen.GetString(), nullptr, 10));
  return index >= 0 && index < subs->GetSymbolCount() ? &subs->Symbols[index] : nullptr;
}
