// The plug-in's module object: host modules by net type, the network
// modules behind them, the scheme operations it carries itself and the
// forwarding to the scheme document and its drawing.
#include "VexaroKDUI/KdUiModule.h"

#include <cxxabi.h>
#include <dlfcn.h>

#include <cstring>
#include <cwchar>
#include <map>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "DlgSchemeGenerator.h"
#include "DlgSgOptions.h"
#include "DlgSgSchemeOptions.h"
#include "KdUiLibrary.h"
#include "VexaroKDUI/DrawingUtils.h"
#include "VexaroKDUI/HkRadiator.h"
#include "VexaroKDUI/SgDrawing.h"
#include "VexaroKDUI/SgFiler.h"
#include "SgDrawingSanitary.h"
#include "afx/tchar.h"
#include "arx/dbents.h"
#include "cadcommon/Handles.h"
#include "corebase/DataTree.h"
#include "namedreg/NamedRegistry.h"
#include "netframework/KdRnModuleExports.h"

// The network module's class lives in its own library; this one calls it
// through its virtual operations only and has no run-time type record of
// it to check calls against.
#define KDUI_CALLS_NET_MODULE __attribute__((no_sanitize("vptr")))

namespace {

// The mangled name of the network module base class.
constexpr const char* kNetModuleClass = "18CKdRnModuleExports";

bool InLoadedImage(const void* address) {
  Dl_info info{};
  return address && ::dladdr(address, &info) != 0 && info.dli_fname;
}

// Whether the class described by ti is, or derives from, the named class.
bool DerivesFrom(const std::type_info* ti, const char* name, int depth = 0) {
  if (!ti || depth > 64 || !InLoadedImage(ti)) return false;
  if (std::strcmp(ti->name(), name) == 0) return true;
  if (const auto* si = dynamic_cast<const abi::__si_class_type_info*>(ti))
    return DerivesFrom(si->__base_type, name, depth + 1);
  if (const auto* vmi = dynamic_cast<const abi::__vmi_class_type_info*>(ti)) {
    for (unsigned i = 0; i < vmi->__base_count; ++i)
      if (DerivesFrom(vmi->__base_info[i].__base_type, name, depth + 1)) return true;
  }
  return false;
}

}  // namespace

bool IsNetModuleOfClass(const CKdRnModuleExports* module, const char* mangledName) {
  if (!module) return false;
  const void* const* vtable = *reinterpret_cast<const void* const* const*>(module);
  return InLoadedImage(vtable) && InLoadedImage(vtable - 1) &&
         DerivesFrom(static_cast<const std::type_info*>(vtable[-1]), mangledName);
}

const wchar_t* NetModuleRegistryName(SG::ENetType net) {
  switch (net) {
    case SG::NetSanitary: return L"KDNETTRINKW_PTR";
    case SG::NetHeating: return L"KDNETHEIZUNG2_PTR";
    case SG::NetGas: return L"KDNETGAS_PTR";
    case SG::NetSewerage: return L"KDNETABWASSER_PTR";
    default: return nullptr;
  }
}

KDUI_CALLS_NET_MODULE CKdRnModuleExports* PublishedNetModule(const wchar_t* registryName) {
  if (!registryName) return nullptr;
  void* published = namedreg::GetNamedPtr(registryName);
  if (!published) return nullptr;
  // A polymorphic object starts with its vtable pointer; the type record
  // stands just before the table. Anything else is refused.
  const void* const* vtable = *static_cast<const void* const* const*>(published);
  if (!InLoadedImage(vtable) || !InLoadedImage(vtable - 1) ||
      !DerivesFrom(static_cast<const std::type_info*>(vtable[-1]), kNetModuleClass)) {
    kdui::LogFailure("PublishedNetModule", CString(registryName) + L" ist kein Netzmodul");
    return nullptr;
  }
  return static_cast<CKdRnModuleExports*>(published);
}

bool COrNetModuleExports::LinkPublishedNetModule(SG::ENetType net) {
  m_netModule = PublishedNetModule(NetModuleRegistryName(net));
  return m_netModule != nullptr;
}

CKdUiModule* CKdUiModule::GetImplPtr() {
  static CKdUiModule module;
  return &module;
}

