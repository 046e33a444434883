// Names and keys derived from a scheme's net type: symbol folder, trade
// letter, generator page, default riser label, consumer flag and the suffix
// of drawing-variable names.
#include "VexaroKDUI/SgFiler.h"
#include "VexaroKDUI/SgSymbolTypes.h"

using namespace SG;

namespace {

struct tNetNames {
  const wchar_t* folder;
  const wchar_t* letter;
  const wchar_t* generator;
  const wchar_t* label;
  const wchar_t* suffix;
  int consumerFlag;
};

// Drinking water, heating, gas, sewerage; then any other net type.
const tNetNames kNames[] = {
    {L"Sanitaer", L"S", L"Generator_Sanitary", L"Strang", L"_S", FlagSanitary},
    {L"Heizung", L"H", L"Generator_Heating", L"Heizung_Strang", L"_H", FlagHeating},
    {L"Gas", L"G", L"Generator_Gas", L"Strang", L"_G", FlagGas},
    {L"Sanitaer", L"S", L"Generator_Sewerage", L"Strang", L"_A", FlagSanitary},
    {L"", L"", L"", L"Strang", L"", 0},
};

const tNetNames& NamesOf(int net) { return kNames[net >= 0 && net <= 3 ? net : 4]; }

}  // namespace

const wchar_t* CSgFiler::GetNetFolderName() const { return NamesOf(NetType).folder; }
const wchar_t* CSgFiler::GetNetLetter() const { return NamesOf(NetType).letter; }
CString CSgFiler::GetGeneratorName() const { return NamesOf(NetType).generator; }
CString CSgFiler::GetDefaultStrangLabel() const { return NamesOf(NetType).label; }

BOOL CSgFiler::IsConsumerSymbol(const tSymbol& symbol) const {
  const int flag = NamesOf(NetType).consumerFlag;
  return flag && symbol.HasFlag(flag) ? TRUE : FALSE;
}

const wchar_t* GetNetSuffix(ENetType net) { return NamesOf(net).suffix; }

CString GetSchemeDefinitionKey(ENetType net) { return CString(L"SchemeDefinition") + GetNetSuffix(net); }

CString GetSchemeExtentsKey(ENetType net) { return CString(L"SchemeExtents") + GetNetSuffix(net); }
