// The drainage module's label-element tables and the label attribute data of its elements.
#pragma once

#include <netframework/HookScope.h>
#include <afx/string.h>

#include <unordered_map>

class CLabelInfoArmaturList;
class LabelInfoArmatur;
class vxNetBauteil;
class vxNetTeilstrecke;

// The pipe section's table, rebuilt when the calculation standard changed (SP 30.13330: persons,
// tapping points, alpha and probability; the others: discharge units and the coefficient K).
CLabelInfoArmaturList& GetTeilstreckeLabelInfoList();
// Every class's tables, the section's first, the others by caption; the list owns none.
CLabelInfoArmaturList& GetBauteilLabelInfoList();
// True when a sorts before b: the section's table first (never before itself), then by caption.
bool CompareLabelInfoArmatur(const LabelInfoArmatur* a, const LabelInfoArmatur* b);
// "1:n" of the section's label slope; "-" without one.
CString GetSlopeRatioText(const vxNetTeilstrecke& section);

// While one is in place, a section's medium name of its pipe's layer is taken apart once per
// layer (the write-back: no layer or layer part changes meanwhile). An inner memo leaves the
// outer one in place.
class AwLayerMediumMemo {
 public:
  AwLayerMediumMemo();
  ~AwLayerMediumMemo();
  AwLayerMediumMemo(const AwLayerMediumMemo&) = delete;
  AwLayerMediumMemo& operator=(const AwLayerMediumMemo&) = delete;

 private:
  std::unordered_map<CString, CString> m_media;
  std::unordered_map<CString, CString>* m_outer;
};

// Writes the label values of the component's table as its attribute data (a pipe: its section's
// table). The number written, 0 when it has no table, -1 when the element refused the data.
int WriteAwLabelAttributeData(vxNetBauteil& component, bool markShown, int first, int second);
// The writer the write-back calls: WriteAwLabelAttributeData, unless a scope puts another in
// place (a test).
class AwLabelWriter {
 public:
  virtual ~AwLabelWriter() = default;
  virtual int write(vxNetBauteil& component, bool markShown, int first, int second);
};
class AwLabelWriterScope : public vxHookScope<AwLabelWriter> {
 public:
  explicit AwLabelWriterScope(AwLabelWriter& writer);
};
