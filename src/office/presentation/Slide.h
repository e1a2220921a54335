#pragma once

// A slide of a presentation document: a light handle on its part, equal to another handle on
// the same slide. Valid while the document lives and holds the slide.

#include "office/presentation/Masters.h"
#include "office/presentation/Shape.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace office {

class OleObjectRegistry;
class Part;
class PresentationDocument;

class Slide {
public:
    Slide(PresentationDocument& document, Part& part) : document_(&document), part_(&part) {}

    PresentationDocument& document() const { return *document_; }
    Part& part() const { return *part_; }
    bool operator==(const Slide& other) const { return part_ == other.part_; }

    // The slide id of p:sldId (256 or more, unique in the presentation).
    std::uint32_t id() const;
    // Its name: the file's own or the one given at opening (see SlideNames.h).
    std::string name() const;
    // Its 0-based position in the presentation.
    std::size_t index() const;
    // True for a slide marked hidden (p:sld show="0"): the slide show passes over it and the
    // slide lists show it dimmed.
    bool hidden() const;
    // Its layout; fails when the slide names none.
    SlideLayout layout() const;
    std::optional<SlideLayout> findLayout() const;

    pugi::xml_node shapeTree() const;
    // The top-level shapes in z-order.
    std::vector<Shape> shapes() const;
    // The top-level shapes that are placeholders, in z-order.
    std::vector<Shape> placeholders() const;
    // The first top-level shape of that name.
    std::optional<Shape> findShape(std::string_view name) const;

    // Embeds a picture file (jpg, jpeg, png, gif, bmp, tif, tiff, emf, wmf) as a new media part
    // and shows it stretched to `box` (points) on top of the other shapes, named "Picture N".
    // Unsupported extensions, unreadable files and files that are no picture are refused with a
    // PresentationError before anything changes.
    Shape addPicture(const std::filesystem::path& file, const PointRect& box);

    // Makes the picture file the slide's own background, embedded and stretched over the whole
    // slide, in place of any background the slide had; refused as `addPicture` refuses.
    void setBackgroundPicture(const std::filesystem::path& file);
    // True while the slide has no background of its own and shows its layout's or master's.
    bool followsMasterBackground() const;
    // Following drops the slide's own background; not following gives a slide that has none a
    // background of its own looking as the theme's first background fill.
    void setFollowsMasterBackground(bool follows);

    // A new embedded object of `className` filling `box` (points), made by the provider that
    // `registry` holds for that class; a PresentationError naming the class when there is none.
    Shape addOleObject(const OleObjectRegistry& registry, std::string_view className,
                       const PointRect& box);

    // Removes a shape of this slide and the relationships only it used.
    void deleteShape(const Shape& shape);

private:
    // The shape tree to add shapes to; a PresentationError when the slide has none.
    pugi::xml_node editableShapeTree() const;
    // Adds the picture file's bytes as a media part related to the slide; the relationship id.
    std::string embedPicture(const std::filesystem::path& file);
    void removeBackground();

    PresentationDocument* document_;
    Part* part_;
};

} // namespace office
