/*
 * Stores and loads the single-layer document record of the 1.x format and turns it into a layer.
 * Serialize writes every field in one fixed order and reads them back in the same order. When
 * reading, the stored version decides which later fields follow. TakeAsLayer moves the image and
 * the four element lists into a new layer and empties this document. It then keeps the content on
 * the page and aligns it to the canvas.
 */
#include "model/legacy_document.h"

#include "model/layer.h"
#include "model/layer_operations.h"
#include "persistence/archive.h"

namespace vemo {

void CVemoOldDoc::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        WriteObjectList(ar, threads);
        WriteObjectList(ar, patterns);
        ar.WriteSize(pageSize);
        ar.WriteLong(canvasDensity);
        ar.WriteLong(canvasType);
        ar.WritePoint(origin);
        // Storing always writes version 4, so title, fillers, orientation and tallies all follow.
        ar.WriteLong(kCurrentVersion);
        // The image follows only after the marker, so a reader checks the marker before reading an
        // object.
        ar.WriteDword(image ? CLayer::kImageMarker : 0);
        if (image) ar.WriteObject(image.get());
        ar.WriteString(title);
        WriteObjectList(ar, fillers);
        ar.WriteLong(titleOrientation);
        WriteObjectList(ar, tallies);
        return;
    }
    ReadObjectList(ar, threads);
    ReadObjectList(ar, patterns);
    pageSize = ar.ReadSize();
    canvasDensity = ar.ReadLong();
    canvasType = ar.ReadLong();
    origin = ar.ReadPoint();
    const int32_t version = ar.ReadLong();
    // Resetting first means a record without the marker leaves no image from an earlier read.
    image.reset();
    if (ar.ReadDword() == CLayer::kImageMarker) image = ar.ReadObjectOf<CImage>();
    // A version 2 record, for example, gives title and fillers; titleOrientation and tallies keep
    // their current values.
    if (version > 1) {
        title = ar.ReadString();
        ReadObjectList(ar, fillers);
    }
    if (version > 2) titleOrientation = ar.ReadLong();
    if (version > 3) ReadObjectList(ar, tallies);
}

void CVemoOldDoc::DeleteContents() {
    threads.clear();
    patterns.clear();
    fillers.clear();
    tallies.clear();
    image.reset();
}

void CVemoOldDoc::RemoveEmptyThreads() {
    std::erase_if(threads, [](const auto& t) { return t->IsEmpty(); });
}

std::unique_ptr<CLayer> CVemoOldDoc::TakeAsLayer(Size page) {
    auto layer = std::make_unique<CLayer>(page.cx, page.cy);
    layer->SetCanvasType(canvasType);
    layer->SetCanvasDensity(canvasDensity);
    layer->SetImage(std::move(image));
    LayerElements elements;
    elements.threads = std::move(threads);
    elements.patterns = std::move(patterns);
    elements.fillers = std::move(fillers);
    elements.tallies = std::move(tallies);
    layer->AppendElements(std::move(elements));
    // After the moves, DeleteContents clears the emptied lists and the image; the canvas values
    // stay.
    DeleteContents();
    // The content is brought back onto the page before it is aligned, so alignment acts on the
    // moved positions.
    KeepLayerOnPage(*layer);
    AlignLayerToCanvas(*layer);
    return layer;
}

}  // namespace vemo