CWnd* CKdUiModule::CreateSchemeGenerator(CSgFiler* scheme, CWnd* parent) {
  if (!scheme || !GetNetModule(scheme->GetNetType())) return nullptr;
  CDlgSchemeGenerator::SetGeneratorNetType(scheme->GetNetType());
  auto dlg = std::make_unique<CDlgSchemeGenerator>(scheme, parent);
  if (!dlg->Create(parent)) {
    kdui::LogFailure("CreateSchemeGenerator", L"das Fenster konnte nicht angelegt werden");
    return nullptr;
  }
  return dlg.release();
}

CWnd* CKdUiModule::CreateOptionsDialog(CSgFiler* scheme, CWnd* parent) {
  if (!scheme || scheme->GetNetType() < SG::NetSanitary || scheme->GetNetType() > SG::NetSewerage) return nullptr;
  const UINT templateId =
      scheme->GetNetType() == SG::NetHeating ? IDD_SG_OPTIONS_HEATING
      : scheme->GetNetType() == SG::NetGas   ? IDD_SG_OPTIONS_GAS
      : scheme->GetNetType() == SG::NetSewerage
          ? IDD_SG_OPTIONS_SEWERAGE
          : (scheme->IsTessaplanSmart() ? IDD_SG_OPTIONS_SANITARY_SMART : IDD_SG_OPTIONS_SANITARY_OR);
  auto dlg = std::make_unique<CDlgSgOptionsBase>(scheme, templateId, parent);
  if (!dlg->Create(parent)) {
    kdui::LogFailure("CreateOptionsDialog", L"das Fenster konnte nicht angelegt werden");
    return nullptr;
  }
  dlg->Reload();
  return dlg.release();
}

CWnd* CKdUiModule::CreateStoreyOptionsDialog(CSgFiler* scheme, CWnd* parent) {
  if (!scheme) return nullptr;
  auto dlg = std::make_unique<CDlgSgStoreyOptionsOr>(scheme, parent);
  if (!dlg->CreateModeless(parent)) {
    kdui::LogFailure("CreateStoreyOptionsDialog", L"das Fenster konnte nicht angelegt werden");
    return nullptr;
  }
  return dlg.release();
}

int CKdUiModule::DrawScheme(CSgFiler* scheme, const SG::tSchemeDrawParams& params) {
  CSgDrawing* drawing = scheme ? scheme->GetDrawing() : nullptr;
  return drawing ? drawing->Draw(params) : 0;
}

int CKdUiModule::EraseScheme(CSgFiler* scheme) {
  CSgDrawing* drawing = scheme ? scheme->GetDrawing() : nullptr;
  if (!drawing) return 0;
  drawing->m_extentsVarName = GetSchemeExtentsKey(scheme->GetNetType());
  return drawing->EraseDrawing();
}

int CKdUiModule::ReservedQuery(int, int, int) { return 0; }

void CKdUiModule::SetDrawingText(CSgFiler* scheme, const CString& key, const CString& value) {
  if (!scheme || value.IsEmpty()) return;
  if (CSgDrawing* drawing = scheme->GetDrawing()) drawing->SetDrawingText(key, value);
}

int CKdUiModule::SetSchemeLinesErased(CSgFiler* scheme, bool erase) {
  CSgDrawing* drawing = scheme ? scheme->GetDrawing() : nullptr;
  return drawing ? drawing->SetLinesErased(erase) : 0;
}

void CKdUiModule::PlaceMetersBeforeConnections(CSgFiler* scheme) {
  if (!scheme) return;
  for (int s = 0; s < scheme->GetStoreyCount(); ++s) {
    SG::tStorey& storey = scheme->GetStorey(s);
    for (int r = 0; r < storey.GetStrangCount(); ++r) {
      for (SG::tStrangSide& side : storey.GetStrang(r).Sides) {
        SG::tSymbolList& symbols = side.Symbols;
        auto firstOf = [&symbols](int type) {
          for (int i = 0; i < symbols.GetSize(); ++i)
            if (symbols[i].Is(type)) return i;
          return -1;
        };
        const int connection = firstOf(SG::SymConnType);
        if (connection < 0) continue;
        int meter = firstOf(SG::SymWaterMeter);
        if (meter < 0) meter = firstOf(SG::SymHeatMeter);
        if (meter < 0 || symbols[meter].Id != symbols[connection].Id + 1) continue;
        std::swap(symbols[meter].Id, symbols[connection].Id);
        std::swap(symbols[meter], symbols[connection]);
      }
    }
  }
}

