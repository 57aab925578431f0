#pragma once

#include <string>

#include "model/xml_element_kinds.h"
#include "persistence/compound_file.h"

namespace vemo {

class CVemoDoc;

enum XmlSchemaKind : int { kSchemaDtd = 0, kSchemaXdr = 1, kSchemaXsd = 2 };
enum XmlStyleSheetKind : int { kStyleSheetXsl = 0, kStyleSheetXslt = 1 };

// The default URL of each schema and style-sheet kind.
const char* SchemaUrlOf(int schemaKind);
const char* StyleSheetUrlOf(int styleSheetKind);

// The choices of an XML export, with the defaults of the export dialog. The style-sheet kind
// only chooses the default URL.
struct XmlExportOptions {
    XmlElementKinds kinds;
    bool schema = true;
    int schemaKind = kSchemaDtd;
    std::string schemaUrl = "vemo200.dtd";
    bool styleSheet = false;
    int styleSheetKind = kStyleSheetXsl;
    std::string styleSheetUrl = "vemo200.xsl";
};

// The bytes of the XML export: Windows-1252 under the ISO-8859-1 declaration, CR LF line ends,
// one TAB per level.
std::string ExportXmlText(const CVemoDoc& doc, const XmlExportOptions& options);

// Writes the export to `path` through a temporary file and a rename, so a failure leaves no
// half file and the old file whole; on failure, the status carries the French message.
IoStatus ExportXml(const CVemoDoc& doc, const std::string& path, const XmlExportOptions& options);

// The file name the export offers: the document's path with its last five characters replaced
// by ".xml" ("carte.vemo" offers "carte.xml", an unsaved document ".xml").
std::string OfferedXmlName(const std::string& documentPath);

}  // namespace vemo
