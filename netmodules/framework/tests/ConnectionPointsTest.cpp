// Connection records of an element through the wrapper: appended as found,
// kind numbers reset on request, nothing kept when the wrapper fails.
#include <gtest/gtest.h>

#include <netcommon/CadInterface.h>

#include "StubCadWrapper.h"
#include "netframework/ConnectionPoints.h"
#include "netframework/vxNetAnschluss.h"

namespace {

class RecordsWrapper : public StubCadWrapper {
 public:
  bool answer = true;
  CString askedPattern;
  bool getConnectionRecords(const CString& handle, const wchar_t* pattern, int,
                            vxNetAnschlussPtrArray& records) override {
    askedPattern = pattern;
    for (int i = 0; i < 2; ++i) {
      auto* r = new vxNetAnschluss;
      r->kindNumber = 7;
      r->position = {double(i), 0.0, 0.0};
      r->text = handle;
      records.Add(r);
    }
    return answer;
  }
};

TEST(ConnectionPointsTest, RecordsAppendedWithTheirKindsResetOnRequest) {
  RecordsWrapper cad;
  CadInterface::Set(&cad);
  vxNetAnschlussPtrArray records;
  records.Add(nullptr);  // what the caller had stays first
  CollectConnectionPoints(L"2A", L"P[1-9]*", records, false);
  CollectConnectionPoints(L"2B", L"P[1-9]*", records, true);
  EXPECT_EQ(cad.askedPattern, CString(L"P[1-9]*"));
  ASSERT_EQ(records.GetSize(), 5);
  const int kinds[] = {7, 7, -1, -1};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(records[i + 1]->kindNumber, kinds[i]) << i;
    EXPECT_EQ(records[i + 1]->text, CString(i < 2 ? L"2A" : L"2B"));
    EXPECT_EQ(records[i + 1]->position.x, double(i % 2));
  }
  cad.answer = false;  // failed: the records it made are not kept
  CollectConnectionPoints(L"2C", L"P[1-9]*", records, true);
  EXPECT_EQ(records.GetSize(), 5);
  for (INT_PTR i = 1; i < records.GetSize(); ++i) delete records[i];
  CadInterface::Set(nullptr);
}

}  // namespace