SG::tSymbol* CKdUiModule::FindSymbolByObjectId(CSgFiler* scheme, const AcDbObjectId& id) {
  if (!scheme || id.isNull()) return nullptr;
  CSgDrawing* drawing = scheme->GetDrawing();
  return drawing ? drawing->FindDrawnSymbol(id) : nullptr;
}

SG::tSymbolPos CKdUiModule::FindSymbolPosByElementId(CSgFiler* scheme, int elementId) {
  if (!scheme || elementId < 1) return SG::tSymbolPos();
  for (int s = 0; s < scheme->GetStoreyCount(); ++s) {
    SG::tStorey& storey = scheme->GetStorey(s);
    for (int r = 0; r < storey.GetStrangCount(); ++r)
      for (int side = 0; side < 2; ++side) {
        const SG::tSymbolList& list = storey.GetStrang(r).Sides[side].Symbols;
        for (int i = 0; i < list.GetSize(); ++i)
          if (list[i].Pin == elementId && !list[i].Draw.ObjectId.isNull()) return SG::tSymbolPos(s, r, side, i);
      }
  }
  return SG::tSymbolPos();
}

SG::tSymbol* CKdUiModule::FindSymbolByElementId(CSgFiler* scheme, int elementId) {
  const SG::tSymbolPos pos = FindSymbolPosByElementId(scheme, elementId);
  if (!pos.IsValid()) return nullptr;
  return &scheme->GetStorey(pos.StoreyInd).GetStrang(pos.StrangInd).Sides[pos.Side].Symbols[pos.Id];
}

namespace {
CSymbolPtrArray& StoreySymbols() {
  static CSymbolPtrArray list;
  return list;
}
}  // namespace

CSymbolPtrArray& CKdUiModule::CollectStoreySymbols(SG::tStorey& storey) {
  CSymbolPtrArray& list = StoreySymbols();
  list.RemoveAll();
  for (int r = 0; r < storey.GetStrangCount(); ++r)
    for (SG::tStrangSide& side : storey.GetStrang(r).Sides)
      for (int i = 0; i < side.Symbols.GetSize(); ++i) list.Add(&side.Symbols[i]);
  return list;
}

int CKdUiModule::SetHostModule(COrNetModuleExports* host, SG::ENetType net) {
  if (net >= 0 && net < 4) m_hosts[net] = host;
  return net;
}

COrNetModuleExports* CKdUiModule::GetHostModule(SG::ENetType net) const {
  return net >= 0 && net < 4 ? m_hosts[net] : nullptr;
}

CKdRnModuleExports* CKdUiModule::GetNetModule(SG::ENetType net) const {
  const COrNetModuleExports* host = GetHostModule(net);
  return host ? host->GetNetModulePtr() : nullptr;
}

KDUI_CALLS_NET_MODULE int CKdUiModule::EnsureNetModuleReady(SG::ENetType net, bool synchronous) {
  CKdRnModuleExports* module = GetNetModule(net);
  return module ? (module->ensureInitialized(synchronous) ? 1 : 0) : 0;
}

void CKdUiModule::CollectRadiatorSymbols(CSgFiler* scheme, CSymbolPtrArray& list, int strangFilter) {
  if (!scheme) return;
  for (int s = 0; s < scheme->GetStoreyCount(); ++s) {
    SG::tStorey& storey = scheme->GetStorey(s);
    for (int r = 0; r < storey.GetStrangCount(); ++r) {
      if (strangFilter >= 0 && r != strangFilter) continue;
      for (SG::tStrangSide& side : storey.GetStrang(r).Sides)
        for (int i = 0; i < side.Symbols.GetSize(); ++i)
          if (side.Symbols[i].Is(SG::SymRadiator) && side.Symbols[i].IsValid()) list.Add(&side.Symbols[i]);
    }
  }
}

namespace {
// Value number `index` of a leaf of the node; empty when there is none.
CString LeafValue(const CNode* node, const wchar_t* leaf, int index) {
  const CLeaf* found = node ? node->FindLeaf(leaf) : nullptr;
  return found ? found->GetValue(index) : CString();
}
}  // namespace

