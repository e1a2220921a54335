// template FILE: reads a template file into an empty model, as "Open Template..." does, and
// prints the model it built; a template that fails to load prints nothing but the error.

#include "CliCommand.h"
#include "ModelJson.h"

#include "persistence/w_XMLPersistent.h"

namespace cli {

int runTemplate(const std::vector<std::string>& arguments, std::ostream& out) {
    if (arguments.size() != 1)
        throw UsageError(arguments.empty() ? "no file given" : "only one template can be read");
    TDovudor model;
    TXMLObjectBuilder builder;
    builder.LoadFromFile(arguments.front(), &model);
    writePresentation(out, *model.Presentation);
    return 0;
}

} // namespace cli
