// The legend of the pipe materials beside the title block: a heading, the
// system name, and for the distribution and the storey distribution lines
// one row per medium with a line sample, the medium's name and the pipe
// systems drawn for it, named by the network module or, without it, by the
// scheme's catalogue list.
#include <afx.h>

#include <algorithm>
#include <vector>

#include "KdUiLibrary.h"
#include "SgDrawingSanitary.h"
#include "VexaroKDUI/ConnectTools.h"
#include "VexaroKDUI/DrawingUtils.h"
#include "VexaroKDUI/KdUiModule.h"
#include "VexaroKDUI/SgDrawing.h"
#include "VexaroKDUI/SgFiler.h"
#include "arx/dbsymtb.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/Curves.h"
#include "cadcommon/Layers.h"
#include "netframework/KdRnModuleExports.h"

using namespace SG;

// The network module is called through its virtual operations only.
#define KDUI_CALLS_NET_MODULE __attribute__((no_sanitize("vptr")))

namespace {

// Names listed per row; a longer list is cut with a report.
constexpr int kLegendNamesPerRow = 12;

// The media of a net type's legend rows, in slot order.
std::vector<int> LegendMedia(ENetType net) {
  switch (net) {
    case NetSanitary: return {8, 16, 32};
    case NetHeating: return {1, 2};
    case NetGas: return {8192};
    case NetSewerage: return {128};
    default: return {};
  }
}

// The name of a pipe system of the scheme's catalogue list ("MaterialList":
// entries "manufacturer#standard#key#name#catalogue" separated by "|").
CString CatalogueSystemName(const CString& list, int index) {
  int start = 0;
  for (int k = 0; k < index && start >= 0; ++k) {
    start = list.Find(L'|', start);
    if (start >= 0) ++start;
  }
  if (start < 0 || start > list.GetLength()) return CString();
  int end = list.Find(L'|', start);
  if (end < 0) end = list.GetLength();
  const CString entry = list.Mid(start, end - start);
  int field = 0;
  for (int k = 0; k < 3 && field >= 0; ++k) {
    field = entry.Find(L'#', field);
    if (field >= 0) ++field;
  }
  if (field < 0) return CString();
  const int stop = entry.Find(L'#', field);
  CString name = stop < 0 ? entry.Mid(field) : entry.Mid(field, stop - field);
  name.Trim();
  return name;
}

// A pipe system's name from the network module, else from the scheme's
// catalogue list when the module is not loaded.
KDUI_CALLS_NET_MODULE CString SystemName(CKdRnModuleExports* module, const CString& list, bool flexible, int index) {
  CString name;
  if (index < 0) return name;
  if (module)
    module->getRohrsystemName(flexible, index, name);
  else
    name = CatalogueSystemName(list, index);
  return name;
}

}  // namespace

void AddUniqueText(CStringArray& list, const CString& text) {
  if (!text.IsEmpty() && !ContainsText(list, text)) list.Add(text);
}

BOOL ContainsText(const CStringArray& list, const CString& text) {
  for (INT_PTR i = 0; i < list.GetSize(); ++i)
    if (list[i] == text) return TRUE;
  return FALSE;
}

