// The shape objects: Shape, its TextFrame and TextRange, and its OLEFormat. A shape object
// holds the shape's identity and fails with "The shape no longer exists" once it was deleted.

#include "office/server/ServerErrors.h"
#include "office/server/ServerObjects.h"

#include "automation/WideStrings.h"

namespace office::server {
namespace {

using automation::toWide;
using namespace PowerPoint;

// What every object of one shape shares.
class ShapePart : protected ServerObject {
public:
    // Each object keeps the shared identity rather than a Shape and resolves it through the
    // session on every call, so deletion or close surfaces as an error.
    ShapePart(ServerContext context, ShapeIdentityRef identity)
        : ServerObject(std::move(context)), identity_(std::move(identity)) {}

protected:
    office::Shape shape() const { return session().shape(*identity_); }

    ShapeIdentityRef identity_;
};

class TextRangeObject final : public PowerPoint::TextRange, ShapePart {
public:
    using ShapePart::ShapePart;

    std::u16string Text() override {
        // guarded turns a stale identity's SessionError into "TextRange.Text: The shape no longer
        // exists".
        return guarded("TextRange.Text", [this] { return toWide(shape().text()); });
    }
};

class TextFrameObject final : public PowerPoint::TextFrame, ShapePart {
public:
    using ShapePart::ShapePart;

    MsoTriState HasText() override {
        return guarded("TextFrame.HasText",
                       [this] { return shape().hasText() ? msoTrue : msoFalse; });
    }
    std::shared_ptr<PowerPoint::TextRange> TextRange() override {
        // The shape is resolved only to prove it still exists; the new object shares the same
        // context and identity.
        guarded("TextFrame.TextRange", [this] { shape(); });
        return std::make_shared<TextRangeObject>(context_, identity_);
    }
};

class OLEFormatObject final : public PowerPoint::OLEFormat, ShapePart {
public:
    using ShapePart::ShapePart;

    std::u16string ProgID() override {
        return guarded("OLEFormat.ProgID", [this] { return toWide(shape().progId()); });
    }
    automation::DispatchRef Object() override {
        return guarded("OLEFormat.Object", [this] {
            // No shape lookup happens here; the application receives the session and the shared
            // identity.
            return application().embeddedObject(context_.session, identity_);
        });
    }
};

class ShapeObject final : public PowerPoint::Shape, ShapePart {
public:
    using ShapePart::ShapePart;

    std::u16string Name() override {
        return guarded("Shape.Name", [this] { return toWide(shape().name()); });
    }
    // The document layer's codes are the suite's, including -2 (msoShapeTypeMixed) for a frame
    // whose content it does not know: no single kind fits, and any real kind would be a lie the
    // tool acts upon (an AutoShape, say, is asked for its text).
    MsoShapeType Type() override {
        return guarded("Shape.Type", [this] { return static_cast<MsoShapeType>(shape().type()); });
    }
    int32_t Id() override {
        return guarded("Shape.Id", [this] { return static_cast<int32_t>(shape().id()); });
    }
    float Left() override {
        // Bounds are read afresh on each call and narrowed to float.
        return guarded("Shape.Left", [this] { return static_cast<float>(shape().bounds().left); });
    }
    float Top() override {
        return guarded("Shape.Top", [this] { return static_cast<float>(shape().bounds().top); });
    }
    float Width() override {
        return guarded("Shape.Width",
                       [this] { return static_cast<float>(shape().bounds().width); });
    }
    float Height() override {
        return guarded("Shape.Height",
                       [this] { return static_cast<float>(shape().bounds().height); });
    }
    MsoTriState HasTextFrame() override {
        return guarded("Shape.HasTextFrame",
                       [this] { return hasTextFrame(shape()) ? msoTrue : msoFalse; });
    }
    std::shared_ptr<PowerPoint::TextFrame> TextFrame() override {
        // The check runs inside guarded so its error names Shape.TextFrame; the object is created
        // only after the check has passed.
        guarded("Shape.TextFrame", [this] {
            if (!hasTextFrame(shape()))
                throw SessionError("This shape does not have a text frame");
        });
        return std::make_shared<TextFrameObject>(context_, identity_);
    }
    std::shared_ptr<PowerPoint::OLEFormat> OLEFormat() override {
        guarded("Shape.OLEFormat", [this] {
            // The same pattern applies here: the error is named Shape.OLEFormat, and no object is
            // made for a shape without an embedded object.
            if (!shape().oleObject())
                throw SessionError("This member can only be accessed for an OLE object");
        });
        return std::make_shared<OLEFormatObject>(context_, identity_);
    }
    void Select(MsoTriState replace) override {
        // Any value other than msoFalse means replace, so only msoFalse adds to the existing
        // selection.
        guarded("Shape.Select", [&] { session().selectShape(identity_, replace != msoFalse); });
    }
    void Delete() override {
        // Deleting through one object marks the shared identity, so every other object for the
        // same shape fails from then on.
        guarded("Shape.Delete", [this] { session().deleteShape(identity_); });
    }
    void PickUp() override {
        guarded("Shape.PickUp", [this] { application().pickUp(shape()); });
    }
    void Apply() override {
        // pickedUpFormat is asked inside guarded, so its failure is also reported as Shape.Apply.
        guarded("Shape.Apply",
                [this] { session().applyFormat(*identity_, application().pickedUpFormat()); });
    }
};

} // namespace

ShapeRef makeShape(const ServerContext& context, ShapeIdentityRef identity) {
    // Each call makes a new object; two objects for the same shape share only the identity.
    return std::make_shared<ShapeObject>(context, std::move(identity));
}

} // namespace office::server
