// The drawing engine's answers that the scheme editor needs: media of a
// riser, block properties of the palette, special symbols, connection
// variants, and one symbol drawn alone for the network module.
#include "VexaroKDUI/SgDrawing.h"

#include <map>
#include <memory>

#include "VexaroKDUI/SgFiler.h"
#include "VexaroKDUI/SgSymbolGroups.h"
#include "VexaroKDUI/SgSymbolTypes.h"
#include "arx/arx.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/Entities.h"
#include "cadcommon/Handles.h"

using namespace SG;

namespace {

// One property table per net type, built on first use from its palette.
std::map<int, std::unique_ptr<CSymbolPropsTable>>& PropsTables() {
  static std::map<int, std::unique_ptr<CSymbolPropsTable>> tables;
  return tables;
}

}  // namespace

const wchar_t* CSgDrawing::PaletteTrade(ENetType net) {
  switch (net) {
    case NetHeating: return L"H";
    case NetGas: return L"G";
    case NetSanitary:
    case NetSewerage: return L"S";
    default: return L"";
  }
}

const wchar_t* CSgDrawing::PaletteFile(ENetType net) {
  switch (net) {
    case NetSanitary: return L"Generator_Sanitary";
    case NetHeating: return L"Generator_Heating";
    case NetGas: return L"Generator_Gas";
    case NetSewerage: return L"Generator_Sewerage";
    default: return L"";
  }
}

namespace {

bool TypeIn(int type, std::initializer_list<int> types) {
  for (int t : types)
    if (t == type) return true;
  return false;
}

}  // namespace

std::vector<int> CSgDrawing::MediaList(ENetType net) {
  switch (net) {
    case NetSanitary: return {16, 32, 8};
    case NetHeating: return {1, 2};
    case NetGas: return {8192};
    case NetSewerage: return {128};
    default: return {};
  }
}

const tSymbolProps& CSgDrawing::GetSymbolProps(ENetType net, const tSymbol& symbol) {
  auto& table = PropsTables()[int(net)];
  if (!table) {
    table = std::make_unique<CSymbolPropsTable>();
    if (*PaletteTrade(net)) table->Build(PaletteTrade(net), PaletteFile(net));
  }
  return table->Lookup(symbol.BlockName);
}

void CSgDrawing::ResetPropsTables() { PropsTables().clear(); }

int CSgDrawing::HasConnectionArmature(const CSgFiler& scheme, const tSymbol& symbol, int medium) {
  switch (medium) {
    case 8192: return symbol.HasFlag(64) && symbol.BlockName.Mid(1, 3) != L"SD_";
    case 1:
    case 2: return TypeIn(symbol.Type, {36, 32, 33, 37, 21});
    case 8:
    case 16:
      return (symbol.BlockName == L"S_95" || symbol.BlockName == L"EN806_95") && symbol.HasFlag(16) &&
             scheme.IsTessaplanSmart();
    default: return 0;
  }
}

bool CSgDrawing::IsConsumerForPipe(const tSymbol& symbol, int medium) {
  if (!symbol.IsValid() || medium < 1) return false;
  switch (medium) {
    case 1:
    case 2: return TypeIn(symbol.Type, {0, 31, 32, 33, 36, 21, 45, 38});
    case 8:
    case 16:
    case 32: return TypeIn(symbol.Type, {0, 11, 21, 45, 17, 38, 16, 20});
    case 128: return TypeIn(symbol.Type, {0, 27, 17, 28});
    case 8192: return TypeIn(symbol.Type, {0, 50, 57, 11});
    default: return false;
  }
}

bool CSgDrawing::DrawSingleSymbol(tSymbol& symbol, const tSymbolPos& pos) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db || symbol.BlockName.IsEmpty()) return false;
  AcDbBlockTable* blocks = nullptr;
  if (db->getBlockTable(blocks, AcDb::kForRead) != Acad::eOk) return false;
  AcDbObjectId block;
  const bool found = blocks->getAt(symbol.BlockName, block) == Acad::eOk;
  blocks->close();
  if (!found) return false;
  // The scheme position as a point: risers along x, storeys along y.
  auto* ref = new AcDbBlockReference(AcGePoint3d(pos.StrangInd * 1000.0, pos.StoreyInd * 3000.0, 0.0), block);
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) {
    delete ref;
    return false;
  }
  AcDbObjectId id;
  const bool ok = ms->appendAcDbEntity(id, ref) == Acad::eOk;
  ms->close();
  if (!ok) {
    delete ref;
    return false;
  }
  ref->close();
  // Marked as drawn for this symbol: a run may take it over ("Hdl2d").
  resbuf* mark = acutBuildList(1001, SymbolMarkApplication(), 1000, symbol.BlockName.GetString(), 0);
  XData::SetXData(id, mark);
  acutRelRb(mark);
  symbol.Draw.ObjectId = id;
  symbol.Draw.Pos = pos;
  return true;
}

AcDbObjectId CSgDrawing::FindOwnDrawnObject(const tSymbol& symbol) const {
  if (symbol.Hdl2d.IsEmpty() || symbol.Hdl2d == L"0" || symbol.BlockName.IsEmpty()) return AcDbObjectId();
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db) return AcDbObjectId();
  const AcDbObjectId id = objIdFromHandleString(symbol.Hdl2d, db);
  if (id.isNull()) return AcDbObjectId();
  for (const tSymbol* other : m_allSymbols)
    if (other != &symbol && other->Draw.ObjectId == id) return AcDbObjectId();
  AcDbBlockReference* ref = nullptr;
  if (acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk || !ref) return AcDbObjectId();
  const bool inModel = ref->ownerId() == db->modelSpaceId();
  resbuf* mark = ref->xData(SymbolMarkApplication());
  ref->close();
  bool own = false;
  if (mark && mark->rbnext && mark->rbnext->restype == 1000) own = symbol.BlockName == mark->rbnext->resval.rstring;
  if (mark) acutRelRb(mark);
  return inModel && own ? id : AcDbObjectId();
}

int CSgDrawing::EraseDrawnSymbol(tSymbol& symbol) {
  int erased = 0;
  if (!symbol.Draw.ObjectId.isNull()) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, symbol.Draw.ObjectId, AcDb::kForWrite) == Acad::eOk) {
      erased = entity->erase() == Acad::eOk;
      entity->close();
    }
  }
  if (symbol.Draw.DrawData) {
    ElementeLoeschen(symbol.Draw.DrawData->entityIds);
    symbol.Draw.DrawData->entityIds.clear();
  }
  symbol.Draw.ObjectId = AcDbObjectId();
  symbol.Draw.InsertPoint = AcGePoint3d();
  return erased;
}

int CSgDrawing::BindSubElements(tSymbol& symbol) {
  if (symbol.Draw.DrawData) BindSubElementObjects(&symbol);
  return symbol.SubElements && symbol.SubElements->GetSymbolCount() > 0;
}
