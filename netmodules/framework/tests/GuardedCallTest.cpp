// The guard of a module object's operations: what a throwing operation answers and writes.
#include <gtest/gtest.h>
#include <netframework/GuardedCall.h>

#include <stdexcept>
#include <vector>

namespace {

// The guard takes plain function pointers, which cannot capture, so Collect reaches its list
// through this function-local static.
std::vector<CString>& Lines() {
  static std::vector<CString> lines;
  return lines;
}
void Collect(const CString& line) { Lines().push_back(line); }
// The brackets reveal which texts pass through this function: in the cases below only the one for
// an exception of unknown type, not what() or a class name.
CString Bracketed(const wchar_t* text) { return CString(L"[") + text + L"]"; }

constexpr vxGuardLog kTo{L"CModuleObject", &Collect, &Bracketed};

class GuardedTest : public ::testing::Test {
 protected:
  // The list outlives each test, so leftover lines would spoil the counts.
  void SetUp() override { Lines().clear(); }
  void TearDown() override { Lines().clear(); }
};

TEST_F(GuardedTest, AThrowingOperationAnswersTheFallbackAndWritesOneLine) {
  struct Case {
    // Lambdas without captures convert to this pointer type, letting one table hold different
    // throw statements.
    void (*thrower)();
    const wchar_t* line;
  };
  const Case cases[] = {
      {[] { throw std::runtime_error("kaputt"); }, L"CModuleObject::run: kaputt"},
      {[] { throw 42; }, L"CModuleObject::run: [unbekannte Ausnahme]"},
      {[] { throw new CException; }, L"CModuleObject::run: CException"},
  };
  for (const Case& c : cases) {
    Lines().clear();
    EXPECT_EQ(Guarded(kTo, L"run", -1,
                      [&] {
                        c.thrower();
                        // Never reached, but it makes the lambda return int like the fallback; 7
                        // instead of -1 would show that the exception was lost.
                        return 7;
                      }),
              -1);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0], CString(c.line));
  }
}

TEST_F(GuardedTest, AnOperationThatEndsAnswersItsOwnResultAndWritesNothing) {
  // The fallback is the opposite of the result, so the two cannot be confused.
  EXPECT_TRUE(Guarded(kTo, L"run", false, [] { return true; }));
  int done = 0;
  GuardedVoid(kTo, L"step", [&] { ++done; });
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(Lines().empty());
  GuardedVoid(kTo, L"step", [] { throw std::logic_error("weg"); });
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_EQ(Lines()[0], CString(L"CModuleObject::step: weg"));
}

}  // namespace
