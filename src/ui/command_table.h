#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>
#include <functional>
#include <vector>

namespace vemo {

class CMainFrame;
class CVemoDoc;

// One command of the program: one row, one QAction. A row without `run` belongs to a part of
// the program that is not built yet and stays disabled.
struct CommandRow {
    int id = 0;
    QString text;    // menu text; what follows a TAB is the key shown in the menu
    QString status;  // fly-by text, then after a line break the tooltip
    QString icon;    // toolbar picture (toolbar_icons.h), empty for none
    QList<QKeySequence> keys;
    std::function<bool(CMainFrame&)> enabled;  // null: enabled whenever `run` exists
    std::function<bool(CMainFrame&)> checked;  // null: not checkable
    std::function<void(CMainFrame&)> run;
    // null: the text stays `text`; else the menu text now, or empty for `text`.
    std::function<QString(CMainFrame&)> label;
};

// A row from UTF-8 texts (the table's files are UTF-8) and its rules.
CommandRow MakeCommandRow(int id, const char* text, const char* status, const char* icon = "",
                          QList<QKeySequence> keys = {},
                          std::function<void(CMainFrame&)> run = nullptr,
                          std::function<bool(CMainFrame&)> enabled = nullptr,
                          std::function<bool(CMainFrame&)> checked = nullptr);

// The enabling rules most rows share.
bool HasView(CMainFrame& frame);
bool HasDocument(CMainFrame& frame);

// The end of a command that changed the design: one undo step, every view redrawn.
void DesignChanged(CVemoDoc& doc);

const std::vector<CommandRow>& CommandTable();
const CommandRow* FindCommand(int id);

}  // namespace vemo
