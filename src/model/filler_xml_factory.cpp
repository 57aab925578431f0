/*
 * Turns elements of a layer's XML into model objects. NewTallyForXml chooses the class and
 * ReadTallyXml fills it; ReadFillerXml builds a zone from a <filler> element.
 */
#include "model/filler_xml_factory.h"

#include <string>

#include "model/monogram.h"
#include "model/tally.h"
#include "model/text_element.h"
#include "persistence/dom.h"

namespace vemo {

std::unique_ptr<CPointEsprit> NewTallyForXml(const DomNode& node) {
    const std::string name = node.NodeName();
    // The element name is tested before the type attribute, so a <text> or <monogram> element is
    // never classed by its type.
    if (name == "text") return std::make_unique<CText>();
    if (name == "monogram") return std::make_unique<CMonogramme>();
    const std::string type = node.GetString("type", "");
    if (type == "button") return std::make_unique<CPointEspritBouton>();
    if (type == "oval") return std::make_unique<CPointEspritOvale>();
    if (type == "triangle") return std::make_unique<CPointEspritTriangle>();
    if (type == "square") return std::make_unique<CPointEspritCarre>();
    if (type == "diamond") return std::make_unique<CPointEspritLosange>();
    if (type == "crescent") return std::make_unique<CPointEspritCroissant>();
    // A missing "type" falls back to "", which matches no branch and so also yields null.
    return nullptr;
}

std::unique_ptr<CPointEsprit> ReadTallyXml(const DomNode& node) {
    std::unique_ptr<CPointEsprit> tally = NewTallyForXml(node);
    // An unknown tally is returned as null without being read.
    if (tally) tally->ReadXml(node);
    return tally;
}

std::unique_ptr<CVemoFiller> ReadFillerXml(const DomNode& node) {
    auto filler = std::make_unique<CVemoFiller>();
    filler->ReadXml(node);
    return filler;
}

}  // namespace vemo