void CKdUiModule::SetRadiatorDataFromNode(SG::tSymbol& symbol, const CNode* node) {
  if (!node) return;
  symbol.GetData<SG::tRadiatorData>(true);
  symbol.Pin = ::_wtoi(LeafValue(node, L"ProEl", 2));
  symbol.ConnSetName = LeafValue(node, L"AnbSet", 1);
  // The radiator's own values through its record.
  CHeizkoerper radiator;
  radiator.ReadFromNode(node);
  tHkRecord record;
  HkRecordFromRadiatorData(*symbol.GetData<SG::tRadiatorData>(), record);
  radiator.CopyToRecord(record);
  RadiatorDataFromHkRecord(record, *symbol.GetData<SG::tRadiatorData>());
}

void CKdUiModule::SetManifoldDataFromNode(SG::tSymbol& symbol, const CNode* node) {
  if (!node) return;
  SG::tFHManifoldData* data = symbol.GetData<SG::tFHManifoldData>(true);
  symbol.Pin = ::_wtoi(LeafValue(node, L"ProEl", 2));
  // The manifold's values through the outlet record (both 224 bytes, one layout).
  static_assert(sizeof(SG::tFHManifoldData) == sizeof(tSubnetOutletData));
  CFBHVerteiler manifold;
  manifold.ReadFromNode(node);
  tSubnetOutletData record;
  std::memcpy(static_cast<void*>(&record), data, sizeof record);
  FillManifoldOutletData(manifold, record);
  std::memcpy(static_cast<void*>(data), &record, sizeof record);
}

namespace {

// Up to `chars` characters as UTF-16, zero-terminated and zero-padded into
// a field of (chars + 1) * 2 bytes.
void PutText(unsigned char* block, int offset, const CString& text, int chars) {
  int units = 0;
  for (int i = 0; i < text.GetLength() && units < chars; ++i) {
    const unsigned c = static_cast<unsigned>(text[i]);
    if (c > 0xFFFF) {
      if (units + 2 > chars) break;
      const unsigned v = c - 0x10000;
      const unsigned hi = 0xD800 + (v >> 10), lo = 0xDC00 + (v & 0x3FF);
      block[offset + 2 * units] = hi & 0xFF;
      block[offset + 2 * units + 1] = hi >> 8;
      block[offset + 2 * units + 2] = lo & 0xFF;
      block[offset + 2 * units + 3] = lo >> 8;
      units += 2;
    } else {
      block[offset + 2 * units] = c & 0xFF;
      block[offset + 2 * units + 1] = (c >> 8) & 0xFF;
      ++units;
    }
  }
}

void PutInt(unsigned char* block, int offset, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) block[offset + i] = (v >> (8 * i)) & 0xFF;
}

// The values of a list separated by ':' (none for an empty list).
std::vector<CString> ListValues(const CString& list) {
  std::vector<CString> values;
  if (list.IsEmpty()) return values;
  int pos = 0;
  for (;;) {
    const int found = list.Find(L':', pos);
    if (found < 0) {
      values.push_back(list.Mid(pos));
      break;
    }
    values.push_back(list.Mid(pos, found - pos));
    pos = found + 1;
  }
  return values;
}

CString ValueAt(const std::vector<CString>& values, std::size_t i) { return i < values.size() ? values[i] : CString(); }

int FlagAt(const std::vector<CString>& values, std::size_t i) { return i < values.size() ? ::_wtoi(values[i]) : 1; }

void PutTextBlock(unsigned char* block, int offset, const std::vector<CString>& values) {
  PutText(block, offset, ValueAt(values, 0), 10);
  PutText(block, offset + 22, ValueAt(values, 1), 101);
  PutText(block, offset + 226, ValueAt(values, 2), 132);
}

}  // namespace

int CKdUiModule::SetEntityXDataTexts(const AcDbObjectId& entity, const CString& texts1, const CString& texts2) {
  const std::vector<CString> list1 = ListValues(texts1), list2 = ListValues(texts2);
  const bool fill1 = !list1.empty() && FlagAt(list1, 3) == 0;
  const bool fill2 = !list2.empty() && FlagAt(list2, 3) == 0 && FlagAt(list2, 4) == 1;
  if (!fill1 && !fill2) return 0;

  AcDbObject* obj = nullptr;
  if (acdbOpenObject(obj, entity, AcDb::kForWrite) != Acad::eOk || !obj) return 0;
  int result = 0;
  resbuf* xdata = obj->xData(L"VEXARO");
  std::vector<unsigned char> block(kEntityTextsBlockSize, 0);
  if (xdata && GetBinaryXDataLength(xdata, L"VEXARO") >= kEntityTextsPrefix &&
      GetBinaryXData(xdata, kEntityTextsPrefix, block.data(), L"VEXARO")) {
    if (fill1) PutTextBlock(block.data(), 1106, list1);
    if (fill2) PutTextBlock(block.data(), 1598, list2);
    const double height = 2.5;
    std::memcpy(block.data() + 2090, &height, sizeof height);
    PutInt(block.data(), 2098, 0);
    PutInt(block.data(), 2102, 0);
    PutInt(block.data(), 2106, 2);
    PutInt(block.data(), 2110, (fill1 ? 1u : 0u) | (fill2 ? 6u : 0u));
    if (SetBinaryXData(xdata, kEntityTextsBlockSize, block.data()) == RTNORM && obj->setXData(xdata) == Acad::eOk)
      result = 1;
  }
  if (xdata) acutRelRb(xdata);
  obj->close();
  return result;
}

