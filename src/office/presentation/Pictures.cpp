// Slide::addPicture and the slide's background picture: embedding picture files.

#include "office/opc/Package.h"
#include "office/presentation/ImageFormat.h"
#include "office/presentation/Namespaces.h"
#include "office/presentation/PresentationDocument.h"
#include "office/presentation/PresentationError.h"
#include "office/presentation/ShapeTree.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace office {
namespace {

// Enough of a picture's first bytes to tell its format by its signature.
constexpr std::size_t kSignatureBytes = 64;

std::string readPictureHeader(const std::filesystem::path& file) {
    // A folder opens as a stream too.
    std::error_code error;
    // When the status query itself fails, its own message is reported. Otherwise the path names
    // something other than a regular file, or nothing at all.
    if (!std::filesystem::is_regular_file(file, error))
        throw PresentationError("Cannot read the picture file " + file.string() + ": " +
                                (error ? error.message() : "there is no such file"));
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw PresentationError("Cannot read the picture file " + file.string() + ": " +
                                std::strerror(errno));
    std::string bytes(kSignatureBytes, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file shorter than the signature size yields only the bytes it has, so a 10-byte file gives
    // a 10-byte string and format detection never sees padding zeros.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

void fillPicture(pugi::xml_node picture, const std::string& relationshipId, const EmuRect& box) {
    // Relies on the picture already holding p:nvPicPr/p:cNvPicPr. On a missing one, pugixml's
    // calls return empty nodes and the lock is not written.
    picture.child("p:nvPicPr")
        .child("p:cNvPicPr")
        .append_child("a:picLocks")
        .append_attribute("noChangeAspect") = 1;
    pugi::xml_node blipFill = picture.append_child("p:blipFill");
    // The blip names the picture through a relationship id, so the id must belong to the same part
    // that holds this picture element.
    blipFill.append_child("a:blip").append_attribute("r:embed") = relationshipId.c_str();
    blipFill.append_child("a:stretch").append_child("a:fillRect");
    pugi::xml_node spPr = picture.append_child("p:spPr");
    setTransform(spPr.append_child("a:xfrm"), box);
    pugi::xml_node geometry = spPr.append_child("a:prstGeom");
    geometry.append_attribute("prst") = "rect";
    geometry.append_child("a:avLst");
}

} // namespace

std::string Slide::embedPicture(const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    if (extension.empty())
        throw PresentationError("The file " + file.string() +
                                " cannot be inserted as a picture: it has no file extension");
    // substr(1) drops the dot, so ".png" is checked as "png". This check runs before the file is
    // opened.
    if (!isPictureExtension(extension.substr(1)))
        throw PresentationError("The file " + file.string() +
                                " cannot be inserted as a picture: files of type \"" + extension +
                                "\" are not supported (jpg, jpeg, png, gif, bmp, tif, tiff, emf, "
                                "wmf are)");
    Package& package = document_->package();
    // The format comes from the content, not the extension, so a .jpg file whose bytes are a PNG
    // is stored under the detected format's extension and content type.
    const std::optional<ImageFormat> format = imageFormatOf(readPictureHeader(file));
    if (!format)
        throw PresentationError("The file " + file.string() +
                                " is not a picture: its content is no known image format");

    const std::string mediaName =
        package.uniquePartName("ppt/media/image%d." + std::string(format->extension));
    package.ensureDefaultContentType(std::string(format->extension),
                                     std::string(format->contentType));
    // The picture stays out of memory until the presentation is saved.
    try {
        package.addPartFromFile(mediaName, std::string(format->contentType), file);
    } catch (const PackageError& error) {
        // The package's message is kept and only the exception type changes, so the failure
        // surfaces as a PresentationError.
        throw PresentationError(error.what());
    }
    // Returns the new relationship id from this slide to the media part, for the caller to write
    // into r:embed.
    return part_->addRelationship(reltype::typeFor(*part_, reltype::image),
                                  part_->relativeTarget(mediaName));
}

Shape Slide::addPicture(const std::filesystem::path& file, const PointRect& box) {
    const EmuRect emu = toEmu(box);
    const pugi::xml_node tree = editableShapeTree();
    // The picture is embedded before any picture element is added, so an unsupported or unreadable
    // file throws with no p:pic appended.
    const std::string relationshipId = embedPicture(file);
    const std::uint32_t id = nextShapeId(tree);
    // The display name counts from one below the id, so id 5 gives "Picture 4".
    pugi::xml_node picture =
        appendShapeElement(tree, "p:pic", id, "Picture " + std::to_string(id - 1));
    fillPicture(picture, relationshipId, emu);
    return Shape(picture, part_);
}

void Slide::setBackgroundPicture(const std::filesystem::path& file) {
    pugi::xml_node commonData = editableShapeTree().parent();
    // Embedding comes before the old background is removed, so a file that fails leaves the
    // current background in place.
    const std::string relationshipId = embedPicture(file);
    removeBackground();
    pugi::xml_node blipFill =
        commonData.prepend_child("p:bg").append_child("p:bgPr").append_child("a:blipFill");
    blipFill.append_attribute("dpi") = 0;
    blipFill.append_attribute("rotWithShape") = 1;
    blipFill.append_child("a:blip").append_attribute("r:embed") = relationshipId.c_str();
    blipFill.append_child("a:srcRect");
    blipFill.append_child("a:stretch").append_child("a:fillRect");
    // blipFill.parent() is p:bgPr, so the effect list follows the fill inside it.
    blipFill.parent().append_child("a:effectLst");
}

bool Slide::followsMasterBackground() const {
    // True exactly when p:cSld holds no p:bg of its own.
    return !editableShapeTree().parent().child("p:bg");
}

void Slide::setFollowsMasterBackground(bool follows) {
    pugi::xml_node commonData = editableShapeTree().parent();
    if (follows) {
        removeBackground();
        return;
    }
    // An existing background, picture or otherwise, is kept as it is.
    if (commonData.child("p:bg"))
        return;
    // A background of its own that looks as the theme's first background fill does.
    pugi::xml_node reference = commonData.prepend_child("p:bg").append_child("p:bgRef");
    reference.append_attribute("idx") = 1001;
    reference.append_child("a:schemeClr").append_attribute("val") = "bg1";
}

void Slide::removeBackground() {
    pugi::xml_node commonData = editableShapeTree().parent();
    if (const pugi::xml_node background = commonData.child("p:bg"))
        removeShapeElement(*part_, background);
}

} // namespace office
