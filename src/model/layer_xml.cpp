/*
 * Writes a layer's XML form and reads it back. Writing emits the layer line with its canvas
 * attributes, size and dimension. Then comes one container per chosen kind; each non-thread
 * element goes through the row of its kind table whose class is its exact runtime class. Reading
 * first checks the canvas and loads the threads, dropping those without pins. It then matches each
 * container node against the table rows, gathers the results in a local element set, and appends
 * that set to the layer in one step.
 */
#include "model/layer_xml.h"

#include "model/layer.h"
#include "persistence/dom.h"
#include "persistence/xml_writer.h"

namespace vemo {
namespace {

// Compares class pointers for equality, so a row for a base class does not match a derived
// element; the first equal row wins and null means no row.
template <class Element>
const XmlKindRow<Element>* RowOfClass(std::span<const XmlKindRow<Element>> rows,
                                      const RuntimeClass* cls) {
    for (const XmlKindRow<Element>& row : rows) {
        if (row.cls == cls) return &row;
    }
    return nullptr;
}

// Level `level` holds the container lines, level + 1 the elements.
template <class List>
void WriteContainer(const char* name, const List& list,
                    std::span<const XmlKindRow<XmlListElement<List>>> rows, XmlWriter& out,
                    int level, const XmlElementKinds& kinds) {
    // The count attribute is the list's size.
    out.Line(level, Format("<%s count=\"%d\">\n", name, static_cast<int>(list.size())));
    for (const auto& element : list) {
        // An element whose runtime class has no row in the table writes nothing.
        if (const auto* row = RowOfClass(rows, element->GetRuntimeClass())) {
            row->write(*element, out, level + 1, kinds);
        }
    }
    out.Line(level, Format("</%s>\n", name));
}

// The text a row of this match compares with its name; a tally without "type" matches no
// shape, while a transformation must have its "math" child with its "type".
std::string KeyOf(XmlMatch match, const DomNode& node) {
    // kName compares the tag, kType the "type" attribute (empty when absent), and kMathType the
    // "type" of the single "math" child, read with no default.
    switch (match) {
        case XmlMatch::kName:
            return node.NodeName();
        case XmlMatch::kType:
            return node.GetString("type", "");
        case XmlMatch::kMathType:
            return node.RequireSingleNode("./math").GetString("type");
    }
    // Reached only for a value outside the three cases, giving an empty key.
    return {};
}

// Every node the path selects becomes the element of the first row it matches; the others are
// skipped.
template <class List>
void ReadContainer(const DomNode& node, const char* path, XmlMatch firstMatch,
                   std::span<const XmlKindRow<XmlListElement<List>>> rows, CLayer& layer,
                   List& list) {
    for (const DomNode& child : node.SelectNodes(path)) {
        // The key of the container's first match is needed even with no row to compare.
        const std::string firstKey = KeyOf(firstMatch, child);
        for (const auto& row : rows) {
            // Rows may match in different ways within one table; only a row whose match differs
            // from the container's computes its own key for the node.
            const std::string key = row.match == firstMatch ? firstKey : KeyOf(row.match, child);
            if (key == row.name) {
                // The row builds the element from the node and the layer; the break makes the
                // first matching row win, so a node that several rows match is read once.
                list.push_back(row.read(child, layer));
                break;
            }
        }
    }
}

}  // namespace

void WriteElementContainers(const LayerElements& elements, XmlWriter& out, int level,
                            const XmlElementKinds& kinds) {
    if (kinds.threads) {
        // Threads have no kind table and write themselves, one level deeper than the container
        // line.
        out.Line(level,
                 Format("<threads count=\"%d\">\n", static_cast<int>(elements.threads.size())));
        for (const auto& thread : elements.threads) thread->WriteXml(out, level + 1);
        out.Line(level, "</threads>\n");
    }
    if (kinds.patterns) {
        WriteContainer("patterns", elements.patterns, PatternXmlKinds(), out, level, kinds);
    }
    if (kinds.fillers) {
        WriteContainer("fillers", elements.fillers, FillerXmlKinds(), out, level, kinds);
    }
    if (kinds.tallies) {
        WriteContainer("tallies", elements.tallies, TallyXmlKinds(), out, level, kinds);
    }
    if (kinds.transformations) {
        WriteContainer("transformations", elements.transformations, TransformationXmlKinds(), out,
                       level, kinds);
    }
}

void ReadShapeContainers(const DomNode& node, CLayer& layer, LayerElements& elements) {
    ReadContainer(node, "./patterns/*", XmlMatch::kName, PatternXmlKinds(), layer,
                  elements.patterns);
    ReadContainer(node, "./fillers/filler", XmlMatch::kName, FillerXmlKinds(), layer,
                  elements.fillers);
    ReadContainer(node, "./tallies/*", XmlMatch::kName, TallyXmlKinds(), layer, elements.tallies);
}

void WriteLayerXml(const CLayer& layer, XmlWriter& out, int level, const XmlElementKinds& kinds) {
    // The canvas type and density are stored under the names outlineType and outlineDensity.
    out.Line(level, Format("<layer outlineType=\"%d\" outlineDensity=\"%d\">\n", layer.CanvasType(),
                           layer.CanvasDensity()));
    const Rect e = layer.Extents();
    out.Line(level + 1,
             Format("<size cx=\"%d\" cy=\"%d\" />\n", layer.PageWidth(), layer.PageHeight()));
    // The extents are written with both vertical edges passed through FlipY; ReadLayerXml does not
    // read them back.
    out.Line(level + 1, Format("<dimension left=\"%d\" top=\"%d\" right=\"%d\" bottom=\"%d\" />\n",
                               e.left, FlipY(e.top), e.right, FlipY(e.bottom)));
    WriteElementContainers(layer.Elements(), out, level + 1, kinds);
    out.Line(level, "</layer>\n");
}

void ReadLayerXml(CLayer& layer, const DomNode& node) {
    layer.SetCanvasType(node.GetInt("outlineType"));
    const int32_t density = node.GetInt("outlineDensity");
    // The canvas divides by its density.
    if (density <= 0) {
        throw XmlImportError(
            Format("La densité du canevas (%d) de l'élément « %s » doit être "
                   "un nombre positif.",
                   density, node.NodeName().c_str()));
    }
    layer.SetCanvasDensity(density);
    for (const DomNode& child : node.SelectNodes("./threads/thread")) {
        // The thread starts with 0 and takes all its content from its XML node.
        auto thread = std::make_unique<CVemoThread>(0);
        thread->ReadXml(child);
        layer.AddThread(std::move(thread));
    }
    // As opening a file does: a thread without a pin has nothing to draw or edit.
    layer.RemoveEmptyThreads();
    // The shapes and transformations are gathered apart from the layer and join it together
    // through AppendElements.
    LayerElements read;
    ReadShapeContainers(node, layer, read);
    // Transformations are matched by the type of their math child, not by their tag.
    ReadContainer(node, "./transformations/*", XmlMatch::kMathType, TransformationXmlKinds(), layer,
                  read.transformations);
    layer.AppendElements(std::move(read));
}

}  // namespace vemo
