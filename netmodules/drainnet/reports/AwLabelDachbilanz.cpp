// The roof-balance blocks on the format layer: rain values, site and one row per roof element.
#include <netframework/FormattedText.h>
#include <corebase/vxAttribute.h>
#include <cwchar>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

#include "drainnet/AwRoofHydraulics.h"
#include "drainnet/AwLabel.h"
#include "drainnet/CDachflaeche.h"
#include "drainnet/NetSearch.h"
#include "drainnet/RainSettings.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetContainer.h"

namespace {

// Each entry is a prefix that gets the row number appended, so row 0 has AW_ROOFNAME_0, AW_AREA_0
// and so on. The position in this array is the `t` that RowText() switches on, so a new tag needs
// a case at the same index.
constexpr const wchar_t* kRowTags[] = {L"AW_ROOFNAME_",    L"AW_AREA_",        L"AW_ADDAREA_",
                                       L"AW_LOAD1_",       L"AW_LOAD2_",       L"AW_ROOFFACTOR_",
                                       L"AW_ROOFHEIGHT1_", L"AW_ROOFHEIGHT2_", L"AW_ROOFHEIGHT_"};

// The text of row tag `t` for the roof (null: empty).
CString RowText(int t, const AwDachbilanzZeile* roof) {
  if (!roof) return CString();
  switch (t) {
    case 0: return roof->name;
    case 1: return FormattedNumber(L"%.1f", roof->area);
    case 2: return FormattedNumber(L"%.1f", roof->facadeArea);
    case 3: return FormattedNumber(L"%.1f", roof->designRunoff);
    case 4: return FormattedNumber(L"%.1f", roof->emergencyRunoff);
    case 5: return FormattedNumber(L"%g", roof->coefficient);
    // The three height cells are filled for roof areas alone; a gutter gets empty cells instead of
    // zeros. With heightOverflow 35 and heightStaticMax 60, tags 6, 7 and 8 read 35, 25 and 60:
    // the middle one is the difference.
    case 6: return roof->roofArea ? FormattedNumber(L"%.0f", roof->heightOverflow) : CString();
    case 7: return roof->roofArea ? FormattedNumber(L"%.0f", roof->heightStaticMax - roof->heightOverflow) : CString();
    case 8: return roof->roofArea ? FormattedNumber(L"%.0f", roof->heightStaticMax) : CString();
    default: return CString();
  }
}

// The layer name as a selection pattern that matches it alone ("@FORMAT" holds a wildcard).
CString LiteralPattern(const CString& name) {
  CString pattern;
  for (int i = 0; i < name.GetLength(); ++i) {
    // A backquote in front makes the pattern match the character literally, so "@FORMAT" becomes
    // "`@FORMAT". The backquote is in the set itself and is escaped too.
    if (wcschr(L"#@.*?~[]-,`", name[i])) pattern += L'`';
    pattern += name[i];
  }
  return pattern;
}

// The result says whether the block has the tag, not whether its text changed; the row loop relies
// on that to find the last row. Only the array is changed here, and the drawing gets the text
// through setAttributes().
bool SetTag(vxAttributeArray& attributes, const CString& tag, const CString& text) {
  int index = -1;
  if (!FindAttributIndex(attributes, tag, index)) return false;
  attributes[index].setText(text);
  return true;
}

}  // namespace

// Returns how many blocks were written; each early exit returns 0.
int AktualisiereDachbilanzBloecke(const CArray<AwDachbilanzZeile, const AwDachbilanzZeile&>& roofs) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad || !GetNetContainer()) return 0;
  const CString formatLayer = cad->getFormatLayerName();
  if (formatLayer.IsEmpty()) return 0;
  CStringList layers, types;
  layers.AddTail(LiteralPattern(formatLayer));
  types.AddTail(L"INSERT");
  CStringArray blocks;
  // "X" searches the whole drawing, not just the visible part, and "INSERT" limits the hits to
  // block references.
  if (!cad->selectObjects(L"X", blocks, layers, types, CString())) return 0;
  // The values the calculation took, defaults included.
  const AwRainValues values = ReadAwRainValues();
  const double rain = values.design, century = values.century;
  RainSettings settings;
  settings.loadFromDrawing();
  int written = 0;
  for (INT_PTR b = 0; b < blocks.GetSize(); ++b) {
    vxAttributeArray attributes;
    if (!cad->getAttributes(blocks[b], attributes)) continue;
    int index = -1;
    // The tag AW_RAIN marks a roof-balance block. Other blocks on the format layer are passed over
    // unchanged.
    if (!FindAttributIndex(attributes, L"AW_RAIN", index)) continue;
    SetTag(attributes, L"AW_RAIN", FormattedNumber(L"%.0f", rain));
    SetTag(attributes, L"AW_RAIN2", FormattedNumber(L"%.0f", century));
    SetTag(attributes, L"AW_LOCATION", settings.site.name);
    // The loop follows the rows of the block, not the roofs. With 3 roofs and a block of 10 rows,
    // rows 3 to 9 get empty texts, which wipes values of an earlier run, and row 10 ends the loop.
    // Row numbers in a block must therefore start at 0 without gaps, and roofs beyond its last row
    // are not shown.
    for (int row = 0;; ++row) {
      const AwDachbilanzZeile* roof = row < roofs.GetSize() ? &roofs[row] : nullptr;
      bool any = false;
      for (int t = 0; t < int(sizeof(kRowTags) / sizeof(kRowTags[0])); ++t) {
        CString tag;
        tag.Format(L"%s%d", kRowTags[t], row);
        // SetTag() stands left of `||` so that it runs for each tag; the other way round, the
        // first hit would keep the remaining cells of the row from being filled.
        any = SetTag(attributes, tag, RowText(t, roof)) || any;
      }
      if (!any) break;
    }
    if (cad->setAttributes(CADWrapper::MODULE_ABWASSER, blocks[b], attributes, true)) ++written;
  }
  return written;
}

CArray<AwDachbilanzZeile, const AwDachbilanzZeile&> AwDachbilanzZeilen() {
  CArray<AwDachbilanzZeile, const AwDachbilanzZeile&> rows;
  const vxNetContainer* net = GetNetContainer();
  if (!net) return rows;
  // The roof areas first, then the gutters, each in the network's order.
  for (const int type : {AW_DACHFLAECHE, AW_RINNE})
    for (INT_PTR i = 0; i < net->getDachflaechenArray().GetSize(); ++i) {
      const CDachflaeche* roof = net->getDachflaechenArray()[i];
      // The array is walked once per type code, which gives the order by type; null entries and
      // elements of the other type are skipped in each pass.
      if (!roof || roof->getTypeCode() != type) continue;
      AwDachbilanzZeile row;
      row.name = roof->getName();
      row.area = roof->area;
      row.facadeArea = roof->facadeArea;
      row.designRunoff = roof->getRegenwasserabfluss();
      row.emergencyRunoff = roof->getNotentwaesserungAbfluss();
      row.coefficient = roof->c;
      // This flag decides in RowText() whether the height cells are filled.
      row.roofArea = type == AW_DACHFLAECHE;
      row.heightOverflow = roof->overflowHeight;
      row.heightStaticMax = roof->maxHeight;
      rows.Add(row);
    }
  return rows;
}

// Collects the rows from the current network and drops the count of written blocks; the label
// refresh of the dialog uses this form.
void AktualisiereDachbilanzBloecke() { AktualisiereDachbilanzBloecke(AwDachbilanzZeilen()); }
