/*
 * Keeps the frame's open cards, each in its own unique_ptr so the reference that Add returns stays
 * valid as the vector grows. A card enters through Add with no views; the caller then fills its
 * views. It leaves when RemoveView takes its last view, and that destroys its document. The title
 * and redraw helpers walk every card and every view.
 */
#include "ui/document_list.h"

#include <QWidget>
#include <algorithm>

#include "model/document.h"
#include "view/vemo_view.h"

namespace vemo {

DocumentList::DocumentList() = default;
DocumentList::~DocumentList() = default;

OpenDoc& DocumentList::Add(std::unique_ptr<CVemoDoc> doc) {
    auto od = std::make_unique<OpenDoc>();
    od->doc = std::move(doc);
    docs_.push_back(std::move(od));
    return *docs_.back();
}

OpenDoc* DocumentList::Find(const CVemoDoc* doc) const {
    for (const auto& d : docs_)
        if (d->doc.get() == doc) return d.get();
    return nullptr;
}

OpenDoc* DocumentList::FindByPath(const QString& path) const {
    for (const auto& d : docs_)
        if (!d->path.isEmpty() && d->path == path && !d->views.empty()) return d.get();
    return nullptr;
}

std::optional<QString> DocumentList::RemoveView(CVemoView* view) {
    for (auto it = docs_.begin(); it != docs_.end(); ++it) {
        auto& views = (*it)->views;
        // std::erase returns how many entries it removed; zero means the view is not this card's,
        // so the search goes on.
        if (std::erase(views, view) == 0) continue;
        if (!views.empty()) return std::nullopt;
        // Copied before erase, because erasing destroys the card and its document.
        QString recoveryId = (*it)->recoveryId;
        docs_.erase(it);
        return recoveryId;
    }
    return std::nullopt;
}

void DocumentList::SetAskedToClose(bool asked) {
    for (const auto& d : docs_) d->askedToClose = asked;
}

void DocumentList::UpdateWindowTitles() const {
    for (const auto& d : docs_) {
        const QString name = QString::fromStdString(d->doc->DisplayName());
        for (size_t i = 0; i < d->views.size(); ++i) {
            QWidget* sub = d->views[i]->parentWidget();
            if (!sub) continue;
            QString title = name;
            // Example: a card with three views gives "name:1", "name:2", "name:3"; a lone view
            // gives the bare name.
            if (d->views.size() > 1) title += QString(":%1").arg(i + 1);
            // A plain star, not Qt's "[*]": a maximised window's title goes into the frame's
            // as text (see mdi_titles.h).
            if (d->doc->IsModified()) title += "*";
            sub->setWindowTitle(title);
        }
    }
}

void DocumentList::RedrawAllViews() const {
    for (const auto& d : docs_)
        for (CVemoView* v : d->views) v->RedrawAll();
}

void DocumentList::Clear() {
    docs_.clear();
}

}  // namespace vemo
