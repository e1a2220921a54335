/*
 * Checks the automation layer's building blocks. OleVariant reports a kind for each value it holds
 * and converts between kinds by automation's rules, raising EOleException where a value cannot
 * convert. toAnsi and toWide translate between UTF-16 and UTF-8, putting a replacement character
 * where the bytes are bad. The class factory registry lets CreateOleObject build a registered
 * class by name, and Supports or QueryInterface then reach its interface.
 */
#include "automation/OleVariant.h"
#include "automation/ComObj.h"
#include "automation/WideStrings.h"

#include <gtest/gtest.h>

using namespace automation;

TEST(OleVariant, HoldsEachKindWithItsType) {
    EXPECT_EQ(OleVariant().type(), OleVariant::Type::Empty);
    // EmptyParam stands for an omitted argument: its kind is Missing and it carries
    // kParamNotFound, unlike a default OleVariant, which is Empty.
    EXPECT_EQ(EmptyParam.type(), OleVariant::Type::Missing);
    EXPECT_EQ(EmptyParam.errorCode(), OleVariant::kParamNotFound);
    EXPECT_EQ(OleVariant(int32_t{7}).type(), OleVariant::Type::Integer);
    EXPECT_EQ(OleVariant(2.5).type(), OleVariant::Type::Double);
    EXPECT_EQ(OleVariant(true).type(), OleVariant::Type::Bool);
    EXPECT_EQ(OleVariant(u"Title 1").type(), OleVariant::Type::WideString);
    EXPECT_EQ(OleVariant::date(45000.5).type(), OleVariant::Type::Date);
    EXPECT_EQ(OleVariant::error(42).errorCode(), 42);
    EXPECT_EQ(OleVariant(std::make_shared<Dispatch>()).type(), OleVariant::Type::Object);
}

TEST(OleVariant, ConvertsLikeAutomation) {
    EXPECT_EQ(OleVariant(u" 12 ").toInt(), 12);
    // True converts to -1, automation's integer for true.
    EXPECT_EQ(OleVariant(true).toInt(), -1);
    // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(OleVariant(2.5).toInt(), 2); // banker's rounding
    EXPECT_EQ(OleVariant(3.5).toInt(), 4);
    EXPECT_EQ(OleVariant(int32_t{3}).toWideString(), u"3");
    EXPECT_TRUE(OleVariant(u"TRUE").toBool());
    // 2147483648 is one past the largest int32_t, so the conversion raises instead of wrapping.
    EXPECT_THROW(OleVariant(u"2147483648").toInt(), EOleException);
    try {
        OleVariant(u"abc").toInt();
        FAIL();
    } catch (const EOleException& e) {
        EXPECT_STREQ(e.what(), "Could not convert variant of type (OleStr) into type (Integer)");
    }
    // An omitted argument has no value to convert, so it raises as well.
    EXPECT_THROW(EmptyParam.toInt(), EOleException);
}

TEST(WideStrings, RoundTripEveryCharacter) {
    const std::u16string text = u"Präsentation – 日本語 🎉 עברית";
    EXPECT_EQ(toWide(toAnsi(text)), text);
    EXPECT_EQ(toAnsi(u"\u00e9"), "\xc3\xa9");
    // The lone invalid byte becomes one U+FFFD, and the sequence cut after two bytes becomes two
    // of them, one for each byte.
    EXPECT_EQ(toWide("bad \xff byte"), u"bad \ufffd byte");
    EXPECT_EQ(toWide("cut \xe6\x97"), u"cut \ufffd\ufffd");
}

namespace {
struct Greeter : Dispatch {
    virtual std::string hello() { return "hello"; }
};
struct Other : Dispatch {};
} // namespace

TEST(ComObj, CreatesRegisteredClassesAndRefusesOthers) {
    RegisterClassFactory("Test.Greeter", [] { return std::make_shared<Greeter>(); });
    // The name is matched regardless of letter case: "Test.Greeter" is found as "test.GREETER".
    DispatchRef object = CreateOleObject("test.GREETER");
    // Supports gives a null result when the object lacks the interface, while QueryInterface
    // raises instead.
    ASSERT_TRUE(Supports<Greeter>(object));
    EXPECT_EQ(Supports<Greeter>(object)->hello(), "hello");
    EXPECT_FALSE(Supports<Other>(object));
    EXPECT_THROW(QueryInterface<Other>(object), EOleException);
    UnregisterClassFactory("Test.Greeter");
    // Once its factory is unregistered, the name no longer creates anything.
    EXPECT_THROW(CreateOleObject("Test.Greeter"), EOleException);
}
