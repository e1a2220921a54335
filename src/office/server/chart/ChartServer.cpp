/*
 * Serves "MSGraph.Chart" embedded objects in a presentation as native charts. Creating one through
 * the OLE object registry writes a new chart part, an embedded workbook and the slide's
 * relationship to them into the package, and marks the graphic frame. Accessing such an object
 * yields a tree of late-bound objects, with Chart leading to ChartTitle and to Application,
 * DataSheet and Cells, all sharing one ChartLink that rereads the chart part at each call and
 * writes it back after each change. Cells.Paste takes its table from the last copied range or from
 * the clipboard text source, which setChartClipboardSource installs for the whole process.
 */
#include "office/server/chart/ChartServer.h"

#include "automation/WideStrings.h"
#include "base/AsciiCase.h"
#include "import/Graph2003.h"
#include "office/chart/ChartDocument.h"
#include "office/chart/EmbeddedWorkbook.h"
#include "office/opc/Package.h"
#include "office/presentation/Namespaces.h"
#include "office/presentation/PresentationDocument.h"
#include "office/presentation/Slide.h"
#include "office/server/Application.h"
#include "office/server/ServerErrors.h"
#include "office/server/workbook/CopiedRange.h"
#include "office/xml/Names.h"

#include <pugixml.hpp>

#include <sstream>

namespace office::server {
namespace {

using automation::DispId;
using automation::EOleException;
using automation::OleVariant;
using chart::ChartDocument;
using chart::DataSheet;

// kClassName is the name under which objects are created and accessed; kProgId is recorded on the
// frame.
constexpr const char* kClassName = "MSGraph.Chart";
constexpr const char* kProgId = "MSGraph.Chart.8";
constexpr const char* kChartUri = "http://schemas.openxmlformats.org/drawingml/2006/chart";
constexpr const char* kChartContentType =
    "application/vnd.openxmlformats-officedocument.drawingml.chart+xml";

ClipboardTextSource& clipboardSource() {
    // One source for the whole process, default-constructed until setChartClipboardSource replaces
    // it.
    static ClipboardTextSource source;
    return source;
}

// Integer and double values become numbers, e.g. 5 becomes 5.0; any other value becomes its
// displayed text, or an empty cell when that text is empty.
chart::DataCell cellOf(const CopiedCell& cell) {
    const auto type = cell.value.type();
    if (type == OleVariant::Type::Integer || type == OleVariant::Type::Double)
        return cell.value.toDouble();
    if (cell.displayed.empty())
        return {};
    return cell.displayed;
}

// Keeps the copy's rows and their order, with one data cell per copied cell.
DataSheet dataSheetOf(const CopiedRange& copy) {
    DataSheet sheet;
    for (const auto& row : copy.rows) {
        std::vector<chart::DataCell> cells;
        for (const CopiedCell& cell : row)
            cells.push_back(cellOf(cell));
        sheet.rows.push_back(std::move(cells));
    }
    return sheet;
}

// The typed copy stands for the clipboard only while the clipboard still holds its text.
DataSheet clipboardTable() {
    const CopiedRange* copy = lastCopiedRange();
    const ClipboardTextSource& source = clipboardSource();
    // When the source is empty, the clipboard text counts as absent.
    const std::optional<std::string> text = source ? source() : std::nullopt;
    // The typed copy wins when there is no text to compare or the text equals the copy's own text;
    // if something else was copied since, the two texts differ and the clipboard text is parsed
    // instead.
    if (copy && (!text || *text == copy->text()))
        return dataSheetOf(*copy);
    if (text && !text->empty())
        return chart::dataSheetFromText(*text);
    // Reached when no copy matches and the text is missing or empty, e.g. no range was copied and
    // the clipboard holds "".
    throw SessionError("The clipboard holds no table to paste");
}

constexpr const char* kPackageRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/package";

// The steps follow each other: the workbook part must exist before the chart part can relate to
// it, that relationship id must exist before the chart XML records it, and the slide's
// relationship must exist before the frame names it. One default ChartDocument supplies both the
// chart and the workbook data, so the two start out equal.
void fillChartFrame(const OleObjectRequest& request) {
    Slide& slide = request.slide;
    Package& package = slide.document().package();
    const ChartDocument initial;
    // The %d pattern yields a part name not yet used in the package.
    const std::string name = package.uniquePartName("ppt/charts/chart%d.xml");
    Part& chartPart = package.addPart(name, kChartContentType, "");
    const std::string workbookName =
        package.uniquePartName("ppt/embeddings/Microsoft_Excel_Worksheet%d.xlsx");
    package.addPart(workbookName, chart::kWorkbookContentType,
                    chart::embeddedWorkbook(initial.data));
    const std::string workbook =
        chartPart.addRelationship(kPackageRelationship, chartPart.relativeTarget(workbookName));
    chartPart.setBytes(chart::chartSpaceXml(initial, workbook));
    const std::string relationship = slide.part().addRelationship(
        reltype::typeFor(slide.part(), "chart"), slide.part().relativeTarget(name));
    // graphicData is reached under the frame's graphic, and its uri and c:chart child carrying the
    // slide relationship id tie the frame to the chart part.
    pugi::xml_node data = xml::child(xml::child(request.frame, "graphic"), "graphicData");
    data.append_attribute("uri") = kChartUri;
    pugi::xml_node chart = data.append_child("c:chart");
    chart.append_attribute("xmlns:c") = kChartUri;
    chart.append_attribute("xmlns:r") =
        "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    chart.append_attribute("r:id") = relationship.c_str();
    markEmbeddedChart(request.frame, kProgId);
}

// The chart behind the objects of one shape: read from its chart part at each call and
// written back after each change, so the part is always what a save writes.
class ChartLink {
public:
    // Holds the session strongly but the shape only weakly, so a deleted shape shows up as a
    // failure instead of being kept alive.
    ChartLink(std::shared_ptr<PresentationSession> session, std::weak_ptr<ShapeIdentity> identity)
        : session_(std::move(session)), identity_(std::move(identity)) {}

