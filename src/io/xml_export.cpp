/*
 * Writes a document as XML text. The prolog may carry a DOCTYPE and a style-sheet instruction, and
 * the root element may carry an XDR namespace. The root then holds the page size, the origin, the
 * extents, the title and each layer through WriteLayerXml. ExportXmlText and ExportXml both run
 * WriteDocumentXml and differ only in returning the bytes or saving them. The file also gives the
 * default schema and style-sheet URLs and the file name offered for an export.
 */
#include "io/xml_export.h"

#include "model/document.h"
#include "model/layer_xml.h"
#include "persistence/xml_writer.h"

namespace vemo {
namespace {

// A URL as it may stand in a quoted literal of the prolog, where no reference is read: the
// quote, the angle brackets, control characters and every byte beyond ASCII are %-encoded
// (UTF-8 bytes, as URLs carry them).
std::string UrlLiteral(std::string_view url) {
    // Works byte by byte. The UTF-8 bytes of 'é' (C3 A9) become "%C3%A9", DEL (0x7F) becomes
    // "%7F", and a space (0x20) stays as it is.
    std::string out;
    for (char c : url) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b >= 0x7F || c == '"' || c == '<' || c == '>') {
            out += Format("%%%02X", b);
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

// Any kind other than XDR or XSD, including an unknown one, gets the DTD URL.
const char* SchemaUrlOf(int schemaKind) {
    switch (schemaKind) {
        case kSchemaXdr:
            return "vemo200.xdr";
        case kSchemaXsd:
            return "vemo200.xsd";
        default:
            return "vemo200.dtd";
    }
}

// Only the XSLT kind changes the URL; every other value gives the .xsl one.
const char* StyleSheetUrlOf(int styleSheetKind) {
    return styleSheetKind == kStyleSheetXslt ? "vemo200.xslt" : "vemo200.xsl";
}

namespace {

void WriteDocumentXml(const CVemoDoc& doc, const XmlExportOptions& options, XmlWriter& out) {
    out.Line(0, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n");
    // Only the DTD kind writes a DOCTYPE. With the XSD kind, no schema reference is written here
    // or on the root element.
    if (options.schema && options.schemaKind == kSchemaDtd) {
        out.Line(0,
                 Format("<!DOCTYPE vemo  SYSTEM \"%s\">\n", UrlLiteral(options.schemaUrl).c_str()));
    }
    if (options.styleSheet) {
        out.Line(0, Format("<?xml-stylesheet type=\"text/xsl\" href=\"%s\"?>\n",
                           UrlLiteral(options.styleSheetUrl).c_str()));
    }
    // The start tag is left open so the XDR namespace attribute can come between; the version
    // attribute closes it.
    out.Line(0, "<vemo ");
    if (options.schema && options.schemaKind == kSchemaXdr) {
        // An attribute value: & must be a reference there.
        out.Raw(
            Format("xmlns=\"x-schema:%s\"\n\t", XmlEscape(UrlLiteral(options.schemaUrl)).c_str()));
    }
    out.Raw("version=\"2.0\">\n");
    out.Line(1, Format("<size cx=\"%d\" cy=\"%d\" />\n", doc.PageSize().cx, doc.PageSize().cy));
    // Origin y and the extents' top and bottom go through FlipY, while the x values and the page
    // size are written as stored.
    out.Line(1, Format("<origin x=\"%d\" y=\"%d\" />\n", doc.Origin().x, FlipY(doc.Origin().y)));
    const Rect e = doc.Extents();
    out.Line(1, Format("<dimension left=\"%d\" top=\"%d\" right=\"%d\" bottom=\"%d\" />\n", e.left,
                       FlipY(e.top), e.right, FlipY(e.bottom)));
    out.Line(1, Format("<title orientation=\"%d\">%s</title>\n", doc.TitleOrientation(),
                       XmlEscapeText(doc.TitleText()).c_str()));
    // The count attribute comes from LayerCount, and each layer is then written one level deeper,
    // at depth 2.
    out.Line(1, Format("<layers count=\"%d\">\n", doc.LayerCount()));
    for (const auto& layer : doc.Layers()) WriteLayerXml(*layer, out, 2, options.kinds);
    out.Line(1, "</layers>\n");
    out.Line(0, "</vemo>\n");
}

}  // namespace

std::string ExportXmlText(const CVemoDoc& doc, const XmlExportOptions& options) {
    XmlWriter out(XmlWriter::LineEnds::kCrLf);
    WriteDocumentXml(doc, options, out);
    return out.Bytes();
}

IoStatus ExportXml(const CVemoDoc& doc, const std::string& path, const XmlExportOptions& options) {
    XmlWriter out(XmlWriter::LineEnds::kCrLf);
    WriteDocumentXml(doc, options, out);
    std::string error;
    if (out.SaveTo(path, error)) return {};
    return {IoStatus::Kind::kOther, error};
}

// Each of the five steps moves back one byte, then past every continuation byte (10xxxxxx).
// "carte.vemo" (10 bytes) keeps 5 bytes and gives "carte.xml". A path of five characters or fewer
// ends at 0 and gives ".xml".
std::string OfferedXmlName(const std::string& documentPath) {
    // Five characters, not bytes: a UTF-8 name is not cut inside a character.
    size_t keep = documentPath.size();
    for (int n = 0; n < 5 && keep > 0; ++n) {
        do {
            --keep;
        } while (keep > 0 && (static_cast<unsigned char>(documentPath[keep]) & 0xC0) == 0x80);
    }
    return documentPath.substr(0, keep) + ".xml";
}

}  // namespace vemo
