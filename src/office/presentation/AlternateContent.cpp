/*
 * Resolves markup-compatibility wrappers. An mc:AlternateContent element is replaced by the
 * children of the first mc:Choice whose every required namespace is understood, or else by those
 * of its mc:Fallback. resolvedChildren flattens these branches recursively into a list of plain
 * elements, and both resolvedChild overloads search that list for the first match.
 */
#include "office/presentation/AlternateContent.h"

#include "office/presentation/Namespaces.h"
#include "office/presentation/XmlUtil.h"

#include <sstream>
#include <string>

namespace office {

bool isUnderstoodNamespace(std::string_view uri) {
    return ns::isPresentationML(uri) || ns::isDrawingML(uri) || uri == ns::vml ||
           uri == ns::office || uri == ns::excel;
}

bool isAlternateContent(pugi::xml_node node) {
    return std::string_view(node.name()) == "mc:AlternateContent";
}

bool isMarkupAlternative(pugi::xml_node node) {
    const std::string_view name = node.name();
    return isAlternateContent(node) || name == "mc:Choice" || name == "mc:Fallback";
}

namespace {

bool requirementsUnderstood(pugi::xml_node choice) {
    // Requires holds whitespace-separated prefixes; each is turned into a URI by xml::namespaceUri
    // from the choice, and one URI that is not understood rejects the whole choice.
    std::istringstream prefixes(choice.attribute("Requires").value());
    std::string prefix;
    bool any = false;
    while (prefixes >> prefix) {
        any = true;
        if (!isUnderstoodNamespace(xml::namespaceUri(choice, prefix)))
            return false;
    }
    // A choice that requires nothing is malformed; it is not taken blindly.
    return any;
}

void appendResolved(pugi::xml_node parent, std::vector<pugi::xml_node>& out) {
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        // A branch may itself hold mc:AlternateContent, which the recursion resolves too; when no
        // choice fits and there is no fallback, the wrapper contributes nothing.
        if (isAlternateContent(child)) {
            if (const pugi::xml_node branch = chosenBranch(child))
                appendResolved(branch, out);
        } else {
            out.push_back(child);
        }
    }
}

} // namespace

pugi::xml_node chosenBranch(pugi::xml_node alternateContent) {
    // Choices are tried in document order, so the first acceptable one wins even when a later one
    // is also understood.
    for (pugi::xml_node choice : alternateContent.children("mc:Choice")) {
        if (requirementsUnderstood(choice))
            return choice;
    }
    return alternateContent.child("mc:Fallback");
}

std::vector<pugi::xml_node> resolvedChildren(pugi::xml_node parent) {
    std::vector<pugi::xml_node> children;
    appendResolved(parent, children);
    return children;
}

pugi::xml_node resolvedChild(pugi::xml_node parent, std::string_view name) {
    for (pugi::xml_node child : resolvedChildren(parent)) {
        if (name == child.name())
            return child;
    }
    // An empty node, which tests false, is returned when nothing matches.
    return {};
}

pugi::xml_node resolvedChild(pugi::xml_node parent, std::string_view name,
                             xml::NamespaceTest inNamespace) {
    // Unlike the overload above, which compares the full written name, this one matches through
    // xml::isNamed together with the caller's namespace test.
    for (pugi::xml_node child : resolvedChildren(parent)) {
        if (xml::isNamed(child, name) && inNamespace(xml::namespaceOf(child)))
            return child;
    }
    return {};
}

} // namespace office
