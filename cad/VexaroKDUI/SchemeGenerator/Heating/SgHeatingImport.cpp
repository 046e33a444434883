// A heating scheme from a heating project of the desktop's heating
// calculation ("*.pro;*.vtm"): its risers with names and temperatures, its
// storeys with names, keys and heights, the radiators of its rooms on the
// riser sides, its floor-heating manifolds, and a heat generator on the first
// riser; the project's radiator design settings ("HKAUSLEGUNG": the global
// valves) go to the scheme and to the heating module. The whole project is
// checked before the scheme changes.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <exception>
#include <map>
#include <memory>
#include <vector>

#include "SgDrawingSanitary.h"
#include "VexaroKDUI/KdUiModule.h"
#include "VexaroKDUI/SgFiler.h"
#include "corebase/CheckedNumber.h"
#include "corebase/DataTree.h"
#include "heatnet/KdNetHeizung2.h"

// The heating module lives in its own library: its run-time type is not this one's.
#define KDUI_CALLS_HEAT_MODULE __attribute__((no_sanitize("vptr")))

using namespace SG;

namespace {

// Value number `index` (from 1) of the node's leaf; empty when there is none.
CString Value(const CNode* node, const wchar_t* leaf, int index) {
  const CLeaf* found = node ? node->FindLeaf(leaf) : nullptr;
  return found ? found->GetValue(index) : CString();
}

bool IntValue(const CNode* node, const wchar_t* leaf, int index, int& out) {
  const CString text = Value(node, leaf, index);
  if (text.IsEmpty()) return false;
  wchar_t* end = nullptr;
  const long v = std::wcstol(text.GetString(), &end, 10);
  if (!end || *end != 0) return false;
  out = static_cast<int>(v);
  return true;
}

// A number of the project by the checked conversion, within [lo, hi]; why
// says what is wrong otherwise.
bool CheckedDouble(const CString& text, double lo, double hi, double& out, std::wstring* why = nullptr) {
  return vxNumber::Parse(std::wstring_view(text.GetString(), size_t(text.GetLength())), out,
                         vxNumber::Rule::Within(lo, hi), why);
}

// A value the import has checked before (0 when empty).
double DoubleValue(const CNode* node, const wchar_t* leaf, int index) {
  double v = 0.0;
  CheckedDouble(Value(node, leaf, index), -std::numeric_limits<double>::max(), std::numeric_limits<double>::max(), v);
  return v;
}

// The refusal of a number: the record, the key, the value and why.
CString NumberRefusal(const CString& record, const wchar_t* key, const CString& value, const wchar_t* range) {
  std::wstring why;
  double v = 0.0;
  CheckedDouble(value, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max(), v, &why);
  if (why.empty()) why = std::wstring(L"not from ") + range;
  SgFilerLastErrorIsNumber() = true;
  return CString(vxNumber::Refusal(record.GetString(), key, value.GetString(), why).c_str());
}

std::vector<const CNode*> Children(const CNode* node, const wchar_t* name) {
  std::vector<const CNode*> out;
  for (const CNode* c = node ? node->FindChild(name) : nullptr; c; c = node->FindChild(name, c)) out.push_back(c);
  return out;
}

// A symbol appended at the end of a side; its index there.
tSymbol& AppendSymbol(tStrangSide& side, const tSymbol& symbol) { return side.Symbols[side.Symbols.Append(symbol)]; }

// The radiator design settings of a heating project's building: its global valve catalogue
// ("GlobalArmatures", a node of the caller's tree) or, without one, the names of the thermostatic
// and the return valve.
struct tHeatingDesignData {
  const CNode* armatures = nullptr;
  CString valve, returnValve;
};

bool ReadHeatingDesignData(const CNode* building, tHeatingDesignData& d) {
  d = tHeatingDesignData();
  const CNode* design = building ? building->FindChild(L"HKAUSLEGUNG") : nullptr;
  if (!design) return false;
  if (const CNode* armatures = design->FindChild(L"GlobalArmatures")) {
    d.armatures = armatures;
    return armatures->FindChild(L"HzArm") != nullptr;
  }
  if (const CLeaf* l = design->FindLeaf(L"hkVentil")) d.valve = l->GetRawData();
  if (const CLeaf* l = design->FindLeaf(L"hkRlv")) d.returnValve = l->GetRawData();
  return !d.valve.IsEmpty() || !d.returnValve.IsEmpty();
}

// The valves become the scheme's global valves (one text per valve, as the heating module reads
// them back); the heating module, when there is one, takes them at once.
KDUI_CALLS_HEAT_MODULE void ApplyHeatingDesignData(tSchemeSettings& settings, const tHeatingDesignData& d) {
  if (d.armatures) {
    settings.GlobalArmatures.RemoveAll();
    for (const CNode* a = d.armatures->FindChild(L"HzArm"); a; a = d.armatures->FindChild(L"HzArm", a)) {
      CString text;
      a->WriteToString(text, false, false, false);
      settings.GlobalArmatures.Add(text);
    }
  }
  CKdUiModule* ui = CKdUiModule::GetImplPtr();
  CKdRnModuleExports* module = ui ? ui->GetNetModule(NetHeating) : nullptr;
  if (!IsNetModuleOfClass(module, "14CKdNetHeizung2")) return;
  auto* heating = static_cast<CKdNetHeizung2*>(module);
  heating->initialize();
  if (d.armatures)
    heating->readArmaturNode(const_cast<CNode*>(d.armatures));
  else
    heating->setThermostatventilAuswahl(d.valve, d.returnValve);
}

}  // namespace