    // Each read parses the part anew, so values reflect the latest edit, including one made
    // through another object of the same chart.
    ChartDocument read() const {
        pugi::xml_document xml;
        parse(part(), xml);
        return chart::readChartSpace(xml.document_element());
    }

    // Changes the chart, and the embedded workbook with it so that both hold the same data.
    template <class Change>
    void edit(Change&& change) {
        Part& chartPart = part();
        pugi::xml_document xml;
        parse(chartPart, xml);
        ChartDocument document = chart::readChartSpace(xml.document_element());
        // The workbook relationship id is taken from externalData before the change and written
        // back with the new XML, so the chart keeps pointing at the same embedded workbook.
        const std::string workbook =
            xml::child(xml.document_element(), "externalData").attribute("r:id").value();
        const DataSheet before = document.data;
        change(document);
        chartPart.setBytes(chart::chartSpaceXml(document, workbook));
        // The workbook is rewritten only when the relationship resolves and the data changed; e.g.
        // setting the title leaves data equal to before, so the workbook bytes stay as they were.
        Part* embedded = workbook.empty() ? nullptr : chartPart.related(workbook);
        if (embedded && document.data != before)
            embedded->setBytes(chart::embeddedWorkbook(document.data));
        // The session is told only after both parts are written, and is given the id of the slide
        // the shape is on.
        session_->embeddedObjectChanged(identity()->slideId);
    }

private:
    // A part that doesn't parse fails the call before change runs, so nothing is written.
    static void parse(const Part& part, pugi::xml_document& xml) {
        const std::string bytes = part.bytes();
        if (!xml.load_buffer(bytes.data(), bytes.size()))
            throw SessionError("The chart's part is not well-formed XML");
    }

    // Every read and edit passes through here, and all of them fail once the shape's identity has
    // been released.
    std::shared_ptr<ShapeIdentity> identity() const {
        std::shared_ptr<ShapeIdentity> identity = identity_.lock();
        if (!identity)
            throw SessionError("The chart's shape no longer exists");
        return identity;
    }

    Part& part() const {
        // The shape is resolved through the session at each call, so the part found is the one the
        // shape relates to now.
        Part* part = session_->shape(*identity()).chartPart();
        if (!part)
            throw SessionError("The chart's part is missing from the presentation");
        return *part;
    }

