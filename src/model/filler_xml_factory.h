#pragma once

#include <memory>

namespace vemo {

class CPointEsprit;
class CVemoFiller;
class DomNode;

// The XML import's readers of the layer's "fillers" and "tallies" lists. A tally element named
// "text" is a CText, "monogram" a CMonogramme; any other takes its class from its "type"
// attribute ("button", "oval", "triangle", "square", "diamond", "crescent"). Null for an
// unknown type, which the import skips. XmlImportError on a missing required attribute.
std::unique_ptr<CPointEsprit> NewTallyForXml(const DomNode& node);
std::unique_ptr<CPointEsprit> ReadTallyXml(const DomNode& node);
// A <filler> element read into a new zone.
std::unique_ptr<CVemoFiller> ReadFillerXml(const DomNode& node);

}  // namespace vemo
