// The label values every drainage component gives (name, number, storey, room, pipe run), the
// label items it offers and the dimension label text.
#include <corebase/vxAttribute.h>
#include <netframework/LabelInfo.h>
#include <netframework/TextHelpers.h>

#include "drainnet/AwLabelUnits.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetTeilstrecke.h"

// Supplies the values for the labels common to all components and builds the tables of label items
// that can be offered. The fill method recognises an attribute by its key and returns whether the
// key was one of its own, so false leaves the attribute to the caller. The tables start with the
// common items, whose keys are the ones answered here, and then add the rows of the component
// type.
bool vxNetBauteil::fillLabelAttribute(vxAttribute& attribute) {
  const CString& key = attribute.key;
  if (key == L"VX_WW_ELEMENT_NAME" || key == L"NAME") {
    CString name = vxNetBauteil::getDisplayName();
    // The search text is a backslash followed by the letter n, not a real line break; a stored
    // "A\nB" becomes "A B".
    if (m_typeCode == AW_ABLAUF || m_typeCode == AW_DRUCKABLAUF) name.Replace(L"\\n", L" ");
    attribute.setText(name);
    return true;
  }
  if (key == L"VX_WW_ELEMENT_NUMBER" || key == L"NUM") {
    attribute.setDouble(m_number, 1000002, 0);
    // Set after setDouble so that these values stand, whatever that call has stored.
    attribute.valueType = 2;
    attribute.intValue = m_number;
    return true;
  }
  const bool storey = key == L"VX_WW_SURROUNDING_STOREYNAME" || key == L"VX_WW_SURROUNDING_STOREYNR";
  const bool room = key == L"VX_WW_SURROUNDING_ROOMNAME" || key == L"VX_WW_SURROUNDING_ROOMNR";
  const bool run = key == L"VX_WW_SURROUNDING_PIPERUNNAME" || key == L"VX_WW_SURROUNDING_STRANGNR";
  if (!storey && !room && !run) return false;
  const vxNetTeilstrecke* section = getTeilstrecke();
  const C12056Config* config = GetAwConfig();
  // Without a section or configuration the text stays as it was, yet the key still counts as
  // handled.
  if (section && config) {
    const AwSectionSettings& s = section->getSettings();
    attribute.setText(storey ? config->getGeschossName(s.geschoss)
                      : room ? config->getRaumName(s.raum)
                             : config->getStrangName(s.strang));
  }
  return true;
}

void AddBauteilLabelInfo(LabelInfoArmatur& labels) {
  // A key added here also needs a branch in fillLabelAttribute to get its value.
  const struct {
    int shown;
    const wchar_t* key;
    const wchar_t* caption;
  } items[] = {
      {1, L"VX_WW_ELEMENT_NAME", L"@Label@Name"},
      {1, L"VX_WW_ELEMENT_NUMBER", L"@Label@Bauteil-Nummer"},
      {0, L"VX_WW_SURROUNDING_STOREYNAME", L"@Label Umgebungsdef@Geschossbezeichnung"},
      {0, L"VX_WW_SURROUNDING_ROOMNAME", L"@Label Umgebungsdef@Raumbezeichnung"},
      {0, L"VX_WW_SURROUNDING_PIPERUNNAME", L"@Label Umgebungsdef@Strangbezeichnung"},
  };
  for (const auto& item : items)
    labels.addItem(
        LabelInfoItem(item.shown, GetAwLabelUnitOfKey(item.key), item.key, TranslateModuleText(item.caption)));
}

// The table is created inside the list, and the returned pointer lets the caller go on filling it.
LabelInfoArmatur* AddAwLabelTable(CLabelInfoArmaturList& list, const wchar_t* caption, int typeCode,
                                  std::initializer_list<AwLabelRow> rows) {
  LabelInfoArmatur* table = list.addNew();
  table->caption = TranslateModuleText(caption);
  table->classType = typeCode;
  AddBauteilLabelInfo(*table);
  for (const AwLabelRow& row : rows)
    table->addItem(LabelInfoItem(row.shown, GetAwLabelUnitOfKey(row.key), row.key, TranslateModuleText(row.caption)));
  return table;
}