// Takes a heating project's tree into the scheme: its risers by number, its storeys with keys and
// heights, the rooms' radiators and floor-heating manifolds on the riser sides and a heat generator;
// every number checked, a refused project leaves the scheme unchanged (0).
int CSgFiler::ImportHeatingProject(CNode* root) {
  SgFilerLastError().Empty();
  SgFilerLastErrorIsNumber() = false;
  if (!root) return 0;
  try {
    int version = 0;
    if (root->FindLeaf(L"VERSION") && (!IntValue(root, L"VERSION", 1, version) || version < 8)) {
      SgFilerLastError().Format(L"Das Heizungsprojekt hat die Version %s; gelesen werden Projekte ab Version 8.",
                                Value(root, L"VERSION", 1).GetString());
      return 0;
    }
    const CNode* warm = root->FindChild(L"RootWarm");
    const CNode* building = root->FindChild(L"GEBAEUDE");
    const std::vector<const CNode*> risers = Children(warm, L"STRANG");
    // Everything the import refuses is found before the scheme changes.
    for (const CNode* r : risers) {
      const CNode* single = r->FindChild(L"EINROHRSTRANG");
      const CString singleText = Value(single, L"EINROHRSTRANG", 4);
      double singleValue = 0.0;
      if (!singleText.IsEmpty() && !CheckedDouble(singleText, -std::numeric_limits<double>::max(),
                                                  std::numeric_limits<double>::max(), singleValue)) {
        CString record;
        record.Format(L"STRANG \"%s\"", Value(r, L"ProEl", 4).GetString());
        SgFilerLastError() = NumberRefusal(record, L"EINROHRSTRANG", singleText, L"");
        return 0;
      }
      if (single && singleValue > 0) {
        SgFilerLastError() = L"Das Zeichnen der Einrohrheizung wird im Schemagenerator noch nicht unterstüzt.";
        return 0;
      }
      int number = 0, id = 0;
      if (r->FindLeaf(L"ProEl") && (!IntValue(r, L"ProEl", 1, number) || !IntValue(r, L"ProEl", 2, id))) {
        SgFilerLastError().Format(L"Unbekannte Strangnummer \"%s\" im Heizungsprojekt.",
                                  Value(r, L"ProEl", 1).GetString());
        return 0;
      }
    }

    // The numbers the scheme takes: temperatures (°C), storey heights (mm) and the radiators' heat
    // output (W) and sizes (mm).
    auto temperatures = [&](const CNode* node, const CString& record) {
      for (int k = 1; k <= 2; ++k) {
        const CString text = Value(node, L"GD", k);
        double v = 0.0;
        if (!text.IsEmpty() && !CheckedDouble(text, 0, 150, v)) {
          SgFilerLastError() = NumberRefusal(record, k == 1 ? L"GD (Vorlauf)" : L"GD (Rücklauf)", text, L"0 to 150 °C");
          return false;
        }
      }
      return true;
    };
    if (warm && !temperatures(warm, L"RootWarm")) return 0;
    for (const CNode* r : risers) {
      CString record;
      record.Format(L"STRANG \"%s\"", Value(r, L"ProEl", 4).GetString());
      if (!temperatures(r, record)) return 0;
      // A manifold's values as the scheme file keeps them (its reals within ±1e9; the second one is
      // kept a hundredfold).
      for (const CNode* manifold : Children(r, L"FBHVERTEILER")) {
        const CString where = record + L" / FBHVERTEILER \"" + Value(manifold, L"ProEl", 4) + L"\"";
        const struct {
          const wchar_t* leaf;
          int index;
          double most;
          const wchar_t* range;
        } values[] = {{L"GD2", 1, 1e9, L"-1e9 to 1e9"},
                      {L"Exp", 1, 1e9, L"-1e9 to 1e9"},
                      {L"Exp", 2, 1e7, L"-1e7 to 1e7"},
                      {L"Exp", 4, 1e9, L"-1e9 to 1e9"},
                      {L"Exp", 8, 1e9, L"-1e9 to 1e9"}};
        for (const auto& v : values) {
          const CString text = Value(manifold, v.leaf, v.index);
          double x = 0.0;
          CString trimmed = text;
          trimmed.Trim();
          if (trimmed.IsEmpty() || CheckedDouble(trimmed, -v.most, v.most, x)) continue;
          CString key;
          key.Format(L"%s (Wert %d)", v.leaf, v.index);
          SgFilerLastError() = NumberRefusal(where, key.GetString(), text, v.range);
          return 0;
        }
      }
    }
    int checkedStoreys = 0;
    for (const CNode* section : Children(building, L"BAUABSCHNITT"))
      for (const CNode* storeyNode : Children(section, L"GESCHOSS")) {
        // The storey the import fills keeps its floor build-up, suspended ceiling and slab (a new one
        // has the defaults): its height must stand above them, as the scheme file asks.
        tStorey fresh;
        fresh.Bodenaufbau = 150;  // as CSgFiler::InsertStorey makes a storey
        const tStorey& kept =
            checkedStoreys < GetStoreyCount() ? static_cast<const CSgFiler&>(*this).GetStorey(checkedStoreys) : fresh;
        const int parts = kept.Bodenaufbau + kept.Abhangdecke + kept.Deckendicke;
        ++checkedStoreys;
        CString record;
        record.Format(L"GESCHOSS \"%s\"", Value(storeyNode, L"ProEl", 4).GetString());
        CString text = Value(storeyNode, L"GD", 1);
        const wchar_t* key = L"GD";
        double height = 0.0;
        if (text.IsEmpty() || (CheckedDouble(text, 0, 20000, height) && height == 0.0)) {
          text = Value(storeyNode, L"Exp", 2);
          key = L"Exp";
        }
        if (!CheckedDouble(text, 100, 20000, height)) {
          SgFilerLastError() = NumberRefusal(record, key, text, L"100 to 20000 mm");
          return 0;
        }
        if (static_cast<int>(height) <= parts) {
          CString range;
          range.Format(L"above floor build-up, suspended ceiling and slab together (%d mm)", parts);
          SgFilerLastError() = NumberRefusal(record, key, text, range.GetString());
          return 0;
        }
        for (const CNode* apartment : Children(storeyNode, L"WOHNUNG"))
          for (const CNode* room : Children(apartment, L"RAUM"))
            for (const CNode* surface : Children(room, L"HEIZFLAECHE")) {
              CString where;
              where.Format(L"%s / RAUM \"%s\" / HEIZFLAECHE \"%s\"", record.GetString(),
                           Value(room, L"ProEl", 4).GetString(), Value(surface, L"ProEl", 4).GetString());
              // "GD": riser, heat output, height, length and depth after two leading values.
              const struct {
                int index;
                const wchar_t* key;
                double lo, hi;
                const wchar_t* range;
              } values[] = {{4, L"GD (Heizleistung)", 0, 1e6, L"0 to 1000000 W"},
                            {5, L"GD (Bauhöhe)", 1, 10000, L"1 to 10000 mm"},
                            {6, L"GD (Baulänge)", 1, 100000, L"1 to 100000 mm"},
                            {7, L"GD (Bautiefe)", 1, 10000, L"1 to 10000 mm"}};
              for (const auto& v : values) {
                const CString text = Value(surface, L"GD", v.index);
                double x = 0.0;
                if (surface->FindLeaf(L"GD") && !CheckedDouble(text, v.lo, v.hi, x)) {
                  SgFilerLastError() = NumberRefusal(where, v.key, text, v.range);
                  return 0;
                }
              }
            }
      }

    for (int s = 0; s < GetStoreyCount(); ++s) GetStorey(s).Strangs.RemoveAll();
    std::map<int, int> riserIndex, storeyIndex, apartmentStorey;
    int riserCount = 0;
    if (building) {
      // The risers in the order of their numbers.
      std::vector<const CNode*> sorted;
      for (const CNode* r : risers)
        if (r->FindLeaf(L"ProEl")) sorted.push_back(r);
      std::stable_sort(sorted.begin(), sorted.end(), [](const CNode* a, const CNode* b) {
        int na = 0, nb = 0;
        IntValue(a, L"ProEl", 1, na);
        IntValue(b, L"ProEl", 1, nb);
        return na < nb;
      });
      const double supply = DoubleValue(warm, L"GD", 1), back = DoubleValue(warm, L"GD", 2);
      for (size_t i = 0; i < sorted.size(); ++i) {
        tStrangData& data = GetStrangData(static_cast<int>(i));
        data.Name = Value(sorted[i], L"ProEl", 4);
        int id = 0;
        IntValue(sorted[i], L"ProEl", 2, id);
        riserIndex[id] = static_cast<int>(i);
        data.VLTemp = DoubleValue(sorted[i], L"GD", 1);
        data.RLTemp = DoubleValue(sorted[i], L"GD", 2);
        if (data.VLTemp == 0.0 && data.RLTemp == 0.0) {
          data.VLTemp = supply;
          data.RLTemp = back;
        }
      }
      riserCount = static_cast<int>(sorted.size());

      int index = 0;
      for (const CNode* section : Children(building, L"BAUABSCHNITT"))
        for (const CNode* storeyNode : Children(section, L"GESCHOSS")) {
          tStorey& storey = GetStorey(index);
          storey.SetStrangCount(riserCount);
          storey.Name = Value(storeyNode, L"ProEl", 4);
          int number = 0, id = 0;
          if (Value(storeyNode, L"ProEl", 3) == L"$NR2" && IntValue(storeyNode, L"ProEl", 1, number))
            storey.LayerKey.Format(L"%02i", number);
          if (IntValue(storeyNode, L"ProEl", 2, id)) storeyIndex[id] = index;
          double height = DoubleValue(storeyNode, L"GD", 1);
          if (height == 0.0) height = DoubleValue(storeyNode, L"Exp", 2);
          storey.Height = static_cast<int>(height);
          // The apartments alternately on the left and the right side.
          int side = 0;
          for (const CNode* apartment : Children(storeyNode, L"WOHNUNG")) {
            int apartmentId = 0;
            if (IntValue(apartment, L"ProEl", 2, apartmentId)) apartmentStorey[apartmentId] = index;
            for (const CNode* room : Children(apartment, L"RAUM")) {
              int pin = 0;
              IntValue(room, L"Exp", 1, pin);
              for (const CNode* surface : Children(room, L"HEIZFLAECHE")) {
                int riserId = 0;
                if (!IntValue(surface, L"GD", 3, riserId) || !riserIndex.count(riserId)) continue;
                tSymbol radiator;
                radiator.SetBlockName(L"Radiator");
                radiator.SetConnMode(1);
                CKdUiModule::GetImplPtr()->SetRadiatorDataFromNode(radiator, surface);
                radiator.Pin = pin;
                AppendSymbol(storey.GetStrang(riserIndex[riserId]).Sides[side], radiator);
              }
            }
            side = 1 - side;
          }
          ++index;
        }
    }

    // The floor-heating manifolds of each riser, on the right side of their storey.
    if (warm) {
      for (const CNode* r : risers) {
        int id = 0;
        if (!IntValue(r, L"ProEl", 2, id) || !riserIndex.count(id)) continue;
        const int strang = riserIndex[id];
        for (const CNode* manifoldNode : Children(r, L"FBHVERTEILER")) {
          int storeyId = 0;
          const int s =
              IntValue(manifoldNode, L"GD2", 3, storeyId) && storeyIndex.count(storeyId) ? storeyIndex[storeyId] : 0;
          if (s >= GetStoreyCount() || strang >= GetStorey(s).GetStrangCount()) continue;
          tSymbol manifold;
          manifold.SetBlockName(L"FHManifold");
          CKdUiModule::GetImplPtr()->SetManifoldDataFromNode(manifold, manifoldNode);
          const tFHManifoldData* data = manifold.GetData<tFHManifoldData>();
          if (!data || data->Int13to15[0] <= 0) continue;  // no circuits
          int elementId = 0;
          IntValue(manifoldNode, L"ProEl", 2, elementId);
          manifold.Pin = elementId;
          AppendSymbol(GetStorey(s).GetStrang(strang).Sides[1], manifold);
        }
      }
    }

    tHeatingDesignData design;
    if (ReadHeatingDesignData(building, design)) ApplyHeatingDesignData(Settings, design);
    if (!IsEmpty() && GetStoreyCount() > 0 && GetStorey(0).GetStrangCount() > 0) {
      Settings.ActualStrangInd = 0;
      tSymbol generator;
      generator.SetBlockName(L"X_KESSELKomponente_V");
      AppendSymbol(GetStorey(0).GetStrang(0).Sides[0], generator);
    }
    SetModified(1);
    return 1;
  } catch (const std::exception& e) {
    SgFilerLastError() = CString(L"Das Heizungsprojekt konnte nicht übernommen werden: ") + CString(e.what());
  } catch (...) {
    SgFilerLastError() = L"Das Heizungsprojekt konnte nicht übernommen werden.";
  }
  return 0;
}

int CSgFiler::ImportHeatingProjectFile(const wchar_t* path) {
  SgFilerLastError().Empty();
  SgFilerLastErrorIsNumber() = false;
  std::unique_ptr<CNode> root(TreeItems::ReadFromFile(path, 1));
  if (!root) {
    SgFilerLastError() = CString(path) + L": " + TreeItems::GetLastError();
    return 0;
  }
  return ImportHeatingProject(root.get());
}
