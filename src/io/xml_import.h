#pragma once

#include <string>
#include <string_view>

namespace vemo {

class CVemoDoc;

// Shown, with the parser's description below it, when a file does not load as XML.
inline constexpr char kXmlLoadFailedMessage[] =
    "Erreur pendant le chargement. Le document demandé n'est pas un document XML valide.";

struct XmlImport {
    std::string error;  // French; when set, the document is as it was
    int added = 0;      // layers appended
    int leftOut = 0;    // layer elements beyond the document's eighth layer, not read
};

// Appends one layer per "/vemo/layers/layer" element (or the root read as one layer when there
// is none), with the document's page size, as long as the document has room; the last added
// becomes active. All or nothing: a failure anywhere adds no layer. The caller runs the
// document-changed step (one undo step for the whole import) and updates the views.
XmlImport ImportXmlLayers(CVemoDoc& doc, const std::string& path);
XmlImport ImportXmlLayersFromText(CVemoDoc& doc, std::string_view xml);

// What the user is told about the layers left out; empty when there is none.
std::string LeftOutLayersMessage(int leftOut);

}  // namespace vemo
