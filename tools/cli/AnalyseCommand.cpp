// analyse FILE: opens the deck on the presentation server, has the presentation link analyse it
// as the tool does, and prints the model it built.

#include "CliCommand.h"
#include "ModelJson.h"

#include "office/server/Application.h"
#include "powerpoint/w_PowerpointObject.h"

namespace cli {

int runAnalyse(const std::vector<std::string>& arguments, std::ostream& out) {
    if (arguments.size() != 1)
        throw UsageError(arguments.empty() ? "no file given" : "only one file can be analysed");
    const auto application = office::server::Application::create();
    TPptApp link;
    link.ConnectPresentation(application->openPresentation(arguments.front()));
    link.ReadPresentation();
    writePresentation(out, *link.Dovudor->Presentation);
    return 0;
}

} // namespace cli
