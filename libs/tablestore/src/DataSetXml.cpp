// The XML form of a data set: writing, and reading back with names matched
// without regard to case.
#include <pugixml.hpp>

#include "Internal.h"
#include "XmlRead.h"
#include "afx/encoding.h"
#include "corebase/Units.h"
#include "corebase/XmlUtils.h"
#include "tablestore/DataSet.h"

using ts::attribute;
using ts::child;
using ts::sameName;
using ts::textOf;

namespace {

// Writes a data set as an XML document and builds a set from such a text. The cells are written in
// storage order without any index, so reading works only because the dimensions are restored
// first, in the same order. Gaps, string escapes and list joining each have a counterpart in the
// reader, so both directions must be changed together. Both getAsXml methods lead to one shared
// function.
std::string utf8(const CString& s) { return afx::EncodeUtf8(s.str()); }

void appendText(pugi::xml_node parent, const char* name, const CString& text) {
  parent.append_child(name).append_child(pugi::node_pcdata).set_value(utf8(text).c_str());
}

CString cellText(const DataSetVarType& v, EDataSetVarType setKind) {
  switch (v.getType()) {
    // A gap is written as 1e301, which the reader turns back into kDataSetGap because it lies
    // above 1e300.
    case eDouble: return CString(ts::formatNumber(v.getDouble() == kDataSetGap ? 1e301 : v.getDouble()));
    case eString: return ts::escapeCell(v.getString());
    // A cell that holds neither kind still needs an entry, or all following cells would move up by
    // one.
    default: return setKind == eString ? CString() : CString(L"0");
  }
}

}  // namespace

namespace ts {
// Shared with CDataSubset::getAsXml: a set's document text.
CString setAsXml(const CDataSet* set);
}  // namespace ts

// Writes the whole underlying set, whatever cells the subset has selected.
CString CDataSubset::getAsXml() const { return ts::setAsXml(m_set); }

// The cast only serves the constructor of CDataSubset; writing does not change the set.
CString CDataSet::getAsXml() const { return CDataSubset(const_cast<CDataSet*>(this)).getAsXml(); }

namespace ts {

CString setAsXml(const CDataSet* set) {
  pugi::xml_document doc;
  // A null set gives a document without a root element.
  if (set) {
    pugi::xml_node ds = doc.append_child("dataSet");
    ds.append_attribute("id").set_value(utf8(set->getId()).c_str());
    ds.append_attribute("description").set_value(utf8(set->getDescription()).c_str());
    ds.append_attribute("unit").set_value(utf8(vxUnits::getUnitEnumName(set->getUnit())).c_str());
    ds.append_attribute("dataType").set_value(utf8(DataSetVarType::getTypeStringFromEnum(set->getVarType())).c_str());
    if (!set->getVersion().IsEmpty()) ds.append_attribute("version").set_value(utf8(set->getVersion()).c_str());
    for (int i = 0; i < set->getCountOfMerkmale(); ++i) {
      const Merkmal& m = *set->getMerkmalAt(i);
      pugi::xml_node mx = ds.append_child("merkmal");
      mx.append_attribute("id").set_value(utf8(m.id).c_str());
      mx.append_attribute("description").set_value(utf8(m.description).c_str());
      mx.append_attribute("unit").set_value(utf8(vxUnits::getUnitEnumName(m.unit)).c_str());
      mx.append_attribute("isInterpolatable").set_value(m.interpolatable ? "true" : "false");
      mx.append_attribute("isIrrelevant").set_value(m.irrelevant ? "true" : "false");
      std::vector<CString> entries;
      for (double v : m.values) entries.emplace_back(formatNumber(v));
      appendText(mx, "values", joinList(entries));
      if (!m.settings.empty()) {
        entries.clear();
        // Names are escaped singly before joining; the reader splits first and unescapes
        // afterwards.
        for (const auto& s : m.settings) entries.push_back(escapeCell(s));
        appendText(mx, "settingNames", joinList(entries));
      }
    }
    std::vector<CString> cells;
    cells.reserve(size_t(set->getCountOfCells()));
    for (const auto& v : DataSetAccess::data(*set)) cells.push_back(cellText(v, set->getVarType()));
    appendText(ds, "data", joinList(cells));
  }
  CString text = CPugiXmlUtils::xmlToString(doc, true);
  // Expects bare line feeds from the writer, as an existing CR LF would become CR CR LF.
  text.Replace(L"\n", L"\r\n");
  return text;
}

}  // namespace ts

