#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace vemo {

class CVemoDoc;
class CVemoView;

// One open card of the frame: its document, its file and its windows.
struct OpenDoc {
    std::unique_ptr<CVemoDoc> doc;
    QString path;  // empty until saved
    // Opened from a damaged file: "Enregistrer" asks for a name instead of overwriting it.
    bool partlyRead = false;
    std::vector<CVemoView*> views;  // in the order of their window numbers (":1", ":2")
    bool askedToClose = false;
    QString recoveryId;  // names its autosave snapshot; given at the first autosave round
};

// The frame's open cards, in the order they were opened. A card lives as long as one of its
// views: the frame tells the list when a view goes.
class DocumentList {
public:
    DocumentList();
    ~DocumentList();
    DocumentList(const DocumentList&) = delete;
    DocumentList& operator=(const DocumentList&) = delete;

    // Takes `doc` as a new open card, without views yet.
    OpenDoc& Add(std::unique_ptr<CVemoDoc> doc);
    OpenDoc* Find(const CVemoDoc* doc) const;
    // The open card saved as `path` (a native full path) that still has a window, or null.
    OpenDoc* FindByPath(const QString& path) const;
    // Drops `view` from its card. A card left without views closes: its recovery id (empty
    // when it had none) is returned; nothing while the card stays open.
    std::optional<QString> RemoveView(CVemoView* view);
    // Every card (a "save all", a refused close): whether it was asked to close.
    void SetAskedToClose(bool asked);
    // Each window's title: the card's name, ":N" when it has several windows, "*" when modified.
    void UpdateWindowTitles() const;
    // Repaints every view of every card (colours changed).
    void RedrawAllViews() const;
    void Clear();

    int Count() const { return static_cast<int>(docs_.size()); }
    auto begin() const { return docs_.begin(); }
    auto end() const { return docs_.end(); }

private:
    std::vector<std::unique_ptr<OpenDoc>> docs_;
};

}  // namespace vemo
