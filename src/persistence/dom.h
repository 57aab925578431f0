#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
struct xml_node_struct;
}

namespace vemo {

class DomDocument;

// Ends an XML import; the message (French) names the element and the attribute or path.
class XmlImportError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

// A node of a loaded document: a cheap value handle, valid while its DomDocument lives.
// Every failure (missing node or attribute, text that does not convert, invalid XPath) throws
// XmlImportError and nothing else.
class DomNode {
public:
    std::string NodeName() const;  // exact, case-sensitive

    // XPath 1.0, relative to this node ("./threads/thread") or absolute ("/vemo/layers/layer").
    // Only element nodes are returned, in document order.
    std::vector<DomNode> SelectNodes(const std::string& xpath) const;
    std::optional<DomNode> SelectSingleNode(const std::string& xpath) const;
    DomNode RequireSingleNode(const std::string& xpath) const;
    std::vector<DomNode> ChildElements() const;  // element children, document order

    // Attribute conversions follow the Windows variant conversion: integers take surrounding
    // blanks, a sign and digits, and a decimal fraction rounds half to even; booleans are
    // "true"/"false" in any case or a number, non-zero being true.
    bool HasAttribute(const char* name) const;
    int32_t GetInt(const char* name) const;
    int32_t GetInt(const char* name, int32_t defaultValue) const;  // bad text still throws
    bool GetBool(const char* name) const;
    bool GetBool(const char* name, bool defaultValue) const;
    std::string GetString(const char* name) const;  // UTF-8
    std::string GetString(const char* name, const std::string& defaultValue) const;

    // The text of the element and its descendants, trimmed of leading and trailing blanks
    // (the indentation the writer puts around a text on a line of its own).
    std::string Text() const;

private:
    friend class DomDocument;
    DomNode(const DomDocument* document, pugi::xml_node_struct* node)
        : document_(document), node_(node) {}
    const char* RequireAttribute(const char* name) const;

    const DomDocument* document_;
    pugi::xml_node_struct* node_;
};

class DomDocument {
public:
    // Loads a file; on failure returns null and puts the French parser description in error.
    // A file whose declaration names ISO-8859-1 (or Latin-1, Windows-1252) is decoded as
    // Windows-1252; other files are UTF-8 or UTF-16 as their bytes tell.
    static std::unique_ptr<DomDocument> Load(const std::string& path, std::string& error);
    static std::unique_ptr<DomDocument> LoadFromString(std::string_view xml, std::string& error);
    ~DomDocument();
    DomDocument(const DomDocument&) = delete;
    DomDocument& operator=(const DomDocument&) = delete;

    DomNode DocumentElement() const;

private:
    friend class DomNode;
    struct Impl;
    DomDocument();
    std::unique_ptr<Impl> impl_;
};

}  // namespace vemo