    std::shared_ptr<PresentationSession> session_;
    std::weak_ptr<ShapeIdentity> identity_;
};

using ChartLinkRef = std::shared_ptr<ChartLink>;

// What the late-bound objects share: members found by name, invoked by identifier, and every
// failure an automation error naming the object.
template <class Interface>
class LateBound : public Interface {
public:
    // Pairs a member name with the identifier that Invoke later receives.
    struct Member {
        const char16_t* name;
        DispId id;
    };

    LateBound(const char* objectName, std::vector<Member> members)
        : objectName_(objectName), members_(std::move(members)) {}

    // Names compare without regard to ASCII case, so "hastitle" finds HasTitle; the first match in
    // the list wins.
    DispId GetIDOfName(const std::u16string& name) override {
        for (const Member& member : members_)
            if (base::equalIgnoringAsciiCase(member.name, name))
                return member.id;
        throw EOleException("Unknown name.", automation::DISP_E_UNKNOWNNAME);
    }

    OleVariant Invoke(DispId member, int32_t flags, const std::vector<OleVariant>& args) override {
        // Each call runs the subclass's invoke through guarded under the object's name.
        return guarded(objectName_, [&] { return invoke(member, flags, args); });
    }

protected:
    virtual OleVariant invoke(DispId member, int32_t flags,
                              const std::vector<OleVariant>& args) = 0;

    [[noreturn]] static void notFound() {
        throw EOleException("Member not found.", automation::DISP_E_MEMBERNOTFOUND);
    }

