// The module's technical-data store in the real host: the shipped file as
// the store and netcommon's catalogue both read it, type codes by name, and
// a component given its record with or without the element's stored data.
#include <memory>

#include "PotableHostFixture.h"
#include "netcommon/TecUtils.h"
#include "netframework/model/BauteilFactory.h"
#include "netframework/model/NetModel.h"
#include "netframework/vxNetTecManager.h"
#include "potablenet/TypeCodes.h"

namespace {

TEST(TypeCodes, ByTheBeginningOfTheName) {
  struct Case {
    const wchar_t* name;
    int code;
  } cases[] = {
      {L"pumpe", 103},           {L"Hausanschluss", 100},
      {L"Dosieranlage", 116},    {L"Dose", 113},
      {L"Venturi", 123},         {L"Vent", 0},
      {L"Verbraucher", 107},     {L"Auslass", 107},
      {L"Z\u00e4hler", 112},     {L"Z\u00c4HLER", 112},
      {L"vxFilter", 114},        {L"VXFILTER", 114},
      {L"vxFilterX", 0},                                          // the whole name takes part
      {L"vxAbsperrVentil", 121}, {L"vxAusdehnungsgefXXXX", 122},  // only 16 characters take part
      {L"vxRad", 126},           {L"vxRadiator", 0},
      {L"Artischocke", 127},  // only 4 characters take part
      {L"Artefakt", 0},          {L"", 0},
      {L"Unbekannt", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(GetBauteilTypeFromName(c.name), c.code) << CString(c.name).ToUtf8();
}

using TecStoreInHost = PotableHostFixture;

TEST_F(TecStoreInHost, ShippedFileIsReadByTheStoreAndByNetcommon) {
  initialise();
  vxNetTecManager* store = GetTecManager();
  ASSERT_NE(store, nullptr);
  struct Case {
    const wchar_t* reference;
    const wchar_t* number;
    int type;
  } cases[] = {
      {L"TW_HAUSANSCHLUSS_1", L"101", 100},
      {L"#1988.tec:110", L"110", 112},  // "#TYP Zähler", read as Windows-1252
      {L"tw_wasserzaehler", L"110", 112},
      {L"#111", L"111", 101},
  };
  for (const Case& c : cases) {
    vxNetTecData* record = store->findTecData(c.reference);
    ASSERT_NE(record, nullptr) << CString(c.reference).ToUtf8();
    EXPECT_EQ(record->getNumber(), c.number);
    EXPECT_EQ(record->getType(), c.type);
    EXPECT_EQ(record->getFileName(), L"1988");
  }
  EXPECT_EQ(store->getFile(0)->getName(), L"1988");
  EXPECT_EQ(store->getFile(0)->getHersteller(), L"Standard");
  EXPECT_EQ(driver.Messages().size(), 0u);  // no faulty record in the shipped file

  // netcommon's catalogue of the trade reads the same file.
  TecInfo* info = TecUtils::getInstance(kTW)->findByName(L"TW_HAUSANSCHLUSS_1");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->num, L"101");
  EXPECT_EQ(info->fileName, L"1988.TEC");
}

TEST_F(TecStoreInHost, StoredDataAreKeptOnlyForTheSameTechnicalType) {
  initialise();
  CStringArray symbols;
  CStringList layers, types;
  layers.AddTail(L"*SYMBOLE*");
  types.AddTail(L"INSERT");
  ASSERT_TRUE(cad->selectObjects(L"_X", symbols, layers, types, L""));

  // An element whose component has saved records, and its record.
  CString handle;
  vxNetTecData* record = nullptr;
  for (INT_PTR i = 0; i < symbols.GetSize() && !record; ++i) {
    std::unique_ptr<vxNetBauteil> c(CreateBauteilFromElement(GetBauteilFactoryMap(), symbols[i], false));
    if (!c || !c->getTecData()) continue;
    handle = symbols[i];
    record = c->getTecData();
    c->setDataSetNumber(L"gespeichert");
    // The records alone: a component with technical data also stores its type.
    c->setTecData(nullptr);
    vxFilerTypeArray kinds;
    kinds.Add(Vexaro::ftBauteil);
    kinds.Add(Vexaro::ftAnschluss);
    kinds.Add(Vexaro::ftMaterial);
    ASSERT_TRUE(c->saveXData(kinds));
  }
  ASSERT_NE(record, nullptr);
  const CString ownType = record->getTypeText() + record->getSubtypeText();

  struct Case {
    const wchar_t* variable;  // null: none stored
    const wchar_t* value;
    bool keepStored;
    bool recordsRead;
  } cases[] = {
      {nullptr, nullptr, true, true},                // nothing stored: the element's records
      {nullptr, nullptr, false, false},              // a reference: the technical data
      {L"VX_LAST_TECTYPE", ownType, true, true},     // the plain key, while the infix key is missing
      {L"VX_LAST_TECTYPE", L"Andere", true, false},  // another technical type
      {L"VX_LAST_TECTYPE_PW", ownType, true, true},  // the infix key is asked first
      {L"VX_LAST_TECTYPE_PW", L"Andere", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variable ? CString(c.variable).ToUtf8() + " " + CString(c.value).ToUtf8() : "none");
    if (c.variable) {
      ASSERT_NE(cad->storeObjectStringVariable(kTW, c.variable, c.value, 4, handle), 0);
    }
    std::unique_ptr<vxNetBauteil> c2(CreateBauteilByType(GetBauteilFactoryMap(), record->getType(), handle));
    ASSERT_NE(c2, nullptr);
    ApplyTecDataToBauteil(c2.get(), record, c.keepStored);
    EXPECT_EQ(c2->getDataSetNumber() == L"gespeichert", c.recordsRead);
  }
}

}  // namespace
