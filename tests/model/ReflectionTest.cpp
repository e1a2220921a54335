/*
 * Tests the model's run-time type information. It checks the lists of published properties,
 * reading and writing properties by name through OleVariant with conversion and error messages,
 * and the class registry. Lookups by property name are case-sensitive, while class names and
 * boolean identifiers match regardless of case. The last tests create collection items from a
 * class found by name and check that the collection still refuses the wrong class.
 */
#include "model/w_PowerPointUnit.h"

#include "automation/EOleException.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using automation::EOleException;
using automation::OleVariant;

namespace {

using NamedKinds = std::vector<std::pair<std::string, TTypeKind>>;

// Turns a class's property list into name and kind pairs, in the order the class gives them, so
// the lists compare as whole vectors.
NamedKinds propertiesOf(TClass cls) {
    NamedKinds result;
    for (const TPropInfo* prop : cls->Properties())
        result.emplace_back(prop->Name, prop->Kind);
    return result;
}

// TTPresentation lists its inherited Name and Tag before its own properties. TShapeGroup publishes
// none, so its list is empty.
TEST(Reflection, ListsPublishedPropertiesInheritedFirstInDeclarationOrder) {
    const std::pair<TClass, NamedKinds> cases[] = {
        {TTPresentation::StaticClass(),
         {{"Name", tkWString},
          {"Tag", tkInteger},
          {"Layout", tkInteger},
          {"PreName", tkWString},
          {"PresentationName", tkWString},
          {"Slides", tkClass}}},
        {TTShape::StaticClass(),
         {{"IsTitle", tkEnumeration},
          {"OleType", tkWString},
          {"ShapeID", tkInteger},
          {"ShapeName", tkWString},
          {"ShapeType", tkInteger},
          {"SlideID", tkInteger}}},
        {TTSlide::StaticClass(),
         {{"Shapes", tkClass},
          {"SlideID", tkInteger},
          {"SlideName", tkWString},
          {"Title", tkString}}},
        {TDovudor::StaticClass(),
         {{"Name", tkString}, {"Tag", tkInteger}, {"Presentation", tkClass}}},
        {TShapeGroup::StaticClass(), {}},
    };
    for (const auto& [cls, expected] : cases)
        EXPECT_EQ(propertiesOf(cls), expected) << cls->ClassName();

    TDovudor model;
    // GetPropList returns the class's own list, not a copy: the two addresses are equal.
    EXPECT_EQ(&GetPropList(*model.Presentation), &TTPresentation::StaticClass()->Properties());
    const TPropInfo* isTitle = GetPropInfo(TTShape::StaticClass(), "IsTitle");
    ASSERT_NE(isTitle, nullptr);
    // IsTitle is an enumeration with the identifiers False then True. Shapes has no setter, and
    // its class is TWCollection.
    EXPECT_EQ(isTitle->EnumType->Identifiers, (std::vector<std::string>{"False", "True"}));
    EXPECT_TRUE(isTitle->HasSetter());
    EXPECT_FALSE(GetPropInfo(TTSlide::StaticClass(), "Shapes")->HasSetter());
    EXPECT_EQ(GetPropInfo(TTSlide::StaticClass(), "Shapes")->PropClass,
              TWCollection::StaticClass());
    EXPECT_EQ(GetPropInfo(TTShape::StaticClass(), "isTitle"), nullptr) << "letter case counts";
}

TEST(Reflection, SetsAndReadsPropertiesByName) {
    TDovudor model;
    TTSlide* slide = model.Presentation->Slides->Add<TTSlide>();
    TTShape* shape = slide->Shapes->Add<TTShape>();

    // A string variant is converted to the property's type, so "-5" becomes the integer -5.
    SetPropValue(*shape, "ShapeID", OleVariant(u"-5"));
    SetPropValue(*shape, "ShapeType", OleVariant(int32_t{14}));
    SetPropValue(*shape, "ShapeName", OleVariant(u"Title 1"));
    // Title is an 8-bit string, so the UTF-16 text is stored as UTF-8, as the check below shows.
    SetPropValue(*slide, "Title", OleVariant(u"Überblick – 日本"));
    SetPropValue(*model.Presentation, "Name", OleVariant(u"Deck"));
    SetPropValue(*model.Presentation, "Tag", OleVariant(int32_t{3}));
    SetPropValue(model, "Name", OleVariant(u"root"));

    EXPECT_EQ(shape->ShapeID, -5);
    EXPECT_EQ(shape->ShapeType, 14);
    EXPECT_EQ(shape->ShapeName, u"Title 1");
    EXPECT_EQ(slide->Title, "Überblick – 日本") << "8-bit strings hold UTF-8";
    EXPECT_EQ(model.Presentation->Name, u"Deck");
    EXPECT_EQ(model.Presentation->Tag, 3);
    EXPECT_EQ(model.Name, "root");

    EXPECT_EQ(GetPropValue(*slide, "Title"), OleVariant(u"Überblick – 日本"));
    EXPECT_EQ(GetPropValue(*shape, "ShapeID"), OleVariant(int32_t{-5}));
    // A boolean property is read back as a boolean variant, not as its identifier. Object
    // properties are read through GetObjectProp instead.
    EXPECT_EQ(GetPropValue(*shape, "IsTitle"), OleVariant(false));
    EXPECT_EQ(GetObjectProp(*slide, "Shapes"), slide->Shapes);
    EXPECT_EQ(GetObjectProp(*model.Presentation, "Slides"), model.Presentation->Slides);
    EXPECT_EQ(GetObjectProp(model, "Presentation"), model.Presentation);
}

TEST(Reflection, BooleanTakesItsIdentifiersRegardlessOfCase) {
    TDovudor model;
    TTShape* shape = model.Presentation->Slides->Add<TTSlide>()->Shapes->Add<TTShape>();
    const std::pair<const char16_t*, bool> cases[] = {
        {u"true", true}, {u"False", false}, {u"TRUE", true}, {u"fAlSe", false}, {u"True", true}};
    for (const auto& [text, expected] : cases) {
        SetPropValue(*shape, "IsTitle", OleVariant(text));
        EXPECT_EQ(shape->IsTitle, expected);
    }
    SetPropValue(*shape, "IsTitle", OleVariant(false));
    EXPECT_FALSE(shape->IsTitle);
}

// A failing write leaves the property as it was.
void expectRefused(TObject& target, const char* property, const OleVariant& value,
                   const std::string& message) {
    // The value read first is compared after the failed write, to prove the property kept it.
    const OleVariant before = GetPropValue(target, property);
    try {
        SetPropValue(target, property, value);
        ADD_FAILURE() << property << " accepted a bad value";
    } catch (const std::exception& e) {
        EXPECT_EQ(e.what(), message) << property;
    }
    EXPECT_EQ(GetPropValue(target, property), before) << property;
}

TEST(Reflection, RefusesValuesThatDoNotFitWithTheSystemsMessages) {
    TDovudor model;
    TTShape* shape = model.Presentation->Slides->Add<TTSlide>()->Shapes->Add<TTShape>();
    shape->ShapeID = 9;

    // Only the identifiers are accepted, so "yes" and "1" fail. 2147483648 is one above the
    // largest 32-bit integer, hence the range error.
    expectRefused(*shape, "IsTitle", OleVariant(u"yes"), "Invalid property element: yes");
    expectRefused(*shape, "IsTitle", OleVariant(u"1"), "Invalid property element: 1");
    expectRefused(*shape, "ShapeID", OleVariant(u"2147483648"), "Range check error");
    expectRefused(*shape, "ShapeID", OleVariant(u"abc"),
                  "Could not convert variant of type (OleStr) into type (Integer)");
    // A decimal string fails with the variant layer's own exception, not one of the property
    // errors.
    EXPECT_THROW(SetPropValue(*shape, "ShapeID", OleVariant(u"2.5")), EOleException);

    // An unknown name and a read-only property raise EPropertyError. Reading a class property as a
    // value, or a value as an object, raises EPropertyConvertError.
    try {
        SetPropValue(*shape, "NoSuchThing", OleVariant(int32_t{1}));
        FAIL();
    } catch (const EPropertyError& e) {
        EXPECT_STREQ(e.what(), "Property NoSuchThing does not exist");
    }
    try {
        SetPropValue(*model.Presentation, "Slides", OleVariant());
        FAIL();
    } catch (const EPropertyError& e) {
        EXPECT_STREQ(e.what(), "Property is read-only");
    }
    EXPECT_THROW(GetObjectProp(*shape, "ShapeID"), EPropertyConvertError);
    EXPECT_THROW(GetPropValue(*model.Presentation, "Slides"), EPropertyConvertError);
}

TEST(ClassRegistry, FindsTheModelClassesRegardlessOfCase) {
    // FindClass matches the name in any letter case.
    EXPECT_EQ(FindClass("TTPresentation"), TTPresentation::StaticClass());
    EXPECT_EQ(FindClass("ttslide"), TTSlide::StaticClass());
    EXPECT_EQ(FindClass("TTSHAPE"), TTShape::StaticClass());

    // TShapeGroup and TDovudor are not registered. GetClass returns null for them, while FindClass
    // throws with the name in its message, also for the empty name.
    for (const char* unregistered : {"TShapeGroup", "TDovudor", "TNoSuchClass", ""}) {
        EXPECT_EQ(GetClass(unregistered), nullptr);
        try {
            FindClass(unregistered);
            ADD_FAILURE() << unregistered << " was found";
        } catch (const EClassNotFound& e) {
            EXPECT_EQ(e.what(), "Class " + std::string(unregistered) + " not found");
        }
    }
}

TEST(ClassRegistry, RefusesASecondClassUnderATakenName) {
    // A different metaclass under "ttshape" clashes with TTShape regardless of case, so
    // registration throws EFilerError and the lookup still finds TTShape.
    static const TMetaClass impostor("ttshape", TCollectionItem::StaticClass());
    EXPECT_THROW(RegisterClass(&impostor), EFilerError);
    EXPECT_EQ(FindClass("TTShape"), TTShape::StaticClass());
    EXPECT_NO_THROW(RegisterClass(TTShape::StaticClass())) << "the same class again is harmless";
}

TEST(ClassRegistry, CreatesItemsByClassNameOnlyInTheirOwnCollection) {
    TDovudor model;
    TWCollection* slides = model.Presentation->Slides;

    // A class found by name creates items like one named at compile time. The new shape joins the
    // presentation's list as its only entry.
    auto* slide = dynamic_cast<TTSlide*>(slides->Add(FindClass("ttslide")));
    ASSERT_NE(slide, nullptr);
    auto* shape = dynamic_cast<TTShape*>(slide->Shapes->Add(FindClass("TTShape")));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(model.Presentation->ShapeCount(), 1);
    EXPECT_EQ(model.Presentation->ShapeByIndex(0), shape);

    // The found TTShape and TTPresentation classes are refused by the slides collection with
    // EPropertyError. Neither the slide count nor the shape count changes.
    for (const char* wrong : {"TTShape", "TTPresentation"}) {
        try {
            slides->Add(FindClass(wrong));
            ADD_FAILURE() << wrong << " went into the slides";
        } catch (const EPropertyError& e) {
            EXPECT_STREQ(e.what(), "Invalid property value");
        }
    }
    EXPECT_EQ(slides->Count(), 1);
    EXPECT_EQ(model.Presentation->ShapeCount(), 1);
}

} // namespace