// The legend block beside the title block: per medium the pipe systems of the scheme (from the
// network module or the scheme's material list).
AcDbObjectId CSgDrawing::CreateLegendBlock() {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db) return AcDbObjectId();
  const ENetType net = m_pFiler->GetNetType();
  const std::vector<int> media = LegendMedia(net);
  CStringArray lists[2][3];
  const auto* sanitary = dynamic_cast<const CSgDrawingSanitary*>(this);
  const bool manifolds = sanitary && !sanitary->m_pipeRunManifolds.empty();
  CKdRnModuleExports* module = CKdUiModule::GetImplPtr()->GetNetModule(net);
  const tSchemeSettings& s = m_pFiler->Settings;
  const CString& list = s.MaterialList;
  if (module || !list.IsEmpty()) {
    const CString rigid = SystemName(module, list, false, s.MatIndStarr);
    const CString flexible = SystemName(module, list, true, s.MatIndFlex);
    const CString riser =
        s.StrangMaterial.UseDefaultMat ? rigid : SystemName(module, list, false, s.StrangMaterial.MatInd);
    const CString basement =
        s.KellerMaterial.UseDefaultMat ? rigid : SystemName(module, list, false, s.KellerMaterial.MatInd);
    tSymbolPos pos;
    const bool storeyLines =
        m_pFiler->FindSymbolOfType(SymConnType, pos) || m_pFiler->FindSymbolOfType(SymManifold, pos);
    for (size_t c = 0; c < media.size(); ++c) {
      const bool carried = std::any_of(m_usedStrangs.begin(), m_usedStrangs.end(), [&](int r) {
        const int* types = m_pFiler->GetStrangData(r).Draw.PipeType;
        return std::find(types, types + 3, media[c]) != types + 3;
      });
      if (!carried) continue;
      if (manifolds) {
        AddUniqueText(lists[0][c], basement);
        continue;
      }
      AddUniqueText(lists[0][c], rigid);
      AddUniqueText(lists[0][c], riser);
      AddUniqueText(lists[0][c], basement);
      if (storeyLines && media[c] != 32) AddUniqueText(lists[1][c], flexible);
    }
    for (const tSection& section : m_sections) {
      if (section.UseDefaultMat || section.MatInd < 0) continue;
      const int k = section.MatInd;
      if (k == s.MatIndStarr || k == s.MatIndFlex || k == s.StrangMaterial.MatInd || k == s.KellerMaterial.MatInd)
        continue;
      tLineSeg line;
      tCurve curve;
      int group = -1;
      if (line.Read(section.MainLine))
        group = 0;
      else if (curve.Read(section.MainLine))
        group = 1;
      const auto slot = std::find(media.begin(), media.end(), section.PipeType);
      if (group < 0 || slot == media.end()) continue;
      AddUniqueText(lists[group][slot - media.begin()], SystemName(module, list, group == 1, k));
    }
  }

  // An anonymous block: "*U" with the first number the drawing has not used.
  CString name;
  for (int n = 1;; ++n) {
    name.Format(L"*U%d", n);
    if (getBlockDefId(name, db).isNull()) break;
  }
  auto* record = new AcDbBlockTableRecord;
  record->setName(name.GetString());
  record->setBlockFlags(1);
  const AcDbObjectId id = BlockDefEinfuegen(record, db);
  if (id.isNull() || acdbOpenObject(record, id, AcDb::kForWrite) != Acad::eOk || !record) return AcDbObjectId();
  const AcDbObjectId layer0 = vxLayerUtil::getLayerId(L"0", 7);
  const double hs = m_symbolScale.sy > 0 ? m_labelScale.sy / m_symbolScale.sy : 2.5;
  const double wf = 0.8;
  AcDbExtents E;
  auto text = [&](const CString& value, double x, double y, double h, bool extents) {
    AcDbText* t = AddTextToBlock(record, value.GetString(), AcGePoint3d(x, y, 0), h, wf, layer0);
    if (!t) return;
    AcDbExtents te;
    if (extents && t->getGeomExtents(te) == Acad::eOk) E.addExt(te);
    t->close();
  };
  auto line = [&](const AcGePoint3d& a, const AcGePoint3d& b, const AcDbObjectId& layer) {
    if (AcDbLine* l = AddLineToBlock(record, a, b, layer)) l->close();
  };
  text(kdui::Tr(L"Legende"), 3.5, -5.5, 3.5, true);
  text(kdui::Tr(L"Ferrow-Systeme"), 78.0, -13.0, 3.0, true);
  double y = -13.0;
  int cut = 0;
  for (int g = 0; g < 2; ++g) {
    if (media.empty() || lists[g][0].IsEmpty()) continue;
    text(kdui::Tr(g == 0 ? L"Verteilleitungen" : L"Stockwerkverteilleitungen"), 3.5, y, 3.0, false);
    y -= 5.0;
    for (size_t c = 0; c < media.size(); ++c) {
      const CStringArray& names = lists[g][c];
      if (names.IsEmpty()) continue;
      AcDbObjectId pipeLayer;
      GetMediumLayerId(pipeLayer, media[c], 0, true);
      line(AcGePoint3d(3.5, y + hs / 2, 0), AcGePoint3d(48.5, y + hs / 2, 0), pipeLayer);
      text(kdui::Tr(PipeTypeName(media[c]).GetString()), 52.0, y, hs, false);
      for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        if (i >= kLegendNamesPerRow) {
          cut += int(names.GetSize() - i);
          break;
        }
        text(names[i], 78.0, y, hs, true);
        y -= 4.0;
      }
      y -= 1.0;
    }
  }
  if (cut > 0) {
    CString message;
    message.Format(kdui::Tr(L"Legende: %d weitere Rohrsysteme nicht aufgeführt.").GetString(), cut);
    Problem(message);
  }
  if (E.isEmpty()) E.addPoint(AcGePoint3d(0, -8.0, 0));
  const double right = E.maxPoint().x + 2.0, bottom = E.minPoint().y - 2.0;
  line(AcGePoint3d(0, 0, 0), AcGePoint3d(right, 0, 0), layer0);
  line(AcGePoint3d(right, 0, 0), AcGePoint3d(right, bottom, 0), layer0);
  record->setOrigin(AcGePoint3d(0, bottom, 0));
  record->close();
  return id;
}
