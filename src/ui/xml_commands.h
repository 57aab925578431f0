#pragma once

#include <QString>
#include <vector>

class QWidget;

namespace vemo {

class CMainFrame;
struct CommandRow;
struct XmlExportOptions;

// "Exporter XML" and "Importer XML".
void AddXmlCommands(std::vector<CommandRow>& rows);

// How the XML commands ask for a file. The default runs "Exporter au format XML" and an
// open-file dialog; tests install their own.
class XmlPrompts {
public:
    virtual ~XmlPrompts() = default;
    // The file to export to, with the options chosen; empty when the user cancels.
    virtual QString ExportFileName(QWidget* parent, const QString& offered,
                                   XmlExportOptions& options);
    // The file to import; empty when the user cancels.
    virtual QString ImportFileName(QWidget* parent);

    static XmlPrompts& Current();
    // Not owned; null restores the default.
    static void Install(XmlPrompts* prompts);
};

// The commands, on the active document.
void ExportXmlCommand(CMainFrame& frame);
void ImportXmlCommand(CMainFrame& frame);

}  // namespace vemo
