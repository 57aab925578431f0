/*
 * Appends layers read from an XML file or string. Either loader parses into a DOM and hands it to
 * ImportFromDom. That function collects the layer elements and reads as many as the document has
 * room for into new layers sized to its page. The layers are added only after every read has
 * succeeded. Any error comes back as French text in XmlImport.error, and then no layer is added.
 */
#include "io/xml_import.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "model/document.h"
#include "model/layer_operations.h"
#include "model/layer_xml.h"
#include "persistence/dom.h"
#include "persistence/xml_writer.h"

namespace vemo {
namespace {

constexpr char kOutOfMemoryMessage[] = "Mémoire insuffisante pour importer le document XML.";

XmlImport ImportFromDom(CVemoDoc& doc, std::unique_ptr<DomDocument> dom,
                        const std::string& loadError) {
    XmlImport result;
    // A null DOM means the parse failed; the parser's own description follows the fixed message on
    // a new line.
    if (!dom) {
        result.error = std::string(kXmlLoadFailedMessage) + "\n" + loadError;
        return result;
    }
    std::vector<std::unique_ptr<CLayer>> layers;
    try {
        const DomNode root = dom->DocumentElement();
        std::vector<DomNode> elements = root.SelectNodes("/vemo/layers/layer");
        // A document without layer elements has its root read as one layer.
        if (elements.empty()) elements.push_back(root);
        // The max keeps the room from going negative. A document with 6 layers and 5 elements
        // gives room 2, taken 2 and leftOut 3.
        const size_t room =
            static_cast<size_t>(std::max(0, CVemoDoc::kMaxLayers - doc.LayerCount()));
        const size_t taken = std::min(elements.size(), room);
        for (size_t i = 0; i < taken; ++i) {
            // Layers are built in a local vector, so a throw on, say, the third element leaves the
            // document untouched.
            auto layer = std::make_unique<CLayer>(doc.PageSize().cx, doc.PageSize().cy);
            ReadLayerXml(*layer, elements[i]);
            layers.push_back(std::move(layer));
        }
        result.leftOut = static_cast<int>(elements.size() - taken);
    } catch (const XmlImportError& e) {
        result.error = e.what();
        return result;
    } catch (const std::bad_alloc&) {
        result.error = kOutOfMemoryMessage;
        return result;
    }
    // Every layer but the last starts its undo history here; the document-changed step that
    // ends the import takes the last one's.
    for (auto& layer : layers) {
        if (&layer != &layers.back()) layer->TakeSnapshot();
        AddLayer(doc, std::move(layer));
        ++result.added;
    }
    return result;
}

}  // namespace

XmlImport ImportXmlLayers(CVemoDoc& doc, const std::string& path) {
    std::string error;
    std::unique_ptr<DomDocument> dom;
    try {
        dom = DomDocument::Load(path, error);
    } catch (const std::bad_alloc&) {
        // Only the error is set; added and leftOut stay 0.
        return {kOutOfMemoryMessage};
    }
    return ImportFromDom(doc, std::move(dom), error);
}

XmlImport ImportXmlLayersFromText(CVemoDoc& doc, std::string_view xml) {
    std::string error;
    std::unique_ptr<DomDocument> dom;
    try {
        dom = DomDocument::LoadFromString(xml, error);
    } catch (const std::bad_alloc&) {
        return {kOutOfMemoryMessage};
    }
    return ImportFromDom(doc, std::move(dom), error);
}

std::string LeftOutLayersMessage(int leftOut) {
    // One left-out layer gets a singular sentence, and more than one get a plural one with the
    // count.
    if (leftOut <= 0) return {};
    if (leftOut == 1) {
        return Format(
            "Un calque du document XML n'a pas été importé : une carte a au plus %d "
            "calques.",
            CVemoDoc::kMaxLayers);
    }
    return Format(
        "%d calques du document XML n'ont pas été importés : une carte a au plus %d "
        "calques.",
        leftOut, CVemoDoc::kMaxLayers);
}

}  // namespace vemo