void CKdUiModule::SetHostValues(int message1, int message2, int message3) {
  m_hostMessages[0] = message1;
  m_hostMessages[1] = message2;
  m_hostMessages[2] = message3;
}

void CKdUiModule::InitSchemeDrawing() { ::InitSchemeDrawing(); }

void CKdUiModule::UpdateUsageUnitObjects(CSgFiler* scheme) {
  if (!scheme) return;
  std::vector<SG::tSymbol*> symbols;
  scheme->BuildDrawingLinks(symbols);
  for (SG::tUsageUnit& unit : scheme->UsageUnits) {
    unit.Objects.clear();
    for (const SG::tSymbol* symbol : symbols)
      if (symbol->ConsumUnitId == unit.Id && !symbol->Draw.ObjectId.isNull())
        unit.Objects.push_back(symbol->Draw.ObjectId);
  }
}

CString XDataToText(const resbuf* chain) {
  CString text;
  for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
    CString value;
    const int code = rb->restype;
    if (code == 1004) {
      for (int i = 0; i < rb->resval.rbinary.clen; ++i)
        value.AppendFormat(L"%02X", static_cast<unsigned char>(rb->resval.rbinary.buf[i]));
    } else if ((code >= 1010 && code <= 1013) || code == 1011) {
      value.Format(L"%.16g,%.16g,%.16g", rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
    } else if (code >= 1040 && code <= 1042) {
      value.Format(L"%.16g", rb->resval.rreal);
    } else if (code == 1070) {
      value.Format(L"%d", rb->resval.rint);
    } else if (code == 1071) {
      value.Format(L"%d", rb->resval.rlong);
    } else if (rb->resval.rstring && (code == 1000 || code == 1001 || code == 1002 || code == 1003 || code == 1005)) {
      value = rb->resval.rstring;
    }
    text.AppendFormat(L"%d:%s\r\n", code, value.GetString());
  }
  return text;
}

CString UpdateStationRecordText(const CString& text) {
  if (text.Find(L"VX_GAS_BT") >= 0 || text.Find(L"_BT") < 0) return text;
  for (int k = 5; k <= 9; ++k) {
    CString old;
    old.Format(L"_BT\r\n1071:%d\r\n1071:0\r\n1071:-1\r\n1071:0\r\n", k);
    if (text.Find(old) < 0) continue;
    CString mended = text;
    mended.Replace(old, L"_BT\r\n1071:4\r\n1071:0\r\n1071:-1\r\n1005:0\r\n");
    return mended;
  }
  return text;
}

KDUI_CALLS_NET_MODULE int CKdUiModule::EditSymbolComponent(CSgFiler* scheme, SG::tSymbol& symbol, CWnd* parent) {
  if (!scheme) return 0;
  CKdRnModuleExports* module = GetNetModule(scheme->GetNetType());
  if (!module) return 0;
  const AcDbObjectId object = symbol.Draw.ObjectId;
  if (!module->editBauteil(ToHandle(object), parent)) return 0;
  AcDbObject* obj = nullptr;
  if (acdbOpenObject(obj, object, AcDb::kForRead) != Acad::eOk || !obj) return 0;
  resbuf* xdata = obj->xData();
  obj->close();
  if (!xdata) return 0;
  const CString text = UpdateStationRecordText(XDataToText(xdata));
  acutRelRb(xdata);
  if (text == symbol.xData) return 0;
  symbol.xData = text;
  return 1;
}

CString ToHandle(const AcDbObjectId& id) { return handleStringFromObjId(id); }

AcDbObjectId ToObjectId(const CString& handle) { return objIdFromHandleString(handle); }
