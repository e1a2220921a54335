#pragma once

// The progress window: shows how far a long operation (the analysis of a presentation, the
// picture import) has got. It is not modal; the operation shows it, updates it through
// UpdateProgress and closes it when done. It keeps its last state between uses.

#include <QWidget>

#include <string>

class QLabel;
class QProgressBar;

class TfrmProgress : public QWidget {
public:
    TfrmProgress();

    // Shows the window, not modally, centred over the main window and above other windows.
    void Show();

    QLabel* const labDesc;
    QProgressBar* const progBar;
};

// The one progress window, while the application has it.
extern TfrmProgress* frmProgress;

// Sets the caption, the range and position of the bar and the text line, in this order, then lets
// the application handle its pending messages.
void UpdateProgress(TfrmProgress& Form, const std::string& Caption, int Max, int Min, int Position,
                    const std::string& Text);
