#pragma once

#include <string>
#include <vector>

#include "io/document_file.h"

namespace vemo {

// A new document holding only the layers of an XML file (up to eight; the first layer of the
// file becomes layer 1, the last one active). A note about layers left out goes to `warning`.
DocumentLoad OpenXmlAsDocument(const std::string& path, std::string& warning);

// vemo-cli export-xml IN.vemo OUT.xml [--no-threads] [--patterns] [--no-fillers] [--no-tallies]
//     [--transformations] [--schema dtd|xdr|xsd|none] [--schema-url URL] [--stylesheet URL]
int CommandExportXml(const std::vector<std::string>& args);
// vemo-cli import-xml IN.xml OUT.vemo | vemo-cli import-xml IN.xml --into CARD.vemo
int CommandImportXml(const std::vector<std::string>& args);

}  // namespace vemo
