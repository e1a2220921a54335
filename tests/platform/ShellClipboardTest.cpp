/*
 * Tests the platform shell and clipboard. Scoped guards can swap the process-wide shell() and
 * clipboard() for recording or in-memory versions. QtShell hands paths and addresses to
 * QDesktopServices as URLs, and QtClipboard round-trips text through the system clipboard.
 */
#include "platform/Clipboard.h"
#include "platform/Shell.h"

#include <QDesktopServices>
#include <QObject>
#include <QUrl>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace platform;
using ::testing::ElementsAre;

TEST(Shell, RecordingShellIsInstalledForTheGuardsLifetime) {
    // By default shell() is a QtShell; ScopedShell replaces it with the given shell only for its
    // own lifetime.
    EXPECT_NE(dynamic_cast<QtShell*>(&shell()), nullptr);
    {
        RecordingShell recording;
        ScopedShell installed(recording);
        // RecordingShell returns its result field for each call and records what it was given;
        // MailTo is recorded as a mailto: address.
        EXPECT_TRUE(shell().Open("/opt/dovudor/english/help/Dovudor.html"));
        EXPECT_TRUE(shell().MailTo("support@example.org"));
        // With result set to false, later calls report failure and are still recorded.
        recording.result = false;
        EXPECT_FALSE(shell().Open("https://example.org/"));
        EXPECT_THAT(recording.opened,
                    ElementsAre("/opt/dovudor/english/help/Dovudor.html",
                                "mailto:support@example.org", "https://example.org/"));
    }
    EXPECT_NE(dynamic_cast<QtShell*>(&shell()), nullptr);
}

// Receives what QtShell hands to the desktop, instead of a browser or mail program.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls.append(url); }
};

TEST(Shell, QtShellTurnsPathsIntoFileAddressesAndKeepsAddresses) {
    UrlCatcher catcher;
    // Handlers for the three schemes route each URL QtShell opens to the catcher instead of a
    // program; they are removed afterwards, so other tests see the normal desktop behaviour.
    for (const char* scheme : {"file", "https", "mailto"})
        QDesktopServices::setUrlHandler(scheme, &catcher, "open");
    QtShell qt;
    EXPECT_TRUE(qt.Open("/opt/dovudor/english/help/Dovudor Help.html"));
    EXPECT_TRUE(qt.Open("https://example.org/dovudor?page=1"));
    EXPECT_TRUE(qt.MailTo("support@example.org"));
    // A one-letter scheme is read as a drive, so C:relative.html is opened as a local file rather
    // than as a URL with scheme C.
    EXPECT_TRUE(qt.Open("C:relative.html")) << "a drive letter is not a scheme";
    for (const char* scheme : {"file", "https", "mailto"})
        QDesktopServices::unsetUrlHandler(scheme);

    ASSERT_EQ(catcher.urls.size(), 4);
    // A path containing a space becomes a file URL built from the local path.
    EXPECT_EQ(catcher.urls[0], QUrl::fromLocalFile("/opt/dovudor/english/help/Dovudor Help.html"));
    EXPECT_EQ(catcher.urls[1], QUrl("https://example.org/dovudor?page=1"));
    EXPECT_EQ(catcher.urls[2], QUrl("mailto:support@example.org"));
    EXPECT_TRUE(catcher.urls[3].isLocalFile());
}

TEST(Clipboard, TextRoundTripsThroughTheSystemAndTheMemoryClipboards) {
    const std::string table = "Region\tQ1\tQ2\nNorth\t1,5\t2\nSüd\t3\t4\n";
    QtClipboard system;
    system.SetText(table);
    EXPECT_EQ(system.Text(), table);

    MemoryClipboard memory;
    ScopedClipboard installed(memory);
    // While ScopedClipboard is alive, clipboard() is the memory clipboard, so text set through it
    // never reaches the system clipboard.
    clipboard().SetText("only here");
    EXPECT_EQ(memory.Text(), "only here");
    EXPECT_EQ(system.Text(), table) << "the system clipboard is untouched";
}

} // namespace

#include "ShellClipboardTest.moc"
