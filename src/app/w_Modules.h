#pragma once

// The data module: the one owner of the application's long-lived working objects (the link to
// the presentation server with its model, the navigator's image list). Every window reaches them
// through DM. It also prepares the document host to show presentations in place, attaches and
// analyses the presentation the host has loaded, deletes slides and shapes and knows the
// program's version.

#include "powerpoint/w_Layout.h"
#include "powerpoint/w_PowerpointObject.h"

#include <QIcon>
#include <QList>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QTreeWidgetItem;
class TExcel;
class TGraph2003;
struct TExcelImportRequest;

class TDM {
public:
    // Checks the browser flags, then creates the link and hooks the analysis's progress. Errors on
    // the way are swallowed: what could not be created stays null.
    TDM();
    ~TDM();
    TDM(const TDM&) = delete;
    TDM& operator=(const TDM&) = delete;

    // Makes the document host show presentations in place: a "BrowserFlags" of 8 under
    // "PowerPoint.Show.8" and then "PowerPoint.Show.12" becomes 2; a type's key without the value
    // ends the check. An error on the way asks the user whether to read the troubleshooting page.
    void CheckBrowserFlags();

    // Ends the slide show the host presents the file in, connects the link and analyses it.
    void AttachPresentation(const PowerPoint::PresentationRef& Presentation);
    // Shows the progress window and reads the connected presentation into the model afresh. The
    // window stays open: the navigator's rebuild closes it.
    void AnalysePresentation();
    // True while an analysis runs: the model's slides and shapes are being made anew.
    bool Analysing() const { return FAnalysisDepth > 0; }
    // The analysis's progress event.
    void LoadSlideProgress(int32_t SlideCount, int32_t CurrentIndex);
    // Destroys a model shape that lies on a slide, then deletes its shape on the server, ignoring
    // the server's errors. A shape that lies on no slide raises and nothing happens.
    void DeleteShape(TTShape* Shape);
    // Destroys a model slide of the presentation with its shapes, then deletes its slide on the
    // server. The server's errors are raised, unlike a shape's: the user has to know that the
    // deck still holds the slide. A slide that is not one of the presentation's, or no connected
    // presentation, raises and nothing happens.
    void DeleteSlide(TTSlide* Slide);
    // Gives a shape's node the label and icon of its kind: a prefix before the node's text (the
    // shape's name) and an icon of ImgPresentation.
    void LabelShapeNode(int32_t ShapeType, QTreeWidgetItem* Node,
                        const std::u16string& OleType) const;
    // Reads the template file `FileName` into the model, after what the model holds: a connected
    // presentation stays connected, and its next analysis replaces the model again. A failure
    // keeps what was read before it and is raised; while an analysis runs, nothing is read.
    void LoadTemplate(const std::string& FileName);
    // Makes the workbook reader on the first Excel import; it stays until the program ends.
    void CreateExcel();
    // Imports every worksheet of the request's workbooks as a chart (see w_ExcelImport.h) with
    // the progress window shown, one step per worksheet, and closed again also on an error.
    void ImportExcelData(const TExcelImportRequest& Request);
    // The file version of the program's executable, "unknown" when it has none.
    std::string Version() const;

    // Told when an analysis starts (true) and when it has ended either way (false): while it
    // runs, the model's slides and shapes are being destroyed and made anew.
    std::function<void(bool Running)> OnAnalysing;

    // The pictures of the navigator's tree nodes, 24 x 24.
    const QList<QIcon> ImgPresentation;
    std::unique_ptr<TPptApp> PptApp;
    // The one layout of the imports: empty until an import dialog builds it.
    const std::unique_ptr<TLayout> Layout;
    // The chart object of the Excel import, attached to the chart made last.
    const std::unique_ptr<TGraph2003> Graph;
    // The workbook reader: null until the first Excel import.
    std::unique_ptr<TExcel> Excel;

private:
    void DataModuleCreate();

    int FAnalysisDepth = 0;
};

// The one data module, while the application has it.
extern TDM* DM;

// Opens one of the program's help pages in the user's web browser; raises when the page is not
// installed or nothing could show it.
void OpenHelpPage(const std::string& Page);
