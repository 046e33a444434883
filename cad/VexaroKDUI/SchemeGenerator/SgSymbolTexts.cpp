// The data blocks the installer reads beside the symbols (consumers,
// stations, buffers, gas meters) and the header above every riser.
#include <cmath>

#include "KdUiLibrary.h"
#include "SgEditorSupport.h"
#include "VexaroKDUI/DrawingUtils.h"
#include "VexaroKDUI/SgDrawing.h"
#include "VexaroKDUI/SgFiler.h"
#include "arx/arx.h"
#include "cadcommon/Blocks.h"

using namespace SG;

namespace {

const AcGeVector3d kNormal(0, 0, 1);

// Writes the text into the reference's attribute of the tag; FALSE when the
// block has no such attribute.
BOOL SetBlockAttribute(const AcDbObjectId& ref, const wchar_t* tag, const CString& text) {
  AcDbBlockReference* block = nullptr;
  // The reference is closed again before its attributes are opened; the copied id list is enough
  // for the loop.
  if (acdbOpenObject(block, ref, AcDb::kForRead) != Acad::eOk || !block) return FALSE;
  const AcDbObjectIdArray attributes = block->attributeIds();
  block->close();
  for (const AcDbObjectId& id : attributes) {
    AcDbAttribute* a = nullptr;
    if (acdbOpenObject(a, id, AcDb::kForWrite) != Acad::eOk || !a) continue;
    // Tags are compared without regard to case, and the first match ends the search. The attribute
    // is closed on both paths before the loop goes on or returns.
    const bool match = CString(a->tag().c_str()).CompareNoCase(tag) == 0;
    if (match) a->setTextString(text.GetString());
    a->close();
    if (match) return TRUE;
  }
  return FALSE;
}

// 70.0 gives "70", 72.5 gives "72.5".
CString TrimmedNumber(double v) {
  CString s;
  s.Format(L"%f", v);
  // The format writes six decimals, so the zeros trimmed first all lie behind the point: 70.000000
  // becomes "70." and then "70", and 0 still gives "0". Trimming in the other order would leave
  // the point standing.
  s.TrimRight(L'0');
  s.TrimRight(L'.');
  return s;
}

// Picks the label by net type, and in heating nets also by the kind of symbol; svgw matters in
// sanitary nets only. A net without a consumer label gives null, and the caller then inserts
// nothing.
const wchar_t* ConsumerLabelName(const CSgFiler& filer, const tSymbol& symbol, BOOL svgw) {
  switch (filer.GetNetType()) {
    case NetSanitary: return svgw ? L"Trinkwasser_Verbraucher_HandwerkerSVGW" : L"Trinkwasser_Verbraucher_Handwerker";
    case NetHeating:
      if (symbol.Is(SymRadiator)) return L"Heizung_Heizkoerper_Handwerker";
      if (symbol.Is(SymFHManifold)) return L"Heizung_FBH-Verteiler_Handwerker";
      return L"Heizung_Ausgang_Handwerker";
    case NetGas: return L"Gas_Verbraucher_Handwerker";
    case NetSewerage: return L"Abwasser_Verbraucher_Handwerker";
    default: return nullptr;
  }
}

}  // namespace

// A definition already in the drawing is used before any file is looked for. A null id means that
// no file name was found, which stays silent, or that loading failed, which is reported.
AcDbObjectId CSgDrawing::LoadLabelBlock(const wchar_t* name, BOOL localized) {
  const AcDbObjectId known = getBlockDefId(name);
  if (!known.isNull()) return known;
  CString file;
  if (GetLabelFile(file, name, localized).IsEmpty()) return AcDbObjectId();
  const AcDbObjectId loaded = BlockDefLoad(file, name);
  if (loaded.isNull()) Problem(kdui::Tr(L"Beschriftungsblock fehlt: ") + file);
  return loaded;
}

