// The template reader on small templates written here, each read into an empty model, and on
// the template files: what each builds of the model, and each way a template fails.

#include "persistence/w_XMLPersistent.h"

#include "automation/WideStrings.h"
#include "model/w_PowerPointUnit.h"
#include "support/ScratchFolder.h"
#include "support/Templates.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

namespace {

// Converts the wide text with `toAnsi` and wraps it in double quotes without escaping, so an empty
// field shows as "".
std::string Quote(const std::u16string& Text) {
    return '"' + automation::toAnsi(Text) + '"';
}

// The 8-bit overload, so `Describe` quotes wide and 8-bit fields alike.
std::string Quote(const std::string& Text) {
    return '"' + Text + '"';
}

// The whole model written out field by field, by hand: the oracle of every case.
std::string Describe(const TDovudor& Model) {
    std::ostringstream Out;
    const TTPresentation& P = *Model.Presentation;
    // The fields come in a fixed order, and each expected string in the cases is written in that
    // same order.
    Out << "root " << Quote(Model.Name) << ' ' << Model.Tag << "; presentation " << Quote(P.Name)
        << ' ' << P.Tag << ' ' << P.Layout << ' ' << Quote(P.PreName) << ' '
        << Quote(P.PresentationName);
    // Slides are written in index order, each followed by its own shapes.
    for (int i = 0; i < P.Slides->Count(); ++i) {
        const TTSlide& Slide = *P.SlideByIndex(i);
        Out << "; slide " << Slide.SlideID << ' ' << Quote(Slide.SlideName) << ' '
            << Quote(Slide.Title);
        for (int j = 0; j < Slide.Shapes->Count(); ++j) {
            const TTShape& S = *Slide.ShapeByIndex(j);
            Out << "; shape " << (S.IsTitle ? "title" : "-") << ' ' << S.ShapeID << ' '
                << Quote(S.ShapeName) << ' ' << S.ShapeType << ' ' << S.SlideID << ' '
                << Quote(S.OleType);
        }
    }
    // The presentation's own shape count is written apart from the slides' shapes, so a shape that
    // reaches a slide but not the presentation's list shows as a count that does not match.
    Out << "; shape list " << P.ShapeCount();
    return Out.str();
}

// A freshly built model as `Describe` writes it; `EmptyPresentation` stops before the shape count
// so that a case can append its slides and then its own count.
const std::string EmptyModel = R"(root "" 0; presentation "" 0 0 "" ""; shape list 0)";
const std::string EmptyPresentation = R"(root "" 0; presentation "" 0 0 "" "")";

std::string Document(const std::string& Body) {
    return "<XMLPersistent>" + Body + "</XMLPersistent>";
}

std::string Slides(const std::string& Items) {
    return Document("<Presentation><Slides>" + Items + "</Slides></Presentation>");
}

// The attribute text goes in raw before "/>", so a case can close the shape early and add markup
// of its own, as the case of a slide among the shapes does.
std::string SlideWithShape(const std::string& ShapeAttributes) {
    return Slides(R"(<Item ClassType="TTSlide" SlideID="9"><Shapes><Item ClassType="TTShape" )" +
                  ShapeAttributes + "/></Shapes></Item>");
}

// The model of `SlideWithShape`: slide 9 with the one shape described.
std::string OnShapeOfSlideNine(const std::string& Shape) {
    // The count is 1 because the slide's one shape also lands in the presentation's list.
    return EmptyPresentation + R"(; slide 9 "" ""; shape )" + Shape + "; shape list 1";
}

// The message every case expects when an integer property gets text that is not an integer.
const std::string NotAnInteger = "Could not convert variant of type (OleStr) into type (Integer)";

struct TemplateCase {
    const char* Name;
    std::string Xml;
    std::string Error;    // empty: the load succeeds
    std::string Expected; // the model afterwards, successful or not
};

// Each case is loaded into a fresh model, and `Expected` is compared even after a failure, so what
// a failed load leaves behind is fixed too. The two IsTitle cases with errors show that properties
// are read in a fixed order, not the file's: an invalid IsTitle stops the load before ShapeID is
// set, while a valid one lets ShapeID and ShapeName be read before an invalid SlideID stops it.
// IsTitle takes "true" or "false" in any letter case, but neither "yes" nor "1".
const TemplateCase Cases[] = {
    {"the worked example", Slides(R"(
         <Item ClassType="TTSlide" SlideID="256" SlideName="Slide1" Title="Third quarter">
           <Shapes><Item ClassType="TTShape" IsTitle="True" OleType="" ShapeID="2"
                         ShapeName="Title 1" ShapeType="14" SlideID="256"/></Shapes>
         </Item>)"),
     "",
     EmptyPresentation +
         R"(; slide 256 "Slide1" "Third quarter"; shape title 2 "Title 1" 14 256 ""; shape list 1)"},
    {"only the document element", Document(""), "", EmptyModel},
    {"the root's own properties", R"(<XMLPersistent Name="Dovudor1" Tag="-3"/>)", "",
     R"(root "Dovudor1" -3; presentation "" 0 0 "" ""; shape list 0)"},
    {"every property of the presentation",
     Document(
         R"(<Presentation Name="N" Tag="4" Layout="5" PreName="a.ppt" PresentationName="A"/>)"),
     "", R"(root "" 0; presentation "N" 4 5 "a.ppt" "A"; shape list 0)"},
    {"a Slide element beside two Items is ignored",
     Slides(R"(<Item ClassType="TTSlide" SlideID="1"/><Slide SlideID="5"/>)"
            R"(<Item ClassType="TTSlide" SlideID="2"/>)"),
     "", EmptyPresentation + R"(; slide 1 "" ""; slide 2 "" ""; shape list 0)"},
    {"attribute names keep their letter case", Slides(R"(<Item ClassType="TTSlide" slideid="7"/>)"),
     "", EmptyPresentation + R"(; slide 0 "" ""; shape list 0)"},
    {"unknown attributes, elements, text and comments are ignored",
     Document(R"(<Presentation Colour="red"><!-- c --><Notes/>text<Slides Count="3">)"
              R"(x<Item ClassType="TTSlide" Title="T" Extra="1"><Unknown/></Item></Slides>)"
              R"(<Item ClassType="TTSlide"/></Presentation>)"),
     "", EmptyPresentation + R"(; slide 0 "" "T"; shape list 0)"},
    {"IsTitle in lower case", SlideWithShape(R"(IsTitle="true")"), "",
     OnShapeOfSlideNine(R"(title 0 "" 0 0 "")")},
    {"IsTitle in upper case", SlideWithShape(R"(IsTitle="TRUE")"), "",
     OnShapeOfSlideNine(R"(title 0 "" 0 0 "")")},
    {"IsTitle False", SlideWithShape(R"(IsTitle="fAlSe" ShapeID="3")"), "",
     OnShapeOfSlideNine(R"(- 3 "" 0 0 "")")},
    {"IsTitle yes", SlideWithShape(R"(IsTitle="yes" ShapeID="3")"), "Invalid property element: yes",
     OnShapeOfSlideNine(R"(- 0 "" 0 0 "")")},
    {"IsTitle 1", SlideWithShape(R"(IsTitle="1")"), "Invalid property element: 1",
     OnShapeOfSlideNine(R"(- 0 "" 0 0 "")")},
    {"attributes are read in the order of the properties, not of the file",
     SlideWithShape(R"(SlideID="x" ShapeID="4" IsTitle="maybe")"),
     "Invalid property element: maybe", OnShapeOfSlideNine(R"(- 0 "" 0 0 "")")},
    {"a failure keeps the properties read before it",
     SlideWithShape(R"(SlideID="x" ShapeID="4" IsTitle="True" ShapeName="S")"), NotAnInteger,
     OnShapeOfSlideNine(R"(title 4 "S" 0 0 "")")},
    {"an integer of the root", R"(<XMLPersistent Tag="1e3"/>)", NotAnInteger, EmptyModel},
    {"a class name in any letter case", Slides(R"(<Item ClassType="ttslide" SlideID="3"/>)"), "",
     EmptyPresentation + R"(; slide 3 "" ""; shape list 0)"},
    {"a shape among the slides",
     Slides(R"(<Item ClassType="TTSlide" SlideID="1"/><Item ClassType="TTShape" ShapeID="2"/>)"
            R"(<Item ClassType="TTSlide" SlideID="3"/>)"),
     "Invalid property value", EmptyPresentation + R"(; slide 1 "" ""; shape list 0)"},
    {"a slide among the shapes", SlideWithShape(R"(ShapeID="1"/><Item ClassType="TTSlide")"),
     "Invalid property value", OnShapeOfSlideNine(R"(- 1 "" 0 0 "")")},
    {"an unknown class",
     Slides(R"(<Item ClassType="TTSlide" SlideID="1"/><Item ClassType="TNoSuchSlide"/>)"),
     "Class TNoSuchSlide not found", EmptyPresentation + R"(; slide 1 "" ""; shape list 0)"},
    {"a model class that is not registered", Slides(R"(<Item ClassType="TShapeGroup"/>)"),
     "Class TShapeGroup not found", EmptyModel},
    {"a registered class that makes no collection items",
     Slides(R"(<Item ClassType="TTSlide" SlideID="1"/><Item ClassType="TTPresentation"/>)"),
     "Class TTPresentation is not a collection item class",
     EmptyPresentation + R"(; slide 1 "" ""; shape list 0)"},
    {"an Item without ClassType",
     Slides(R"(<Item ClassType="TTSlide" SlideID="1"/><Item SlideID="2"/>)"),
     "An Item element has no ClassType attribute",
     EmptyPresentation + R"(; slide 1 "" ""; shape list 0)"},
    {"an empty ClassType", Slides(R"(<Item ClassType=""/>)"), "Class  not found", EmptyModel},
    {"characters beyond ASCII in 8-bit and wide strings",
     Slides(R"(<Item ClassType="TTSlide" SlideName="Ünï 第二 😀" Title="Ünï 第二 😀"/>)"), "",
     EmptyPresentation + R"(; slide 0 "Ünï 第二 😀" "Ünï 第二 😀"; shape list 0)"},
    {"references to characters",
     Slides(R"(<Item ClassType="TTSlide" Title="a&amp;b&#x1F600;&lt;"/>)"), "",
     EmptyPresentation + R"(; slide 0 "" "a&b😀<"; shape list 0)"},
    {"only the first of two Shapes elements is read",
     Slides(R"(<Item ClassType="TTSlide"><Shapes><Item ClassType="TTShape" ShapeID="1"/></Shapes>)"
            R"(<Shapes><Item ClassType="TTShape" ShapeID="2"/></Shapes></Item>)"),
     "", EmptyPresentation + R"(; slide 0 "" ""; shape - 1 "" 0 0 ""; shape list 1)"},
    {"only the first of two Presentation elements is read",
     Document(R"(<Presentation PreName="first"/><Presentation PreName="second"/>)"), "",
     R"(root "" 0; presentation "" 0 0 "first" ""; shape list 0)"},
    {"shapes outside a slide and items outside a collection are ignored",
     Document(R"(<Presentation><Shapes><Item ClassType="TTShape"/></Shapes>)"
              R"(<Item ClassType="TTSlide"/></Presentation>)"),
     "", EmptyModel},
    {"prefixes do not hide names",
     R"(<t:XMLPersistent xmlns:t="urn:t" t:Tag="1"><t:Presentation t:PreName="p"><t:Slides>)"
     R"(<t:Item t:ClassType="TTSlide" t:SlideID="4"/></t:Slides></t:Presentation></t:XMLPersistent>)",
     "", R"(root "" 1; presentation "" 0 0 "p" ""; slide 4 "" ""; shape list 0)"},
    {"a namespace declaration is no property",
     Slides(R"(<Item ClassType="TTSlide" xmlns:Title="urn:t" xmlns="urn:d"/>)"), "",
     EmptyPresentation + R"(; slide 0 "" ""; shape list 0)"},
    {"the document element is not XMLPersistent",
     R"(<Template><Presentation PreName="x"/></Template>)",
     R"(The template "case" is no XMLPersistent document: its document element is "Template")",
     EmptyModel},
    {"XMLPersistent below another element",
     R"(<Root><XMLPersistent><Presentation PreName="x"/></XMLPersistent></Root>)",
     R"(The template "case" is no XMLPersistent document: its document element is "Root")",
     EmptyModel},
    {"mismatched tags", "<XMLPersistent>\n  <Presentation PreName=\"ü\">\n</XMLPersistent>",
     R"(The template "case" is not well-formed XML: Start-end tags mismatch at line 3, column 3)",
     EmptyModel},
    {"an attribute without quotes", "<XMLPersistent Tag=1/>",
     R"(The template "case" is not well-formed XML: Error parsing element attribute at line 1, column 20)",
     EmptyModel},
    {"an empty file", "",
     R"(The template "case" is not well-formed XML: No document element found at line 1, column 1)",
     EmptyModel},
    {"a second document element", "<XMLPersistent/><XMLPersistent/>",
     R"(The template "case" is not well-formed XML: a second document element at line 1, column 18)",
     EmptyModel},
};

TEST(TemplateReader, BuildsTheModelOrFailsAsEachCaseSays) {
    for (const TemplateCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // A new model and builder for every case, so no state from one load reaches the next.
        TDovudor Model;
        TXMLObjectBuilder Builder;
        std::string Error;
        try {
            // "case" is the name the error messages give the template, as the expected texts show.
            Builder.LoadFromText(Case.Xml, "case", &Model);
        } catch (const std::exception& Failure) {
            Error = Failure.what();
        }
        // `Error` stays empty on success, which is what an empty `Error` field in a case expects.
        EXPECT_EQ(Error, Case.Error);
        EXPECT_EQ(Describe(Model), Case.Expected);
    }
}

// A shape's `ShapeID` from each text: the value it reads, or the error that ends the load with
// the shape made and its `ShapeID` still 0.
TEST(TemplateReader, ReadsIntegersInThe32BitRangeAndNothingElse) {
    // Blanks around the number and a single sign are accepted; the exact limits of a 32-bit
    // integer read, anything beyond them is a range error even when it would not fit in 64 bits,
    // and every other form is a conversion error.
    const std::pair<std::string, std::string> Cases[] = {
        {"-5", "-5"},
        {" +2147483647 ", "2147483647"},
        {"-2147483648", "-2147483648"},
        {"2147483648", "Range check error"},
        {"-2147483649", "Range check error"},
        {"99999999999999999999", "Range check error"},
        {"-99999999999999999999", "Range check error"},
        {"abc", NotAnInteger},
        {"1.5", NotAnInteger},
        {"1,000", NotAnInteger},
        {"1 000", NotAnInteger},
        {"+-5", NotAnInteger},
        {"--5", NotAnInteger},
        {"0x10", NotAnInteger},
        {"", NotAnInteger},
    };
    for (const auto& [Text, Outcome] : Cases) {
        SCOPED_TRACE(Text);
        TDovudor Model;
        TXMLObjectBuilder Builder;
        std::string Error;
        try {
            // The text is spliced between quotes unescaped, so none of the texts may contain a
            // double quote.
            Builder.LoadFromText(SlideWithShape(R"(ShapeID=")" + Text + '"'), "case", &Model);
        } catch (const std::exception& Failure) {
            Error = Failure.what();
        }
        ASSERT_EQ(Model.Presentation->ShapeCount(), 1);
        const int32_t Read = Model.Presentation->ShapeByIndex(0)->ShapeID;
        // The value read, as decimal text, or the error is compared with the one column of
        // outcomes: " +2147483647 " reads as 2147483647, whose `to_string` matches.
        EXPECT_EQ(Error.empty() ? std::to_string(Read) : Error, Outcome);
        if (!Error.empty()) {
            EXPECT_EQ(Read, 0);
        }
    }
}

// Two slides with one and two shapes, their ShapeIDs 1, 2 and 3 in document order.
const std::string TwoSlidesTemplate =
    Slides(R"(<Item ClassType="TTSlide" SlideID="1"><Shapes><Item ClassType="TTShape" )"
           R"(ShapeID="1"/></Shapes></Item><Item ClassType="TTSlide" SlideID="2"><Shapes>)"
           R"(<Item ClassType="TTShape" ShapeID="2"/><Item ClassType="TTShape" ShapeID="3"/>)"
           R"(</Shapes></Item>)");

// A second load into the same model appends its slides and shapes instead of replacing them, and
// leaves the groups made by the caller alone.
TEST(TemplateReader, LoadingTwiceAppendsAgainAndLeavesTheGroups) {
    TDovudor Model;
    TShapeGroup* Group = Model.AddGroup(u"Logos");
    TXMLObjectBuilder First;
    First.LoadFromText(TwoSlidesTemplate, "first", &Model);
    // Index 1 in the presentation's list is the second slide's first shape, ShapeID 2.
    Group->AddShape(Model.Presentation->ShapeByIndex(1));
    TXMLObjectBuilder Second;
    Second.LoadFromText(TwoSlidesTemplate, "second", &Model);

    const std::string Once = R"(; slide 1 "" ""; shape - 1 "" 0 0 ""; slide 2 "" "")"
                             R"(; shape - 2 "" 0 0 ""; shape - 3 "" 0 0 "")";
    EXPECT_EQ(Describe(Model), EmptyPresentation + Once + Once + "; shape list 6");
    for (int i = 0; i < Model.Presentation->ShapeCount(); ++i)
        EXPECT_EQ(Model.Presentation->ShapeByIndex(i)->ShapeID, i % 3 + 1) << i;
    ASSERT_EQ(Model.Groups->Count(), 1);
    EXPECT_EQ(Group->GroupName, "Logos");
    // The group still holds only the one shape added by hand; no load adds to groups.
    ASSERT_EQ(Group->ShapeCount(), 1);
    EXPECT_EQ(Group->ShapeByIndex(0)->ShapeID, 2);
}

// Binary mode writes the bytes unchanged, with no newline translation; a failure to write is not
// reported.
void WriteFile(const std::filesystem::path& File, const std::string& Bytes) {
    std::ofstream(File, std::ios::binary) << Bytes;
}

// Returns the exception's message, or an empty string when the load succeeds; the model belongs to
// the caller so that it can be inspected after a failure.
std::string LoadFileError(const std::filesystem::path& File, TDovudor& Model) {
    try {
        TXMLObjectBuilder Builder;
        Builder.LoadFromFile(File.string(), &Model);
    } catch (const std::exception& Failure) {
        return Failure.what();
    }
    return {};
}

TEST(TemplateReader, ReadsTheWorkedExampleFile) {
    TDovudor Model;
    TXMLObjectBuilder Builder;
    Builder.LoadFromFile(testsupport::templateFile("worked-example.xml").string(), &Model);
    EXPECT_EQ(Describe(Model), R"(root "" 0; presentation "" 0 0 "Q3 review.ppt" "Q3 review")"
                               R"(; slide 256 "Slide1" "Third quarter")"
                               R"(; shape title 2 "Title 1" 14 256 ""; shape list 1)");
    // The presentation's list and the slide hold the same shape object, not two copies.
    EXPECT_EQ(Model.Presentation->ShapeByIndex(0),
              Model.Presentation->SlideByIndex(0)->ShapeByIndex(0));
    // After the load the builder's `RootNode` still gives the document element's name.
    EXPECT_STREQ(Builder.RootNode.name(), "XMLPersistent");
}

// Other encodings than UTF-8 come to the model as the same characters.
TEST(TemplateReader, ReadsTheEncodingsTheParserKnows) {
    const std::string Expected = EmptyPresentation + R"(; slide 0 "Çé" "Çé"; shape list 0)";
    testsupport::ScratchFolder Folder;
    // The two 8-bit characters of this Latin-1 document must come out as the same characters as
    // the UTF-8 text in `Expected`.
    const std::string Latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" +
                               Slides("<Item ClassType=\"TTSlide\" SlideName=\"\xC7\xE9\" "
                                      "Title=\"\xC7\xE9\"/>");
    // UTF-16 little-endian with no XML declaration: a byte-order mark, then each 16-bit unit of
    // the UTF-8 document converted by `toWide`, low byte first.
    std::string Utf16 = "\xFF\xFE";
    for (const char16_t C :
         automation::toWide(Slides(R"(<Item ClassType="TTSlide" SlideName="Çé" Title="Çé"/>)"))) {
        Utf16 += static_cast<char>(C & 0xFF);
        Utf16 += static_cast<char>(C >> 8);
    }
    for (const auto& [Name, Bytes] :
         {std::pair{"latin1.xml", Latin1}, std::pair{"utf16.xml", Utf16}}) {
        SCOPED_TRACE(Name);
        WriteFile(Folder / Name, Bytes);
        TDovudor Model;
        // An empty result means the load threw nothing.
        EXPECT_EQ(LoadFileError(Folder / Name, Model), "");
        EXPECT_EQ(Describe(Model), Expected);
    }
}

// Each message names the path it was given and ends in the system's text for the failure: a
// missing file fails when opening, a folder fails when reading.
TEST(TemplateReader, NamesTheFileThatCannotBeRead) {
    testsupport::ScratchFolder Folder;
    const auto Missing = Folder / "missing.xml";
    TDovudor Model;
    EXPECT_EQ(LoadFileError(Missing, Model),
              "Cannot open the template \"" + Missing.string() + "\": No such file or directory");
    EXPECT_EQ(LoadFileError(Folder.path(), Model),
              "Cannot read the template \"" + Folder.path().string() + "\": Is a directory");
    const auto Broken = Folder / "broken.xml";
    WriteFile(Broken, "<XMLPersistent>\n<Presentation>");
    EXPECT_EQ(LoadFileError(Broken, Model),
              "The template \"" + Broken.string() +
                  "\" is not well-formed XML: Start-end tags mismatch at line 2, column 14");
    // The one model went through all three failed loads and is still empty, so none of them built
    // anything.
    EXPECT_EQ(Describe(Model), EmptyModel);
}

} // namespace
