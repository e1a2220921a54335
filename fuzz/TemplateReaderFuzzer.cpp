// The template reader on arbitrary bytes: every input must end in a model or a clear error,
// never in a crash, a leak or a hang, and the model must stay whole either way.

#include "model/w_PowerPointUnit.h"
#include "persistence/w_XMLPersistent.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string_view>

namespace {

// The presentation's shape list holds every shape of its slides once, in slide order, whatever
// a load added before it failed.
bool ShapeListMatchesTheSlides(const TTPresentation& Presentation) {
    int Listed = 0;
    for (int i = 0; i < Presentation.Slides->Count(); ++i) {
        const TTSlide& Slide = *Presentation.SlideByIndex(i);
        for (int j = 0; j < Slide.Shapes->Count(); ++j, ++Listed) {
            if (Listed >= Presentation.ShapeCount() ||
                Presentation.ShapeByIndex(Listed) != Slide.ShapeByIndex(j))
                return false;
        }
    }
    return Listed == Presentation.ShapeCount();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    TDovudor Model;
    try {
        TXMLObjectBuilder Builder;
        Builder.LoadFromText(std::string_view(reinterpret_cast<const char*>(Data), Size), "input",
                             &Model);
    } catch (const std::exception&) {
        // A clear error is a correct outcome for a bad template.
    }
    if (!ShapeListMatchesTheSlides(*Model.Presentation))
        std::abort();
    return 0;
}
