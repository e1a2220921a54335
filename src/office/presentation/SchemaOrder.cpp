/*
 * Keeps new child elements in the order the schema's sequences give, for a fixed set of parents
 * matched by their prefixed names such as p:spPr or a:rPr. The kOrders table lists, for each
 * parent, every position of its sequence with that position's alternatives. sequenceFor finds a
 * parent's entry, and rankIn turns a child name into its position. successorOf looks for the first
 * existing child ranked later than the new name, and the exported functions insert before that
 * child or append when there is none, as they also do for unknown parents and names.
 */
#include "office/presentation/SchemaOrder.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace office::xml {
namespace {

// One entry per position of the sequence; names sharing a position are alternatives of a choice.
using Sequence = std::initializer_list<std::initializer_list<std::string_view>>;

// Binds one or more parent names that share a content model to that model's sequence; p:spTree and
// p:grpSp, for instance, share one.
struct ParentOrder {
    std::initializer_list<std::string_view> parents;
    Sequence sequence;
};

const ParentOrder kOrders[] = {
    {{"p:presentation"},
     {{"p:sldMasterIdLst"},
      {"p:notesMasterIdLst"},
      {"p:handoutMasterIdLst"},
      {"p:sldIdLst"},
      {"p:sldSz"},
      {"p:notesSz"},
      {"p:smartTags"},
      {"p:embeddedFontLst"},
      {"p:custShowLst"},
      {"p:photoAlbum"},
      {"p:custDataLst"},
      {"p:kinsoku"},
      {"p:defaultTextStyle"},
      {"p:modifyVerifier"},
      {"p:extLst"}}},
    {{"p:spTree", "p:grpSp"},
     {{"p:nvGrpSpPr"},
      {"p:grpSpPr"},
      {"p:sp", "p:grpSp", "p:graphicFrame", "p:cxnSp", "p:pic", "p:contentPart",
       "mc:AlternateContent"},
      {"p:extLst"}}},
    {{"p:spPr"},
     {{"a:xfrm"},
      {"a:custGeom", "a:prstGeom"},
      {"a:noFill", "a:solidFill", "a:gradFill", "a:blipFill", "a:pattFill", "a:grpFill"},
      {"a:ln"},
      {"a:effectLst", "a:effectDag"},
      {"a:scene3d"},
      {"a:sp3d"},
      {"a:extLst"}}},
    {{"p:grpSpPr"},
     {{"a:xfrm"},
      {"a:noFill", "a:solidFill", "a:gradFill", "a:blipFill", "a:pattFill", "a:grpFill"},
      {"a:effectLst", "a:effectDag"},
      {"a:scene3d"},
      {"a:extLst"}}},
    {{"p:sp"}, {{"p:nvSpPr"}, {"p:spPr"}, {"p:style"}, {"p:txBody"}, {"p:extLst"}}},
    {{"p:pic"}, {{"p:nvPicPr"}, {"p:blipFill"}, {"p:spPr"}, {"p:style"}, {"p:extLst"}}},
    {{"p:cxnSp"}, {{"p:nvCxnSpPr"}, {"p:spPr"}, {"p:style"}, {"p:extLst"}}},
    {{"p:txBody"}, {{"a:bodyPr"}, {"a:lstStyle"}, {"a:p"}}},
    {{"a:p"}, {{"a:pPr"}, {"a:r", "a:br", "a:fld"}, {"a:endParaRPr"}}},
    {{"a:r"}, {{"a:rPr"}, {"a:t"}}},
    {{"a:fld"}, {{"a:rPr"}, {"a:pPr"}, {"a:t"}}},
    {{"a:br"}, {{"a:rPr"}}},
    {{"a:rPr", "a:endParaRPr", "a:defRPr"},
     {{"a:ln"},
      {"a:noFill", "a:solidFill", "a:gradFill", "a:blipFill", "a:pattFill", "a:grpFill"},
      {"a:effectLst", "a:effectDag"},
      {"a:highlight"},
      {"a:uLnTx", "a:uLn"},
      {"a:uFillTx", "a:uFill"},
      {"a:latin"},
      {"a:ea"},
      {"a:cs"},
      {"a:sym"},
      {"a:hlinkClick"},
      {"a:hlinkMouseOver"},
      {"a:rtl"},
      {"a:extLst"}}},
};

// Linear search over each entry and its parent names. Null for a parent not listed, which callers
// treat as having no known order.
const Sequence* sequenceFor(std::string_view parent) {
    for (const ParentOrder& order : kOrders) {
        for (std::string_view name : order.parents) {
            if (name == parent)
                return &order.sequence;
        }
    }
    return nullptr;
}

// Zero-based position whose alternatives include `name`, or -1 when no position does. Alternatives
// share a rank: in p:spPr, a:noFill and a:solidFill both give 2.
int rankIn(const Sequence& sequence, std::string_view name) {
    int rank = 0;
    for (const auto& alternatives : sequence) {
        for (std::string_view alternative : alternatives) {
            if (alternative == name)
                return rank;
        }
        ++rank;
    }
    return -1;
}

// The existing child before which a child named `name` belongs; null to append.
pugi::xml_node successorOf(pugi::xml_node parent, std::string_view name) {
    const Sequence* sequence = sequenceFor(parent.name());
    if (!sequence)
        return {};
    const int rank = rankIn(*sequence, name);
    // Example: inserting a:ln (rank 3) into a p:spPr that holds a:xfrm (0), a:prstGeom (1) and
    // a:extLst (7) stops at a:extLst, the first child with a higher rank. Text nodes are skipped,
    // and children outside the sequence rank -1, so they are never chosen.
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        const int childRank = rankIn(*sequence, child.name());
        // An unknown new name (rank -1) never matches, so it is appended. An equal rank does not
        // stop the scan, so a new p:sp lands after the existing shapes, on top of the z-order, yet
        // still before p:extLst.
        if (rank >= 0 && childRank > rank)
            return child;
    }
    return {};
}

} // namespace

pugi::xml_node insertChild(pugi::xml_node parent, std::string_view name) {
    // pugixml takes null-terminated names and a string_view need not be one, so the name is copied
    // first.
    const std::string owned(name);
    const pugi::xml_node successor = successorOf(parent, name);
    return successor ? parent.insert_child_before(owned.c_str(), successor)
                     : parent.append_child(owned.c_str());
}

pugi::xml_node insertChildCopy(pugi::xml_node parent, pugi::xml_node source) {
    const pugi::xml_node successor = successorOf(parent, source.name());
    return successor ? parent.insert_copy_before(source, successor) : parent.append_copy(source);
}

// False for any parent missing from the table, although insertChild would still append there.
bool schemaAllows(pugi::xml_node parent, std::string_view name) {
    const Sequence* sequence = sequenceFor(parent.name());
    return sequence && rankIn(*sequence, name) >= 0;
}

pugi::xml_node childOrInsert(pugi::xml_node parent, std::string_view name) {
    const std::string owned(name);
    // Only an exact match on the prefixed name counts as existing.
    if (const pugi::xml_node existing = parent.child(owned.c_str()))
        return existing;
    return insertChild(parent, name);
}

} // namespace office::xml
