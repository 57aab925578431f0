/*
 * Runs XML export and import on the active document, asking for file names through a replaceable
 * XmlPrompts object. Current returns the installed prompts when one is set, and otherwise a
 * function-local default built on first use. Install swaps the pointer. Both commands return
 * quietly when there is no document or the file name is empty. They run the file work under a wait
 * cursor and report failures through MessageSink.
 */
#include "ui/xml_commands.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include "io/xml_export.h"
#include "io/xml_import.h"
#include "model/document.h"
#include "ui/command_ids.h"
#include "ui/command_table.h"
#include "ui/main_frame.h"
#include "ui/message_sink.h"
#include "ui/wait_cursor.h"
#include "ui/xml_export_dialog.h"

namespace vemo {

namespace {

XmlPrompts* installedPrompts = nullptr;

std::string FileName(const QString& path) {
    // QFile::encodeName gives the path in the local 8-bit file-system encoding, which the io layer
    // takes as a std::string.
    return QFile::encodeName(path).toStdString();
}

}  // namespace

QString XmlPrompts::ExportFileName(QWidget* parent, const QString& offered,
                                   XmlExportOptions& options) {
    XmlExportDialog dialog(parent, offered, options);
    // On cancel the caller's options are left as they were.
    if (dialog.exec() != QDialog::Accepted) return {};
    options = dialog.Options();
    return dialog.FileName();
}

QString XmlPrompts::ImportFileName(QWidget* parent) {
    QFileDialog dialog(parent, QString::fromUtf8("Importer XML"), QString(),
                       QString::fromUtf8("Document XML (*.xml)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix("xml");
    dialog.selectFile("*.xml");
    // An accepted dialog with no selected file also gives an empty name, which callers treat as a
    // cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

XmlPrompts& XmlPrompts::Current() {
    static XmlPrompts standard;
    return installedPrompts ? *installedPrompts : standard;
}

void XmlPrompts::Install(XmlPrompts* prompts) {
    installedPrompts = prompts;
}

void ExportXmlCommand(CMainFrame& frame) {
    CVemoDoc* doc = frame.ActiveDocument();
    if (!doc) return;
    // A card never saved has no path: its name stands in, rather than a bare ".xml" (a hidden
    // file here).
    const QString path = frame.PathOf(doc);
    // Example: an unsaved card displayed as "Carte1.vmo" offers "Carte1.xml", since
    // completeBaseName drops only the last suffix.
    const QString offered =
        path.isEmpty()
            ? QFileInfo(QString::fromStdString(doc->DisplayName())).completeBaseName() + ".xml"
            : QString::fromStdString(OfferedXmlName(path.toStdString()));
    // Fresh default options each time, so choices from one export are not carried to the next.
    XmlExportOptions options;
    const QString chosen = XmlPrompts::Current().ExportFileName(&frame, offered, options);
    if (chosen.isEmpty()) return;
    IoStatus written;
    {
        // The inner block ends the wait cursor before any warning box appears.
        WaitCursor wait;
        written = ExportXml(*doc, FileName(chosen), options);
    }
    if (!written.ok()) MessageSink::Current().Warn(&frame, QString::fromStdString(written.message));
}

void ImportXmlCommand(CMainFrame& frame) {
    CVemoDoc* doc = frame.ActiveDocument();
    if (!doc) return;
    const QString chosen = XmlPrompts::Current().ImportFileName(&frame);
    if (chosen.isEmpty()) return;
    XmlImport imported;
    {
        WaitCursor wait;
        imported = ImportXmlLayers(*doc, FileName(chosen));
    }
    // An error stops here, before any document-changed step or view reset.
    if (!imported.error.empty()) {
        MessageSink::Current().Warn(&frame, QString::fromStdString(imported.error));
        return;
    }
    // When nothing was added the document is not marked changed, but the left-out warning can
    // still appear.
    if (imported.added > 0) {
        // One document-changed step for the whole import; the views drop the old layer's
        // current thread and selection.
        doc->DocumentChanged();
        doc->UpdateAllViews(nullptr, HintReset);
    }
    const std::string leftOut = LeftOutLayersMessage(imported.leftOut);
    if (!leftOut.empty()) MessageSink::Current().Warn(&frame, QString::fromStdString(leftOut));
}

void AddXmlCommands(std::vector<CommandRow>& rows) {
    // Both rows are enabled by HasDocument, which matches the null-document return inside each
    // command.
    rows.push_back(MakeCommandRow(IdExportXml, "Exporter &XML",
                                  "Pour exporter la carte de dentelle au format XML.\nExporter XML",
                                  "", {}, ExportXmlCommand, HasDocument));
    rows.push_back(MakeCommandRow(
        IdImportXml, "Im&porter XML",
        "Pour importer une carte de dentelle à partir d'un dcoument XML.\nImporter XML", "", {},
        ImportXmlCommand, HasDocument));
}

}  // namespace vemo
