#pragma once

// A presentation (.pptx, .pptm, or legacy .ppt through a converter): the presentation part with
// its slide list and slide size, the slides, the masters with their layouts and themes.
// Everything the engine does not model stays in the package untouched and is saved back.

#include "base/TemporaryFolder.h"
#include "office/presentation/Masters.h"
#include "office/presentation/PresentationError.h"
#include "office/presentation/Slide.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace office {

class Package;
class Part;

struct EmuSize {
    std::int64_t cx = 0;
    std::int64_t cy = 0;
    bool operator==(const EmuSize&) const = default;
};

class PresentationDocument {
public:
    // Opens a presentation file. Failures (missing or unreadable files, corrupt or encrypted
    // packages, packages that hold no presentation, legacy files without a converter) raise a
    // PresentationError or PackageError that names the file and the problem.
    static std::unique_ptr<PresentationDocument> open(const std::filesystem::path& file);
    // A new presentation with one master, its layouts and theme, and no slides.
    static std::unique_ptr<PresentationDocument> createNew();

    ~PresentationDocument();
    PresentationDocument(const PresentationDocument&) = delete;
    PresentationDocument& operator=(const PresentationDocument&) = delete;

    // Writes the presentation to `file` (atomically: the old file stays until the new one is
    // complete); a ".ppt" target is written through the legacy converter.
    void save(const std::filesystem::path& file);
    // Whether save can write the format `file` names: a package always, the legacy format only
    // while the converter is installed.
    static bool canSaveAs(const std::filesystem::path& file);
    // The file it was opened from or last saved to; empty for a new, unsaved presentation.
    const std::filesystem::path& path() const { return path_; }

    Package& package() { return *package_; }
    Part& presentationPart() { return *presentation_; }

    // p:sldSz in EMU (a 4:3 screen, 9144000 by 6858000, when not written).
    EmuSize slideSize() const;
    // The number of the first slide (p:presentation/@firstSlideNum, 1 when not written).
    int firstSlideNumber() const;
    // The text style that text without a master style inherits (p:defaultTextStyle).
    pugi::xml_node defaultTextStyle() const;
    // The presentation's table styles part; null when it has none.
    Part* tableStylesPart() const;

    std::size_t slideCount() const { return slides_.size(); }
    // The slide at a 0-based position; a PresentationError past the end.
    Slide slide(std::size_t index);
    std::vector<Slide> slides();
    std::optional<Slide> findSlideById(std::uint32_t id);
    std::optional<Slide> findSlideByName(std::string_view name);

    // The masters in the order of p:sldMasterIdLst.
    std::vector<SlideMaster> masters();

    // Inserts a new slide at a 0-based position (slideCount() appends) on the layout of the
    // first master that the office suite's layout code stands for (2 = title and text ...).
    Slide addSlide(std::size_t index, int layoutCode);
    // Inserts a new slide on a layout of this presentation.
    Slide addSlide(std::size_t index, const SlideLayout& layout);

    // Removes a slide from the presentation and the package: its part with its relationships,
    // whatever lists it (the slide list, custom shows, sections, the outline view), the elements
    // of other parts that referred to it (hyperlinks that jumped to it) and its notes slide unless
    // another part uses that. Handles on it are invalid afterwards, and its id is not handed out
    // again while the document is open, so whoever remembers the id cannot reach another slide
    // by it. A slide of another document is refused with a PresentationError; a part that
    // refers to the slide and cannot be read stops the deletion before anything has changed.
    void deleteSlide(const Slide& slide);

private:
    friend class Slide;
    struct SlideRecord {
        std::uint32_t id;
        Part* part;
        std::string name;
    };

    PresentationDocument(std::unique_ptr<Package> package, std::filesystem::path path,
                         std::unique_ptr<base::TemporaryFolder> scratch);
    void readSlideList();
    // Rebuilds the lookups of slides by id, part and name after the slide list changed.
    void reindexSlides();
    bool isNameTaken(std::string_view name) const;
    std::size_t indexOf(const Part& part) const;
    const SlideRecord& recordOf(const Part& part) const { return slides_[indexOf(part)]; }
    std::uint32_t newSlideId() const;
    void insertSlideId(std::size_t index, std::uint32_t id, const std::string& relationshipId);

    // Holds the package file of a converted or new presentation; declared first so that it
    // outlives the package reading from it.
    std::unique_ptr<base::TemporaryFolder> scratch_;
    std::unique_ptr<Package> package_;
    Part* presentation_ = nullptr;
    std::vector<SlideRecord> slides_;
    // Positions in slides_; a name maps to the first slide that has it.
    std::unordered_map<std::uint32_t, std::size_t> positionById_;
    std::unordered_map<const Part*, std::size_t> positionByPart_;
    std::unordered_map<std::string, std::size_t> positionByName_;
    // The largest slide id the document has had; never lowered, so ids of deleted slides stay
    // retired.
    std::uint32_t largestSlideId_ = 0;
    std::filesystem::path path_;
};

} // namespace office
