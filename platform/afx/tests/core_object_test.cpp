// Run-time class information and creation by class name.
#include <gtest/gtest.h>

#include <memory>

#include "afx.h"
#include "core_print.h"

namespace {

// Declared with the dynamic macro only: it has a name and a place in the class chain but no
// factory, so creating it by name gives null.
class CShape : public CObject {
  DECLARE_DYNAMIC(CShape)
};
// Dynamic creation default-constructs the object, so a radius of 5 shows that the constructor ran.
class CCircleShape : public CShape {
  DECLARE_DYNCREATE(CCircleShape)
 public:
  int radius = 5;
};
class CSquareShape : public CShape {
  DECLARE_SERIAL(CSquareShape)
};

}  // namespace

// Each macro names the direct base, and IsKindOf climbs these links: CCircleShape to CShape to
// CObject. A wrong base here would compile but break the casts that rely on the chain.
IMPLEMENT_DYNAMIC(CShape, CObject)
IMPLEMENT_DYNCREATE(CCircleShape, CShape)
IMPLEMENT_SERIAL(CSquareShape, CShape, 1)

namespace {

TEST(CoreObject, RuntimeClassInformation) {
  CCircleShape circle;
  // Held through the base pointer, so the class found must come from the virtual GetRuntimeClass
  // and not from the static type.
  CObject* obj = &circle;
  EXPECT_EQ(RUNTIME_CLASS(CCircleShape), obj->GetRuntimeClass());
  EXPECT_STREQ("CCircleShape", obj->GetRuntimeClass()->m_lpszClassName);
  EXPECT_TRUE(obj->IsKindOf(RUNTIME_CLASS(CShape)));
  EXPECT_TRUE(obj->IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_FALSE(obj->IsKindOf(RUNTIME_CLASS(CSquareShape)));
  EXPECT_EQ(&circle, DYNAMIC_DOWNCAST(CCircleShape, obj));
  EXPECT_EQ(nullptr, DYNAMIC_DOWNCAST(CSquareShape, obj));
  // Only the serial macro carries a schema number; being creatable is not enough.
  EXPECT_FALSE(obj->IsSerializable());
  CSquareShape square;
  EXPECT_TRUE(square.IsSerializable());
  EXPECT_TRUE(CStringArray().IsKindOf(RUNTIME_CLASS(CStringArray)));
}

TEST(CoreObject, DynamicCreationByName) {
  // CreateObject hands over a heap object that the caller must delete, hence the unique_ptr.
  std::unique_ptr<CObject> made(CRuntimeClass::CreateObject("CCircleShape"));
  ASSERT_NE(nullptr, made);
  auto* circle = DYNAMIC_DOWNCAST(CCircleShape, made.get());
  ASSERT_NE(nullptr, circle);
  EXPECT_EQ(5, circle->radius);
  EXPECT_EQ(RUNTIME_CLASS(CSquareShape), CRuntimeClass::FromName(L"CSquareShape"));
  EXPECT_EQ(nullptr, CRuntimeClass::FromName("CNoSuchClass"));
  EXPECT_EQ(nullptr, CRuntimeClass::CreateObject("CShape"));  // not creatable
  std::unique_ptr<CObject> arr(RUNTIME_CLASS(CStringList)->CreateObject());
  EXPECT_TRUE(arr && arr->IsKindOf(RUNTIME_CLASS(CStringList)));
}

}  // namespace