// The caller owns the result. Null is returned for a missing root, for an empty id, description or
// unit on the set or a dimension, and for a dimension the factory rejects.
CDataSet* CDataSet::createViaXml(CString text) {
  pugi::xml_document doc;
  CPugiXmlUtils::readInViaXmlString(text, doc);
  const pugi::xml_node ds = child(doc, "dataSet");
  if (!ds) return nullptr;
  const CString id = attribute(ds, "id"), description = attribute(ds, "description"), unit = attribute(ds, "unit");
  const CString dataType = attribute(ds, "dataType"), version = attribute(ds, "version");
  if (id.IsEmpty() || description.IsEmpty() || unit.IsEmpty()) return nullptr;
  const EDataSetVarType kind = dataType.IsEmpty() ? eDouble : DataSetVarType::getTypeEnumFromString(dataType);
  CDataSetFactory f = create(description, version, kind, vxUnits::getEnumValueByNameCaseInsensitive(unit), id);
  // The set is taken out of the first factory at once and a second one goes on building the same
  // object, so each early return below frees it.
  std::unique_ptr<CDataSet> guard(f.finish(false));  // owns the set until it is complete
  f = CDataSetFactory(guard.get());
  std::vector<CString> entries;
  // Other elements are skipped, so the data element may even stand before the dimensions; it is
  // read after the loop, once the cell count is known.
  for (pugi::xml_node mx = ds.first_child(); mx; mx = mx.next_sibling()) {
    if (mx.type() != pugi::node_element || !sameName(mx.name(), "merkmal")) continue;
    const CString mid = attribute(mx, "id"), mdesc = attribute(mx, "description"), munit = attribute(mx, "unit");
    if (mid.IsEmpty() || mdesc.IsEmpty() || munit.IsEmpty()) return nullptr;
    // The defaults differ: without the attributes a dimension is interpolatable and not
    // irrelevant.
    const bool interpolatable = attribute(mx, "isInterpolatable") != L"false";
    const bool irrelevant = attribute(mx, "isIrrelevant") == L"true";
    // Without a values element, the text of the merkmal element itself serves as the list.
    const pugi::xml_node vx = child(mx, "values");
    // Reads one entry more than allowed, so that an oversized list stays recognisable instead of
    // being cut to a legal length.
    ts::splitList(textOf(vx ? vx : mx), entries, size_t(kMaxCells) + 1);
    std::vector<double> values;
    for (const auto& e : entries) values.push_back(ts::readNumber(e));
    entries.clear();
    CStringArray settings;
    if (const pugi::xml_node sx = child(mx, "settingNames")) {
      ts::splitList(textOf(sx), entries, size_t(kMaxCells));
      for (const auto& e : entries) settings.Add(ts::unescapeCell(ts::trimmed(e)));
    }
    f = f.mitMerkmal(mid, mdesc, vxUnits::getEnumValueByNameCaseInsensitive(munit), values, &settings, interpolatable,
                     irrelevant);
    if (f.hasFailed()) return nullptr;
  }
  // Entries beyond the cell count are dropped, so they are not even kept.
  ts::splitList(textOf(child(ds, "data")), entries, size_t(guard->m_cellCount));
  auto& data = guard->m_data;
  data.clear();
  data.reserve(entries.size());
  for (const auto& e : entries) {
    if (kind == eString) {
      data.emplace_back(ts::unescapeCell(e));
    } else {
      // Every kind other than eString is stored as a double, whatever dataType says.
      double v = ts::readNumber(e);
      if (v > 1e300) v = kDataSetGap;
      if (v < -1e300) v = -kDataSetGap;
      data.emplace_back(v);
    }
  }
  f.finish(false);
  // Only now does the guard give up the set; finish returned the same object, so its result is not
  // needed.
  return guard.release();
}
