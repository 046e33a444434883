// The station records: heat output and draw-off rate, the requirements' tree
// forms, the meter texts and the assistant's input node.
#include "VexaroPlanungUI/stations/WoSt.h"

#include <cwchar>
#include <memory>

#include "VexaroPlanungUI/App.h"
#include "corebase/DataTree.h"
#include "corebase/FilePath.h"
#include "netcommon/Wasser.h"
#include <corebase/CheckedNumber.h>

namespace WoSt {

namespace {

constexpr double kLitresPerMinToM3PerS = 60000.0;  // l/min -> m³/s: / 60000

// First value of the leaf as a number; false (value unchanged) when missing or not a number.
bool ReadNumber(const CNode* node, const wchar_t* name, double& value) {
  const CLeaf* leaf = node->FindLeaf(name);
  if (!leaf) return false;
  return vxNumber::Parse(leaf->GetValue(1).GetString(), value);
}

bool ReadNumber(const CNode* node, const wchar_t* name, int& value) {
  double v = 0;
  if (!ReadNumber(node, name, v)) return false;
  value = static_cast<int>(v);
  return true;
}

template <class T>
bool ReadFromText(T& rec, const wchar_t* text) {
  if (!text) return false;
  std::unique_ptr<CNode> root(TreeItems::ReadFromString(text, 1));
  if (!root) return false;
  return rec.ReadNode(root.get());
}

CString WriteAsText(CNode* node) {
  std::unique_ptr<CNode> owned(node);
  CString text;
  owned->WriteToString(text, false, false, false, 0, L':');
  return text;
}

// rho(tW) * c(tW) * (tW - tK) in J/m³, 0 when tW is not above tK.
double HeatPerVolume(double tK, double tW) {
  if (!(tW > tK)) return 0.0;
  CWasser& water = planung::Water();
  return water.Dichte(tW) * water.SpezWaermeKapazitaet(tW) * (tW - tK);
}

}  // namespace

double tReqTw::GetHeatOutput() const {
  if (hr >= 0) return hr;
  if (fr < 0) return 0.0;
  return fr / kLitresPerMinToM3PerS * HeatPerVolume(tK, tW);
}

double tReqTw::GetDrawOffRate() const {
  if (fr >= 0) return fr;
  if (hr < 0) return 0.0;
  const double perVolume = HeatPerVolume(tK, tW);
  if (perVolume <= 0) return 0.0;
  return hr * kLitresPerMinToM3PerS / perVolume;
}

void tReqTw::SetHeatOutput(double v) {
  if (v > 0) {
    hr = v;
    fr = -1.0;
  } else {
    hr = -1.0;
  }
}

void tReqTw::SetDrawOffRate(double v) {
  if (v > 0) {
    fr = v;
    hr = -1.0;
  } else {
    fr = -1.0;
  }
}

CNode* tReqTw::WriteNode() const {
  auto* node = new CNode(L"PWFLUX");
  node->AddLeaf(L"tK", tK);
  node->AddLeaf(L"tW", tW);
  node->AddLeaf(L"tVL", tVL);
  node->AddLeaf(L"hr", hr);
  node->AddLeaf(L"fr", fr);
  return node;
}

bool tReqTw::ReadNode(const CNode* node) {
  if (!node) return false;
  ReadNumber(node, L"tK", tK);
  ReadNumber(node, L"tW", tW);
  ReadNumber(node, L"tVL", tVL);
  ReadNumber(node, L"hr", hr);
  ReadNumber(node, L"fr", fr);
  return true;
}

CString tReqTw::WriteText() const { return WriteAsText(WriteNode()); }
bool tReqTw::ReadText(const wchar_t* text) { return ReadFromText(*this, text); }

CNode* tReqHz::WriteNode() const {
  auto* node = new CNode(L"SecondPump");
  node->AddLeaf(L"tVL", tVL);
  node->AddLeaf(L"tRL", tRL);
  node->AddLeaf(L"nFBH", nFBH);
  node->AddLeaf(L"Q", Q);
  node->AddLeaf(L"DP", DP);
  node->AddLeaf(L"VOL", VOL);
  return node;
}

bool tReqHz::ReadNode(const CNode* node) {
  if (!node) return false;
  ReadNumber(node, L"tVL", tVL);
  ReadNumber(node, L"tRL", tRL);
  ReadNumber(node, L"nFBH", nFBH);
  ReadNumber(node, L"Q", Q);
  ReadNumber(node, L"DP", DP);
  ReadNumber(node, L"VOL", VOL);
  return true;
}

CString tReqHz::WriteText() const { return WriteAsText(WriteNode()); }
bool tReqHz::ReadText(const wchar_t* text) { return ReadFromText(*this, text); }

CString tMeter::ToText() const {
  CString s;
  s.Format(L"%f,%f", nominalFlow, pressureLoss);
  return s;
}

// "flow,loss" as ToText writes it, each read whole; what is no number keeps its value (the dialog
// shows it). Before, "1.5abc" was read as 1.5.
void tMeter::FromText(const wchar_t* text) {
  if (!text) return;
  const std::wstring_view all(text);
  const size_t comma = all.find(L',');
  double v = 0.0;
  if (!vxNumber::Parse(all.substr(0, comma), v)) return;
  nominalFlow = v;
  if (comma != std::wstring_view::npos && vxNumber::Parse(all.substr(comma + 1), v)) pressureLoss = v;
}

void tStation::Reset() {
  valid = 0;
  selHandle = 0;
  dataRow = 0;
  name.Empty();
  techInfo.Empty();
  link.Empty();
  picture.Empty();
  type = -1;
  accessories.Clear();
}

void tInput::Read(const CNode* param, tReqTw& reqTw, tReqHz& reqHz) {
  *this = tInput();
  if (!param) return;
  if (const CLeaf* leaf = param->FindLeaf(L"SchemeNetType")) {
    fromSchemeEditor = true;
    schemeNetType = leaf->GetIntLeafValue(0);
  }
  if (const CLeaf* leaf = param->FindLeaf(L"CatFilter")) catFilter = leaf->GetOnlyValue();
  if (const CLeaf* leaf = param->FindLeaf(L"ZTyp")) zTyp = leaf->GetIntLeafValue(0);
  const CNode* last = param->GetFirstChild();
  if (!last) return;
  if (const CNode* wost = last->FindChild(L"WOST")) {
    if (const CLeaf* leaf = wost->FindLeaf(L"MMD")) mmdKey = leaf->GetOnlyValue();
    if (const CLeaf* leaf = wost->FindLeaf(L"ARTICLESET")) productKey = leaf->GetOnlyValue();
    if (productKey.IsEmpty())
      if (const CLeaf* leaf = wost->FindLeaf(L"HANDLE")) productKey = leaf->GetOnlyValue();
  }
  if (const CNode* tw = last->FindChild(L"ReqTw"); tw && tw->GetFirstChild())
    hasReqTw = reqTw.ReadNode(tw->GetFirstChild());
  if (const CNode* hz = last->FindChild(L"ReqHz"); hz && hz->GetFirstChild())
    hasReqHz = reqHz.ReadNode(hz->GetFirstChild());
  if (const CLeaf* leaf = last->FindLeaf(L"DataWMZ")) dataWMZ = leaf->GetOnlyValue();
  if (const CLeaf* leaf = last->FindLeaf(L"DataWZ")) dataWZ = leaf->GetOnlyValue();
}

CString RegistryKey() { return planung::DialogsRegPath() ^ L"DlgWohnungsstation"; }

}  // namespace WoSt
