/*
 * Tests the engine's object tree on an engine started without a window for each test. An object
 * created with a null parent goes under the root. Children are listed newest first, InsertChild
 * moves an object to a new parent, and deleting an object deletes its children. Other tests cover
 * class records and IsKindOf, flags, the details text, the log dump, and message boxes for class
 * records that clash.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sandbox.h"
#include "talvek.h"

namespace {

// A derived engine class, as programs declare them.
class TestWidget : public vqeCObject {
 public:
  // The class record of the derived type, registered with its name, size and the base class's
  // record.
  static vqeCClass m_rtcTestWidget;
  using vqeCObject::vqeCObject;
  vqeCClass* GetClass() const override { return &m_rtcTestWidget; }
  void GetDetails(CString* text) const override { *text += "colour: red\n"; }
};
vqeCClass TestWidget::m_rtcTestWidget("TestWidget", sizeof(TestWidget),
                                      &vqeCObject::m_rtcvqeCObject, nullptr);

class ObjectTree : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(vqeNoWindowInitEngine(), 1); }
  void TearDown() override { vqeNoWindowQuitEngine(); }
};

// Walks the children from GetChild along GetNext, in list order.
std::vector<std::string> ChildNames(const vqeCObject* parent) {
  std::vector<std::string> names;
  for (const vqeCObject* c = parent->GetChild(); c; c = c->GetNext()) names.push_back(c->GetName());
  return names;
}

TEST_F(ObjectTree, ChildrenAreNewestFirstAndMoveBetweenParents) {
  vqeCObject* a = new vqeCObject(nullptr, "a");
  vqeCObject* b = new vqeCObject(nullptr, "b");
  vqeCObject* c = new vqeCObject(a, "c");
  vqeCObject* root = vqeGetRootObject();
  // b was created after a, so it comes first.
  EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(c->GetParent(), a);
  EXPECT_EQ(b->InsertChild(c), 1);
  EXPECT_EQ(ChildNames(a), std::vector<std::string>{});
  EXPECT_EQ(ChildNames(b), std::vector<std::string>{"c"});
  delete b;  // takes c with it
  EXPECT_EQ(ChildNames(root), std::vector<std::string>{"a"});
  delete a;
  EXPECT_EQ(root->GetChild(), nullptr);
}

TEST_F(ObjectTree, EnumerationPassesTheValueOn) {
  new vqeCObject(nullptr, "one");
  new vqeCObject(nullptr, "two");
  // The callback gets the value returned by the previous call. It runs once for each of the two
  // objects, so 10 becomes 12.
  auto count = [](vqeCObject*, DWORD value) -> DWORD { return value + 1; };
  EXPECT_EQ(vqeForAllObjects(count, 10), 12u);
  while (vqeGetRootObject()->GetChild()) delete vqeGetRootObject()->GetChild();
}

TEST_F(ObjectTree, KindsNamesAndFlags) {
  TestWidget* widget = new TestWidget(nullptr, nullptr);
  EXPECT_STREQ(widget->GetName(), "UnnamedObject");
  EXPECT_TRUE(widget->IsKindOf(&vqeCObject::m_rtcvqeCObject));
  EXPECT_TRUE(widget->IsKindOf(&TestWidget::m_rtcTestWidget));
  vqeCObject plain(nullptr, "plain");
  EXPECT_FALSE(plain.IsKindOf(&TestWidget::m_rtcTestWidget));
  // CastCheck returns the object even though plain is not a TestWidget.
  EXPECT_EQ(vqeCObject::CastCheck(&TestWidget::m_rtcTestWidget, &plain), &plain);

  // SetName keeps its own copy in a memory-manager block and sets kOwnsName.
  EXPECT_STREQ(widget->SetName("gadget"), "gadget");
  EXPECT_TRUE(widget->IsFlag(vqeCObject::kOwnsName));
  EXPECT_NE(vqeMemIsValid(widget->GetName()), nullptr);
  // With 0x5 set, IsFlag(0x5) holds, and IsAnyFlagClear(0x7) holds because 0x2 is clear. Toggling
  // 0x1 then leaves 0x4.
  widget->SetFlag(0x5);
  EXPECT_TRUE(widget->IsFlag(0x5));
  EXPECT_TRUE(widget->IsAnyFlagClear(0x7));
  widget->ToggleFlag(0x1);
  EXPECT_EQ(widget->GetFlags(0xF), 0x4u);
  widget->ClearFlag(0x4);
  EXPECT_TRUE(widget->IsFlagClear(0x7));

  CString details;
  vqeGetObjectDetails(widget, &details);
  // The details show the name, size and child count, the class chain from most derived to base, a
  // blank line, and then the text from GetDetails.
  std::string expected = "gadget (" + std::to_string(sizeof(TestWidget)) +
                         " bytes, 0 childs)\n: TestWidget\n: vqeCObject\n\ncolour: red\n";
  EXPECT_EQ(details.str(), expected);
  delete widget;
}

TEST_F(ObjectTree, DumpWritesEveryObjectToTheLog) {
  vqeCObject* parent = new TestWidget(nullptr, "parent");
  new vqeCObject(parent, "child");
  EXPECT_EQ(vqeDumpObjectTree(), 2u);
  std::string log = testing_support::ReadFile(vqeGetLogName());
  EXPECT_NE(log.find("----- Dumping all objects -----"), std::string::npos);
  EXPECT_NE(log.find("parent ("), std::string::npos);
  // In the dump, the lines from GetDetails are indented by two spaces.
  EXPECT_NE(log.find("  colour: red"), std::string::npos);
  EXPECT_NE(log.find("----- 2 objects found -----"), std::string::npos);
  EXPECT_EQ(vqeDlgObjectTree(), static_cast<DWORD>(IDCANCEL));  // no UI here
  delete parent;
}

TEST(ClassRegistration, WarnsAboutDuplicatesAndForeignBuilds) {
  size_t before = testing_support::MessageBoxes().size();
  // Static class records register when they are constructed. A repeated name raises one warning
  // box, and the 'D' build mark raises a version-mismatch box.
  static vqeCClass duplicate("vqeCObject", 28, nullptr, nullptr);
  static vqeCClass debugBuild("DebugOnly", 28, nullptr, nullptr, 'D');
  auto all = testing_support::MessageBoxes();
  ASSERT_EQ(all.size(), before + 2);
  std::vector<testing_support::BoxRecord> boxes(all.end() - 2, all.end());
  EXPECT_EQ(boxes[0].caption, "Warning");
  EXPECT_EQ(boxes[0].text, "Class vqeCObject is declared more than once");
  // The expected text holds literal backslash-n pairs, not line breaks.
  EXPECT_EQ(boxes[1].text,
            "Version mismatch\\n\\nClass name:\\tDebugOnly\\nClass version:\\tDebug\\n"
            "Engine version:\\tRelease\\n");
  // Registered all the same, in order.
  vqeCClass* last = vqeCClass::GetFirstClass();
  while (last->GetNextClass()) last = last->GetNextClass();
  EXPECT_EQ(last, &debugBuild);
}

}  // namespace