// Inserts into the model space of the working database, on the layer held in m_textLayerId, so
// that member has to be set beforehand. A null block is accepted and gives a null id, which lets
// callers pass on the result of LoadLabelBlock unchecked.
AcDbObjectId CSgDrawing::InsertLabelBlock(const AcDbObjectId& block, const AcGePoint3d& at, const AcGeScale3d& scale) {
  AcDbObjectId ref;
  AcDbBlockTableRecord* space = nullptr;
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbBlockTable* table = nullptr;
  if (!db || block.isNull() || db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return ref;
  const Acad::ErrorStatus es = table->getAt(kModelSpaceName, space, AcDb::kForWrite);
  // The table is needed only to reach the model space and is closed before the result is tested,
  // so no path leaves it open.
  table->close();
  if (es != Acad::eOk) return ref;
  VexaroInsert(ref, block, m_textLayerId, at, 0.0, scale, kNormal, space);
  space->close();
  return ref;
}

void CSgDrawing::DrawSymbolTexts() {
  const CPrintLanguageScope language;
  // Sets the layer on which InsertLabelBlock places the blocks, so it must come before the loop.
  GetSymbolLayerId(m_textLayerId, 0, FALSE, 0, L"TEXTE");
  for (int s = 0; s < m_pFiler->GetStoreyCount(); ++s) {
    tStorey& storey = m_pFiler->GetStorey(s);
    const double level = storey.Draw.Levels[1];
    for (int r = 0; r < storey.GetStrangCount(); ++r)
      for (tStrangSide& side : storey.GetStrang(r).Sides)
        for (int i = 0; i < side.GetSymbolCount(); ++i) {
          tSymbol& symbol = side.Symbols[i];
          if (!symbol.IsValid()) continue;
          AcDbObjectId block;
          InsertSymbolDataBlock(block, &symbol, level, FALSE);
          const int kind = symbol.Type;
          if (kind != SymGasMeter && kind != SymMainShutOff) continue;
          const tGasMeterData* data = symbol.GetData<tGasMeterData>();
          // Of the gas meters, only those whose Values[1] is 2 get a second block for the nested
          // valve; a main shut-off needs no such data.
          if (kind == SymGasMeter && (!data || data->Values[1] != 2)) continue;
          tSymbol valve;
          const AcDbObjectId nested = kind == SymGasMeter ? BindNestedBlock(&symbol, &valve, L"G_AH_GS", L"G_AEH_GS")
                                                          : BindNestedBlock(&symbol, &valve, L"G_GS", nullptr);
          if (nested.isNull()) continue;
          // InsertGasDataBlock chooses its block by the type, so the temporary symbol must carry
          // this one. Passing TRUE puts the block above the valve, while the meter's own block
          // went below it.
          valve.Type = SymGasFlowMonitor;
          InsertSymbolDataBlock(block, &valve, level, TRUE);
        }
  }
}

// Chooses the block by the kind of symbol. The order counts: water heaters, stations and buffers
// are taken out before the general consumer test. What is left goes to the gas case, which gives a
// null id for kinds it does not know. The returned reference is the caller's own block variable.
AcDbObjectId& CSgDrawing::InsertSymbolDataBlock(AcDbObjectId& block, const tSymbol* symbol, double level, BOOL above) {
  block = AcDbObjectId();
  if (!symbol) return block;
  if (symbol->Is(SymWaterHeater))
    InsertWaterHeaterDataBlock(block, symbol);
  else if (symbol->Is(SymStation) || symbol->Is(SymFreshWaterStation))
    InsertStationDataBlock(block, symbol);
  else if (symbol->Is(SymBufferTank))
    InsertBufferDataBlock(block, symbol);
  else if (m_pFiler->IsConsumerSymbol(*symbol))
    InsertConsumerDataBlock(block, symbol, level);
  else
    InsertGasDataBlock(block, symbol, above);
  // The block is tied to its symbol only after a successful insertion.
  if (!block.isNull()) WriteComponentLabelData(symbol->Draw.ObjectId, block);
  return block;
}

// Places the label centred on the symbol in x, with a height that depends on the symbol's top edge
// and insertion point. It needs the symbol's ObjectId, extents and insertion point, so the symbol
// must have been drawn before.
AcDbObjectId& CSgDrawing::InsertConsumerDataBlock(AcDbObjectId& block, const tSymbol* symbol, double level) {
  block = AcDbObjectId();
  const wchar_t* name = ConsumerLabelName(*m_pFiler, *symbol, m_isSvgw);
  if (!name || symbol->Draw.ObjectId.isNull()) return block;
  const AcDbObjectId def = LoadLabelBlock(name, TRUE);
  AcDbExtents b;
  if (def.isNull() || !GetBlockDefExtents(def, b)) return block;
  const double u = m_drawingUnit;
  AcGeScale3d scale = m_labelScale;
  const AcDbExtents& e = symbol->Draw.BlockExtents;
  const AcGePoint3d& p = symbol->Draw.InsertPoint;
  // Squeezed in x when it is wider than the symbol and its distance allow.
  const double avail = e.maxPoint().x - e.minPoint().x + m_symbolDist;
  // The definition's extents are unscaled, so the width has to be multiplied by the label scale
  // before it is compared.
  double w = (b.maxPoint().x - b.minPoint().x) * scale.sx;
  const double need = 25 * u + w;
  if (avail < need) {
    // With 300 available, a width of 375 and a drawing unit of 1, 400 are needed: the factor is
    // 0.75 and w becomes 281.25. The width is updated together with the scale because the centring
    // below uses both.
    const double f = avail / need;
    scale.sx *= f;
    w *= f;
  }
  // Subtracting the scaled left edge centres the visible block and not its base point. For a
  // symbol from -50 to 50 inserted at 1000, a width of 80 and a left edge of 10 at scale 1, x is
  // 950 and the label spans 960 to 1040.
  const double x = (e.minPoint().x + e.maxPoint().x) / 2 + p.x - w / 2 - b.minPoint().x * scale.sx;
  const double floorHeight = m_pFiler->Settings.LabelFloorHeight;
  const double y0 = u * floorHeight + level;
  // The default is the label height above the storey level. A symbol reaching higher pushes the
  // label up: with unit 1, height 1000 and level 3000 the default is 4000, but a symbol inserted
  // at 3000 with its top at 1200 gives 4240.
  double y = y0;
  // The symbol's extents are kept at drawing scale already.
  if (e.maxPoint().y > floorHeight * u)
    y = e.maxPoint().y + p.y + 40 * u;
  else if (p.y > y0)
    y = p.y - 40 * u - (b.maxPoint().y - b.minPoint().y) * scale.sx;
  block = InsertLabelBlock(def, AcGePoint3d(x, y, 0), scale);
  return block;
}

// Labels the tank inside the symbol, and also the safety group when that nested block is found.
// Without draw data or tank extents nothing is inserted.
AcDbObjectId& CSgDrawing::InsertWaterHeaterDataBlock(AcDbObjectId& block, const tSymbol* symbol) {
  block = AcDbObjectId();
  tSymbolDrawData* d = symbol->Draw.DrawData.get();
  AcDbExtents e;
  if (!d || !GetBlockRefExtents(d->FindBlockRef(SymHotWaterTank, nullptr), e)) return block;
  const AcDbObjectId def = LoadLabelBlock(L"Trinkwasser_Wassererwaermer_Handwerker", FALSE);
  // The block sits in the middle of the tank's width and at 80 percent of its height: a tank from
  // 100 to 300 gives y = 260.
  const AcGePoint3d at(e.minPoint().x + (e.maxPoint().x - e.minPoint().x) * 0.5,
                       e.minPoint().y + (e.maxPoint().y - e.minPoint().y) * 0.8, 0);
  block = InsertLabelBlock(def, at, AcGeScale3d(m_labelScale.sx * 0.8, m_labelScale.sy * 0.8, m_labelScale.sz * 0.8));
  if (block.isNull()) return block;
  // The data text's lines go into TXT1, TXT2 ... up to the first the block lacks.
  if (const tTextData* text = symbol->GetData<tTextData>()) {
    CString rest = text->Text;
    for (int i = 1; !rest.IsEmpty(); ++i) {
      // An empty line still uses up its number: with A, an empty line and B, TXT1 is A, TXT2 is
      // cleared and TXT3 is B.
      const int cut = rest.Find(L"\r\n");
      const CString line = cut < 0 ? rest : rest.Left(cut);
      rest = cut < 0 ? CString() : rest.Mid(cut + 2);
      CString tag;
      tag.Format(L"TXT%i", i);
      if (!SetBlockAttribute(block, tag, line)) break;
    }
  }
  // The safety group beside its nested block.
  AcDbBlockReference* group = nullptr;
  const AcDbObjectId groupId = d->FindBlockRef(0, L"s_4715d");
  // If the safety group cannot be opened, only its label is left out; the tank's block is still
  // returned.
  if (acdbOpenObject(group, groupId, AcDb::kForRead) == Acad::eOk && group) {
    const AcGePoint3d p = group->position();
    group->close();
    const int side = symbol->Draw.Pos.Side;
    CString name;
    name.Format(L"Trinkwasser_Sicherheitsarmatur_%c", side == 0 ? L'L' : L'R');
    const double u = m_drawingUnit;
    // The side decides both the letter in the name and the direction of the shift: side 0 takes
    // the L block to the left, the other side the R block to the right.
    const AcDbObjectId label = InsertLabelBlock(
        LoadLabelBlock(name, FALSE), p + AcGeVector3d(50 * u * (side == 0 ? -1 : 1), 120 * u, 0), m_labelScale);
    // This label is tied to the nested group's id. The tank's block is tied to the symbol by
    // InsertSymbolDataBlock.
    if (!label.isNull()) WriteComponentLabelData(groupId, label);
  }
  return block;
}

// Centres the block over the station, 100 drawing units above its top edge. The extents come from
// the inserted reference, so the insertion point is not added as it is for consumers.
AcDbObjectId& CSgDrawing::InsertStationDataBlock(AcDbObjectId& block, const tSymbol* symbol) {
  block = AcDbObjectId();
  AcDbExtents e;
  if (!GetBlockRefExtents(symbol->Draw.ObjectId, e)) return block;
  const AcDbObjectId def = LoadLabelBlock(L"WoSt_Handwerker", FALSE);
  const AcGePoint3d at((e.minPoint().x + e.maxPoint().x) / 2, e.maxPoint().y + 100 * m_drawingUnit, 0);
  block = InsertLabelBlock(def, at, AcGeScale3d(m_labelScale.sx * 0.7, m_labelScale.sy * 0.7, m_labelScale.sz * 0.7));
  if (block.isNull()) return block;
  const CString name = kdui::Tr(symbol->Is(SymStation) ? L"Wohnungsstation" : L"Frischwasserstation");
  // A missing NAME attribute is reported, but the block stays in the drawing and is returned.
  if (!SetBlockAttribute(block, L"NAME", name)) Problem(kdui::Tr(L"Attribut fehlt im Datenblock: NAME"));
  return block;
}

// Placed and scaled like the station's block, but no attribute is filled in.
AcDbObjectId& CSgDrawing::InsertBufferDataBlock(AcDbObjectId& block, const tSymbol* symbol) {
  block = AcDbObjectId();
  AcDbExtents e;
  if (!GetBlockRefExtents(symbol->Draw.ObjectId, e)) return block;
  const AcDbObjectId def = LoadLabelBlock(L"Pufferspeicher_Handwerker", FALSE);
  const AcGePoint3d at((e.minPoint().x + e.maxPoint().x) / 2, e.maxPoint().y + 100 * m_drawingUnit, 0);
  block = InsertLabelBlock(def, at, AcGeScale3d(m_labelScale.sx * 0.7, m_labelScale.sy * 0.7, m_labelScale.sz * 0.7));
  return block;
}

AcDbObjectId& CSgDrawing::InsertGasDataBlock(AcDbObjectId& block, const tSymbol* symbol, BOOL above) {
  block = AcDbObjectId();
  const wchar_t* name = symbol->Is(SymGasMeter)         ? L"vxGasZaehler"
                        : symbol->Is(SymGasFlowMonitor) ? L"vxGasGS"
                                                        : nullptr;
  // This is the normal way out for symbols that have no data block at all, so it reports nothing.
  if (!name) return block;
  const AcDbObjectId def = LoadLabelBlock(name, FALSE);
  AcDbExtents b, e;
  if (def.isNull() || !GetBlockDefExtents(def, b) || !GetBlockRefExtents(symbol->Draw.ObjectId, e)) return block;
  const double u = m_drawingUnit;
  const double x = (e.minPoint().x + e.maxPoint().x) / 2;
  // Below the symbol the block's height has to be taken off as well. With a lower edge at 1000,
  // unit 1 and a scaled height of 200, y is 750, so a block based on its lower edge ends 50 under
  // the symbol.
  const double y =
      above ? e.maxPoint().y + 50 * u : e.minPoint().y - 50 * u - (b.maxPoint().y - b.minPoint().y) * m_labelScale.sx;
  block = InsertLabelBlock(def, AcGePoint3d(x, y, 0), m_labelScale);
  return block;
}

// Puts a header with number and name above each used riser, in heating nets with the two
// temperatures too. If no label block could be loaded, the riser's name is drawn as plain text
// instead.
void CSgDrawing::DrawStrangHeaders() {
  const CPrintLanguageScope language;
  AcDbObjectId layer;
  GetTextLayerId(layer);
  // The label name comes from the scheme's settings: a bare name only.
  const CString label =
      m_pFiler->Settings.StrangLabel.IsEmpty() ? m_pFiler->GetDefaultStrangLabel() : m_pFiler->Settings.StrangLabel;
  AcDbObjectId block;
  // A label that is not a bare name is reported and not loaded. The block id then stays null,
  // which leads every riser below to the plain text.
  if (kdui::IsBareFileName(label)) {
    const CString file = m_pFiler->LabelBlockFile();
    block = BlockDefLoad(file, L"");
  } else {
    Problem(kdui::Tr(L"Strangbeschriftung ist kein einfacher Dateiname: ") + label);
  }
  // Taken once before the loop, because the loop enlarges these extents: computed inside it, each
  // header would sit higher than the one before.
  const double y = m_extents.extents.maxPoint().y + 100 * m_drawingUnit;
  for (int r : m_usedStrangs) {
    const tStrangData& d = m_pFiler->GetStrangData(r);
    double x = (d.Draw.PipeX[0] + d.Draw.PipeX[1]) / 2;
    AcDbExtents ext;
    if (!block.isNull()) {
      AcDbExtents b;
      // Moves from the middle between the two pipes to the left by half the label's width. If the
      // extents cannot be read, x stays in the middle.
      if (GetBlockDefExtents(block, b)) x -= (b.maxPoint().x - b.minPoint().x) * m_symbolScale.sx * 0.5;
      const AcDbObjectId saved = m_textLayerId;
      // InsertLabelBlock takes its layer from this member, so the header layer is swapped in for
      // one call. It is restored before the test that may skip to the next riser.
      m_textLayerId = layer;
      const AcDbObjectId ref = InsertLabelBlock(block, AcGePoint3d(x, y, 0), m_symbolScale);
      m_textLayerId = saved;
      if (ref.isNull()) continue;
      CString nr;
      // The riser index counts from 0, the printed number from 1.
      nr.Format(L"%i", r + 1);
      SetBlockAttribute(ref, L"NR", nr);
      SetBlockAttribute(ref, L"NAME", d.Name);
      if (m_pFiler->GetNetType() == NetHeating) {
        SetBlockAttribute(ref, L"VLT", TrimmedNumber(d.VLTemp));
        SetBlockAttribute(ref, L"RLT", TrimmedNumber(d.RLTemp));
      }
      GetBlockRefExtents(ref, ext);
    } else {
      auto* text = new AcDbText(AcGePoint3d(x, y, 0), d.Name.GetString());
      text->setHeight(2.5 * m_symbolScale.sy);
      text->setLineWeight(GetLineWeight(2.5));
      text->setHorizontalMode(AcDb::kTextCenter);
      // Text that is not left aligned is positioned by its alignment point, so the position given
      // to the constructor is not enough for centred text.
      text->setAlignmentPoint(AcGePoint3d(x, y, 0));
      text->setLayer(layer);
      const AcDbObjectId id = ObjektEinfuegen(text);
      if (id.isNull()) continue;
      GetBlockRefExtents(id, ext);
    }
    // Adds the header to the drawing's extents, so that whatever reads them afterwards includes
    // it. An empty box is left out.
    if (!ext.isEmpty()) m_extents.extents.addExt(ext);
  }
}
