/*
 * Formats a document as one JSON object by string concatenation: page size, the title fields,
 * title orientation, bobbin count and the partly-read flag, then a "layers" array holding one
 * object of counts per layer. Every text field passes through JsonString, so quotes and control
 * characters in a title cannot break the output; numbers come from std::to_string.
 */
#include "app/cli_info.h"

#include <cstdio>

#include "model/document.h"

namespace vemo {

std::string JsonString(const std::string& utf8) {
    std::string out = "\"";
    for (unsigned char c : utf8) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

std::string DocumentInfoJson(const CVemoDoc& doc, bool partlyRead) {
    std::string out = "{";
    out += "\"page\": [" + std::to_string(doc.PageSize().cx) + ", " +
           std::to_string(doc.PageSize().cy) + "]";
    out += ", \"title\": " + JsonString(doc.Title());
    out += ", \"titleText\": " + JsonString(doc.TitleText());
    out += ", \"titleOrientation\": " + std::to_string(doc.TitleOrientation());
    out += ", \"bobbins\": " + std::to_string(doc.BobbinCount());
    out += std::string(", \"partlyRead\": ") + (partlyRead ? "true" : "false");
    out += ", \"layers\": [";
    for (int i = 0; i < doc.LayerCount(); ++i) {
        const CLayer& l = doc.Layer(i);
        size_t pins = 0;
        // The pin total is summed over the layer's threads, since the layer itself is only asked
        // for its thread list.
        for (const auto& t : l.Threads()) pins += t->PinCount();
        // A separator goes before every layer but the first, so an empty layer list prints as
        // "[]".
        if (i) out += ", ";
        out += "{\"canvasType\": " + std::to_string(l.CanvasType());
        out += ", \"canvasDensity\": " + std::to_string(l.CanvasDensity());
        out += ", \"threads\": " + std::to_string(l.Threads().size());
        out += ", \"pins\": " + std::to_string(pins);
        out += ", \"patterns\": " + std::to_string(l.Patterns().size());
        out += ", \"fillers\": " + std::to_string(l.Fillers().size());
        out += ", \"tallies\": " + std::to_string(l.Tallies().size());
        out += ", \"transformations\": " + std::to_string(l.Transformations().size());
        out += std::string(", \"image\": ") + (l.Image() ? "true" : "false") + "}";
    }
    out += "]}";
    return out;
}

}  // namespace vemo
