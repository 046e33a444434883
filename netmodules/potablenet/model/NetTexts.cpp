// Formula symbols, the flow divider's name, the flow presets and the texts the reports take from
// flow paths and installations.
#include "potablenet/NetTexts.h"

#include <afx/ui/controls.h>
#include <corebase/DataTree.h>
#include <corebase/Units.h>
#include <corebase/WndUtil.h>
#include <netcommon/UnitSettings.h>

#include "ModuleText.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/C1988Config.h"
#include "potablenet/ModuleProfile.h"
#include "potablenet/Standards.h"
#include "demand/FixtureUnits.h"
#include "demand/SnipGebaeude.h"
#include "sizing/PartialFlux.h"

namespace {

// Builds display texts for the potable-water module, fills its flow and building-type combo boxes
// and splits free text into report rows. The functions do not call one another, apart from small
// local helpers, and take what they need from the module settings, the current container or the
// flow path passed in. Missing settings or a missing path lead to defaults, an empty text or 0.
// The combo functions replace the whole content of the box and then choose the selection again.
constexpr wchar_t kSigma = L'\u03A3';
constexpr wchar_t kDelta = L'\u0394';
constexpr wchar_t kLambda = L'\u03BB';
constexpr wchar_t kZeta = L'\u03B6';
constexpr wchar_t kDotAbove = L'\u0307';  // combining dot above
constexpr int kNhfWidth = 60;             // characters per report row of a free text

}  // namespace

// Puts the symbol together as prefix, letter, subscript. With Translate giving p, kind 2, prefix 2
// and subscript "abs" without html result in Δp(abs). An unknown kind has no letter but still gets
// its prefix and subscript.
CString GetFormelzeichen(int kind, const wchar_t* subscript, int prefix, bool html) {
  CString symbol;
  switch (kind) {
    case 1: symbol = Translate(L"@DruckHöhe@H"); break;
    case 2: symbol = Translate(L"@Druck@p"); break;
    case 3: symbol = Translate(L"@Volumenstrom@Q"); break;
    // The dot is a combining character and has to follow the letter it sits on, so it is appended
    // before prefix and subscript are added.
    case 4: symbol = Translate(L"@Wärmestrom@Q") + kDotAbove; break;
    case 5: symbol = Translate(L"@spez. Wärmestrom@q") + kDotAbove; break;
    case 6: symbol = Translate(L"@Temperatur@T"); break;
    case 7: symbol = Translate(L"@Massenstrom@m") + kDotAbove; break;
    case 8: symbol = CString(kZeta); break;
    case 9: symbol = Translate(L"@Kapazität@c"); break;
    case 10: symbol = CString(kLambda); break;
    case 11: symbol = Translate(L"@Dicke@t"); break;
    case 12: symbol = Translate(L"@Durchmesser@d"); break;
    case 13: symbol = Translate(L"@Länge@L"); break;
    case 14: symbol = Translate(L"@Widerstand@R"); break;
    case 15: symbol = Translate(L"@Durchflusseinheit (Fixture Unit)@FU"); break;
    default: break;
  }
  // Indexed directly by prefix; entry 0 is a filler for "no prefix", and values outside 1 to 4 add
  // nothing.
  static constexpr wchar_t kPrefixes[] = {0, kSigma, kDelta, kLambda, kZeta};
  if (prefix > 0 && prefix < 5) symbol = CString(kPrefixes[prefix]) + symbol;
  if (subscript) {
    CString sub;
    sub.Format(html ? L"<sub>%s</sub>" : L"(%s)", subscript);
    symbol += sub;
  }
  return symbol;
}

// The module profile's firm key or the settings' catalogue key selects a product name, and the
// first test that fits wins. Without settings the firm key alone decides; if nothing fits, the
// general term is used.
CString GetStroemungsteilerName() {
  const CString firm = GetModuleProfile().firmKey;
  const C1988Config* settings = GetModuleSettings();
  const CString catalogue = settings ? settings->catalogueKey : CString();
  if (firm == L"HARNEK" || catalogue == L"HRNK") return Translate(L"Aqualoop+ Einpressdüse");
  if (firm == L"KALDR" || catalogue == L"KALD" || catalogue == L"KD07") return Translate(L"Strömungstrenner");
  return Translate(L"Strömungsteiler");
}