    // The value a property put assigns: its last argument.
    static const OleVariant& assigned(const std::vector<OleVariant>& args) {
        // For a put such as Chart.HasTitle = True, args holds the new value last; with no
        // arguments at all the call fails with DISP_E_BADPARAMCOUNT.
        if (args.empty())
            throw EOleException("Invalid number of parameters.", automation::DISP_E_BADPARAMCOUNT);
        return args.back();
    }

private:
    const char* objectName_;
    std::vector<Member> members_;
};

// True when the put bit is set, whatever other flags come with it; every other call is treated as
// a get.
bool isPut(int32_t flags) {
    return flags & automation::DISPATCH_PROPERTYPUT;
}

// Cells of the chart's data sheet, handled as a whole: Paste replaces all the data with the
// clipboard table and Delete empties it, and both update the embedded workbook through edit.
class CellsObject final : public LateBound<Graph::Range> {
public:
    explicit CellsObject(ChartLinkRef link)
        : LateBound("Range", {{u"Paste", Graph::RangeDispId::Paste},
                              {u"Delete", Graph::RangeDispId::Delete}}),
          link_(std::move(link)) {}

protected:
    OleVariant invoke(DispId member, int32_t, const std::vector<OleVariant>&) override {
        switch (member) {
        case Graph::RangeDispId::Paste: {
            // The clipboard is read before edit, so a failed read leaves the chart part untouched.
            DataSheet pasted = clipboardTable();
            link_->edit([&](ChartDocument& chart) { chart.data = std::move(pasted); });
            return true;
        }
        case Graph::RangeDispId::Delete:
            link_->edit([](ChartDocument& chart) { chart.data = DataSheet{}; });
            return true;
        default:
            notFound();
        }
    }

private:
    ChartLinkRef link_;
};

class DataSheetObject final : public LateBound<Graph::DataSheet> {
public:
    explicit DataSheetObject(ChartLinkRef link)
        : LateBound("DataSheet", {{u"Cells", Graph::DataSheetDispId::Cells}}),
          link_(std::move(link)) {}

protected:
    OleVariant invoke(DispId member, int32_t, const std::vector<OleVariant>&) override {
        if (member != Graph::DataSheetDispId::Cells)
            notFound();
        // Each Cells access makes a new CellsObject that shares the same link.
        return automation::DispatchRef(std::make_shared<CellsObject>(link_));
    }

private:
    ChartLinkRef link_;
};

// The chart program of one chart. The chart part is current after every change, so Update has
// nothing left to do, and Quit lets the chart be.
class GraphApplicationObject final : public LateBound<Graph::Application> {
public:
    explicit GraphApplicationObject(ChartLinkRef link)
        : LateBound("Application", {{u"DataSheet", Graph::ApplicationDispId::DataSheet},
                                    {u"Update", Graph::ApplicationDispId::Update},
                                    {u"Quit", Graph::ApplicationDispId::Quit}}),
          link_(std::move(link)) {}

protected:
    OleVariant invoke(DispId member, int32_t, const std::vector<OleVariant>&) override {
        switch (member) {
        case Graph::ApplicationDispId::DataSheet:
            return automation::DispatchRef(std::make_shared<DataSheetObject>(link_));
        case Graph::ApplicationDispId::Update:
            // Update only rereads the part, which fails when the shape or part is gone or the XML
            // is malformed; otherwise nothing is left to write.
            link_->read();
            return {};
        case Graph::ApplicationDispId::Quit:
            return {};
        default:
            notFound();
        }
    }

private:
    ChartLinkRef link_;
};

class ChartTitleObject final : public LateBound<automation::IDispatchInvoke> {
public:
    explicit ChartTitleObject(ChartLinkRef link)
        : LateBound("ChartTitle", {{u"Text", Graph::ChartTitleDispId::Text}}),
          link_(std::move(link)) {}

protected:
    OleVariant invoke(DispId member, int32_t flags, const std::vector<OleVariant>& args) override {
        if (member != Graph::ChartTitleDispId::Text)
            notFound();
        // A get returns the stored title; a put takes the last argument as text and stores it.
        if (!isPut(flags))
            return automation::toWide(link_->read().title);
        const std::string text = automation::toAnsi(assigned(args).toWideString());
        link_->edit([&](ChartDocument& chart) { chart.title = text; });
        return {};
    }

private:
    ChartLinkRef link_;
};

class ChartObject final : public LateBound<Graph::Chart> {
public:
    explicit ChartObject(ChartLinkRef link)
        : LateBound("Chart", {{u"HasTitle", Graph::ChartDispId::HasTitle},
                              {u"ChartTitle", Graph::ChartDispId::ChartTitle},
                              {u"Application", Graph::ChartDispId::Application},
                              {u"ChartType", Graph::ChartDispId::ChartType}}),
          link_(std::move(link)) {}

protected:
    OleVariant invoke(DispId member, int32_t flags, const std::vector<OleVariant>& args) override {
        switch (member) {
        case Graph::ChartDispId::ChartType:
            if (!isPut(flags))
                return link_->read().type;
            // The assigned value reaches setType as an integer, and what it accepts is up to
            // ChartDocument.
            link_->edit([&](ChartDocument& chart) { chart.setType(assigned(args).toInt()); });
            return {};
        case Graph::ChartDispId::HasTitle:
            if (!isPut(flags))
                return link_->read().hasTitle;
            link_->edit([&](ChartDocument& chart) { chart.hasTitle = assigned(args).toBool(); });
            return {};
        case Graph::ChartDispId::ChartTitle:
            // Getting ChartTitle needs HasTitle to be true at that moment; the title object does
            // not check again later.
            if (!link_->read().hasTitle)
                throw SessionError("The chart has no title; set HasTitle first");
            return automation::DispatchRef(std::make_shared<ChartTitleObject>(link_));
        case Graph::ChartDispId::Application:
            return automation::DispatchRef(std::make_shared<GraphApplicationObject>(link_));
        default:
            notFound();
        }
    }

private:
    ChartLinkRef link_;
};

} // namespace

// Registers creation under kClassName with fillChartFrame, and access with a factory that builds a
// fresh ChartLink and ChartObject for each request's session and shape identity.
void registerChartServer(Application& application) {
    application.oleObjects().add(kClassName, fillChartFrame);
    application.registerEmbeddedObject(kClassName, [](const EmbeddedObjectRequest& request) {
        return automation::DispatchRef(std::make_shared<ChartObject>(
            std::make_shared<ChartLink>(request.session, request.identity)));
    });
}

void setChartClipboardSource(ClipboardTextSource source) {
    // Replaces the process-wide source; later pastes into any chart use it.
    clipboardSource() = std::move(source);
}

} // namespace office::server