void FillDurchflussComboBox(CComboBox* combo, double flow) {
  if (!combo || !combo->GetSafeHwnd()) return;
  // Read before ResetContent, which clears the selection. It is restored by position, not by
  // value, and the two preset lists have different lengths (6 and 8).
  const int selected = combo->GetCount() > 0 ? combo->GetCurSel() : -1;
  combo->ResetContent();
  const C1988Config* settings = GetModuleSettings();
  static const double kSvgw[] = {0.0, 0.1, 0.2, 0.3, 0.4, 0.5};
  static const double kOthers[] = {0.0, 0.05, 0.07, 0.1, 0.13, 0.15, 0.3, 1.0};
  if (settings && settings->calculationStandard == kStdSvgwW3) {
    for (double ls : kSvgw) combo->AddString(vxUnits::base2TargetString(ls, usVolumenStrom_ls()));
  } else {
    for (double ls : kOthers) combo->AddString(vxUnits::base2TargetString(ls, usVolumenStrom_ls()));
  }
  if (selected != -1) combo->SetCurSel(selected);
  // Comes after SetCurSel, which would otherwise replace the typed value with the text of the
  // selected entry. kKeinDurchfluss leaves the selection's text in place.
  if (flow != kKeinDurchfluss) combo->SetWindowText(vxUnits::base2TargetString(flow, usVolumenStrom_ls()));
}

namespace {

void AddBuildType(CComboBox& combo, int32_t number, bool naming) {
  CString name;
  GetBuildTypeName(name, number, naming);
  // The number travels as item data because an entry's position says nothing about it. The cast
  // through intptr_t keeps the sign, so that -1 can be read back as -1.
  combo.SetItemData(combo.AddString(name), static_cast<DWORD_PTR>(static_cast<intptr_t>(number)));
}

}  // namespace

void FillBuildTypeComboBox(CComboBox* combo, int standard, int curve, int32_t current, bool withDefault, bool naming) {
  if (!combo || !combo->GetSafeHwnd()) return;
  combo->ResetContent();
  const C1988Config* settings = GetModuleSettings();
  if (withDefault) {
    CString preset, type;
    // The default entry carries -1 and shows in brackets the building type it currently stands
    // for, taken from the settings, or type 1 without settings.
    GetBuildTypeName(preset, -1, naming);
    GetBuildTypeName(type, settings ? settings->buildingType : 1, false);
    combo->SetItemData(combo->AddString(preset + L" <" + type + L">"), static_cast<DWORD_PTR>(intptr_t{-1}));
  }
  // The order of these numbers is the order in which the entries are added, and it is deliberately
  // not numeric in the longer lists.
  static const int32_t kDin1988_3[] = {1, 2, 3, 4, 5, 6, 7};
  static const int32_t kDin1988_300[] = {1, 2, 3, 5, 6, 9, 8, 7};
  static const int32_t kNfDtu[] = {1, 2, 3, 5, 4, 6, 9, 8, 7};
  const auto addAll = [&](const auto& numbers) {
    for (int32_t n : numbers) AddBuildType(*combo, n, naming);
  };
  int32_t wanted = current;
  if (IsUsNorm(standard)) {
    for (int32_t i = 0; i < 6; ++i)
      combo->SetItemData(combo->AddString(GetDemandCurveName(i)), static_cast<DWORD_PTR>(i));
    // The entries are demand curves 0 to 5 here, so the selection has to be looked up by curve and
    // not by building type.
    wanted = curve;
  } else if (standard == kStdDin1988_3) {
    addAll(kDin1988_3);
  } else if (standard == kStdVewin) {
    AddBuildType(*combo, 1, naming);
  } else if (standard == kStdSnip) {
    CSnipGebaeudeListe users(CString{});
    if (settings && !settings->snipUserBuildingsText.IsEmpty()) users.readFromString(settings->snipUserBuildingsText);
    for (int i = 0; i < users.getCount(); ++i) AddBuildType(*combo, users.getAt(i).number, naming);
    for (int32_t n = 300; n <= 349; ++n) AddBuildType(*combo, n, naming);
    AddBuildType(*combo, 270, naming);
    // A current number from 200 to 269 gets an entry of its own so that the loop at the end can
    // select it.
    if (current >= 200 && current <= 269) AddBuildType(*combo, current, naming);
  } else if (standard == kStdDin1988_300) {
    addAll(kDin1988_300);
  } else if (standard == kStdSvgwW3) {
    AddBuildType(*combo, 10, naming);
  } else if (standard == kStdNfDtu) {
    addAll(kNfDtu);
  }
  // Compares the item data, not the position. If two entries carry the same number the first is
  // selected; if none does, no entry is selected here.
  for (int i = 0; i < combo->GetCount(); ++i)
    if (static_cast<int32_t>(static_cast<intptr_t>(combo->GetItemData(i))) == wanted) {
      combo->SetCurSel(i);
      break;
    }
  WndUtil::setCBDropWidth(combo);
}

CString GetTeilstreckenNummern(const vxNetFliessweg* path, int limit) {
  CString text;
  if (!path) return text;
  const INT_PTR count = path->getTeilstreckenCount();
  for (INT_PTR i = 0; i < count; ++i) {
    const vxNetTeilstrecke* section = path->getTeilstreckeAt(i);
    if (!section) continue;
    CString number;
    // Tested before a number is added, so the text may run past limit. Sections 1 to 6 with limit
    // 10: "TS-Nr.1,2,3" has 11 characters, so the fourth step ends the text as "TS-Nr.1,2,3...6".
    // The last section is written normally, since there is nothing to leave out.
    if (text.GetLength() > limit && i != count - 1) {
      const vxNetTeilstrecke* last = path->getTeilstreckeAt(count - 1);
      number.Format(L"...%ld", static_cast<long>(last ? last->getNumber() : 0));
      return text + number;
    }
    number.Format(L"%ld", static_cast<long>(section->getNumber()));
    text += (text.IsEmpty() ? Translate(L"TS-Nr.") : CString(L",")) + number;
  }
  return text;
}

// For null this is not a sum: the first ordinary installation that has records decides. Record
// counts of 0, 4 and 7 give 4.
INT_PTR GetProtokollEintragCount(vxNetAnlage* installation) {
  if (installation) return installation->getOwnedRecords().GetSize();
  vxNetContainer* container = GetNetContainer();
  if (!container) return 0;
  vxNetAnlageArray& installations = container->getAnlagen();
  for (INT_PTR i = 0; i < installations.GetSize(); ++i) {
    vxNetAnlage* candidate = installations[i];
    if (!candidate || candidate->IsKindOf(RUNTIME_CLASS(vxZirkAnlage))) continue;
    if (const INT_PTR records = candidate->getOwnedRecords().GetSize(); records > 0) return records;
  }
  return 0;
}

// Goes from the end of the path to its start and returns 1 for ring, 2 for T-piece, 3 for series
// and 0 if nothing decides. The first section with a ring flag or a successor settles it, so a
// ring flag nearer the start may not be reached.
int GetAnschlussArt(const vxNetFliessweg* path, CString& text) {
  text.Empty();
  if (!path) return 0;
  for (INT_PTR i = path->getTeilstreckenCount() - 1; i >= 0; --i) {
    const vxNetTeilstrecke* section = path->getTeilstreckeAt(i);
    if (!section) continue;
    if (section->getRingFlag() != 0) {
      text = Translate(L"Ring");
      return 1;
    }
    const INT_PTR successors = section->getNachfolger().GetSize();
    if (successors == 0) continue;
    // A single successor is enough for the T-piece answer; with two or more, the section must
    // contain a T-piece, a cross or a distributor, otherwise it counts as series.
    if (successors == 1 || section->findBauteilByType(BT_TSTUECK) || section->findBauteilByType(BT_TSTUECKKREUZ) ||
        section->findBauteilByType(BT_VERTEILER)) {
      text = Translate(L"T-Stück");
      return 2;
    }
    text = Translate(L"Reihe");
    return 3;
  }
  return 0;
}

// Searches backwards, so the named pipe nearest the end of the path supplies the system; pipes
// with an empty table name are passed over.
CString GetFliesswegRohrsystem(const vxNetFliessweg* path) {
  if (!path) return CString();
  for (INT_PTR i = path->getTeilstreckenCount() - 1; i >= 0; --i) {
    const vxNetTeilstrecke* section = path->getTeilstreckeAt(i);
    if (!section) continue;
    for (INT_PTR k = section->getBauteilCount() - 1; k >= 0; --k) {
      const auto* pipe = dynamic_cast<const TwRohr*>(section->getBauteilAt(k));
      if (!pipe || pipe->getTypeCode() != BT_ROHR) continue;
      if (const CString name = pipe->getDimTabName(); !name.IsEmpty()) return name;
    }
  }
  return CString();
}

void AddNhfTextRows(CDataTree& tree, const CString& text, const CString& caption) {
  if (text.IsEmpty()) return;
  // " -" when the text goes on beyond the row and the cut falls inside a word.
  const auto piece = [](const CString& rest) {
    CString row = rest.Left(kNhfWidth);
    // The length test must come first, as index 60 exists just in longer texts. With the mark a
    // row can reach 62 characters.
    if (rest.GetLength() > kNhfWidth && rest[kNhfWidth] != L' ') row += L" -";
    return row;
  };
  CDataTree* row = tree.AddChild();
  row->AddValue(L"NHF_EINTR", caption.GetString());
  row->AddValue(L"NHF_TEMP", piece(text).GetString());
  CString rest = text;
  for (;;) {
    // Cuts by the same width as piece, so no character is lost or repeated except the blanks
    // trimmed next. A text of 130 characters without blanks gives rows of 60, 60 and 10, the first
    // two with the mark; the caption stands on the first row alone.
    rest = rest.Mid(kNhfWidth);
    rest.TrimLeft();
    if (rest.IsEmpty()) break;
    tree.AddChild()->AddValue(L"NHF_TEMP", piece(rest).GetString());
  }
}
